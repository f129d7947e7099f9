#pragma once
// AudioDevice: the process's sound output and its mixer.
//
// Open() tries the platform's audio output (48 kHz stereo float; the platform converts if
// the hardware wants something else). When no output can be opened - no sound card, a
// headless machine, HUEBERRY_AUDIO=null - the silent device takes its place: it mixes
// nothing but advances the voices by the frame's real time at the end of every frame, so
// playing, volume and time behave as they would with sound and the game never notices.
// Main thread only, except that the output thread calls the mixer's Render.

#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
public:
    enum class Kind { Closed, Output, Silent };

    // The mixer of the open device; opens the device first when it is closed.
    static AudioMixer& Mixer();
    // Opens the output, or the silent device when that fails. Idempotent.
    static Kind Open();
    // Closes any output and uses the silent device (tests, or a user's mute-all setting).
    static void OpenSilent();
    // Stops every voice and closes the output; the next use opens it again.
    static void Close();
    static Kind kind();
    // What the platform named the open output ("" for the silent device).
    static std::string outputName();

    // The silent device's clock: advances the voices by `seconds` of audio. Called at the end
    // of each frame with the frame's unscaled delta; tests may call it directly.
    static void AdvanceSilent(double seconds);
};

}  // namespace engine
