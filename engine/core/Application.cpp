/*
 * Drives one frame of the engine and holds the application's global state. Frame raises the phase
 * events and calls the scene, job and clock steps between them in a fixed order. The remaining
 * functions read or change one shared state record, and the pause, focus and quit changes are also
 * passed on to the scene. Nothing here takes a lock.
 */
#include "engine/core/Application.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/Job.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct AppState {
    Event<> input, afterUpdate, render, endOfFrame, present;
    Event<const LogEntry&> logMessage;
    bool inFrame = false;
    bool paused = false;
    bool focused = true;
    bool quit = false;
    bool quitRequested = false;
    std::string platform = "Linux";
    int width = 648;
    int height = 1152;
};

// The state is built on first use, so code running during static initialisation can already
// subscribe to an event.
AppState& A() {
    static AppState a;
    return a;
}

// Clears the flag in a destructor, so InFrame() turns false even when a callback throws out of the
// frame.
struct FrameScope {
    FrameScope() { A().inFrame = true; }
    ~FrameScope() { A().inFrame = false; }
};

}  // namespace

void Application::Frame(float unscaledDelta) {
    AppState& a = A();
    FrameScope scope;
    Time::BeginFrame(unscaledDelta);
    a.input.Raise();
    // Listeners are looked up after the input phase, so one added by an input handler already
    // counts in this frame.
    Log::SetPendingEnabled(a.logMessage.HasListeners());
    if (a.logMessage.HasListeners()) {
        for (const LogEntry& e : Log::TakePending()) {
            a.logMessage.Raise(e);
        }
    }
    Scene::RunStarts();
    Scene::RunUpdates();
    a.afterUpdate.Raise();
    JobScheduler::ResumeUpdateWaits();
    Scene::RunLateUpdates();
    a.render.Raise();
    JobScheduler::ResumeEndOfFrameWaits();
    a.endOfFrame.Raise();
    Scene::ProcessDestroys();
    a.present.Raise();
}

bool Application::InFrame() {
    return A().inFrame;
}

Event<>& Application::onInput() {
    return A().input;
}
Event<>& Application::onAfterUpdate() {
    return A().afterUpdate;
}
Event<>& Application::onRender() {
    return A().render;
}
Event<>& Application::onEndOfFrame() {
    return A().endOfFrame;
}
Event<>& Application::onPresent() {
    return A().present;
}
Event<const LogEntry&>& Application::onLogMessage() {
    return A().logMessage;
}

void Application::SetPaused(bool paused) {
    if (A().paused == paused) {
        return;
    }
    // Stored before the callbacks run, so they see the new value from IsPaused() and a repeated
    // call from inside one returns at once.
    A().paused = paused;
    Scene::SendPause(paused);
}

bool Application::IsPaused() {
    return A().paused;
}

void Application::SetFocused(bool focused) {
    if (A().focused == focused) {
        return;
    }
    A().focused = focused;
    Scene::SendFocus(focused);
}

bool Application::IsFocused() {
    return A().focused;
}

void Application::Quit() {
    if (A().quit) {
        return;
    }
    // Set first, so a callback that calls Quit() again does nothing and HasQuit() is already true
    // during the pause callbacks. If the application was paused before, SetPaused returns early
    // and only the quit callback goes out.
    A().quit = true;
    SetPaused(true);
    Scene::SendQuit();
}

bool Application::HasQuit() {
    return A().quit;
}
void Application::RequestQuit() {
    // Only records the wish; no callback is sent until Quit() is called.
    A().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return A().quitRequested;
}

std::string Application::platform() {
    return A().platform;
}
void Application::SetPlatform(std::string platform) {
    A().platform = std::move(platform);
}
int Application::screenWidth() {
    return A().width;
}
int Application::screenHeight() {
    return A().height;
}
void Application::SetScreenSize(int width, int height) {
    A().width = width;
    A().height = height;
}

void Application::ResetForTests() {
    JobScheduler::Reset();
    Scene::Reset();
    // The second reset drops any job started while the scene was being torn down.
    JobScheduler::Reset();
    Time::Reset();
    EngineSettings::ResetForTests();
    AppState& a = A();
    // The flags are written directly, not through the setters, so no pause or focus callback is
    // sent. Event listeners and the platform name are kept.
    a.paused = false;
    a.focused = true;
    a.quit = false;
    a.quitRequested = false;
    a.width = 648;
    a.height = 1152;
}

}  // namespace engine
