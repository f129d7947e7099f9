// The ads facade against a scripted host: availability polling and its listeners, rewarded
// videos and their single answer, the cool-down after a video, interstitials and the pause.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/AdManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdBridge.h"

namespace Tintwork {
namespace {

using testing_support::FakeAdBridge;

// A tenth of a second per frame keeps long waits cheap, such as 50 s in 500 frames. It also sets
// how finely the tests can place an event.
constexpr float kDt = 0.1f;

// Each test plays both sides of the facade: it calls AdManager as the game does, and makes the
// host answer through bridge. Time moves only through Seconds, so polls, the one-second watchdog
// and the cool-down run at known moments. Pause and Resume stand for the ad covering the game.
class AdManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // -1 switches the cool-down off, so tests that do not study it can ask for videos back to
        // back. The value is static, hence the reset in TearDown as well.
        AdManager::CooldownTime_Video = -1;
        // The fake host goes in before the manager is fetched, so that the manager talks to it and
        // not to the desktop bridge.
        bridge = FakeAdBridge::Install();
        manager = AdManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        AdManager::CooldownTime_Video = -1;
        // A test that fails between Pause and Resume would otherwise leave time standing still for
        // the next one.
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame. 0.7f / 0.1f may come out just below 7, and plain
    // truncation would then run one frame too few.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f), kDt); }
    // The game pauses the way the phone does: the ad manager hears it, then time stands still.
    static void Pause() {
        // The manager is told while time still runs, and Resume likewise tells it before time
        // starts again. What it does in the callback therefore falls before any frame of the new
        // state.
        AdManager::_OnApplicationPauseCallback(true);
        engine::Time::SetTimeScale(0);
    }
    static void Resume() {
        AdManager::_OnApplicationPauseCallback(false);
        engine::Time::SetTimeScale(1);
    }
    FakeAdBridge* bridge = nullptr;
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, PollTellsListenersOnlyChangesWhileCheckNowTellsEveryState) {
    bridge->videoReady = false;
    std::vector<bool> told;
    const engine::HandlerId id =
        AdManager::AddVideoStateChangedListener([&](bool available) { told.push_back(available); });

    Seconds(6.5f);  // two polls, both "not available", as the listener last heard
    EXPECT_TRUE(told.empty());

    bridge->videoReady = true;
    // Polls are about 3 s apart. This reaches 8.5 s, just short of the third one, and the 1.5 s
    // after it crosses it.
    Seconds(2.0f);
    EXPECT_TRUE(told.empty()) << "nothing before the next poll";
    Seconds(1.5f);
    EXPECT_EQ(told, std::vector<bool>{true});
    Seconds(6.0f);
    EXPECT_EQ(told, std::vector<bool>{true}) << "no change, nobody told";

    // Asking directly returns the state and also tells the listeners, changed or not, so a second
    // true arrives.
    EXPECT_TRUE(AdManager::CheckVideoStateNow());
    EXPECT_EQ(told, (std::vector<bool>{true, true}));

    AdManager::RemoveVideoStateChangedListener(id);
    bridge->videoReady = false;
    Seconds(3.5f);
    // The state did change to unavailable and a poll has passed, so the size would be 3 if the
    // listener were still registered.
    EXPECT_EQ(told.size(), 2u);

    // another key is never polled
    std::vector<bool> other;
    AdManager::AddVideoStateChangedListener("reward_unlock", [&](bool a) { other.push_back(a); });
    bridge->videoReady = true;
    Seconds(7.0f);
    EXPECT_TRUE(other.empty());
    // A listener with its own key hears only from a check that names this key.
    AdManager::CheckVideoStateNow("reward_unlock");
    EXPECT_EQ(other, std::vector<bool>{true});
}

TEST_F(AdManagerTest, InterstitialListenersArePolledAFrameAfterTheVideo) {
    std::vector<bool> told;
    AdManager::AddInterstitialADChangedListener([&](bool a) { told.push_back(a); });
    bridge->interstitialReady = true;
    Seconds(3.5f);
    EXPECT_EQ(told, std::vector<bool>{true});
    Pause();
    EXPECT_FALSE(AdManager::CanShowInterstitialAD());
    // The host still reports an interstitial as ready, but during a pause the manager answers no,
    // and the listener is told that answer.
    EXPECT_FALSE(AdManager::CheckInterstitialADStateNow());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AdManagerTest, RewardedVideoAnswersOnceForEachHostOutcome) {
    // The first is a refusal at the request itself; the others accept and report later. The last
    // sends two outcomes for one video, of which the first must count.
    enum class Host { Refuses, Completes, Fails, CompletesThenFails };
    struct Case {
        Host host;
        bool expected;
    };
    for (const Case& c : {Case{Host::Refuses, false}, Case{Host::Completes, true},
                          Case{Host::Fails, false}, Case{Host::CompletesThenFails, true}}) {
        SCOPED_TRACE(static_cast<int>(c.host));
        bridge->acceptVideo = c.host != Host::Refuses;
        std::vector<bool> answers;
        AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
        // The key the host receives when the caller names none.
        EXPECT_EQ(bridge->lastKey, "null");
        if (c.host == Host::Refuses) {
            EXPECT_EQ(answers, std::vector<bool>{false}) << "a refusal answers at once";
            EXPECT_FALSE(AdManager::IsInVideo());
        } else {
            EXPECT_TRUE(AdManager::IsInVideo());
            // a second request while this one is pending is ignored and never answered
            std::vector<bool> ignored;
            // The refused caller gets no false either, so game code must not wait for an answer
            // without checking IsInVideo first.
            AdManager::WatchVideoAD([&](bool ok) { ignored.push_back(ok); });
            EXPECT_TRUE(ignored.empty());
            EXPECT_TRUE(answers.empty());
            if (c.host == Host::Fails) {
                bridge->Fail();
            } else {
                bridge->Complete();
            }
            if (c.host == Host::CompletesThenFails) {
                bridge->Fail();
            }
            EXPECT_EQ(answers, std::vector<bool>{c.expected});
            // Must hold before the loop goes on, since a request left pending would make the next
            // case's request be ignored.
            EXPECT_FALSE(AdManager::IsInVideo());
            bridge->Complete();  // stale host messages reach nobody
            EXPECT_EQ(answers.size(), 1u);
            EXPECT_TRUE(ignored.empty());
        }
    }
}

TEST_F(AdManagerTest, AnswerMayAskForTheNextVideo) {
    int requests = 0;
    std::vector<bool> second;
    AdManager::WatchVideoAD([&](bool) {
        // Asks again from inside the answer. This works only if the manager has dropped the
        // finished request before calling back; otherwise the inner request would count as a
        // second one while pending, and videoRequests would stay at 1.
        ++requests;
        AdManager::WatchVideoAD([&](bool ok) { second.push_back(ok); });
    });
    bridge->Complete();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(bridge->videoRequests, 2);
    bridge->Complete();
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(AdManagerTest, SilentVideoFreesTheNextRequestAfterOneSecondOfGameTime) {
    std::vector<bool> answers;
    AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
    Seconds(0.5f);
    EXPECT_TRUE(AdManager::IsInVideo());
    Seconds(0.7f);
    // 1.2 s have passed without a word from the host, so the request is given up after its one
    // second. The caller gets no answer, only the way for a new request is open.
    EXPECT_FALSE(AdManager::IsInVideo());
    EXPECT_TRUE(answers.empty());
    AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(bridge->videoRequests, 2);
}

TEST_F(AdManagerTest, AnEarlierVideosResetLeavesTheNextVideoRunning) {
    AdManager::WatchVideoAD(nullptr);
    // Timeline: the first request starts at 0 s and completes at 0.3 s, the second starts at 0.5
    // s. The first one's second ends at 1.0 s, the second one's at 1.5 s.
    Seconds(0.3f);
    bridge->Complete();
    Seconds(0.2f);
    std::vector<bool> answers;
    AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
    Seconds(0.7f);  // past the first request's second
    // At 1.2 s a reset left over from the first request would already have cleared this video, if
    // it were not tied to its own request.
    EXPECT_TRUE(AdManager::IsInVideo());
    AdManager::WatchVideoAD(nullptr);
    EXPECT_EQ(bridge->videoRequests, 2) << "no request while one runs";
    Seconds(0.5f);  // past its own second
    EXPECT_FALSE(AdManager::IsInVideo());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AdManagerTest, PausedTimeNeitherFreesAVideoNorShortensTheCooldown) {
    // Where nothing stands the game clock still during a pause, the pause itself stops them.
    AdManager::CooldownTime_Video = 2;
    AdManager::WatchVideoAD(nullptr);
    // Calls the callback directly and not Pause, so the time scale stays 1 and the frames that
    // follow do advance game time.
    AdManager::_OnApplicationPauseCallback(true);
    Seconds(5);
    EXPECT_TRUE(AdManager::IsInVideo());
    AdManager::WatchVideoAD(nullptr);
    EXPECT_EQ(bridge->videoRequests, 1);
    AdManager::_OnApplicationPauseCallback(false);
    // Coming back from the pause with a video pending counts as the return from it and starts the
    // 2 s cool-down.
    ASSERT_TRUE(AdManager::IsVideoInCooldown());
    Seconds(1);
    AdManager::_OnApplicationPauseCallback(true);
    Seconds(5);
    AdManager::_OnApplicationPauseCallback(false);
    EXPECT_TRUE(AdManager::IsVideoInCooldown());
    // 1 s before the pause and 1.2 s now make 2.2 s, past the limit of 2; the 5 s in between do
    // not count.
    Seconds(1.2f);
    EXPECT_FALSE(AdManager::IsVideoInCooldown());
}

TEST_F(AdManagerTest, CooldownAfterReturningFromAVideo) {
    AdManager::CooldownTime_Video = 30;
    std::vector<bool> told;
    AdManager::AddVideoStateChangedListener([&](bool a) { told.push_back(a); });
    Seconds(3.5f);
    ASSERT_EQ(told, std::vector<bool>{true});

    AdManager::WatchVideoAD(nullptr);
    Pause();
    EXPECT_FALSE(AdManager::CanWatchVideoAD()) << "paused";
    Seconds(50);  // time stands still while the video covers the game
    Resume();
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::Video);
    EXPECT_TRUE(AdManager::IsBackFromVideoAD());
    // The false comes from the resume itself, as no frame has run since and so no poll could have
    // sent it.
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "told at once";
    EXPECT_FALSE(AdManager::CanWatchVideoAD());

    Seconds(10);
    Pause();
    Seconds(40);  // paused time does not count
    Resume();
    // This question is measured in real time, which runs on during a pause, while the cool-down
    // below is measured in game time.
    EXPECT_FALSE(AdManager::IsBackFromVideoAD()) << "more than 2 s of real time ago";
    // 10 s and 19 s make 29 of the 30, so videos are still blocked; the next 1.5 s go past the
    // end.
    Seconds(19);
    EXPECT_FALSE(AdManager::CanWatchVideoAD());
    EXPECT_EQ(told.size(), 2u);
    Seconds(1.5f);
    EXPECT_TRUE(AdManager::CanWatchVideoAD());
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(AdManagerTest, NoCooldownWhenSwitchedOff) {
    // Zero and negative values both mean no cool-down.
    for (float cooldown : {-1.0f, 0.0f}) {
        SCOPED_TRACE(cooldown);
        AdManager::CooldownTime_Video = cooldown;
        AdManager::WatchVideoAD(nullptr);
        Pause();
        Resume();
        EXPECT_FALSE(AdManager::IsVideoInCooldown());
        EXPECT_TRUE(AdManager::CanWatchVideoAD());
    }
}

TEST_F(AdManagerTest, CooldownSwitchedOffWhileRunningEndsInsteadOfBlockingVideosForGood) {
    AdManager::CooldownTime_Video = 30;
    AdManager::WatchVideoAD(nullptr);
    Pause();
    Resume();
    ASSERT_TRUE(AdManager::IsVideoInCooldown());
    AdManager::CooldownTime_Video = 0;
    // The setting is looked at again while a cool-down runs, so two frames are enough to end the
    // 30 s one.
    Seconds(0.2f);
    EXPECT_FALSE(AdManager::IsVideoInCooldown());
    EXPECT_TRUE(AdManager::CanWatchVideoAD());
}

TEST_F(AdManagerTest, InterstitialThatCoversTheGameReportsTheReturnOnce) {
    int finished = 0;
    // The added amounts tell the outcomes apart: 1 for a true answer, 100 for a false one, 1000
    // for the second request's callback. A total of 1 proves one true answer and nothing else.
    AdManager::ShowInterstitialAD([&](bool ok) { finished += ok ? 1 : 100; });
    EXPECT_TRUE(AdManager::IsInInterstitial());
    AdManager::ShowInterstitialAD([&](bool) { finished += 1000; });  // pending: ignored
    EXPECT_EQ(bridge->interstitialRequests, 1);
    Seconds(0.5f);
    Pause();
    Seconds(5);
    EXPECT_EQ(finished, 0);
    Resume();
    // The host sends no outcome here; the resume after the covered time is what answers the
    // caller.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::InterstitialAD);
    EXPECT_TRUE(AdManager::IsBackFromInterstitialAD());
    Seconds(2);  // the watchdog was stopped by the pause
    Pause();
    Resume();
    EXPECT_EQ(finished, 1);
    // This pause had no ad behind it, so the return type is set back and does not keep the last
    // ad's value.
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::None);
}

TEST_F(AdManagerTest, InterstitialThatNeverShowsIsClearedAfterOneSecondWithoutAnswer) {
    engine::LogCapture cap;
    int finished = 0;
    AdManager::ShowInterstitialAD([&](bool) { ++finished; });
    Seconds(0.8f);
    EXPECT_TRUE(AdManager::IsInInterstitial());
    Seconds(0.4f);
    EXPECT_FALSE(AdManager::IsInInterstitial());
    // The warning says that the interstitial did not play.
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "插屏广告没有播放出来!"));
    Pause();
    Resume();
    // The callback went with the cleared request, so a later ordinary pause and resume must not be
    // taken for the ad's return.
    EXPECT_EQ(finished, 0);

    // a refused request answers nothing and leaves the manager free for the next one
    bridge->acceptInterstitial = false;
    AdManager::ShowInterstitialAD([&](bool) { ++finished; });
    EXPECT_FALSE(AdManager::IsInInterstitial());
    bridge->acceptInterstitial = true;
    AdManager::ShowInterstitialAD(nullptr);
    // The refused request reached the host as well: one silent, one refused and one accepted make
    // 3.
    EXPECT_EQ(bridge->interstitialRequests, 3);
}

TEST_F(AdManagerTest, RepeatedPauseReportsAreHeardOnce) {
    AdManager::CooldownTime_Video = 30;
    AdManager::WatchVideoAD(nullptr);
    AdManager::_OnApplicationPauseCallback(true);
    AdManager::_OnApplicationPauseCallback(true);
    AdManager::_OnApplicationPauseCallback(false);
    AdManager::_OnApplicationPauseCallback(false);  // a second source reporting the same resume
    // If the second resume were handled too, it would look like a return with no ad pending and
    // set the type to None.
    EXPECT_EQ(AdManager::lastReturnType(), AdManager::ReturnType::Video);
    EXPECT_TRUE(AdManager::IsVideoInCooldown());
}

TEST_F(AdManagerTest, DesktopBridgeHasNoAds) {
    // Drops the fake host, so the manager fetched next runs on the desktop bridge. The fixture's
    // bridge and manager pointers are not used after this.
    engine::Application::ResetForTests();
    AdManager::Instance();
    EXPECT_FALSE(AdManager::CanWatchVideoAD());
    EXPECT_FALSE(AdManager::CanShowInterstitialAD());
    EXPECT_FALSE(AdManager::CanShowBannerAD());
    std::vector<bool> answers;
    AdManager::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
    // With no ads the request is refused, and a refusal answers false at once, so game code needs
    // no special path for the desktop.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdManagerTest, BannerIsShownAtTheBottom) {
    engine::LogCapture cap;
    AdManager::ShowOrHideBannerAD(true);
    EXPECT_TRUE(bridge->bannerShown);
    EXPECT_EQ(bridge->bannerLayout, SDK::SDKTargetLayout::ADPOS_BOTTOM);
    // The log line must contain this text, which announces the attempt to show the banner.
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "try 显示Banner广告"));
    AdManager::ShowOrHideBannerAD(false);
    EXPECT_FALSE(bridge->bannerShown);
}

}  // namespace
}  // namespace Tintwork
