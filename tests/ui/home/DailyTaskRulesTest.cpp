// The numbers the daily-tasks page and its popups show: fills with their smallest visible
// value, row order, reward box places, the reminder's item layout and sale text, and the
// reward wheel read from the "spin" table and drawn by weight.
#include "ui/home/DailyTaskRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "game/common/GameUtil.h"

namespace {

using namespace Tintwork::UI::DailyTaskRules;
using Tintwork::LanguageType;
using Tintwork::RandomConfig;
using Tintwork::RandomConfigType;

// BarFill leaves zero and negative values empty and lifts other values under kBarMinRatio to that
// ratio. 0.0731 is lifted while 0.08 comes back unchanged, so the floor lies between them.
TEST(DailyTaskRules, FillsKeepASmallValueVisibleAndZeroEmpty) {
    struct Case {
        float value;
        float bar;
    };
    for (const Case& c : std::vector<Case>{{0, 0},
                                           {0.05f, kBarMinRatio},
                                           {0.0731f, kBarMinRatio},
                                           {0.08f, 0.08f},
                                           {0.6f, 0.6f},
                                           {-0.2f, 0}}) {
        EXPECT_FLOAT_EQ(BarFill(c.value), c.bar) << c.value;
    }
    struct Row {
        int cur, target;
        float fill;
    };
    // RowFill is cur / target, as 3 / 20 = 0.15, with a small share such as 1 / 20 lifted to
    // kRowMinRatio and 25 / 20 held at 1. A target of 0 has no quotient and is decided apart: 0 of
    // 0 is empty, 2 of 0 is full.
    for (const Row& r : std::vector<Row>{{0, 20, 0},
                                         {1, 20, kRowMinRatio},
                                         {3, 20, 0.15f},
                                         {20, 20, 1},
                                         {25, 20, 1},
                                         {0, 0, 0},
                                         {2, 0, 1}}) {
        EXPECT_FLOAT_EQ(RowFill(r.cur, r.target), r.fill) << r.cur << "/" << r.target;
        // In floats 0 / 0 is NaN, and a NaN sort key would break the strict order std::sort relies
        // on.
        EXPECT_FALSE(std::isnan(RowProgress(r.cur, r.target)));
    }
}

TEST(DailyTaskRules, RowsByProgressThenIdAndPlacedDownTheList) {
    // Higher progress comes first and the lower id settles a tie, as 5 before 11 at one third. The
    // ids start mixed, so an unsorted list cannot pass.
    std::vector<RowKey> rows = {{41, 0}, {11, 1.0f / 3}, {31, 0}, {1, 1}, {5, 1.0f / 3}};
    std::sort(rows.begin(), rows.end(), RowBefore);
    const std::array<int, 5> order = {1, 5, 11, 31, 41};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(rows[i].taskId, order[i]) << i;
    }
    // Rows go down 240 units apart from -130, so row 3 lies at -130 - 3 * 240 = -850.
    EXPECT_FLOAT_EQ(RowY(0), -130);
    EXPECT_FLOAT_EQ(RowY(3), -850);
}

TEST(DailyTaskRules, RewardBoxesStayOnTheBar) {
    struct Case {
        int target;
        float x;
    };
    // The cases fit 10.12 units per point away from 50: 60 gives 10 * 10.12 = 101.2 and 25 gives
    // -253. At 100 that line would reach 506, so the place is held at 430, and likewise at -430 on
    // the left.
    for (const Case& c :
         std::vector<Case>{{0, -430}, {25, -253}, {50, 0}, {60, 101.2f}, {100, 430}, {150, 430}}) {
        EXPECT_NEAR(MilestoneX(c.target), c.x, 0.01f) << c.target;
    }
}

TEST(DailyTaskRules, DecimalsCutOrRounded) {
    struct Case {
        float v;
        int n;
        bool round;
        float out;
    };
    // The same 0.456 gives 0.46 rounded and 0.45 cut, and 0.999 carries over into 1. With n at 0
    // or below the result is 0, not the whole part 3.
    for (const Case& c : std::vector<Case>{{0.456f, 2, true, 0.46f},
                                           {0.456f, 2, false, 0.45f},
                                           {0.2f, 2, true, 0.2f},
                                           {0.999f, 2, true, 1.0f},
                                           {3.14159f, 0, true, 0},
                                           {3.14159f, -1, false, 0}}) {
        EXPECT_NEAR(ParseFloatToFloat(c.v, c.n, c.round), c.out, 1e-6f)
            << c.v << " " << c.n << " " << c.round;
    }
}

TEST(DailyTaskRules, ReminderItemsShareTheRowAndShrinkBelowTheirWidth) {
    struct Case {
        int count, index;
        float x, scale;
    };
    // The places match a row 560 wide cut into equal shares, with an item in the middle of each.
    // Two get 280 each and keep their size; three get 186.67, less than an item's 230, and shrink
    // to 186.67 / 230 = 0.8116.
    for (const Case& c : std::vector<Case>{{1, 0, 0, 1},
                                           {2, 0, -140, 1},
                                           {2, 1, 140, 1},
                                           {3, 0, -186.67f, 0.8116f},
                                           {3, 1, 0, 0.8116f},
                                           {3, 2, 186.67f, 0.8116f}}) {
        const ItemPlace p = AttentionItemPlace(c.index, c.count);
        EXPECT_NEAR(p.x, c.x, 0.01f) << c.count << ":" << c.index;
        EXPECT_NEAR(p.scale, c.scale, 0.0001f) << c.count << ":" << c.index;
    }
}

TEST(DailyTaskRules, SaleTextIsTenthsInChineseAndPercentOffElsewhere) {
    struct Case {
        float factor;
        LanguageType language;
        const char* text;
    };
    // The factor is the part of the price still paid. Chinese text gives it in tenths, without a
    // zero decimal (0.9 is "9"); English and French give the part taken off. 0.85f is stored
    // slightly above 0.85, so 100 * (1 - 0.85f) falls just under 15, and cutting it to an int
    // would show 14.
    for (const Case& c : std::vector<Case>{{0.85f, LanguageType::english, "15"},
                                           {0.85f, LanguageType::chinese_simple, "8.5"},
                                           {0.85f, LanguageType::chinese_traditional, "8.5"},
                                           {0.9f, LanguageType::english, "10"},
                                           {0.9f, LanguageType::chinese_simple, "9"},
                                           {0.7f, LanguageType::french, "30"}}) {
        EXPECT_EQ(SaleDiscountText(c.factor, c.language), c.text) << c.factor;
    }
}

// The rate is a running total over the rows, so a slot's weight is its rate less the rate of the
// row before.
RandomConfig Spin(int id, int rate, float multiple) {
    return RandomConfig{id, RandomConfigType::spin, rate, multiple, 0};
}

TEST(DailyTaskRules, WheelSlotsFromTheSpinTable) {
    struct Case {
        const char* name;
        std::vector<RandomConfig> rows;
        std::array<int, kWheelSlots> weights;
        std::array<int, kWheelSlots> multipliers;
        bool consistent;
    };
    // Rates 50, 80, 100 give weights 50, 30, 20. After a drop from 50 to 30 the next row counts
    // from 30, not 50, and gets 100 - 30 = 70. Slots past the last row get weight 0 and multiplier
    // 1, but without any rows each slot weighs 1, so the wheel can still be drawn.
    const std::vector<Case> cases = {
        {"no rows", {}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        {"cumulative",
         {Spin(1, 50, 2), Spin(2, 80, 3), Spin(3, 100, 5)},
         {50, 30, 20, 0, 0, 0, 0, 0},
         {2, 3, 5, 1, 1, 1, 1, 1},
         true},
        {"not cumulative: a lower rate gives 0, never a negative weight",
         {Spin(1, 50, 2), Spin(2, 30, 3), Spin(3, 100, 5)},
         {50, 0, 70, 0, 0, 0, 0, 0},
         {2, 3, 5, 1, 1, 1, 1, 1},
         false},
        {"more rows than slots",
         {Spin(1, 10, 1), Spin(2, 20, 2), Spin(3, 30, 3), Spin(4, 40, 4), Spin(5, 50, 5),
          Spin(6, 60, 6), Spin(7, 70, 7), Spin(8, 80, 8), Spin(9, 90, 9)},
         {10, 10, 10, 10, 10, 10, 10, 10},
         {1, 2, 3, 4, 5, 6, 7, 8},
         true},
        {"multiplier cut to a whole number",
         {Spin(1, 100, 2.9f)},
         {100, 0, 0, 0, 0, 0, 0, 0},
         {2, 1, 1, 1, 1, 1, 1, 1},
         true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const WheelTable t = MakeWheelTable(&c.rows);
        EXPECT_EQ(t.weights, c.weights) << c.name;
        EXPECT_EQ(t.multipliers, c.multipliers) << c.name;
        EXPECT_EQ(t.consistent, c.consistent) << c.name;
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "cumulative"), !c.consistent) << c.name;
    }
    EXPECT_EQ(MakeWheelTable(nullptr).weights, cases[0].weights);
}

TEST(DailyTaskRules, KeptMultiplierFindsItsSlot) {
    const std::vector<RandomConfig> rows = {Spin(1, 50, 2), Spin(2, 80, 3), Spin(3, 100, 5)};
    const WheelTable t = MakeWheelTable(&rows);
    EXPECT_EQ(WheelSlotOfMultiple(t, 3), 1);
    EXPECT_EQ(WheelSlotOfMultiple(t, 5), 2);
    // Slots 3 to 7 have no row and carry multiplier 1 with weight 0, so a search for 1 must not
    // stop at one of them.
    EXPECT_EQ(WheelSlotOfMultiple(t, 1), -1) << "a result of 1 is drawn again";
    EXPECT_EQ(WheelSlotOfMultiple(t, 4), -1);
    // Eight slots make 45 degrees each: slot 2 lies at 90, plus 3 full turns. Slot -1, the answer
    // for no match, gives 0 whatever the turns.
    EXPECT_FLOAT_EQ(WheelAngle(2, 3), 90 + 1080);
    EXPECT_FLOAT_EQ(WheelAngle(1, 0), 45);
    EXPECT_FLOAT_EQ(WheelAngle(-1, 3), 0);
}

// 10,000 spins with a seeded generator land on each slot about as often as its weight says.
TEST(DailyTaskRules, SpinsFollowTheTablesWeights) {
    struct Case {
        const char* name;
        std::vector<RandomConfig> rows;
    };
    const std::vector<Case> cases = {
        {"equal slots without rows", {}},
        {"50 / 30 / 20", {Spin(1, 50, 2), Spin(2, 80, 3), Spin(3, 100, 5)}},
        {"clamped row", {Spin(1, 60, 2), Spin(2, 10, 3), Spin(3, 100, 5), Spin(4, 110, 8)}},
    };
    constexpr int kSpins = 10000;
    for (const Case& c : cases) {
        engine::LogCapture quiet;
        const WheelTable t = MakeWheelTable(&c.rows);
        // The shares need the real total: rates 60, 10, 100, 110 become weights 60, 0, 90, 10,
        // which add up to 160.
        int sum = 0;
        for (int w : t.weights) {
            sum += w;
        }
        Tintwork::GameUtil::SetRandomSeed(20261229);
        std::array<int, kWheelSlots> hits{};
        for (int i = 0; i < kSpins; ++i) {
            const int slot = DrawWheelSlot(t);
            // A failure has to end the test here, since -1 cast to size_t would index far outside
            // hits.
            ASSERT_GE(slot, 0) << c.name;
            ++hits[static_cast<size_t>(slot)];
        }
        for (int s = 0; s < kWheelSlots; ++s) {
            // For weight 50 of 100 this expects 5000 hits, give or take 5 * sqrt(10000 * 0.5 *
            // 0.5) = 250.
            const double p = static_cast<double>(t.weights[static_cast<size_t>(s)]) / sum;
            const double expected = p * kSpins;
            // Five standard deviations of a binomial count; a dead slot is never hit.
            const double tolerance = 5 * std::sqrt(kSpins * p * (1 - p));
            EXPECT_NEAR(hits[static_cast<size_t>(s)], expected, tolerance)
                << c.name << " slot " << s;
            if (t.weights[static_cast<size_t>(s)] == 0) {
                EXPECT_EQ(hits[static_cast<size_t>(s)], 0) << c.name << " slot " << s;
            }
        }
    }
    WheelTable dead;
    dead.weights.fill(0);
    EXPECT_EQ(DrawWheelSlot(dead), -1);
}

}  // namespace
