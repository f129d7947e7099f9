#pragma once
// The arithmetic of the daily-tasks page and its two popups, kept apart from the widgets so
// that every number the screens show can be checked without drawing them: bar and row fills,
// row order and places, milestone places, the reminder box's item layout and sale text, and
// the reward wheel's slots read from the "spin" random table.
#include <array>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "data/config/LanguageType.h"

namespace Tintwork::UI::DailyTaskRules {

// Smallest visible non-zero fill of the activity bar and of a task row's slider.
inline constexpr float kBarMinRatio = 0.07312253f;
inline constexpr float kRowMinRatio = 0.1423077f;
// Seconds of bar animation per full bar.
inline constexpr float kBarAnimSeconds = 2.0f;
// Activity points of a full bar.
inline constexpr int kFullActivity = 100;

// The bar's shown fill for a target value: 0 stays empty, a small value is raised to the
// smallest visible fill.
float BarFill(float value);
// A task row's slider for curCount of targetCount: empty at 0, else the share clamped to 0..1
// and raised to the smallest visible fill. A target of 0 or less counts as done once
// anything was counted (the share would be undefined).
float RowFill(int curCount, int targetCount);
float RowProgress(int curCount, int targetCount);

// Rows are ordered by progress, highest first, then by ascending task id.
struct RowKey {
    int taskId = 0;
    float progress = 0;
};
bool RowBefore(const RowKey& a, const RowKey& b);
inline constexpr float kRowTop = -130;
inline constexpr float kRowStep = 240;
inline float RowY(int index) {
    return kRowTop - kRowStep * static_cast<float>(index);
}

// A reward box's x on the bar for its target activity: linear over -506..506, kept inside
// -430..430 so the box stays on the bar.
float MilestoneX(int targetActivity);

// v to n decimals (cut, or rounded half up with round); 0 for n of 0 or less.
float ParseFloatToFloat(float v, int n, bool round);

// The reminder box's row of n items in 560 units: item i's x and scale.
struct ItemPlace {
    float x = 0;
    float scale = 1;
};
ItemPlace AttentionItemPlace(int index, int count);
// The discount shown for a sale factor: the factor in tenths for the Chinese languages (0.85
// gives 8.5), the percentage off for every other (0.85 gives 15).
std::string SaleDiscountText(float factor, LanguageType language);

// The reward wheel: eight slots, each with a multiplier and a weight.
inline constexpr int kWheelSlots = 8;
inline constexpr float kWheelSlotDegrees = 360.0f / kWheelSlots;
struct WheelTable {
    std::array<int, kWheelSlots> weights{};
    std::array<int, kWheelSlots> multipliers{};
    // False when a row's cumulative rate fell below the one before it (its weight was
    // clamped at 0) or a rate was negative; the table should be fixed.
    bool consistent = true;
};
// The slots from the "spin" rows (cumulative rates, multiplier in c_param1), in table order.
// Without rows every slot is x1 with weight 1; slots beyond the rows are x1 with weight 0.
// A rate lower than the one before gives weight 0, never a negative one, and logs a warning.
WheelTable MakeWheelTable(const std::vector<RandomConfig>* spinRows);
// The slot whose multiplier a box already drew (above 1), or -1.
int WheelSlotOfMultiple(const WheelTable& table, int multiple);
// Draws a slot by weight with the game's random source; -1 when no weight is positive.
int DrawWheelSlot(const WheelTable& table);
// The wheel's end angle for a slot after whole turns (0 for slot -1).
float WheelAngle(int slot, int turns);

}  // namespace Tintwork::UI::DailyTaskRules
