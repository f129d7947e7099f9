/*
 * Keeps the engine parameters in one static record that the setters write and the getters read
 * back by value. Out-of-range numbers are clamped on the way in, so readers need no checks.
 */
#include "engine/core/EngineSettings.h"

#include <algorithm>

namespace engine {
namespace {

struct Settings {
    int targetFrameRate = 60;
    int vSyncCount = 1;
    bool runInBackground = true;
    ScreenResolution resolution;
};

Settings& S() {
    // Built on first use, so it is ready even for a caller running during static initialisation.
    static Settings settings;
    return settings;
}

}  // namespace

int EngineSettings::targetFrameRate() {
    return S().targetFrameRate;
}

void EngineSettings::SetTargetFrameRate(int framesPerSecond) {
    // For example, 0 or -5 is stored as 1.
    S().targetFrameRate = std::max(1, framesPerSecond);
}

int EngineSettings::vSyncCount() {
    return S().vSyncCount;
}

void EngineSettings::SetVSyncCount(int count) {
    S().vSyncCount = std::max(0, count);
}

bool EngineSettings::runInBackground() {
    return S().runInBackground;
}

void EngineSettings::SetRunInBackground(bool run) {
    S().runInBackground = run;
}

ScreenResolution EngineSettings::requestedResolution() {
    return S().resolution;
}

void EngineSettings::SetResolution(int width, int height, bool fullScreen) {
    S().resolution = ScreenResolution{std::max(0, width), std::max(0, height), fullScreen};
}

void EngineSettings::ResetForTests() {
    // Restores the member defaults, such as 60 frames and a v-sync count of 1.
    S() = Settings{};
}

}  // namespace engine
