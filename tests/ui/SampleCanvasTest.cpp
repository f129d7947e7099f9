#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Screenshot.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;

// A sample screen: a dimmed backdrop, sliced panels, a filled progress ring and icons. Written
// to a PNG (HUEBERRY_UI_SAMPLE_PNG or the temp folder) for a look by eye; the pixels that
// matter are checked here.
class SampleCanvasTest : public UiTest {
protected:
    void SetUp() override {
        screenW = 324;
        screenH = 576;
        UiTest::SetUp();
    }
};

TEST_F(SampleCanvasTest, RendersPanelsImagesAndFills) {
    engine::Texture2D* tex =
        engine::Texture2D::Create(32, 16, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> px(32 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color32 c;
            if (x < 16) {  // panel: dark frame 4 px, light centre
                const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
                c = edge ? Color32{60, 40, 120, 255} : Color32{235, 230, 250, 255};
            } else {  // round icon
                const float dx = x - 23.5f, dy = y - 7.5f;
                c = dx * dx + dy * dy < 49 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
            }
            px[static_cast<size_t>(x + y * 32)] = c;
        }
    }
    tex->SetPixels32(px);
    tex->Apply();
    tex->SetFilterMode(engine::FilterMode::Point);
    auto atlas = engine::SpriteAtlas::FromJson(
        R"({"texture":"sample.png","sprites":[
            {"name":"panel","x":0,"y":0,"w":16,"h":16,"border":[4,4,4,4]},
            {"name":"dot","x":16,"y":0,"w":16,"h":16}]})",
        tex, "sample");
    ASSERT_NE(atlas, nullptr);
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({648, 1152});
    auto* back =
        MakeImage(canvas->transform(), "Backdrop", {0, 0}, {0, 0}, Color(0.1f, 0.3f, 0.5f));
    back->rectTransform()->StretchOverParent();
    for (int i = 0; i < 3; ++i) {
        auto* panel = MakeImage(canvas->transform(), "Panel", {0, 350.0f - i * 300}, {560, 240});
        panel->SetSprite(atlas->GetSprite("panel"));
        panel->SetType(engine::UIImage::Type::Sliced);
        for (int k = 0; k < 5; ++k) {
            auto* dot = MakeImage(panel->transform(), "Dot", {-200.0f + k * 100, 0}, {64, 64},
                                  Color(1.0f - k * 0.2f, 0.3f + k * 0.15f, 0.2f));
            dot->SetSprite(atlas->GetSprite("dot"));
        }
    }
    auto* ring =
        MakeImage(canvas->transform(), "Progress", {0, -420}, {200, 200}, Color(1, 0.6f, 0));
    ring->SetType(engine::UIImage::Type::Filled);
    ring->SetFillMethod(engine::UIImage::FillMethod::Radial360);
    ring->SetFillOrigin(2);
    ring->SetFillAmount(0.7f);
    Frames(1);
    const char* env = std::getenv("HUEBERRY_UI_SAMPLE_PNG");
    const std::string path =
        env ? env : (std::filesystem::temp_directory_path() / "hueberry_ui_sample.png").string();
    ASSERT_TRUE(engine::Screenshot::CaptureToPng(path));
    auto shot = ReadScreen();
    // Scale 0.5: the first panel spans x 22..302, y 403..523 (centre 288 + 175).
    EXPECT_EQ(Pixel(shot, 23, 450), (Color32{60, 40, 120, 255}));    // frame keeps 2 px
    EXPECT_EQ(Pixel(shot, 30, 410), (Color32{235, 230, 250, 255}));  // centre
    EXPECT_EQ(Pixel(shot, 162, 463), (Color32{153, 153, 51, 255}));  // middle dot (k = 2)
    EXPECT_EQ(Pixel(shot, 162 - 15, 463 + 15), (Color32{235, 230, 250, 255}));  // dot corner
    // The ring (x 112..212, y 28..128): filled clockwise from the top for 70%: the upper right
    // and the lower left are filled, the upper left is not.
    EXPECT_EQ(Pixel(shot, 200, 95), (Color32{255, 153, 0, 255}));
    EXPECT_EQ(Pixel(shot, 120, 40), (Color32{255, 153, 0, 255}));
    EXPECT_EQ(Pixel(shot, 130, 95), (Color32{26, 77, 128, 255}));
    EXPECT_LE(engine::Canvas::lastFrameStats().drawCalls, 3);
}

}  // namespace
}  // namespace ui_tests
