/*
 * Builds the worker's input from picture data without making textures. PrepareLineArt calls done
 * before it returns, on failure too, with ok left false and the reason in error.
 */
#include "TextureProcessPreparer.h"

#include <limits>

namespace Tintwork {

LineArtPreparation HeadlessLineArtPreparer::FromPixels(DecodedImage image, bool keepLineColors) {
    LineArtPreparation prepared;
    // Widened before multiplying, since 65536 by 65536 would overflow an int. The count must still
    // fit an int, the type used for grid indexes.
    const long long count = static_cast<long long>(image.width) * image.height;
    if (image.width <= 0 || image.height <= 0 || count > std::numeric_limits<int>::max() ||
        static_cast<long long>(image.pixels.size()) != count) {
        prepared.error = "line art has no usable size";
        return prepared;
    }
    prepared.width = image.width;
    prepared.height = image.height;
    if (keepLineColors) {
        // Exactly one of the two arrays is filled: the whole pixels are moved here, or only their
        // alpha is copied below.
        prepared.lineColors = std::move(image.pixels);
    } else {
        prepared.line8BitRawDatas.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < prepared.line8BitRawDatas.size(); ++i) {
            prepared.line8BitRawDatas[i] = image.pixels[i].a;
        }
    }
    prepared.ok = true;
    return prepared;
}

void HeadlessLineArtPreparer::PrepareLineArt(const Request& request, Done done) {
    LineArtPreparation prepared;
    if (!request.imageData) {
        prepared.error = "no picture data";
        done(std::move(prepared));
        return;
    }
    DecodedImage image;
    std::string error;
    if (!m_decoder.Decode(request.imageData->imageBytes, image, error)) {
        prepared.error = "line art could not be decoded: " + error;
        done(std::move(prepared));
        return;
    }
    done(FromPixels(std::move(image), request.useOriginalLineColors));
}

}  // namespace Tintwork
