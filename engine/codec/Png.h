#pragma once
// PNG decode and encode over byte buffers. Decoding converts every PNG colour type and bit depth
// to 8-bit RGBA (alpha 255 where the file has none) and flips the file's top-down rows to the
// host's bottom-first order; encoding flips back. A corrupt, truncated or oversized file gives
// an error line and no image, never a crash.
#include "engine/codec/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class PngCodec {
public:
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);

    // rgba: width * height * 4 bytes, bottom row first. level: zlib level 0..9.
    static std::optional<std::vector<uint8_t>> Encode(std::span<const uint8_t> rgba, int width,
                                                      int height, int level = 6);
    static std::optional<std::vector<uint8_t>> Encode(const Image& image, int level = 6) {
        return Encode(image.rgba, image.width, image.height, level);
    }
};

}  // namespace engine
