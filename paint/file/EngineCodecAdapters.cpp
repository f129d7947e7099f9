/*
 * Adapts the engine's gzip, PNG and JPEG codecs to the interfaces the picture format calls. The
 * engine reports failure as an empty optional; compression turns that into an exception, while
 * inflating and image decoding return false with a message. No state is kept between calls, so
 * each result depends on the arguments alone.
 */
#include "EngineCodecAdapters.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/codec/Gzip.h"
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"

namespace Tintwork {

static_assert(sizeof(Color32) == 4, "pixels are copied as packed RGBA");

std::vector<uint8_t> EngineGzipCodec::Compress(std::span<const uint8_t> input, int level) {
    std::optional<std::vector<uint8_t>> out = engine::Gzip::Compress(input, level);
    if (!out) {
        // The writer has no way to continue without its metadata block.
        throw std::runtime_error("gzip: the metadata could not be compressed");
    }
    return std::move(*out);
}

bool EngineGzipCodec::Decompress(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                                 std::string& error, size_t maxOutput) {
    // Clearing first leaves out empty after a failed inflate, so input must not view out's own
    // storage.
    out.clear();
    std::optional<std::vector<uint8_t>> inflated = engine::Gzip::Decompress(input, maxOutput);
    if (!inflated) {
        error = "the gzip stream is not valid, is truncated or exceeds the size limit of " +
                std::to_string(maxOutput) + " bytes";
        return false;
    }
    out = std::move(*inflated);
    return true;
}

bool EnginePictureImageDecoder::IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first because memcmp would read past the end of a shorter block.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool EnginePictureImageDecoder::IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool EnginePictureImageDecoder::Decode(std::span<const uint8_t> bytes, DecodedImage& out,
                                       std::string& error) {
    out = DecodedImage{};
    std::optional<engine::Image> image;
    const bool png = IsPng(bytes);
    if (png) {
        image = engine::PngCodec::Decode(bytes);
    } else if (IsJpeg(bytes)) {
        image = engine::JpegCodec::Decode(bytes);
    } else {
        error = bytes.empty() ? "the image block is empty" : "the image is neither PNG nor JPEG";
        return false;
    }
    if (!image) {
        error = png ? "the PNG image could not be decoded" : "the JPEG image could not be decoded";
        return false;
    }
    // Multiplied as size_t so that large sides do not overflow int. A negative side wraps to a
    // huge count, but the next test rejects it before count is used.
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    // Guarantees that the copy below fills pixels exactly: a 2 x 3 image has count 6 and must
    // bring 24 bytes.
    if (image->width <= 0 || image->height <= 0 || image->rgba.size() != count * 4) {
        error = "the decoded image has no usable size";
        return false;
    }
    out.width = image->width;
    out.height = image->height;
    out.pixels.resize(count);
    // Both layouts are bottom row first, four bytes per pixel.
    std::memcpy(out.pixels.data(), image->rgba.data(), image->rgba.size());
    return true;
}

}  // namespace Tintwork
