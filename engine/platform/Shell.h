#pragma once
// The two shells over one frame loop (Application::Frame).
//
// - RunWindow: the game program. An SDL2 window (648 by 1152 by default, smaller with the
//   same shape when the display cannot hold it; resizable) with an OpenGL ES 3.0 context,
//   v-sync asked for and the frame rate capped at targetFrameRate either way (FramePacer).
//   Minimising and restoring the window deliver pause(true) / pause(false); focus changes deliver
//   focus callbacks; closing the window or SIGTERM / SIGINT / SIGHUP deliver pause(true) and then
//   quit before the process ends, as a phone does when the app is sent away.
// - RunHeadless: steps frames with a chosen delta and no window, for tests and tools.
//   SIGTERM / SIGINT / SIGHUP end it through the same quit path. SIGPIPE is ignored, so a log
//   line written after the terminal went away cannot end the process before it saved.

#include <functional>
#include <string>

union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Hueberry";
    int width = 648;
    int height = 1152;
    bool vsync = true;
    int targetFrameRate = 60;
    // Ends the loop after this many frames (0: run until quit).
    int maxFrames = 0;
};

// Hooks the window shell calls; the input layer and the renderer attach here.
struct ShellHooks {
    // After the window and its GL context exist, before the first frame.
    std::function<void()> onStarted;
    // Every platform event, before the shell handles life-cycle events itself.
    std::function<void(const SDL_Event&)> onPlatformEvent;
    // Before the window and its context are destroyed.
    std::function<void()> onStopping;
};

ShellHooks& GetShellHooks();

// Returns the process exit code.
int RunWindow(const WindowOptions& options, const std::function<void()>& setup);

struct HeadlessOptions {
    int frames = 60;
    float delta = 1.0f / 60.0f;
};

// Runs setup, then the frames (or until quit is requested), then the quit path.
int RunHeadless(const HeadlessOptions& options, const std::function<void()>& setup,
                const std::function<bool(int frame)>& perFrame = nullptr);

// True once SIGTERM, SIGINT or SIGHUP arrived.
bool TerminationRequested();
void InstallTerminationHandlers();

}  // namespace engine
