/*
 * Plugs the game's managers and dialogs into the hooks that the camera helper, the showcase, the
 * video manager and the home pages call. GameWiring::Connect registers the tool templates and then
 * runs four helpers, which hand lambdas to static setters. The lambdas look up their manager when
 * they are called, not when they are stored. The developer entries stand apart from Connect and
 * open single windows directly.
 */
#include "game/root/GameWiring.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/GameStatus.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "game/root/MainListener_KW.h"
#include "paint/view/PaintCameraCtrl.h"
#include "platform/PlayBackVideoManager.h"
#include "platform/SDK_Desktop.h"
#include "platform/ShareManager.h"
#include "platform/StatisticsHelper.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIManager.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/paint/HelpTool.h"
#include "ui/paint/MessageDialogs.h"
#include "ui/paint/Panel_SimpleLoading.h"
#include "ui/paint/Panel_UnlockPic.h"
#include "ui/paint/PictureShowcase.h"

namespace Tintwork {

namespace {

// Takes the current services, changes the camera entry and writes them back, so the other entries
// keep what was set earlier. Storing a fresh GameUtilServices would reset them.
void ConnectSceneCamera() {
    GameUtilServices services = GameUtil::Services();
    // The main camera is asked for at every call, so a change of camera is followed. With none,
    // the caller gets nullopt and has to cope with it.
    services.mainCamera = []() -> std::optional<CameraView> {
        const engine::Camera* camera = engine::Camera::main();
        return camera != nullptr ? std::optional<CameraView>(PaintCameraCtrl::ViewOf(*camera))
                                 : std::nullopt;
    };
    GameUtil::SetServices(std::move(services));
}

// Starts from a default ShowcaseServices, unlike the camera step, so an entry not assigned here
// holds its default after Set.
void ConnectShowcase() {
    ShowcaseServices services;
    services.canCreateVideo = [] { return ShareManager::Instance().IsCanCreateVideo(); };
    services.shareReplayVideo = [](const std::string& picName, engine::UIRawImage* image,
                                   PaintPlaybackType type, std::function<void(bool)> onFinish) {
        PlayBackVideoManager::Instance().SharePalyBackVideo(picName, image, type,
                                                            std::move(onFinish));
    };
    services.checkAndSetFinishPaint = [] {
        return GuideManager::Instance().CheckAndSetFinishPaint();
    };
    services.showFinishPaintGuide = [](const std::string& picName) {
        GuideManager& guide = GuideManager::Instance();
        guide.ShowGuideView(Guide::GuideStepEnum::FinishPaint, engine::Vector3{}, nullptr);
        guide.SendNewGuideEvent(StatisticsHelper::GuideEventType::finish, picName);
    };
    services.onGuideUIClick = [](engine::GameObject* button) {
        GuideManager::Instance().OnUIClick(button);
    };
    services.confirm = [](const std::string& text, std::function<void()> onOk, bool) {
        UI::MessageBox::Show(text, std::move(onOk), nullptr);
    };
    services.backToWindow = [] { MainListener_KW::Instance().BackToWindow(); };
    services.hideHomeWindow = [] {
        if (Game::UI::UIManager* manager = Game::UI::UIManager::Instance()) {
            manager->HideWindow<Panel_MainView>(true);
        }
    };
    // The seasonal event window and the theme tip popup are not built: their stand-ins stay.
    ShowcaseServices::Set(std::move(services));
}

void ConnectMessages() {
    // A system message of the desktop bridge (the album's answer, among others) is a toast.
    SDK::SDK_Desktop::SetMessagePresenter(
        [](const std::string&, const std::string& text) { UI::MessageTips::Show(text); });
    // Three functions in a fixed order: open, hide, message. Opening passes back what
    // OpenSimpleLoading returns. The message is looked up in the language table first, whereas the
    // desktop bridge's text above is shown as it comes.
    PlayBackVideoManager::SetLoadingView(
        {[](std::function<void()> onBreak, std::function<void(bool)> onFinish) {
             return UI::Panel_SimpleLoading::OpenSimpleLoading(std::move(onBreak),
                                                               std::move(onFinish));
         },
         [] { UI::Panel_SimpleLoading::HideSimpleLoading(); },
         [](const std::string& text) {
             UI::MessageTips::Show(DataHelper::GetLocalizationText(text), 1.5f, 0.5f, 0.5f);
         }});
}

void ConnectHome() {
    // The category page refuses to open while a picture is being entered or painted.
    Panel_PictureTypeList::SetBusyStateProbe([]() -> std::optional<std::string> {
        // nullopt means free. Any other state gives its name, so the start-up load (InitData)
        // blocks the page just as Painting does.
        if (GameStatus::state == GameState::Idle) {
            return std::nullopt;
        }
        return std::string(GameStatus::Name(GameStatus::state));
    });
    // A tap on a locked thumbnail opens the unlock dialog; once unlocked the road goes on.
    CommonPictureItem::SetUnlockPopup(
        [](const std::string& picId, PictureItem* item, std::function<void(bool)> onUnlocked) {
            UI::Panel_UnlockPic::ShowUnlockPicPanel(picId, item, std::move(onUnlocked));
        });
}

void ShowHomeWindow() {
    if (Game::UI::UIManager* manager = Game::UI::UIManager::Instance()) {
        manager->ShowWindow<Panel_MainView>();
    }
}

}  // namespace

// Developer entries for the shared windows, to look at them without playing to them.
HUEBERRY_TEST_ENTRY("Home window", &ShowHomeWindow);
HUEBERRY_TEST_ENTRY("Message box", [] {
    UI::MessageBox::Show(DataHelper::GetLocalizationText("Tap to continue."), nullptr, nullptr);
});
HUEBERRY_TEST_ENTRY("Toast", [] {
    UI::MessageTips::Show(
        DataHelper::GetLocalizationText("Failed to make the video. Please try again."));
});
HUEBERRY_TEST_ENTRY("Simple loading", [] {
    // The break callback hides the window itself, as no video job stands behind this entry to do
    // it.
    UI::Panel_SimpleLoading::OpenSimpleLoading([] { UI::Panel_SimpleLoading::HideSimpleLoading(); },
                                               nullptr);
});

// Has to run before the showcase, the home pages or the video manager use their hooks; until then
// they have only what they held before. The four helpers set separate hooks, so none relies on
// another having run.
void GameWiring::Connect() {
    UI::HelpTool_New::RegisterTemplate();
    UI::HelpTool::RegisterTemplate();
    ConnectSceneCamera();
    ConnectShowcase();
    ConnectMessages();
    ConnectHome();
    engine::Log::Info("game wiring: connected");
}

}  // namespace Tintwork
