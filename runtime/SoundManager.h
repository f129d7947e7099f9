#pragma once
// SoundManager: one looping music track with fades, and short effects in 2D or at a 3D
// position played from a pool of audio sources. Music and effects switch off separately,
// with change notifications. Named players hold one source for longer use.
//
// Clips come from the package: at start every clip of the folders in SoundDefine is loaded
// and kept by name. How a folder or a single path is read is a seam: by default WAV files
// under the package folder; a resource manager can register its own loaders.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"
#include "runtime/SoundManagerSource.h"

namespace Game {

enum class PlayMode {
    Immediate = 0,       // play at the request
    NextUpdate = 1,      // play in the manager's next per-frame step
    NextLateUpdate = 2,  // play in the manager's next late-frame step
};

struct SoundPlayInfo {
    std::string soundName;
    engine::AudioClipPtr clip;
    bool is3D = false;
    engine::Vector3 position{};
    float volume = 1.0f;
    PlayMode playMode = PlayMode::Immediate;
};

struct SoundDefine {
    // Package folders whose clips are loaded at start.
    static inline const std::vector<std::string> soundsPaths = {"Audios/explosion", "Audios/shoot"};
};

class SoundManager : public SceneSingleton<SoundManager> {
public:
    // A resource path (no extension) to its clip, or none.
    using ClipLoader = std::function<engine::AudioClipPtr(const std::string& path)>;
    // Every clip in a resource folder, in a stable order.
    using FolderLoader =
        std::function<std::vector<engine::AudioClipPtr>(const std::string& folder)>;
    // Empty functions restore the package-folder WAV readers. Set before the first Instance().
    static void SetClipLoader(ClipLoader loader);
    static void SetFolderLoader(FolderLoader loader);
    // The defaults: "<package>/<path>.wav", and the "*.wav" files of "<package>/<folder>".
    static engine::AudioClipPtr LoadPackageClip(const std::string& path);
    static std::vector<engine::AudioClipPtr> LoadPackageFolder(const std::string& folder);

    // Music.
    bool PlayBGM(const engine::AudioClipPtr& clip, float volume = 1.0f);
    bool PlayBGM(const std::string& soundName, float volume = 1.0f);
    bool PlayBGMFadeIn(const engine::AudioClipPtr& clip, float fadeInTime, float volume = 1.0f,
                       std::function<void()> onFinish = nullptr);
    bool PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume = 1.0f,
                       std::function<void()> onFinish = nullptr);
    void StopBGM(bool clearCurrentClip = false);
    void StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish = nullptr);
    void CrossFadeBGM(const engine::AudioClipPtr& clip, float fadeOutTime, float fadeInTime,
                      float volume = 1.0f);
    void CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime,
                      float volume = 1.0f);
    void SetBGMVolume(float volume);
    bool IsBGMPlaying() const;
    bool IsBGMPlayingWith(const engine::AudioClipPtr& clip) const;
    bool IsBGMPlayingWith(const std::string& soundName) const;
    void EnableBGM();
    void DisableBGM();
    bool IsBGMOn() const { return m_IsBGMOn; }

    // Effects.
    bool PlaySound2D(const engine::AudioClipPtr& clip, float volume = 1.0f);
    bool PlaySound2D(const std::string& soundName, float volume = 1.0f);
    bool PlaySound3D(const engine::AudioClipPtr& clip, engine::Vector3 atPosition,
                     float volume = 1.0f);
    bool PlaySound3D(const std::string& soundName, engine::Vector3 atPosition, float volume = 1.0f);
    bool IsSoundPlaying(const std::string& soundName) const;
    void StopSound(const engine::AudioClipPtr& clip);
    void StopSound(const std::string& clipName);
    void StopAllSound();
    void EnableSound();
    void DisableSound();
    bool IsSoundOn() const { return m_IsSoundOn; }

    // Players.
    std::shared_ptr<Sound::ISoundPlayer> CreateSoundPlayer() {
        return CreateSoundPlayer(std::string());
    }
    std::shared_ptr<Sound::ISoundPlayer> CreateSoundPlayer(const std::string& name);
    void StopAndReleaseSoundPlayer(const std::string& name);

    // The live clip of that name, loaded on demand from the first sound folder; none for an
    // empty or unknown name.
    engine::AudioClipPtr GetAudioClip(const std::string& soundName);

    engine::Event<bool> onBGMEnableChanged;
    engine::Event<bool> onSoundEnableChanged;

    // Inspection.
    engine::AudioSource* bgmSource() const { return m_BGM.Get(); }
    Sound::SoundSource* soundSource() const { return m_SoundSource.get(); }
    const std::map<std::string, engine::AudioClipPtr>& audioClips() const {
        return m_AudioClipsDic;
    }
    size_t pendingRequestCount() const { return m_SoundPlayList.size(); }

protected:
    void OnInit() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetupSources();
    void LoadSounds();
    bool SetupBGM(const engine::AudioClipPtr& clip, float volume);
    void StopFadeJob();
    void PlaySoundInfo(const SoundPlayInfo& info);
    void PlayPending();
    bool RequestSound(const engine::AudioClipPtr& clip, const std::string& soundName, bool is3D,
                      engine::Vector3 position, float volume);

    static engine::Routine FadeInJob(engine::WeakRef<SoundManager> self, float fadeInTime,
                                     float volume, std::function<void()> onFinish);
    static engine::Routine FadeOutJob(engine::WeakRef<SoundManager> self, float fadeOutTime,
                                      std::function<void()> onFinish);

    std::map<std::string, engine::AudioClipPtr> m_AudioClipsDic;
    engine::WeakRef<engine::AudioSource> m_BGM;
    engine::WeakRef<engine::GameObject> m_SoundRoot;
    std::shared_ptr<Sound::SoundSource> m_SoundSource;
    std::vector<SoundPlayInfo> m_SoundPlayList;
    PlayMode m_PlayMode = PlayMode::Immediate;
    bool m_IsBGMOn = true;
    bool m_IsSoundOn = true;
    engine::JobHandle m_CurrentBGMFadeCoroutine;
};

}  // namespace Game
