/*
 * Drives the loading window from events and a frame step. The handlers registered in OnInit record
 * the target figure, the ready flag and the painting data, and Update reads these to move the
 * figure and to decide when EnterGame may run. The slow-network job works alongside and is
 * restarted or stopped by the same load events. The window is left through the hand-over tween, an
 * allowed back request or a failed load, and OnAfterHide then clears the progress state for the
 * next showing.
 */
#include "ui/paint/PanelLoading.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/LoadingFigure.h"
#include "ui/paint/LoadingScreenLinks.h"
#include "ui/paint/WindowParts.h"

namespace Tintwork::UI {

using Game::UI::LoadingFigure;

void PanelLoading::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Top;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void PanelLoading::OnInit() {
    loadText = ChildObject(transform(), "card/loadText");
    backBtn = ChildObject(transform(), "backBtn");
    loadingPlayer = ChildObject(transform(), "card/loadingPlayer");
    if (engine::GameObject* go = ChildObject(transform(), "card/percentText").Get()) {
        percentTextLabel = go->GetComponent<engine::UIText>();
    }
    UIResponse::onLoadingPic.AddWeak(this, [this](LoadingPicArgs&) { OnLoadingPic(); });
    GameResponse::Load::onImageDataLoadProgress.AddWeak(
        this, [this](ImageDataLoadProgressArgs args) { OnImageDataLoadProgress(args); });
    GameResponse::Paint::onPaintInitProcess.AddWeak(
        this, [this](PaintInitProcessArgs& args) { OnPaintInitProcess(args); });
    GameResponse::Paint::onPaintInitFinish.AddWeak(this, [this](PaintInitFinishArgs& args) {
        // The data is kept as a plain pointer that this window never frees. It is read only when
        // the hand-over tween completes, so it has to stay valid until then.
        m_readyRuntimeData = args.runtimeData;
        m_isPicDataInitFinish = true;
    });
}

void PanelLoading::OnDestroyWindow() {
    StopSlowNetworkTimer();
    // There is no tween until EnterGame has run once, hence the null test.
    if (m_handOver) {
        m_handOver->Kill();
    }
}

void PanelLoading::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    SetActive(backBtn, false);
    SetActive(loadText, false);
    if (engine::UIText* label = percentTextLabel.Get()) {
        label->gameObject()->SetActive(false);
    }
    SetPercent("0%");
    isNetworkNotGood = false;
    maxPercent = 0;
    // A ready report left from an earlier picture would otherwise let Update enter the painting
    // screen too soon.
    m_isPicDataInitFinish = false;
}

void PanelLoading::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    if (auto* spinner = SpinnerOf(loadingPlayer)) {
        spinner->Play(0);
    }
}

void PanelLoading::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    // With the figure back at 0 and the ready flag cleared, neither of the two conditions for
    // EnterGame carries over to the next showing.
    maxPercent = 0;
    m_currentProgress = 0;
    m_tragetProgress = 0;
    m_progressStart = false;
    SetPercent("0%");
    m_isPicDataInitFinish = false;
    is_enterGame = false;
    StopSlowNetworkTimer();
    m_timerStarted = false;
}

void PanelLoading::OnLoadingPic() {
    StartSlowNetworkTimer();
}

// Also serves as a restart: the old job is stopped first, so its notice and back button cannot
// appear on the old schedule.
void PanelLoading::StartSlowNetworkTimer() {
    StopSlowNetworkTimer();
    // Set even when the object is inactive and no job can start. It records that a load is under
    // way, so a later drop in progress can still start the timer.
    m_timerStarted = true;
    if (gameObject()->activeInHierarchy()) {
        ShowNetworkNotGoodNoticeCoroutine =
            StartJob(ShowNetworkNotGoodNotice(engine::WeakRef<PanelLoading>(this)));
    }
}

void PanelLoading::StopSlowNetworkTimer() {
    if (ShowNetworkNotGoodNoticeCoroutine) {
        StopJob(ShowNetworkNotGoodNoticeCoroutine);
        ShowNetworkNotGoodNoticeCoroutine = engine::JobHandle();
    }
}

// Static, with a weak reference, because the window may be destroyed during either wait; the
// reference is therefore tested again after each one.
engine::Routine PanelLoading::ShowNetworkNotGoodNotice(engine::WeakRef<PanelLoading> self) {
    co_yield engine::WaitForSeconds{kNoticeDelay};
    if (!self) {
        co_return;
    }
    self->SetActive(self->loadText, true);
    co_yield engine::WaitForSeconds{kBackButtonDelay};
    if (!self) {
        co_return;
    }
    self->SetActive(self->backBtn, true);
    // Set together with showing the button, so the Android back key starts working at the same
    // moment as the button on screen.
    self->isNetworkNotGood = true;
}

void PanelLoading::OnImageDataLoadProgress(const ImageDataLoadProgressArgs& args) {
    if (args.isOnStart) {
        if (engine::UIText* label = percentTextLabel.Get()) {
            label->gameObject()->SetActive(true);
        }
        m_progressStart = true;
        return;
    }
    // Progress arrives as a fraction and the target is in percent. Reports of 0.3 and 0.5 move the
    // target to 30 and then 50; a following 0.1 leaves it at 50, so the figure never runs
    // backwards, and restarts the timer instead. An equal report counts as progress.
    if (args.progress >= maxPercent) {
        maxPercent = args.progress;
        m_tragetProgress = args.progress * 100;
    } else if (m_timerStarted) {
        // The load started over (a retried download): so does the slow-network timer.
        StartSlowNetworkTimer();
    }
}

void PanelLoading::Update() {
    if (m_progressStart && m_currentProgress < m_tragetProgress) {
        // The step depends on frame time: a frame of 0.02 s adds 1.5 points, and min keeps the
        // figure from passing the target.
        m_currentProgress = std::min(
            m_tragetProgress, m_currentProgress + engine::Time::deltaTime() * kProgressSpeed);
        // A target of 100 is cut back to 90 here, and clearing m_progressStart ends the climb. The
        // rest of the way belongs to the tween in EnterGame.
        if (m_currentProgress > kHoldAt) {
            m_currentProgress = kHoldAt;
            m_progressStart = false;
        }
        SetPercent(LoadingFigure::Text(m_currentProgress));
    }
    // Tested outside the block above because the ready report may come long after the figure has
    // stopped at 90. is_enterGame keeps later frames from starting a second hand-over.
    if (!is_enterGame && m_currentProgress >= kHoldAt && m_isPicDataInitFinish) {
        EnterGame();
    }
}

void PanelLoading::EnterGame() {
    is_enterGame = true;
    if (auto* spinner = SpinnerOf(loadingPlayer)) {
        spinner->Stop(false);
    }
    engine::WeakRef<PanelLoading> self(this);
    m_handOver = engine::Tweens::Float(
        kHoldAt, 100, kHandOverSeconds,
        [self](float value) {
            if (self) {
                self->SetPercent(LoadingFigure::Text(value));
            }
        },
        this);
    // The painting screen opens from the completion callback, so the figure gets to 100 first. The
    // weak reference covers a window destroyed while the tween runs.
    m_handOver->OnComplete([self] {
        if (!self) {
            return;
        }
        IPaintRuntimeData* runtimeData = self->m_readyRuntimeData;
        self->Hide();
        LoadingScreenLinks::OpenPaintingScreen(runtimeData);
        self->is_enterGame = false;
    });
}

void PanelLoading::OnPaintInitProcess(const PaintInitProcessArgs& args) {
    using Phase = PaintInitProcessArgs::ProcessPhase;
    switch (args.phase) {
        case Phase::LoadImageData:
            break;
        case Phase::ProcessTexture:
            // Texture work means the image data has arrived, so the notice and back button are
            // withdrawn. Clearing m_timerStarted keeps a later, lower progress report from
            // starting the timer again.
            SetActive(backBtn, false);
            SetActive(loadText, false);
            StopSlowNetworkTimer();
            m_timerStarted = false;
            break;
        case Phase::LoadImageDataFailed:
            StopSlowNetworkTimer();
            m_timerStarted = false;
            // The home window is opened only if this window is on screen, but the failure event is
            // raised in either case.
            if (IsShown()) {
                LeaveToHome(true);
            }
            Hub::Raise(UIResponse::onEnterGameLoadPicFaild, EnterGameLoadPicFaildArgs{});
            break;
    }
}

void PanelLoading::OnClickButton(engine::GameObject* go) {
    if (go != nullptr && go == backBtn.Get()) {
        OnClickBack();
    }
}

void PanelLoading::OnClickBack() {
    RequestBack(true);
}

void PanelLoading::OnAndroidBackDown() {
    // Only once the back button has been offered.
    if (isNetworkNotGood) {
        RequestBack(false);
    }
}

void PanelLoading::RequestBack(bool showActivityWindow) {
    LoadingViewClickBackBtnArgs args;
    args.picNameID = UIResponse::_gamePic;
    engine::WeakRef<PanelLoading> self(this);
    // The answer comes through this callback, possibly after the window is gone. A refusal changes
    // nothing, so the back button stays and the player can ask again.
    args.onResultReply = [self, showActivityWindow](bool allowed) {
        if (!allowed || !self) {
            return;
        }
        self->SetActive(self->backBtn, false);
        self->LeaveToHome(showActivityWindow);
    };
    UIResponse::onLoadingViewClickBackBtn.Raise(args);
}

void PanelLoading::LeaveToHome(bool showActivityWindow) {
    Hide();
    // The seasonal event window comes back first when the picture was tapped there; that
    // window is not part of this build.
    (void)showActivityWindow;
    LoadingScreenLinks::OpenHomeWindow();
}

void PanelLoading::SetPercent(const std::string& text) {
    if (engine::UIText* label = percentTextLabel.Get()) {
        label->SetText(text);
    }
}

void PanelLoading::SetActive(const engine::WeakRef<engine::GameObject>& target, bool active) {
    if (engine::GameObject* go = target.Get()) {
        go->SetActive(active);
    }
}

bool PanelLoading::backButtonShown() const {
    engine::GameObject* go = backBtn.Get();
    return go != nullptr && go->activeSelf();
}

bool PanelLoading::noticeShown() const {
    engine::GameObject* go = loadText.Get();
    return go != nullptr && go->activeSelf();
}

std::string PanelLoading::percentText() const {
    engine::UIText* label = percentTextLabel.Get();
    return label != nullptr ? label->text() : std::string();
}

HUEBERRY_UI_WINDOW(PanelLoading);

}  // namespace Tintwork::UI
