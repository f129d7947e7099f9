#pragma once
// Panel_SimpleLoading: a generic progress overlay that a long job opens (OpenSimpleLoading),
// feeds with GameResponse::Load::onSimpleLoadProgress and closes (HideSimpleLoading). The
// figure runs to 100; reaching it calls the finish callback with true, once. While a break-off
// action is set the back button (and the back key) break the job off; without one the back
// button reports the end (finish callback with false); with neither it hides the overlay, so
// the overlay can always be left.
//
// Panel_loadFaild: the popup that offers to enter a picture again after it failed to load.
#include <functional>

#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/paint/LoadingFigure.h"

namespace engine {
class UIText;
}  // namespace engine

namespace Tintwork::UI {

class Panel_SimpleLoading : public Game::UI::BaseWindow {
public:
    static inline std::function<void(bool)> onFinish;
    static inline std::function<void()> OnBreakLoading;

    // False when the overlay is already shown.
    static bool OpenSimpleLoading(std::function<void()> breakLoading,
                                  std::function<void(bool)> finish);
    static void HideSimpleLoading();
    static void ClearStaticAction();

    const Game::UI::LoadingFigure& figure() const { return m_figure; }
    bool backButtonShown() const;
    std::string percentText() const;
    void OnClickBack();

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnAndroidBackDown() override;
    void OnClickButton(engine::GameObject* go) override;
    void OnUpdate() override;

private:
    void RefreshBackButton();
    void SetPercent(const std::string& text);

    Game::UI::LoadingFigure m_figure;
    engine::WeakRef<engine::GameObject> backBtn;
    engine::WeakRef<engine::GameObject> loadingPlayer;
    engine::WeakRef<engine::UIText> percentTextLabel;
};

class Panel_loadFaild : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    void OnClickTryAgain();
    void OnClickCancel();
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnAndroidBackDown() override;
    void OnClickButton(engine::GameObject* go) override;

private:
    engine::WeakRef<engine::GameObject> bg;
};

}  // namespace Tintwork::UI
