/*
 * Tests which pixels belong to an area and derives its colour, its validity and the spot for its
 * number label. Every pixel test ends in a comparison with the grid's roomIDs; the short forms
 * look up the current grid, the In forms use the one they are given. CalcCenter reads CanPaint to
 * choose between the precise and the cheap radius test, so isValid and isNotPaintColor must be
 * settled before it runs.
 */
#include "Room.h"

#include "paint/painting/PaintColorUtil.h"
#include "RoomColorCalculator.h"

namespace Tintwork {

namespace {
constexpr int kValidLineFactor = 9;  // a pixel this faint still counts as inside the area
constexpr int kRadiusStep = 100;
constexpr int kMaxHalvings = 50;
constexpr int kDetailedSquare = 20;
constexpr int kWhiteTolerance = 2;
}  // namespace

bool Room::ContainsIn(const GridCoreData& grid, int index) const {
    return index >= 0 && index < grid.length && roomID >= 0 && grid.roomIDs[index] == roomID;
}

// Column and row are checked separately because x = width would otherwise read column 0 of the
// next row.
bool Room::ContainsIn(const GridCoreData& grid, int x, int y) const {
    return x >= 0 && x < grid.width && y >= 0 && y < grid.height && roomID >= 0 &&
           grid.roomIDs[x + y * grid.width] == roomID;
}

bool Room::ContainsAndValidIn(const GridCoreData& grid, int x, int y) const {
    return ContainsIn(grid, x, y) && grid.lineFactors[x + y * grid.width] <= kValidLineFactor;
}

bool Room::Contains(int index) const {
    auto grid = GridCoreData::Current();
    return grid && ContainsIn(*grid, index);
}

bool Room::Contains(int x, int y) const {
    auto grid = GridCoreData::Current();
    return grid && ContainsIn(*grid, x, y);
}

bool Room::ContainsAndValid(int x, int y) const {
    auto grid = GridCoreData::Current();
    return grid && ContainsAndValidIn(*grid, x, y);
}

void Room::CalcRoomColorAndValid(const GridCoreData& grid, std::span<const Color32> colors,
                                 int minCount) {
    RoomColorCalculator calculator;
    int count = 0;
    const Color32 white{255, 255, 255, 255};
    for (int index : grids) {
        const Color32 c = colors[index];
        // One transparent or near-white pixel rules out the whole area, and nothing here clears
        // the flag again.
        if (c.a == 0 || PaintColorUtil::IsSameRGB(c, white, kWhiteTolerance)) {
            isNotPaintColor = true;
        }
        // Only pixels with no line on them feed the colour, so the line's soft edge doesn't tint
        // it.
        if (grid.lineFactors[index] == 0) {
            calculator.AddColor(c);
            ++count;
        }
    }
    // Strictly more than minCount: with 5, five line-free pixels fail and six pass. A negative
    // minCount acts as 0.
    if (count > (minCount > 0 ? minCount : 0)) {
        Color32 result{};
        isValid = calculator.TryCalcColor(result);
        color = result;
    } else {
        color = Color32{0, 0, 0, 255};
        isValid = false;
    }
}

void Room::CalcCenter(const GridCoreData& grid) {
    centerGrid = -1;
    centerGridRadius = -1;
    const bool precise = CanPaint();
    // Seeding with the area id makes the random samples, and so the chosen centre, repeatable for
    // the same area.
    std::mt19937 random(static_cast<std::mt19937::result_type>(roomID));
    for (int index : grids) {
        const int radius = RadiusTest(grid, index, precise, random);
        // Radii are never negative, so the first pixel always replaces the -1; on a tie the pixel
        // claimed earlier by the fill stays. An empty area keeps -1 in both fields.
        if (radius > centerGridRadius) {
            centerGridRadius = radius;
            centerGrid = index;
        }
    }
}

int Room::RadiusTest(const GridCoreData& grid, int index, bool precise,
                     std::mt19937& random) const {
    const int x = index % grid.width;
    const int y = index / grid.width;
    auto test = [&](int r) {
        return precise ? PreciseTest(grid, x, y, r, random) : ApproximateTest(grid, x, y, r);
    };
    // Grows until a test fails, which it must once the square leaves the grid. The halving then
    // assumes smaller squares pass too: if 37 is the largest that fits, 50 fails, 25 and 37 pass,
    // 43, 40 and 38 fail, and (37 + 38) / 2 gives 37.
    int high = kRadiusStep;
    while (test(high)) {
        high += kRadiusStep;
    }
    int low = 0;
    for (int i = 0; i < kMaxHalvings && high - low > 1; ++i) {
        const int mid = (low + high) / 2;
        if (test(mid)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return (low + high) / 2;
}

// Looks only at the four corners and four side midpoints of the square, so a line between them
// goes unnoticed.
bool Room::ApproximateTest(const GridCoreData& grid, int x, int y, int r) const {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx != 0 || dy != 0) && !ContainsAndValidIn(grid, x + dx * r, y + dy * r)) {
                return false;
            }
        }
    }
    return true;
}

bool Room::SegmentCheck(const GridCoreData& grid, int x0, int y0, int x1, int y1, int r) const {
    // The end points are skipped because PreciseTest has already checked them as part of the
    // border. Its segments span r in both directions, so each step moves exactly one pixel
    // diagonally.
    for (int i = 1; i < r; ++i) {
        const int px = x0 + (x1 - x0) * i / r;
        const int py = y0 + (y1 - y0) * i / r;
        if (!ContainsAndValidIn(grid, px, py)) {
            return false;
        }
    }
    return true;
}

bool Room::PreciseTest(const GridCoreData& grid, int x, int y, int r, std::mt19937& random) const {
    // Border of the square.
    for (int i = -r; i <= r; ++i) {
        if (!ContainsAndValidIn(grid, x + i, y - r) || !ContainsAndValidIn(grid, x + i, y + r) ||
            !ContainsAndValidIn(grid, x - r, y + i) || !ContainsAndValidIn(grid, x + r, y + i)) {
            return false;
        }
    }
    // Starts at r = 10, whose side is 21; at r = 9 the side is 19 and the cross and diamond are
    // skipped.
    if (2 * r + 1 > kDetailedSquare) {
        for (int i = -r; i <= r; ++i) {
            if (!ContainsAndValidIn(grid, x + i, y) || !ContainsAndValidIn(grid, x, y + i)) {
                return false;
            }
        }
        // The diamond joining the midpoints of the sides.
        if (!SegmentCheck(grid, x - r, y, x, y + r, r) ||
            !SegmentCheck(grid, x, y + r, x + r, y, r) ||
            !SegmentCheck(grid, x + r, y, x, y - r, r) ||
            !SegmentCheck(grid, x, y - r, x - r, y, r)) {
            return false;
        }
    }
    // Samples 2 * r random points strictly inside the border, so a thin line can still slip
    // through. At r = 0 the range would run from 1 to -1, which the distribution doesn't allow.
    if (r >= 1) {
        std::uniform_int_distribution<int> inside(-(r - 1), r - 1);
        for (int i = 0; i < 2 * r; ++i) {
            if (!ContainsAndValidIn(grid, x + inside(random), y + inside(random))) {
                return false;
            }
        }
    }
    return true;
}

void RoomGroup::UpdateRoomsData() {
    for (const RoomPtr& room : rooms) {
        room->groupID = groupID;
        room->color = color;
    }
}

long long RoomGroup::CalcTotalGridCount() const {
    long long total = 0;
    for (const RoomPtr& room : rooms) {
        total += static_cast<long long>(room->grids.size());
    }
    return total;
}

}  // namespace Tintwork
