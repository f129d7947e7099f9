// Anchors for the other figures: how fast this machine does plain work of the same size, so a
// figure can be read as a ratio that does not depend on the machine or how busy it is.
//   BM_ScanlineFloodFill: one thread fills every area of a 2048x2048 grid of 400 cells
//     (2-pixel lines, as the analysis benchmark's picture) with a plain scanline fill.
//   BM_Memcpy16MB: one copy of 16 MB (a 2048x2048 RGBA picture).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kSide = 2048;
constexpr int kCells = 20;

std::vector<uint8_t> CellGrid() {
    std::vector<uint8_t> lines(static_cast<size_t>(kSide) * kSide, 0);
    const int cell = kSide / kCells;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (x % cell < 2 || y % cell < 2) {
                lines[x + y * kSide] = 1;
            }
        }
    }
    return lines;
}

// Fills the free pixels reachable from (x, y) with id; a textbook span fill with a stack of
// row seeds.
void ScanlineFill(std::vector<uint16_t>& ids, const std::vector<uint8_t>& lines, int sx, int sy,
                  uint16_t id, std::vector<std::pair<int, int>>& stack) {
    auto free = [&](int x, int y) {
        const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * kSide;
        return lines[i] == 0 && ids[i] == 0xFFFF;
    };
    stack.clear();
    stack.emplace_back(sx, sy);
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (!free(x, y)) {
            continue;
        }
        int left = x;
        while (left > 0 && free(left - 1, y)) {
            --left;
        }
        int right = x;
        while (right + 1 < kSide && free(right + 1, y)) {
            ++right;
        }
        for (int i = left; i <= right; ++i) {
            ids[static_cast<size_t>(i) + static_cast<size_t>(y) * kSide] = id;
        }
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= kSide) {
                continue;
            }
            bool inSpan = false;
            for (int i = left; i <= right; ++i) {
                const bool f = free(i, ny);
                if (f && !inSpan) {
                    stack.emplace_back(i, ny);
                }
                inSpan = f;
            }
        }
    }
}

void BM_ScanlineFloodFill(benchmark::State& state) {
    const std::vector<uint8_t> lines = CellGrid();
    const int cell = kSide / kCells;
    std::vector<std::pair<int, int>> stack;
    for (auto _ : state) {
        std::vector<uint16_t> ids(lines.size(), 0xFFFF);
        uint16_t id = 0;
        for (int cy = 0; cy < kCells; ++cy) {
            for (int cx = 0; cx < kCells; ++cx) {
                ScanlineFill(ids, lines, cx * cell + cell / 2, cy * cell + cell / 2, id++, stack);
            }
        }
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_ScanlineFloodFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Memcpy16MB(benchmark::State& state) {
    const size_t size = 16u << 20;
    std::vector<uint8_t> from(size, 1);
    std::vector<uint8_t> to(size, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Memcpy16MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
