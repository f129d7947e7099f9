/*
 * Converts between JPEG data and raw pixels through TurboJPEG, with rows stored bottom first on
 * the raw side. Both directions validate sizes before allocating or touching pixels, log the
 * reason for a failure and return nothing. Decoding reads the header first, so the dimensions are
 * known and limited before the picture buffer exists. A small owner object releases the library
 * handle on every return.
 */
#include "engine/codec/Jpeg.h"

#include "engine/core/Log.h"

#include <turbojpeg.h>

#include <string>

namespace engine {

namespace {

// Owns one TurboJPEG handle.
class TjHandle {
public:
    // May be given null when creation failed; callers test Get() before using the handle.
    explicit TjHandle(tjhandle handle) : m_handle(handle) {}
    ~TjHandle() {
        if (m_handle != nullptr) {
            tjDestroy(m_handle);
        }
    }
    // A copy would destroy the same handle twice.
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
    tjhandle Get() const { return m_handle; }

private:
    tjhandle m_handle;
};

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// JpegCodec::Decode: any warning of the decoder (premature end of data, corrupt segments) is
// treated as a failure, so a truncated file never yields a half-grey picture.
std::optional<Image> JpegCodec::Decode(std::span<const uint8_t> bytes) {
    // The size test comes first so that the two marker bytes can be read.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        Log::Error("JpegCodec: Decode(): the data is not a JPEG file (" +
                   std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }
    TjHandle handle(tjInitDecompress());
    if (handle.Get() == nullptr) {
        Log::Error("JpegCodec: Decode(): cannot create the decoder");
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.Get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        // The message belongs to the handle, so it is copied into the log line while the handle is
        // still alive.
        Log::Error(std::string("JpegCodec: Decode(): ") + tjGetErrorStr2(handle.Get()));
        return std::nullopt;
    }
    // The header's numbers are untrusted until here. At the limit of 8192 on both sides the buffer
    // below takes 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        Log::Error("JpegCodec: Decode(): image size " + SizeText(width, height) +
                   " is over the limit of " + std::to_string(kMaxImageDimension));
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // Widening before multiplying keeps the product out of int arithmetic, which the largest
    // accepted size would bring to 268435456 bytes.
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Pitch 0 means tightly packed rows, matching Image, and the bottom-up flag puts the lowest
    // picture row at row 0. The stop flag turns a decoder warning into a nonzero result.
    if (tjDecompress2(handle.Get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      image.rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
        Log::Error(std::string("JpegCodec: Decode(): ") + tjGetErrorStr2(handle.Get()));
        return std::nullopt;
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// JpegCodec::Encode
std::optional<std::vector<uint8_t>> JpegCodec::Encode(std::span<const uint8_t> pixels, int width,
                                                      int height, JpegPixelFormat format,
                                                      int quality) {
    // Any format other than RGB24 is handled as four bytes per pixel.
    const size_t channels = format == JpegPixelFormat::RGB24 ? 3 : 4;
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        Log::Error("JpegCodec: Encode(): bad size " + SizeText(width, height));
        return std::nullopt;
    }
    // The encoder gets only a pointer and trusts the dimensions, so the length must match exactly:
    // a 2x3 RGB image needs 18 bytes. The size limit above keeps this product small.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * channels) {
        Log::Error("JpegCodec: Encode(): " + std::to_string(pixels.size()) +
                   " bytes do not make a " + SizeText(width, height) +
                   (channels == 3 ? " RGB image" : " RGBA image"));
        return std::nullopt;
    }
    if (quality < 1 || quality > 100) {
        Log::Error("JpegCodec: Encode(): quality " + std::to_string(quality) +
                   " is outside 1..100");
        return std::nullopt;
    }
    TjHandle handle(tjInitCompress());
    if (handle.Get() == nullptr) {
        Log::Error("JpegCodec: Encode(): cannot create the encoder");
        return std::nullopt;
    }
    // A null buffer makes TurboJPEG allocate the output itself, so it has to be released with
    // tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int pixelFormat = channels == 3 ? TJPF_RGB : TJPF_RGBA;
    // Pitch 0 again means packed rows, and the input is read bottom row first, so a decoded Image
    // can be passed back without flipping. Chroma is stored at half resolution both ways, and JPEG
    // keeps no alpha.
    const int rc = tjCompress2(handle.Get(), pixels.data(), width, 0, height, pixelFormat, &jpeg,
                               &jpegSize, TJSAMP_420, quality, TJFLAG_BOTTOMUP);
    if (rc != 0) {
        Log::Error(std::string("JpegCodec: Encode(): ") + tjGetErrorStr2(handle.Get()));
        tjFree(jpeg);
        return std::nullopt;
    }
    // The bytes are copied into a vector so that the caller never has to free library memory.
    std::vector<uint8_t> out(jpeg, jpeg + jpegSize);
    tjFree(jpeg);
    return out;
}

}  // namespace engine
