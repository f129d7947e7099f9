#pragma once
// AudioMixer: the voices that play now and the arithmetic that mixes them into stereo.
//
// The game thread starts, stops and changes voices; the output device (or the silent
// device's frame step) calls Render. Voice state is shared under one lock that Render takes
// only to copy the voices out and to write their progress back, never while mixing.
//
// Per voice: volume (with linear fades), loop, and a 3D position blended in with
// `spatialBlend` (0 = plain 2D, 1 = fully placed): inverse-distance attenuation between a
// minimum and a maximum distance, and a balance pan along the listener's right axis.
// Two buses, music and effects, scale their voices' output.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"

namespace engine {

enum class AudioBus { Music = 0, Effects = 1 };

using VoiceId = uint64_t;

struct VoiceSettings {
    float volume = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    Vector3 position{};
    AudioBus bus = AudioBus::Effects;
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    AudioMixer();

    // Starts a voice at the clip's beginning. 0 (no voice) for a none clip.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void StopAll();

    // False for a voice that ended, was stopped or never existed.
    bool IsPlaying(VoiceId voice) const;
    // Seconds played into the clip (wraps when looping); 0 for an unknown voice.
    float Time(VoiceId voice) const;
    // The voice's current gain, fades included; 0 for an unknown voice.
    float Volume(VoiceId voice) const;
    int VoiceCount() const;

    // Sets the gain at once and cancels a fade.
    void SetVolume(VoiceId voice, float volume);
    // Moves the gain linearly to `target` over `seconds` of played audio; with stopAtEnd
    // the voice ends when the target is reached. seconds <= 0 sets it at once.
    void FadeTo(VoiceId voice, float target, float seconds, bool stopAtEnd = false);
    void SetLoop(VoiceId voice, bool loop);
    void SetSpatialBlend(VoiceId voice, float blend);
    void SetPosition(VoiceId voice, Vector3 position);

    // The listener's place and its right-hand axis (unit length; +x by default).
    void SetListener(Vector3 position, Vector3 right = {1, 0, 0});
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const;
    // Full volume up to minDistance, falling as minDistance / distance, silent past maxDistance.
    void SetDistanceRange(float minDistance, float maxDistance);

    // Mixes `frames` stereo frames into `out` (overwritten, 2 x frames floats). With a null
    // `out` the voices only advance: positions, loops, fades and endings move exactly as
    // they would if the audio were heard.
    void Render(float* out, int frames);

    struct Gains {
        float left = 1;
        float right = 1;
    };
    // The left/right gains of a placed voice at `position` (before volume and blend).
    Gains SpatialGains(Vector3 position) const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        int64_t frame = 0;  // next frame of the clip to play
        float gain = 1;     // current gain (settings.volume is the last value set)
        float fadeTarget = 1;
        float fadeStep = 0;  // gain change per frame; 0 = not fading
        bool stopAtFadeEnd = false;
        bool done = false;
        uint64_t version = 0;  // bumped by every change from the game thread
    };
    struct Listener {
        Vector3 position{};
        Vector3 right{1, 0, 0};
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
    };

    static Gains SpatialGainsFor(const Listener& listener, Vector3 position);
    static void Advance(Voice& voice, float* out, int frames, float busGain, Gains spatial);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    Listener m_listener;
    std::array<float, 2> m_busVolume{1.0f, 1.0f};
    VoiceId m_nextId = 1;

    // Render-side only.
    std::mutex m_renderMutex;
    std::vector<Voice> m_work;
};

}  // namespace engine
