#pragma once
// Runs the painting of one picture at a time: the analysis on the paint task runner, the paint
// textures bound to the picture's material, the restore of the saved progress, taps turned
// into painted areas with their events and recorded steps, the paint pot, the finishing
// sequence after the last area and the save of the progress file and the painted images.
//
// It lives on the picture object (whose transform is the picture's: the quad spans -5..5 on
// its local x and y axes) and is a scene singleton. The pan-and-zoom control, the fill reveal,
// the collectables and the painting listener are found on the same object, the number labels
// in the scene; each may be absent. Main thread only.
//
// A save writes the progress file and both painted images, each atomically. It counts as done
// only when all three were written: then the dirty flag clears and the saved-data events are
// raised; otherwise the picture stays marked for saving and no event is raised.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PaintCheckResult.h"
#include "PaintControllerCompanions.h"
#include "PaintPictureMaterials.h"
#include "PaintProcessor.h"
#include "PaintRecorder.h"
#include "PaintRuntimeData.h"
#include "PaintTapLookup.h"
#include "PaintUIBridge.h"
#include "PaintUtil.h"
#include "data/cache/PicTextureType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/common/HubEnums.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/TextureProcessPreparer.h"
#include "paint/file/ImageData.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

class TextureProcessTask;
class PaintPlaybackOnFinish;

class PaintController final : public Game::SceneSingleton<PaintController>,
                              public IPaintBridgeHost,
                              public IPaintRoomPositionSource {
public:
    enum class State { None = 0, ProcessingTexture = 1, Ready = 2, Finished = 3 };
    enum class Mode { UseImage = 0, UseConfig = 1 };

    static constexpr float m_RendererSize = 10.0f;
    static constexpr float kFinishStepDelay = 0.05f;

    PaintController();
    ~PaintController() override;

    // Scene settings: the picture's root (shown and hidden), the picture quad's renderer and
    // the camera that shows it (none: the main camera). Set before the first picture.
    void SetSceneObjects(engine::GameObject* pictureRoot, engine::MeshRenderer* picRenderer);
    void SetCamera(engine::Camera* camera);
    // The texture step of the analysis (default: textures decoded from the picture data).
    void SetTexturePreparer(ITextureProcessPreparer* preparer) { m_preparerOverride = preparer; }
    // Spends one paint pot from the player's count (the player data's pop-video count).
    void SetPopVideoCountSpender(std::function<void()> spend) {
        m_spendPopVideo = std::move(spend);
    }

    // Life cycle of one picture.
    void Show();
    void Hide() override;
    void SetConfig(std::shared_ptr<const ImageData> data, std::string picNameID);
    void SetTex(engine::Texture2D* colorTex, engine::Texture2D* lineTex);
    void SetRoomGroupCountLimit(int limitCount) { m_RoomGroupCountLimit = limitCount; }
    // Only in state None; the callback runs once the picture is ready for taps.
    void StartPaint(std::function<void()> onProcessTexFinish);
    void ProcessTex(std::function<void(std::shared_ptr<PaintTextureData>)> onFinish);
    // The ready step on a picture analysed elsewhere (tools, benchmarks); only in state None.
    void StartPaintAnalysed(std::shared_ptr<PaintTextureData> analysed, std::string picNameID,
                            std::function<void()> onProcessTexFinish);
    void RestorePicSaveData();
    void DropStepsOfUnknownAreas();
    void RepairImagesOlderThanTheRecord();
    void RefreshRoomNumber();
    void ResetPaint() override;
    void ResetPaintEarly();

    // Painting. OnPressUp is the tap entry the pan-and-zoom control calls.
    void OnPressUp(engine::Vector2 screenPos);
    void DoClickToPaint(engine::Vector2 screenPos, bool tween);
    void PaintRoom(PaintCheckResult checkResult, bool tween, bool checkRuntimeData, bool callEvent,
                   bool record, bool dirty);
    void __PaintRooms(const std::vector<const Room*>& rooms, PaintCheckResult clickCheckResult,
                      bool tween, bool checkRuntimeData, bool callEvent, bool record, bool dirty);
    void CheckFinishPaint();
    bool CanFocusRoom() const;
    void FocusRoom(const Room& room);

    // Saving.
    void SavePicDataIfNeed() override;
    // In Ready and Finished; the app going to the background. A picture whose last area is
    // painted but whose finishing sequence has not reached its end is saved as finished.
    void CheckSave();
    static int GetPicSaveSize(PicTextureType picTextureType);
    // Whether the last save that ran wrote everything (tests, diagnostics).
    bool lastSaveSucceeded() const { return m_lastSaveSucceeded; }

    // Queries.
    const std::string& currentPicNameID() const { return _PicNameID; }
    const ImageData* currentImageData() const { return _SrcImageData.get(); }
    SpecialPaintType SpecialPaintFlag() const { return m_SpecialPaintFlag; }
    void SetSpecialPaintFlag(SpecialPaintType flag);
    IPaintDragCtrl* dragCtrl() const;
    IPaintCollectionCtrl* paintCollectionCtrl() const;
    IPaintRoomAnimation* paintRoomAnimation() const;
    PaintRecorder& recorder() { return m_PaintRecorder; }
    PaintProcessor& processor() { return *m_PaintProcessor; }
    PaintHighlight& highlight() { return *m_highlight; }
    PaintUIBridge& uiBridge() { return m_PaintUIBrigde; }
    PaintPlaybackOnFinish* playbackOnFinish() const { return m_PaintPlaybackOnFinish.get(); }
    engine::Material* pictureMaterial() const { return m_PicMat.Get(); }
    bool IsPaintDirty() const override { return m_IsPaintDirty; }
    bool IsSaveDataDirty() const { return m_SaveDataDirty; }
    State CurrentState() const { return m_CurrentState; }
    Mode CurrentMode() const { return m_Mode; }
    const PaintTextureData* GetCurrentPaintTextureData() const override;
    IPaintRuntimeData* GetCurrentRuntimeData() override;
    PaintRuntimeData& runtimeData() { return m_PaintRuntimeData; }
    bool GetIsFinishAllPaint() const override;
    int GetCurrentSelectedGroupID() const { return m_PaintUIBrigde.selectedGroupID; }
    engine::MeshRenderer* GetRenderer() const { return m_PicRenderer.Get(); }
    float GetDurationFromPaintStart() const override;
    bool IsFinishing() const { return m_finishJob.IsRunning(); }

    // Positions of grid cells (the picture plane of the tap lookup).
    engine::Vector3 GridPosToWorldPos(int gx, int gy) const override;
    engine::Vector2 GridPosToScreenPos(int gx, int gy) const override;
    PaintTapLookup& tapLookup() { return *m_tapLookup; }

    // IPaintBridgeHost
    bool IsReady() const override { return m_CurrentState == State::Ready; }
    void ShowHighlightRoomGroup(int groupID, bool isNewGroup) override;
    bool IsViewAnimating() const override;
    void TweenResetView() override;
    void SendImageClickShrink(const std::string& picNameID) override;
    std::string GetPicNameID() const override { return _PicNameID; }
    // The ad gate's answers; closed while there is no gate.
    bool IsAdEnable() const override;
    bool ShouldShowInterstitialOnExit() const override;
    std::optional<std::string> GetExtraConfigNoSubKey(const std::string& key) const override;
    void ShowInterstitialAD() override;

protected:
    void OnInit() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void BindCompanions();
    void OnProcessTexFinish(std::shared_ptr<PaintTextureData> result,
                            std::function<void()> onProcessTexFinish);
    void ReportNotSuccess(const PaintCheckResult& check, engine::Vector2 pos, bool callEvent);
    bool _IsFinishAllPaint() const { return m_PaintRuntimeData.IsFinishAll(); }
    engine::Routine _FinishProcess();
    // Upload the last painting and enter Finished (the finishing sequence's step, also taken
    // early when the app leaves the foreground before the sequence ends).
    void MarkFinished();
    bool WritePaintedImage(PicTextureType type);
    INumberLabels* numberLabels() const;
    IPaintListener* paintListener() const;

    SpecialPaintType m_SpecialPaintFlag = SpecialPaintType::none;
    engine::WeakRef<engine::GameObject> root;
    engine::WeakRef<engine::MeshRenderer> m_PicRenderer;
    engine::WeakRef<engine::Camera> m_camera;
    engine::WeakRef<engine::Material> m_PicMat;
    engine::WeakRef<engine::Material> m_PicRenderMat;
    engine::WeakRef<engine::Texture2D> m_SrcColorTex;
    engine::WeakRef<engine::Texture2D> m_SrcLineTex;
    int m_RoomGroupCountLimit = -1;
    std::shared_ptr<const ImageData> _SrcImageData;
    std::string _PicNameID;
    std::unique_ptr<PaintProcessor> m_PaintProcessor;
    std::shared_ptr<PaintTextureData> m_PaintTextureData;
    PaintRuntimeData m_PaintRuntimeData;
    std::shared_ptr<TextureProcessTask> m_TexProcessTask;
    PaintUIBridge m_PaintUIBrigde;
    PaintRecorder m_PaintRecorder;
    std::optional<FD::PictureSaveData> m_PicSaveData;
    bool m_IsPaintDirty = false;
    bool m_SaveDataDirty = false;
    State m_CurrentState = State::None;
    Mode m_Mode = Mode::UseConfig;

    std::unique_ptr<PaintTapLookup> m_tapLookup;
    std::unique_ptr<PaintHighlight> m_highlight;
    std::unique_ptr<ITextureProcessPreparer> m_defaultPreparer;
    ITextureProcessPreparer* m_preparerOverride = nullptr;
    std::function<void()> m_spendPopVideo;
    engine::WeakRef<engine::Component> m_boundDragCtrl;
    engine::JobHandle m_finishJob;
    bool m_lastSaveSucceeded = false;
    std::unique_ptr<PaintPlaybackOnFinish> m_PaintPlaybackOnFinish;
    // Bumped by every reset, so an analysis that completes after one is dropped.
    int m_generation = 0;
};

}  // namespace Tintwork
