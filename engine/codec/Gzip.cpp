/*
 * Compresses and expands gzip data held wholly in memory, using zlib. Compression sizes its output
 * for the worst case and finishes in a single call. Expansion works through a fixed chunk,
 * appending to the result until the input ends, an error appears or the size cap is passed.
 */
#include "engine/codec/Gzip.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <limits>
#include <string>

namespace engine {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 K window, gzip header and trailer
constexpr size_t kChunk = 16 * 1024;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Gzip::Compress
std::optional<std::vector<uint8_t>> Gzip::Compress(std::span<const uint8_t> bytes, int level) {
    if (level < -1 || level > 9) {
        Log::Error("Gzip: Compress(): level " + std::to_string(level) + " is outside 0..9");
        return std::nullopt;
    }
    // zlib counts available input in a uInt, so a larger size would be cut short by the cast
    // below.
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        Log::Error("Gzip: Compress(): " + std::to_string(bytes.size()) + " bytes are too many");
        return std::nullopt;
    }
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        Log::Error("Gzip: Compress(): cannot start the compressor");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    // deflateBound needs the initialised stream, since the bound depends on its settings.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    // zlib's input pointer is not const-qualified, but deflate only reads it.
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const size_t produced = zs.total_out;
    deflateEnd(&zs);
    // With Z_FINISH only Z_STREAM_END means that all input was consumed and the trailer written;
    // Z_OK would mean the output space ran out.
    if (rc != Z_STREAM_END) {
        Log::Error("Gzip: Compress(): deflate failed (" + std::to_string(rc) + ")");
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Gzip::Decompress: concatenated members are inflated one after another, as gzip(1) does.
std::optional<std::vector<uint8_t>> Gzip::Decompress(std::span<const uint8_t> bytes,
                                                     size_t maxSize) {
    // 18 bytes are the fixed 10-byte header plus the 8-byte trailer. Testing the size first also
    // keeps the two index reads in range.
    if (bytes.size() < 18 || bytes[0] != 0x1F || bytes[1] != 0x8B) {
        Log::Error("Gzip: Decompress(): the data is not a gzip stream (" +
                   std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        Log::Error("Gzip: Decompress(): " + std::to_string(bytes.size()) + " bytes are too many");
        return std::nullopt;
    }
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
        Log::Error("Gzip: Decompress(): cannot start the decompressor");
        return std::nullopt;
    }
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::vector<uint8_t> out;
    uint8_t chunk[kChunk];
    std::string failure;
    // Errors set the text instead of returning, so inflateEnd below releases the stream for them
    // too.
    while (failure.empty()) {
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = sizeof(chunk) - zs.avail_out;
        // Checked before appending, so the result never grows past the cap. With a cap of 20000,
        // chunks of 16384 and 3616 bytes just fit; one more byte fails.
        if (out.size() + produced > maxSize) {
            failure = "the inflated data is larger than " + std::to_string(maxSize) + " bytes";
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0) {
                break;
            }
            // The reset keeps the input position, so the next pass starts right after this member.
            // Leftover bytes must therefore form another gzip member, or the whole call fails.
            if (inflateReset(&zs) != Z_OK) {
                failure = "cannot read the next member";
            }
            continue;
        }
        // Running out of input first shows as Z_OK; the next pass can make no progress and gets
        // Z_BUF_ERROR, which is how a cut-off stream is noticed.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            failure = "the data is truncated";
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            failure =
                std::string("the data is corrupt (") + (zs.msg ? zs.msg : "inflate error") + ")";
        } else if (rc == Z_BUF_ERROR && produced == 0) {
            failure = "the data is truncated";
        }
    }
    inflateEnd(&zs);
    if (!failure.empty()) {
        Log::Error("Gzip: Decompress(): " + failure);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
