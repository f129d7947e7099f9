#pragma once
// The gzip service the picture data file needs: compress at a level, and inflate.
//
// The picture format reaches gzip only through this interface. The default is the engine's
// own codec (EngineGzipCodec, paint/file/EngineCodecAdapters.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tintwork {

class IGzipCodec {
public:
    virtual ~IGzipCodec() = default;

    // A gzip stream of the input at the given level (0..9).
    virtual std::vector<uint8_t> Compress(std::span<const uint8_t> input, int level) = 0;

    // Inflates one gzip stream into out; false with a message in error on bad or truncated
    // data, or when the output would exceed maxOutput bytes.
    virtual bool Decompress(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                            std::string& error, size_t maxOutput) = 0;
};

// The codec the picture format uses; never null (EngineGzipCodec unless replaced). Set it at
// start-up, before any worker reads pictures; the codec object must outlive its use.
IGzipCodec& GetPictureGzipCodec();
void SetPictureGzipCodec(IGzipCodec* codec);  // null restores the default

}  // namespace Tintwork
