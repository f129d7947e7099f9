#pragma once
// The main-thread step of the picture analysis: turn the picture's line art (from the texture
// cache, or decoded from the picture data) into the pixels the worker analyses, and make the
// textures the analysed picture will show. The texture layer implements
// ITextureProcessPreparer; HeadlessLineArtPreparer prepares the pixels alone, for tools,
// self-checks and benchmarks that need no textures.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "paint/file/Color32.h"
#include "paint/file/ImageData.h"
#include "PaintTexture.h"

namespace Tintwork {

// What the texture step hands to the worker. Pixel arrays are bottom row first.
struct LineArtPreparation {
    bool ok = false;
    std::string error;  // why preparation failed
    int width = 0;
    int height = 0;
    // One line factor (the line art's alpha) per pixel, when the line colours are not kept.
    std::vector<uint8_t> line8BitRawDatas;
    // The line art's RGBA pixels, when the line colours are kept.
    std::vector<Color32> lineColors;
    // The texture the analysed picture shows: the 8-bit line texture (owned), or the source
    // line texture when its colours are kept (borrowed from the cache or owned).
    std::shared_ptr<IPaintTexture> lineTexture;
    bool isNewLineTex = false;
    // The decoded original-colour image (owned), when the picture uses it.
    std::shared_ptr<IPaintTexture> originalColorTex;
};

class ITextureProcessPreparer {
public:
    struct Request {
        std::string picNameID;
        const ImageData* imageData = nullptr;  // valid until done is called
        bool useOriginalLineColors = false;
        bool useOriginalPicColors = false;
        // True once the task was force-stopped; a preparer may skip further work then
        // (anything it still hands back is given back by the task).
        std::function<bool()> isForceStopped;
    };
    using Done = std::function<void(LineArtPreparation)>;

    virtual ~ITextureProcessPreparer() = default;
    // Main thread. Calls done exactly once on the main thread, now or in a later frame.
    virtual void PrepareLineArt(const Request& request, Done done) = 0;
};

// A decoded image, bottom row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Decodes the encoded images of a picture data file (PNG line art) into bottom-first RGBA.
class IPictureImageDecoder {
public:
    virtual ~IPictureImageDecoder() = default;
    virtual bool Decode(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error) = 0;
};

// Prepares the analysis input from the picture data alone: decodes the line art and takes its
// alpha as line factors (or keeps its RGBA), making no textures. Answers at once.
class HeadlessLineArtPreparer final : public ITextureProcessPreparer {
public:
    explicit HeadlessLineArtPreparer(IPictureImageDecoder& decoder) : m_decoder(decoder) {}
    void PrepareLineArt(const Request& request, Done done) override;

    // The same on already decoded pixels.
    static LineArtPreparation FromPixels(DecodedImage image, bool keepLineColors);

private:
    IPictureImageDecoder& m_decoder;
};

}  // namespace Tintwork
