// Headless renders of a half-painted picture through the picture shader and the save shader,
// and the buffers' bytes as the GPU samples them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/PaintFixturePicture.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/painting/PaintPictureMaterials.h"
#include "paint/painting/PaintProcessor.h"
#include "paint/painting/TextureHelper.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

using render_tests::Near;
using Testing::FixtureArea;
using Testing::MakePicture;

// 32 x 32: four boxes and a ring of line around each. a, c painted; b, d not.
std::vector<std::string> Shapes() {
    std::vector<std::string> rows(32, std::string(32, '#'));
    auto box = [&](int x0, int r0, char c) {
        for (int r = r0; r < r0 + 14; ++r)
            for (int x = x0; x < x0 + 14; ++x)
                rows[r][x] = c;
    };
    box(1, 1, 'a');
    box(17, 1, 'b');
    box(1, 17, 'c');
    box(17, 17, 'd');
    return rows;
}
const std::map<char, FixtureArea> kAreas = {
    {'a', {0, 1, {220, 30, 30, 255}}},
    {'b', {1, 2, {30, 200, 40, 255}}},
    {'c', {2, 3, {40, 60, 220, 255}}},
    {'d', {3, 1, {220, 30, 30, 255}}},
};

std::string OutDir() {
    const std::string dir = std::filesystem::current_path().string() + "/paint_renders";
    std::filesystem::create_directories(dir);
    return dir;
}

void SavePng(engine::Texture2D* tex, const std::string& name) {
    const std::vector<uint8_t> png = tex->EncodeToPNG();
    std::ofstream(OutDir() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class PaintRenderTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        picture = MakePicture(Shapes(), kAreas);
        // the 8-bit line texture the analysis makes: line factors as alpha
        engine::Texture2D* line =
            engine::Texture2D::Create(32, 32, engine::TextureFormat::Alpha8, false, "line");
        line->LoadRawTextureData(picture->gridData->lineFactors);
        line->Apply(false, false);
        line->SetWrapMode(engine::TextureWrapMode::Clamp);
        picture->lineTexture = std::make_shared<EnginePaintTexture>(line, true);
        processor.Create(picture);
        processor.PaintRoom(picture->GetRoom(0).get());
        processor.PaintRoom(picture->GetRoom(2).get());
        processor.Tick();
    }
    // Pixel at the centre of a cell of the 32 x 32 grid in an image of the size.
    static engine::Color32 At(const std::vector<engine::Color32>& px, int size, int gx, int gy) {
        const int x = gx * size / 32 + size / 64;
        const int y = gy * size / 32 + size / 64;
        return px[x + y * size];
    }
    void ExpectHalfPainted(const std::vector<engine::Color32>& px, int size, bool highlightB) {
        // seeds: a bottom-left (row from top 1..14 -> bottom rows 17..30), etc.
        EXPECT_TRUE(Near(At(px, size, 7, 24), {220, 30, 30, 255}, 2));  // a painted
        EXPECT_TRUE(Near(At(px, size, 7, 8), {40, 60, 220, 255}, 2));   // c painted
        const engine::Color32 b = At(px, size, 24, 24);
        const engine::Color32 d = At(px, size, 24, 8);
        EXPECT_TRUE(Near(d, {255, 255, 255, 255}, 2));  // d unpainted paper
        if (highlightB) {
            EXPECT_TRUE(Near(b, {184, 184, 184, 255}, 3));
        } else {
            EXPECT_TRUE(Near(b, {255, 255, 255, 255}, 2));
        }
        EXPECT_TRUE(Near(At(px, size, 15, 15), {0, 0, 0, 255}, 2));  // lines stay dark
        EXPECT_TRUE(Near(At(px, size, 0, 0), {0, 0, 0, 255}, 2));
    }

    std::shared_ptr<PaintTextureData> picture;
    PaintProcessor processor;
};

TEST_F(PaintRenderTest, PictureShaderShowsPaintLinesAndTheHighlight) {
    engine::Material* mat = MaterialOf("Tintwork/PicPaint");
    ASSERT_NE(mat, nullptr);
    processor._ShowHighlightRoomGroup(2, {});
    processor.Tick();
    PaintPictureMaterials::BindPictureMaterial(mat, processor, picture.get(), nullptr, true);
    EXPECT_TRUE(mat->IsKeywordEnabled("PAINT_TWEEN"));
    EXPECT_FALSE(mat->IsKeywordEnabled("PIC_USE_ORIGINAL_PIC_COLOR"));
    engine::RenderTexture* rt = engine::RenderTexture::Create(256, 256);
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    auto px = ReadBack(rt);
    ExpectHalfPainted(px, 256, true);
    engine::Texture2D* shot = TextureHelper::CreateFromRT(rt, 256, 256);
    SavePng(shot, "picture_256.png");

    // the blink's off phase hides the highlight
    mat->SetFloat("_HighlightBlinkFactor", 0);
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    ExpectHalfPainted(ReadBack(rt), 256, false);

    // a reveal in progress: area a's fill uses channel G, the tween mask has not revealed it
    processor.PaintRoomAndPaintMaskWithChannel(picture->GetRoom(0).get(), 255, ColorChannel::G);
    processor.Tick();
    engine::RenderTexture* tween = engine::RenderTexture::Create(64, 64);
    engine::RenderTexture::SetActive(tween);
    engine::GL::Clear(true, true, engine::Color(0, 0, 0, 0));
    engine::RenderTexture::SetActive(nullptr);
    mat->SetTexture("_TweenMask", tween);
    engine::Graphics::DrawFullTarget(rt, mat, 0);
    EXPECT_TRUE(Near(At(ReadBack(rt), 256, 7, 24), {255, 255, 255, 255}, 2));
}

TEST_F(PaintRenderTest, SaveShaderRendersAt256And1024WithoutHighlight) {
    engine::Material* save = PaintPictureMaterials::CreateSaveMaterial();
    ASSERT_NE(save, nullptr);
    processor._ShowHighlightRoomGroup(2, {});
    processor.Tick();
    for (int size : {256, 1024}) {
        engine::Texture2D* image =
            PaintPictureMaterials::RenderPaintedImage(save, processor, picture.get(), size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), size);
        ExpectHalfPainted(image->GetPixels32(), size, false);
        SavePng(image, "save_" + std::to_string(size) + ".png");
    }
    EXPECT_EQ(save->GetTexture("_SpecialMaskTex"), nullptr);
}

TEST_F(PaintRenderTest, BuffersReachTheGpuInTheirFormats) {
    // RGBA32 as it is; Alpha8 as (0,0,0,a); RGBA4444 as nibble * 17 per channel.
    PaintTexture_Color16 mask(2, 1, "m");
    mask.SetPixel16(0, Color16_BARG4444{0x5A, 0xF3});  // R 15, G 3, B 5, A 10
    mask.SetPixel16(1, Color16_BARG4444{0x00, 0xF0});  // highlight only
    mask.ApplyIfNeed();
    engine::RenderTexture* rt = engine::RenderTexture::Create(2, 1);
    engine::Texture2D* maskTex = mask.GetTexture();
    maskTex->SetFilterMode(engine::FilterMode::Point);
    engine::Graphics::Blit(maskTex, rt);
    auto px = ReadBack(rt);
    EXPECT_TRUE(Near(px[0], {255, 51, 85, 170}));
    EXPECT_TRUE(Near(px[1], {255, 0, 0, 0}));

    processor.paint8BitBuffer();  // 32-bit picture: the paint buffer
    engine::Texture2D* paint = processor.GetPaintTexture();
    paint->SetFilterMode(engine::FilterMode::Point);
    engine::RenderTexture* big = engine::RenderTexture::Create(32, 32);
    engine::Graphics::Blit(paint, big);
    auto colors = ReadBack(big);
    const int seedA = picture->GetRoom(0)->grids[0];
    EXPECT_TRUE(Near(colors[seedA], {220, 30, 30, 255}, 0));
    const int seedB = picture->GetRoom(1)->grids[0];
    EXPECT_TRUE(Near(colors[seedB], {0, 0, 0, 0}, 0));

    PaintTexture_Alpha8 alpha(2, 1, std::vector<uint8_t>{255, 7}, "a");
    alpha.ApplyIfNeed();
    alpha.GetTexture()->SetFilterMode(engine::FilterMode::Point);
    engine::Graphics::Blit(alpha.GetTexture(), rt);
    px = ReadBack(rt);
    EXPECT_TRUE(Near(px[0], {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(px[1], {0, 0, 0, 7}, 0));
}

TEST_F(PaintRenderTest, TextureHelpersAndRenderBuffers) {
    EXPECT_EQ(TextureHelper::RenderToTexture2D(nullptr, 8, 8), nullptr);
    EXPECT_EQ(TextureHelper::CreateFromRT(nullptr, 8, 8), nullptr);
    engine::RenderTexture* previous = engine::RenderTexture::Create(4, 4);
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture* rt512 = engine::RenderTexture::Create(512, 512);
    engine::Texture2D* small = TextureHelper::CreateFromRT(rt512, 256, 256);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 256);
    EXPECT_EQ(engine::RenderTexture::active(), previous);

    RenderBufferInfo single;
    single.Create(8, 8, engine::RenderTextureFormat::ARGB32, false);
    engine::RenderTexture* front = single.frontBuffer();
    single.SwapBuffer();
    EXPECT_EQ(single.frontBuffer(), front);
    EXPECT_EQ(single.backBuffer(), nullptr);
    single.ClearBuffer(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(engine::RenderTexture::active(), previous);
    EXPECT_TRUE(Near(ReadBack(front)[0], {0, 255, 0, 255}));
    single.Destroy();
    EXPECT_EQ(single.frontBuffer(), nullptr);

    // the watermark stamp clears first, draws the source, then the pattern in its rectangle
    engine::Texture2D* src = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    src->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    src->Apply(false);
    engine::Texture2D* pattern =
        engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    pattern->SetPixel(0, 0, engine::Color(0, 0, 1, 1));
    pattern->Apply(false);
    engine::RenderTexture* target = engine::RenderTexture::Create(16, 16);
    TextureHelper::RenderPattern(target, src, pattern, engine::Rect(8, 8, 8, 8));
    auto px = ReadBack(target);
    EXPECT_TRUE(Near(px[0], {255, 0, 0, 255}));
    EXPECT_TRUE(Near(px[12 + 12 * 16], {0, 0, 255, 255}));
    EXPECT_EQ(engine::RenderTexture::active(), previous);
}

}  // namespace
}  // namespace Tintwork

namespace Tintwork {
namespace {

// Fills upload only the rows their areas cover; whatever the order of fills and frames, the
// texture the GPU samples must equal the buffer's array.
TEST_F(PaintRenderTest, RowUploadsKeepTheGpuCopyEqualToTheArray) {
    processor.PaintRoom(picture->GetRoom(3).get());  // top-right box
    processor.PaintRoom(picture->GetRoom(1).get());  // bottom-right box, one upload for both
    processor.Tick();
    engine::Texture2D* paint = processor.GetPaintTexture();
    ASSERT_NE(paint, nullptr);
    engine::RenderTexture* rt = engine::RenderTexture::Create(32, 32);
    engine::Graphics::Blit(paint, rt);
    const std::vector<engine::Color32> gpu = ReadBack(rt);
    const std::vector<Color32>& cpu = processor.paintBuffer()->GetPixelsReference();
    ASSERT_EQ(gpu.size(), cpu.size());
    for (size_t i = 0; i < cpu.size(); ++i) {
        ASSERT_TRUE(Near(gpu[i], {cpu[i].r, cpu[i].g, cpu[i].b, cpu[i].a}, 1)) << "pixel " << i;
    }
}

}  // namespace
}  // namespace Tintwork
