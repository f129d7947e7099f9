#pragma once
// JPEG decode and encode over byte buffers. Decoding gives 8-bit RGBA with alpha 255, rows
// bottom-first; encoding takes RGB24 or RGBA32 rows bottom-first (alpha is dropped) and writes
// the file's top-down order. Corrupt or truncated data gives an error line and no image.
#include "engine/codec/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

enum class JpegPixelFormat { RGB24, RGBA32 };

class JpegCodec {
public:
    static constexpr int kDefaultQuality = 75;

    static std::optional<Image> Decode(std::span<const uint8_t> bytes);

    // pixels: width * height * (3 or 4) bytes, bottom row first. quality: 1..100.
    static std::optional<std::vector<uint8_t>> Encode(std::span<const uint8_t> pixels, int width,
                                                      int height, JpegPixelFormat format,
                                                      int quality = kDefaultQuality);
    static std::optional<std::vector<uint8_t>> Encode(const Image& image,
                                                      int quality = kDefaultQuality) {
        return Encode(image.rgba, image.width, image.height, JpegPixelFormat::RGBA32, quality);
    }
};

}  // namespace engine
