/*
 * Exercises the listeners that answer the game's hub events: the rating prompt, the
 * finished-picture count, the way back to the previous window, app-link messages and the request
 * for the loading window. Most tests create a listener, call Init so that it takes part in the
 * events, raise events and look at its answers. Preferences, the extra configuration and a few
 * static flags are shared by the whole process, so they are put back after use.
 */
#include "game/root/MainListener.h"
#include "game/root/MainListener_KW.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/MainListenerFlags.h"
#include "game/common/UIResponse.h"
#include "platform/SDKDefine.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Tintwork::ExtraConfigManager;
using Tintwork::MainListener;
using Tintwork::MainListener_KW;

class MainListenerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every test gets an empty preferences folder, so counts stored by one cannot reach the
        // next.
        engine::PlayerPrefs::UseFolder(m_dir.Path());
    }
    void TearDown() override {
        // The rating rule reads the process's one store: back to the built-in values.
        ExtraConfigManager::Instance().InitDefaultConfig();
        engine::PlayerPrefs::UseFolder({});
        EngineTest::TearDown();
    }
    engine_test::TempFolder m_dir;
};

TEST_F(MainListenerTest, TheRatingPromptFollowsTheFinishedCountAndTheServerRule) {
    struct Row {
        const char* rate;  // the pushed "Rate" value; empty: the built-in 1, 5, 3
        int finished;
        int stars;
        bool shown;
    };
    // With the built-in 1, 5, 3 the prompt comes at 5 finished pictures and then at every third: 8
    // and 11 match, while 6 is one past the first and does not. A LoopRate of 0 leaves only the
    // first prompt, and -1 shows it at each row past the first, 6 and 9. FirstRate 20 puts 8 below
    // the threshold.
    const std::vector<Row> rows = {
        {"", 4, 0, false},
        {"", 5, 0, true},
        {"", 6, 0, false},
        {"", 8, 0, true},
        {"", 11, 0, true},
        {"", 8, 4, false},  // stars given: never again
        {"RateSwitch,0", 5, 0, false},
        {"LoopRate,0", 5, 0, true},
        {"LoopRate,0", 8, 0, false},
        {"LoopRate,-1", 6, 0, true},
        {"LoopRate,-1", 9, 0, true},
        {"FirstRate,20", 8, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.rate) + " at " + std::to_string(row.finished));
        ExtraConfigManager& config = ExtraConfigManager::Instance();
        // The configuration is one store for the process; without this reset a pushed value such
        // as "RateSwitch,0" would carry over into the following rows.
        config.InitDefaultConfig();
        if (row.rate[0] != '\0') {
            config.ParseAdConfigStr("Rate", row.rate, true);
        }
        // Stored before the listener is created, which takes both numbers from the preferences.
        Game::GamePrefs::SetInt(MainListener_KW::kFinishPicCountKey, row.finished);
        Game::GamePrefs::SetInt(MainListener_KW::kCommentStarCountKey, row.stars);
        MainListener_KW listener;
        listener.Init();
        EXPECT_EQ(listener.OnPaintPlaybackHelperPlayFinish(), row.shown);
    }
}

TEST_F(MainListenerTest, FinishedPicturesAreCountedAcrossStarts) {
    {
        // The inner scope ends this listener before the next one starts, so the second can know
        // the count only from the preferences.
        MainListener_KW listener;
        listener.Init();
        Tintwork::Hub::Raise(Tintwork::GameResponse::Paint::onFinishAllPaint,
                             Tintwork::FinishAllPaintArgs{});
        Tintwork::Hub::Raise(Tintwork::GameResponse::Paint::onFinishAllPaint,
                             Tintwork::FinishAllPaintArgs{});
        EXPECT_EQ(listener.finishCount(), 2);
    }
    MainListener_KW next;
    next.Init();
    EXPECT_EQ(next.finishCount(), 2);
}

TEST_F(MainListenerTest, TheBackHandlerRunsOnceAndAnEmptyOneIsIgnored) {
    MainListener_KW listener;
    listener.Init();
    int runs = 0;
    listener.BackToWindowHandler([&runs] { ++runs; });
    listener.BackToWindowHandler(nullptr);  // keeps the stored one
    Tintwork::Hub::Raise(
        Tintwork::UIResponse::onClickDetailBtn,
        Tintwork::ClickDetailBtnArgs{"pic", Tintwork::ClickDetailBtnName::clickShare});
    // Sharing from the detail window is not leaving it, so the handler stays stored.
    EXPECT_EQ(runs, 0);
    Tintwork::Hub::Raise(
        Tintwork::UIResponse::onClickDetailBtn,
        Tintwork::ClickDetailBtnArgs{"pic", Tintwork::ClickDetailBtnName::clickClose});
    EXPECT_EQ(runs, 1);
    // The close click has used up the handler, so a direct call finds nothing to run and the count
    // stays at 1.
    listener.BackToWindow();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(listener.HasBackToWindowHandler());
}

TEST_F(MainListenerTest, ClosingTheCompletionOfAPictureFromMyWorksKeepsTheBackHandler) {
    MainListener_KW listener;
    listener.Init();
    int runs = 0;
    listener.BackToWindowHandler([&runs] { ++runs; });
    auto clicked = std::make_shared<Tintwork::ClickPaintedArgs>(nullptr, "mine");
    // The origin of the picture is read from this shared value at the moment of the close: "mine"
    // keeps the handler for later, "gallery" runs it at once.
    Tintwork::UIResponse::clickPaintedArgs = clicked;
    Tintwork::Hub::Raise(
        Tintwork::UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{"pic", Tintwork::ClickFinshBtnName::clickClose});
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(listener.HasBackToWindowHandler());
    Tintwork::UIResponse::clickPaintedArgs =
        std::make_shared<Tintwork::ClickPaintedArgs>(nullptr, "gallery");
    Tintwork::Hub::Raise(
        Tintwork::UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{"pic", Tintwork::ClickFinshBtnName::clickClose});
    EXPECT_EQ(runs, 1);
    // The value is static and would otherwise decide how a close is handled in later tests.
    Tintwork::UIResponse::clickPaintedArgs = nullptr;
}

TEST_F(MainListenerTest, AnAppLinkMessageForAnUnknownEventOpensNothing) {
    MainListener_KW listener;
    listener.Init();
    engine::LogCapture log;
    EXPECT_EQ(listener.OnRecieveMsgFromFb(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "活动奖励获取失败, msg is null"));
    // With no message received, the event is unknown: the answer is null and the logged event type
    // is empty.
    EXPECT_EQ(listener.ShowActivityRewardWindow("ev_1"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "活动奖励获取失败, msg EventID = ev_1, msg EventType = "));
}

TEST_F(MainListenerTest, APictureLoadAsksForTheLoadingWindowUnlessAResumeIsUnderWay) {
    MainListener listener;
    listener.Init();
    // The process's own listener, when an earlier test started the game, asks as well.
    const int listeners = 1 + (MainListener::InstanceNotAutoCreate() != nullptr ? 1 : 0);
    int asked = 0;
    const auto id =
        Tintwork::UIResponse::onLoadingPic.Add([&asked](Tintwork::LoadingPicArgs&) { ++asked; });
    using Phase = Tintwork::PaintInitProcessArgs::ProcessPhase;
    // Three phases are raised but one request per listener is expected, so the window is asked for
    // once per load and not at every phase.
    for (Phase phase : {Phase::LoadImageData, Phase::ProcessTexture, Phase::LoadImageDataFailed}) {
        Tintwork::Hub::Raise(Tintwork::GameResponse::Paint::onPaintInitProcess,
                             Tintwork::PaintInitProcessArgs{phase});
    }
    EXPECT_EQ(asked, listeners);
    // While this flag is set the same phase adds no request. It is static, so it is cleared again
    // below.
    Tintwork::MainListenerFlags::isClosePaintInitProcess = true;
    Tintwork::Hub::Raise(Tintwork::GameResponse::Paint::onPaintInitProcess,
                         Tintwork::PaintInitProcessArgs{Phase::LoadImageData});
    EXPECT_EQ(asked, listeners);
    Tintwork::MainListenerFlags::isClosePaintInitProcess = false;
    // The handler writes to a local variable of this test and must be gone before the test
    // returns.
    Tintwork::UIResponse::onLoadingPic.Remove(id);
}

}  // namespace
