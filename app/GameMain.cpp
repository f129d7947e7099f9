// The game program: a 648 by 1152 window running the game.
//   hueberry [--frames N] [--picture ID]
#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "engine/platform/Shell.h"
#include "engine/render/GraphicsDevice.h"

int main(int argc, char** argv) {
    engine::WindowOptions options;
    Hueberry::GameOptions game;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.maxFrames = std::atoi(argv[++i]);
        } else if (!Hueberry::ParseGameOption(argc, argv, i, game)) {
            return 2;
        }
    }
    engine::Input::Install();  // before the window exists, so no event is lost
    engine::GraphicsDevice::AttachToShell();
    return engine::RunWindow(options, [&game] { Hueberry::StartGame(game); });
}
