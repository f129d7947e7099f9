#pragma once
// A decoded picture in memory: 8-bit RGBA, rows bottom-first (row 0 is the bottom row, as
// everywhere in the host), tightly packed (stride = width * 4).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, bottom row first

    size_t PixelOffset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

// Pictures larger than this on either side are refused by the decoders, so a hostile header
// cannot make us allocate gigabytes.
inline constexpr int kMaxImageDimension = 8192;

}  // namespace engine
