/*
 * Runs one shared progress overlay whose callbacks are static, so the job that opens it needs no
 * window pointer. OpenSimpleLoading stores the callbacks and shows the window, progress events
 * feed the figure, and OnUpdate moves it and reports the end. Whoever runs the job still has to
 * call HideSimpleLoading, since reporting the end does not hide the window; hiding resets the
 * figure and drops both callbacks. The failed-load popup below is independent of the overlay and
 * works through events: its two buttons tell the listeners which one was pressed, and one of them
 * enters the picture again.
 */
#include "ui/paint/Panel_SimpleLoading.h"

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/WindowParts.h"

namespace Tintwork::UI {

// ---- Panel_SimpleLoading ----------------------------------------------------------------------

bool Panel_SimpleLoading::OpenSimpleLoading(std::function<void()> breakLoading,
                                            std::function<void(bool)> finish) {
    Game::UI::UIManager* manager = Game::UI::UIManager::Instance();
    if (manager == nullptr || manager->IsWindowShown<Panel_SimpleLoading>()) {
        return false;
    }
    // The callbacks go in before the window is shown, because OnBeforeShow reads OnBreakLoading to
    // decide on the back button. A refused open above leaves the running job's callbacks
    // untouched.
    ClearStaticAction();
    onFinish = std::move(finish);
    OnBreakLoading = std::move(breakLoading);
    manager->ShowWindow<Panel_SimpleLoading>();
    return true;
}

void Panel_SimpleLoading::HideSimpleLoading() {
    // Asks for the manager without creating one; with no manager there is no overlay to close.
    if (Game::UI::UIManager* manager = Game::UI::UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow<Panel_SimpleLoading>(true);
    }
}

void Panel_SimpleLoading::ClearStaticAction() {
    onFinish = nullptr;
    OnBreakLoading = nullptr;
}

void Panel_SimpleLoading::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Top;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Normal;
}

void Panel_SimpleLoading::OnInit() {
    backBtn = ChildObject(transform(), "backBtn");
    loadingPlayer = ChildObject(transform(), "card/loadingPlayer");
    if (engine::GameObject* go = ChildObject(transform(), "card/percentText").Get()) {
        percentTextLabel = go->GetComponent<engine::UIText>();
    }
    // This overlay is the events' one listener: it takes them over.
    GameResponse::Load::onSimpleLoadProgress.Clear();
    GameResponse::Load::onSimpleLoadProgress.AddWeak(
        this, [this](SimpleLoadProgressArgs& args) { m_figure.Report(args.progress); });
    GameResponse::Load::SetSimpleLoadBreakLoadingAction.Clear();
    GameResponse::Load::SetSimpleLoadBreakLoadingAction.AddWeak(
        this, [this](SimpleLoadBreakingLoadingArgs& args) {
            // A running job can set, replace or remove its break-off action this way; an empty one
            // also takes the back button away.
            OnBreakLoading = args.breakloadingCB;
            RefreshBackButton();
        });
}

void Panel_SimpleLoading::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    SetPercent("0%");
    m_figure.stageEnd = 100;
    m_figure.moving = true;
    RefreshBackButton();
}

void Panel_SimpleLoading::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    if (auto* spinner = SpinnerOf(loadingPlayer)) {
        spinner->Play(0);
    }
}

void Panel_SimpleLoading::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    // Reset on hiding, so that the next opening does not start from the old figure and finish at
    // once.
    m_figure.Reset();
    m_figure.stageEnd = 100;
    SetPercent("0%");
    if (auto* spinner = SpinnerOf(loadingPlayer)) {
        spinner->Stop(false);
    }
    // Dropping the callbacks also frees whatever they captured; the finish callback is not called
    // by hiding.
    ClearStaticAction();
}

void Panel_SimpleLoading::OnUpdate() {
    if (m_figure.moving && m_figure.current < m_figure.target) {
        m_figure.Step(engine::Time::deltaTime());
        SetPercent(m_figure.Text());
    }
    if (m_figure.current >= m_figure.stageEnd && onFinish) {
        // Taken out and cleared before the call: the figure stays at its end, so the next update
        // would report again, and the callback may hide the overlay, which clears onFinish while
        // it is still running.
        std::function<void(bool)> finish = std::move(onFinish);
        onFinish = nullptr;
        finish(true);
    }
}

void Panel_SimpleLoading::OnClickButton(engine::GameObject* go) {
    if (go != nullptr && go == backBtn.Get()) {
        OnClickBack();
    }
}

void Panel_SimpleLoading::OnClickBack() {
    if (OnBreakLoading) {
        // Called through a copy, since the action may hide the overlay and so clear the static. It
        // is not cleared here: the overlay stays up, and a second press asks again until the job
        // closes it.
        std::function<void()> breakOff = OnBreakLoading;
        breakOff();
        return;
    }
    if (onFinish) {
        std::function<void(bool)> finish = std::move(onFinish);
        onFinish = nullptr;
        finish(false);
        return;
    }
    // Nothing is left to end: the overlay ends itself.
    if (engine::GameObject* button = backBtn.Get()) {
        button->SetActive(false);
    }
    Hide(true);
}

void Panel_SimpleLoading::OnAndroidBackDown() {
    // The back key counts only while the job can be broken off; otherwise it is ignored and the
    // overlay stays.
    if (OnBreakLoading) {
        OnClickBack();
    }
}

void Panel_SimpleLoading::RefreshBackButton() {
    if (engine::GameObject* button = backBtn.Get()) {
        button->SetActive(static_cast<bool>(OnBreakLoading));
    }
}

void Panel_SimpleLoading::SetPercent(const std::string& text) {
    if (engine::UIText* label = percentTextLabel.Get()) {
        label->SetText(text);
    }
}

bool Panel_SimpleLoading::backButtonShown() const {
    engine::GameObject* go = backBtn.Get();
    return go != nullptr && go->activeSelf();
}

std::string Panel_SimpleLoading::percentText() const {
    engine::UIText* label = percentTextLabel.Get();
    return label != nullptr ? label->text() : std::string();
}

// ---- Panel_loadFaild --------------------------------------------------------------------------

void Panel_loadFaild::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_loadFaild::OnInit() {
    bg = ChildObject(transform(), "bg");
}

void Panel_loadFaild::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                     std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen2(bg.Get(), bgMaskImage(), std::move(onComplete));
}

void Panel_loadFaild::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                    std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose2(bg.Get(), bgMaskImage(), std::move(onComplete));
}

void Panel_loadFaild::OnClickButton(engine::GameObject* go) {
    if (go == nullptr) {
        return;
    }
    // The buttons are told apart by object name, so renaming them in the template disconnects
    // them.
    if (go->GetName() == "tryAgainBtn") {
        OnClickTryAgain();
    } else if (go->GetName() == "cancelBtn") {
        OnClickCancel();
    }
}

void Panel_loadFaild::OnClickTryAgain() {
    if (UIResponse::onClickRetryBtn.HasListeners()) {
        Hub::Raise(UIResponse::onClickRetryBtn, ClickRetryBtnArgs{ClickRetryBtnName::tryAgain});
    }
    // Enters the picture whose name is stored in UIResponse::_gamePic and leaves the other
    // arguments at their defaults.
    EnterTintworkArgs args;
    args.nameId = UIResponse::_gamePic;
    UIResponse::onEnterTintwork.Raise(args);
    Hide(true);
}

void Panel_loadFaild::OnClickCancel() {
    if (UIResponse::onClickRetryBtn.HasListeners()) {
        Hub::Raise(UIResponse::onClickRetryBtn, ClickRetryBtnArgs{ClickRetryBtnName::cancel});
    }
    Hide(true);
}

void Panel_loadFaild::OnAndroidBackDown() {
    Hide(true);
}

HUEBERRY_UI_WINDOW(Panel_SimpleLoading);
HUEBERRY_UI_WINDOW(Panel_loadFaild);

}  // namespace Tintwork::UI
