/*
 * Owns the one mixer of the process and decides what drives it. With a real output SDL's audio
 * thread pulls blocks through FillBuffer; otherwise a hook at the end of the frame calls
 * AdvanceSilent, which renders without a buffer. Both paths end in the mixer's Render, so voices
 * move on either way. The state sits in a function-local static and is created on first use.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct DeviceState {
    std::unique_ptr<AudioMixer> mixer = std::make_unique<AudioMixer>();
    AudioDevice::Kind kind = AudioDevice::Kind::Closed;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    bool frameHooked = false;
    double silentCarry = 0;  // fraction of a frame not yet advanced
    std::string outputName;

    // The output closes before the members are destroyed. The callback holds a plain pointer to
    // the mixer, so the mixer must outlive the device.
    ~DeviceState() { CloseOutput(); }

    void CloseOutput() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);  // waits for the callback to return
            device = 0;
        }
        if (subsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted = false;
        }
        outputName.clear();
    }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Runs on the platform's audio thread: only the mixer, never game code.
void SDLCALL FillBuffer(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // len counts bytes: a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

// Registers the hook once and leaves it in place. It checks the kind on every call, so it does
// nothing while a real output is open or the device is closed.
void HookFrame(DeviceState& s) {
    if (s.frameHooked) {
        return;
    }
    s.frameHooked = true;
    Application::onPresent().Add([] {
        if (AudioDevice::kind() == AudioDevice::Kind::Silent) {
            AudioDevice::AdvanceSilent(Time::unscaledDeltaTime());
        }
    });
}

// Only the exact lower-case words count; an unset variable or any other value leaves the real
// output in use.
bool SilentRequested() {
    const char* v = std::getenv("HUEBERRY_AUDIO");
    return v && (std::strcmp(v, "null") == 0 || std::strcmp(v, "off") == 0);
}

}  // namespace

AudioMixer& AudioDevice::Mixer() {
    if (State().kind == Kind::Closed) {
        Open();
    }
    return *State().mixer;
}

// Never leaves the device closed: each failure ends in the silent kind. That result also sticks,
// as later calls return early, so a new attempt at real output needs Close first.
AudioDevice::Kind AudioDevice::Open() {
    DeviceState& s = State();
    if (s.kind != Kind::Closed) {
        return s.kind;
    }
    HookFrame(s);
    if (SilentRequested()) {
        s.kind = Kind::Silent;
        Log::Info("AudioDevice: sound is switched off (HUEBERRY_AUDIO); playing silently");
        return s.kind;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("AudioDevice: no audio output (") + SDL_GetError() +
                     "); playing silently");
        s.kind = Kind::Silent;
        return s.kind;
    }
    s.subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = FillBuffer;
    want.userdata = s.mixer.get();
    SDL_AudioSpec have{};
    // No changes allowed: the platform converts to whatever the hardware needs.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
        Log::Warning(std::string("AudioDevice: cannot open the audio output (") + SDL_GetError() +
                     "); playing silently");
        // The subsystem was started above, so it has to be shut down again even though no device
        // opened.
        s.CloseOutput();
        s.kind = Kind::Silent;
        return s.kind;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    s.outputName = driver ? driver : "";
    s.kind = Kind::Output;
    // SDL opens devices paused; the callback starts running only from here.
    SDL_PauseAudioDevice(s.device, 0);
    return s.kind;
}

// Voices are kept, so sounds that were playing continue from their position on the silent clock.
void AudioDevice::OpenSilent() {
    DeviceState& s = State();
    HookFrame(s);
    s.CloseOutput();
    s.kind = Kind::Silent;
    s.silentCarry = 0;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    // Closing the output first means no callback is running when the voices are dropped.
    s.CloseOutput();
    s.mixer->StopAll();
    s.kind = Kind::Closed;
    s.silentCarry = 0;
}

AudioDevice::Kind AudioDevice::kind() {
    return State().kind;
}

std::string AudioDevice::outputName() {
    return State().outputName;
}

void AudioDevice::AdvanceSilent(double seconds) {
    DeviceState& s = State();
    // Written as a negated comparison so that a NaN delta is rejected along with zero and negative
    // ones.
    if (s.kind != Kind::Silent || !(seconds > 0)) {
        return;
    }
    // The mixer takes whole frames only. At 1/144 s per game frame, 333.33 audio frames are due:
    // 333 are rendered and 0.33 carries over, so the clock does not drift.
    const double frames = seconds * AudioMixer::kSampleRate + s.silentCarry;
    const double whole = std::floor(frames);
    s.silentCarry = frames - whole;
    // Advance in bounded steps so an absurd delta cannot overflow the frame count.
    double left = whole;
    while (left > 0) {
        const int step = static_cast<int>(std::min(left, 1073741824.0));
        s.mixer->Render(nullptr, step);
        left -= step;
    }
}

}  // namespace engine
