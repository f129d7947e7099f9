#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIText.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;

// Code points of well-formed UTF-8.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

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
    // A title in each panel, one script each (the shipped family covers all three).
    const char* titles[3] = {"Colour by number", "Раскраска по номерам", "Ζωγραφική με αριθμούς"};
    std::vector<engine::UIText*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* panel = MakeImage(canvas->transform(), "Panel", {0, 350.0f - i * 300}, {560, 240});
        panel->SetSprite(atlas->GetSprite("panel"));
        panel->SetType(engine::UIImage::Type::Sliced);
        for (int k = 0; k < 5; ++k) {
            auto* dot = MakeImage(panel->transform(), "Dot", {-200.0f + k * 100, 0}, {64, 64},
                                  Color(1.0f - k * 0.2f, 0.3f + k * 0.15f, 0.2f));
            dot->SetSprite(atlas->GetSprite("dot"));
        }
        auto* title = MakeRect(panel->transform(), "Title", {0, 80}, {520, 60});
        auto* label = title->gameObject()->AddComponent<engine::UIText>();
        label->SetText(titles[i]);
        label->SetFontSize(40);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetColor(Color(60 / 255.0f, 40 / 255.0f, 120 / 255.0f));
        labels.push_back(label);
    }
    // A rich-text line at the top: bold, a coloured number and a larger run.
    auto* head = MakeRect(canvas->transform(), "Heading", {0, 520}, {620, 90});
    auto* rich = head->gameObject()->AddComponent<engine::UIText>();
    rich->SetText("<b>Level</b> <color=#FFCC00>12</color> <size=64>★</size> <i>done</i>");
    rich->SetFontSize(44);
    rich->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A line along the bottom in scripts the family lacks, drawn through the fallback faces.
    auto* words = MakeRect(canvas->transform(), "Words", {0, -548}, {640, 52});
    auto* world = words->gameObject()->AddComponent<engine::UIText>();
    world->SetText("涂色 · ระบายสี · रंग भरें");
    world->SetFontSize(34);
    world->SetAlignment(engine::TextAnchor::MiddleCenter);
    world->SetColor(Color(1, 1, 1));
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
    // Every title lays out on one line and draws the script's own glyphs (no missing boxes).
    for (engine::UIText* label : labels) {
        ASSERT_NE(label->font(), nullptr);
        EXPECT_EQ(label->textMesh().lines.size(), 1u) << label->text();
        size_t inked = 0;
        for (char32_t cp : CodePoints(label->text())) {
            EXPECT_TRUE(label->font()->HasCharacter(cp)) << static_cast<uint32_t>(cp);
            inked += cp != U' ' ? 1 : 0;
        }
        EXPECT_EQ(label->GetMesh().vertices().size(), inked * 4) << label->text();
    }
    for (char32_t cp : CodePoints(world->text())) {
        EXPECT_TRUE(world->font()->HasCharacter(cp)) << static_cast<uint32_t>(cp);
    }
    EXPECT_EQ(world->textMesh().lines.size(), 1u);
    // The yellow number of the heading (scale 0.5: the heading spans y 526..571).
    int yellow = 0;
    for (int y = 520; y < 576; ++y) {
        for (int x = 0; x < screenW; ++x) {
            const Color32 c = Pixel(shot, x, y);
            yellow += c.r > 200 && c.g > 150 && c.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 20);
    // Images share one batch per texture; all labels of the one font share another.
    EXPECT_LE(engine::Canvas::lastFrameStats().drawCalls, 4);
}

}  // namespace
}  // namespace ui_tests
