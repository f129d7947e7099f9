// The game program: a 648 by 1152 window running the game.
#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "engine/platform/Shell.h"
#include "engine/render/GraphicsDevice.h"

int main(int argc, char** argv) {
    engine::WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.maxFrames = std::atoi(argv[++i]);
        }
    }
    engine::Input::Install();  // before the window exists, so no event is lost
    engine::GraphicsDevice::AttachToShell();
    return engine::RunWindow(options, [] { Hueberry::StartGame(); });
}
