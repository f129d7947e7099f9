/*
 * Mixes the playing voices into stereo blocks and keeps their position, gain and fade. Control
 * calls change the voice list under m_mutex, while Render copies that list, mixes the copy without
 * holding that lock and then merges the progress back. A version number on the voice shows whether
 * a control call changed it in the meantime, in which case the caller's gain and fade win. Advance
 * does the work for one voice, with or without an output buffer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AudioMixer::AudioMixer() {
    // Enough room that the render side never allocates in ordinary use.
    m_voices.reserve(64);
    m_work.reserve(64);
}

// The caller must hold m_mutex and use the pointer only under that lock, since adding or erasing
// voices can move the elements.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& v : m_voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    for (const Voice& v : m_voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

// Returns 0 for a null clip. An empty clip gets a real id but is never stored, so later calls with
// that id find nothing, and Advance can rely on a length above zero. Volume has a floor of 0 but
// no upper limit.
VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    Voice v;
    v.id = m_nextId++;
    v.clip = std::move(clip);
    v.settings = settings;
    v.settings.spatialBlend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
    v.gain = std::max(0.0f, settings.volume);
    v.fadeTarget = v.gain;
    v.done = v.clip->samples() == 0;
    if (!v.done) {
        m_voices.push_back(std::move(v));
        return m_voices.back().id;
    }
    return v.id;  // an empty clip ends at once
}

// A block being mixed at this moment still contains the voice, because Render works on a copy; the
// merge then finds no such id and discards the progress.
void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(voice);
    return v && !v->done;
}

float AudioMixer::Time(VoiceId voice) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(voice);
    return v ? static_cast<float>(static_cast<double>(v->frame) / kSampleRate) : 0.0f;
}

float AudioMixer::Volume(VoiceId voice) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

// Sets the gain at once and cancels a running fade, including its stop at the end. The new version
// keeps a block in progress from writing its older gain over this one.
void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(voice)) {
        v->settings.volume = std::max(0.0f, volume);
        v->gain = v->settings.volume;
        v->fadeTarget = v->gain;
        v->fadeStep = 0;
        v->stopAtFadeEnd = false;
        ++v->version;
    }
}

void AudioMixer::FadeTo(VoiceId voice, float target, float seconds, bool stopAtEnd) {
    std::lock_guard lock(m_mutex);
    Voice* v = Find(voice);
    if (!v) {
        return;
    }
    target = std::max(0.0f, target);
    v->settings.volume = target;
    ++v->version;
    const double frames = static_cast<double>(seconds) * kSampleRate;
    // A fade shorter than one frame, or one that is already at its target, is applied immediately.
    // With stopAtEnd the voice is then removed now, without waiting for the given seconds.
    if (frames < 1.0 || v->gain == target) {
        v->gain = target;
        v->fadeTarget = target;
        v->fadeStep = 0;
        if (stopAtEnd) {
            std::erase_if(m_voices, [voice](const Voice& x) { return x.id == voice; });
        }
        return;
    }
    v->fadeTarget = target;
    // The step is an amount per frame without a sign; Advance takes the direction from the target.
    // Going from 1 to 0 in half a second spreads over 24000 frames, about 0.00004 each.
    v->fadeStep = static_cast<float>(std::abs(target - v->gain) / frames);
    v->stopAtFadeEnd = stopAtEnd;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(voice)) {
        v->settings.loop = loop;
        ++v->version;
    }
}

void AudioMixer::SetSpatialBlend(VoiceId voice, float blend) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(voice)) {
        v->settings.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
        ++v->version;
    }
}

void AudioMixer::SetPosition(VoiceId voice, Vector3 position) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(voice)) {
        v->settings.position = position;
        ++v->version;
    }
}

void AudioMixer::SetListener(Vector3 position, Vector3 right) {
    std::lock_guard lock(m_mutex);
    m_listener.position = position;
    const float m = right.Magnitude();
    // The pan calculation expects a unit vector. One too short to normalise falls back to the x
    // axis.
    m_listener.right = m > 1e-6f ? right * (1.0f / m) : Vector3{1, 0, 0};
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(m_mutex);
    m_busVolume[static_cast<size_t>(bus)] = std::max(0.0f, volume);
}

float AudioMixer::BusVolume(AudioBus bus) const {
    std::lock_guard lock(m_mutex);
    return m_busVolume[static_cast<size_t>(bus)];
}

void AudioMixer::SetDistanceRange(float minDistance, float maxDistance) {
    std::lock_guard lock(m_mutex);
    // The minimum stays above zero and the maximum never falls below it: a range of 5 to 2 becomes
    // 5 to 5.
    m_listener.minDistance = std::max(1e-4f, minDistance);
    m_listener.maxDistance = std::max(m_listener.minDistance, maxDistance);
}

AudioMixer::Gains AudioMixer::SpatialGains(Vector3 position) const {
    std::lock_guard lock(m_mutex);
    return SpatialGainsFor(m_listener, position);
}

// Works on a listener passed in, so Render can use its own copy without the lock. Within the
// minimum distance there is no loss, beyond the maximum there is silence, and between them the
// gain is minimum over distance.
AudioMixer::Gains AudioMixer::SpatialGainsFor(const Listener& listener, Vector3 position) {
    const Vector3 dir = position - listener.position;
    const float distance = dir.Magnitude();
    float attenuation = 1.0f;
    if (distance > listener.maxDistance) {
        attenuation = 0.0f;
    } else if (distance > listener.minDistance) {
        attenuation = listener.minDistance / distance;
    }
    // Pan is the cosine between the source direction and the listener's right, or 0 when both are
    // at the same place and there is no direction to divide out.
    const float pan = distance > 1e-6f
                          ? std::clamp(Vector3::Dot(dir, listener.right) / distance, -1.0f, 1.0f)
                          : 0.0f;
    // Only the far side is lowered; the near side never exceeds the attenuation. A source 4 units
    // to the right with a minimum of 1 gives 0 left and 0.25 right, and one straight ahead gives
    // 0.25 on both.
    return {attenuation * std::min(1.0f, 1.0f - pan), attenuation * std::min(1.0f, 1.0f + pan)};
}

// Works through the block in segments that end at the clip's end, the fade's end or the block's
// end, whichever comes first. A looping clip of 1000 frames at frame 900 fills a 1024-frame block
// with 100 frames, wraps, plays 924 more and stands at 924. Output is added to the buffer, which
// must already hold zeros or other voices.
void AudioMixer::Advance(Voice& v, float* out, int frames, float busGain, Gains spatial) {
    const int64_t length = v.clip->samples();
    const int channels = v.clip->channels();
    const float* data = v.clip->data().data();
    const float blend = v.settings.spatialBlend;
    // Left/right weights of the clip's own channels and of its mono down-mix.
    const float directWeight = 1.0f - blend;
    const float placedLeft = blend * spatial.left;
    const float placedRight = blend * spatial.right;

    int remaining = frames;
    while (remaining > 0 && !v.done) {
        if (!out && v.settings.loop && v.fadeStep <= 0) {
            // Nothing to hear and nothing changing: a looping voice just moves on.
            v.frame = (v.frame + remaining) % length;
            break;
        }
        if (v.frame >= length) {
            if (v.settings.loop) {
                v.frame = 0;
            } else {
                v.done = true;
                break;
            }
        }
        int segment = static_cast<int>(std::min<int64_t>(remaining, length - v.frame));
        const bool fading = v.fadeStep > 0;
        const float direction = v.fadeTarget >= v.gain ? 1.0f : -1.0f;
        if (fading) {
            // Frames left until the fade is complete, rounded up. The lower bound of 1 makes sure
            // the loop always moves forward.
            const double toEnd = std::ceil(std::abs(v.fadeTarget - v.gain) / v.fadeStep);
            segment = static_cast<int>(std::min<double>(segment, std::max(1.0, toEnd)));
        }
        if (out) {
            const float* src = data + v.frame * channels;
            for (int i = 0; i < segment; ++i) {
                float gain = v.gain;
                if (fading) {
                    gain += direction * v.fadeStep * static_cast<float>(i);
                    // The last step may overshoot the target, so the gain is held there.
                    gain =
                        direction > 0 ? std::min(gain, v.fadeTarget) : std::max(gain, v.fadeTarget);
                }
                gain *= busGain;
                const float l = src[0];
                // A mono clip feeds both sides with the same sample, which makes its down-mix
                // equal to the sample itself.
                const float r = channels == 2 ? src[1] : src[0];
                const float mono = 0.5f * (l + r);
                out[0] += gain * (directWeight * l + placedLeft * mono);
                out[1] += gain * (directWeight * r + placedRight * mono);
                out += kChannels;
                src += channels;
            }
        }
        v.frame += segment;
        remaining -= segment;
        if (fading) {
            // The gain is updated once per segment, and without an output buffer too, so fades run
            // and end the same way on the silent device.
            const float moved = v.gain + direction * v.fadeStep * static_cast<float>(segment);
            const bool reached = direction > 0 ? moved >= v.fadeTarget : moved <= v.fadeTarget;
            v.gain = reached ? v.fadeTarget : moved;
            if (reached) {
                v.fadeStep = 0;
                if (v.stopAtFadeEnd) {
                    v.done = true;
                }
            }
        }
        // Ends the voice in the block that plays its last frame, not one block later.
        if (v.frame >= length && !v.settings.loop) {
            v.done = true;
        }
    }
    // A loop that stops exactly on its end goes back to 0 now, so Time does not report the full
    // length.
    if (v.frame >= length && v.settings.loop) {
        v.frame = 0;
    }
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    // Taken before m_mutex and held for the whole call, because m_work is shared by all renders.
    // Control calls do not take it, so they wait only for the short copy and merge.
    std::lock_guard renderLock(m_renderMutex);
    if (out) {
        std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    }
    Listener listener;
    std::array<float, 2> busVolume{};
    {
        std::lock_guard lock(m_mutex);
        // The copies also share ownership of the clips, so samples stay alive while being mixed
        // even if the voice is stopped.
        m_work.assign(m_voices.begin(), m_voices.end());
        listener = m_listener;
        busVolume = m_busVolume;
    }
    for (Voice& v : m_work) {
        const Gains spatial =
            v.settings.spatialBlend > 0 ? SpatialGainsFor(listener, v.settings.position) : Gains{};
        Advance(v, out, frames, busVolume[static_cast<size_t>(v.settings.bus)], spatial);
    }
    {
        std::lock_guard lock(m_mutex);
        for (const Voice& w : m_work) {
            Voice* v = Find(w.id);
            if (!v) {
                continue;  // stopped while we mixed
            }
            // Position is written back whatever the version, since no control call changes it.
            // Gain and step are written back only if the version still matches; otherwise a new
            // volume or fade would be undone by this block.
            v->frame = w.frame;
            v->done = v->done || w.done;
            if (v->version == w.version) {
                v->gain = w.gain;
                v->fadeStep = w.fadeStep;
            }
        }
        std::erase_if(m_voices, [](const Voice& v) { return v.done; });
    }
    // Drop the clip references here rather than keep them until the next block.
    m_work.clear();
}

}  // namespace engine
