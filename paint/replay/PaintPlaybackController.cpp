/*
 * Carries a replay from picture data to a redrawn render texture. StartPreprocess obtains the
 * analysed picture, Play loads the saved steps and starts a coroutine, and the coroutine passes
 * room ids through PaintRoom to the processor. LateUpdate then lets the processor upload what was
 * painted and redraws the shared texture; when recording is on, it also flags the frame for the
 * end-of-frame job, which draws the same material for the video. Callbacks that may outlive a
 * replay hold a weak reference and the m_generation they started with, and do nothing for the
 * controller when either no longer fits. BreakAndResetPlayback leads back to None, the one state
 * StartPreprocess accepts.
 */
#include "PaintPlaybackController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "game/common/FileHelper.h"
#include "game/common/GameUtil.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/painting/PaintController.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/analysis/PaintTaskRunner.h"
#include "paint/analysis/TaskExtension.h"
#include "paint/analysis/TextureProcessTask.h"
#include "paint/analysis/TextureProcessTexturePreparer.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"

namespace Tintwork {

// ---- PaintPlaybackRenderTex -------------------------------------------------------------------

engine::RenderTexture* PaintPlaybackRenderTex::current() {
    // The weak reference gives null once the texture has been destroyed, so a caller gets a live
    // texture or a newly created one, not a dangling pointer.
    if (engine::RenderTexture* rt = s_current.Get()) {
        return rt;
    }
    engine::RenderTexture* rt =
        engine::RenderTexture::Create(kSize, kSize, 0, engine::RenderTextureFormat::ARGB32, kName);
    s_current = engine::WeakRef<engine::RenderTexture>(rt);
    return rt;
}

// ---- PaintPlaybackController ------------------------------------------------------------------

PaintPlaybackController::~PaintPlaybackController() = default;

// Without the shader m_PlaybackMat stays empty but the rest is still set up: steps advance and
// finish callbacks run, while RenderToRT and the frame renderer return early for want of a
// material.
void PaintPlaybackController::OnInit() {
    if (engine::Shader* shader = engine::Shader::Find(kShaderName)) {
        m_PlaybackMat =
            engine::WeakRef<engine::Material>(engine::Material::Create(shader, "PlaybackMat"));
    } else {
        engine::Log::Error(std::string("PaintPlaybackController: OnInit(): no shader ") +
                           kShaderName);
    }
    m_PlaybackProcessor = std::make_unique<PaintPlaybackProcessor>();
    m_PlaybackRT = engine::WeakRef<engine::RenderTexture>(PaintPlaybackRenderTex::current());
    m_PaintPlaybackFrameRenderer = std::make_unique<PaintPlaybackFrameRenderer>();
    m_defaultPreparer = std::make_unique<TextureProcessTexturePreparer>();
    StartJob(EndOfFrameJob());
}

void PaintPlaybackController::OnDestroy() {
    SceneSingleton<PaintPlaybackController>::OnDestroy();
    // An analysis result that arrives from now on no longer matches its generation, so the
    // callback in StartPreprocess disposes of it instead of handing it to OnAnalysed.
    ++m_generation;
    if (m_PlaybackCoroutine) {
        m_PlaybackCoroutine->Stop(false);
        m_PlaybackCoroutine.reset();
    }
    // The analysis may still be under way on the task runner, so its data cannot be freed here;
    // DisposeOnComplete takes over that duty before the pointer is dropped.
    if (m_TexProcessTask) {
        m_TexProcessTask->ForceStop();
        TaskExtension::DisposeOnComplete(m_TexProcessTask);
        m_TexProcessTask.reset();
    }
    // Normal owns its analysed picture and must dispose of it. With OnPaintFinish the picture
    // belongs to the paint controller, so just the reference is released.
    if (m_PaintTextureData && m_PaintPlaybackType == PaintPlaybackType::Normal) {
        m_PaintTextureData->Dispose();
    }
    m_PaintTextureData.reset();
    m_PlaybackProcessor->Destroy();
    if (engine::Material* mat = m_PlaybackMat.Get()) {
        engine::DestroyImmediate(mat);
    }
    m_PlaybackMat.Reset();
    m_PaintPlaybackFrameRenderer->Destroy();
}

void PaintPlaybackController::LateUpdate() {
    const bool uploaded = m_PlaybackProcessor->Tick();
    // A redraw is due when new paint was uploaded, or when the textures were newly bound and
    // nothing has been painted yet. The second case shows the blank picture before the first step.
    if (uploaded || (m_needRedraw && m_PaintTextureData)) {
        RenderToRT();
        if (m_IsRecordFrameEnable) {
            m_FrameRenderFlag = true;
        }
    }
}

engine::Routine PaintPlaybackController::EndOfFrameJob() {
    while (true) {
        co_yield engine::WaitForEndOfFrame{};
        // Tick comes before Render on purpose: it reads back the image drawn at an earlier end of
        // frame, and then Render draws the new one. An image drawn in frame 10 is thus read in
        // frame 11 at the earliest.
        m_PaintPlaybackFrameRenderer->Tick();
        if (m_FrameRenderFlag) {
            m_FrameRenderFlag = false;
            m_PaintPlaybackFrameRenderer->Render(m_PlaybackMat.Get());
        }
    }
}

// ---- preparation ------------------------------------------------------------------------------

void PaintPlaybackController::StartPreprocess(std::string picNameID,
                                              std::shared_ptr<const ImageData> imageData,
                                              PaintPlaybackType playbackType,
                                              std::function<void(bool)> onFinish) {
    if (m_State != State::None) {
        return;
    }
    m_SrcImageData = std::move(imageData);
    m_PicNameID = std::move(picNameID);
    m_PaintPlaybackType = playbackType;
    // The state is still None here, so a later call with an id and picture data is accepted.
    if (m_PicNameID.empty() || !m_SrcImageData) {
        return;
    }
    // Set before the task starts, because OnAnalysed moves the state on to Ready; setting it
    // afterwards could overwrite that.
    m_State = State::ProcessTex;
    if (playbackType == PaintPlaybackType::Normal) {
        engine::WeakRef<PaintPlaybackController> self(this);
        const int generation = m_generation;
        ProcessTex([self, generation, onFinish](std::shared_ptr<PaintTextureData> result) {
            PaintPlaybackController* pc = self.Get();
            // If the replay began at generation 3 and a reset made it 4, the late result has no
            // taker. It is disposed of here, since it would otherwise never reach an owner that
            // frees it.
            if (pc == nullptr || pc->m_generation != generation) {
                if (result) {
                    result->Dispose();
                }
                return;
            }
            pc->OnAnalysed(std::move(result), onFinish);
        });
        return;
    }
    bool result = false;
    PaintController* live = PaintController::InstanceNotAutoCreate();
    if (live != nullptr && (live->CurrentState() == PaintController::State::Ready ||
                            live->CurrentState() == PaintController::State::Finished)) {
        std::shared_ptr<PaintTextureData> model = live->processor().GetPaintTextureData();
        // The processor's model must also be the paint controller's current picture; otherwise the
        // replay would show a painting that has been replaced.
        if (model && live->GetCurrentPaintTextureData() == model.get()) {
            // Both controllers share this one model from here on, so the live painting is reset
            // before the replay's processor is created on it.
            live->ResetPaintEarly();
            m_PaintTextureData = std::move(model);
            m_PlaybackProcessor->Create(m_PaintTextureData);
            m_IsInitPlaybackMaterialData = false;
            m_State = State::Ready;
            result = true;
        }
    }
    if (!result) {
        engine::Log::Warning(Game::Format(
            "PaintPlaybackController: StartPreprocess(): no finished painting to replay, "
            "picNameID = {0}",
            m_PicNameID));
    }
    if (onFinish) {
        onFinish(result);
    }
}

void PaintPlaybackController::OnAnalysed(std::shared_ptr<PaintTextureData> result,
                                         std::function<void(bool)> onFinish) {
    if (!result) {
        engine::Log::Error(Game::Format(
            "PaintPlaybackController: ProcessTex(): the picture could not be analysed, "
            "picNameID = {0}",
            m_PicNameID));
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    // The processor is created and the material flag cleared before the state becomes Ready,
    // because GetPlaybackTexture binds the processor's texture as soon as it sees Ready. The
    // callback runs last, so it can call Play directly.
    m_PaintTextureData = std::move(result);
    m_PlaybackProcessor->Create(m_PaintTextureData);
    m_IsInitPlaybackMaterialData = false;
    GameUtil::ClearMemory(false);
    m_State = State::Ready;
    if (onFinish) {
        onFinish(true);
    }
}

void PaintPlaybackController::ProcessTex(
    std::function<void(std::shared_ptr<PaintTextureData>)> onFinish) {
    auto task = std::make_shared<TextureProcessTask>(m_SrcImageData, m_PicNameID,
                                                     PaintSetting::roomGroupSortType);
    // The texture layer's step when one is set (it borrows cached line art), else decoding.
    ITextureProcessPreparer* preparer = m_preparerOverride ? m_preparerOverride
                                        : TextureProcessTask::DefaultPreparer()
                                            ? TextureProcessTask::DefaultPreparer()
                                            : m_defaultPreparer.get();
    task->SetPreparer(preparer);
    task->SetRunner(&PaintTaskRunner::Instance()->manager());
    // Kept so that a reset or OnDestroy can stop the running analysis.
    m_TexProcessTask = task;
    engine::WeakRef<PaintPlaybackController> self(this);
    TaskExtension::FinishAnalysisWith(
        task, "PaintPlaybackController",
        [self](const std::shared_ptr<TextureProcessTask>& done) {
            // A finished task clears the member only if it is still the current one. After a reset
            // and a new preparation, the old task would otherwise drop the pointer to the new one,
            // which could then no longer be stopped.
            if (PaintPlaybackController* owner = self.Get();
                owner && owner->m_TexProcessTask == done) {
                owner->m_TexProcessTask.reset();
            }
        },
        std::move(onFinish));
    // Started last, when the preparer, the runner and the finish handlers are in place.
    task->Start();
}

void PaintPlaybackController::InitPlaybackMaterialDataIfNeed() {
    if (!m_PaintTextureData || m_IsInitPlaybackMaterialData) {
        return;
    }
    engine::Material* mat = m_PlaybackMat.Get();
    // Returns before the flag is set, so a later call tries again once there is a material.
    if (mat == nullptr) {
        return;
    }
    m_IsInitPlaybackMaterialData = true;
    const PaintTextureData& d = *m_PaintTextureData;
    engine::Texture* original = EngineTextureOf(d.originalColorTex);
    // This is the texture the processor paints into, so one binding serves the whole replay; later
    // steps change its contents, not the binding.
    mat->SetTexture("_ColorTex", m_PlaybackProcessor->GetPaintTexture());
    mat->SetTexture("_LineTex", EngineTextureOf(d.lineTexture));
    mat->SetTexture("_OriginalColorTex", original);
    mat->SetKeyword("PIC_USE_ORIGINAL_LINE_COLOR", d.useOriginalLineTexColors);
    // The original colours need both the picture's setting and the texture itself. With the
    // texture missing the keyword stays off, and the shader is not told to use a null
    // _OriginalColorTex.
    mat->SetKeyword("PIC_USE_ORIGINAL_PIC_COLOR", d.useOriginalPicColors && original != nullptr);
    m_needRedraw = true;
}

engine::RenderTexture* PaintPlaybackController::GetPlaybackTexture() {
    if (m_State == State::Ready) {
        InitPlaybackMaterialDataIfNeed();
    }
    if (m_PlaybackRT.Get() == nullptr) {
        m_PlaybackRT = engine::WeakRef<engine::RenderTexture>(PaintPlaybackRenderTex::current());
    }
    return m_PlaybackRT.Get();
}

void PaintPlaybackController::RenderToRT() {
    // Cleared before the early return as well, so that a missing material or target does not cause
    // a new attempt every frame.
    m_needRedraw = false;
    engine::Material* mat = m_PlaybackMat.Get();
    engine::RenderTexture* rt = GetPlaybackTexture();
    if (mat == nullptr || rt == nullptr) {
        return;
    }
    InitPlaybackMaterialDataIfNeed();
    // The setup above may have raised the flag again. The draw that follows already shows the new
    // bindings, so a second redraw would be wasted.
    m_needRedraw = false;
    engine::WeakRef<engine::RenderTexture> previous(engine::RenderTexture::active());
    // The draw covers the whole target, so its old pixels need not be kept.
    rt->DiscardContents();
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    engine::RenderTexture::SetActive(previous.Get());
}

// ---- recording --------------------------------------------------------------------------------

void PaintPlaybackController::EnableFrameRenderer(
    std::optional<PaintPlaybackRecordContextData> data) {
    // An empty optional changes nothing: recording that was already on stays on, with its earlier
    // context data.
    if (data) {
        m_IsRecordFrameEnable = true;
        m_PaintPlaybackFrameRenderer->recordContextData = std::move(data);
    }
}

void PaintPlaybackController::DisableFrameRenderer() {
    // The context data is kept. A replay already started as a recording goes on and still ends the
    // recording when it finishes, but LateUpdate flags no further frames.
    m_IsRecordFrameEnable = false;
}

int PaintPlaybackController::CalcTotalRecordFrameCount(const FD::PictureSaveData& record,
                                                       int maxFrameCount) {
    const int steps = static_cast<int>(record.Steps().size());
    // With a cap of 300, a record of 1000 steps gives 300 frames and one of 40 steps gives 40. A
    // cap of 0 gives 0, which _PlaybackWithRecordFrame handles separately.
    return std::min(steps, maxFrameCount);
}

void PaintPlaybackController::BeginRecordVideoFrame() {
    m_PaintPlaybackFrameRenderer->Begin();
}

void PaintPlaybackController::EndRecordVideoFrame(bool isFinishCall) {
    m_PaintPlaybackFrameRenderer->End(isFinishCall);
}

// ---- playing ----------------------------------------------------------------------------------

void PaintPlaybackController::Play(std::function<void()> onFinish) {
    if (m_State != State::Ready) {
        return;
    }
    InitPlaybackMaterialDataIfNeed();
    std::optional<FD::PictureSaveData> record =
        Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(m_PicNameID);
    if (!record || !m_PaintTextureData) {
        engine::Log::Warning(Game::Format("找不到回放数据! picNameID = {0}", m_PicNameID));
        m_State = State::FinishPlaying;
        if (onFinish) {
            onFinish();
        }
        return;
    }
    m_State = State::Playing;
    // Read once, so that the finish listener ends a recording exactly when this replay began one,
    // even if the setting changes in between.
    const bool recording = m_IsRecordFrameEnable;
    engine::Routine job;
    if (recording) {
        const int cap = m_PaintPlaybackFrameRenderer->recordContextData
                            ? m_PaintPlaybackFrameRenderer->recordContextData->maxFrameCount
                            : 0;
        // Must be set before the routine runs, which derives its pace from it, and before the
        // record is moved away below.
        m_PaintPlaybackFrameRenderer->totalFrameCount = CalcTotalRecordFrameCount(*record, cap);
        BeginRecordVideoFrame();
        job = _PlaybackWithRecordFrame(std::move(*record));
    } else {
        job = _Playback(std::move(*record));
    }
    std::shared_ptr<Game::CoroutineInfo> info =
        Game::CoroutineController::CreateCoroutine(std::move(job));
    m_PlaybackCoroutine = info;
    info->Start();
    engine::WeakRef<PaintPlaybackController> self(this);
    const int generation = m_generation;
    // Adding the listener after Start is in time, because both routines wait for the end of the
    // frame before doing anything else. If onFinish resets the playback, the recording is already
    // back in None and the EndRecordVideoFrame call below does nothing.
    info->onFinished.Add([self, generation, onFinish, recording] {
        PaintPlaybackController* pc = self.Get();
        if (pc == nullptr || pc->m_generation != generation) {
            return;
        }
        if (pc->m_State == State::Playing) {
            pc->m_State = State::FinishPlaying;
        }
        if (onFinish) {
            onFinish();
        }
        if (recording) {
            pc->EndRecordVideoFrame(true);
        }
    });
}

engine::Routine PaintPlaybackController::_Playback(FD::PictureSaveData record) {
    engine::WeakRef<PaintPlaybackController> self(this);
    // The record lives in this routine's frame: its steps are read in place.
    const std::vector<FD::StepInfo>& steps = record.Steps();
    co_yield engine::WaitForEndOfFrame{};
    // The pace keeps short replays watchable: 30 steps at 0.1 s and 60 steps at 0.05 s both take
    // about 3 s, while 31 steps take about 1.6 s. From 61 steps on the frame rate sets the length.
    const size_t n = steps.size();
    // 0: one step a frame.
    const float wait = n <= 30 ? kSlowStepWait : n <= 60 ? kFastStepWait : 0.0f;
    for (const FD::StepInfo& step : steps) {
        if (wait > 0.0f) {
            co_yield engine::WaitForSeconds{wait};
        } else {
            co_yield nullptr;
        }
        // Looked up again after each wait, since the controller can be destroyed while the routine
        // is suspended.
        PaintPlaybackController* pc = self.Get();
        if (pc == nullptr) {
            co_return;
        }
        pc->PaintRoom(step.roomID);
    }
}

engine::Routine PaintPlaybackController::_PlaybackWithRecordFrame(FD::PictureSaveData record) {
    engine::WeakRef<PaintPlaybackController> self(this);
    const std::vector<FD::StepInfo>& steps = record.Steps();
    co_yield engine::WaitForEndOfFrame{};
    PaintPlaybackController* pc = self.Get();
    if (pc == nullptr) {
        co_return;
    }
    const int n = static_cast<int>(steps.size());
    const int total = pc->m_PaintPlaybackFrameRenderer->totalFrameCount;
    // perFrame is the number of steps one video frame must cover. 1000 steps in 300 frames give
    // about 3.33; a total of 0 puts all steps into a single pass.
    float perFrame = 1.0f;
    if (total < n && total > 0) {
        perFrame = static_cast<float>(n) / static_cast<float>(total);
    } else if (total == 0 && n > 0) {
        perFrame = static_cast<float>(n);
    }
    float target = 0.0f;
    int i = 0;
    co_yield nullptr;
    if (n == 0) {
        co_return;
    }
    while (true) {
        pc = self.Get();
        if (pc == nullptr) {
            co_return;
        }
        // The fraction carries over from frame to frame, so the steps spread evenly. With 10 steps
        // and 4 frames perFrame is 2.5, target runs 2.5, 5, 7.5, 10, and the frames paint 3, 2, 3
        // and 2 rooms.
        target += perFrame;
        while (i < n && target > static_cast<float>(i)) {
            pc->PaintRoom(steps[static_cast<size_t>(i)].roomID);
            ++i;
        }
        // Yields after the last step too, before the routine ends, so that the final picture can
        // be drawn before the finish listener closes the recording.
        co_yield nullptr;
        if (i >= n) {
            co_return;
        }
    }
}

void PaintPlaybackController::PlayToEnd() {
    // Once the replay has finished the state is no longer Playing, so a repeated call cannot run
    // the finish callback twice.
    if (m_State == State::Playing && m_PlaybackCoroutine && m_PlaybackCoroutine->isRunning()) {
        m_PlaybackCoroutine->ExecuteToEnd(true);
    }
}

void PaintPlaybackController::PaintRoom(int roomID) {
    if (!m_PaintTextureData || m_PaintTextureData->rooms.empty()) {
        return;
    }
    // A step whose id finds no room paints nothing but still takes its turn in the timing.
    if (RoomPtr room = m_PaintTextureData->GetRoom(roomID)) {
        m_PlaybackProcessor->PaintRoom(room.get());
    }
}

// ---- reset ------------------------------------------------------------------------------------

void PaintPlaybackController::BreakAndResetPlayback() {
    if (m_State == State::None) {
        return;
    }
    // Raised before anything is stopped, so that a finish listener or analysis result set off by
    // the calls below already counts as outdated.
    ++m_generation;
    if (m_State == State::Playing && m_PlaybackCoroutine) {
        m_PlaybackCoroutine->Stop(false);
    }
    m_PlaybackCoroutine.reset();
    if (m_State == State::ProcessTex && m_TexProcessTask) {
        m_TexProcessTask->ForceStop();
        TaskExtension::DisposeOnComplete(m_TexProcessTask);
    }
    m_TexProcessTask.reset();
    ResetData();
    m_State = State::None;
    m_FrameRenderFlag = false;
    if (m_IsRecordFrameEnable) {
        m_IsRecordFrameEnable = false;
        // Passing false drops the recording without a final flush and without onAllFinish.
        EndRecordVideoFrame(false);
    }
}

void PaintPlaybackController::ResetData() {
    if (m_PaintTextureData) {
        // An owned picture is disposed of and released first, so that ClearMemory finds it free. A
        // borrowed one is still in use by the paint controller and is merely let go.
        if (m_PaintPlaybackType == PaintPlaybackType::Normal) {
            m_PaintTextureData->Dispose();
            m_PaintTextureData.reset();
            GameUtil::ClearMemory(false);
        } else {
            m_PaintTextureData.reset();
        }
    }
    // The material outlives the replay, so it must not keep pointing at textures that were just
    // disposed of. The shared render texture is not cleared here and shows the last picture until
    // the next redraw.
    if (engine::Material* mat = m_PlaybackMat.Get()) {
        for (const char* name : {"_ColorTex", "_LineTex", "_OriginalColorTex"}) {
            mat->SetTexture(name, static_cast<engine::Texture*>(nullptr));
        }
    }
    m_PlaybackProcessor->Reset();
    m_IsInitPlaybackMaterialData = false;
    m_needRedraw = false;
    m_SrcImageData.reset();
    m_PicNameID.clear();
}

}  // namespace Tintwork
