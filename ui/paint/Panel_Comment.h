#pragma once
// The rating prompt and its follow-up, and the quit confirmation.
// - Panel_Comment: stars to choose from; all of them send the player to the store's rating
//   page, fewer open Panel_CommentTip once the prompt has finished hiding. Any submitted rating
//   is stored, so the prompt is not offered again; closing it stores nothing.
// - Panel_CommentTip: offers to write to the makers by e-mail.
// - Panel_ExitGame: quits the application on "ok".

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/WindowListener.h"

namespace Tintwork::UI {

// One star of the rating prompt (a listener in the prompt's template).
class StarItem : public Game::UI::WindowListener {
public:
    engine::UIImage* StarImage() const { return image.Get(); }
    engine::Button* Btn() const { return btn.Get(); }
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    std::function<void(StarItem*)> BtnHandler;

    void OnWindowInit() override;
    engine::Component* CloneInto(engine::GameObject* target) const override;
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    engine::WeakRef<engine::UIImage> image;
    engine::WeakRef<engine::Button> btn;
    int id = 0;
    engine::HandlerId m_clickHook = 0;
};

// Popups with the PopupOpen2 / PopupClose2 presets on their "bg" body.
class CommentPopupBase : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;
    engine::RectTransform* Body() const { return bg.Get(); }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    engine::Button* BindButton(const char* name, std::function<void()> action);

    engine::WeakRef<engine::RectTransform> bg;
};

class Panel_Comment : public CommentPopupBase {
public:
    static constexpr const char* kStarOn = "icon_comment_star1";
    static constexpr const char* kStarOff = "icon_comment_star2";
    static constexpr float kRateFadeSeconds = 0.5f;

    int StarCount() const { return starCount; }
    const std::vector<StarItem*>& Stars() const { return starItems; }
    engine::Button* RateButton() const { return rateBtn.Get(); }
    engine::Button* CloseButton() const { return closeBtn.Get(); }

protected:
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnAndroidBackDown() override;

private:
    void SetStarCount(int n);
    void OnStar(StarItem* star);
    void OnRate();

    engine::WeakRef<engine::Button> rateBtn;
    engine::WeakRef<engine::Button> closeBtn;
    int starCount = 0;
    std::vector<StarItem*> starItems;
    engine::TweenPtr m_rateFade;
};

class Panel_CommentTip : public CommentPopupBase {
protected:
    void OnInit() override;
};

class Panel_ExitGame : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;
};

}  // namespace Tintwork::UI
