#pragma once
// AudioSource: a component that plays one clip at a time through the device's mixer.
// A placed source (spatialBlend > 0) is heard at its object's world position, followed
// every late-frame step. Deactivating, disabling or destroying the source stops it; with
// playOnAwake it starts its clip each time it becomes enabled.

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;

    const AudioClipPtr& clip() const { return m_clip; }
    // A different clip stops what plays.
    void SetClip(AudioClipPtr clip);

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    // 0 = 2D, 1 = fully placed in 3D.
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    AudioBus bus() const { return m_bus; }
    void SetBus(AudioBus bus) { m_bus = bus; }

    bool isPlaying() const;
    // Seconds into the clip of what plays; 0 when nothing plays.
    float time() const;

    // Starts the clip from its beginning (restarts it when it plays). Nothing without a clip
    // or while the source is not active and enabled.
    void Play();
    void Stop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    AudioBus m_bus = AudioBus::Effects;
    VoiceId m_voice = 0;
};

// AudioListener: the ears of the scene; placed sources are heard relative to its object.
class AudioListener : public Component {
protected:
    void OnEnable() override { Push(); }
    void LateUpdate() override { Push(); }

private:
    void Push();
};

}  // namespace engine
