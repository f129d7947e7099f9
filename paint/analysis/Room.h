#pragma once
// One numbered area of an analysed picture, and one colour group of the palette.

#include <memory>
#include <random>
#include <span>
#include <vector>

#include "paint/file/Color32.h"
#include "GridCoreData.h"
#include "RoomBounds.h"

namespace Tintwork {

class Room {
public:
    Color32 color{};         // the area's colour; after grouping, its group's colour
    int roomID = -1;         // area id from the picture file
    int groupID = -1;        // colour group number 1..n
    std::vector<int> grids;  // pixels in the order the fill claimed them, seed first
    int centerGrid = 0;      // grid index of the number label's centre
    int centerGridRadius = 0;
    RoomBounds bounds;
    bool isValid = false;
    bool isNotPaintColor = false;

    void Add(int index) { grids.push_back(index); }
    bool CanPaint() const { return isValid && !isNotPaintColor; }

    // Pixel tests against GridCoreData::Current() (main thread).
    bool Contains(int index) const;
    bool Contains(int x, int y) const;
    bool ContainsAndValid(int x, int y) const;

    // The same tests against a given grid (used by the analysis on its own grid).
    bool ContainsIn(const GridCoreData& grid, int index) const;
    bool ContainsIn(const GridCoreData& grid, int x, int y) const;
    bool ContainsAndValidIn(const GridCoreData& grid, int x, int y) const;

    // Image-mode helpers. colors holds one RGBA pixel per grid pixel.
    void CalcRoomColorAndValid(const GridCoreData& grid, std::span<const Color32> colors,
                               int minCount);
    void CalcCenter(const GridCoreData& grid);
    int RadiusTest(const GridCoreData& grid, int index, bool precise, std::mt19937& random) const;

private:
    bool ApproximateTest(const GridCoreData& grid, int x, int y, int r) const;
    bool PreciseTest(const GridCoreData& grid, int x, int y, int r, std::mt19937& random) const;
    bool SegmentCheck(const GridCoreData& grid, int x0, int y0, int x1, int y1, int r) const;
};

using RoomPtr = std::shared_ptr<Room>;

class RoomGroup {
public:
    int groupID = 0;
    Color32 color{};
    std::vector<RoomPtr> rooms;  // the starting area first

    void Add(RoomPtr room) { rooms.push_back(std::move(room)); }
    // Every member takes the group's number and colour.
    void UpdateRoomsData();
    long long CalcTotalGridCount() const;
};

using RoomGroupPtr = std::shared_ptr<RoomGroup>;

}  // namespace Tintwork
