/*
 * Keeps one set of clocks in a function-local static; BeginFrame advances the frame clocks, and
 * the getters return what its last call left. Real and wall time come from injected functions when
 * set, otherwise from summed frame deltas and the system clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clocks {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double scaledTime = 0;
    double unscaledTime = 0;
    double manualRealtime = 0;
    int frames = 0;
    std::function<double()> realtimeSource;
    std::function<std::chrono::system_clock::time_point()> wallClock;
};

Clocks& C() {
    static Clocks clocks;
    return clocks;
}

}  // namespace

float Time::deltaTime() { return C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
double Time::time() { return C().scaledTime; }
double Time::unscaledTime() { return C().unscaledTime; }
int Time::frameCount() { return C().frames; }

double Time::realtimeSinceStartup() {
    return C().realtimeSource ? C().realtimeSource() : C().manualRealtime;
}

void Time::SetRealtimeSource(std::function<double()> secondsSinceStart) {
    C().realtimeSource = std::move(secondsSinceStart);
}

std::chrono::system_clock::time_point Time::Now() {
    return C().wallClock ? C().wallClock() : std::chrono::system_clock::now();
}

int64_t Time::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Time::SetWallClock(std::function<std::chrono::system_clock::time_point()> clock) {
    C().wallClock = std::move(clock);
}

// The time scale is applied here, so a SetTimeScale call made mid-frame alters deltaTime from the
// next frame on. At scale 0.5 a 0.02 s frame adds 0.01 to scaled time and 0.02 to the other two
// sums. A negative delta counts as 0 but still counts as a frame.
void Time::BeginFrame(float unscaledDelta) {
    Clocks& c = C();
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++c.frames;
    c.unscaledDelta = unscaledDelta;
    c.delta = unscaledDelta * c.scale;
    c.unscaledTime += unscaledDelta;
    c.scaledTime += c.delta;
    c.manualRealtime += unscaledDelta;
}

void Time::Reset() {
    Clocks& c = C();
    auto source = std::move(c.realtimeSource);
    // Replacing the whole struct also drops the injected wall clock and puts the scale back to 1.
    c = Clocks{};
    (void)source;  // tests start from the manual clock again
}

}  // namespace engine
