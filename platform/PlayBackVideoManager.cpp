/*
 * Drives a replay export as a chain of callbacks: preparing, recording frames, muxing, sharing.
 * Each step's handler starts the next one, and ForThisExport ties it to the export's number so
 * that late answers are dropped. Silence up to the mux result is limited by the watchdog, the
 * share step by the auto-hide coroutine. Success, failure, break-off and timeout all end in
 * OnFinishShareVideo, which clears the running state and answers the caller.
 */
#include "platform/PlayBackVideoManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Job.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "game/common/GameResponse.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "platform/ShareManager.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"

namespace Tintwork {
namespace {

// One view serves all managers, since it is static and not a member.
PlayBackVideoManager::LoadingView& View() {
    static PlayBackVideoManager::LoadingView view;
    return view;
}

using Self = engine::WeakRef<PlayBackVideoManager>;

// The coroutine holds only a weak reference and checks it after the wait, because the manager may
// be gone by then.
engine::Routine AutoHideJob(Self self, float seconds, void (*done)(PlayBackVideoManager&)) {
    co_yield engine::WaitForSeconds{seconds};
    if (PlayBackVideoManager* m = self.Get()) {
        done(*m);
    }
}

// The manager is looked up again on each step, and the loop ends once it no longer exists.
engine::Routine WatchJob(Self self, void (*check)(PlayBackVideoManager&)) {
    while (PlayBackVideoManager* m = self.Get()) {
        check(*m);
        co_yield nullptr;
    }
}

}  // namespace

void PlayBackVideoManager::SetLoadingView(LoadingView view) {
    View() = std::move(view);
}

PlayBackVideoManager::~PlayBackVideoManager() {
    EndLife();
    StopAutoHideLoading();
    StopWatchdog();
}

// The singleton is fetched on first use unless the constructor was given a ShareManager.
ShareManager& PlayBackVideoManager::Share() {
    if (m_share == nullptr) {
        m_share = &ShareManager::Instance();
    }
    return *m_share;
}

// The number is captured when the wrapper is made. A callback from export 4 that arrives while
// export 5 runs finds 4 != 5 and does nothing; one that arrives after its export ended is stopped
// by isRunning.
template <class... Args>
std::function<void(Args...)> PlayBackVideoManager::ForThisExport(
    void (PlayBackVideoManager::*handler)(Args...)) {
    return [self = Self(this), number = m_export, handler](Args... values) {
        PlayBackVideoManager* m = self.Get();
        if (m != nullptr && m->isRunning && m->m_export == number) {
            (m->*handler)(values...);
        }
    };
}

void PlayBackVideoManager::SharePalyBackVideo(const std::string& picNameID,
                                              engine::UIRawImage* image, PaintPlaybackType type,
                                              std::function<void(bool)> onFinish) {
    auto answer = [&onFinish](bool ok) {
        if (onFinish) {
            onFinish(ok);
        }
    };
    if (picNameID.empty()) {
        answer(false);
        return;
    }
    // Tested before isRunning, so a finished video can be shared even while another export is
    // running.
    if (Share().IsExistVideo(picNameID)) {
        // Made earlier in this run: shared at once, without the overlay.
        Share().ShareVideoToSocial(picNameID, [onFinish = std::move(onFinish)](bool shared) {
            if (onFinish) {
                onFinish(shared);
            }
        });
        return;
    }
    if (isRunning) {
        answer(false);
        return;
    }
    isRunning = true;
    // The flag and the number must be set before any handler is wrapped below, or the wrapper
    // would carry the previous export's number.
    ++m_export;
    m_sharing = false;
    _picName = picNameID;
    _paintPlaybackType = type;
    _rawImage = engine::WeakRef<engine::UIRawImage>(image);
    finishShareVideoCb = std::move(onFinish);
    // An overlay that refuses to open ends the export with false before any replay work starts,
    // and without a toast.
    if (const LoadingView& view = View(); view.open) {
        if (!view.open(ForThisExport(&PlayBackVideoManager::OnSimpleLoadBreak),
                       // The overlay finishes after the export answered: not tied to it.
                       [self = Self(this)](bool finished) {
                           if (PlayBackVideoManager* m = self.Get()) {
                               m->OnSimpleLoadFinish(finished);
                           }
                       })) {
            OnFinishShareVideo(false);
            return;
        }
    }
    // Started before the preparation, so that a failure reported from within Preprocess still
    // finds a watchdog to stop.
    StartWatchdog();
    PaintPlaybackHelper::BreakAndResetPlayback();
    PaintPlaybackHelper::Preprocess(_picName, _paintPlaybackType,
                                    ForThisExport(&PlayBackVideoManager::OnPreprocessFinish));
}

void PlayBackVideoManager::OnPreprocessFinish(bool ok) {
    HeardFromExport();
    if (!ok) {
        FailExport("the replay could not be prepared");
        return;
    }
    // The image may have been destroyed meanwhile; the recording goes on without showing the
    // replay in it.
    if (engine::UIRawImage* image = _rawImage.Get()) {
        image->SetTexture(PaintPlaybackHelper::GetPlaybackTexture());
    }
    PaintPlaybackRecordContextData order;
    order.width = kFrameSize;
    order.height = kFrameSize;
    order.maxFrameCount = kMaxFrameCount;
    order.onFrame = ForThisExport(&PlayBackVideoManager::OnCreatFramePicsProgress);
    order.onAllFinish = ForThisExport(&PlayBackVideoManager::OnCreatFramePicsFinish);
    PaintPlaybackHelper::PlayAndRecord(_picName, order);
}

void PlayBackVideoManager::OnCreatFramePicsProgress(float progress) {
    HeardFromExport();
    // The recording writes one image more than it plans (the end state), whose progress
    // passes 1: the frames' half of the bar ends at 50 % all the same.
    SetSimpleLoadProgress(std::clamp(progress, 0.0f, 1.0f) * 0.5f);
}

void PlayBackVideoManager::OnCreatFramePicsFinish(int frameCount) {
    HeardFromExport();
    PaintPlaybackHelper::BreakAndResetPlayback();
    // From here on the export cannot be broken off: the overlay hides its back button.
    Hub::Raise(GameResponse::Load::SetSimpleLoadBreakLoadingAction,
               SimpleLoadBreakingLoadingArgs{});
    engine::Log::Info(
        Game::Format("PlayBackVideoManager: {0} frames of {1} recorded", frameCount, _picName));
    MuxerVideo();
}

void PlayBackVideoManager::MuxerVideo() {
    Share().CreateVideo(_picName, ForThisExport(&PlayBackVideoManager::OnMuxerVideoProgress),
                        ForThisExport(&PlayBackVideoManager::OnMuxerVideoFinish));
}

// Maps the mux onto the bar's second half: 0 gives 0.5, 0.5 gives 0.745 and 1 gives 0.99. The last
// hundredth is left for the end of the share step.
void PlayBackVideoManager::OnMuxerVideoProgress(float progress) {
    HeardFromExport();
    SetSimpleLoadProgress(progress * 0.49f + 0.5f);
}

void PlayBackVideoManager::OnMuxerVideoFinish(bool built) {
    // The share step may wait on the player for any length of time, so host silence no longer
    // counts as a failure.
    StopWatchdog();
    if (!built) {
        FailExport("the video could not be made");
        return;
    }
    // The flag and the coroutine are set up before the share call, because OnShareAnswered ignores
    // an answer that finds either missing, even one given immediately.
    m_sharing = true;
    autoHideLoadView = Game::CoroutineController::CreateCoroutine(
        AutoHideJob(Self(this), kAutoHideSeconds, [](PlayBackVideoManager& m) { m.OnAutoHide(); }));
    autoHideLoadView->Start();
    Share().ShareVideoToSocial(_picName, ForThisExport(&PlayBackVideoManager::OnShareAnswered));
}

void PlayBackVideoManager::OnShareAnswered(bool shared) {
    // After the auto-hide the export has ended already and this answer never arrives here.
    if (!m_sharing || !autoHideLoadView) {
        return;
    }
    StopAutoHideLoading();
    SetSimpleLoadProgress(1.0f);
    OnFinishShareVideo(shared);
}

// Ends the export with false while the share is still open; isRunning is then false, so the
// share's later answer is dropped.
void PlayBackVideoManager::OnAutoHide() {
    autoHideLoadView.reset();
    if (!isRunning || !m_sharing) {
        return;
    }
    SetSimpleLoadProgress(1.0f);
    OnFinishShareVideo(false);
}

void PlayBackVideoManager::StopAutoHideLoading() {
    if (autoHideLoadView) {
        autoHideLoadView->Stop(false);
        autoHideLoadView.reset();
    }
}

// The player chose this ending, so the caller gets false but no toast or error line appears.
void PlayBackVideoManager::OnSimpleLoadBreak() {
    PaintPlaybackHelper::BreakAndResetPlayback();
    HideOverlay();
    OnFinishShareVideo(false);
}

void PlayBackVideoManager::OnSimpleLoadFinish(bool) {
    HideOverlay();
}

void PlayBackVideoManager::SetSimpleLoadProgress(float progress) {
    if (!GameResponse::Load::onSimpleLoadProgress.HasListeners()) {
        return;
    }
    args.progress = progress;
    GameResponse::Load::onSimpleLoadProgress.Raise(args);
}

void PlayBackVideoManager::OnFinishShareVideo(bool ok) {
    isRunning = false;
    m_sharing = false;
    StopWatchdog();
    // The state is cleared and the callback moved out before the call, so the callback may start a
    // new export and store its own. A second call for the same export finds no callback and
    // answers nobody.
    if (std::function<void(bool)> callback = std::move(finishShareVideoCb)) {
        finishShareVideoCb = nullptr;
        callback(ok);
    }
}

void PlayBackVideoManager::FailExport(const std::string& why) {
    engine::Log::Error(
        Game::Format("PlayBackVideoManager: the video of {0} failed: {1}", _picName, why));
    SetSimpleLoadProgress(1.0f);
    HideOverlay();
    if (const LoadingView& view = View(); view.toast) {
        view.toast(kExportFailedText);
    } else {
        engine::Log::Warning(std::string("PlayBackVideoManager: toast: ") + kExportFailedText);
    }
    // Comes last because the callback may start a new export, whose overlay would otherwise be
    // closed by the steps above.
    OnFinishShareVideo(false);
}

void PlayBackVideoManager::HideOverlay() {
    if (const LoadingView& view = View(); view.hide) {
        view.hide();
    }
}

// ---- watchdog --------------------------------------------------------------------------------

void PlayBackVideoManager::StartWatchdog() {
    StopWatchdog();
    // Resets the clock before the first check; a time left from an earlier export could already be
    // more than kHostSilenceSeconds old.
    HeardFromExport();
    m_watchdog = Game::CoroutineController::CreateCoroutine(
        WatchJob(Self(this), [](PlayBackVideoManager& m) {
            // If the export was last heard from at 100 s, the first check at or after 130 s ends
            // it.
            if (m.m_watchdog && engine::Time::time() - m.m_lastHeard >= kHostSilenceSeconds) {
                m.OnWatchdogExpired();
            }
        }));
    m_watchdog->Start();
}

void PlayBackVideoManager::StopWatchdog() {
    if (m_watchdog) {
        m_watchdog->Stop(false);
        m_watchdog.reset();
    }
}

void PlayBackVideoManager::HeardFromExport() {
    m_lastHeard = engine::Time::time();
}

void PlayBackVideoManager::OnWatchdogExpired() {
    StopWatchdog();
    // Whatever still runs for this export is stopped; a late answer finds the export ended.
    PaintPlaybackHelper::BreakAndResetPlayback();
    Share().ForgetPendingMux();
    FailExport(Game::Format("no answer for {0} s", kHostSilenceSeconds));
}

}  // namespace Tintwork
