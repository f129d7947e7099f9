#pragma once
// The host's clocks. The frame loop advances them once per frame; tests and the
// headless runner drive them by hand through Application::Frame(delta).

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Scaled delta of this frame (unscaled delta times the time scale).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // 0 stands the scaled clock still (the game does this while paused); negative is taken as 0.
    static void SetTimeScale(float scale);
    // Scaled seconds since start-up, frozen while the time scale is 0.
    static double time();
    static double unscaledTime();
    // Real seconds since start-up. By default it advances with each frame's unscaled delta,
    // so tests step it exactly; the window shell points it at the steady clock.
    static double realtimeSinceStartup();
    static void SetRealtimeSource(std::function<double()> secondsSinceStart);
    // Frames begun so far (the first frame is 1).
    static int frameCount();

    // Wall time, injectable for tests. UnixSeconds is true UTC seconds.
    static std::chrono::system_clock::time_point Now();
    static int64_t UnixSeconds();
    static void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock);

    // Frame loop only.
    static void BeginFrame(float unscaledDelta);
    // Back to a fresh start (tests).
    static void Reset();
};

}  // namespace engine
