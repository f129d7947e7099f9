// The sound manager's rules: set-up, clip loading, music with fades, per-frame effect
// requests, the source pool and named players. Runs on the silent audio device.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/TempFolder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Paths.h"
#include "runtime/SoundManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using Game::SoundManager;

AudioClipPtr MakeClip(const std::string& name, float seconds) {
    const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>(name, 1,
                                       std::vector<float>(static_cast<size_t>(frames), 0.3f));
}

class SoundManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioDevice::OpenSilent();
        folders["Audios/explosion"] = {MakeClip("boom", 1.0f), MakeClip("pop", 0.1f)};
        folders["Audios/shoot"] = {MakeClip("laser", 2.0f)};
        SoundManager::SetFolderLoader(
            [this](const std::string& folder) { return folders[folder]; });
        SoundManager::SetClipLoader([this](const std::string& path) -> AudioClipPtr {
            requestedPaths.push_back(path);
            auto it = single.find(path);
            return it == single.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        SoundManager::SetFolderLoader(nullptr);
        SoundManager::SetClipLoader(nullptr);
        engine::Paths::SetPackagePath({});
        engine::AudioDevice::Close();
    }

    SoundManager* Manager() { return SoundManager::Instance(); }
    AudioClipPtr Clip(const std::string& name) { return Manager()->GetAudioClip(name); }
    size_t Using() { return Manager()->soundSource()->usingList().size(); }
    size_t Idle() { return Manager()->soundSource()->idleList().size(); }

    std::map<std::string, std::vector<AudioClipPtr>> folders;
    std::map<std::string, AudioClipPtr> single;
    std::vector<std::string> requestedPaths;
};

// ---------------------------------------------------------------------------------------
// Set-up and clips

TEST_F(SoundManagerTest, SetsUpMusicSourceEffectPoolAndClips) {
    engine::LogCapture cap;
    SoundManager* m = Manager();
    EXPECT_TRUE(m->gameObject()->persistent());
    engine::GameObject* bgm = engine::GameObject::Find("[SoundManager]/[_BGM]");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->GetComponent<engine::AudioSource>(), m->bgmSource());
    EXPECT_FALSE(m->bgmSource()->playOnAwake());
    engine::GameObject* root = engine::GameObject::Find("[SoundManager]/[_SOUND]");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->transform()->childCount(), 3);
    EXPECT_EQ(root->transform()->GetChild(2)->gameObject()->GetName(), "sound_2");
    EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(Idle(), 3u);
    EXPECT_EQ(m->audioClips().size(), 3u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Log,
                             "SoundManager: LoadSounds() : Finished! AudioClips.Count = 3"));
}

TEST_F(SoundManagerTest, ExistingSceneObjectsAreReused) {
    engine::GameObject* bgm = engine::GameObject::Create("[_BGM]");
    auto* source = bgm->AddComponent<engine::AudioSource>();
    SoundManager* m = Manager();
    EXPECT_EQ(m->bgmSource(), source);
    EXPECT_EQ(bgm->transform()->parent(), m->transform());
}

TEST_F(SoundManagerTest, DuplicateClipNameKeepsTheFirstAndWarnsOnce) {
    const AudioClipPtr first = folders["Audios/explosion"][0];
    folders["Audios/shoot"].push_back(MakeClip("boom", 0.5f));
    engine::LogCapture cap;
    EXPECT_EQ(Clip("boom"), first);
    EXPECT_EQ(cap.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(cap.Contains(
        engine::LogType::Warning,
        "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = boom"));
    EXPECT_TRUE(cap.Contains("AudioClips.Count = 3"));
}

TEST_F(SoundManagerTest, UnknownClipsLoadOnDemandInsideTheFirstFolder) {
    EXPECT_FALSE(Clip(""));
    EXPECT_TRUE(requestedPaths.empty());
    single["Audios/explosion/late"] = MakeClip("late", 0.2f);
    EXPECT_TRUE(Clip("late"));
    EXPECT_TRUE(Clip("late"));
    EXPECT_EQ(requestedPaths, std::vector<std::string>{"Audios/explosion/late"});
    EXPECT_FALSE(Clip("nothing"));
    // A destroyed clip leaves the table and is loaded again.
    AudioClipPtr boom = Clip("boom");
    engine::Destroy(boom.get());
    Frames(1);
    single["Audios/explosion/boom"] = MakeClip("boom", 0.3f);
    AudioClipPtr again = Clip("boom");
    ASSERT_TRUE(again);
    EXPECT_NE(again, boom);
}

TEST_F(SoundManagerTest, PackageLoaderReadsWavFilesAndReportsBadOnes) {
    SoundManager::SetFolderLoader(nullptr);
    SoundManager::SetClipLoader(nullptr);
    engine_test::TempFolder package;
    engine::Paths::SetPackagePath(package.Path());
    const auto dir = package.Path() / "Audios" / "explosion";
    std::filesystem::create_directories(dir);
    const auto wav = engine::WavCodec::EncodePcm16(std::vector<float>(4800, 0.2f), 1, 48000);
    std::ofstream(dir / "a.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(dir / "b.wav", std::ios::binary) << "RIFF-not-really";
    std::ofstream(dir / "notes.txt") << "not a sound";
    std::filesystem::create_directories(package.Path() / "Audios" / "explosion2");
    std::ofstream(package.Path() / "Audios" / "explosion2" / "x.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    engine::LogCapture cap;
    SoundManager* m = Manager();
    ASSERT_EQ(m->audioClips().size(), 1u);
    EXPECT_NEAR(m->audioClips().at("a")->length(), 0.1f, 1e-4f);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "WAV 'b'"));
    // On demand: inside the folder, never a sibling whose name merely starts the same.
    EXPECT_FALSE(Clip("2/x"));
    EXPECT_FALSE(Clip("../explosion2/x"));
    EXPECT_FALSE(SoundManager::LoadPackageClip("/etc/passwd"));
}

// ---------------------------------------------------------------------------------------
// Effects

TEST_F(SoundManagerTest, SameClipTwiceInOneFramePlaysOnceAndAgainNextFrame) {
    SoundManager* m = Manager();
    EXPECT_TRUE(m->PlaySound2D("boom"));
    EXPECT_TRUE(m->PlaySound2D(Clip("boom")));  // the clip itself
    EXPECT_TRUE(m->PlaySound2D("boom", 0.2f));  // its name
    EXPECT_EQ(Using(), 1u);
    EXPECT_TRUE(m->PlaySound2D("laser"));
    EXPECT_EQ(Using(), 2u);
    Frames(1);
    EXPECT_TRUE(m->PlaySound2D("boom"));
    EXPECT_EQ(Using(), 3u);
    EXPECT_TRUE(m->IsSoundPlaying("boom"));
    EXPECT_FALSE(m->PlaySound2D(AudioClipPtr()));
    EXPECT_FALSE(m->PlaySound2D("no-such-clip"));
}

TEST_F(SoundManagerTest, EffectsPlayWithTheirSettingsAndReturnWhenDone) {
    SoundManager* m = Manager();
    ASSERT_TRUE(m->PlaySound3D("pop", {4, 5, 6}, 0.5f));
    ASSERT_EQ(Using(), 1u);
    auto info = m->soundSource()->usingList()[0];
    EXPECT_EQ(info->go->transform()->position(), engine::Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(info->source->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(info->source->volume(), 0.5f);
    EXPECT_FALSE(info->source->loop());
    EXPECT_TRUE(info->source->isPlaying());
    Frames(1, 0.05f);
    EXPECT_EQ(Using(), 1u);
    Frames(2, 0.05f);  // "pop" lasts 0.1 s
    EXPECT_EQ(Using(), 0u);
    EXPECT_EQ(Idle(), 3u);
    EXPECT_FALSE(info->go->activeSelf());
    EXPECT_EQ(info->go->transform()->localPosition(), engine::Vector3(0, 0, 0));

    ASSERT_TRUE(m->PlaySound2D("pop"));
    EXPECT_FLOAT_EQ(m->soundSource()->usingList()[0]->source->spatialBlend(), 0.0f);
}

TEST_F(SoundManagerTest, PoolGrowsBeyondItsFirstSources) {
    SoundManager* m = Manager();
    for (int i = 0; i < 5; ++i) {
        m->PlaySound2D(MakeClip("c" + std::to_string(i), 1.0f));
    }
    EXPECT_EQ(Using(), 5u);
    EXPECT_EQ(m->soundSource()->SourceCount(), 5);
    EXPECT_TRUE(engine::GameObject::Find("[SoundManager]/[_SOUND]/sound_4"));
}

TEST_F(SoundManagerTest, DisableSoundStopsEveryEffectAndNotifiesOnce) {
    SoundManager* m = Manager();
    std::vector<bool> changes;
    m->onSoundEnableChanged.Add([&](bool on) { changes.push_back(on); });
    m->PlaySound2D("boom");
    m->PlaySound2D("pop");
    m->PlaySound3D("laser", {1, 0, 0});
    ASSERT_EQ(Using(), 3u);
    m->DisableSound();
    m->DisableSound();
    EXPECT_EQ(Using(), 0u);
    EXPECT_EQ(Idle(), 3u);
    EXPECT_EQ(engine::AudioDevice::Mixer().VoiceCount(), 0);
    Frames(1);
    EXPECT_TRUE(m->PlaySound2D("boom"));  // still "played", but silent
    EXPECT_EQ(Using(), 0u);
    m->EnableSound();
    m->EnableSound();
    Frames(1);
    m->PlaySound2D("boom");
    EXPECT_EQ(Using(), 1u);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(SoundManagerTest, StopSoundByClipOrNameGivesSourcesBack) {
    SoundManager* m = Manager();
    m->PlaySound2D("boom");
    m->PlaySound2D("laser");
    m->StopSound("boom");
    EXPECT_FALSE(m->IsSoundPlaying("boom"));
    EXPECT_TRUE(m->IsSoundPlaying("laser"));
    m->StopSound(Clip("laser"));
    EXPECT_EQ(Using(), 0u);
    m->PlaySound2D("pop");
    m->StopAllSound();
    EXPECT_EQ(Idle(), 3u);
}

// ---------------------------------------------------------------------------------------
// Music

TEST_F(SoundManagerTest, PlayBgmLoopsAndFollowsTheMusicSwitch) {
    SoundManager* m = Manager();
    std::vector<bool> changes;
    m->onBGMEnableChanged.Add([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(m->PlayBGM(AudioClipPtr()));
    ASSERT_TRUE(m->PlayBGM("pop", 0.7f));
    EXPECT_TRUE(m->IsBGMPlayingWith("pop"));
    EXPECT_TRUE(m->bgmSource()->loop());
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.7f);
    Frames(10, 0.05f);  // five times the clip's length: it loops
    EXPECT_TRUE(m->IsBGMPlaying());

    m->DisableBGM();
    EXPECT_FALSE(m->IsBGMPlaying());
    EXPECT_TRUE(m->PlayBGM("boom"));  // accepted, kept for later, silent
    EXPECT_FALSE(m->IsBGMPlaying());
    m->EnableBGM();
    EXPECT_TRUE(m->IsBGMPlayingWith(Clip("boom")));
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    m->StopBGM(true);
    EXPECT_FALSE(m->IsBGMPlaying());
    EXPECT_FALSE(m->bgmSource()->clip());
    m->DisableBGM();
    m->EnableBGM();  // nothing to restart
    EXPECT_FALSE(m->IsBGMPlaying());
}

TEST_F(SoundManagerTest, FadeInRisesLinearlyInScaledTimeThenFinishes) {
    SoundManager* m = Manager();
    int finished = 0;
    ASSERT_TRUE(m->PlayBGMFadeIn("laser", 1.0f, 0.8f, [&] { ++finished; }));
    EXPECT_TRUE(m->IsBGMPlaying());
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.0f);
    Frames(2, 0.25f);
    EXPECT_NEAR(m->bgmSource()->volume(), 0.4f, 1e-5f);
    engine::Time::SetTimeScale(0.0f);  // paused: the fade waits
    Frames(3, 0.25f);
    EXPECT_NEAR(m->bgmSource()->volume(), 0.4f, 1e-5f);
    engine::Time::SetTimeScale(1.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.8f);
    EXPECT_EQ(finished, 1);
    Frames(3, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(m->PlayBGMFadeIn(AudioClipPtr(), 1.0f));
}

TEST_F(SoundManagerTest, FadeOutLowersFromTheCurrentVolumeThenStops) {
    SoundManager* m = Manager();
    int finished = 0;
    m->StopBGMFadeOut(1.0f, [&] { ++finished; });  // nothing plays: done at once
    EXPECT_EQ(finished, 1);
    m->PlayBGM("laser", 0.6f);
    m->StopBGMFadeOut(0.5f, [&] { ++finished; });
    Frames(1, 0.25f);
    EXPECT_NEAR(m->bgmSource()->volume(), 0.3f, 1e-5f);
    EXPECT_TRUE(m->IsBGMPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(m->IsBGMPlaying());
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(m->bgmSource()->clip(), Clip("laser"));  // kept
}

TEST_F(SoundManagerTest, CrossFadeSwitchesClipsAndLeavesTheSameClipAlone) {
    SoundManager* m = Manager();
    // Nothing plays: the fade-in starts at once.
    m->CrossFadeBGM("boom", 1.0f, 0.5f, 0.9f);
    EXPECT_TRUE(m->IsBGMPlayingWith("boom"));
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.9f);

    // The same clip: nothing changes.
    m->SetBGMVolume(0.5f);
    m->CrossFadeBGM("boom", 1.0f, 1.0f, 0.1f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.5f);
    EXPECT_TRUE(m->IsBGMPlayingWith("boom"));

    // Another clip: out over 0.5 s, then in over 0.5 s.
    m->CrossFadeBGM("laser", 0.5f, 0.5f, 1.0f);
    Frames(1, 0.25f);
    EXPECT_NEAR(m->bgmSource()->volume(), 0.25f, 1e-5f);
    EXPECT_TRUE(m->IsBGMPlayingWith("boom"));
    Frames(1, 0.25f);
    EXPECT_TRUE(m->IsBGMPlayingWith("laser"));
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, PlayBgmDuringAFadeOutKeepsTheNewMusic) {
    SoundManager* m = Manager();
    bool finished = false;
    m->PlayBGM("boom");
    m->StopBGMFadeOut(0.5f, [&] { finished = true; });
    Frames(1, 0.25f);
    m->PlayBGM("laser", 0.7f);
    Frames(4, 0.25f);
    EXPECT_TRUE(m->IsBGMPlayingWith("laser"));
    EXPECT_FLOAT_EQ(m->bgmSource()->volume(), 0.7f);
    EXPECT_FALSE(finished);
}

// ---------------------------------------------------------------------------------------
// Players

TEST_F(SoundManagerTest, PlayerKeepsItsSourceUntilReleased) {
    SoundManager* m = Manager();
    auto player = m->CreateSoundPlayer("voice");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Name(), "voice");
    EXPECT_EQ(Using(), 1u);
    Frames(3);  // idle player: its source stays with it
    EXPECT_EQ(Using(), 1u);
    player->SetVolume(0.4f);
    player->SetLoop(true);
    player->SetIs2D(false);
    player->Play("pop");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->Is2D());
    EXPECT_TRUE(player->Loop());
    EXPECT_FLOAT_EQ(player->Volume(), 0.4f);
    // Effects never take the player's source, even when all sounds stop.
    m->StopAllSound();
    EXPECT_FALSE(player->IsPlaying());
    m->PlaySound2D("boom");
    auto effect = m->soundSource()->usingList().back();
    auto held = static_cast<Game::Sound::SoundPlayer*>(player.get())->info();
    EXPECT_NE(effect, held);
    player->Play(Clip("laser"));
    EXPECT_TRUE(m->IsSoundPlaying("boom"));

    m->StopAndReleaseSoundPlayer("voice");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(m->soundSource()->players().empty());
    EXPECT_EQ(Using(), 1u);  // only the effect
    player->Play("pop");     // a released player does nothing
    EXPECT_FALSE(player->IsPlaying());
    m->StopAndReleaseSoundPlayer("voice");  // no such player any more

    auto unnamed = m->CreateSoundPlayer();
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->Name(), "");
    unnamed->Release();
    unnamed->Release();
}

}  // namespace
