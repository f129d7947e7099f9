#pragma once
// Run-time engine parameters the game sets at start-up and the shells honour: the target frame
// rate, the v-sync count, whether the game keeps running while the window is in the background,
// and a requested window size. The window shell reads them every frame and applies a change at
// once; the headless shell has no display to wait for and ignores them.
// Main thread only.

namespace engine {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const ScreenResolution&) const = default;
};

class EngineSettings {
public:
    static int targetFrameRate();
    // Values below 1 are taken as 1.
    static void SetTargetFrameRate(int framesPerSecond);
    static int vSyncCount();
    // 0: do not wait for the display; 1 or more: wait for that many display refreshes.
    static void SetVSyncCount(int count);
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    // The window size last asked for; width and height 0 until something asks.
    static ScreenResolution requestedResolution();
    static void SetResolution(int width, int height, bool fullScreen);

    static void ResetForTests();
};

}  // namespace engine
