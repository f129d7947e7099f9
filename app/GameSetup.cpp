#include "app/GameSetup.h"

#include "runtime/CoroutineController.h"
#include "runtime/MainLoop.h"

namespace Hueberry {

void StartGame() {
    // The root component of the game takes over this order once it exists; until then
    // the runtime services it starts first are brought up here.
    Game::Loop::MainLoop::Init();
    Game::CoroutineController::Instance();
}

}  // namespace Hueberry
