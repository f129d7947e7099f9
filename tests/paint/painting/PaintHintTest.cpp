// Hints and paint-pot requests on a small picture: which area a hint shows, what it costs, the
// rewarded videos that pay for more, and the paint-pot mode with its analytics.

#include <gtest/gtest.h>

#include "PaintHintFixture.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "paint/painting/PaintHint.h"

namespace Tintwork {
namespace {

using Testing::PaintHelpTest;

class PaintHintTest : public PaintHelpTest {
protected:
    void SetUp() override {
        PaintHelpTest::SetUp();
        hint = controller->gameObject()->AddComponent<PaintHint>();
    }
    void OpenScaled() {
        controller->transform()->SetLocalScale(engine::Vector3(4, 4, 1));
        Open(Testing::MakePicture(Testing::HelpMap(), Testing::HelpAreas()));
    }
    // Asks for a hint the way the painting screen does; what the caller is told goes to `told`
    // (the fixture's, which outlives a pending video).
    std::vector<bool>& AskHint(int groupId, bool inGuide = false) {
        ClickHelpGameArgs args;
        args.groupId = groupId;
        args.inGuide = inGuide;
        args.onPlayVideo = [this](bool ok) { told.push_back(ok); };
        UIResponse::onClickHelpGame.Raise(args);
        return told;
    }
    std::vector<bool> told;
    std::vector<long long> HintedAreas() const {
        std::vector<long long> ids;
        for (const auto& e : analytics.Of("item_use", "position"))
            ids.push_back(e.Int("roomId").value_or(-99));
        return ids;
    }
    void SetPot(SpecialPaintType type) {
        PopVideoClickArgs args;
        args.specialPaintType = type;
        UIResponse_KW::onPopVideoClick.Raise(args);
    }

    PaintHint* hint = nullptr;
};

TEST_F(PaintHintTest, HintChoosesTheSmallestAreaPreferringTheScreen) {
    EXPECT_EQ(hint->FindHintRoom(1), nullptr) << "nothing before the picture is ready";
    OpenScaled();
    ASSERT_FALSE(OnScreen(0));
    ASSERT_TRUE(OnScreen(1));
    for (int id : {2, 3, 4, 5})
        ASSERT_FALSE(OnScreen(id)) << id;

    struct Case {
        int group;
        int expected;  // -1: none
    };
    for (const Case& c : {Case{1, 1},      // the larger area on screen beats the smaller one off it
                          Case{2, 2},      // equal sizes off screen: the first in order
                          Case{3, 5},      // off screen: the smallest anywhere
                          Case{7, -1}}) {  // not a colour of the picture
        SCOPED_TRACE(c.group);
        const Room* room = hint->FindHintRoom(c.group);
        if (c.expected < 0) {
            EXPECT_EQ(room, nullptr);
        } else {
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(room->roomID, c.expected);
        }
    }

    // painted areas are never hinted; a finished colour has nothing to hint
    PaintArea(5);
    ASSERT_NE(hint->FindHintRoom(3), nullptr);
    EXPECT_EQ(hint->FindHintRoom(3)->roomID, 4);
    PaintArea(4);
    EXPECT_EQ(hint->FindHintRoom(3), nullptr);

    // without the scale every area is on screen: the smallest of the colour wins again
    controller->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    ASSERT_TRUE(OnScreen(0));
    EXPECT_EQ(hint->FindHintRoom(1)->roomID, 0);
}

TEST_F(PaintHintTest, HintSpendsOneAndFocusesTheArea) {
    OpenScaled();
    player->HintCount(2);
    EXPECT_TRUE(AskHint(1).empty());
    EXPECT_EQ(player->HintCount(), 1);
    ASSERT_EQ(drag->focused.size(), 1u);
    EXPECT_EQ(HintedAreas(), std::vector<long long>{1});
    EXPECT_EQ(bridge->videoRequests, 0);

    // the tutorial's hint is free, even with nothing left
    player->HintCount(0);
    AskHint(3, true);
    EXPECT_EQ(player->HintCount(), 0);
    EXPECT_EQ(drag->focused.size(), 2u);
    EXPECT_EQ(HintedAreas(), (std::vector<long long>{1, 5}));
    EXPECT_EQ(bridge->videoRequests, 0);
}

TEST_F(PaintHintTest, HintWithoutCountPlaysAVideoThatEarnsOne) {
    OpenScaled();
    player->HintCount(0);
    EXPECT_TRUE(AskHint(1).empty()) << "told when the video ends";
    EXPECT_EQ(bridge->videoRequests, 1);
    EXPECT_TRUE(drag->focused.empty()) << "no hint now";
    std::vector<bool> answer;
    {
        // the answer reaches the callback the screen passed
        ClickHelpGameArgs args;
        args.groupId = 1;
        args.onPlayVideo = [&answer](bool ok) { answer.push_back(ok); };
        bridge->Fail();  // the first video failed: nothing earned
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_EQ(player->HintCount(), 0);
        UIResponse::onClickHelpGame.Raise(args);
        bridge->Complete();
    }
    EXPECT_EQ(answer, std::vector<bool>{true});
    EXPECT_EQ(player->HintCount(), 1);
    EXPECT_TRUE(drag->focused.empty());
    EXPECT_EQ(analytics.Of("Image_click", "pos").size(), 1u);
    EXPECT_TRUE(analytics.Of("item_use").empty());

    // no video to show: told false at once, nothing earned
    player->HintCount(0);
    bridge->videoReady = false;
    told.clear();
    EXPECT_EQ(AskHint(1), std::vector<bool>{false});
    EXPECT_EQ(player->HintCount(), 0);
}

TEST_F(PaintHintTest, HintDuringTheViewAnimationDoesNothingAndSpendsNothing) {
    OpenScaled();
    for (bool focusing : {true, false}) {
        SCOPED_TRACE(focusing);
        drag->focusing = focusing;
        drag->resetting = !focusing;
        player->HintCount(0);
        AskHint(1);
        player->HintCount(3);
        EXPECT_TRUE(AskHint(1).empty());
        EXPECT_EQ(player->HintCount(), 3);
        EXPECT_TRUE(drag->focused.empty());
        EXPECT_EQ(bridge->videoRequests, 0);

        ClickHelpGameAdHintArgs earn;
        earn.groupId = 1;
        UIResponse::OnClickHelpAdHint.Raise(earn);
        EXPECT_EQ(bridge->videoRequests, 0);
    }
    EXPECT_TRUE(analytics.Of("item_use").empty());
}

TEST_F(PaintHintTest, EarningAHintOnlyEarnsIt) {
    OpenScaled();
    player->HintCount(0);
    std::vector<bool> told;
    ClickHelpGameAdHintArgs args;
    args.groupId = 2;
    args.onPlayVideo = [&told](bool ok) { told.push_back(ok); };
    UIResponse::OnClickHelpAdHint.Raise(args);
    EXPECT_EQ(analytics.Of("Image_click", "pos_btnClick").size(), 1u);
    bridge->Complete();
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(player->HintCount(), 1);
    EXPECT_TRUE(drag->focused.empty());

    // a colour with nothing to hint plays no video
    PaintArea(2);
    PaintArea(3);
    UIResponse::OnClickHelpAdHint.Raise(args);
    EXPECT_EQ(bridge->videoRequests, 1);
    EXPECT_EQ(analytics.Of("Image_click", "pos_btnClick").size(), 2u);
}

TEST_F(PaintHintTest, TurningThePotOffReportsOneCancel) {
    OpenScaled();
    SetPot(SpecialPaintType::none);  // off -> off
    EXPECT_TRUE(analytics.Of("item_use").empty());
    SetPot(SpecialPaintType::bucket);
    EXPECT_EQ(controller->SpecialPaintFlag(), SpecialPaintType::bucket);
    EXPECT_TRUE(analytics.Of("item_use").empty());
    SetPot(SpecialPaintType::bucket_guide);  // on -> on
    EXPECT_TRUE(analytics.Of("item_use").empty());
    SetPot(SpecialPaintType::none);
    EXPECT_EQ(controller->SpecialPaintFlag(), SpecialPaintType::none);
    const auto cancels = analytics.Of("item_use", "bucket_cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].Text("pic_id"), "help_fixture");
    EXPECT_EQ(cancels[0].Find("roomId"), nullptr);
    SetPot(SpecialPaintType::none);
    EXPECT_EQ(analytics.Of("item_use").size(), 1u);
}

TEST_F(PaintHintTest, PotVideoEarnsOneUseAfterTellingTheCaller) {
    OpenScaled();
    player->PopVideoCount(0);
    std::vector<int> countWhenTold;
    PopVideoClickAdArgs args;
    args.onPlayVideo = [&](bool ok) { countWhenTold.push_back(ok ? player->PopVideoCount() : -1); };
    UIResponse_KW::onPopVideoAdClick.Raise(args);
    bridge->Complete();
    EXPECT_EQ(countWhenTold, std::vector<int>{0});
    EXPECT_EQ(player->PopVideoCount(), 1);
    EXPECT_EQ(analytics.Of("Image_click", "pos2_btnClick").size(), 1u);
    EXPECT_EQ(analytics.Of("Image_click", "pos2").size(), 1u);

    for (bool ready : {true, false}) {  // a failed video and no video both earn nothing
        SCOPED_TRACE(ready);
        bridge->videoReady = ready;
        countWhenTold.clear();
        UIResponse_KW::onPopVideoAdClick.Raise(args);
        if (ready)
            bridge->Fail();
        EXPECT_EQ(countWhenTold, std::vector<int>{-1});
        EXPECT_EQ(player->PopVideoCount(), 1);
    }
}

TEST_F(PaintHintTest, VideoRewardArrivesAfterThePaintingWasLeft) {
    OpenScaled();
    player->HintCount(0);
    AskHint(1);
    engine::DestroyImmediate(hint);
    bridge->Complete();
    EXPECT_EQ(player->HintCount(), 1) << "the watched video still pays";
    EXPECT_EQ(told, std::vector<bool>{true});
}

TEST_F(PaintHintTest, DisabledHelpAnswersNothing) {
    OpenScaled();
    player->HintCount(2);
    hint->SetEnabled(false);
    AskHint(1);
    SetPot(SpecialPaintType::bucket);
    EXPECT_EQ(player->HintCount(), 2);
    EXPECT_TRUE(drag->focused.empty());
    EXPECT_EQ(controller->SpecialPaintFlag(), SpecialPaintType::none);
}

}  // namespace
}  // namespace Tintwork
