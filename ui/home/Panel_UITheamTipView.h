#pragma once
// Texts of an interface theme about a picture.
// - Panel_UITheamTipView: a small popup with one text; its background is the active theme's
//   popup background when the picture belongs to the active theme, else the built-in one.
// - UITheam_FinishDesBehaviour: the description element of the completion screen and the
//   picture detail popup (built into their templates, or supplied by the active theme).

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace engine {
template <class T>
class ComponentFields;
}

class Panel_UITheamTipView : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    static constexpr float kMinContentHeight = 190.0f;
    static constexpr float kTextPadding = 100.0f;
    // Taps that close the popup are ignored this long (scaled game time) after it is shown.
    static constexpr double kCloseGuardSeconds = 1.0;

    // Nothing for an empty text; otherwise shows the popup animated with "txt" and
    // "uiTheamName". While the popup is shown a second call changes nothing.
    static void ShowUiTheamTipView(const std::string& txt, const std::string& uiTheamName);
    // The popup exists (it is not created by asking) and is shown.
    static bool IsShowing();

    engine::RectTransform* Content() const { return content.Get(); }
    engine::UIText* ContentText() const { return contentTxt.Get(); }
    engine::Transform* DefaultBg() const { return defaultBg.Get(); }
    engine::Transform* DynamicBgRoot() const { return dynamicBgIRoot.Get(); }

    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnInitEnd() override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickBgMask() override;
    void OnAndroidBackDown() override;

private:
    void TryClose();

    engine::WeakRef<engine::RectTransform> content;
    engine::WeakRef<engine::UIText> contentTxt;
    engine::WeakRef<engine::Transform> defaultBg;
    engine::WeakRef<engine::Transform> dynamicBgIRoot;
    double showTime = 0;
};

class UITheam_FinishDesBehaviour : public engine::Component {
public:
    engine::WeakRef<engine::UIImage> bgIcon;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::ScrollRect> desScrollView;
    engine::WeakRef<engine::UIText> descripion;
    std::function<void()> callback;

    // Under parent at (0, 0), scale 1, sized to the parent's rectangle; the background art is
    // scaled uniformly to the parent's width.
    void SetParent(engine::Transform* parent);
    void SetClickCallback(std::function<void()> action) { callback = std::move(action); }
    // A text shorter than its view is centred in it and does not scroll; a longer one starts
    // at the top and scrolls.
    void SetDes(const std::string& des);

    // Template settings: bgIcon, btn, desScrollView, descripion ({"ref": id}).
    static const engine::ComponentFields<UITheam_FinishDesBehaviour>& Fields();
    static void RegisterTemplate();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::HandlerId m_clickHook = 0;
    engine::WeakRef<engine::Button> m_hookedButton;
};
