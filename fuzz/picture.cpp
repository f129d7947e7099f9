// The picture data file reader, plain and XOR-encoded, with its metadata JSON.
//
// Accepted files must round-trip through both writers: the record read back from
// ToImageDataBytes (and from ToImageDataBytesAndEncode with any key) equals the record read.
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "paint/file/ImageDataParser.h"

using Tintwork::ImageData;
using Tintwork::ImageDataParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = ImageDataParser::ToImageData(fuzzing::Bytes(data, size));
    if (!parsed) {
        return 0;
    }
    // The reader inflates the metadata under its cap, so the record it holds is bounded too.
    FUZZ_CHECK(parsed->imageBytes.size() <= size && parsed->imageIconBytes.size() <= size);
    FUZZ_CHECK(!parsed->imageOriginalColorBytes || parsed->imageOriginalColorBytes->size() <= size);

    const auto plain = ImageDataParser::ToImageDataBytes(*parsed);
    const auto again = ImageDataParser::ToImageData(plain);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(*again == *parsed);

    const uint8_t key = size > 0 ? static_cast<uint8_t>(data[size - 1] | 1u) : 0x5a;
    const auto encoded = ImageDataParser::ToImageDataBytesAndEncode(*parsed, key);
    const auto decoded = ImageDataParser::ToImageData(encoded);
    FUZZ_CHECK(decoded != nullptr);
    FUZZ_CHECK(*decoded == *parsed);
    return 0;
}
