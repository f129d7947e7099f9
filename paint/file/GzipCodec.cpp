#include "GzipCodec.h"

#include "EngineCodecAdapters.h"

#include <zlib.h>

#include <atomic>
#include <limits>
#include <stdexcept>

namespace Tintwork {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // zlib's marker for a gzip wrapper

EngineGzipCodec g_defaultCodec;
std::atomic<IGzipCodec*> g_codec{nullptr};

}  // namespace

std::vector<uint8_t> ZlibGzipCodec::Compress(std::span<const uint8_t> input, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: deflateInit2 failed");
    }
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(input.size())) + 32);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("gzip: deflate did not finish");
    }
    out.resize(produced);
    return out;
}

bool ZlibGzipCodec::Decompress(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                               std::string& error, size_t maxOutput) {
    out.clear();
    if (input.size() > std::numeric_limits<uInt>::max()) {
        error = "gzip input too large";
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        error = "inflateInit2 failed";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            error = rc == Z_BUF_ERROR ? "truncated gzip stream"
                                      : std::string("bad gzip stream: ") +
                                            (stream.msg ? stream.msg : "inflate failed");
            inflateEnd(&stream);
            out.clear();
            return false;
        }
        const size_t produced = sizeof(chunk) - stream.avail_out;
        if (out.size() + produced > maxOutput) {
            error = "gzip output exceeds the size limit";
            inflateEnd(&stream);
            out.clear();
            return false;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_OK && produced == 0 && stream.avail_in == 0) {
            error = "truncated gzip stream";
            inflateEnd(&stream);
            out.clear();
            return false;
        }
    }
    inflateEnd(&stream);
    return true;
}

IGzipCodec& GetPictureGzipCodec() {
    IGzipCodec* codec = g_codec.load(std::memory_order_acquire);
    return codec ? *codec : g_defaultCodec;
}

void SetPictureGzipCodec(IGzipCodec* codec) {
    g_codec.store(codec, std::memory_order_release);
}

}  // namespace Tintwork
