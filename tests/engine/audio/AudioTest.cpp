// WAV decoding, the mixer's arithmetic on the offline path, and the silent device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::WavCodec;

constexpr int kRate = AudioClip::kSampleRate;

// Samples are interleaved, so the length is frames times channels; both are widened before
// multiplying. With a constant level, any output sample shows the gain applied, whatever the
// position in the clip.
std::vector<float> Constant(int frames, int channels, float value) {
    return std::vector<float>(static_cast<size_t>(frames) * static_cast<size_t>(channels), value);
}

std::shared_ptr<AudioClip> ConstantClip(int frames, float value, int channels = 1) {
    return std::make_shared<AudioClip>("const", channels, Constant(frames, channels, value));
}

// ---------------------------------------------------------------------------------------
// Decoding

TEST(WavCodecTest, DecodesGeneratedFilesToTheMixerFormat) {
    // expectChannels is what the decoder should deliver: mono and stereo stay as they are, and
    // four channels are reduced to two.
    struct Case {
        int channels;
        int rate;
        float seconds;
        int expectChannels;
    };
    const Case cases[] = {
        {1, 48000, 0.25f, 1}, {2, 48000, 0.10f, 2}, {1, 22050, 0.50f, 1},  // resampled up
        {2, 44100, 0.20f, 2}, {4, 48000, 0.10f, 2},                        // mixed down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch at " << c.rate);
        const int frames = static_cast<int>(c.seconds * static_cast<float>(c.rate));
        const auto wav =
            WavCodec::EncodePcm16(Constant(frames, c.channels, 0.5f), c.channels, c.rate);
        std::string error;
        auto clip = WavCodec::Decode(wav, "tone", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->GetName(), "tone");
        EXPECT_EQ(clip->channels(), c.expectChannels);
        EXPECT_EQ(clip->frequency(), kRate);
        // Length is compared in seconds because resampling changes the frame count: 11025 frames
        // at 22050 Hz are still half a second. The tolerance leaves room for the frames a
        // converter may add or drop at the ends.
        EXPECT_NEAR(clip->length(), c.seconds, 0.01f);
        // A sample from the middle keeps its level (the converter's filter settles by then).
        const float mid = clip->data()[clip->data().size() / 2];
        if (c.channels <= 2) {
            EXPECT_NEAR(mid, 0.5f, 0.02f);
        } else {
            EXPECT_GT(mid, 0.2f);  // the down-mix weights are the converter's choice
        }
    }
}

TEST(WavCodecTest, BadInputGivesNoneAndAClearReason) {
    const std::filesystem::path dir = std::filesystem::path(HUEBERRY_TEST_FIXTURES_DIR) / "audio";
    const auto good = WavCodec::EncodePcm16(Constant(1000, 1, 0.1f), 1, kRate);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v', 'e'}},
    };
    // The inputs are no bytes at all, a good file cut after 20 bytes and so before its samples,
    // and plain text. The message has to name the clip, and the size check makes sure that a
    // reason follows the prefix.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(WavCodec::Decode(c.bytes, "bad", &error));
        EXPECT_NE(error.find("WAV 'bad': "), std::string::npos) << error;
        EXPECT_GT(error.size(), std::string("WAV 'bad': ").size());
    }
    // Covers damaged content as well as a file that is not there. In either case LoadFile returns
    // no clip, and the message names the file so that it can be found.
    for (const char* file : {"truncated.wav", "not_a_wav.wav", "missing.wav"}) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_FALSE(WavCodec::LoadFile(dir / file, &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

TEST(WavCodecTest, PackagedSoundsDecode) {
    const std::filesystem::path dir = engine::Paths::PackagePath() / "Sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Other files may lie beside the sounds; they are passed over and not counted.
        if (entry.path().extension() != ".wav") {
            continue;
        }
        ++count;
        std::string error;
        auto clip = WavCodec::LoadFile(entry.path(), &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 2.0f);
    }
    // Without a minimum count, a folder with no sounds would pass, as the loop would check
    // nothing.
    EXPECT_GE(count, 2);
}

// ---------------------------------------------------------------------------------------
// Mixing

TEST(AudioMixerTest, TwoDVoicesSumWithVolumeAndBus) {
    AudioMixer mixer;
    mixer.Play(ConstantClip(kRate, 0.25f), {.volume = 0.5f});
    std::vector<float> stereo;
    for (int i = 0; i < kRate; ++i) {
        stereo.push_back(0.1f);
        stereo.push_back(-0.2f);
    }
    mixer.Play(std::make_shared<AudioClip>("st", 2, stereo),
               {.volume = 1.0f, .bus = engine::AudioBus::Music});
    // The bus volume is set after Play and must still reach the voice that is already playing. The
    // mono voice was started without naming a bus, and its expected level is not halved.
    mixer.SetBusVolume(engine::AudioBus::Music, 0.5f);
    // Filled with 99 to show that Render overwrites the buffer instead of adding to what is there.
    std::vector<float> out(2 * 64, 99.0f);
    mixer.Render(out.data(), 64);
    // The mono clip gives 0.25 * 0.5 = 0.125 on both sides. The stereo clip at half bus volume
    // adds 0.05 on the left and -0.1 on the right. Index 126 is the left sample of frame 63, the
    // last one rendered.
    EXPECT_NEAR(out[0], 0.125f + 0.05f, 1e-6f);
    EXPECT_NEAR(out[1], 0.125f - 0.1f, 1e-6f);
    EXPECT_NEAR(out[126], 0.175f, 1e-6f);
}

TEST(AudioMixerTest, NonLoopingVoiceEndsAndLoopingVoiceWraps) {
    // Render with a null buffer moves the voices forward without writing samples. Both ways must
    // leave the same state, so each check on time and voices runs for both.
    for (bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "rendered" : "advanced only");
        AudioMixer mixer;
        const auto once = mixer.Play(ConstantClip(100, 1.0f), {});
        const auto looped = mixer.Play(ConstantClip(100, 0.5f), {.loop = true});
        std::vector<float> out(2 * 250);
        mixer.Render(heard ? out.data() : nullptr, 250);
        EXPECT_FALSE(mixer.IsPlaying(once));
        EXPECT_TRUE(mixer.IsPlaying(looped));
        // 250 frames are two full passes of the 100-frame loop plus 50. The voice that does not
        // loop ended at frame 100 and is no longer counted.
        EXPECT_NEAR(mixer.Time(looped), 50.0f / kRate, 1e-7f);
        EXPECT_EQ(mixer.VoiceCount(), 1);
        if (heard) {
            EXPECT_FLOAT_EQ(out[2 * 99], 1.5f);   // both voices
            EXPECT_FLOAT_EQ(out[2 * 100], 0.5f);  // the first has ended, the loop goes on
            EXPECT_FLOAT_EQ(out[2 * 249], 0.5f);
        }
    }
}

TEST(AudioMixerTest, FadeReachesItsTargetExactlyOnTime) {
    struct Case {
        float from, to, seconds;
        bool stopAtEnd;
    };
    const Case cases[] = {
        {0.0f, 0.8f, 0.5f, false}, {1.0f, 0.0f, 0.25f, true}, {0.6f, 0.3f, 0.1f, false}};
    for (const Case& c : cases) {
        for (bool heard : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.from << "->" << c.to << (heard ? " rendered" : " advanced"));
            AudioMixer mixer;
            // The two-second clip outlasts the longest fade, so a voice that stops does so because
            // of stopAtEnd and not because its samples ran out.
            const auto v = mixer.Play(ConstantClip(kRate * 2, 1.0f), {.volume = c.from});
            mixer.FadeTo(v, c.to, c.seconds, c.stopAtEnd);
            // Rounded instead of cut, as 0.1f times the rate may land just under a whole frame and
            // the fade would then be measured one frame short.
            const int fadeFrames = static_cast<int>(std::lround(c.seconds * kRate));
            std::vector<float> out(2 * static_cast<size_t>(fadeFrames));
            // Half-way the gain is half-way.
            mixer.Render(heard ? out.data() : nullptr, fadeFrames / 2);
            EXPECT_NEAR(mixer.Volume(v), (c.from + c.to) / 2, 1e-3f);
            // Renders the remainder instead of a second half, so the two calls add up to exactly
            // fadeFrames even when that is odd.
            mixer.Render(heard ? out.data() : nullptr, fadeFrames - fadeFrames / 2);
            // A fade with stopAtEnd removes the voice on the very frame the target is reached; the
            // others go on playing at the target volume.
            EXPECT_EQ(mixer.IsPlaying(v), !c.stopAtEnd);
            if (!c.stopAtEnd) {
                EXPECT_FLOAT_EQ(mixer.Volume(v), c.to);
                mixer.Render(heard ? out.data() : nullptr, 100);
                EXPECT_FLOAT_EQ(mixer.Volume(v), c.to);  // stays there
                if (heard) {
                    EXPECT_NEAR(out[0], c.to, 1e-5f);
                }
            }
        }
    }
}

TEST(AudioMixerTest, SettingTheVolumeCancelsAFade) {
    AudioMixer mixer;
    const auto v = mixer.Play(ConstantClip(kRate, 1.0f), {.volume = 0.0f});
    mixer.FadeTo(v, 1.0f, 1.0f);
    // A quarter of the one-second fade has run, so the volume is on its way from 0 to 1. If the
    // fade survived SetVolume, the next quarter would move it away from 0.1.
    mixer.Render(nullptr, kRate / 4);
    mixer.SetVolume(v, 0.1f);
    mixer.Render(nullptr, kRate / 4);
    EXPECT_FLOAT_EQ(mixer.Volume(v), 0.1f);
}

TEST(AudioMixerTest, PlacedVoicesAttenuateWithDistanceAndPanToTheirSide) {
    AudioMixer mixer;
    mixer.SetDistanceRange(1.0f, 50.0f);
    struct Case {
        engine::Vector3 at;
        float left, right;
    };
    // The gain is the minimum distance over the distance, 1 when nearer and 0 beyond the maximum.
    // The side away from the source is scaled by 1 - |x| / distance. At (3, 0, 3) the distance is
    // 4.243, the gain 0.2357 and |x| / distance 0.7071, which leaves about 0.069 on the left.
    const Case cases[] = {
        {{0, 0, 0.5f}, 1.0f, 1.0f},  // inside the minimum distance, centred
        {{0, 0, 4}, 0.25f, 0.25f},   // in front: 1/4
        {{10, 0, 0}, 0.0f, 0.1f},    // hard right
        {{-2, 0, 0}, 0.5f, 0.0f},    // hard left
        {{3, 0, 3}, 0.2357f * (1 - 0.7071f), 0.2357f},
        {{0, 0, 60}, 0.0f, 0.0f},  // beyond the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        const auto g = mixer.SpatialGains(c.at);
        EXPECT_NEAR(g.left, c.left, 1e-3f);
        EXPECT_NEAR(g.right, c.right, 1e-3f);
        // The same through a rendered voice.
        AudioMixer m2;
        m2.SetDistanceRange(1.0f, 50.0f);
        // A full spatial blend of a clip at level 1 makes the first output frame equal to the two
        // gains, so Render and SpatialGains must agree.
        m2.Play(ConstantClip(10, 1.0f), {.spatialBlend = 1.0f, .position = c.at});
        float out[2];
        m2.Render(out, 1);
        EXPECT_NEAR(out[0], c.left, 1e-3f);
        EXPECT_NEAR(out[1], c.right, 1e-3f);
    }
    // Relative to a moved listener: the source at the listener's place is full and centred.
    mixer.SetListener({10, 0, 0});
    const auto g = mixer.SpatialGains({10, 0, 0});
    EXPECT_FLOAT_EQ(g.left, 1.0f);
    EXPECT_FLOAT_EQ(g.right, 1.0f);
}

TEST(AudioMixerTest, HalfBlendMixesPlainAndPlacedSound) {
    AudioMixer mixer;
    // No range is set here, so the default minimum distance must also give 1/10 at ten units. The
    // plain half puts 0.5 on both sides, and the placed half adds 0.5 * 0.1 on the right alone.
    mixer.Play(ConstantClip(10, 1.0f), {.spatialBlend = 0.5f, .position = {10, 0, 0}});
    float out[2];
    mixer.Render(out, 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);          // plain half only
    EXPECT_NEAR(out[1], 0.5f + 0.05f, 1e-5f);  // plus the placed half at 1/10
}

TEST(AudioMixerTest, StoppedAndUnknownVoicesReadAsSilent) {
    AudioMixer mixer;
    // Without a clip no voice is started, and 0 is returned in place of a voice id.
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    const auto v = mixer.Play(ConstantClip(100, 1.0f), {});
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // The id of a stopped voice may still be passed in: it reads as time 0 instead of failing.
    EXPECT_EQ(mixer.Time(v), 0.0f);
    // Filled with ones so that the zeros below prove that Render writes silence when no voice is
    // left.
    float out[4] = {1, 1, 1, 1};
    mixer.Render(out, 2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
    // An empty clip ends at once.
    auto empty = std::make_shared<AudioClip>("empty", 1, std::vector<float>{});
    EXPECT_FALSE(mixer.IsPlaying(mixer.Play(empty, {})));
}

// ---------------------------------------------------------------------------------------
// Devices and sources

class AudioDeviceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioDevice::OpenSilent();
    }
    // The device closes after the engine's teardown, so a source still alive at that point can
    // stop its voice on an open mixer.
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioDevice::Close();
    }
};

TEST_F(AudioDeviceTest, SilentDeviceKeepsTimeWithTheFrames) {
    auto* go = engine::GameObject::Create("src");
    auto* src = go->AddComponent<engine::AudioSource>();
    // Set before any frame runs, so that the explicit Play below is what starts the voice.
    src->SetPlayOnAwake(false);
    src->SetClip(ConstantClip(kRate / 2, 1.0f));  // half a second
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Frames(10, 0.025f);
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
    EXPECT_TRUE(src->isPlaying());
    // 21 frames of 0.025 s make 0.525 s, one frame past the end of the half-second clip, so the
    // check does not hang on rounding at exactly 0.5.
    Frames(11, 0.025f);
    EXPECT_FALSE(src->isPlaying());

    src->SetLoop(true);
    src->Play();
    // 30 frames are 0.75 s, which wraps once around the half second and leaves 0.25.
    Frames(30, 0.025f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
    // Deactivating stops it; so does destroying.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(engine::AudioDevice::Mixer().VoiceCount(), 0);
}

TEST_F(AudioDeviceTest, PlacedSourceFollowsItsObjectAndTheListener) {
    auto* ears = engine::GameObject::Create("ears");
    ears->AddComponent<engine::AudioListener>();
    ears->transform()->SetPosition({5, 0, 0});
    auto* go = engine::GameObject::Create("src");
    auto* src = go->AddComponent<engine::AudioSource>();
    src->SetClip(ConstantClip(kRate, 1.0f));
    src->SetSpatialBlend(1.0f);
    src->Play();
    // Moved after Play, so the position known when the voice started is out of date. The frame
    // that follows gives the components the chance to pass on where the objects are now.
    go->transform()->SetPosition({15, 0, 0});
    Frames(1);
    // The source is 10 to the right of the listener at x = 5, hence 1/10 on the right and nothing
    // on the left. If the listener's position had not reached the mixer, the distance would be 15
    // and the gain about 0.067.
    const auto g = engine::AudioDevice::Mixer().SpatialGains(go->transform()->position());
    EXPECT_NEAR(g.right, 0.1f, 1e-5f);
    EXPECT_NEAR(g.left, 0.0f, 1e-5f);
}

TEST(AudioDeviceOpenTest, OpensTheOutputOrFallsBackToSilence) {
    engine::LogCapture cap;
    // An output driver that does not exist: the silent device takes over with a warning.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Any device left open by an earlier test is closed first, so that Open has to choose a driver
    // again under the changed environment.
    engine::AudioDevice::Close();
    EXPECT_EQ(engine::AudioDevice::Open(), engine::AudioDevice::Kind::Silent);
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "playing silently"));
    auto clip = ConstantClip(kRate / 10, 1.0f);
    const auto v = engine::AudioDevice::Mixer().Play(clip, {});
    // This test runs no engine frames, so the silent device is moved on by hand: 0.2 s is past the
    // end of the 0.1 s clip.
    engine::AudioDevice::AdvanceSilent(0.2);
    EXPECT_FALSE(engine::AudioDevice::Mixer().IsPlaying(v));

    // The platform's dummy output runs the real callback path without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioDevice::Close();
    const auto kind = engine::AudioDevice::Open();
    EXPECT_NE(kind, engine::AudioDevice::Kind::Closed);
    // The dummy driver may not be available everywhere, so falling back to silence is accepted
    // too. The name is checked just when a real output was opened.
    if (kind == engine::AudioDevice::Kind::Output) {
        EXPECT_EQ(engine::AudioDevice::outputName(), "dummy");
    }
    engine::AudioDevice::Close();
    // The variable belongs to the whole process; left set, it would decide the driver for later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(engine::AudioDevice::kind(), engine::AudioDevice::Kind::Closed);
}

}  // namespace
