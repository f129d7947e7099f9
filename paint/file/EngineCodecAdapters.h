#pragma once
// The picture format's codec seams served by the engine's own codecs: gzip for the metadata
// block, and PNG/JPEG decoding of the embedded images into bottom-first RGBA.

#include "GzipCodec.h"
#include "paint/analysis/TextureProcessPreparer.h"

namespace Tintwork {

// IGzipCodec over engine::Gzip. The engine logs the exact reason of a failed inflate; the
// message handed back names the outcome only.
class EngineGzipCodec final : public IGzipCodec {
public:
    std::vector<uint8_t> Compress(std::span<const uint8_t> input, int level) override;
    bool Decompress(std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string& error,
                    size_t maxOutput) override;
};

// Decodes a PNG (any colour type) or a JPEG, chosen by the file's signature, into RGBA pixels,
// bottom row first. Images without alpha decode with alpha 255.
class EnginePictureImageDecoder final : public IPictureImageDecoder {
public:
    bool Decode(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error) override;

    static bool IsPng(std::span<const uint8_t> bytes);
    static bool IsJpeg(std::span<const uint8_t> bytes);
};

}  // namespace Tintwork
