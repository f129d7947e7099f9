#pragma once
// The seam between Texture2D and the image codecs. Texture2D::LoadImage / EncodeToPNG /
// EncodeToJPG call these hooks; by default they are engine/codec's PNG and JPEG codecs
// (the decoder tells the two apart by the PNG signature). Tests may replace them.
//
// Every image crossing the seam is bottom row first (row 0 = bottom, as everywhere in the
// host), tightly packed, 8 bits per channel. The codecs flip to and from the top-down
// order of the files.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct RawImage {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4: r,g,b,a; 3: r,g,b
    std::vector<uint8_t> pixels;
};

struct TextureCodecHooks {
    // PNG or JPEG file bytes -> RGBA (channels 4; an image without alpha gets 255).
    // nullopt for bytes that are not a readable image.
    std::function<std::optional<RawImage>(std::span<const uint8_t> fileBytes)> decode;
    // Image (3 or 4 channels) -> PNG file bytes; empty on failure.
    std::function<std::vector<uint8_t>(const RawImage& image)> encodePng;
    // Image (3 or 4 channels; alpha is dropped) -> JPEG file bytes at quality 1..100.
    std::function<std::vector<uint8_t>(const RawImage& image, int quality)> encodeJpg;
};

TextureCodecHooks& GetTextureCodecHooks();

}  // namespace engine
