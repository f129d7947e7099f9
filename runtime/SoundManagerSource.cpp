/*
 * Reuses audio sources by moving shared records between an idle list and an in-use list, whose
 * combined size is what the limit counts. A request takes an idle record or makes one, and
 * OnUpdate and the stop calls hand records back through ReturnAudioSource. A SoundPlayer keeps one
 * in-use record across plays; while the player is listed, a return only stops its source. Engine
 * objects are held by weak references and can vanish at any time, so the code looks them up again
 * before use.
 */
#include "runtime/SoundManagerSource.h"

#include <algorithm>

#include "runtime/Format.h"
#include "runtime/SoundManager.h"

namespace Game::Sound {

void AudioSourceInfo::Reset() {
    clip.reset();
    if (engine::AudioSource* s = source.Get()) {
        s->Stop();
        s->SetClip(nullptr);
        s->SetPlayOnAwake(false);
        s->SetLoop(false);
    }
    if (engine::GameObject* g = go.Get()) {
        g->SetActive(false);
        g->transform()->SetLocalPosition({0, 0, 0});
    }
}

// ---------------------------------------------------------------------------------------
// SoundPlayer

SoundPlayer::SoundPlayer(std::weak_ptr<SoundSource> owner, AudioSourceInfoPtr info,
                         std::string name_)
    : name(std::move(name_)), m_owner(std::move(owner)), m_info(std::move(info)) {}

engine::AudioSource* SoundPlayer::Source() const {
    return m_info ? m_info->source.Get() : nullptr;
}

bool SoundPlayer::IsPlaying() const {
    engine::AudioSource* s = Source();
    return s && s->isPlaying();
}

// Only a blend of zero or less counts as 2D, so 0.3 reads as 3D; a player whose source is gone
// answers true.
bool SoundPlayer::Is2D() const {
    engine::AudioSource* s = Source();
    return !s || s->spatialBlend() <= 0.0f;
}

void SoundPlayer::SetIs2D(bool is2D) {
    if (engine::AudioSource* s = Source()) {
        s->SetSpatialBlend(is2D ? 0.0f : 1.0f);
    }
}

float SoundPlayer::Volume() const {
    engine::AudioSource* s = Source();
    return s ? s->volume() : 0.0f;
}

void SoundPlayer::SetVolume(float volume) {
    if (engine::AudioSource* s = Source()) {
        s->SetVolume(volume);
    }
}

bool SoundPlayer::Loop() const {
    engine::AudioSource* s = Source();
    return s && s->loop();
}

void SoundPlayer::SetLoop(bool loop) {
    if (engine::AudioSource* s = Source()) {
        s->SetLoop(loop);
    }
}

// Without a clip or a live source nothing changes, so whatever is playing carries on. Otherwise
// the old clip is stopped first and the new one starts in its place.
void SoundPlayer::Play(const engine::AudioClipPtr& clip) {
    engine::AudioSource* s = Source();
    if (!clip || !s) {
        return;
    }
    s->Stop();
    m_info->clip = clip;
    s->SetClip(clip);
    s->Play();
}

// Does not create a manager just to play; an unknown name yields no clip, which the other overload
// ignores.
void SoundPlayer::Play(const std::string& soundName) {
    SoundManager* manager = SoundManager::InstanceNotAutoCreate();
    if (!manager) {
        return;
    }
    Play(manager->GetAudioClip(soundName));
}

void SoundPlayer::Stop() {
    if (engine::AudioSource* s = Source()) {
        s->Stop();
    }
}

void SoundPlayer::Release() {
    if (!m_info) {
        return;
    }
    // The record is dropped only after this call, because ReleasePlayer reads it to give the
    // source back. If the pool is already gone, dropping the record is all that is left to do, and
    // a second Release returns above.
    if (std::shared_ptr<SoundSource> owner = m_owner.lock()) {
        owner->ReleasePlayer(this);
    }
    m_info.reset();
}

// ---------------------------------------------------------------------------------------
// SoundSource

SoundSource::SoundSource(engine::Transform* root, int maxCount, int preCreate)
    : m_Root(root), m_MaxCount(maxCount) {
    // Each push raises SourceCount, so the limit also holds here: with maxCount 3 and preCreate 5,
    // the fourth attempt gets nothing and the loop ends with three sources.
    for (int i = 0; i < preCreate; ++i) {
        AudioSourceInfoPtr info = CreateAudioSource();
        if (!info) {
            break;
        }
        m_AudioSourceIdleList.push_back(std::move(info));
    }
}

SoundSource::~SoundSource() {
    // Players that outlive the pool must not reach back into it.
    for (const auto& player : m_SoundPlayerList) {
        player->m_owner.reset();
    }
}

AudioSourceInfoPtr SoundSource::CreateAudioSource() {
    if (m_MaxCount > 0 && SourceCount() >= m_MaxCount) {
        return nullptr;
    }
    // The number is the current count, not a unique id: with sound_0 to sound_2 made and one of
    // them pruned, the count is 2 and the next object is again sound_2.
    engine::GameObject* go = engine::GameObject::Create(Format("sound_{0}", SourceCount()));
    if (engine::Transform* root = m_Root.Get()) {
        go->transform()->SetParent(root, false);
    }
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    auto info = std::make_shared<AudioSourceInfo>();
    info->source = source;
    info->go = go;
    info->Reset();
    return info;
}

AudioSourceInfoPtr SoundSource::GetIdleAudioSource() {
    // Sources whose objects were destroyed from outside are of no use any more.
    std::erase_if(m_AudioSourceIdleList,
                  [](const AudioSourceInfoPtr& i) { return !i->source.Get(); });
    if (m_AudioSourceIdleList.empty()) {
        if (AudioSourceInfoPtr made = CreateAudioSource()) {
            m_AudioSourceIdleList.push_back(std::move(made));
        }
    }
    if (m_AudioSourceIdleList.empty()) {
        return nullptr;
    }
    // Taken from the front while returns go to the back, so idle sources are used in turn.
    AudioSourceInfoPtr info = m_AudioSourceIdleList.front();
    m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
    m_AudioSourceUsingList.push_back(info);
    if (engine::GameObject* g = info->go.Get()) {
        g->SetActive(true);
    }
    return info;
}

// The record is taken by value because callers pass elements of the in-use list, and a reference
// to one would not survive the erase below.
void SoundSource::ReturnAudioSource(AudioSourceInfoPtr info) {
    auto it = std::find(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(), info);
    if (it == m_AudioSourceUsingList.end()) {
        return;  // not ours, or already back
    }
    if (HeldByPlayer(info)) {
        // A player owns this source until it is released: stop it, keep it with the player.
        if (engine::AudioSource* s = info->source.Get()) {
            s->Stop();
        }
        return;
    }
    info->Reset();
    m_AudioSourceUsingList.erase(it);
    // A record whose source was destroyed is dropped instead of going idle, which lowers
    // SourceCount and makes room for a new source under the limit.
    if (info->source.Get()) {
        m_AudioSourceIdleList.push_back(info);
    }
}

bool SoundSource::HeldByPlayer(const AudioSourceInfoPtr& info) const {
    return std::any_of(m_SoundPlayerList.begin(), m_SoundPlayerList.end(),
                       [&](const auto& p) { return p->info() == info; });
}

void SoundSource::OnUpdate() {
    // Runs backwards because ReturnAudioSource may erase entry i, which shifts only entries
    // already visited. With A, B, C in use and B returned at i = 1, C slides to 1 and the loop
    // goes on to A at 0. An empty list ends at the first test, before i is used.
    for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        AudioSourceInfoPtr info = m_AudioSourceUsingList[i];
        engine::AudioSource* s = info->source.Get();
        if (s && s->isPlaying()) {
            continue;
        }
        // A player keeps its source between plays; taking it back would hand one source to
        // two owners.
        if (s && HeldByPlayer(info)) {
            continue;
        }
        ReturnAudioSource(info);
    }
}

void SoundSource::StopClipAll(const engine::AudioClipPtr& clip) {
    if (!clip) {
        return;
    }
    for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        AudioSourceInfoPtr info = m_AudioSourceUsingList[i];
        engine::AudioSource* s = info->source.Get();
        // Compares the clip set on the source itself, so a player's source matches too; it is
        // stopped but stays with its player.
        if (s && s->clip() == clip && s->isPlaying()) {
            ReturnAudioSource(info);
        }
    }
}

void SoundSource::StopClipAll(const std::string& clipName) {
    for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        AudioSourceInfoPtr info = m_AudioSourceUsingList[i];
        engine::AudioSource* s = info->source.Get();
        if (s && s->clip() && s->clip()->GetName() == clipName && s->isPlaying()) {
            ReturnAudioSource(info);
        }
    }
}

void SoundSource::StopAll() {
    for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        ReturnAudioSource(m_AudioSourceUsingList[i]);
    }
}

bool SoundSource::IsPlaying() const {
    return std::any_of(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(),
                       [](const auto& i) {
                           engine::AudioSource* s = i->source.Get();
                           return s && s->isPlaying();
                       });
}

bool SoundSource::IsSoundPlaying(const std::string& soundName) const {
    return std::any_of(
        m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(), [&](const auto& i) {
            engine::AudioSource* s = i->source.Get();
            return s && s->isPlaying() && s->clip() && s->clip()->GetName() == soundName;
        });
}

std::shared_ptr<ISoundPlayer> SoundSource::CreateSoundPlayer(const std::string& name) {
    AudioSourceInfoPtr info = GetIdleAudioSource();
    if (!info) {
        return nullptr;
    }
    // weak_from_this gives a usable owner only when the pool itself is held by a shared_ptr. The
    // list shares ownership, so the player and its source stay reserved until released, even if
    // the caller drops its pointer.
    auto player = std::make_shared<SoundPlayer>(weak_from_this(), info, name);
    m_SoundPlayerList.push_back(player);
    return player;
}

void SoundSource::StopAndReleaseSoundPlayer(const std::string& name) {
    // Names are not checked for duplicates on creation, so this releases the earliest listed
    // player of that name.
    auto it = std::find_if(m_SoundPlayerList.begin(), m_SoundPlayerList.end(),
                           [&](const auto& p) { return p->name == name; });
    if (it != m_SoundPlayerList.end()) {
        std::shared_ptr<SoundPlayer> keep = *it;  // lives until Release is done
        keep->Release();
    }
}

void SoundSource::ReleasePlayer(SoundPlayer* player) {
    auto it = std::find_if(m_SoundPlayerList.begin(), m_SoundPlayerList.end(),
                           [&](const auto& p) { return p.get() == player; });
    if (it == m_SoundPlayerList.end()) {
        return;
    }
    std::shared_ptr<SoundPlayer> keep = *it;
    // The player must leave the list before its source is returned; otherwise HeldByPlayer would
    // still find it and the source would be stopped but never go idle.
    m_SoundPlayerList.erase(it);
    ReturnAudioSource(player->info());
}

}  // namespace Game::Sound
