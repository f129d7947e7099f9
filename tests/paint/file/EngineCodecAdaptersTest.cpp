// The picture format over the engine's codecs: gzip through the reader and writer, and image
// decoding into the analysis' bottom-first pixels.

#include <gtest/gtest.h>

#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "paint/file/EngineCodecAdapters.h"
#include "paint/file/ImageDataParser.h"

namespace Tintwork {
namespace {

// The read side is asked only for the metadata, so the three blocks of image bytes here need not
// be real images. Both writers run, plain and encoded.
TEST(EngineCodecAdaptersTest, PictureFilesRoundTripThroughTheEngineGzip) {
    // Names the codec behind the shared accessor. A round trip alone would pass with any gzip
    // codec that can read its own output.
    ASSERT_NE(dynamic_cast<EngineGzipCodec*>(&GetPictureGzipCodec()), nullptr);
    ImageData data;
    data.metaData.lineFactorDiff = 127;
    data.metaData.roomDatas.push_back(RoomData{7, 1, 0, 3, 4, 2, 10, 20, 30});
    data.imageBytes = {1, 2, 3};
    data.imageIconBytes = {4};
    for (bool encode : {false, true}) {
        const std::vector<uint8_t> bytes = encode
                                               ? ImageDataParser::ToImageDataBytesAndEncode(data, 9)
                                               : ImageDataParser::ToImageDataBytes(data);
        auto back = ImageDataParser::ToImageData(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->metaData, data.metaData);
    }
    EngineGzipCodec codec;
    std::vector<uint8_t> out;
    std::string error;
    // The limit counts bytes after unpacking and is inclusive: 1000 bytes pass with a limit of
    // 1000 and are refused with 999.
    const std::vector<uint8_t> gz = codec.Compress(std::vector<uint8_t>(1000, 'a'), 3);
    EXPECT_TRUE(codec.Decompress(gz, out, error, 1000));
    EXPECT_EQ(out.size(), 1000u);
    engine::LogCapture cap;
    EXPECT_FALSE(codec.Decompress(gz, out, error, 999));
    EXPECT_NE(error.find("size limit"), std::string::npos);
    // The successful call above left 1000 bytes in the vector, so this shows that a failed call
    // empties it.
    EXPECT_TRUE(out.empty());
    // The limit is large enough here, so only the missing second half of the stream can make this
    // fail.
    EXPECT_FALSE(codec.Decompress(std::span(gz).first(gz.size() / 2), out, error, 1000));
}

TEST(EngineCodecAdaptersTest, DecodesPngAndJpegBottomRowFirst) {
    // 2x2: bottom row red, top row blue (bottom first, as the codecs take it).
    const std::vector<uint8_t> rgba = {255, 0, 0,   255, 255, 0, 0,   128,
                                       0,   0, 255, 255, 0,   0, 255, 255};
    EnginePictureImageDecoder decoder;
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decoder.Decode(*engine::PngCodec::Encode(rgba, 2, 2), image, error)) << error;
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.pixels.size(), 4u);
    EXPECT_EQ(image.pixels[0], (Color32{255, 0, 0, 255}));
    // Red stays 255 beside an alpha of 128, so colours are not multiplied by alpha on the way.
    EXPECT_EQ(image.pixels[1], (Color32{255, 0, 0, 128}));
    // Index 2 is x 0 in row 1 of a picture two pixels wide, the first pixel of the upper row.
    EXPECT_EQ(image.pixels[2], (Color32{0, 0, 255, 255}));

    std::vector<uint8_t> big(16 * 16 * 4, 0);
    for (size_t i = 0; i < big.size(); i += 4) {
        // The first 512 of the 1024 bytes are rows 0 to 7, the lower half.
        const bool bottom = i < big.size() / 2;
        big[i] = bottom ? 250 : 0;
        big[i + 2] = bottom ? 0 : 250;
        big[i + 3] = 255;
    }
    ASSERT_TRUE(decoder.Decode(
        *engine::JpegCodec::Encode(big, 16, 16, engine::JpegPixelFormat::RGBA32, 95), image, error))
        << error;
    // JPEG is lossy, so the colours are compared with wide margins instead of exact values.
    EXPECT_GT(image.pixels[0].r, 200);
    EXPECT_LT(image.pixels[0].b, 60);
    EXPECT_GT(image.pixels[255].b, 200);
    // JPEG stores no alpha; the decoder has to fill in 255.
    EXPECT_EQ(image.pixels[255].a, 255);

    engine::LogCapture cap;
    // No bytes, the start of an unsupported format, and a PNG signature with a single byte after
    // it.
    const std::vector<std::vector<uint8_t>> bad = {
        {}, {'G', 'I', 'F', '8'}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}};
    for (const auto& bytes : bad) {
        EXPECT_FALSE(decoder.Decode(bytes, image, error));
        EXPECT_FALSE(error.empty());
        // On the first pass the image still holds the JPEG's pixels, so a failed decode must clear
        // them.
        EXPECT_TRUE(image.pixels.empty());
    }
}

}  // namespace
}  // namespace Tintwork
