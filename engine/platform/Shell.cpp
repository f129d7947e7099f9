/*
 * Drives Application::Frame either behind an SDL window with an OpenGL ES context or with no
 * window at all. Both ways install the signal handlers, run the caller's setup, step frames until
 * something asks them to stop, and then call Application::Quit. A signal only raises a flag that
 * the loops check before each frame, so the shutdown work runs in ordinary code rather than inside
 * a handler. The windowed loop also feeds events to the hooks, applies changed engine settings and
 * sleeps as FramePacer tells it.
 */
#include "engine/platform/Shell.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowFit.h"

namespace engine {
namespace {

// Written by the signal handler and read by the loops. Nothing lowers it again, so one signal ends
// any later loop in the same process too.
std::atomic<bool> g_terminate{false};

// Little is allowed inside a signal handler, so this stores the flag and leaves logging and saving
// to the loop.
extern "C" void OnTerminationSignal(int) {
    g_terminate.store(true);
}

}  // namespace

// Created on first use and shared by every caller, so other layers can attach before the window
// opens.
ShellHooks& GetShellHooks() {
    static ShellHooks hooks;
    return hooks;
}

bool TerminationRequested() {
    return g_terminate.load();
}

void InstallTerminationHandlers() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A closed terminal (SIGHUP), Ctrl-C (SIGINT) and a polite kill (SIGTERM) all end the game
    // the way closing the window does, so the painting is saved on the way out.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    // After a hang-up the terminal or the pipe behind stderr may be gone: a log line written on
    // the way out must fail quietly, not end the process before it has saved.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

// Failures before the loop undo what was already created and return 1, without running setup or
// Application::Quit.
int RunWindow(const WindowOptions& options, const std::function<void()>& setup) {
    InstallTerminationHandlers();
    // Must come before SDL_Init, which would otherwise put SDL's own SIGINT and SIGTERM handlers
    // in play.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Shell: RunWindow(): SDL_Init failed: ") + SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The interface's masks cut their children with the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // A display smaller than the window (a 1080-pixel-high screen) gets a smaller window of
    // the same shape; the player may resize it.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        // When the bounds cannot be read, the area is passed on as 0 by 0.
        usable = {0, 0, 0, 0};
    }
    const WindowSize size = FitWindowToDisplay(options.width, options.height, usable.w, usable.h);
    if (size.width != options.width || size.height != options.height) {
        Log::Info("Shell: the display's usable area is " + std::to_string(usable.w) + " x " +
                  std::to_string(usable.h) + "; the window opens at " + std::to_string(size.width) +
                  " x " + std::to_string(size.height));
    }
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
        size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Shell: RunWindow(): cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Shell: RunWindow(): no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, so the context is made current first.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    int drawableW = size.width, drawableH = size.height;
    // glViewport works in drawable pixels, which may differ from the window's own units, so the
    // real size is asked for.
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    Application::SetScreenSize(drawableW, drawableH);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Installed before the hooks and setup run, so both already read this clock. The start time is
    // captured by value because the function is stored beyond this statement.
    Time::SetRealtimeSource(
        [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });

    ShellHooks& hooks = GetShellHooks();
    if (hooks.onStarted) {
        hooks.onStarted();
    }
    if (setup) {
        setup();
    }

    // Also with v-sync on: a virtual display may not wait for it at all.
    FramePacer pacer(options.targetFrameRate);
    // What the game asked for at start-up replaces the options; later changes apply at once.
    EngineSettings::SetTargetFrameRate(options.targetFrameRate);
    EngineSettings::SetVSyncCount(options.vsync ? 1 : 0);
    int appliedFrameRate = options.targetFrameRate;
    int appliedVSync = options.vsync ? 1 : 0;
    ScreenResolution appliedResolution = EngineSettings::requestedResolution();
    // Compares each setting with the value last applied, so SDL is called only when something
    // changed.
    auto applySettings = [&] {
        if (EngineSettings::targetFrameRate() != appliedFrameRate) {
            appliedFrameRate = EngineSettings::targetFrameRate();
            // A fresh pacer has no beat yet: its first FrameEnded answers 0 and the new rate
            // counts from there.
            pacer = FramePacer(appliedFrameRate);
        }
        if (EngineSettings::vSyncCount() != appliedVSync) {
            appliedVSync = EngineSettings::vSyncCount();
            // Any positive count becomes an interval of 1, so 2 behaves like 1.
            SDL_GL_SetSwapInterval(appliedVSync > 0 ? 1 : 0);
        }
        const ScreenResolution wanted = EngineSettings::requestedResolution();
        // A width or height of 0 or less is ignored and the window keeps its size.
        if (wanted.width > 0 && wanted.height > 0 && !(wanted == appliedResolution)) {
            appliedResolution = wanted;
            const WindowSize fitted =
                FitWindowToDisplay(wanted.width, wanted.height, usable.w, usable.h);
            SDL_SetWindowFullscreen(window, wanted.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            SDL_SetWindowSize(window, fitted.width, fitted.height);
        }
    };
    // Taken after setup, so loading time does not count towards the first frame's delta.
    Clock::time_point last = Clock::now();
    int frames = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        // Empties the whole queue before the frame, so the frame sees every event that has
        // arrived. The hook gets each one first, the quit event included.
        while (SDL_PollEvent(&event)) {
            if (hooks.onPlatformEvent) {
                hooks.onPlatformEvent(event);
            }
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        Application::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        Application::SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Refreshes the variables that glViewport uses below, so the next frame
                        // fills the resized window.
                        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
                        Application::SetScreenSize(drawableW, drawableH);
                        break;
                    default:
                        break;
                }
            }
        }
        // Checked after the events and before the frame, so no further frame is drawn once a stop
        // is requested.
        if (TerminationRequested() || Application::IsQuitRequested()) {
            running = false;
        }
        if (!running) {
            break;
        }
        applySettings();
        Clock::time_point now = Clock::now();
        // A long stall (a debugger, a suspended window) must not turn into one giant step.
        float delta =
            static_cast<float>(std::min(0.25, std::chrono::duration<double>(now - last).count()));
        last = now;

        glViewport(0, 0, drawableW, drawableH);
        glClearColor(0.96f, 0.94f, 0.98f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Application::Frame(delta);
        SDL_GL_SwapWindow(window);
        ++frames;
        if (options.maxFrames > 0 && frames >= options.maxFrames) {
            running = false;
        }
        // Read after the swap, so time already spent waiting for the display counts. At 60 frames
        // per second, a frame due at 1.0167 that ends at 1.0100 sleeps for about 0.0067 seconds.
        const double wait =
            pacer.FrameEnded(std::chrono::duration<double>(Clock::now() - start).count());
        if (wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }

    // The app is going away: every save point of the background path runs first.
    Application::Quit();
    // Runs while the GL context still exists, so a renderer attached here can still delete its GL
    // objects.
    if (hooks.onStopping) {
        hooks.onStopping();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // Takes the window loop's clock out again, so Time no longer calls it after the shell has
    // returned.
    Time::SetRealtimeSource(nullptr);
    return 0;
}

// Steps frames as fast as they run, each with the same delta whatever the real time. It installs
// no real-time source.
int RunHeadless(const HeadlessOptions& options, const std::function<void()>& setup,
                const std::function<bool(int frame)>& perFrame) {
    InstallTerminationHandlers();
    if (setup) {
        setup();
    }
    // With a frame count of 0 or less, only a signal, a quit request or perFrame ends the loop.
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        // Comes before the frame, so a quit requested during setup runs no frames at all.
        if (TerminationRequested() || Application::IsQuitRequested()) {
            break;
        }
        Application::Frame(options.delta);
        // The callback runs after its frame and counts from 0; answering false stops the loop, and
        // Application::Quit still follows.
        if (perFrame && !perFrame(frame)) {
            break;
        }
    }
    Application::Quit();
    return 0;
}

}  // namespace engine
