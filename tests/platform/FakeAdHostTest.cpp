// Ads on the desktop through the fake ad host: the desktop bridge sends the phone hosts' named
// calls to it, it covers the game (pauses the app) for a set time, and it answers through the
// bridge's message queue. The ad manager on top pays a rewarded video once, whatever the host
// sends, and takes no request while one runs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/AdManager.h"
#include "platform/FakeAdHost.h"
#include "platform/SDK_Desktop.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"

namespace Tintwork {
namespace {

using SDK::FakeAdHost;

// Length of one simulated frame in seconds.
constexpr float kDt = 0.1f;

// What the rest of the game hears of the app's pause and resume.
class PauseRecorder : public engine::Component {
public:
    // In order of arrival: true for a pause, false for a resume.
    std::vector<bool> heard;

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class FakeAdHostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Game::Loop::MainLoop::Init();
        // The cooldown is static and outlives a test, so it is set here and again in TearDown. It
        // must not block the videos that these tests request back to back.
        AdManager::CooldownTime_Video = -1;
        bridge =
            engine::GameObject::Create("(singleton)SDKManager")->AddComponent<SDK::SDK_Desktop>();
        host = std::make_shared<FakeAdHost>(FakeAdHost::Settings{});
        // The host is shared with the bridge, so the tests can change its settings and read its
        // counters while the bridge calls it.
        bridge->SetAdHost(host);
        pauses = engine::GameObject::Create("listener")->AddComponent<PauseRecorder>();
        ASSERT_NE(AdManager::Instance(), nullptr);
    }
    void TearDown() override {
        AdManager::CooldownTime_Video = -1;
        EngineTest::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame: 1.5 s gives 15 frames. Without it a quotient just
    // under 15 would be cut to 14.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f), kDt); }

    SDK::SDK_Desktop* bridge = nullptr;
    std::shared_ptr<FakeAdHost> host;
    PauseRecorder* pauses = nullptr;
};

TEST_F(FakeAdHostTest, RewardedVideoCoversTheGameAndPaysOnceForItsOutcome) {
    struct Case {
        FakeAdHost::Outcome outcome;
        bool answerBeforeResume;
        bool paid;
    };
    // All four combinations of outcome and order. Only the outcome may decide the payment; whether
    // the answer comes before or after the resume must make no difference.
    const Case cases[] = {{FakeAdHost::Outcome::Complete, true, true},
                          {FakeAdHost::Outcome::Complete, false, true},
                          {FakeAdHost::Outcome::Fail, true, false},
                          {FakeAdHost::Outcome::Fail, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "paid " << c.paid << ", answer before resume " << c.answerBeforeResume);
        host->settings().outcome = c.outcome;
        host->settings().answerBeforeResume = c.answerBeforeResume;
        pauses->heard.clear();
        // The same host serves all cases, so its counter is compared with the value at the start
        // of the case.
        const int shownBefore = host->videosShown();

        ASSERT_TRUE(AdManager::CanWatchVideoAD()) << "a fake video is always ready";
        std::vector<bool> answers;
        AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(host->videosShown(), shownBefore + 1);
        // The pause must not reach the game while WatchVideoAD is still on the stack; it comes
        // with the next frame.
        EXPECT_TRUE(pauses->heard.empty()) << "not inside the call";

        Frames(1, kDt);
        EXPECT_EQ(pauses->heard, std::vector<bool>{true}) << "the ad covers the game";
        EXPECT_FALSE(AdManager::CanWatchVideoAD());

        // No request reaches the host while the video runs, also after more than the second
        // that frees a silent video: game time runs on here, but the app is paused.
        Seconds(1.5f);
        // 0.1 + 1.5 = 1.6 s have passed and the video still runs. The further 1.0 s below makes
        // 2.6 s, which is past its end.
        EXPECT_TRUE(AdManager::IsInVideo());
        std::vector<bool> ignored;
        // The refused request must stay silent: its callback is not even called with false, as the
        // last check of the loop shows.
        AdManager::WatchVideoAD([&](bool ok) { ignored.push_back(ok); });
        EXPECT_EQ(host->videosShown(), shownBefore + 1);
        EXPECT_TRUE(answers.empty());

        Seconds(1.0f);
        EXPECT_EQ(answers, std::vector<bool>{c.paid});
        EXPECT_EQ(pauses->heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::Video);
        EXPECT_FALSE(AdManager::IsInVideo());
        EXPECT_FALSE(host->IsShowing());

        // The host repeats its answer: nobody is paid again.
        SDK::SDKManager::SendMessageToBridge("onVideoComplete", "again");
        SDK::SDKManager::SendMessageToBridge("onVideoFailed", "again");
        Frames(3, kDt);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_TRUE(ignored.empty());
    }
}

TEST_F(FakeAdHostTest, AnAnswerTheHostSentTwiceDoesNotPayTheNextVideo) {
    // The host sends its answer twice at once, and the answer's callback asks for the next
    // video before the repeat is handled; or a repeat arrives late, after the next request.
    enum class Repeat { AtOnce, Late };
    // Both orders are tried because the next request is already open when the repeat is handled,
    // and an answer carries nothing here that ties it to one video.
    for (Repeat repeat : {Repeat::AtOnce, Repeat::Late}) {
        SCOPED_TRACE(static_cast<int>(repeat));
        host->settings().answerTwice = repeat == Repeat::AtOnce;
        std::vector<bool> first;
        std::vector<bool> second;
        const auto askSecond = [&] {
            AdManager::WatchVideoAD([&](bool ok) { second.push_back(ok); });
        };
        AdManager::WatchVideoAD([&](bool ok) {
            first.push_back(ok);
            // Asking from inside the callback puts the new request ahead of the repeat that is
            // still waiting in the queue.
            if (repeat == Repeat::AtOnce) {
                askSecond();
            }
        });
        // Read after the first request, so one more than this means that exactly the second video
        // was shown.
        const int shown = host->videosShown();
        // Long enough for the first video to end and answer, but too short for a second one
        // started from its callback to finish.
        Seconds(2.5f);
        ASSERT_EQ(first, std::vector<bool>{true});
        // Switched off before the second video answers, so that its own answer comes once.
        host->settings().answerTwice = false;
        if (repeat == Repeat::Late) {
            // The repeat is queued before the second request but handled after it, in the frames
            // below.
            SDK::SDKManager::SendMessageToBridge("onVideoComplete", "again");
            askSecond();
        }
        // Two frames deliver the waiting message but are far too short for the second video to
        // end, so an answer in "second" at this point could only be the repeat.
        Frames(2, kDt);
        EXPECT_EQ(host->videosShown(), shown + 1) << "the next video was asked for";
        EXPECT_TRUE(second.empty()) << "the repeated answer is not the next video's";
        Seconds(2.5f);
        EXPECT_EQ(second, std::vector<bool>{true}) << "the next video pays for itself";
        EXPECT_EQ(first.size(), 1u);
    }
}

TEST_F(FakeAdHostTest, InterstitialCoversTheGameAndReportsTheReturn) {
    engine::LogCapture cap;
    EXPECT_TRUE(AdManager::CanShowInterstitialAD());
    int finished = 0;
    // One number holds count and kind: a single success gives 1, a second success would give 2,
    // and a failure adds 100.
    AdManager::ShowInterstitialAD([&](bool ok) { finished += ok ? 1 : 100; });
    EXPECT_TRUE(AdManager::IsInInterstitial());
    EXPECT_EQ(host->interstitialsShown(), 1);
    Seconds(1.5f);
    // The first text says that an interstitial was detected, the second that it did not play. The
    // manager must have noticed the ad while it still covers the game.
    EXPECT_TRUE(cap.Contains("检测到插屏广告!"));
    EXPECT_FALSE(cap.Contains("插屏广告没有播放出来!"));
    EXPECT_EQ(finished, 0);
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pauses->heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::InterstitialAD);
}

TEST_F(FakeAdHostTest, AnAppPausedBeforeTheAdStaysPaused) {
    engine::Application::SetPaused(true);  // the window was minimised
    // Called on the host directly, so only the host's own handling of the pause is tested, without
    // the ad manager.
    host->Call("ShowRewardVideo", {std::string("null")});
    Seconds(3.0f);
    EXPECT_FALSE(host->IsShowing());
    EXPECT_TRUE(engine::Application::IsPaused());
    // The single entry is the pause from the minimised window. The ad adds no second pause, and
    // its end must not resume an app that it did not pause.
    EXPECT_EQ(pauses->heard, std::vector<bool>{true});
}

TEST_F(FakeAdHostTest, BannerIsNotedAndTheHostRefusesASecondAd) {
    EXPECT_TRUE(AdManager::CanShowBannerAD());
    AdManager::ShowOrHideBannerAD(true);
    EXPECT_TRUE(host->bannerShown());
    AdManager::ShowOrHideBannerAD(false);
    EXPECT_FALSE(host->bannerShown());

    engine::LogCapture cap;
    // Going past the ad manager, which would hold back a second request itself, shows that the
    // host refuses it too.
    host->Call("ShowRewardVideo", {std::string("null")});
    host->Call("ShowInterstitialAD", {std::string("null"), 0, 0});
    EXPECT_EQ(host->interstitialsShown(), 0);
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "interstitial refused: an ad is showing"));
    // A call the host does not know answers false and leaves a warning with its name.
    EXPECT_FALSE(host->CallBool("IsPushOn", {}));
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "FakeAdHost: no fake for IsPushOn"));
}

TEST(FakeAdHostSettings, ReadFromTheTwoSettingTexts) {
    using Outcome = FakeAdHost::Outcome;
    struct Case {
        const char* on;
        const char* seconds;
        std::optional<Outcome> outcome;  // none: fake ads off
        double expectedSeconds;
        bool warns;
    };
    // A null pointer stands for a setting that is not there. With ads off the seconds are not
    // looked at. A length that is negative, too large, not a number or followed by other text is
    // replaced by 2 seconds with a warning, and the ads stay on.
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt, 0, false},
        {"", "5", std::nullopt, 0, false},
        {"0", nullptr, std::nullopt, 0, false},
        {"off", nullptr, std::nullopt, 0, false},
        {"1", nullptr, Outcome::Complete, 2, false},
        {"on", "", Outcome::Complete, 2, false},
        {"complete", "0.5", Outcome::Complete, 0.5, false},
        {"fail", "10", Outcome::Fail, 10, false},
        {"yes\nFAKE", nullptr, std::nullopt, 0, true},
        {"1", "soon", Outcome::Complete, 2, true},
        {"1", "-1", Outcome::Complete, 2, true},
        {"1", "601", Outcome::Complete, 2, true},
        {"1", "nan", Outcome::Complete, 2, true},
        {"1", "3s", Outcome::Complete, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.on ? c.on : "(unset)") << " / " << (c.seconds ? c.seconds : "(unset)"));
        engine::LogCapture cap;
        const std::optional<FakeAdHost::Settings> read = FakeAdHost::ReadSettings(c.on, c.seconds);
        // Fatal, because the checks below read both optionals and need them to agree.
        ASSERT_EQ(read.has_value(), c.outcome.has_value());
        if (read) {
            EXPECT_EQ(read->outcome, *c.outcome);
            EXPECT_DOUBLE_EQ(read->seconds, c.expectedSeconds);
        }
        EXPECT_EQ(cap.Count(engine::LogType::Warning), c.warns ? 1u : 0u);
        // The case "yes\nFAKE" is the one at stake: a line break in the setting must not be copied
        // into the log, where it would look like a second entry.
        for (const engine::LogEntry& entry : cap.Entries()) {
            EXPECT_EQ(entry.message.find('\n'), std::string::npos) << "one line per warning";
        }
    }
}

}  // namespace
}  // namespace Tintwork
