/*
 * Drives the start-up loading in stages polled from OnUpdate: the load events record progress and
 * readiness, and the callback onFinishProgress is tried on each update once the figure has reached
 * the stage's end. The first callback, OnDataStageEnd, waits for the data flag and then either
 * opens the home window or starts the resume stage, which installs OnResumeEnd as the next
 * callback. A callback that goes through clears onFinishProgress, so a stage ends once, while a
 * failed picture load leaves the resume stage directly. Both ways out destroy this window before
 * the next one is opened.
 */
#include "ui/paint/Panel_PreLoading.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/MainListenerFlags.h"
#include "game/common/UIResponse.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/LoadingScreenLinks.h"
#include "ui/paint/WindowParts.h"

namespace Tintwork::UI {

namespace {

// Holds only a weak reference over the wait, so a window destroyed within these seconds leaves
// nothing to switch on and the job simply ends.
engine::Routine ShowAfter(engine::WeakRef<engine::GameObject> target, float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    if (engine::GameObject* go = target.Get()) {
        go->SetActive(true);
    }
}

}  // namespace

void Panel_PreLoading::OnInitProperty(Game::UI::UIWindowProperty&) {}

void Panel_PreLoading::OnInit() {
    engine::Transform* root = transform();
    if (engine::Transform* t = root->Find("tipText")) {
        m_tipText = t->gameObject();
    }
    if (engine::Transform* t = root->Find("petcentText")) {
        m_percentText = t->gameObject()->GetComponent<engine::UIText>();
    }
    if (engine::Transform* t = root->Find("player")) {
        m_player = t->gameObject();
    }
    // Only a flag is set here, because the data can be ready while the figure is still running;
    // OnDataStageEnd reads it once the figure is there.
    GameResponse::Common::onDataInitFinish.AddWeak(
        this, [this](DataInitFinishArgs&) { m_isDataInitFinish = true; });
    GameResponse::Load::onInitDataLoadProgress.AddWeak(
        this, [this](InitDataLoadProgressArgs args) { OnProgress(args.progress); });
}

void Panel_PreLoading::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    SetPercent("0%");
    if (engine::GameObject* tip = m_tipText.Get()) {
        tip->SetActive(false);
    }
    // A second show would otherwise leave the earlier delay running beside the new one.
    StopTip();
    showTextCoroutine = StartJob(ShowAfter(m_tipText, kTipDelay));
    const std::string resume = Game::GamePrefs::GetString(Game::PrefKeys::PaintingPicture, "");
    m_isNeedLoadPaintPicture = !resume.empty();
    if (m_isNeedLoadPaintPicture) {
        m_picName = resume;
        // Holds for the whole resume and is taken back in OnResumeEnd and OnResumeFailed, so a new
        // way out of the resume must clear it too.
        MainListenerFlags::isClosePaintInitProcess = true;
    }
}

void Panel_PreLoading::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    m_figure.moving = true;
    m_figure.stageEnd = m_isNeedLoadPaintPicture ? m_startLoadPictureProgress : m_finishProgress;
    onFinishProgress = [this] { OnDataStageEnd(); };
    if (auto* spinner = SpinnerOf(m_player)) {
        spinner->Play(0);
    }
}

void Panel_PreLoading::OnProgress(float progress) {
    m_figure.Report(progress);
}

void Panel_PreLoading::OnUpdate() {
    if (m_figure.moving && m_figure.current < m_figure.target) {
        m_figure.Step(engine::Time::deltaTime());
        SetPercent(m_figure.Text());
    }
    // Repeats on each update while the callback stays set: with the figure at the end but the data
    // not ready, OnDataStageEnd returns early and is asked again next time.
    if (m_figure.current >= m_figure.stageEnd && onFinishProgress) {
        // Copied: the stage end may clear or replace it.
        std::function<void()> finish = onFinishProgress;
        finish();
    }
}

void Panel_PreLoading::OnDataStageEnd() {
    if (!m_isDataInitFinish) {
        return;
    }
    // Cleared before the event and the loads, so that nothing below can run this stage twice;
    // StartResume then installs the next callback.
    onFinishProgress = nullptr;
    Hub::Raise(UIResponse::OnUIDataInitFinish, UIDataInitFinishArgs{});
    DynamicDataHelper::LoadWebFeaturePictureData(nullptr);
    DynamicDataHelper::LoadEventData([] { UIResponse::isActivityLoadFinish = true; });
    if (m_isNeedLoadPaintPicture) {
        StartResume();
    } else {
        EnterHome();
    }
}

void Panel_PreLoading::StartResume() {
    m_isPicDataInitFinish = false;
    m_figure.moving = true;
    m_figure.stageEnd = m_finishProgress;
    // Handlers and callback are in place before onEnterTintwork is raised, because a listener may
    // answer within the call. A failure answered there clears onFinishProgress, and setting it
    // afterwards would bring the ended stage back.
    SubscribePictureEvents();
    onFinishProgress = [this] { OnResumeEnd(); };
    UIResponse::_gamePic = m_picName;
    UIResponse::clickPaintedArgs = std::make_shared<ClickPaintedArgs>(nullptr, "mine");
    EnterTintworkArgs args;
    args.nameId = m_picName;
    args.isTopBanner = false;
    args.canShowInterstitialAD = false;
    args.paintStartFrom = PaintStartFrom::Back;
    args.enterGameType = EnterTintworkArgs::EnterGameType::Recover;
    UIResponse::onEnterTintwork.Raise(args);
}

void Panel_PreLoading::SubscribePictureEvents() {
    // Keeps one set of handlers however often this is called.
    UnsubscribePictureEvents();
    m_imageProgressId = GameResponse::Load::onImageDataLoadProgress.AddWeak(
        this, [this](ImageDataLoadProgressArgs args) { OnProgress(args.progress); });
    m_processId =
        GameResponse::Paint::onPaintInitProcess.AddWeak(this, [this](PaintInitProcessArgs& args) {
            using Phase = PaintInitProcessArgs::ProcessPhase;
            if (args.phase == Phase::LoadImageDataFailed) {
                OnResumeFailed();
            } else if (args.phase == Phase::ProcessTexture) {
                // The picture is on the device and its analysis starts: from here on a crash
                // must not bring the next start back to this picture.
                Game::GamePrefs::DeleteKey(Game::PrefKeys::PaintingPicture);
                Game::GamePrefs::Save();
            }
        });
    m_finishId =
        GameResponse::Paint::onPaintInitFinish.AddWeak(this, [this](PaintInitFinishArgs& args) {
            // A plain pointer that this window does not own; OnResumeEnd hands it on.
            m_readyRuntimeData = args.runtimeData;
            m_isPicDataInitFinish = true;
        });
}

void Panel_PreLoading::UnsubscribePictureEvents() {
    if (m_imageProgressId != 0) {
        GameResponse::Load::onImageDataLoadProgress.Remove(m_imageProgressId);
    }
    if (m_processId != 0) {
        GameResponse::Paint::onPaintInitProcess.Remove(m_processId);
    }
    if (m_finishId != 0) {
        GameResponse::Paint::onPaintInitFinish.Remove(m_finishId);
    }
    // Zero means not subscribed, so a second call removes nothing, and OnDestroyWindow can call
    // this after the resume has already ended.
    m_imageProgressId = m_processId = m_finishId = 0;
}

void Panel_PreLoading::OnResumeEnd() {
    if (!m_isPicDataInitFinish) {
        return;
    }
    onFinishProgress = nullptr;
    UnsubscribePictureEvents();
    StopTip();
    // Taken into a local because the members must not be read once the window has been destroyed.
    IPaintRuntimeData* runtimeData = m_readyRuntimeData;
    if (auto* manager = Game::UI::UIManager::Instance()) {
        manager->DestroyWindow<Panel_PreLoading>();
    }
    LoadingScreenLinks::OpenPaintingScreen(runtimeData);
    MainListenerFlags::isClosePaintInitProcess = false;
}

void Panel_PreLoading::OnResumeFailed() {
    SetPercent(Game::UI::LoadingFigure::Text(m_finishProgress));
    onFinishProgress = nullptr;
    // Stops OnUpdate from stepping the figure and writing over the text just set.
    m_figure.moving = false;
    UnsubscribePictureEvents();
    MainListenerFlags::isClosePaintInitProcess = false;
    EnterHome();
}

void Panel_PreLoading::EnterHome() {
    StopTip();
    if (auto* manager = Game::UI::UIManager::Instance()) {
        manager->DestroyWindow<Panel_PreLoading>();
    }
    LoadingScreenLinks::OpenHomeWindow();
}

void Panel_PreLoading::StopTip() {
    if (showTextCoroutine) {
        StopJob(showTextCoroutine);
        showTextCoroutine = engine::JobHandle();
    }
}

void Panel_PreLoading::OnDestroyWindow() {
    UnsubscribePictureEvents();
}

void Panel_PreLoading::SetPercent(const std::string& text) {
    if (engine::UIText* label = m_percentText.Get()) {
        label->SetText(text);
    }
}

std::string Panel_PreLoading::percentText() const {
    engine::UIText* label = m_percentText.Get();
    return label != nullptr ? label->text() : std::string();
}

bool Panel_PreLoading::tipShown() const {
    engine::GameObject* tip = m_tipText.Get();
    return tip != nullptr && tip->activeSelf();
}

HUEBERRY_UI_WINDOW(Panel_PreLoading);

}  // namespace Tintwork::UI
