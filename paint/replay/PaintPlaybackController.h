#pragma once
// The replay of a painted picture: its painted areas appear one after another, in the order in
// which they were painted, on a blank copy of the picture, drawn into one shared 1024 x 1024
// render texture that the completion screens show. The analysed picture comes from a new
// analysis of the picture data (Normal) or from the painting just finished (OnPaintFinish,
// borrowed: the paint controller keeps it). With recording on, the frames of the replay video
// are captured as well (PaintPlaybackFrameRenderer).
//
// Only Ready plays, so a second replay needs BreakAndResetPlayback and a new preparation.
// Every started replay ends: with no progress record it finishes at once with a warning, and a
// failed analysis answers false. Main thread only; the analysis runs on the paint task runner.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "paint/file/ImageData.h"
#include "PaintPlaybackFrameRenderer.h"
#include "PaintPlaybackProcessor.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/file/PictureSaveData.h"
#include "paint/analysis/TextureProcessPreparer.h"
#include "runtime/SceneSingleton.h"

namespace Game {
class CoroutineInfo;
}

// How a replay's analysed picture is prepared.
enum class PaintPlaybackType {
    Normal = 0,         // analyse the picture data again
    OnPaintFinish = 1,  // take over the analysed picture of the painting just finished
};

namespace Tintwork {

class TextureProcessTask;

// The one replay render texture: 1024 x 1024, ARGB32, no depth, "playbackRT". Made on first use
// and kept for the run (made again only when the graphics device it lived on was replaced).
class PaintPlaybackRenderTex {
public:
    static constexpr int kSize = 1024;
    static constexpr const char* kName = "playbackRT";
    static engine::RenderTexture* current();

private:
    static inline engine::WeakRef<engine::RenderTexture> s_current;
};

class PaintPlaybackController final : public Game::SceneSingleton<PaintPlaybackController> {
public:
    enum class State { None = 0, ProcessTex = 1, Ready = 2, Playing = 3, FinishPlaying = 4 };

    static constexpr const char* kShaderName = "Tintwork/PicPlaybackRenderer";
    // Waits between the steps of a replay without recording.
    static constexpr float kSlowStepWait = 0.1f;   // up to 30 steps
    static constexpr float kFastStepWait = 0.05f;  // 31 to 60 steps; more: one step a frame

    PaintPlaybackController() = default;
    ~PaintPlaybackController() override;

    const std::string& CurrentPicNameID() const { return m_PicNameID; }
    State CurrentState() const { return m_State; }

    // Only in state None, with an id and picture data; otherwise ignored without callback.
    // onFinish(true) once the replay is Ready; onFinish(false) when no analysed picture could be
    // had (the state then stays ProcessTex until BreakAndResetPlayback).
    void StartPreprocess(std::string picNameID, std::shared_ptr<const ImageData> imageData,
                         PaintPlaybackType playbackType, std::function<void(bool)> onFinish);
    void ProcessTex(std::function<void(std::shared_ptr<PaintTextureData>)> onFinish);
    void InitPlaybackMaterialDataIfNeed();
    // The shared replay texture (in Ready its material is set up first).
    engine::RenderTexture* GetPlaybackTexture();
    void EnableFrameRenderer(std::optional<PaintPlaybackRecordContextData> data);
    void DisableFrameRenderer();
    // Only in Ready; otherwise ignored without callback.
    void Play(std::function<void()> onFinish);
    static int CalcTotalRecordFrameCount(const FD::PictureSaveData& record, int maxFrameCount);
    void BeginRecordVideoFrame();
    void EndRecordVideoFrame(bool isFinishCall);
    // Paints every remaining step now and finishes (once).
    void PlayToEnd();
    // An id that names no area does nothing.
    void PaintRoom(int roomID);
    // Back to None from any state, without any finish callback.
    void BreakAndResetPlayback();
    void ResetData();
    bool AllowPlay() const { return true; }
    void RenderToRT();

    // What the facade sets and tests read.
    void SetRecordFrameEnable(bool enable) { m_IsRecordFrameEnable = enable; }
    bool IsRecordFrameEnable() const { return m_IsRecordFrameEnable; }
    PaintPlaybackFrameRenderer& frameRenderer() { return *m_PaintPlaybackFrameRenderer; }
    PaintPlaybackProcessor& processor() { return *m_PlaybackProcessor; }
    engine::Material* playbackMaterial() const { return m_PlaybackMat.Get(); }
    PaintPlaybackType playbackType() const { return m_PaintPlaybackType; }
    const std::shared_ptr<PaintTextureData>& paintTextureData() const { return m_PaintTextureData; }
    // The texture step of the analysis (default: textures decoded from the picture data).
    void SetTexturePreparer(ITextureProcessPreparer* preparer) { m_preparerOverride = preparer; }

protected:
    void OnInit() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine _Playback(FD::PictureSaveData record);
    engine::Routine _PlaybackWithRecordFrame(FD::PictureSaveData record);
    engine::Routine EndOfFrameJob();
    void OnAnalysed(std::shared_ptr<PaintTextureData> result, std::function<void(bool)> onFinish);

    engine::WeakRef<engine::Material> m_PlaybackMat;
    std::shared_ptr<const ImageData> m_SrcImageData;
    std::string m_PicNameID;
    PaintPlaybackType m_PaintPlaybackType = PaintPlaybackType::Normal;
    std::unique_ptr<PaintPlaybackProcessor> m_PlaybackProcessor =
        std::make_unique<PaintPlaybackProcessor>();
    std::shared_ptr<PaintTextureData> m_PaintTextureData;
    bool m_IsInitPlaybackMaterialData = false;
    std::shared_ptr<TextureProcessTask> m_TexProcessTask;
    std::shared_ptr<Game::CoroutineInfo> m_PlaybackCoroutine;
    engine::WeakRef<engine::RenderTexture> m_PlaybackRT;
    std::unique_ptr<PaintPlaybackFrameRenderer> m_PaintPlaybackFrameRenderer =
        std::make_unique<PaintPlaybackFrameRenderer>();
    bool m_FrameRenderFlag = false;
    bool m_IsRecordFrameEnable = false;
    State m_State = State::None;

    std::unique_ptr<ITextureProcessPreparer> m_defaultPreparer;
    ITextureProcessPreparer* m_preparerOverride = nullptr;
    // The material was (re)bound since the display was last drawn.
    bool m_needRedraw = false;
    // Bumped by every reset, so a finish listener of an earlier replay does nothing.
    int m_generation = 0;
};

}  // namespace Tintwork
