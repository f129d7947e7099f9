/*
 * Sorts an area's pixels into buckets of nearly equal colour and averages the fullest one, so
 * stray shades don't pull the result.
 */
#include "RoomColorCalculator.h"

#include <algorithm>

#include "paint/painting/PaintColorUtil.h"

namespace Tintwork {

namespace {
constexpr int kBucketTolerance = 2;
}

void RoomColorCalculator::AddColor(Color32 color) {
    // The first bucket that matches takes the colour and its base never moves, so order matters:
    // with reds 10, 12, 14 and equal other channels, 12 joins 10 but 14 opens a new bucket.
    for (ColorGroup& group : m_ColorGroupList) {
        if (PaintColorUtil::IsSameRGB(group.baseColor, color, kBucketTolerance)) {
            group.colorList.push_back(color);
            return;
        }
    }
    m_ColorGroupList.push_back(ColorGroup{color, {color}});
}

bool RoomColorCalculator::TryCalcColor(Color32& color) const {
    if (m_ColorGroupList.empty()) {
        color = Color32{0, 0, 0, 255};
        return false;
    }
    const ColorGroup* best = &m_ColorGroupList.front();
    for (const ColorGroup& group : m_ColorGroupList) {
        // On equal sizes the bucket opened first stays.
        if (group.colorList.size() > best->colorList.size()) {
            best = &group;
        }
    }
    long long r = 0, g = 0, b = 0;
    for (const Color32& c : best->colorList) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const long long n = static_cast<long long>(best->colorList.size());
    auto channel = [n](long long sum) {
        return static_cast<uint8_t>(std::clamp<long long>(sum / n, 0, 255));
    };
    color = Color32{channel(r), channel(g), channel(b), 255};
    return true;
}

}  // namespace Tintwork
