/*
 * Keeps one component's playback settings and mirrors them onto a single mixer voice. Starting
 * copies the stored settings into a new voice; while a voice id is held, changes to volume, loop
 * and blend are stored and also sent to the mixer. Id 0 means no voice was started or it was
 * stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Clips are compared by pointer, so setting the same clip again lets it play on.
void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip != m_clip) {
        Stop();
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_voice != 0) {
        AudioDevice::Mixer().SetVolume(m_voice, m_volume);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice != 0) {
        AudioDevice::Mixer().SetLoop(m_voice, loop);
    }
}

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    if (m_voice != 0) {
        AudioDevice::Mixer().SetSpatialBlend(m_voice, m_spatialBlend);
    }
}

// The id stays set after a clip runs out, so the mixer has to say whether the voice still lives.
bool AudioSource::isPlaying() const {
    return m_voice != 0 && AudioDevice::Mixer().IsPlaying(m_voice);
}

float AudioSource::time() const {
    return m_voice != 0 ? AudioDevice::Mixer().Time(m_voice) : 0.0f;
}

void AudioSource::Play() {
    // Stopping comes before the checks, so a refused start still silences the old voice.
    Stop();
    if (!m_clip || !isActiveAndEnabled()) {
        return;
    }
    VoiceSettings settings;
    settings.volume = m_volume;
    settings.loop = m_loop;
    settings.spatialBlend = m_spatialBlend;
    settings.position = transform()->position();
    settings.bus = m_bus;
    m_voice = AudioDevice::Mixer().Play(m_clip, settings);
}

void AudioSource::Stop() {
    if (m_voice != 0) {
        AudioDevice::Mixer().Stop(m_voice);
        m_voice = 0;
    }
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (m_voice != 0 && m_spatialBlend > 0) {
        AudioDevice::Mixer().SetPosition(m_voice, transform()->position());
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioListener::Push() {
    AudioDevice::Mixer().SetListener(transform()->position(),
                                     transform()->TransformVector({1, 0, 0}));
}

}  // namespace engine
