// The PNG and JPEG decoders and gzip inflation. The first byte chooses the reader; the rest is
// its input.
//
// A decoded image lies within the size cap and holds exactly width * height RGBA pixels; a
// decoded PNG written again by PngCodec::Encode decodes to the same pixels. Inflated data never
// passes its cap, and gzip of the inflated bytes inflates back to them.
#include <cstdint>
#include <span>

#include "engine/codec/Gzip.h"
#include "engine/codec/Image.h"
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckImage(const engine::Image& image) {
    FUZZ_CHECK(image.width > 0 && image.height > 0);
    FUZZ_CHECK(image.width <= engine::kMaxImageDimension);
    FUZZ_CHECK(image.height <= engine::kMaxImageDimension);
    FUZZ_CHECK(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4);
}

void Png(std::span<const uint8_t> bytes) {
    const auto image = engine::PngCodec::Decode(bytes);
    if (!image) {
        return;
    }
    CheckImage(*image);
    const auto written = engine::PngCodec::Encode(*image, 1);
    FUZZ_CHECK(written.has_value());
    const auto back = engine::PngCodec::Decode(*written);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->width == image->width && back->height == image->height);
    FUZZ_CHECK(back->rgba == image->rgba);
}

void Jpeg(std::span<const uint8_t> bytes) {
    const auto image = engine::JpegCodec::Decode(bytes);
    if (!image) {
        return;
    }
    CheckImage(*image);
    for (size_t i = 3; i < image->rgba.size(); i += 4) {
        FUZZ_CHECK(image->rgba[i] == 255);
    }
}

void Gzip(std::span<const uint8_t> bytes) {
    // A small cap of its own as well as the default, so the cap's edge is reached often.
    const size_t cap = bytes.empty() ? 0 : (static_cast<size_t>(bytes[0]) << 8);
    const auto capped = engine::Gzip::Decompress(bytes.subspan(bytes.empty() ? 0 : 1), cap);
    FUZZ_CHECK(!capped || capped->size() <= cap);
    const auto inflated = engine::Gzip::Decompress(bytes);
    if (!inflated) {
        return;
    }
    FUZZ_CHECK(inflated->size() <= engine::kDefaultInflateCap);
    const auto packed = engine::Gzip::Compress(*inflated, 1);
    FUZZ_CHECK(packed.has_value());
    const auto back = engine::Gzip::Decompress(*packed);
    FUZZ_CHECK(back.has_value() && *back == *inflated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rest = fuzzing::Bytes(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Png(rest);
            break;
        case 1:
            Jpeg(rest);
            break;
        default:
            Gzip(rest);
            break;
    }
    return 0;
}
