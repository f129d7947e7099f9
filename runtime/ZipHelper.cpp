/*
 * Forwards byte spans to the engine's zip and gzip codecs and hands back their optional results;
 * only the stream overload adds work, turning a position into a subspan.
 */
#include "runtime/ZipHelper.h"

#include "engine/codec/Gzip.h"
#include "engine/codec/Zip.h"

#include <algorithm>
#include <ctime>

namespace ZipUtil {

std::optional<std::vector<uint8_t>> ZipHelper::ZipCompress(std::span<const uint8_t> bytes,
                                                           const std::string& zipEntryName,
                                                           int32_t level) {
    // The current time goes into the entry, so the same bytes compressed later can give a
    // different archive.
    return engine::Zip::CreateSingleEntry(bytes, zipEntryName, level, std::time(nullptr));
}

std::optional<std::vector<uint8_t>> ZipHelper::ZipDecompress(std::span<const uint8_t> bytes) {
    return engine::Zip::ReadFirstEntry(bytes);
}

std::optional<std::vector<uint8_t>> ZipHelper::GZipCompress(std::span<const uint8_t> bytes,
                                                            int32_t level) {
    return engine::Gzip::Compress(bytes, level);
}

// ---------------------------------------------------------------------------------------------
// ZipHelper::GZipCompress (stream): a position past the end reads as no bytes.
std::optional<MemoryStream> ZipHelper::GZipCompress(MemoryStream& inStream, int32_t level) {
    // An offset beyond the size is undefined for subspan, hence the clamp: position 12 in a
    // 10-byte buffer gives start 10 and an empty span.
    const size_t start = std::min(inStream.position, inStream.buffer.size());
    auto bytes = engine::Gzip::Compress(std::span(inStream.buffer).subspan(start), level);
    if (!bytes) {
        return std::nullopt;
    }
    // Moved only after success, so a failed call leaves the input stream as it was.
    inStream.position = inStream.buffer.size();
    MemoryStream out;
    out.buffer = std::move(*bytes);
    out.position = 0;
    return out;
}

std::optional<std::vector<uint8_t>> ZipHelper::GZipDecompress(std::span<const uint8_t> bytes) {
    return engine::Gzip::Decompress(bytes);
}

}  // namespace ZipUtil
