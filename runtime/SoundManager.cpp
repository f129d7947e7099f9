/*
 * Plays one looping music track and many short effects, both fed from a table of clips keyed by
 * name. Music lives on a single source, and at most one fade job, held in a handle, is meant to
 * drive its volume. Effects are first put on a request list, which drops repeats, and are then
 * played on an idle slot at once, in Update or in LateUpdate, depending on the play mode. OnInit
 * has to run first, since it makes the sources and fills the table; until then play calls do
 * nothing or answer false.
 */
#include "runtime/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"

namespace Game {

namespace {

// The slot is a function-local static, so it is built on first use and a loader can be set before
// any manager exists.
SoundManager::ClipLoader& ClipLoaderSlot() {
    static SoundManager::ClipLoader loader;
    return loader;
}

SoundManager::FolderLoader& FolderLoaderSlot() {
    static SoundManager::FolderLoader loader;
    return loader;
}

// A custom loader replaces the package loader completely: when it answers none, the package is not
// tried.
engine::AudioClipPtr LoadClip(const std::string& path) {
    const auto& custom = ClipLoaderSlot();
    return custom ? custom(path) : SoundManager::LoadPackageClip(path);
}

std::vector<engine::AudioClipPtr> LoadFolder(const std::string& folder) {
    const auto& custom = FolderLoaderSlot();
    return custom ? custom(folder) : SoundManager::LoadPackageFolder(folder);
}

bool IsWavFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The case is folded so that "HIT.WAV" counts too. The lambda takes unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

}  // namespace

void SoundManager::SetClipLoader(ClipLoader loader) {
    ClipLoaderSlot() = std::move(loader);
}

void SoundManager::SetFolderLoader(FolderLoader loader) {
    FolderLoaderSlot() = std::move(loader);
}

engine::AudioClipPtr SoundManager::LoadPackageClip(const std::string& path) {
    if (!engine::Files::IsSafeRelativePath(path)) {
        return nullptr;
    }
    std::filesystem::path file = engine::Paths::PackagePath() / path;
    if (!IsWavFile(file)) {
        // This appends and does not replace an extension: "hit" becomes "hit.wav" and "hit.v2"
        // becomes "hit.v2.wav".
        file += ".wav";
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return nullptr;  // a missing resource is an ordinary "none"
    }
    std::string error;
    engine::AudioClipPtr clip = engine::WavCodec::LoadFile(file, &error);
    if (!clip) {
        Debuger::LogError("SoundManager: cannot load a clip: " + error);
    }
    return clip;
}

std::vector<engine::AudioClipPtr> SoundManager::LoadPackageFolder(const std::string& folder) {
    std::vector<engine::AudioClipPtr> clips;
    if (!engine::Files::IsSafeRelativePath(folder)) {
        return clips;
    }
    const std::filesystem::path dir = engine::Paths::PackagePath() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return clips;
    }
    std::vector<std::filesystem::path> files;
    // The error_code forms keep a file system error from throwing; a failed step ends the loop
    // with the files found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsWavFile(it->path())) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified. Sorting makes the result repeatable, and with it the choice
    // LoadSounds makes between clips of the same name.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        // A file that cannot be decoded is logged and left out, so one bad file does not cost the
        // rest of the folder.
        if (engine::AudioClipPtr clip = engine::WavCodec::LoadFile(file, &error)) {
            clips.push_back(std::move(clip));
        } else {
            Debuger::LogError("SoundManager: cannot load a clip: " + error);
        }
    }
    return clips;
}

// ---------------------------------------------------------------------------------------
// Set-up

void SoundManager::OnInit() {
    m_BGM.Reset();
    m_SoundRoot.Reset();
    SetupSources();
    LoadSounds();
    gameObject()->SetPersistent(true);
}

// Looks for both objects by name before creating them, so a scene that already has "[_BGM]" or
// "[_SOUND]" keeps its object instead of getting a second one. An existing music source is reused
// in the same way, but its settings are overwritten.
void SoundManager::SetupSources() {
    engine::GameObject* bgmObject = engine::GameObject::Find("[_BGM]");
    if (!bgmObject) {
        bgmObject = engine::GameObject::Create("[_BGM]");
    }
    engine::AudioSource* bgm = bgmObject->GetComponent<engine::AudioSource>();
    if (!bgm) {
        bgm = bgmObject->AddComponent<engine::AudioSource>();
    }
    bgmObject->transform()->SetParent(transform(), false);
    bgm->SetPlayOnAwake(false);
    bgm->SetSpatialBlend(0.0f);
    bgm->SetBus(engine::AudioBus::Music);
    m_BGM = bgm;

    engine::GameObject* soundRoot = engine::GameObject::Find("[_SOUND]");
    if (!soundRoot) {
        soundRoot = engine::GameObject::Create("[_SOUND]");
    }
    soundRoot->transform()->SetParent(transform(), false);
    m_SoundRoot = soundRoot;
    m_SoundSource = std::make_shared<Sound::SoundSource>(soundRoot->transform(), 0, 3);
}

void SoundManager::LoadSounds() {
    // Starting from an empty table lets a repeated call rebuild it without reporting its own clips
    // as duplicates.
    m_AudioClipsDic.clear();
    for (const std::string& folder : SoundDefine::soundsPaths) {
        for (const engine::AudioClipPtr& clip : LoadFolder(folder)) {
            if (!clip) {
                continue;
            }
            // The first clip of a name wins, so folders earlier in soundsPaths take precedence
            // over later ones.
            if (m_AudioClipsDic.count(clip->GetName()) != 0) {
                Debuger::LogWarning(Format(
                    "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = {0}",
                    clip->GetName()));
                continue;
            }
            m_AudioClipsDic.emplace(clip->GetName(), clip);
        }
    }
    Debuger::Log(Format("SoundManager: LoadSounds() : Finished! AudioClips.Count = {0}",
                        m_AudioClipsDic.size()));
}

// Answers from the table, or loads the clip on demand and remembers it. A failed load is not
// remembered, so each later request for that name tries the loader again.
engine::AudioClipPtr SoundManager::GetAudioClip(const std::string& soundName) {
    if (soundName.empty()) {
        return nullptr;
    }
    auto it = m_AudioClipsDic.find(soundName);
    if (it != m_AudioClipsDic.end()) {
        // An entry can outlive its clip. A dead one is erased and the name falls through to a
        // fresh load.
        if (it->second && it->second->IsAlive()) {
            return it->second;
        }
        m_AudioClipsDic.erase(it);
    }
    // front() on an empty list would be undefined behaviour.
    if (SoundDefine::soundsPaths.empty()) {
        return nullptr;
    }
    // The folder and the clip's name are joined with a separator: the folder's clips live
    // inside it.
    engine::AudioClipPtr clip = LoadClip(SoundDefine::soundsPaths.front() + "/" + soundName);
    if (clip) {
        m_AudioClipsDic[soundName] = clip;
    }
    return clip;
}

// ---------------------------------------------------------------------------------------
// Music

bool SoundManager::SetupBGM(const engine::AudioClipPtr& clip, float volume) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (!clip || !bgm) {
        return false;
    }
    if (bgm->isPlaying()) {
        bgm->Stop();
    }
    bgm->SetClip(clip);
    bgm->SetVolume(volume);
    bgm->SetLoop(true);
    bgm->SetSpatialBlend(0.0f);
    // With music off the clip is still put on the source and the call succeeds; EnableBGM starts
    // it later.
    if (m_IsBGMOn) {
        bgm->Play();
    }
    return true;
}

// Resetting the handle after the stop makes a second call do nothing.
void SoundManager::StopFadeJob() {
    if (m_CurrentBGMFadeCoroutine) {
        StopJob(m_CurrentBGMFadeCoroutine);
        m_CurrentBGMFadeCoroutine = engine::JobHandle();
    }
}

bool SoundManager::PlayBGM(const engine::AudioClipPtr& clip, float volume) {
    // Checked before the fade is stopped, so a request that cannot be met leaves the current music
    // and its fade untouched.
    if (!clip || !m_BGM.Get()) {
        return false;
    }
    // A fade still running would go on changing (or stop) the music just started.
    StopFadeJob();
    return SetupBGM(clip, volume);
}

bool SoundManager::PlayBGM(const std::string& soundName, float volume) {
    return PlayBGM(GetAudioClip(soundName), volume);
}

engine::Routine SoundManager::FadeInJob(engine::WeakRef<SoundManager> self, float fadeInTime,
                                        float volume, std::function<void()> onFinish) {
    // The small minimum makes the loop run at least once for a zero or negative time; otherwise
    // the volume would stay at zero.
    const float duration = std::max(fadeInTime, 0.0001f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_yield nullptr;
        SoundManager* manager = self.Get();
        if (!manager) {
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        if (engine::AudioSource* bgm = manager->m_BGM.Get()) {
            // The cap keeps a long last frame from pushing the volume past its target.
            bgm->SetVolume(volume * std::min(1.0f, elapsed / duration));
        }
    }
    if (onFinish) {
        onFinish();
    }
}

// Lowers the volume from whatever it is when the job starts, so a fade-out begun halfway through a
// fade-in does not jump. From 0.6 over 3 seconds, it is at 0.4 after one second.
engine::Routine SoundManager::FadeOutJob(engine::WeakRef<SoundManager> self, float fadeOutTime,
                                         std::function<void()> onFinish) {
    const float duration = std::max(fadeOutTime, 0.0001f);
    float start = 0.0f;
    if (SoundManager* manager = self.Get()) {
        if (engine::AudioSource* bgm = manager->m_BGM.Get()) {
            start = bgm->volume();
        }
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_yield nullptr;
        SoundManager* manager = self.Get();
        if (!manager) {
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        if (engine::AudioSource* bgm = manager->m_BGM.Get()) {
            bgm->SetVolume(start * std::max(0.0f, 1.0f - elapsed / duration));
        }
    }
    if (SoundManager* manager = self.Get()) {
        manager->StopBGM(false);
    }
    // Called after the stop, so that music started by the callback is not cut off by it.
    // CrossFadeBGM depends on this order.
    if (onFinish) {
        onFinish();
    }
}

bool SoundManager::PlayBGMFadeIn(const engine::AudioClipPtr& clip, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
    if (!clip || !m_BGM.Get()) {
        return false;
    }
    StopFadeJob();
    // The new clip starts silent, so it is not heard at full volume before the job's first step.
    // With music off the fade still runs its time and calls onFinish.
    SetupBGM(clip, 0.0f);
    m_CurrentBGMFadeCoroutine = StartJob(
        FadeInJob(engine::WeakRef<SoundManager>(this), fadeInTime, volume, std::move(onFinish)));
    return true;
}

bool SoundManager::PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
    return PlayBGMFadeIn(GetAudioClip(soundName), fadeInTime, volume, std::move(onFinish));
}

void SoundManager::StopBGM(bool clearCurrentClip) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (!bgm) {
        return;
    }
    if (bgm->isPlaying()) {
        bgm->Stop();
    }
    if (clearCurrentClip) {
        bgm->SetClip(nullptr);
    }
}

void SoundManager::StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (!bgm) {
        return;
    }
    // With nothing to fade, onFinish runs right away inside this call, so a cross-fade from
    // silence goes straight to its fade-in. When the source is gone, it is not called at all.
    if (!bgm->isPlaying()) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    StopFadeJob();
    m_CurrentBGMFadeCoroutine =
        StartJob(FadeOutJob(engine::WeakRef<SoundManager>(this), fadeOutTime, std::move(onFinish)));
}

// The fades run one after the other, not overlapped: 1 second out and 2 seconds in take about 3
// seconds. A clip that is already playing is left alone. With no clip, the current music fades out
// and nothing follows, which is also what an unknown name leads to in the overload below.
void SoundManager::CrossFadeBGM(const engine::AudioClipPtr& clip, float fadeOutTime,
                                float fadeInTime, float volume) {
    if (IsBGMPlayingWith(clip)) {
        return;
    }
    engine::WeakRef<SoundManager> self(this);
    StopBGMFadeOut(fadeOutTime, [self, clip, fadeInTime, volume] {
        if (SoundManager* manager = self.Get()) {
            manager->PlayBGMFadeIn(clip, fadeInTime, volume);
        }
    });
}

void SoundManager::CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime,
                                float volume) {
    CrossFadeBGM(GetAudioClip(soundName), fadeOutTime, fadeInTime, volume);
}

// Holds only while no fade is running, since a fade job sets the volume again every frame.
void SoundManager::SetBGMVolume(float volume) {
    if (engine::AudioSource* bgm = m_BGM.Get()) {
        bgm->SetVolume(volume);
    }
}

bool SoundManager::IsBGMPlaying() const {
    engine::AudioSource* bgm = m_BGM.Get();
    return bgm && bgm->isPlaying();
}

// Compares the clip object itself, whereas the overload below compares names and so also matches
// another clip with the same name.
bool SoundManager::IsBGMPlayingWith(const engine::AudioClipPtr& clip) const {
    engine::AudioSource* bgm = m_BGM.Get();
    return clip && bgm && bgm->isPlaying() && bgm->clip() == clip;
}

bool SoundManager::IsBGMPlayingWith(const std::string& soundName) const {
    engine::AudioSource* bgm = m_BGM.Get();
    return bgm && bgm->isPlaying() && bgm->clip() && bgm->clip()->GetName() == soundName;
}

void SoundManager::DisableBGM() {
    if (!m_IsBGMOn) {
        return;
    }
    // The clip stays on the source so that EnableBGM has something to start again.
    StopBGM(false);
    m_IsBGMOn = false;
    // Raised after the flag has changed, so listeners that query the manager see the new state; a
    // call that changes nothing raises no event.
    onBGMEnableChanged.Raise(false);
}

void SoundManager::EnableBGM() {
    if (m_IsBGMOn) {
        return;
    }
    m_IsBGMOn = true;
    engine::AudioSource* bgm = m_BGM.Get();
    // This also starts a clip that was requested while music was off.
    if (bgm && bgm->clip()) {
        bgm->Play();
    }
    onBGMEnableChanged.Raise(true);
}

// ---------------------------------------------------------------------------------------
// Effects

bool SoundManager::RequestSound(const engine::AudioClipPtr& clip, const std::string& soundName,
                                bool is3D, engine::Vector3 position, float volume) {
    if (!clip) {
        return false;
    }
    // A clip or name already on the list is not added again, yet the caller gets true. Three
    // requests for one hit sound in the same frame play it once, with the position and volume of
    // the first.
    const bool alreadyRequested = std::any_of(
        m_SoundPlayList.begin(), m_SoundPlayList.end(),
        [&](const SoundPlayInfo& i) { return i.clip == clip || i.soundName == soundName; });
    if (alreadyRequested) {
        return true;
    }
    SoundPlayInfo info;
    info.soundName = soundName;
    info.clip = clip;
    info.is3D = is3D;
    info.position = position;
    info.volume = volume;
    // The mode is stored with the request, so PlayPending can still tell what was already played
    // if the manager's mode changes in between.
    info.playMode = m_PlayMode;
    m_SoundPlayList.push_back(info);
    // The entry stays on the list after playing, where it blocks repeats until LateUpdate clears
    // it.
    if (m_PlayMode == PlayMode::Immediate) {
        PlaySoundInfo(info);
    }
    return true;
}

bool SoundManager::PlaySound2D(const engine::AudioClipPtr& clip, float volume) {
    // The clip may be none, so its name is read only after a test; RequestSound then refuses it.
    return RequestSound(clip, clip ? clip->GetName() : std::string(), false, {}, volume);
}

bool SoundManager::PlaySound2D(const std::string& soundName, float volume) {
    return RequestSound(GetAudioClip(soundName), soundName, false, {}, volume);
}

bool SoundManager::PlaySound3D(const engine::AudioClipPtr& clip, engine::Vector3 atPosition,
                               float volume) {
    return RequestSound(clip, clip ? clip->GetName() : std::string(), true, atPosition, volume);
}

bool SoundManager::PlaySound3D(const std::string& soundName, engine::Vector3 atPosition,
                               float volume) {
    return RequestSound(GetAudioClip(soundName), soundName, true, atPosition, volume);
}

// Drops the sound without notice when effects are off or no slot is idle. The request has already
// answered true by then, so true means accepted, not heard.
void SoundManager::PlaySoundInfo(const SoundPlayInfo& info) {
    if (!m_IsSoundOn || !m_SoundSource) {
        return;
    }
    Sound::AudioSourceInfoPtr slot = m_SoundSource->GetIdleAudioSource();
    if (!slot) {
        return;
    }
    engine::AudioSource* source = slot->source.Get();
    engine::GameObject* go = slot->go.Get();
    if (!source || !go) {
        return;
    }
    // Slots are reused, so the blend is set both ways: a 2D sound could otherwise inherit the 3D
    // setting of the one before. The position is left alone for 2D, where it has no effect.
    if (info.is3D) {
        go->transform()->SetPosition(info.position);
        source->SetSpatialBlend(1.0f);
    } else {
        source->SetSpatialBlend(0.0f);
    }
    slot->clip = info.clip;
    source->SetClip(info.clip);
    source->SetVolume(info.volume);
    source->SetLoop(false);
    source->Play();
}

void SoundManager::PlayPending() {
    for (const SoundPlayInfo& info : m_SoundPlayList) {
        // Immediate entries were played when requested and would sound twice.
        if (info.playMode != PlayMode::Immediate) {
            PlaySoundInfo(info);
        }
    }
    m_SoundPlayList.clear();
}

void SoundManager::Update() {
    if (m_SoundSource) {
        m_SoundSource->OnUpdate();
    }
    // A request made earlier in the frame than this call plays in the same frame; a later one
    // waits for the next Update.
    if (m_PlayMode == PlayMode::NextUpdate) {
        PlayPending();
    }
}

void SoundManager::LateUpdate() {
    if (m_PlayMode == PlayMode::Immediate) {
        // Nothing is played here; emptying the list lets the same sound be requested again in the
        // next frame.
        m_SoundPlayList.clear();
    } else if (m_PlayMode == PlayMode::NextLateUpdate) {
        PlayPending();
    }
}

bool SoundManager::IsSoundPlaying(const std::string& soundName) const {
    return m_SoundSource && m_SoundSource->IsSoundPlaying(soundName);
}

void SoundManager::StopSound(const engine::AudioClipPtr& clip) {
    if (m_SoundSource) {
        m_SoundSource->StopClipAll(clip);
    }
}

void SoundManager::StopSound(const std::string& clipName) {
    if (m_SoundSource) {
        m_SoundSource->StopClipAll(clipName);
    }
}

void SoundManager::StopAllSound() {
    if (m_SoundSource) {
        m_SoundSource->StopAll();
    }
}

// Stops what is playing, then closes the gate that PlaySoundInfo checks. Requests made while
// effects are off are still listed and cleared as usual, so they do not pile up and burst out
// later.
void SoundManager::DisableSound() {
    if (!m_IsSoundOn) {
        return;
    }
    StopAllSound();
    m_IsSoundOn = false;
    onSoundEnableChanged.Raise(false);
}

void SoundManager::EnableSound() {
    if (m_IsSoundOn) {
        return;
    }
    // Stopped effects are not resumed, unlike music in EnableBGM.
    m_IsSoundOn = true;
    onSoundEnableChanged.Raise(true);
}

// ---------------------------------------------------------------------------------------
// Players

std::shared_ptr<Sound::ISoundPlayer> SoundManager::CreateSoundPlayer(const std::string& name) {
    // Answers none until SetupSources has made the sound source.
    return m_SoundSource ? m_SoundSource->CreateSoundPlayer(name) : nullptr;
}

void SoundManager::StopAndReleaseSoundPlayer(const std::string& name) {
    if (m_SoundSource) {
        m_SoundSource->StopAndReleaseSoundPlayer(name);
    }
}

}  // namespace Game
