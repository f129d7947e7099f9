#pragma once
// The per-pixel grid of one analysis: line factors, area ids, and the claim flags the area
// fill shares between threads. Index = x + y * width, row 0 the bottom row.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tintwork {

class GridCoreData {
public:
    static constexpr uint16_t kNoRoom = 0xFFFF;

    int width = 0;
    int height = 0;
    int length = 0;
    std::vector<uint8_t> lineFactors;  // 0..255 per pixel
    std::vector<uint16_t> roomIDs;     // kNoRoom for a pixel of no area

    int GetGX(int index) const { return index % width; }
    int GetGY(int index) const { return index / width; }
    int GetGridIndex(int x, int y) const { return x + y * width; }
    void Dispose();

    // The grid of the analysis started most recently; the pixel tests of Room read it.
    // Replaced on the main thread when an analysis starts.
    static std::shared_ptr<GridCoreData> Current();
    static void SetCurrent(std::shared_ptr<GridCoreData> grid);
};

// The line pixels in ascending index order.
class LineLayer {
public:
    LineLayer() { grids.reserve(kInitialCapacity); }
    void Add(int index) { grids.push_back(index); }

    static constexpr size_t kInitialCapacity = 500000;
    std::vector<int> grids;
};

// Per-pixel "line pixel or already taken" flags shared by the analysis and the fill threads.
// A claim is one atomic test-and-set, so a pixel joins at most one area.
class GridFlags {
public:
    explicit GridFlags(int length)
        : m_length(length), m_flags(std::make_unique<std::atomic<uint8_t>[]>(length)) {}

    int Length() const { return m_length; }
    bool IsSet(int index) const { return m_flags[index].load(std::memory_order_relaxed) != 0; }
    void Set(int index) { m_flags[index].store(1, std::memory_order_relaxed); }
    // True when this call took the pixel.
    bool TryClaim(int index) {
        return m_flags[index].load(std::memory_order_relaxed) == 0 &&
               m_flags[index].exchange(1, std::memory_order_relaxed) == 0;
    }

private:
    int m_length;
    std::unique_ptr<std::atomic<uint8_t>[]> m_flags;
};

}  // namespace Tintwork
