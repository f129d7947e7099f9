/*
 * Subscribes to static game events when the listener is created and from then on only reacts to
 * them. Handlers that work on windows fetch the manager anew on each call and leave the window
 * work out when there is none. Two of them also pass news on in another form: a picture starting
 * to load is raised again as onLoadingPic, and the end of the seasonal load becomes a stored flag
 * plus OnActivityLoadFinish.
 */
#include "game/root/MainListener.h"

#include <memory>
#include <string>

#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/MainListenerFlags.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/SDKDefine.h"
#include "platform/SDKManager.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/PanelLoading.h"
#include "ui/paint/Panel_InitView.h"
#include "ui/paint/Panel_PreLoading.h"

namespace Tintwork {

void MainListener::OnInit() {
    if (auto* windows = Game::UI::UIManager::Instance()) {
        windows->ShowWindow<UI::Panel_InitView>();
    }
    GameResponse::Paint::onPaintInitProcess.AddWeak(
        this, [this](PaintInitProcessArgs& args) { OnPaintInitProcess(args); });
    GameResponse::Paint::onFinishRoomGroup.AddWeak(
        this, [this](FinishRoomGroupArgs&) { OnFinishRoomGroup(); });
    GameResponse::Common::onDataInitStart.AddWeak(
        this, [this](DataInitStartArgs&) { OnDataInitStart(); });
    UIResponse_KW::onFinishLoadChristmasActivityConfig.AddWeak(
        this,
        [this](FinishLoadChristmasActivityConfigArgs&) { OnFinishLoadChristmasActivityConfig(); });
    auto activity = std::make_shared<ActivityClass>();
    activity->activityName = ActivityName::_default;
    UIResponse::activityClass = std::move(activity);
}

void MainListener::OnDataInitStart() {
    auto* windows = Game::UI::UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    // The first window is destroyed, not hidden, before its successor opens; the "come" value
    // "init" travels with the context data to the new window.
    windows->DestroyWindow<UI::Panel_InitView>();
    auto data = std::make_shared<Game::UI::UIWindowContextData>("PreLoading");
    data->Set("come", std::string("init"));
    windows->ShowWindow<UI::Panel_PreLoading>(data);
}

void MainListener::OnPaintInitProcess(const PaintInitProcessArgs& args) {
    // The flag suppresses the window and the onLoadingPic event together; phases other than
    // LoadImageData do neither.
    if (args.phase != PaintInitProcessArgs::ProcessPhase::LoadImageData ||
        MainListenerFlags::isClosePaintInitProcess) {
        return;
    }
    if (auto* windows = Game::UI::UIManager::Instance()) {
        windows->ShowWindow<UI::PanelLoading>();
    }
    // Raised even when there is no window manager, since it stands outside that check.
    Hub::Raise(UIResponse::onLoadingPic, LoadingPicArgs{});
}

void MainListener::OnFinishRoomGroup() {
    if (!DataHelper::GetPlayerSetting(FD::PlayerSettingType::shake_switch)) {
        return;
    }
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->DeviceVibrate(static_cast<int>(SDK::DeviceVibrateLevel::level1));
    }
}

void MainListener::OnFinishLoadChristmasActivityConfig() {
    // Set before the event is raised, so a handler that reads the flag already finds it true.
    UIResponse::isOnFinishLoadChristmasActivityConfig = true;
    UIResponse::OnActivityLoadFinish.Raise();
}

}  // namespace Tintwork
