// The game program: a 648 by 1152 window running the game (see --help).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Shell.h"
#include "engine/render/GraphicsDevice.h"

namespace {

void PrintHelp() {
    std::printf(
        "Usage: hueberry [OPTION]...\n"
        "Runs the game in a 648 by 1152 window.\n\n"
        "  --frames N        quit after N frames\n"
        "%s",
        Hueberry::SharedOptionsHelp());
}

// A window needs a display server; SDL names its own choice in SDL_VIDEODRIVER.
bool HasDisplay() {
    // A variable that is set but empty counts as missing, so the search goes on to the next name.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

// Accepts a whole decimal number from 0 to 1000000000 and leaves out untouched on failure. "12x"
// stops strtol at the x and an empty text leaves end at its start, so both fail. A number too
// large for long comes back clamped, which is still over the limit, and the limit keeps the cast
// to int in range.
bool ParseCount(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::WindowOptions options;
    Hueberry::GameOptions game;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--frames") {
            // The bounds test runs first, so a trailing --frames never reads past the arguments;
            // ++i then makes the loop skip the value.
            if (i + 1 >= argc || !ParseCount(argv[++i], options.maxFrames)) {
                engine::Log::Error("hueberry: --frames needs a whole number of frames");
                return 2;
            }
            continue;
        }
        switch (Hueberry::ParseGameOption(argc, argv, i, game)) {
            case Hueberry::OptionResult::Taken:
                continue;
            case Hueberry::OptionResult::Error:
                return 2;
            case Hueberry::OptionResult::NotShared:
                engine::Log::Error("hueberry: unknown option " + arg + " (see --help)");
                return 2;
        }
    }
    // Checked after the options, so --help and the exit code 2 for a wrong option work without a
    // display too.
    if (!HasDisplay()) {
        engine::Log::Error(
            "hueberry: no display (DISPLAY and WAYLAND_DISPLAY are not set); the headless runner "
            "hueberry-headless runs the game without a window");
        return 1;
    }
    // The folder must be in place before StartGame runs, since the game may read its saved data
    // from then on.
    if (game.dataDir && !Hueberry::UseDataFolder(*game.dataDir)) {
        return 1;
    }
    engine::Input::Install();  // before the window exists, so no event is lost
    engine::GraphicsDevice::AttachToShell();
    // The callback holds game by reference, which is valid because main keeps it alive for the
    // whole RunWindow call.
    return engine::RunWindow(options, [&game] { Hueberry::StartGame(game); });
}
