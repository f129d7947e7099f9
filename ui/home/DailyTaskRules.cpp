/*
 * Computes the numbers and texts that the daily-tasks screens show, from plain values and without
 * touching a widget. The functions keep no state between calls. For the wheel they are used in
 * sequence: MakeWheelTable builds the slots, a slot is found by multiplier or drawn by weight, and
 * WheelAngle turns it into a rotation.
 */
#include "ui/home/DailyTaskRules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "game/common/GameUtil.h"
#include "runtime/Format.h"

namespace Tintwork::UI::DailyTaskRules {

// 0.05 is raised to about 0.073, while 0.5 passes unchanged. There is no upper limit here, so a
// value above 1 is returned as it is.
float BarFill(float value) {
    if (value <= 0) {
        return 0;
    }
    return value < kBarMinRatio ? kBarMinRatio : value;
}

// The result is not capped: 3 of 2 gives 1.5. RowFill does the clamping.
float RowProgress(int curCount, int targetCount) {
    if (targetCount <= 0) {
        return curCount > 0 ? 1.0f : 0.0f;
    }
    return static_cast<float>(curCount) / static_cast<float>(targetCount);
}

float RowFill(int curCount, int targetCount) {
    const float progress = RowProgress(curCount, targetCount);
    if (progress <= 0) {
        return 0;
    }
    // Clamping comes first, then the minimum: 1 of 10 is raised from 0.1 to about 0.142, and 3 of
    // 2 ends at 1.
    return std::max(std::clamp(progress, 0.0f, 1.0f), kRowMinRatio);
}

// Equal keys compare false both ways, as a sort requires, and the task id gives a fixed order to
// rows of equal progress.
bool RowBefore(const RowKey& a, const RowKey& b) {
    if (a.progress != b.progress) {
        return a.progress > b.progress;
    }
    return a.taskId < b.taskId;
}

float MilestoneX(int targetActivity) {
    const float t = static_cast<float>(targetActivity) / static_cast<float>(kFullActivity);
    // 50 points land at 0 and 20 at -303.6; 100 would land at 506 and is held at 430.
    return std::clamp(-506.0f + (506.0f - -506.0f) * t, -430.0f, 430.0f);
}

float ParseFloatToFloat(float v, int n, bool round) {
    if (n <= 0) {
        return 0;
    }
    // Works in double to limit rounding noise. With n = 2, 0.378 is cut to 0.37; with rounding,
    // 0.005 is added first and the result is 0.38.
    const double scale = std::pow(10.0, n);
    double x = v;
    if (round) {
        x += 0.5 / scale;
    }
    return static_cast<float>(std::trunc(x * scale) / scale);
}

ItemPlace AttentionItemPlace(int index, int count) {
    if (count <= 0) {
        return {};
    }
    // Each item gets an equal share and sits in its middle. Two items have 280 each, at -140 and
    // 140 in full size; four have 140 each, so they shrink to 140/230, about 0.61.
    const float w = 560.0f / static_cast<float>(count);
    return {w * (static_cast<float>(index) + 0.5f) - 280.0f, w > 230.0f ? 1.0f : w / 230.0f};
}

std::string SaleDiscountText(float factor, LanguageType language) {
    // Rounded to two decimals first, as a percentage of whole hundredths, so that float
    // noise (0.85f is 0.8500000238) never shows as a digit.
    const bool chinese =
        language == LanguageType::chinese_simple || language == LanguageType::chinese_traditional;
    const double hundredths =
        std::floor((chinese ? factor : 1.0 - static_cast<double>(factor)) * 100.0 + 0.5);
    return Game::NumberToText(chinese ? hundredths / 10.0 : hundredths);
}

WheelTable MakeWheelTable(const std::vector<RandomConfig>* spinRows) {
    WheelTable table;
    table.weights.fill(1);
    table.multipliers.fill(1);
    if (spinRows == nullptr || spinRows->empty()) {
        return table;
    }
    int previous = 0;
    for (int i = 0; i < kWheelSlots; ++i) {
        if (static_cast<size_t>(i) >= spinRows->size()) {
            table.weights[static_cast<size_t>(i)] = 0;
            continue;
        }
        const RandomConfig& row = (*spinRows)[static_cast<size_t>(i)];
        table.multipliers[static_cast<size_t>(i)] = static_cast<int>(row.c_param1);
        // The rates are running totals, so a weight is the difference from the row before: 10, 30,
        // 60 gives 10, 20, 30.
        const int weight = row.c_rate - previous;
        if (weight < 0 || row.c_rate < 0) {
            table.consistent = false;
            engine::Log::Warning(Game::Format(
                "Panel_DailyTaskADTip: spin row {0} has rate {1} below the one before ({2}); "
                "the table must hold cumulative rates, the slot gets weight 0",
                row.c_id, row.c_rate, previous));
        }
        table.weights[static_cast<size_t>(i)] = std::max(weight, 0);
        // Updated even after a drop, so the next slot is measured from the lower rate: 10, 5, 20
        // gives 10, 0, 15.
        previous = row.c_rate;
    }
    return table;
}

int WheelSlotOfMultiple(const WheelTable& table, int multiple) {
    // A multiple of 1 or less counts as not drawn, although slots of x1 may exist. When several
    // slots share a multiplier, the first one is returned.
    if (multiple <= 1) {
        return -1;
    }
    for (int i = 0; i < kWheelSlots; ++i) {
        if (table.multipliers[static_cast<size_t>(i)] == multiple) {
            return i;
        }
    }
    return -1;
}

int DrawWheelSlot(const WheelTable& table) {
    return GameUtil::RandomByWeight(std::span<const int>(table.weights));
}

float WheelAngle(int slot, int turns) {
    if (slot < 0) {
        return 0;
    }
    // Slot 3 after 5 turns gives 3 * 45 + 1800 = 1935 degrees.
    return static_cast<float>(slot) * kWheelSlotDegrees + static_cast<float>(turns) * 360.0f;
}

}  // namespace Tintwork::UI::DailyTaskRules
