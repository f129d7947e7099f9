#include "app/GameSetup.h"

#include "app/PictureOpener.h"
#include "engine/core/Log.h"

#include "engine/ui/UiTemplates.h"
#include "game/common/ExtraConfigManager.h"
#include "paint/labels/NumberController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "platform/AdManager.h"
#include "platform/BridgeSetup.h"
#include "platform/GameAdEnableChecker.h"
#include "runtime/CoroutineController.h"
#include "runtime/MainLoop.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"

namespace Hueberry {

void StartGame(const GameOptions& options) {
    engine::UiTemplates::Register();
    Game::UI::UILook::Register();
    // The painting scene: the main camera and the picture object with the paint controller.
    Tintwork::PaintSceneBuilder::AddViewComponents(
        Tintwork::PaintSceneBuilder::CreatePictureObject());
    // The number labels, drawn by the main camera over the picture.
    Tintwork::NumberController::CreateInScene();
    // The root component of the game takes over this order once it exists; until then
    // the runtime services it starts first are brought up here.
    Game::Loop::MainLoop::Init();
    Game::CoroutineController::Instance();
    // The window manager: the interface root with its canvas and camera, and the back key
    // (Escape on the desktop) passed to the top window each frame.
    Game::UI::UIManager::Instance();
    SDK::ConnectBridgeToGame();
    Tintwork::AdManager::Instance();
    // The ad gate reads the ad rules (creating the configuration store with its defaults) and
    // hands the rewarded-video cool-down to the ad manager.
    Tintwork::GameAdEnableChecker::Instance();
    // Before the painting listeners read it: they hear the first refresh or read the defaults.
    Tintwork::ExtraConfigManager::Instance();
    if (!options.picture.empty()) {
        OpenPackagedPicture(options.picture);
    }
}

bool ParseGameOption(int argc, char** argv, int& i, GameOptions& options) {
    const std::string arg = argv[i];
    if (arg != "--picture") {
        return true;
    }
    if (i + 1 >= argc) {
        engine::Log::Error("hueberry: --picture needs a picture id");
        return false;
    }
    options.picture = argv[++i];
    return true;
}

}  // namespace Hueberry
