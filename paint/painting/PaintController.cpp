/*
 * Takes one picture from its sources through analysis, restoring, painting and saving to the
 * finishing sequence. The state runs from None through ProcessingTexture and Ready to Finished,
 * and ResetPaint brings it back to None, which StartPaint requires. Taps, restored steps and key
 * items meet in PaintRoom, which updates the processor, the runtime data and the recorder in that
 * order. Two dirty flags decide whether there is something to save, and a generation counter lets
 * late callbacks recognise that their picture is gone.
 */
#include "PaintController.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "TextureHelper.h"
#include "data/cache/DataCacheManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/FileHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/PathDefine.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/analysis/PaintTaskRunner.h"
#include "paint/analysis/TaskExtension.h"
#include "paint/analysis/TextureProcessTask.h"
#include "paint/analysis/TextureProcessTexturePreparer.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "paint/thumbs/TextureLoadAgent.h"
#include "paint/thumbs/TextureLoadAgentManager.h"
#include "platform/AdManager.h"
#include "platform/GameAdEnableChecker.h"
#include "platform/StatisticsHelper.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

// Turns anything but WrongColor into AlreadyPaint, so callers have to filter out the other results
// first, as ReportNotSuccess does.
PaintResultType ToPaintResult(PaintCheckResult::Result result) {
    return result == PaintCheckResult::Result::WrongColor ? PaintResultType::WrongColor
                                                          : PaintResultType::AlreadyPaint;
}

// The texture's pixels as an image, bottom row first.
engine::Image ToImage(const engine::Texture2D& tex) {
    engine::Image image;
    image.width = tex.width();
    image.height = tex.height();
    const std::vector<engine::Color32> px = tex.GetPixels32();
    // Four bytes for each pixel, so a 256 by 256 image takes 262144 bytes. The size assertion
    // below is what allows the pixels to be copied as one block.
    image.rgba.resize(px.size() * 4);
    static_assert(sizeof(engine::Color32) == 4);
    if (!px.empty()) {
        std::memcpy(image.rgba.data(), px.data(), image.rgba.size());
    }
    return image;
}

}  // namespace

PaintController::PaintController()
    : m_PaintProcessor(std::make_unique<PaintProcessor>()),
      m_defaultPreparer(std::make_unique<TextureProcessTexturePreparer>()) {
    m_tapLookup = std::make_unique<PaintTapLookup>(*m_PaintProcessor, m_PaintRuntimeData);
    // The lookup gets a callback instead of a fixed id because the selected colour changes while
    // the picture is being painted.
    m_tapLookup->SetSelectedGroupSource([this] { return m_PaintUIBrigde.selectedGroupID; });
    m_highlight = std::make_unique<PaintHighlight>(*m_PaintProcessor, m_PaintRuntimeData);
}

PaintController::~PaintController() {
    // Another controller may have registered itself since; its registration must stay.
    if (PaintUtil::source() == this) {
        PaintUtil::SetSource(nullptr);
    }
}

// ---- set-up ---------------------------------------------------------------------------------

void PaintController::OnInit() {
    m_tapLookup->SetPicture(transform());
    // A renderer given through SetSceneObjects takes precedence over the search among the
    // children.
    if (m_PicRenderer.Get() == nullptr) {
        if (engine::MeshRenderer* r =
                gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)) {
            m_PicRenderer = engine::WeakRef<engine::MeshRenderer>(r);
        }
    }
    if (engine::MeshRenderer* r = m_PicRenderer.Get()) {
        m_PicMat = engine::WeakRef<engine::Material>(r->material());
    }
    m_highlight->SetPictureMaterial(m_PicMat.Get());
    // Rendering for the save uses a material of its own, so it does not disturb the bindings of
    // the picture on screen. This controller owns it and destroys it in OnDestroy.
    m_PicRenderMat = engine::WeakRef<engine::Material>(PaintPictureMaterials::CreateSaveMaterial());
    BindCompanions();
    if (IPaintCollectionCtrl* c = paintCollectionCtrl()) {
        c->Init();
    }
    if (IPaintRoomAnimation* a = paintRoomAnimation()) {
        a->Init();
    }
    m_PaintUIBrigde.Init(this);
    m_PaintPlaybackOnFinish = std::make_unique<PaintPlaybackOnFinish>();
    m_PaintPlaybackOnFinish->Init(this);
    // Registered after the helpers are initialised, so that code reaching the picture through
    // PaintUtil finds them in place.
    PaintUtil::SetSource(this);
}

void PaintController::Start() {
    // Companions added after the controller are bound once the scene runs.
    BindCompanions();
}

void PaintController::BindCompanions() {
    IPaintDragCtrl* drag = dragCtrl();
    auto* dragComponent = dynamic_cast<engine::Component*>(drag);
    // Runs at several points of the life cycle, so a drag control that is already bound is left
    // alone; a different one found later gets the callback in its turn.
    if (drag == nullptr || m_boundDragCtrl.Get() == dragComponent) {
        return;
    }
    m_boundDragCtrl = engine::WeakRef<engine::Component>(dragComponent);
    // The drag control may outlive this controller, so the callback holds a weak reference and
    // does nothing once the controller is gone.
    engine::WeakRef<PaintController> self(this);
    drag->SetOnPressUp([self](engine::Vector2 screenPos) {
        if (PaintController* pc = self.Get()) {
            pc->OnPressUp(screenPos);
        }
    });
}

void PaintController::SetSceneObjects(engine::GameObject* pictureRoot,
                                      engine::MeshRenderer* picRenderer) {
    root = engine::WeakRef<engine::GameObject>(pictureRoot);
    m_PicRenderer = engine::WeakRef<engine::MeshRenderer>(picRenderer);
    m_PicMat = engine::WeakRef<engine::Material>(picRenderer ? picRenderer->material() : nullptr);
    // The highlight was handed the earlier material in OnInit and would go on changing that one.
    m_highlight->SetPictureMaterial(m_PicMat.Get());
}

void PaintController::SetCamera(engine::Camera* camera) {
    m_camera = engine::WeakRef<engine::Camera>(camera);
    m_tapLookup->SetCamera(camera);
}

void PaintController::OnDestroy() {
    SceneSingleton<PaintController>::OnDestroy();
    // The analysis is stopped and its callback removed before anything is torn down, so no result
    // arrives in a half-destroyed controller.
    if (m_TexProcessTask) {
        m_TexProcessTask->ForceStop();
        m_TexProcessTask->onComplete = nullptr;
        m_TexProcessTask.reset();
    }
    if (m_PaintProcessor) {
        m_PaintProcessor->Destroy();
    }
    m_PaintUIBrigde.Destroy();
    if (m_PaintPlaybackOnFinish) {
        m_PaintPlaybackOnFinish->Destroy();
    }
    if (engine::Material* saveMat = m_PicRenderMat.Get()) {
        // Created in OnInit and held only weakly here, so it has to be destroyed explicitly.
        engine::DestroyImmediate(saveMat);
    }
    // Goes after the processor, which was created from this data.
    if (m_PaintTextureData) {
        m_PaintTextureData->Dispose();
        m_PaintTextureData.reset();
    }
    if (PaintUtil::source() == this) {
        PaintUtil::SetSource(nullptr);
    }
}

// The companions are looked up at each call rather than cached, so one added or removed later is
// noticed. Any of them may be missing, and callers have to check for null.
IPaintDragCtrl* PaintController::dragCtrl() const {
    return gameObject()->GetComponent<IPaintDragCtrl>();
}
IPaintCollectionCtrl* PaintController::paintCollectionCtrl() const {
    return gameObject()->GetComponent<IPaintCollectionCtrl>();
}
IPaintRoomAnimation* PaintController::paintRoomAnimation() const {
    return gameObject()->GetComponent<IPaintRoomAnimation>();
}
IPaintListener* PaintController::paintListener() const {
    return gameObject()->GetComponent<IPaintListener>();
}
// The labels are not on this object, so the whole scene is searched each time. Callers keep the
// result in a local instead of asking repeatedly.
INumberLabels* PaintController::numberLabels() const {
    return engine::Scene::FindObjectOfType<INumberLabels>(true);
}

// ---- per frame ------------------------------------------------------------------------------

void PaintController::LateUpdate() {
    // The order matters: PreTick gets the processor before its Tick, so whatever the animation
    // changes there is part of the same frame's update. The animation and the highlight advance
    // afterwards.
    IPaintRoomAnimation* anim = paintRoomAnimation();
    if (anim != nullptr) {
        anim->PreTick(*m_PaintProcessor);
    }
    m_PaintProcessor->Tick();
    if (anim != nullptr) {
        anim->Tick(engine::Time::deltaTime());
    }
    m_highlight->Tick(engine::Time::deltaTime());
}

void PaintController::OnApplicationPause(bool paused) {
    // The background is the last moment the painting is sure to be saved. A data saver that
    // runs first finds nothing left to save.
    if (paused) {
        CheckSave();
    }
}

// ---- life cycle of one picture --------------------------------------------------------------

void PaintController::Show() {
    if (engine::GameObject* r = root.Get()) {
        r->SetActive(true);
    }
    if (INumberLabels* labels = numberLabels()) {
        labels->Show();
    }
}

void PaintController::Hide() {
    if (engine::GameObject* r = root.Get()) {
        r->SetActive(false);
    }
    if (INumberLabels* labels = numberLabels()) {
        labels->Hide();
    }
}

// Only stores the source and the mode; the analysis begins with StartPaint, so this has to come
// first.
void PaintController::SetConfig(std::shared_ptr<const ImageData> data, std::string picNameID) {
    _SrcImageData = std::move(data);
    _PicNameID = std::move(picNameID);
    m_Mode = Mode::UseConfig;
}

void PaintController::SetTex(engine::Texture2D* colorTex, engine::Texture2D* lineTex) {
    // Both textures are held weakly. The caller has to keep them alive until ProcessTex has read
    // their pixels.
    m_SrcColorTex = engine::WeakRef<engine::Texture2D>(colorTex);
    m_SrcLineTex = engine::WeakRef<engine::Texture2D>(lineTex);
    m_Mode = Mode::UseImage;
}

void PaintController::StartPaint(std::function<void()> onProcessTexFinish) {
    // A second call while a picture is open is ignored and its callback is never run. ResetPaint
    // has to come between two pictures.
    if (m_CurrentState != State::None) {
        return;
    }
    m_CurrentState = State::ProcessingTexture;
    BindCompanions();
    // Free texture memory for the analysis: every interface image lets go of its picture
    // texture, except the loading screen's line art, and what nothing holds any more goes.
    TextureLoadAgentManager::Instance().RemoveAllTextures([](const TextureLoadAgent& agent) {
        return agent.currentPicTextureType() != PicTextureType::NoPaint_Middle;
    });
    if (DataCacheManager* cache = DataCacheManager::InstanceNotAutoCreate()) {
        cache->ReleaseAllUnusedTextures();
    }
    // Started in generation 3 and reset meanwhile, the controller is at 4 when the result arrives.
    // The mismatch means the result belongs to a closed picture, so it is disposed instead of
    // being installed over the next one.
    const int generation = m_generation;
    engine::WeakRef<PaintController> self(this);
    ProcessTex([self, generation, onProcessTexFinish](std::shared_ptr<PaintTextureData> result) {
        PaintController* pc = self.Get();
        if (pc == nullptr || pc->m_generation != generation) {
            if (result) {
                result->Dispose();
            }
            return;
        }
        pc->OnProcessTexFinish(std::move(result), onProcessTexFinish);
    });
}

void PaintController::StartPaintAnalysed(std::shared_ptr<PaintTextureData> analysed,
                                         std::string picNameID,
                                         std::function<void()> onProcessTexFinish) {
    // Continues where StartPaint's analysis would end, and does so at once: the finish callback
    // has run by the time this returns. A null analysis is ignored here, leaving the state
    // untouched.
    if (m_CurrentState != State::None || !analysed) {
        return;
    }
    _PicNameID = std::move(picNameID);
    m_CurrentState = State::ProcessingTexture;
    BindCompanions();
    OnProcessTexFinish(std::move(analysed), std::move(onProcessTexFinish));
}

void PaintController::ProcessTex(std::function<void(std::shared_ptr<PaintTextureData>)> onFinish) {
    if (GameResponse::Paint::onPaintInitProcess.Count() > 0) {
        PaintInitProcessArgs args;
        args.phase = PaintInitProcessArgs::ProcessPhase::ProcessTexture;
        GameResponse::Paint::onPaintInitProcess.Raise(args);
    }
    std::shared_ptr<TextureProcessTask> task;
    if (m_Mode == Mode::UseConfig) {
        task = std::make_shared<TextureProcessTask>(_SrcImageData, _PicNameID,
                                                    PaintSetting::roomGroupSortType);
        // The texture layer's step when one is set (it borrows cached line art), else decoding.
        ITextureProcessPreparer* preparer = m_preparerOverride ? m_preparerOverride
                                            : TextureProcessTask::DefaultPreparer()
                                                ? TextureProcessTask::DefaultPreparer()
                                                : m_defaultPreparer.get();
        // A preparer set on this controller wins over the task's shared default, and the
        // controller's own one is the last resort.
        task->SetPreparer(preparer);
    } else {
        TextureProcessTask::ImageModeInput input;
        engine::Texture2D* line = m_SrcLineTex.Get();
        engine::Texture2D* color = m_SrcColorTex.Get();
        if (line != nullptr && color != nullptr) {
            input.width = line->width();
            input.height = line->height();
            engine::Texture2D* sized = color;
            // The colour pixels must match the line pixels one for one, so a colour image of
            // another size is scaled first: 512 by 512 beside line art of 1024 by 1024 becomes
            // 1024 by 1024.
            if (color->width() != line->width() || color->height() != line->height()) {
                sized = TextureHelper::CreateFrom(color, line->width(), line->height(), false);
            }
            for (const engine::Color32& c :
                 sized ? sized->GetPixels32() : std::vector<engine::Color32>{}) {
                input.colorColors.push_back(Color32{c.r, c.g, c.b, c.a});
            }
            // Only the scaled copy is destroyed; the colour texture itself belongs to the caller.
            if (sized != nullptr && sized != color) {
                engine::DestroyImmediate(sized);
            }
            for (const engine::Color32& c : line->GetPixels32()) {
                input.lineColors.push_back(Color32{c.r, c.g, c.b, c.a});
            }
            input.lineTexture = std::make_shared<EnginePaintTexture>(line, false);
        }
        task = std::make_shared<TextureProcessTask>(std::move(input), 2, 0);
    }
    // The limit and the runner have to be in place before the task is started below.
    task->SetRoomGroupCountLimit(m_RoomGroupCountLimit);
    task->SetRunner(&PaintTaskRunner::Instance()->manager());
    // Kept so that a reset or the destruction of this controller can stop the analysis.
    m_TexProcessTask = task;
    engine::WeakRef<PaintController> self(this);
    TaskExtension::FinishAnalysisWith(
        task, "PaintController",
        [self](const std::shared_ptr<TextureProcessTask>& done) {
            // By the time this task is done a reset may have dropped it and another picture may
            // have started its own, which must not be released here.
            if (PaintController* owner = self.Get(); owner && owner->m_TexProcessTask == done) {
                owner->m_TexProcessTask.reset();
            }
        },
        std::move(onFinish));
    task->Start();
}

void PaintController::OnProcessTexFinish(std::shared_ptr<PaintTextureData> result,
                                         std::function<void()> onProcessTexFinish) {
    if (!result) {
        // Nothing to paint: back to the start, so the picture can be opened again.
        engine::Log::Error("PaintController: the picture " + _PicNameID +
                           " could not be analysed; nothing to paint");
        // The finish callback is not run in this case. The source and name stay set, so StartPaint
        // can be called again without setting them anew.
        m_CurrentState = State::None;
        return;
    }
    m_PaintTextureData = result;
    // The processor has to exist for this picture before the materials are bound, since both
    // bindings draw on it. The runtime data follows before any step is restored, because restoring
    // marks areas as painted in it.
    m_PaintProcessor->Create(result);
    IPaintRoomAnimation* anim = paintRoomAnimation();
    PaintPictureMaterials::BindPictureMaterial(m_PicMat.Get(), *m_PaintProcessor, result.get(),
                                               anim ? anim->TweenMask() : nullptr, anim != nullptr);
    PaintPictureMaterials::BindSaveMaterial(m_PicRenderMat.Get(), *m_PaintProcessor, result.get());
    m_PaintRuntimeData.Initialize(*result);
    m_PaintRecorder.Reset();
    if (PaintSetting::AllowPaintTween && anim != nullptr) {
        anim->ResetData();
    }
    // Cleared before the restore, which paints without setting them, so merely opening a picture
    // leaves nothing to save. Key items painted afterwards do set them, because they add steps the
    // record lacks.
    m_IsPaintDirty = false;
    m_SaveDataDirty = false;
    IPaintCollectionCtrl* collection = paintCollectionCtrl();
    if (collection != nullptr) {
        // The items must be listed before the steps are restored, as each restored step takes its
        // area off them.
        collection->InitData();
    }
    RestorePicSaveData();
    if (collection != nullptr) {
        // Comes after the restore so that key areas already in the record are recognised as
        // painted and not recorded again.
        collection->InitKeyItem(*result);
    }
    // Follows the painting above, so the labels learn about restored areas and key items in one
    // pass.
    RefreshRoomNumber();
    // From here on taps, saves and the public queries are accepted.
    m_CurrentState = State::Ready;
    RepairImagesOlderThanTheRecord();
    GameUtil::ClearMemory(false);
    if (onProcessTexFinish) {
        onProcessTexFinish();
    }
    engine::WeakRef<PaintController> self(this);
    const int generation = m_generation;
    // The event goes out one frame later, after the caller's finish callback. The picture can be
    // reset within that frame, so the generation is compared once more before the runtime data is
    // handed to the handlers.
    Game::CoroutineController::DelayDoActionNextFrame([self, generation] {
        PaintController* pc = self.Get();
        if (pc == nullptr || pc->m_generation != generation ||
            GameResponse::Paint::onPaintInitFinish.Count() == 0) {
            return;
        }
        PaintInitFinishArgs args;
        args.picNameID = pc->_PicNameID;
        args.isFinishPaint = pc->_IsFinishAllPaint();
        args.runtimeData = &pc->m_PaintRuntimeData;
        GameResponse::Paint::onPaintInitFinish.Raise(args);
    });
}

void PaintController::RestorePicSaveData() {
    m_PicSaveData = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(_PicNameID);
    if (!m_PicSaveData || !m_PaintTextureData) {
        return;
    }
    DropStepsOfUnknownAreas();
    // The steps are replayed through PaintRoom without animation, events or dirty flags, but with
    // recording. The recorder thus starts with the old steps: 40 restored and 2 new ones make a
    // next record of 42.
    const std::vector<FD::StepInfo> steps = m_PicSaveData->Steps();  // recording appends
    IPaintCollectionCtrl* collection = paintCollectionCtrl();
    for (const FD::StepInfo& step : steps) {
        RoomPtr room = m_PaintTextureData->GetRoom(step.roomID);
        if (!room) {
            continue;  // dropped above
        }
        PaintRoom(PaintCheckResult(room.get(), step.x, step.y, PaintCheckResult::Result::Success),
                  false, true, false, true, false);
        // Restored areas raise no paint event, so the collection is told directly. Passing false
        // keeps it from announcing items while the picture is still opening.
        if (collection != nullptr) {
            collection->_DoPaintRoomCheck(step.roomID, false);
        }
    }
}

// A record naming areas the picture does not have (a damaged file, or one saved for another
// version of the picture) keeps its other steps; the foreign ones are dropped from the live
// record, so they neither count as painted nor are written back at the next save.
void PaintController::DropStepsOfUnknownAreas() {
    if (!m_PicSaveData->record || !m_PicSaveData->record->steps) {
        return;
    }
    std::vector<FD::StepInfo>& steps = *m_PicSaveData->record->steps;
    std::string dropped;
    int count = 0;
    std::erase_if(steps, [&](const FD::StepInfo& step) {
        if (m_PaintTextureData->GetRoom(step.roomID)) {
            return false;
        }
        // The log names at most eight areas while the count goes on: ten foreign steps give eight
        // ids followed by dots, and the number 10.
        if (count < 8) {
            dropped += (count == 0 ? "" : ", ") + std::to_string(step.roomID);
        }
        ++count;
        return true;
    });
    if (count > 0) {
        engine::Log::Error("PaintController: RestorePicSaveData(): the progress record of " +
                           _PicNameID + " names " + std::to_string(count) +
                           " step(s) of areas the picture does not have (" + dropped +
                           (count > 8 ? ", ..." : "") + "); those steps are dropped");
    }
}

// A save interrupted between its record and its images (a kill, a power cut, a read-only image
// folder) leaves images older than the record, or none. The record is the truth: the restored
// painting is rendered into both images again.
void PaintController::RepairImagesOlderThanTheRecord() {
    // Without steps there is no painting that an image could lag behind.
    if (!m_PicSaveData || m_PicSaveData->Steps().empty()) {
        return;
    }
    const auto recordPath = Game::PathDefine::GetPicSaveDataPath(_PicNameID);
    if (!recordPath) {
        return;
    }
    std::error_code ec;
    const std::filesystem::file_time_type recordTime =
        std::filesystem::last_write_time(*recordPath, ec);
    // If the record's time cannot be read there is nothing to compare with, so the images are left
    // as they are.
    if (ec) {
        return;
    }
    bool stale = false;
    for (const PicTextureType type : {PicTextureType::Paint_Low, PicTextureType::Paint_High}) {
        const auto imagePath = Game::PathDefine::GetPicTexturePath(_PicNameID, type);
        std::error_code imageEc;
        // Without a path the record's own time merely fills the variable; the missing path already
        // makes the image stale below. Equal times count as up to date, so only an image older
        // than the record is rendered again.
        const auto imageTime =
            imagePath ? std::filesystem::last_write_time(*imagePath, imageEc) : recordTime;
        stale = stale || !imagePath || imageEc || imageTime < recordTime;
    }
    if (!stale) {
        return;
    }
    engine::Log::Warning("PaintController: the painted images of " + _PicNameID +
                         " are missing or older than its progress record; rendering them again");
    // The restored areas have to reach the processor's GPU copy first, or the images would be
    // rendered without them.
    m_PaintProcessor->Tick();
    const bool lowSaved = WritePaintedImage(PicTextureType::Paint_Low);
    const bool highSaved = WritePaintedImage(PicTextureType::Paint_High);
    if (!lowSaved || !highSaved) {
        engine::Log::Error("PaintController: the painted images of " + _PicNameID +
                           " could not be rendered again; the next save tries once more");
    }
}

void PaintController::RefreshRoomNumber() {
    INumberLabels* labels = numberLabels();
    if (labels == nullptr || !m_PaintTextureData) {
        return;
    }
    // A lookup table indexed by area id that grows to the largest id seen: steps for areas 2 and 5
    // give six entries, with 2 and 5 set. Negative ids cannot be an index and are skipped.
    std::vector<bool> saved;
    if (m_PicSaveData) {
        for (const FD::StepInfo& step : m_PicSaveData->Steps()) {
            if (step.roomID >= 0) {
                if (saved.size() <= static_cast<size_t>(step.roomID)) {
                    saved.resize(static_cast<size_t>(step.roomID) + 1, false);
                }
                saved[static_cast<size_t>(step.roomID)] = true;
            }
        }
    }
    const GridCoreData* grid = m_PaintTextureData->gridData.get();
    std::vector<AreaGroupData> groups;
    for (const RoomGroupPtr& group : m_PaintTextureData->roomGroups) {
        AreaGroupData g;
        g.groupID = group->groupID;
        for (const RoomPtr& room : group->rooms) {
            AreaData a;
            a.roomID = room->roomID;
            a.mainColor = ToRuntimeColor(room->color);
            a.gridCount = static_cast<int>(room->grids.size());
            if (grid != nullptr && grid->width > 0) {
                a.numPos =
                    GridPosToWorldPos(grid->GetGX(room->centerGrid), grid->GetGY(room->centerGrid));
            }
            a.numSize = static_cast<float>(room->centerGridRadius);
            // The table ends at the largest saved id, so an area beyond it is simply not in the
            // save.
            const bool inSave = room->roomID >= 0 &&
                                static_cast<size_t>(room->roomID) < saved.size() &&
                                saved[static_cast<size_t>(room->roomID)];
            // The loaded record does not contain key items painted during this opening; the
            // runtime data supplies those.
            a.isAlreadyFill = inSave || m_PaintRuntimeData.IsPainted(*room);
            g.areas.push_back(a);
        }
        groups.push_back(std::move(g));
    }
    labels->RefreshData(groups);
}

// Lets go of the colour textures ahead of the full reset. The state, the picture data and the
// progress stay as they are until ResetPaint runs.
void PaintController::ResetPaintEarly() {
    if (engine::Material* mat = m_PicMat.Get()) {
        mat->SetTexture("_SpecialMaskTex", static_cast<engine::Texture*>(nullptr));
        mat->SetTexture("_ColorTex", static_cast<engine::Texture*>(nullptr));
    }
    if (engine::Material* mat = m_PicRenderMat.Get()) {
        mat->SetTexture("_ColorTex", static_cast<engine::Texture*>(nullptr));
    }
    m_PaintProcessor->Reset(false);
}

// Drops the open picture and brings the controller back to None. It does not save, so callers who
// want to keep new steps have to run CheckSave before it.
void PaintController::ResetPaint() {
    // Raised first: an analysis result or an init-finish event still pending then belongs to an
    // old generation and is discarded.
    ++m_generation;
    // A finishing sequence left running would go on to mark, save and hide whatever picture is
    // opened next.
    if (m_finishJob.IsRunning()) {
        StopJob(m_finishJob);
    }
    m_finishJob = {};
    if (engine::Material* mat = m_PicMat.Get()) {
        // The materials let go of their textures before the processor is reset and the picture
        // data disposed, so they do not keep pointing at released ones.
        for (const char* name :
             {"_SpecialMaskTex", "_ColorTex", "_LineTex", "_OriginalColorTex", "_TweenMask"}) {
            mat->SetTexture(name, static_cast<engine::Texture*>(nullptr));
        }
        mat->SetFloat("_HighlightBlinkFactor", 1.0f);
    }
    if (engine::Material* mat = m_PicRenderMat.Get()) {
        for (const char* name : {"_ColorTex", "_LineTex", "_OriginalColorTex"}) {
            mat->SetTexture(name, static_cast<engine::Texture*>(nullptr));
        }
    }
    m_SrcColorTex.Reset();
    m_SrcLineTex.Reset();
    _SrcImageData.reset();
    _PicNameID.clear();
    if (m_TexProcessTask) {
        // An analysis still running is dropped; its completion disposes what it made.
        m_TexProcessTask->ForceStop();
        m_TexProcessTask.reset();
    }
    m_RoomGroupCountLimit = -1;
    m_PaintProcessor->Reset(true);
    // If a special paint was still switched on, this raises the status event, so listeners hear
    // that it ended with the picture.
    SetSpecialPaintFlag(SpecialPaintType::none);
    if (m_PaintTextureData) {
        m_PaintTextureData->Dispose();
        m_PaintTextureData.reset();
    }
    if (IPaintRoomAnimation* anim = paintRoomAnimation()) {
        anim->StopAll();
    }
    m_PaintRuntimeData.Clear();
    m_PaintUIBrigde.Reset();
    if (IPaintCollectionCtrl* c = paintCollectionCtrl()) {
        c->ResetData();
    }
    m_PicSaveData.reset();
    m_IsPaintDirty = false;
    m_SaveDataDirty = false;
    m_highlight->KillBlink();
    if (INumberLabels* labels = numberLabels()) {
        labels->HideAllNumbers();
    }
    if (IPaintDragCtrl* drag = dragCtrl()) {
        drag->DoReset();
    }
    if (DataCacheManager* cache = DataCacheManager::InstanceNotAutoCreate()) {
        cache->ReleaseAllImageDatas();
    }
    // Set near the end, so StartPaint is refused until the old picture has been cleared away.
    m_CurrentState = State::None;
    GameUtil::ClearMemory(false);
}

// ---- painting -------------------------------------------------------------------------------

void PaintController::OnPressUp(engine::Vector2 screenPos) {
    // A tap during the analysis or after the picture is finished has no effect.
    if (m_CurrentState != State::Ready) {
        return;
    }
    IPaintDragCtrl* drag = dragCtrl();
    // While the view is moving to an area, the release is not taken as a paint tap.
    if (drag != nullptr && drag->IsFocusing()) {
        return;
    }
    IPaintRoomAnimation* anim = paintRoomAnimation();
    // The reveal is played only when the setting allows it, the companion exists and it can take
    // another one; otherwise the area is filled at once.
    DoClickToPaint(screenPos, PaintSetting::AllowPaintTween && anim != nullptr && anim->CanPlay());
}

void PaintController::DoClickToPaint(engine::Vector2 screenPos, bool tween) {
    if (!m_PaintTextureData) {
        return;
    }
    const PaintCheckResult check = m_tapLookup->_PreClickToPaint(screenPos, false);
    const bool potOn = m_SpecialPaintFlag != SpecialPaintType::none;
    // The special paint needs an area to find its colour group. A tap on a line or beside the
    // picture takes the ordinary path, which paints nothing.
    if (!potOn || check.room == nullptr) {
        PaintRoom(check, tween, true, true, true, true);
    } else {
        // Collected completely before painting starts, because painting updates the runtime data
        // whose remaining areas are being walked here. The picture data keeps the areas alive
        // behind these plain pointers.
        std::vector<const Room*> rooms;
        for (const RuntimeRoomGroupPtr& group : m_PaintRuntimeData.remainGroups()) {
            if (group->groupID != check.room->groupID) {
                continue;
            }
            for (const RuntimeRoomPtr& rr : group->remainRooms) {
                if (RoomPtr room = m_PaintTextureData->GetRoom(rr->roomID)) {
                    rooms.push_back(room.get());
                }
            }
            break;
        }
        // An empty list means the tapped group has no areas left; the ordinary path then reports
        // the tapped area as already painted.
        if (!rooms.empty()) {
            __PaintRooms(rooms, check, tween, true, true, true, true);
        } else {
            PaintRoom(check, tween, true, true, true, true);
        }
    }
    // The special paint is used up only by a tap that really painted; a wrong colour or a miss
    // leaves it on for the next tap.
    if (potOn && check.result == PaintCheckResult::Result::Success) {
        if (m_SpecialPaintFlag == SpecialPaintType::bucket && m_spendPopVideo) {
            m_spendPopVideo();
        }
        // Copied first, since switching the flag off raises an event, and a handler that resets
        // the picture would clear the member.
        const std::string picNameID = _PicNameID;
        SetSpecialPaintFlag(SpecialPaintType::none);
        StatisticsHelper::Send_ItemUse(ItemUseType::bucket, picNameID, -1);
    }
}

void PaintController::ReportNotSuccess(const PaintCheckResult& check, engine::Vector2 pos,
                                       bool callEvent) {
    // Misses, gaps and taps without a selected colour stay silent, as there is no area to report
    // or no colour to compare it with.
    if ((check.result == PaintCheckResult::Result::WrongColor ||
         check.result == PaintCheckResult::Result::AlreadyPaint) &&
        check.room != nullptr) {
        m_PaintRuntimeData.OnPaintRoom(*check.room, ToPaintResult(check.result), pos, callEvent);
    }
}

// The flags separate the callers. A tap sets all of the last four; a restored step updates the
// runtime data and the recorder but raises no event and sets no dirty flag; a key item is like a
// restored step but does set the dirty flags.
void PaintController::PaintRoom(PaintCheckResult checkResult, bool tween, bool checkRuntimeData,
                                bool callEvent, bool record, bool dirty) {
    const engine::Vector2 pos = GridPosToScreenPos(checkResult.gx, checkResult.gy);
    if (checkResult.result != PaintCheckResult::Result::Success || checkResult.room == nullptr) {
        ReportNotSuccess(checkResult, pos, callEvent);
        return;
    }
    const Room& room = *checkResult.room;
    IPaintRoomAnimation* anim = paintRoomAnimation();
    if (tween && anim != nullptr) {
        // The processor is passed along because the animation takes over filling the area;
        // PaintRoom is not called on the processor here.
        anim->PlayPaintRoom(*m_PaintProcessor, room, checkResult.gx, checkResult.gy);
    } else {
        m_PaintProcessor->PaintRoom(&room);
    }
    if (checkRuntimeData) {
        // Has to come before the finish check below, which judges by the runtime data.
        m_PaintRuntimeData.OnPaintRoom(room, PaintResultType::Success, pos, callEvent);
    }
    if (record) {
        m_PaintRecorder.AddStep(room, checkResult.gx, checkResult.gy);
    }
    if (dirty) {
        m_IsPaintDirty = true;
        m_SaveDataDirty = true;
        CheckFinishPaint();
    }
}

void PaintController::__PaintRooms(const std::vector<const Room*>& rooms,
                                   PaintCheckResult clickCheckResult, bool tween,
                                   bool checkRuntimeData, bool callEvent, bool record, bool dirty) {
    const engine::Vector2 pos = GridPosToScreenPos(clickCheckResult.gx, clickCheckResult.gy);
    // The tapped area decides for the whole list: unless it could be painted, none of the others
    // is touched either.
    if (clickCheckResult.result != PaintCheckResult::Result::Success) {
        ReportNotSuccess(clickCheckResult, pos, callEvent);
        return;
    }
    IPaintRoomAnimation* anim = paintRoomAnimation();
    if (tween && anim != nullptr) {
        anim->PlayPaintRooms(*m_PaintProcessor, rooms, clickCheckResult.gx, clickCheckResult.gy);
    } else {
        for (const Room* room : rooms) {
            m_PaintProcessor->PaintRoom(room);
        }
    }
    if (checkRuntimeData) {
        for (const Room* room : rooms) {
            // Each area is reported separately, but all with the position of the one tap.
            m_PaintRuntimeData.OnPaintRoom(*room, PaintResultType::Success, pos, callEvent);
        }
    }
    if (record) {
        const GridCoreData* grid =
            m_PaintTextureData ? m_PaintTextureData->gridData.get() : nullptr;
        for (const Room* room : rooms) {
            // Each step is stored with the centre cell of its own area, since the tapped cell lies
            // in only one of them.
            const int gx = grid && grid->width > 0 ? grid->GetGX(room->centerGrid) : 0;
            const int gy = grid && grid->width > 0 ? grid->GetGY(room->centerGrid) : 0;
            m_PaintRecorder.AddStep(*room, gx, gy);
        }
    }
    // Checked once after the whole list, so the finishing sequence cannot start while part of the
    // group is still unpainted.
    if (dirty) {
        m_IsPaintDirty = true;
        m_SaveDataDirty = true;
        CheckFinishPaint();
    }
}

void PaintController::CheckFinishPaint() {
    // The running job is part of the test because the state stays Ready while the sequence waits
    // for animations; without it another paint call could start a second sequence.
    if (m_CurrentState == State::Finished || !_IsFinishAllPaint() || m_finishJob.IsRunning()) {
        return;
    }
    m_finishJob = StartJob(_FinishProcess());
}

bool PaintController::CanFocusRoom() const {
    if (m_CurrentState != State::Ready) {
        return false;
    }
    IPaintDragCtrl* drag = dragCtrl();
    // Without a drag control this answers true, but FocusRoom then has no view to move and
    // returns.
    return drag == nullptr || (!drag->IsFocusing() && !drag->IsResetting());
}

void PaintController::FocusRoom(const Room& room) {
    IPaintDragCtrl* drag = dragCtrl();
    if (!CanFocusRoom() || drag == nullptr || !m_PaintTextureData ||
        !m_PaintTextureData->gridData || m_PaintTextureData->gridData->width <= 0) {
        return;
    }
    const GridCoreData& grid = *m_PaintTextureData->gridData;
    const engine::Vector3 world =
        GridPosToWorldPos(grid.GetGX(room.centerGrid), grid.GetGY(room.centerGrid));
    // The drag control is given the position in the picture's own space, so the world point is
    // converted back through this object's transform.
    const engine::Vector3 local = transform()->InverseTransformPoint(world);
    drag->TweenFocus(local, static_cast<float>(room.centerGridRadius));
}

void PaintController::SetSpecialPaintFlag(SpecialPaintType flag) {
    if (flag == m_SpecialPaintFlag) {
        return;
    }
    // Stored before the event, so a handler that reads the flag or sets it again works with the
    // new value.
    m_SpecialPaintFlag = flag;
    if (GameResponse::Paint::onPopVideoPaintStatusChanged.Count() > 0) {
        PopVideoPaintStatusArgs args;
        args.status = flag;
        GameResponse::Paint::onPopVideoPaintStatusChanged.Raise(args);
    }
}

// ---- finishing and saving -------------------------------------------------------------------

engine::Routine PaintController::_FinishProcess() {
    // The job is owned by this component and stops with it, so `this` stays valid while it runs.
    if (GameResponse::Paint::onPreFinishAllPaint.Count() > 0) {
        PreFinishAllPaintArgs args;
        args.picNameID = _PicNameID;
        GameResponse::Paint::onPreFinishAllPaint.Raise(args);
    }
    // A frame passes before the companions are asked, which lets the last tap reach its late-frame
    // step.
    co_yield nullptr;
    // The companion is fetched anew each frame, so the wait also ends if it is removed in the
    // meantime.
    while (IPaintRoomAnimation* anim = paintRoomAnimation()) {
        if (anim->IsAllFinish()) {
            break;
        }
        co_yield nullptr;
    }
    // Busy covers both an item check still due and the hold after a find, so an item completed by
    // the last tap gets its 2.25 seconds before the picture is marked finished.
    while (IPaintCollectionCtrl* collection = paintCollectionCtrl()) {
        if (!collection->IsBusy()) {
            break;
        }
        co_yield nullptr;
    }
    co_yield nullptr;
    // Comes before the save, so that the saved-data event already reports the picture as finished.
    MarkFinished();
    co_yield engine::WaitForSeconds{kFinishStepDelay};
    SavePicDataIfNeed();
    co_yield engine::WaitForSeconds{kFinishStepDelay};
    if (GameResponse::Paint::onFinishAllPaint.Count() > 0) {
        FinishAllPaintArgs args;
        args.picNameID = _PicNameID;
        GameResponse::Paint::onFinishAllPaint.Raise(args);
    }
    // Comes after the finish event, so its handlers still find the picture on screen.
    Hide();
}

void PaintController::MarkFinished() {
    // Brings the last painted areas into the GPU copy before the state changes.
    m_PaintProcessor->Tick();
    m_CurrentState = State::Finished;
}

int PaintController::GetPicSaveSize(PicTextureType picTextureType) {
    // The high image is 1024 pixels, and any other type gets 256.
    return picTextureType == PicTextureType::Paint_High ? 1024 : 256;
}

void PaintController::CheckSave() {
    // This happens when the app is paused during the waits in _FinishProcess. That job later marks
    // the picture again, and its own save finds nothing to do if this one succeeded.
    if (m_CurrentState == State::Ready && m_IsPaintDirty && _IsFinishAllPaint()) {
        // The last area is painted and the finishing sequence has not got to marking the
        // picture finished: record it as finished now, the app may not come back.
        MarkFinished();
    }
    // During the analysis the runtime data is not complete, and without a picture there is none,
    // so neither state saves.
    if (m_CurrentState == State::Ready || m_CurrentState == State::Finished) {
        SavePicDataIfNeed();
    }
}

bool PaintController::WritePaintedImage(PicTextureType type) {
    // The result tells whether the file was written. Handing the texture to the cache may fail
    // without changing it.
    const int size = GetPicSaveSize(type);
    engine::Texture2D* tex = PaintPictureMaterials::RenderPaintedImage(
        m_PicRenderMat.Get(), *m_PaintProcessor, m_PaintTextureData.get(), size);
    if (tex == nullptr) {
        engine::Log::Error(Game::Format(
            "PaintController: SavePicDataIfNeed(): the {0} image of {1} could not be rendered",
            size, _PicNameID));
        return false;
    }
    // The pixels are copied out before the texture is offered to the cache, which may take it
    // over.
    const engine::Image image = ToImage(*tex);
    const bool written = Game::FileHelper::SavePaintedTexture(_PicNameID, type, &image).has_value();
    // The texture cache takes the new image over, so the gallery shows it without reading the
    // file; protected for a moment so that it is still there when the gallery comes back.
    DataCacheManager* cache = DataCacheManager::Instance();
    std::shared_ptr<TextureCache> entry =
        cache != nullptr ? cache->CacheTexture(_PicNameID, type, tex, true) : nullptr;
    // If the cache holds exactly this texture, it now owns it and only the reference obtained here
    // is released. In any other case the texture still belongs to this method and is destroyed.
    if (entry != nullptr && entry->GetTexture() == tex) {
        entry->SetProtectedTime(type == PicTextureType::Paint_High ? 2.0f : 3.0f);
        entry->Release();
    } else {
        engine::DestroyImmediate(tex);
    }
    return written;
}

void PaintController::SavePicDataIfNeed() {
    // Both flags have to be up. The first says that this opening added paint and stays up after a
    // save; the second says that some of it is not saved yet and is lowered by a complete save.
    // After one save, further calls return here until a new area is painted.
    if (!m_PaintRuntimeData.HasPaintedRoom() || !m_IsPaintDirty || !m_SaveDataDirty ||
        !m_PaintTextureData) {
        return;
    }
    FD::PictureSaveData record = m_PaintRecorder.MakeSaveData(_PicNameID);
    // The record goes first and the images only after it: an image is then never newer than
    // the record it shows, and one older than its record is found and rendered again at the
    // next opening (RepairImagesOlderThanTheRecord).
    const bool progressSaved = Game::FileHelper::SavePicData(&record).has_value();
    bool imagesSaved = false;
    // Images written without their record would show steps the record lacks, so a failed record
    // skips them.
    if (progressSaved) {
        // Bring the GPU copy up to date so the images show the last painted area.
        m_PaintProcessor->Tick();
        const bool lowSaved = WritePaintedImage(PicTextureType::Paint_Low);
        // Written even if the low image failed, so one bad file does not cost the other.
        const bool highSaved = WritePaintedImage(PicTextureType::Paint_High);
        imagesSaved = lowSaved && highSaved;
    }
    m_lastSaveSucceeded = progressSaved && imagesSaved;
    // The unsaved flag stays up and no event is raised, so the next CheckSave writes the record
    // and both images again.
    if (!m_lastSaveSucceeded) {
        engine::Log::Error("PaintController: SavePicDataIfNeed(): the painting of " + _PicNameID +
                           " was not saved completely; it stays marked for saving");
        return;
    }
    // Lowered before the events, so a handler that asks for a save does not write the same data
    // twice.
    m_SaveDataDirty = false;
    if (GameResponse::Paint::onSavePaintedData.Count() > 0) {
        SavePaintedDataArgs args;
        args.picNameID = _PicNameID;
        args.isFinishPaint = m_CurrentState == State::Finished;
        args.runtimeData = &m_PaintRuntimeData;
        GameResponse::Paint::onSavePaintedData.Raise(args);
    }
    // Raised separately, once the handlers of the saved-data event have returned.
    if (GameResponse::Paint::onAfterSavePaintedData.Count() > 0) {
        AfterSavePaintedDataArgs args;
        GameResponse::Paint::onAfterSavePaintedData.Raise(args);
    }
}

// ---- queries --------------------------------------------------------------------------------

const PaintTextureData* PaintController::GetCurrentPaintTextureData() const {
    // While a picture is being opened the data already exists, but restoring may be under way.
    // Callers get null until the state is Ready and must be prepared for it.
    return (m_CurrentState == State::Ready || m_CurrentState == State::Finished)
               ? m_PaintTextureData.get()
               : nullptr;
}

IPaintRuntimeData* PaintController::GetCurrentRuntimeData() {
    // Follows the same rule as the picture data, so the two are available at the same times.
    return (m_CurrentState == State::Ready || m_CurrentState == State::Finished)
               ? &m_PaintRuntimeData
               : nullptr;
}

bool PaintController::GetIsFinishAllPaint() const {
    // False while a picture is opening or none is open, even if the restored steps already cover
    // each area.
    return (m_CurrentState == State::Ready || m_CurrentState == State::Finished) &&
           _IsFinishAllPaint();
}

float PaintController::GetDurationFromPaintStart() const {
    IPaintListener* listener = paintListener();
    // Without a listener no start time is known, and the duration counts as 0.
    if (listener == nullptr) {
        return 0;
    }
    return static_cast<float>(engine::Time::realtimeSinceStartup()) - listener->StartTime();
}

engine::Vector3 PaintController::GridPosToWorldPos(int gx, int gy) const {
    return m_tapLookup->GridPosToWorldPos(gx, gy);
}

engine::Vector2 PaintController::GridPosToScreenPos(int gx, int gy) const {
    return m_tapLookup->GridPosToScreenPos(gx, gy);
}

// ---- bridge host ----------------------------------------------------------------------------

void PaintController::ShowHighlightRoomGroup(int groupID, bool isNewGroup) {
    m_highlight->ShowHighlightRoomGroup(groupID, isNewGroup);
}

bool PaintController::IsViewAnimating() const {
    IPaintDragCtrl* drag = dragCtrl();
    // Mirrors the view test in CanFocusRoom; without a drag control the view counts as still.
    return drag != nullptr && (drag->IsFocusing() || drag->IsResetting());
}

void PaintController::TweenResetView() {
    if (IPaintDragCtrl* drag = dragCtrl()) {
        drag->TweenResetView();
    }
}

void PaintController::SendImageClickShrink(const std::string& picNameID) {
    StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::shrink, picNameID);
}

bool PaintController::IsAdEnable() const {
    // The checker is not created just for this question; as long as it does not exist, ads count
    // as disabled.
    const GameAdEnableChecker* gate = GameAdEnableChecker::InstanceNotAutoCreate();
    return gate != nullptr && gate->isAdEnable();
}

bool PaintController::ShouldShowInterstitialOnExit() const {
    // A missing checker means no interstitial on leaving, in line with IsAdEnable.
    const GameAdEnableChecker* gate = GameAdEnableChecker::InstanceNotAutoCreate();
    return gate != nullptr && gate->shouldShowInterstitialAD_OnExit();
}

void PaintController::ShowInterstitialAD() {
    AdManager::ShowInterstitialAD(nullptr);
}

std::optional<std::string> PaintController::GetExtraConfigNoSubKey(const std::string& key) const {
    return ExtraConfigManager::Instance().GetConfigStr_NoSubKey(key);
}

}  // namespace Tintwork
