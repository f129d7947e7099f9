// The headless runner: the game without a window, stepped with a fixed delta (see --help).
// With --script the frames come from the script instead of --frames (see
// engine/input/ScriptRunner.h): exit code 0 when every step and check passed, 1 when a check
// or a step failed, 2 when the script cannot be read or has a malformed line (or an option is
// wrong).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/Shell.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"

namespace {

void PrintHelp() {
    std::printf(
        "Usage: hueberry-headless [OPTION]...\n"
        "Runs the game without a window, rendering offscreen at 648 by 1152.\n"
        "Without --data-dir (or HUEBERRY_DATA_DIR) the run uses a new empty data folder,\n"
        "removed at the end, so it never changes the player's progress.\n\n"
        "  --frames N        run N frames (60 by default)\n"
        "  --delta SECONDS   the time step of a frame (1/60 by default)\n"
        "  --script FILE     run the steps and checks of FILE instead of --frames\n"
        "%s",
        Hueberry::SharedOptionsHelp());
}

// Headless runs render through EGL into an offscreen screen of the window's size, so scripts
// can take screenshots of what a player would see.
bool StartGraphics() {
    // The screen size comes from Application, so the offscreen target and the layout agree on it.
    if (!engine::GraphicsDevice::InitHeadless(engine::Application::screenWidth(),
                                              engine::Application::screenHeight())) {
        return false;
    }
    // Set only once the device exists, as a capture needs something to read from.
    engine::ScriptRunner::SetScreenshotHook(
        [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });
    return true;
}

// Runs one script from start to exit code. Graphics come up first, then the script is loaded, so a
// script that cannot be read ends the run with 2 before any game code starts. The frame count from
// the options plays no part here, while delta goes to both the loader and the runner.
int RunScript(const std::string& path, float delta, const Hueberry::GameOptions& game) {
    engine::InstallTerminationHandlers();
    if (!StartGraphics()) {
        return 1;
    }
    std::optional<engine::InputScript> script = engine::ScriptRunner::Load(path, delta);
    if (!script) {
        return 2;
    }
    // Input is installed before the game starts, the same order as in the windowed program.
    engine::Input::Install();
    Hueberry::StartGame(game);
    engine::ScriptRunner runner(delta);
    const bool ok = runner.Run(*script);
    // Quit comes before the device is shut down, so game code that reacts to quitting still has a
    // device. The script's result is already held in ok.
    engine::Application::Quit();
    engine::GraphicsDevice::Shutdown();
    return ok ? 0 : 1;
}

// A new empty data folder for this run, removed when the run ends.
class TemporaryDataFolder {
public:
    bool Create() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hueberry-headless-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so pattern then holds
        // the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) {
            engine::Log::Error("hueberry-headless: cannot make a temporary data folder");
            return false;
        }
        // Stored only after success, so the destructor never removes a folder that this object did
        // not make.
        m_path = pattern;
        return true;
    }
    ~TemporaryDataFolder() {
        if (!m_path.empty()) {
            std::error_code ec;
            // The error_code form reports a failed removal through ec instead of throwing, which
            // would end the program from a destructor. The result is dropped, as the run is over
            // by then.
            std::filesystem::remove_all(m_path, ec);
        }
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Reads a whole text as a number within low and high, both included, and writes out only on
// success. For --delta, "0.5" passes, while "0.5s" fails at the s and "20" fails the upper limit
// of 10.
bool ParseNumber(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The range test is written as a negated "inside" check because strtod also accepts "nan":
    // every comparison with NaN is false, so this form rejects it, where value < low || value >
    // high would let it through.
    if (end == text || *end != '\0' || !(value >= low && value <= high)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::HeadlessOptions options;
    std::string scriptPath;
    Hueberry::GameOptions game;
    // Arguments are handled strictly from left to right, so --help ends the run with 0 only if
    // nothing before it was wrong.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--frames") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], 0, 1e9, number)) {
                engine::Log::Error("hueberry-headless: --frames needs a whole number of frames");
                return 2;
            }
            // The upper limit of 1e9 given to ParseNumber keeps this cast within the range of int.
            options.frames = static_cast<int>(number);
        } else if (arg == "--delta") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], 1e-4, 10, number)) {
                engine::Log::Error(
                    "hueberry-headless: --delta needs seconds between 0.0001 and 10");
                return 2;
            }
            options.delta = static_cast<float>(number);
        } else if (arg == "--script") {
            if (i + 1 >= argc) {
                engine::Log::Error("hueberry-headless: --script needs a file");
                return 2;
            }
            scriptPath = argv[++i];
        } else {
            switch (Hueberry::ParseGameOption(argc, argv, i, game)) {
                case Hueberry::OptionResult::Taken:
                    // Leaves only the switch; the loop then moves on from i, which already names
                    // the last argument read.
                    break;
                case Hueberry::OptionResult::Error:
                    return 2;
                case Hueberry::OptionResult::NotShared:
                    engine::Log::Error("hueberry-headless: unknown option " + arg +
                                       " (see --help)");
                    return 2;
            }
        }
    }
    // Declared in main itself, so the folder outlives both the script run and the plain run and
    // goes when main returns, on error paths as well.
    TemporaryDataFolder temporary;
    const char* fromEnvironment = std::getenv("HUEBERRY_DATA_DIR");
    // A temporary folder is made only when neither source names one. --data-dir wins over the
    // variable, and an empty variable counts as unset. With the variable set and no --data-dir,
    // dataDir stays empty and UseDataFolder is not called here.
    if (!game.dataDir && (fromEnvironment == nullptr || fromEnvironment[0] == '\0')) {
        if (!temporary.Create()) {
            return 1;
        }
        game.dataDir = temporary.path();
    }
    if (game.dataDir && !Hueberry::UseDataFolder(*game.dataDir)) {
        return 1;
    }
    if (!scriptPath.empty()) {
        return RunScript(scriptPath, static_cast<float>(options.delta), game);
    }
    if (!StartGraphics()) {
        return 1;
    }
    int rc = engine::RunHeadless(options, [&game] { Hueberry::StartGame(game); });
    engine::GraphicsDevice::Shutdown();
    return rc;
}
