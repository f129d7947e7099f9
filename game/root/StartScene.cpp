#include "game/root/StartScene.h"

#include "engine/ui/UiTemplates.h"
#include "game/root/GameManager.h"
#include "game/root/GameWiring.h"
#include "paint/labels/NumberController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "runtime/CoroutineController.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/MessageDialogs.h"

namespace Tintwork {

GameManager* StartScene::Build() {
    engine::UiTemplates::Register();
    Game::UI::UILook::Register();
    UI::UIClickTipTxtCom::RegisterTemplateType();
    // The painting scene: the main camera and the picture object with the paint controller.
    PaintSceneBuilder::AddViewComponents(PaintSceneBuilder::CreatePictureObject());
    // The number labels, drawn by the main camera over the picture.
    NumberController::CreateInScene();
    Game::CoroutineController::Instance();
    // The interface root with its canvas and camera, and the back key passed to the top
    // window each frame.
    Game::UI::UIManager::Instance();
    GameWiring::Connect();
    return GameManager::Instance();
}

}  // namespace Tintwork
