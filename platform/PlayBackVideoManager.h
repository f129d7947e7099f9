#pragma once
// The export of a picture's replay as a video, with the generic progress overlay in front:
// the replay is prepared and recorded into frames (overlay 0 to 50 %, can be broken off),
// the host muxes them (50 to 99 %, cannot be broken off), then the video is shared. A video
// made in this run is shared again directly.
//
// Every export answers its caller once. Besides the success and the player's break-off, a
// replay that cannot be prepared, a failed mux and a host that stays silent end it with false,
// the overlay closed and a toast: a watchdog on game time ends an export that has heard
// nothing (no frame, no mux progress, no mux result) for kHostSilenceSeconds, and the answers
// that come after that are ignored. The share step reports what the share answered; a share
// sheet still open kAutoHideSeconds after the mux closes the overlay and answers false.
//
// The overlay and the toast are reached through LoadingView, which the interface connects at
// start-up; without it the export runs without an overlay and writes its messages to the log.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/common/GameResponseArgs.h"
#include "paint/replay/PaintPlaybackController.h"
#include "runtime/Singleton.h"

namespace engine {
class UIRawImage;
}
namespace Game {
class CoroutineInfo;
}

namespace Tintwork {

class ShareManager;

class PlayBackVideoManager : public Game::Singleton<PlayBackVideoManager>, public engine::Lifetime {
public:
    // The progress overlay and the toast, as the interface offers them.
    struct LoadingView {
        // Opens the overlay with its break-off action and finish callback; false when it is
        // shown already.
        std::function<bool(std::function<void()> onBreak, std::function<void(bool)> onFinish)> open;
        std::function<void()> hide;
        std::function<void(const std::string& text)> toast;
    };
    static void SetLoadingView(LoadingView view);

    static constexpr int kFrameSize = 512;
    static constexpr int kMaxFrameCount = 120;
    static constexpr float kAutoHideSeconds = 3.0f;
    static constexpr float kHostSilenceSeconds = 30.0f;
    // The toast of a failed export (the localisation key is the English text).
    static constexpr const char* kExportFailedText = "Failed to make the video. Please try again.";

    // The singleton's manager works with ShareManager::Instance(); tests give their own.
    PlayBackVideoManager() = default;
    explicit PlayBackVideoManager(ShareManager& share) : m_share(&share) {}
    PlayBackVideoManager(const PlayBackVideoManager&) = delete;
    PlayBackVideoManager& operator=(const PlayBackVideoManager&) = delete;
    ~PlayBackVideoManager() override;

    void SharePalyBackVideo(const std::string& picNameID, engine::UIRawImage* image,
                            PaintPlaybackType type, std::function<void(bool)> onFinish);
    void StopAutoHideLoading();

    bool isRunning = false;
    const std::string& picName() const { return _picName; }
    bool IsAutoHidePending() const { return static_cast<bool>(autoHideLoadView); }

private:
    ShareManager& Share();
    void OnSimpleLoadBreak();
    void OnSimpleLoadFinish(bool finished);
    void OnPreprocessFinish(bool ok);
    void OnCreatFramePicsProgress(float progress);
    void OnCreatFramePicsFinish(int frameCount);
    void MuxerVideo();
    void OnMuxerVideoProgress(float progress);
    void OnMuxerVideoFinish(bool built);
    void OnShareAnswered(bool shared);
    void OnAutoHide();
    void SetSimpleLoadProgress(float progress);
    void OnFinishShareVideo(bool ok);
    // Ends the running export with false, the overlay closed and the toast.
    void FailExport(const std::string& why);
    void HideOverlay();
    void StartWatchdog();
    void StopWatchdog();
    void HeardFromExport();
    void OnWatchdogExpired();
    // Wraps a handler so that it runs only while the export it was made for still runs.
    template <class... Args>
    std::function<void(Args...)> ForThisExport(void (PlayBackVideoManager::*handler)(Args...));

    ShareManager* m_share = nullptr;
    std::string _picName;
    PaintPlaybackType _paintPlaybackType = PaintPlaybackType::Normal;
    engine::WeakRef<engine::UIRawImage> _rawImage;
    std::function<void(bool)> finishShareVideoCb;
    std::shared_ptr<Game::CoroutineInfo> autoHideLoadView;
    std::shared_ptr<Game::CoroutineInfo> m_watchdog;
    double m_lastHeard = 0;
    uint64_t m_export = 0;  // number of the running (or last) export
    bool m_sharing = false;
    SimpleLoadProgressArgs args;
};

}  // namespace Tintwork
