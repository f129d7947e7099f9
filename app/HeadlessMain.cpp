// The headless runner: the game without a window, stepped with a fixed delta.
//   hueberry-headless [--frames N] [--delta SECONDS] [--script FILE] [--picture ID]
// With --script the frames come from the script instead of --frames (see
// engine/input/ScriptRunner.h): exit code 0 when every step and check passed, 1 when a check
// or a step failed, 2 when the script cannot be read or has a malformed line.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/Shell.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"

namespace {

// Headless runs render through EGL into an offscreen screen of the window's size, so scripts
// can take screenshots of what a player would see.
bool StartGraphics() {
    if (!engine::GraphicsDevice::InitHeadless(engine::Application::screenWidth(),
                                              engine::Application::screenHeight())) {
        return false;
    }
    engine::ScriptRunner::SetScreenshotHook(
        [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });
    return true;
}

int RunScript(const std::string& path, float delta, const Hueberry::GameOptions& game) {
    engine::InstallTerminationHandlers();
    if (!StartGraphics()) {
        return 1;
    }
    std::optional<engine::InputScript> script = engine::ScriptRunner::Load(path, delta);
    if (!script) {
        return 2;
    }
    engine::Input::Install();
    Hueberry::StartGame(game);
    engine::ScriptRunner runner(delta);
    const bool ok = runner.Run(*script);
    engine::Application::Quit();
    engine::GraphicsDevice::Shutdown();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::HeadlessOptions options;
    std::string scriptPath;
    Hueberry::GameOptions game;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--delta" && i + 1 < argc) {
            options.delta = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--script") {
            if (i + 1 >= argc) {
                engine::Log::Error("hueberry-headless: --script needs a file");
                return 2;
            }
            scriptPath = argv[++i];
        } else if (!Hueberry::ParseGameOption(argc, argv, i, game)) {
            return 2;
        }
    }
    if (!scriptPath.empty()) {
        return RunScript(scriptPath, options.delta, game);
    }
    if (!StartGraphics()) {
        return 1;
    }
    int rc = engine::RunHeadless(options, [&game] { Hueberry::StartGame(game); });
    engine::GraphicsDevice::Shutdown();
    return rc;
}
