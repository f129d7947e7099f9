#pragma once
// Reader and writer of the picture data file (".npic" downloaded, ".pdata" packed).
//
//   byte 0      flags: bit 0 metadata gzipped, bit 1 XOR-encoded (bits 2-7 ignored)
//   [byte 1]    XOR key, only when bit 1 is set
//   int32 M, M bytes   metadata JSON (UTF-8, gzip when bit 0)
//   int32 L, L bytes   line art (PNG with alpha)
//   int32 I, I bytes   icon
//   [int32 C, C bytes] original-colour image; absent, or C = 0, when there is none
//
// Lengths are signed 32-bit little-endian. With bit 1 every byte after the key byte is XOR-ed
// with the key; the flags and key bytes are stored plain. A negative length, or one longer
// than what remains, makes the file malformed.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ImageData.h"

namespace Tintwork {

class ImageDataParser {
public:
    static constexpr uint8_t kFlag_Compress = 1;
    static constexpr uint8_t kFlag_Encode = 2;
    static constexpr bool kCompressJsonData = true;
    static constexpr int kCompressLevel = 3;
    // Metadata of a real picture is a few hundred kilobytes at most; a gzip block that
    // inflates past this is refused rather than exhausting memory.
    static constexpr size_t kMaxMetaDataBytes = 32u * 1024u * 1024u;

    // The reader: null on malformed data, with the error line
    // "ImageDataParser : ToImageData(): failed! msg = {0}"; null without a line for no bytes.
    static std::unique_ptr<ImageData> ToImageData(std::span<const uint8_t> bytes);

    // The writers: flags 1 (gzip metadata), a colour length of 0 when there is no colour image.
    static std::vector<uint8_t> ToImageDataBytes(const ImageData& data);
    // As above, XOR-ed with the key after the flags byte, flags | 2, key inserted at offset 1.
    static std::vector<uint8_t> ToImageDataBytesAndEncode(const ImageData& data, uint8_t encodeKey);

    // XORs every byte with the key, in place.
    static void Decode(std::span<uint8_t> bytes, uint8_t encodeKey);
};

}  // namespace Tintwork
