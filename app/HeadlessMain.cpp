// The headless runner: the game without a window, stepped with a fixed delta.
//   hueberry-headless [--frames N] [--delta SECONDS]
#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "engine/platform/Shell.h"

int main(int argc, char** argv) {
    engine::HeadlessOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--delta" && i + 1 < argc) {
            options.delta = static_cast<float>(std::atof(argv[++i]));
        }
    }
    return engine::RunHeadless(options, [] { Hueberry::StartGame(); });
}
