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
// A flag is 0 for a free pixel, kTaken for a line pixel or one taken by a single-threaded fill,
// or the mark of the fill worker that claimed it.
class GridFlags {
public:
    static constexpr uint8_t kTaken = 1;
    static constexpr uint8_t kFirstWorkerMark = 2;

    explicit GridFlags(int length)
        : m_length(length), m_flags(std::make_unique<std::atomic<uint8_t>[]>(length)) {}

    int Length() const { return m_length; }
    bool IsSet(int index) const { return m_flags[index].load(std::memory_order_relaxed) != 0; }
    void Set(int index) { m_flags[index].store(kTaken, std::memory_order_relaxed); }
    // True when this call took the pixel: one atomic test-and-set, so a pixel joins at most one
    // area.
    bool TryClaim(int index) {
        return m_flags[index].load(std::memory_order_relaxed) == 0 &&
               m_flags[index].exchange(kTaken, std::memory_order_relaxed) == 0;
    }
    // Takes a free pixel for the worker with this mark, without a locked instruction: two
    // workers reaching the same free pixel at once may both take it, and the later store wins.
    // Once every worker has finished, Owner tells which one holds it; the others drop it.
    bool ClaimFor(int index, uint8_t mark) {
        if (m_flags[index].load(std::memory_order_relaxed) != 0) {
            return false;
        }
        m_flags[index].store(mark, std::memory_order_relaxed);
        return true;
    }
    uint8_t Owner(int index) const { return m_flags[index].load(std::memory_order_relaxed); }

private:
    int m_length;
    std::unique_ptr<std::atomic<uint8_t>[]> m_flags;
};

}  // namespace Tintwork
