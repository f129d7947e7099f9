#pragma once
// Compression of byte arrays as a one-entry zip archive or as a gzip stream. Nothing is shared
// between calls, so every thread may call them.
//
// The decompressors never throw: any failure (not an archive, no named entry, corrupt or
// truncated data, more than 32 MB inflated) gives none, with the engine's error line. The
// compressors give none only for a bad level or an allocation failure.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZipUtil {

// A byte buffer read from or written at a position, for callers that hold stream-shaped data.
struct MemoryStream {
    std::vector<uint8_t> buffer;
    size_t position = 0;
};

class ZipHelper {
public:
    static constexpr size_t kCopyBufferSize = 4096;

    // One entry named zipEntryName, dated now (local time), deflated at level 0..9.
    static std::optional<std::vector<uint8_t>> ZipCompress(std::span<const uint8_t> bytes,
                                                           const std::string& zipEntryName,
                                                           int32_t level);

    // The first entry, in archive order, whose name is not empty (a folder entry counts).
    static std::optional<std::vector<uint8_t>> ZipDecompress(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> ZipDecompress(const std::vector<uint8_t>* bytes) {
        return bytes == nullptr ? std::nullopt : ZipDecompress(std::span(*bytes));
    }

    static std::optional<std::vector<uint8_t>> GZipCompress(std::span<const uint8_t> bytes,
                                                            int32_t level);
    // From the input's position to its end; the result is positioned at 0 and the input's
    // position moves to its end.
    static std::optional<MemoryStream> GZipCompress(MemoryStream& inStream, int32_t level);

    static std::optional<std::vector<uint8_t>> GZipDecompress(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> GZipDecompress(const std::vector<uint8_t>* bytes) {
        return bytes == nullptr ? std::nullopt : GZipDecompress(std::span(*bytes));
    }
};

}  // namespace ZipUtil
