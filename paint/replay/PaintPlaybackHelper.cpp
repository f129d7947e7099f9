/*
 * Passes replay requests on to the playback controller, mostly after checking that it holds the
 * picture asked for. Preparation loads the picture data first, hands the shared data to the
 * controller and reports through the callback; a play call for that picture can follow once it has
 * reported success. Recording differs from plain playing by the order placed in the controller's
 * frame renderer. Separately, a coroutine repaints the recorded steps on the live painting, and
 * its owner stops it when the painting is left.
 */
#include "PaintPlaybackHelper.h"

#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "paint/painting/PaintCheckResult.h"
#include "paint/painting/PaintController.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

// Null stands for no controller, an empty id or another picture. An empty id is refused even if
// the controller's current id is empty too.
PaintPlaybackController* ControllerHolding(const std::string& picNameID) {
    PaintPlaybackController* pc = PaintPlaybackController::InstanceNotAutoCreate();
    if (pc == nullptr || picNameID.empty() || pc->CurrentPicNameID() != picNameID) {
        return nullptr;
    }
    return pc;
}

// Callers may pass an empty callback; calling an empty std::function would throw.
void Answer(const std::function<void(bool)>& onFinish, bool result) {
    if (onFinish) {
        onFinish(result);
    }
}

}  // namespace

void PaintPlaybackHelper::Preprocess(const std::string& picNameID,
                                     std::function<void(bool)> onFinish) {
    Preprocess(picNameID, PaintPlaybackType::Normal, std::move(onFinish));
}

void PaintPlaybackHelper::Preprocess(const std::string& picNameID, PaintPlaybackType playbackType,
                                     std::function<void(bool)> onFinish) {
    if (picNameID.empty()) {
        engine::Log::Warning("PaintPlaybackHelper: Preprocess(): no picture id");
        Answer(onFinish, false);
        return;
    }
    FD::DataManager* data = FD::DataManager::Instance();
    if (data == nullptr) {
        engine::Log::Error("PaintPlaybackHelper: Preprocess(): the data manager is gone");
        Answer(onFinish, false);
        return;
    }
    // The id and the callback are captured by value, because the caller's reference may be gone
    // when the load answers.
    data->LoadImageDataWithLoadType(
        picNameID, FD::LoadPriority::High, FD::ImageDataLoadType::NoNeedUpdate,
        [picNameID, playbackType, onFinish](std::shared_ptr<IImageDataCache> entry,
                                            FD::LoadResultType) {
            // A missing entry and an entry without image data both give null here and fail the
            // same way below.
            std::shared_ptr<ImageData> imageData = entry ? entry->GetImageData() : nullptr;
            if (entry) {
                // The shared data outlives the cache entry for as long as the replay holds it.
                entry->Release();
            }
            if (!imageData) {
                engine::Log::Warning(Game::Format(kNoPictureWarning, picNameID));
                Answer(onFinish, false);
                return;
            }
            PaintPlaybackController* pc = PaintPlaybackController::Instance();
            if (pc == nullptr) {
                engine::Log::Error("PaintPlaybackHelper: Preprocess(): the replay is gone");
                Answer(onFinish, false);
                return;
            }
            // Tested after the load, not before it: the controller's state may have changed while
            // the data was loading.
            if (pc->CurrentState() != PaintPlaybackController::State::None) {
                engine::Log::Warning(Game::Format(
                    "PaintPlaybackHelper: Preprocess(): a replay of {0} is prepared or running; "
                    "{1} is not prepared",
                    pc->CurrentPicNameID(), picNameID));
                Answer(onFinish, false);
                return;
            }
            pc->StartPreprocess(picNameID, std::move(imageData), playbackType,
                                [onFinish](bool result) { Answer(onFinish, result); });
        });
}

// Recording is switched off before playing, so that a setting left on by PlayAndRecord does not
// carry over into a plain replay.
void PaintPlaybackHelper::Play(const std::string& picNameID, std::function<void()> onFinish) {
    if (PaintPlaybackController* pc = ControllerHolding(picNameID)) {
        pc->SetRecordFrameEnable(false);
        pc->Play(std::move(onFinish));
    }
}

void PaintPlaybackHelper::PlayAndRecord(
    const std::string& picNameID, std::optional<PaintPlaybackRecordContextData> recordContextData) {
    PaintPlaybackController* pc = ControllerHolding(picNameID);
    if (pc == nullptr) {
        return;
    }
    if (recordContextData) {
        pc->SetRecordFrameEnable(true);
        // The order has to be in place before Play, since the frame renderer records the order it
        // finds and does nothing without one.
        pc->frameRenderer().recordContextData = std::move(recordContextData);
    } else {
        pc->SetRecordFrameEnable(false);
    }
    // Play gets no callback here, so without an order the caller is not told of the end.
    pc->Play(nullptr);
}

// This call and BreakAndResetPlayback take no picture id: they act on whatever the controller
// holds.
void PaintPlaybackHelper::PlayToEnd() {
    if (PaintPlaybackController* pc = PaintPlaybackController::InstanceNotAutoCreate()) {
        pc->PlayToEnd();
    }
}

void PaintPlaybackHelper::BreakAndResetPlayback() {
    if (PaintPlaybackController* pc = PaintPlaybackController::InstanceNotAutoCreate()) {
        pc->BreakAndResetPlayback();
    }
}

engine::RenderTexture* PaintPlaybackHelper::GetPlaybackTexture() {
    PaintPlaybackController* pc = PaintPlaybackController::InstanceNotAutoCreate();
    return pc ? pc->GetPlaybackTexture() : nullptr;
}

// The depth extent is ignored, so the four points share the centre's z. Centre (10, 5, 2) with
// extents (3, 4, 1) gives bottom left (7, 1, 2), top left (7, 9, 2), top right (13, 9, 2) and
// bottom right (13, 1, 2).
CornerInfo PaintPlaybackHelper::CornersOf(engine::Vector3 c, engine::Vector3 e) {
    CornerInfo corners;
    corners.bottomLeft = c + engine::Vector3(-e.x, -e.y, 0);
    corners.topLeft = c + engine::Vector3(-e.x, e.y, 0);
    corners.topRight = c + engine::Vector3(e.x, e.y, 0);
    corners.bottomRight = c + engine::Vector3(e.x, -e.y, 0);
    return corners;
}

std::optional<CornerInfo> PaintPlaybackHelper::ConvertScenePaintTexCornerToUIPos() {
    PaintController* pc = PaintController::InstanceNotAutoCreate();
    engine::MeshRenderer* renderer = pc ? pc->GetRenderer() : nullptr;
    // A controller without a renderer ends in the same error and empty result as no controller.
    if (pc == nullptr || renderer == nullptr) {
        engine::Log::Error(
            "PaintPlaybackHelper: GetScenePaintTexCorners(): PaintController is null!");
        return std::nullopt;
    }
    const engine::Bounds bounds = renderer->bounds();
    CornerInfo corners = CornersOf(bounds.center, bounds.extents);
    // The loop runs over pointers, so each converted point replaces the one in corners.
    for (engine::Vector3* p :
         {&corners.bottomLeft, &corners.topLeft, &corners.topRight, &corners.bottomRight}) {
        *p = GameUtil::TransformWorldPos_To_UIWorldPos(*p);
    }
    return corners;
}

// ---- PaintPlaybackOnFinish --------------------------------------------------------------------

namespace {

// The arguments are taken by value because the coroutine outlives the call that creates it. The
// weak reference is resolved again at every step, as the controller may disappear between two
// frames.
engine::Routine PlaybackOnLivePainting(engine::WeakRef<PaintController> controller,
                                       std::vector<FD::StepInfo> steps,
                                       std::function<void()> onFinish) {
    std::shared_ptr<PaintTextureData> data;
    if (PaintController* pc = controller.Get();
        pc && (pc->CurrentState() == PaintController::State::Ready ||
               pc->CurrentState() == PaintController::State::Finished)) {
        data = pc->processor().GetPaintTextureData();
    }
    for (const FD::StepInfo& step : steps) {
        PaintController* pc = controller.Get();
        // Leaving the finished state ends the replay without calling onFinish.
        if (pc == nullptr || pc->CurrentState() != PaintController::State::Finished) {
            co_return;
        }
        RoomPtr room = data ? data->GetRoom(step.roomID) : nullptr;
        // A step whose area is not found is skipped without yielding: five steps with one unknown
        // area yield four times.
        if (!room) {
            continue;
        }
        // The result is built as a success directly from the stored step. The local room pointer
        // keeps the area alive during the call.
        pc->PaintRoom(
            PaintCheckResult(room.get(), step.x, step.y, PaintCheckResult::Result::Success), false,
            false, false, false, false);
        co_yield nullptr;
    }
    if (onFinish) {
        onFinish();
    }
}

}  // namespace

void PaintPlaybackOnFinish::Init(PaintController* pc) {
    // Drops an earlier subscription and replay first, so a second Init does not leave two handlers
    // registered.
    Destroy();
    m_PaintController = engine::WeakRef<PaintController>(pc);
    m_exitHandler =
        GameResponse::Paint::onExitPaint.AddWeak(this, &PaintPlaybackOnFinish::OnExitPaint);
    m_subscribed = true;
}

// May run repeatedly, from Init as well as from the destructor: the flag and the coroutine pointer
// are cleared once dealt with.
void PaintPlaybackOnFinish::Destroy() {
    if (m_subscribed) {
        GameResponse::Paint::onExitPaint.Remove(m_exitHandler);
        m_subscribed = false;
    }
    if (m_PlaybackCoroutine) {
        m_PlaybackCoroutine->Stop(false);
        m_PlaybackCoroutine.reset();
    }
}

// Stops the replay but keeps the subscription, so a replay started later is also stopped on exit.
void PaintPlaybackOnFinish::OnExitPaint(ExitPaintArgs&) {
    if (m_PlaybackCoroutine) {
        m_PlaybackCoroutine->Stop(false);
        m_PlaybackCoroutine.reset();
    }
}

// Without a controller or recorded steps it returns without calling onFinish.
void PaintPlaybackOnFinish::StartPlayback(std::function<void()> onFinish) {
    PaintController* pc = m_PaintController.Get();
    if (pc == nullptr) {
        return;
    }
    const FD::RecordInfo record = pc->recorder().GetResult();
    if (!record.steps || record.steps->empty()) {
        return;
    }
    // The old replay must stop before its pointer is replaced, or two coroutines would paint on
    // the same picture.
    if (m_PlaybackCoroutine) {
        m_PlaybackCoroutine->Stop(false);
    }
    // The steps are copied into the coroutine, so changes to the recorder's list during the replay
    // do not reach it.
    m_PlaybackCoroutine = Game::CoroutineController::CreateCoroutine(
        PlaybackOnLivePainting(m_PaintController, *record.steps, std::move(onFinish)));
    m_PlaybackCoroutine->Start();
}

bool PaintPlaybackOnFinish::isPlaying() const {
    // The pointer stays set after a replay ends by itself, so the coroutine's own running state
    // has to be asked as well.
    return m_PlaybackCoroutine && m_PlaybackCoroutine->isRunning();
}

}  // namespace Tintwork
