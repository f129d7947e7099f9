#pragma once
// The one way the rest of the game uses the replay: the completion screen and the picture
// detail popup prepare and play the replay of a picture, the album export and the video flow
// take the replay texture, run a replay to its end or record its frames. Calls for a picture
// the replay controller does not hold are ignored. Main thread only.
//
// A preparation always answers: onFinish(true) when the replay is ready to play, onFinish(false)
// (with a log line) when the picture data cannot be loaded, the analysis fails, there is no
// finished painting to take over, or a replay is already prepared or running (break it off
// first). Callers keep their painted image on false.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/UIResponseArgs.h"
#include "PaintPlaybackController.h"
#include "PaintPlaybackFrameRenderer.h"

namespace Game {
class CoroutineInfo;
}

namespace Tintwork {

class PaintController;

// The corners of the painted picture as four points.
struct CornerInfo {
    engine::Vector3 bottomLeft;
    engine::Vector3 topLeft;
    engine::Vector3 topRight;
    engine::Vector3 bottomRight;
};

class PaintPlaybackHelper {
public:
    static constexpr const char* kNoPictureWarning = "找不到图片，请确认图片id是否正确，id = {0}";

    static void Preprocess(const std::string& picNameID, std::function<void(bool)> onFinish);
    static void Preprocess(const std::string& picNameID, PaintPlaybackType playbackType,
                           std::function<void(bool)> onFinish);
    // Only for the prepared picture; otherwise nothing (and no callback).
    static void Play(const std::string& picNameID, std::function<void()> onFinish);
    // The same with the order's capture; no order plays without recording. Progress and end
    // reach the caller through the order's callbacks.
    static void PlayAndRecord(const std::string& picNameID,
                              std::optional<PaintPlaybackRecordContextData> recordContextData);
    static void PlayToEnd();
    static void BreakAndResetPlayback();
    // None before any replay controller exists.
    static engine::RenderTexture* GetPlaybackTexture();
    // The corners of the picture's renderer seen by the main camera, as interface positions;
    // none (with an error line) without the paint controller.
    static std::optional<CornerInfo> ConvertScenePaintTexCornerToUIPos();
    // The corners of a box of centre c and half-extents e, in the order of CornerInfo.
    static CornerInfo CornersOf(engine::Vector3 center, engine::Vector3 extents);
};

// A replay of the recorded steps on the live painting itself, one step a frame while the
// picture stays finished. The paint controller creates it and wires it to the paint exit
// event; nothing starts it yet.
class PaintPlaybackOnFinish : public engine::Lifetime {
public:
    PaintPlaybackOnFinish() = default;
    PaintPlaybackOnFinish(const PaintPlaybackOnFinish&) = delete;
    PaintPlaybackOnFinish& operator=(const PaintPlaybackOnFinish&) = delete;
    ~PaintPlaybackOnFinish() { Destroy(); }

    void Init(PaintController* pc);
    void Destroy();
    void OnExitPaint(ExitPaintArgs& args);
    // Starts the replay of the recorder's current steps; nothing with no steps.
    void StartPlayback(std::function<void()> onFinish);
    bool isPlaying() const;

private:
    engine::WeakRef<PaintController> m_PaintController;
    std::shared_ptr<Game::CoroutineInfo> m_PlaybackCoroutine;
    engine::HandlerId m_exitHandler = 0;
    bool m_subscribed = false;
};

}  // namespace Tintwork
