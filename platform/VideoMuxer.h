#pragma once
// The desktop's video muxer: numbered JPEG frames of a replay, the last one held, then the
// numbered ending frames, encoded as H.264 (yuv420p) into an MP4 file.
//
// Frames are found by name: the replay frames are "<digits>.jpg", the ending frames
// "<prefix><digits>.jpg"; each set is read in numeric order and gaps in the numbering are
// allowed. Every frame has its own duration on one time base: 1/fps for each replay frame but
// the last, the hold time for the last one, 1/endingFps for each ending frame. The video takes
// the size of the first replay frame (made even); frames of another size are scaled to it.
//
// The file is written as "<output>.part" and renamed over the output only when the whole video
// was written, so no half video ever carries the output's name; on failure the partial file is
// removed. Mux blocks and touches no scene object: run it on a worker thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SDK {

// The settings text the game sends with a mux request (a JSON object).
struct VideoMuxSettings {
    std::string endingImageFolder;
    float lastFrameStayTime = 1.4f;
    int endingFps = 30;
    std::string endingImageNamePrefix;

    // None (with the reason in *error) for text that is not an object of these members with
    // the right types; a missing member keeps its default.
    static std::optional<VideoMuxSettings> Parse(std::string_view json, std::string* error);
};

struct VideoMuxRequest {
    std::filesystem::path framesFolder;
    std::filesystem::path outputPath;
    int fps = 16;
    VideoMuxSettings settings;
};

struct VideoMuxResult {
    bool ok = false;
    std::string error;  // why it failed; empty on success
    int framesWritten = 0;
};

class VideoMuxer {
public:
    // Limits on the numbers a request may carry.
    static constexpr int kMaxFps = 120;
    static constexpr float kMaxHoldSeconds = 30.0f;
    // A replay never records more; extra files in the folder are left out.
    static constexpr int kMaxReplayFrames = 121;

    // Whether this build's codec library offers an H.264 encoder.
    static bool IsAvailable();
    // The name of the H.264 encoder Mux uses; empty when there is none.
    static std::string EncoderName();

    // The numbered "<prefix><digits>.jpg" files of the folder in numeric order; other files
    // are ignored. An unreadable folder gives none.
    static std::vector<std::filesystem::path> ListFrames(const std::filesystem::path& folder,
                                                         std::string_view prefix);

    // Writes the video. progress (may be empty) is told after each frame, 0 to 1, on the
    // calling thread. A set cancel flag ends the mux at the next frame as a failure.
    static VideoMuxResult Mux(const VideoMuxRequest& request,
                              const std::function<void(float)>& progress,
                              const std::atomic<bool>* cancel = nullptr);
};

}  // namespace SDK
