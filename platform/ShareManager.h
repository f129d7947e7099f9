#pragma once
// The parts of the replay video that talk to the native bridge: the ending frames, the video
// settings, the mux request and its answers, the video cache and the video share.
//
// One mux at a time: a new request replaces the callbacks of an earlier one, and an answer is
// handed on once, to the callbacks stored when it came. Requests that cannot reach a host (no
// bridge, a picture id that cannot name a file) answer false at once, so a caller never waits
// for an answer that cannot come. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "runtime/Singleton.h"

namespace SDK {
class SDKManager;
}

namespace Tintwork {

class ShareManager : public Game::Singleton<ShareManager> {
public:
    static constexpr const char* kVideoCreator_EndingImageFolderKey = "EndingImageFolder";
    static constexpr const char* kVideoCreator_LastFrameStayTimeKey = "LastFrameStayTime";
    static constexpr const char* kVideoCreator_EndingFPSKey = "EndingFPS";
    static constexpr const char* kVideoCreator_EndingImageNamePrefixKey = "EndingImageNamePrefix";
    static constexpr int kVideoEnding_FrameCount = 16;
    static constexpr const char* kVideoEnding_FrameFilePrefix = "VF1_";
    // The packed ending frames: "VideoEndingFrames/00001" to "VideoEndingFrames/00016".
    static constexpr const char* kEndingFrameResourceFolder = "VideoEndingFrames/";
    static constexpr int kVideoFps = 16;
    static constexpr float kLastFrameStayTime = 1.4f;
    static constexpr int kEndingFps = 30;

    ShareManager() = default;
    ShareManager(const ShareManager&) = delete;
    ShareManager& operator=(const ShareManager&) = delete;
    ~ShareManager() override;

    // The bridge's answer; false without a bridge.
    bool IsCanCreateVideo();
    // Whether "/_VideoCache/<id>.mp4" exists; false for an id that cannot name a file.
    bool IsExistVideo(const std::string& picNameID);
    // The video's place, "/_VideoCache/<id>.mp4"; none (error line) for a bad id.
    static std::optional<std::string> VideoPath(const std::string& picNameID);

    // Asks the host to mux the frames of "/_VFCache/" into the picture's video. Nothing at all
    // for an empty id.
    void CreateVideo(const std::string& picNameID, std::function<void(float)> onProgress,
                     std::function<void(bool)> onFinish);
    // Shares the picture's video: the callback gets true for Success, false for Failed and
    // Cancel. Nothing for an empty id; false at once without a bridge or video path.
    void ShareVideoToSocial(const std::string& picNameID, std::function<void(bool)> callback);

    void OnCreateVideoProgressCallback(float progress);
    void OnCreateVideoResultCallback(bool built);

    // Writes the 16 ending frames "VF1_00000.jpg".. into "/_VFE/" unless all are there.
    void CheckAndCreateVideoEndingFrameImagesIfNeed();
    // The settings text of a mux request.
    static std::string VideoSettingsText();

    bool HasPendingMux() const {
        return static_cast<bool>(m_CreateVideo_FinishCallback) ||
               static_cast<bool>(m_CreateVideo_ProgressCallback);
    }
    // Forgets the callbacks of the running mux: a later answer reaches nobody.
    void ForgetPendingMux();

protected:
    void OnInit() override;

private:
    // Hears the live bridge's mux events; a bridge made again (a new scene) is heard anew.
    SDK::SDKManager* ConnectBridge();
    void DisconnectBridge();

    std::function<void(float)> m_CreateVideo_ProgressCallback;
    std::function<void(bool)> m_CreateVideo_FinishCallback;
    engine::WeakRef<SDK::SDKManager> m_bridge;
    engine::HandlerId m_progressHandler = 0;
    engine::HandlerId m_resultHandler = 0;
};

}  // namespace Tintwork
