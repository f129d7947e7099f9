// The game's texture step of the analysis: textures decoded from the picture data.

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "paint/file/EngineCodecAdapters.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/analysis/TextureProcessTexturePreparer.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

// A 6 x 4 line art with alpha rising along the pixels, encoded as PNG.
std::vector<uint8_t> LineArtPng(int width = 6, int height = 4) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        image.rgba[i * 4 + 0] = static_cast<uint8_t>(i * 3);
        image.rgba[i * 4 + 1] = 20;
        image.rgba[i * 4 + 2] = 40;
        // With 24 pixels alpha peaks at 23 * 10 = 230, so every pixel has its own value. From
        // pixel 26 on the cast would wrap, which matters when asking for a larger image.
        image.rgba[i * 4 + 3] = static_cast<uint8_t>(i * 10);
    }
    return *engine::PngCodec::Encode(image);
}

class TextureProcessTexturePreparerTest : public render_tests::RenderTest {
protected:
    LineArtPreparation Prepare(const ImageData& data, bool lineColors, bool picColors) {
        ITextureProcessPreparer::Request request;
        request.picNameID = "pic";
        request.imageData = &data;
        request.useOriginalLineColors = lineColors;
        request.useOriginalPicColors = picColors;
        LineArtPreparation out;
        int calls = 0;
        // The callback writes to locals by reference, so it has to run before PrepareLineArt
        // returns; a later call would touch dead variables.
        preparer.PrepareLineArt(request, [&](LineArtPreparation p) {
            out = std::move(p);
            ++calls;
        });
        // Catches an answer that was held back as well as one given twice.
        EXPECT_EQ(calls, 1);
        return out;
    }
    TextureProcessTexturePreparer preparer;
};

TEST_F(TextureProcessTexturePreparerTest, LineFactorsAndTheAlpha8TextureMatchTheDecodedLineArt) {
    ImageData data;
    data.imageBytes = LineArtPng();
    LineArtPreparation p = Prepare(data, false, false);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.width, 6);
    EXPECT_EQ(p.height, 4);
    // the same bytes the headless path derives from the same file
    EnginePictureImageDecoder decoder;
    DecodedImage decoded;
    std::string error;
    ASSERT_TRUE(decoder.Decode(data.imageBytes, decoded, error));
    // Compares against the headless preparer instead of fixed numbers, so both routes must derive
    // identical line factors from one file.
    EXPECT_EQ(p.line8BitRawDatas,
              HeadlessLineArtPreparer::FromPixels(decoded, false).line8BitRawDatas);
    auto* tex = dynamic_cast<engine::Texture2D*>(EngineTextureOf(p.lineTexture));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->format(), engine::TextureFormat::Alpha8);
    EXPECT_EQ(tex->GetName(), "pic_lineTex(8bit)");
    EXPECT_FALSE(tex->isReadable());
    EXPECT_TRUE(p.isNewLineTex);
    EXPECT_EQ(p.originalColorTex, nullptr);
    // The preparation hands the texture to its receiver, here the test, which must release it.
    p.lineTexture->Release(true);
}

TEST_F(TextureProcessTexturePreparerTest, KeptLineColoursAndTheOriginalColourImage) {
    ImageData data;
    data.imageBytes = LineArtPng();
    data.imageOriginalColorBytes = LineArtPng();
    LineArtPreparation p = Prepare(data, true, true);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.lineColors.size(), 24u);
    // Pixel 5 was written with alpha 5 * 10 = 50 and red 5 * 3 = 15. Red coming back unchanged
    // shows that the colours are not premultiplied, which would have cut it to about 3.
    EXPECT_EQ(p.lineColors[5].a, 50);
    EXPECT_EQ(p.lineColors[5].r, 15);
    auto* line = dynamic_cast<engine::Texture2D*>(EngineTextureOf(p.lineTexture));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetName(), "pic_lineTex");
    // Kept line colours need all four channels, so the texture is RGBA32 here and not Alpha8.
    EXPECT_EQ(line->format(), engine::TextureFormat::RGBA32);
    auto* color = dynamic_cast<engine::Texture2D*>(EngineTextureOf(p.originalColorTex));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetName(), "pic_originCol");
    EXPECT_FALSE(color->isReadable());
    p.lineTexture->Release(true);
    p.originalColorTex->Release(true);
}

TEST_F(TextureProcessTexturePreparerTest, BadImagesFailOrAreLeftOutWithAnError) {
    ImageData broken;
    // Too short even for the eight-byte PNG signature, so decoding must fail.
    broken.imageBytes = {1, 2, 3, 4};
    LineArtPreparation p = Prepare(broken, false, false);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.error.empty());
    // A failed preparation carries no texture, which is why nothing is released for it.
    EXPECT_EQ(p.lineTexture, nullptr);

    ImageData badColour;
    badColour.imageBytes = LineArtPng();
    badColour.imageOriginalColorBytes = std::vector<uint8_t>{9, 9, 9};
    engine::LogCapture cap;
    LineArtPreparation q = Prepare(badColour, false, true);
    // The colour image is optional: when it cannot be decoded, an error is logged and its texture
    // stays null, but the line art still succeeds.
    EXPECT_TRUE(q.ok);
    EXPECT_EQ(q.originalColorTex, nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "could not be decoded"));
    // The line texture was created despite the bad colour image, so it still has to be released.
    q.lineTexture->Release(true);
}

}  // namespace
}  // namespace Tintwork
