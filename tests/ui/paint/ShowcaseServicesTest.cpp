// What the completion screen and the detail popup get from the parts they do not own before
// those are connected: answers that never leave a window waiting and never act unasked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/paint/PictureShowcase.h"

namespace {

using Tintwork::ShowcaseServices;

class ShowcaseServicesTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        ShowcaseServices::Set({});
        EngineTest::TearDown();
    }
};

TEST_F(ShowcaseServicesTest, StandInsAnswerAtOnceAndConfirmNothing) {
    ShowcaseServices::Set({});
    const ShowcaseServices s = ShowcaseServices::Current();
    EXPECT_TRUE(s.canCreateVideo());  // the desktop bridge's answer
    std::vector<bool> answers;
    s.shareReplayVideo("pic_1", nullptr, PaintPlaybackType::Normal,
                       [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    int confirmed = 0;
    s.confirm(
        "Are you sure to delete it?", [&] { ++confirmed; }, true);
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(s.checkAndSetFinishPaint());
}

TEST_F(ShowcaseServicesTest, AConnectedServiceReplacesOnlyItsOwnStandIn) {
    ShowcaseServices connected;
    int homeHidden = 0;
    connected.hideHomeWindow = [&] { ++homeHidden; };
    connected.canCreateVideo = [] { return false; };
    ShowcaseServices::Set(connected);
    const ShowcaseServices s = ShowcaseServices::Current();
    s.hideHomeWindow();
    EXPECT_EQ(homeHidden, 1);
    EXPECT_FALSE(s.canCreateVideo());
    ASSERT_TRUE(s.backToWindow);  // still the stand-in
    s.backToWindow();
}

}  // namespace
