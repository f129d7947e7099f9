#include "app/GameSetup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/ui/UiTemplates.h"
#include "runtime/CoroutineController.h"
#include "runtime/MainLoop.h"

namespace Hueberry {

namespace {

// The start scene's main camera: it never moves and looks at the world origin along z, where
// the picture quad (10 units wide) fills a 9:16 screen's width.
void CreateMainCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8.89f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.96f, 0.94f, 0.98f, 1.0f});
    camera->SetCullingMask(~engine::LayerMask::GetMask({"UI"}));
}

}  // namespace

void StartGame() {
    engine::UiTemplates::Register();
    CreateMainCamera();
    // The root component of the game takes over this order once it exists; until then
    // the runtime services it starts first are brought up here.
    Game::Loop::MainLoop::Init();
    Game::CoroutineController::Instance();
}

}  // namespace Hueberry
