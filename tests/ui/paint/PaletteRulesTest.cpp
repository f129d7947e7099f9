// The palette's decisions without a scene: where the selection moves when a colour completes,
// how far the strip scrolls, where swatches stand, the number's colour and the paint-pot
// button's choice.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/paint/PaletteRules.h"

namespace {

using Game::UI::PaletteRules;
using Tintwork::SpecialPaintType;

// Checks the static functions of PaletteRules as plain calculations: a table of cases goes in, and
// the result is compared row by row, with the row's name or input in the failure message. No
// engine or window is set up, because the functions take all they need as arguments and return a
// value or fill an output argument. Swatch positions are counted from 0, so the fifth colour has
// index 4.
TEST(PaletteRulesTest, TheSelectionMovesForwardFirstThenBackward) {
    const struct {
        const char* what;
        std::vector<bool> finished;
        int selected;
        std::optional<int> expected;
    } cases[] = {
        {"next one forward", {true, true, false, false}, 1, 2},
        {"skips finished ones forward", {false, true, true, false}, 1, 3},
        {"the selected one itself when it still has areas", {true, false, false}, 1, 1},
        // colour 5 of 8 completes with 6 to 8 finished: the nearest below 5
        {"back to the nearest below", {false, false, true, false, true, true, true, true}, 4, 3},
        {"the last colour: nothing left", {true, true, true}, 2, std::nullopt},
        {"first swatch, only the last one left", {true, true, true, false}, 0, 3},
        {"selection outside the strip", {false, false}, 5, std::nullopt},
        {"empty strip", {}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PaletteRules::NextUnfinished(c.finished, c.selected), c.expected);
    }
}

TEST(PaletteRulesTest, ScrollingCentresTheSwatchButStopsAtBothEnds) {
    const struct {
        const char* what;
        float viewport, contentX, itemX, contentWidth, expected;
    } cases[] = {
        {"fewer swatches than fit: left end", 1080, 0, 900, 1000, 0},
        {"fewer swatches, content moved: back to the left end", 1080, -50, 900, 1000, 0},
        {"a swatch near the start stays at the left end", 1080, 0, 109, 3000, 0},
        {"a swatch in the middle is centred", 1080, 0, 1500, 3000, -960},
        {"a swatch near the end stops at the right end", 1080, 0, 2900, 3000, -1920},
        {"centred from a scrolled position", 1080, -400, 1500, 3000, -960},
        {"exactly as wide as the viewport", 1080, 0, 1000, 1080, 0},
    };
    // The middle case is 1080 / 2 - 1500 = -960. The result is held between 1080 - contentWidth
    // and 0: the swatch at 2900 would give -2360 and stops at -1920, the one at 109 would give 431
    // and stops at 0. Content narrower than the viewport goes to 0. The swatch's place is measured
    // within the content, so having scrolled to -400 does not change the target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(PaletteRules::ScrollTarget(c.viewport, c.contentX, c.itemX, c.contentWidth),
                        c.expected);
    }
}

TEST(PaletteRulesTest, LayoutLeavesNoGapForHiddenSwatches) {
    float width = 0;
    // A swatch 150 wide with its pivot in the middle stands 75 after its left edge, and the next
    // edge comes 150 + 34 = 184 later. The three visible ones land at 109, 293 and 477, and the
    // width is 586.
    const auto xs = PaletteRules::LayoutX({true, false, true, true}, 150, 0.5f, 34, 34, width);
    // The result has an entry for the hidden swatch too, so its indexes match the input. This
    // check is fatal because the lines below read the entries directly.
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(*xs[0], 34 + 75);
    EXPECT_FALSE(xs[1].has_value());
    EXPECT_FLOAT_EQ(*xs[2], 34 + 184 + 75);
    EXPECT_FLOAT_EQ(*xs[3], 34 + 2 * 184 + 75);
    // One spacing after the last swatch.
    EXPECT_FLOAT_EQ(width, 34 + 3 * 184);

    // width still holds 586 from the call above, so reading 34 afterwards proves that it is
    // written for an empty strip as well.
    PaletteRules::LayoutX({}, 150, 0.5f, 34, 34, width);
    EXPECT_FLOAT_EQ(width, 34);
}

TEST(PaletteRulesTest, LightColoursGetABlackNumberAndDarkOnesAWhiteOne) {
    const engine::Color black(0, 0, 0, 1), white(1, 1, 1, 1);
    const struct {
        const char* what;
        engine::Color block;
        engine::Color expected;
    } cases[] = {
        {"white", {1, 1, 1, 1}, black},
        {"pale yellow", {1, 0.95f, 0.6f, 1}, black},
        {"pure green (grey 0.587)", {0, 1, 0, 1}, black},
        {"pure red (grey 0.299)", {1, 0, 0, 1}, white},
        {"navy", {0.1f, 0.1f, 0.4f, 1}, white},
        {"grey exactly 0.5 is not light", {0.5f, 0.5f, 0.5f, 1}, white},
        {"just above 0.5", {0.51f, 0.51f, 0.51f, 1}, black},
    };
    // The grey is 0.299 r + 0.587 g + 0.114 b and has to be above 0.5 for a black number. Navy
    // gives 0.03 + 0.059 + 0.046, about 0.13, and so gets white.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Color got = PaletteRules::LabelColorFor(c.block);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
    }
}

TEST(PaletteRulesTest, ThePotButtonDecision) {
    using A = PaletteRules::PotAction;
    const struct {
        const char* what;
        SpecialPaintType armed;
        bool guide;
        int count;
        bool offer;
        A action;
        SpecialPaintType mode;
        bool tutorialRules;
    } cases[] = {
        {"armed: disarm", SpecialPaintType::bucket, false, 3, false, A::Request,
         SpecialPaintType::none, true},
        {"armed in the guide: disarm first", SpecialPaintType::bucket_guide, true, 0, true,
         A::Request, SpecialPaintType::none, true},
        {"guide step: free use even with none", SpecialPaintType::none, true, 0, false, A::Request,
         SpecialPaintType::bucket_guide, true},
        {"none left, offer visible: open it", SpecialPaintType::none, false, 0, true, A::OpenOffer,
         SpecialPaintType::none, false},
        {"none left, no offer: nothing", SpecialPaintType::none, false, 0, false, A::Nothing,
         SpecialPaintType::none, false},
        {"a negative count is none", SpecialPaintType::none, false, -2, true, A::OpenOffer,
         SpecialPaintType::none, false},
        {"pots left: arm", SpecialPaintType::none, false, 1, true, A::Request,
         SpecialPaintType::bucket, true},
    };
    // The rows fix an order of precedence: an armed pot is put away first, then the guide step
    // gives its free use, then the count decides, and the offer matters only when no pot is left.
    // The second row has the guide on and an offer visible, yet it still disarms. The tutorial
    // rules run in exactly the rows that end in a request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = PaletteRules::DecidePot(c.armed, c.guide, c.count, c.offer);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.runTutorialRules, c.tutorialRules);
    }
}

TEST(PaletteRulesTest, ThePercentFigureReadsOneHundredOnlyWhenComplete) {
    const struct {
        float progress;
        int figure;
    } cases[] = {{0, 0},       {0.004f, 0},  {0.005f, 1},  {0.494f, 49}, {0.5f, 50},
                 {0.994f, 99}, {0.995f, 99}, {0.998f, 99}, {1.0f, 100}};
    // The figure is rounded and then held at 99 until the progress is a full 1: 0.494 reads 49,
    // while 0.995 would round up to 100 and reads 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(PaletteRules::PercentFigure(c.progress), c.figure);
    }
}

TEST(PaletteRulesTest, GroupProgressIsTheShareOfPaintedAreas) {
    // The arguments are the total and the number still remaining, so (4, 1) is 3 / 4. A total of 0
    // gives 0 and no division by zero.
    EXPECT_FLOAT_EQ(PaletteRules::GroupProgress(4, 1), 0.75f);
    EXPECT_FLOAT_EQ(PaletteRules::GroupProgress(500, 1), 0.998f);
    EXPECT_FLOAT_EQ(PaletteRules::GroupProgress(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(PaletteRules::GroupProgress(0, 0), 0.0f);
    // More remaining than exist (a broken record) reads as nothing painted.
    EXPECT_FLOAT_EQ(PaletteRules::GroupProgress(2, 5), 0.0f);
}

}  // namespace
