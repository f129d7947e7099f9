// The paint-pot offer's timing on game time and the painting statistics, beside a paint
// controller with a small picture, a scripted ad host and settings of the test's own.

#include <gtest/gtest.h>

#include <chrono>

#include "PaintHintFixture.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "paint/painting/PaintListener.h"

namespace Tintwork {
namespace {

using Testing::PaintHelpTest;

// One colour of 50 one-cell areas and one colour of a single area.
std::shared_ptr<PaintTextureData> ManyAreasPicture() {
    std::vector<std::string> rows(32, std::string(32, '#'));
    std::map<char, Testing::FixtureArea> areas;
    // 51 distinct characters for 51 areas
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";
    // Places one-cell areas on every other cell, 15 to a row, so '#' cells keep them apart. Area
    // 50 lands at x = 1 + 2 * 5 = 11, r = 1 + 2 * 3 = 7, and it alone gets group 2.
    for (int i = 0; i < 51; ++i) {
        const int x = 1 + 2 * (i % 15);
        const int r = 1 + 2 * (i / 15);
        rows[r][x] = keys[i];
        areas[keys[i]] = {i, i < 50 ? 1 : 2, {200, 40, 40, 255}};
    }
    return Testing::MakePicture(rows, areas);
}

// Puts a real PaintListener beside the controller and notes the game time and arguments of each
// offer. Tests drive it by raising the global events and running frames, not by waiting.
class PaintListenerTest : public PaintHelpTest {
protected:
    void SetUp() override {
        PaintHelpTest::SetUp();
        // wall time follows the frames, as it would on a device
        engine::Time::SetWallClock([] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(
                static_cast<long long>(engine::Time::realtimeSinceStartup() * 1000.0)));
        });
        // The component's Start runs with a later frame, so the settings source set on the next
        // line is in place before Start reads it. Tests can still add settings to config until
        // then.
        listener = controller->gameObject()->AddComponent<PaintListener>();
        listener->SetConfigSource(&config);
        // The handler captures this fixture, so its id is kept for TearDown to remove it from the
        // global event before the fixture goes away.
        offerId = GameResponse::Paint::onADAwardHintShow.Add([this](ADAwardHintShowArgs& args) {
            offers.push_back(static_cast<float>(engine::Time::time()));
            lastOffer = args;
        });
    }
    // Undoes SetUp in reverse: the offer handler and the wall clock go first, while the base scene
    // still stands.
    void TearDown() override {
        GameResponse::Paint::onADAwardHintShow.Remove(offerId);
        engine::Time::SetWallClock(nullptr);
        PaintHelpTest::TearDown();
    }
    // Game time since the picture opened, at each offer.
    std::vector<int> OfferSeconds() const {
        std::vector<int> s;
        for (float t : offers)
            s.push_back(static_cast<int>(t - openedAt + 0.05f));
        return s;
    }
    void OpenPicture(std::shared_ptr<PaintTextureData> pic) {
        Open(pic);
        // Taken after Open has run its frames, including the one that raises the init-finish
        // event, so offer times count from about when the timers start. A test that skips
        // OpenPicture leaves openedAt at 0.
        openedAt = static_cast<float>(engine::Time::time());
    }
    static void Hide() {
        PopVideoHideArgs args;
        args.reason = PopVideoHideReason::TimeEnd;
        UIResponse_KW::onPopVideoHide.Raise(args);
    }
    static void Select(int group) {
        ClickColorBlockArgs args;
        args.groudId = group;
        UIResponse::onClickColorBlock.Raise(args);
    }
    void Exit(bool withRuntimeData) {
        ExitPaintArgs args;
        args.picNameID = "help_fixture";
        args.runtimeData = withRuntimeData ? controller->GetCurrentRuntimeData() : nullptr;
        GameResponse::Paint::onExitPaint.Raise(args);
    }

    ExtraConfigManager config;
    PaintListener* listener = nullptr;
    engine::HandlerId offerId = 0;
    std::vector<float> offers;
    ADAwardHintShowArgs lastOffer;
    float openedAt = 0;
};

TEST_F(PaintListenerTest, FirstOfferAfter30SecondsThenEvery120AfterTheHide) {
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    Seconds(29.5f);
    EXPECT_TRUE(offers.empty());
    Seconds(1.0f);
    EXPECT_EQ(OfferSeconds(), std::vector<int>{30});
    EXPECT_EQ(lastOffer.awardCount, 0);
    EXPECT_FALSE(lastOffer.shouldKeepStay);
    EXPECT_FLOAT_EQ(lastOffer.keepTime, 15);
    EXPECT_TRUE(lastOffer.isStartCountTime) << "idle for 30 s still counts as active";
    EXPECT_EQ(analytics.Of("Image_click", "pos2_pop").size(), 1u);

    Seconds(60);  // the offer stays up: no timers meanwhile
    EXPECT_EQ(offers.size(), 1u);
    Hide();
    // 30.5 + 60 s have passed at the hide, so the 120 s run from 90.5 to 210.5. This step stops at
    // 210.0, just short of it.
    Seconds(119.5f);
    EXPECT_EQ(offers.size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(OfferSeconds(), (std::vector<int>{30, 210}));
    EXPECT_FALSE(lastOffer.isStartCountTime) << "nobody tapped for 210 s";
}

TEST_F(PaintListenerTest, NoVideoKeepsTheTimersRunningForTheNextThreshold) {
    bridge->videoReady = false;
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    // Passes the 30 s threshold while the host has no video: the try fails, yet checking goes on.
    Seconds(35);
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(listener->IsChecking());
    bridge->videoReady = true;
    Seconds(120);
    EXPECT_EQ(OfferSeconds(), std::vector<int>{150}) << "30 s + 120 s from the failed try";
}

TEST_F(PaintListenerTest, ManyAreasLeftBringTheOfferEarlyAndTheGapPostponesTheNext) {
    OpenPicture(ManyAreasPicture());
    // Colour 1 has exactly the 50 unpainted areas that the default settings ask for, which
    // shortens the wait to 10 s. Without a selected colour the test could not rely on the early
    // offer.
    Select(1);
    Seconds(9.5f);
    EXPECT_TRUE(offers.empty());
    Seconds(1.0f);
    ASSERT_EQ(OfferSeconds(), std::vector<int>{10});

    Hide();  // at once: the next early offer would come 10 s later, inside the 30 s gap
    Seconds(10.5f);
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_TRUE(listener->IsAwardPostponed());
    EXPECT_FALSE(listener->IsChecking());
    // Brings the clock to 10.5 + 10.5 + 19.5 = 40.5 s, just past the end of the gap that followed
    // the offer at 10 s.
    Seconds(19.5f);  // postponed by the 20 missing seconds, not dropped
    EXPECT_EQ(OfferSeconds(), (std::vector<int>{10, 40}));

    // a tap within the idle limit makes the offer count down at once
    Hide();
    PaintArea(50);  // the other colour: the selected one keeps its 50 areas
    // The early threshold comes 10 s after the hide but again falls inside the gap, so 31 s are
    // needed to see the postponed offer.
    Seconds(31);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_TRUE(lastOffer.isStartCountTime);
}

TEST_F(PaintListenerTest, FinishedPictureNeverStartsTheTimers) {
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    // Opening has already raised init-finish for an unfinished picture. This second event, marked
    // finished, must stop the checking that the first one began.
    PaintInitFinishArgs args;
    args.picNameID = "help_fixture";
    args.isFinishPaint = true;
    args.runtimeData = controller->GetCurrentRuntimeData();
    GameResponse::Paint::onPaintInitFinish.Raise(args);
    EXPECT_FALSE(listener->IsChecking());
    Seconds(200);
    EXPECT_TRUE(offers.empty());
}

TEST_F(PaintListenerTest, PostponedOfferIsDroppedWhenThePaintingEnds) {
    enum class End { Exit, Finish, Disable };
    for (End end : {End::Exit, End::Finish, End::Disable}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Needed after a Disable round. It is last in the list now, but this keeps the rounds
        // independent of their order.
        listener->SetEnabled(true);
        // The lambda returns the address of a static, so the reference given to Raise outlives the
        // lambda. The event begins a new painting each round, which brings back the 30 s first
        // threshold instead of the 120 s one.
        GameResponse::Paint::onPaintInitFinish.Raise(*[&] {
            static PaintInitFinishArgs args;
            args.picNameID = "help_fixture";
            args.runtimeData = controller->GetCurrentRuntimeData();
            return &args;
        }());
        offers.clear();
        Seconds(30.5f);  // first offer
        ASSERT_EQ(offers.size(), 1u);
        Hide();
        // Called directly about half a second after the offer, well inside the 30 s gap, so the
        // attempt has to wait.
        listener->_DoHintAward();  // a second attempt right away: postponed
        ASSERT_TRUE(listener->IsAwardPostponed());
        if (end == End::Exit) {
            Exit(false);
        } else if (end == End::Finish) {
            FinishAllPaintArgs fin;
            GameResponse::Paint::onFinishAllPaint.Raise(fin);
        } else {
            listener->SetEnabled(false);
        }
        EXPECT_FALSE(listener->IsAwardPostponed());
        // 40 s is longer than the 30 s gap, so a postponed offer that survived would show here,
        // but shorter than the regular 120 s wait.
        Seconds(40);
        EXPECT_EQ(offers.size(), 1u) << "no offer after the painting ended";
    }
}

TEST_F(PaintListenerTest, HabitStepsAreSentInOrderOncePerPicture) {
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    // With callEvent false this area is painted without a tap event, so the next call makes the
    // listener see two of six areas at once and pass the 0.1 and 0.3 steps together.
    PaintArea(0, false);
    PaintArea(1);  // one tap event: 0 % -> 33 %, the first colour complete
    auto habits = analytics.Of("habit");
    ASSERT_EQ(habits.size(), 2u);
    EXPECT_DOUBLE_EQ(std::get<double>(*habits[0].Find("progress")), 0.1);
    EXPECT_DOUBLE_EQ(std::get<double>(*habits[1].Find("progress")), 0.3);
    EXPECT_EQ(habits[0].Text("type"), "color");
    PaintArea(2);  // 50 %: one of three painted areas lies in an unfinished colour
    PaintArea(4);  // still 66 %
    habits = analytics.Of("habit");
    ASSERT_EQ(habits.size(), 3u);
    EXPECT_DOUBLE_EQ(std::get<double>(*habits[2].Find("progress")), 0.5);
    EXPECT_EQ(habits[2].Text("type"), "other");  // 2 of 3
    // Four areas are painted now: two in the finished colour 1 and one each in the unfinished
    // colours 2 and 3, which makes 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(
        PaintListener::HabitChecker::CalcHabitParam(*controller->GetCurrentRuntimeData()), 0.5f);
}

TEST_F(PaintListenerTest, StartAndExitStatistics) {
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    auto paints = analytics.Of("image_paint");
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].Keys(), (std::vector<std::string>{"pic_id", "type", "painting_start",
                                                          "playDays", "event_type", "event_id"}));
    EXPECT_EQ(paints[0].Int("painting_start"), 0);

    Exit(false);  // without runtime data nothing is measured
    EXPECT_EQ(analytics.Of("image_paint").size(), 1u);

    // Starts a second measurement and sends another start entry, so the exit entry below is the
    // third, at index 2. No frame runs until the 12.5 s, which keeps the duration exact.
    GameResponse::Paint::onPaintInitFinish.Raise(*[&] {
        static PaintInitFinishArgs args;
        args.picNameID = "help_fixture";
        args.runtimeData = controller->GetCurrentRuntimeData();
        return &args;
    }());
    for (int id : {0, 1, 2, 3})
        PaintArea(id);
    Seconds(12.5f);
    EXPECT_NEAR(listener->GetDurationFromPaintStart(), 12.5f, 0.01f);
    EXPECT_NEAR(controller->GetDurationFromPaintStart(), 12.5f, 0.01f);
    Exit(true);
    paints = analytics.Of("image_paint");
    ASSERT_EQ(paints.size(), 3u);
    const auto& exit = paints[2];
    EXPECT_EQ(exit.Int("painting_start"), 0);
    EXPECT_EQ(exit.Int("painting_quit"), 2);  // 4 of 6
    EXPECT_EQ(exit.Int("painted"), 2);
    // Whole seconds: the 12.5 s measured above are reported as 12.
    EXPECT_EQ(exit.Int("painted_time"), 12);
    EXPECT_EQ(exit.Find("event_type"), nullptr);
}

TEST_F(PaintListenerTest, SettingsAreReadFromTheExtraConfiguration) {
    Seconds(0.1f);  // Start reads the (empty) settings
    EXPECT_TRUE(listener->checkHintSwitch());
    EXPECT_EQ(listener->hintKeepTime(), 15);
    EXPECT_EQ(listener->targetTimeGlobalInterval(), 300);

    config.AddConfig("bucket", "switch", "0");
    config.AddConfig("bucket", "duration", "20");
    config.AddConfig("bucket", "startTime", "x");  // not a number: unchanged
    config.AddConfig("bucket", "gap", "0");
    config.AddConfig("PopupAdControl", "OnTime", "240");
    config.AddConfig("PopupAdControl", "Switch", "");  // empty: unchanged
    // Must exist before the refresh is raised, since the listener logs its settings while handling
    // that event.
    engine::LogCapture cap;
    Hub::Raise(GameResponse::Common::onRefreshExtraConfig, RefreshExtraConfigArgs{});
    EXPECT_FALSE(listener->checkHintSwitch());
    EXPECT_EQ(listener->hintKeepTime(), 20);
    EXPECT_EQ(listener->hintAvalidTime(), 30);
    // A zero is a valid number and replaces the default gap, unlike the unreadable or empty
    // values, which leave theirs alone.
    EXPECT_EQ(listener->hintPopMinInterval(), 0);
    EXPECT_EQ(listener->targetTimeGlobalInterval(), 240);
    EXPECT_TRUE(listener->switchHintAward());
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "False,20, 30, 30, 120, 0"));

    struct Case {
        const char* color;
        int count;
        int seconds;
    };
    // The value counts only with exactly two parts around '&': "40" and "40&10&5" leave both
    // defaults, 50 and 10. With two parts each is read on its own, so "x&7" changes only the
    // seconds and "33&" only the count.
    for (const Case& c : {Case{"40", 50, 10}, Case{"40&10&5", 50, 10}, Case{"40&12", 40, 12},
                          Case{"x&7", 50, 7}, Case{"&", 50, 10}, Case{"33&", 33, 10}}) {
        SCOPED_TRACE(c.color);
        ExtraConfigManager own;
        own.AddConfig("bucket", "color", c.color);
        // A new listener per case, because an unreadable part keeps the old value: reused after
        // "40&12", "x&7" would give 40 instead of the default 50.
        PaintListener* fresh = controller->gameObject()->AddComponent<PaintListener>();
        fresh->SetConfigSource(&own);
        fresh->_RefreshConfigData();
        EXPECT_EQ(fresh->hintChangeColorCount(), c.count);
        EXPECT_EQ(fresh->hintChangeColorTime(), c.seconds);
        EXPECT_TRUE(fresh->checkHintSwitch()) << "a missing switch counts as on";
        // The listener points at own, which ends with this round, so it has to be destroyed first.
        engine::DestroyImmediate(fresh);
    }
}

TEST_F(PaintListenerTest, SwitchedOffOfferNeverShows) {
    // Added before the first frame, so Start already reads the switch as off.
    config.AddConfig("bucket", "switch", "0");
    OpenPicture(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    // Long enough to pass both the 30 s threshold and the one 120 s later, with a video ready the
    // whole time.
    Seconds(200);
    EXPECT_TRUE(offers.empty());
}

}  // namespace
}  // namespace Tintwork
