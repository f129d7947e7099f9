#pragma once
// The pool of effect audio sources behind SoundManager, and the named players that hold
// one source for longer use.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Game::Sound {

// One pooled source with the clip it was last given.
struct AudioSourceInfo {
    engine::AudioClipPtr clip;
    engine::WeakRef<engine::AudioSource> source;
    engine::WeakRef<engine::GameObject> go;

    // Clip none, no play on start, no loop, object deactivated, local position zero.
    void Reset();
};
using AudioSourceInfoPtr = std::shared_ptr<AudioSourceInfo>;

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool Is2D() const = 0;
    virtual void SetIs2D(bool is2D) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void Play(const engine::AudioClipPtr& clip) = 0;
    virtual void Play(const std::string& soundName) = 0;
    virtual void Stop() = 0;
    virtual void Release() = 0;
};

class SoundSource;

class SoundPlayer : public ISoundPlayer {
public:
    SoundPlayer(std::weak_ptr<SoundSource> owner, AudioSourceInfoPtr info, std::string name);

    const std::string& Name() const override { return name; }
    bool IsPlaying() const override;
    bool Is2D() const override;
    void SetIs2D(bool is2D) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    bool Loop() const override;
    void SetLoop(bool loop) override;
    void Play(const engine::AudioClipPtr& clip) override;
    void Play(const std::string& soundName) override;
    void Stop() override;
    // Gives the source back to the pool and leaves the pool's player list; the player does
    // nothing afterwards.
    void Release() override;

    const AudioSourceInfoPtr& info() const { return m_info; }

    std::string name;

private:
    friend class SoundSource;
    engine::AudioSource* Source() const;

    std::weak_ptr<SoundSource> m_owner;
    AudioSourceInfoPtr m_info;
};

class SoundSource : public std::enable_shared_from_this<SoundSource> {
public:
    // Sources are made under `root`; maxCount <= 0 means no limit; `preCreate` sources are
    // made idle up front.
    SoundSource(engine::Transform* root, int maxCount, int preCreate);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    int SourceCount() const {
        return static_cast<int>(m_AudioSourceIdleList.size() + m_AudioSourceUsingList.size());
    }
    const std::vector<AudioSourceInfoPtr>& idleList() const { return m_AudioSourceIdleList; }
    const std::vector<AudioSourceInfoPtr>& usingList() const { return m_AudioSourceUsingList; }

    // Moves an idle source (made when none is idle) to the in-use list and activates it;
    // none when no source can be made.
    AudioSourceInfoPtr GetIdleAudioSource();
    // Stops and resets an in-use source and moves it back to the idle list.
    void ReturnAudioSource(AudioSourceInfoPtr info);

    // Returns every in-use source that has stopped playing, except those a player holds.
    void OnUpdate();

    void StopClipAll(const engine::AudioClipPtr& clip);
    void StopClipAll(const std::string& clipName);
    void StopAll();
    bool IsPlaying() const;
    bool IsSoundPlaying(const std::string& soundName) const;

    std::shared_ptr<ISoundPlayer> CreateSoundPlayer(const std::string& name);
    void StopAndReleaseSoundPlayer(const std::string& name);
    const std::vector<std::shared_ptr<SoundPlayer>>& players() const { return m_SoundPlayerList; }

private:
    friend class SoundPlayer;
    AudioSourceInfoPtr CreateAudioSource();
    void ReleasePlayer(SoundPlayer* player);
    bool HeldByPlayer(const AudioSourceInfoPtr& info) const;

    std::vector<AudioSourceInfoPtr> m_AudioSourceIdleList;
    std::vector<AudioSourceInfoPtr> m_AudioSourceUsingList;
    std::vector<std::shared_ptr<SoundPlayer>> m_SoundPlayerList;
    engine::WeakRef<engine::Transform> m_Root;
    int m_MaxCount = 0;
};

}  // namespace Game::Sound
