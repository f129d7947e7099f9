#pragma once
// The frame loop shared by the game window and the headless runner.
//
// One Frame(delta), in this fixed order:
//   1. clocks advance; input phase (onInput: platform events become touches and keys);
//      the main-thread log event (onLogMessage) is delivered
//   2. Start of components that have not started, then Update of every active component;
//      then onAfterUpdate (tweens and other per-frame host steps advance here)
//   3. jobs waiting for the next frame or whose scaled or real delay ran out resume
//   4. LateUpdate of every active component
//   5. onRender: cameras run their pre-render callbacks and draw; canvases draw last
//   6. jobs waiting for the end of the frame resume; then onEndOfFrame
//   7. objects destroyed during the frame are removed
//   8. onPresent (the window swaps buffers)
//
// Life cycle: SetPaused / SetFocused deliver OnApplicationPause / OnApplicationFocus to
// every active component when the state changes. Quit() first delivers pause(true), as a
// phone does when the app goes to the background, then OnApplicationQuit.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

class Application {
public:
    static void Frame(float unscaledDelta);
    static bool InFrame();

    static Event<>& onInput();
    static Event<>& onAfterUpdate();
    static Event<>& onRender();
    static Event<>& onEndOfFrame();
    static Event<>& onPresent();
    static Event<const LogEntry&>& onLogMessage();

    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();
    // Delivers pause(true) (when not paused yet) and then the quit callback. Runs once.
    static void Quit();
    static bool HasQuit();
    // Asks the shell to end its loop (the debug overlay's quit button).
    static void RequestQuit();
    static bool IsQuitRequested();

    // Platform facts the shells fill in.
    static std::string platform();
    static void SetPlatform(std::string platform);
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    // Destroys the scene, drops jobs and starts the clocks again (tests, tools).
    static void ResetForTests();
};

}  // namespace engine
