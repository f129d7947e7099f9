// A popup made to the interface's look, written as a template with colour tokens and the atlas's
// shapes and icons, rendered on the desktop window and on a narrow and a wide phone: the card
// stays whole on screen, the tokens reach the pixels, the text is drawn in the interface's
// family, and the mask and the shadow darken what lies under them. Writes PNG frames for a
// person to look at (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/text/Font.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UITweenHelper.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using Game::UI::UILook;

struct Screen {
    const char* name;
    int width;
    int height;
};

// The desktop window, and phones of aspect 0.46 and 0.75 at the same height.
const Screen kScreens[] = {
    {"desktop_648x1152", 648, 1152}, {"narrow_0.46", 530, 1152}, {"wide_0.75", 864, 1152}};

struct Box {
    float left, bottom, right, top;
    float CentreX() const { return (left + right) / 2; }
};

class SamplePopupTest : public UiTest, public testing::WithParamInterface<Screen> {
protected:
    SamplePopupTest() {
        screenW = GetParam().width;
        screenH = GetParam().height;
    }
    void SetUp() override {
        UiTest::SetUp();
        engine::UiTemplates::Register();
        UILook::Register();
        engine::PrefabLoader::ClearCache();
    }
    void TearDown() override {
        engine::TemplateJson::SetColorNames(nullptr);
        engine::PrefabLoader::ClearCache();
        UiTest::TearDown();
    }

    engine::GameObject* Show() {
        const auto text = engine::Files::ReadText(
            std::filesystem::path(HUEBERRY_TEST_FIXTURES_DIR) / "ui" / "SamplePopup.json");
        EXPECT_TRUE(text.has_value());
        engine::GameObject* tpl =
            text ? engine::PrefabLoader::LoadFromText(*text, "SamplePopup") : nullptr;
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* go = tpl ? engine::PrefabLoader::Instantiate(tpl) : nullptr;
        if (go) {
            // Narrower than the design: the width decides the scale, else the height.
            const bool matchHeight = 1080.0f / 1920.0f <= static_cast<float>(screenW) / screenH;
            go->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(matchHeight ? 1 : 0);
            for (int i = 0; i < 3; ++i) {
                engine::GL::Clear(true, true, Color(0, 0, 0, 1));
                Frames(1);
            }
        }
        return go;
    }
    static Box ScreenBox(engine::GameObject* root, const char* path) {
        engine::GameObject* go = engine::PrefabLoader::FindChild(root, path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) {
            return {};
        }
        engine::Vector3 c[4];
        go->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    void Shot(const std::string& name) const {
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        const std::filesystem::path dir =
            env ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(
            engine::Screenshot::CaptureToPng((dir / ("look_popup_" + name + ".png")).string()));
    }
};

Color32 Expect(std::string_view token, float under = 1.0f) {
    const Color c = UILook::GetColor(token);
    auto byte = [under](float v) { return static_cast<uint8_t>(std::lround(v * under * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Str(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Pixels of the box darker than the limit on every channel: the ink of text on a light ground.
int Ink(const std::vector<Color32>& px, int screenW, const Box& b, int limit) {
    int n = 0;
    for (int y = static_cast<int>(b.bottom); y < static_cast<int>(b.top); ++y) {
        for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x) {
            const Color32 c = px[static_cast<size_t>(x + y * screenW)];
            n += c.r < limit && c.g < limit && c.b < limit;
        }
    }
    return n;
}

TEST_P(SamplePopupTest, TheCardSitsWholeOnTheMaskInTheLooksColours) {
    engine::LogCapture log;
    engine::GameObject* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "")) << "no error line while showing";
    const std::vector<Color32> px = ReadScreen();
    Shot(GetParam().name);

    // Nothing cut off: the card and its shadow keep inside the screen.
    const Box card = ScreenBox(popup, "Popup/Card");
    const Box shadow = ScreenBox(popup, "Popup/Shadow");
    EXPECT_GE(shadow.left, 0);
    EXPECT_LE(shadow.right, screenW);
    EXPECT_GE(shadow.bottom, 0);
    EXPECT_LE(shadow.top, screenH);
    EXPECT_NEAR(card.CentreX(), screenW / 2.0f, 1);
    const float scale = (card.right - card.left) / 888.0f;  // the card is 888 wide
    // Touch targets at least 112 design units tall.
    const Box primary = ScreenBox(popup, "Popup/Card/PrimaryButton");
    const Box textButton = ScreenBox(popup, "Popup/Card/TextButton");
    EXPECT_GE((primary.top - primary.bottom) / scale, UILook::MinTouchTarget - 0.5f);
    EXPECT_GE((textButton.top - textButton.bottom) / scale, UILook::MinTouchTarget - 0.5f);

    auto at = [&](float x, float y) { return Pixel(px, static_cast<int>(x), static_cast<int>(y)); };
    // The card is the surface colour between its parts (beside the title, inside the corner).
    const Color32 inCard = at(card.left + 40 * scale, card.top - 300 * scale);
    EXPECT_TRUE(Near(inCard, Expect("surface"), 2)) << Str(inCard);
    // Its rounded corner lets the masked screen through.
    const Color32 corner = at(card.left + 2, card.top - 3);
    EXPECT_FALSE(Near(corner, Expect("surface"), 40)) << Str(corner);
    // The pill is the primary colour left of its label.
    const Color32 pill = at(primary.left + 60 * scale, (primary.bottom + primary.top) / 2);
    EXPECT_TRUE(Near(pill, Expect("primary"), 2)) << Str(pill);
    // The screen's background under the 0.6 black mask, far from the card.
    const Color32 masked = at(4, screenH / 2.0f);
    EXPECT_TRUE(Near(masked, Expect("background", 0.4f), 2)) << Str(masked);
    // The shadow darkens the mask just under the card, more than at its far edge.
    const Color32 underCard = at(card.CentreX(), card.bottom - 4 * scale);
    const Color32 farEdge = at(card.CentreX(), shadow.bottom + 1);
    EXPECT_LT(underCard.r + 3, masked.r) << Str(underCard);
    EXPECT_LT(underCard.r, farEdge.r);

    // Title and body are drawn, dark on the card; the white label on the pill leaves light
    // pixels in the primary colour's place.
    EXPECT_GT(Ink(px, screenW, ScreenBox(popup, "Popup/Card/Title"), 90), 200);
    EXPECT_GT(Ink(px, screenW, ScreenBox(popup, "Popup/Card/Body"), 90), 300);
    int light = 0;
    for (int x = static_cast<int>(primary.left); x < static_cast<int>(primary.right); ++x) {
        const Color32 c = at(static_cast<float>(x), (primary.bottom + primary.top) / 2);
        light += c.g > 200;
    }
    EXPECT_GT(light, 10) << "the pill's label";
}

// Long texts shrink into their own boxes: the bands between title, body and button stay
// clear card.
TEST_P(SamplePopupTest, LongTextsShrinkIntoTheirBoxes) {
    engine::GameObject* popup = Show();
    ASSERT_NE(popup, nullptr);
    engine::PrefabLoader::FindChild(popup, "Popup/Card/Title")
        ->GetComponent<engine::UIText>()
        ->SetText("Your free pencils are waiting for you");
    engine::PrefabLoader::FindChild(popup, "Popup/Card/Body")
        ->GetComponent<engine::UIText>()
        ->SetText(
            "Watch a short video to get two free pencils right now, or come back tomorrow for "
            "your daily gift. Pencils show you the last little areas of a picture, and every "
            "finished picture earns you one more.");
    for (int i = 0; i < 2; ++i) {
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
    }
    const std::vector<Color32> px = ReadScreen();
    Shot(std::string(GetParam().name) + "_long");

    const Box title = ScreenBox(popup, "Popup/Card/Title");
    const Box body = ScreenBox(popup, "Popup/Card/Body");
    const Box primary = ScreenBox(popup, "Popup/Card/PrimaryButton");
    EXPECT_GT(Ink(px, screenW, title, 90), 200);
    EXPECT_GT(Ink(px, screenW, body, 90), 600);
    // Every pixel of the bands outside the text boxes is the card's own.
    const Box bands[] = {{body.left, body.top, body.right, title.bottom},
                         {body.left, primary.top + 1, body.right, body.bottom - 1}};
    for (const Box& band : bands) {
        for (int y = static_cast<int>(std::ceil(band.bottom)); y < static_cast<int>(band.top);
             ++y) {
            for (int x = static_cast<int>(band.left); x < static_cast<int>(band.right); ++x) {
                ASSERT_TRUE(Near(Pixel(px, x, y), Expect("surface"), 2))
                    << "text outside its box at " << x << ", " << y;
            }
        }
    }
}

// The popup's enter preset 0.05 s in: the card has grown from 0.7 to about 0.91 (out-back runs
// ahead, and overshoots 1 by 0.1 s), and the veil is lighter than the full mask. Written as a
// frame to look at; after the preset the card is back at its rest box.
TEST_P(SamplePopupTest, OpeningMidwayTheCardGrowsUnderALighterVeil) {
    engine::GameObject* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Box rest = ScreenBox(popup, "Popup/Card");
    engine::GameObject* content = engine::PrefabLoader::FindChild(popup, "Popup");
    auto* mask = engine::PrefabLoader::FindChild(popup, "Mask")->GetComponent<engine::UIImage>();
    ASSERT_NE(mask, nullptr);
    bool done = false;
    Game::UI::UITweenHelper::PopupOpen(content, mask, 0.6f, [&] { done = true; });
    for (int i = 0; i < 3; ++i) {  // 0.05 s
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
    }
    const std::vector<Color32> px = ReadScreen();
    Shot(std::string(GetParam().name) + "_opening");
    const Box mid = ScreenBox(popup, "Popup/Card");
    const float share = (mid.right - mid.left) / (rest.right - rest.left);
    EXPECT_GT(share, 0.88f) << "out-back is well past a straight line's 0.76";
    EXPECT_LT(share, 0.94f);
    EXPECT_NEAR(mid.CentreX(), rest.CentreX(), 1.5f) << "it grows about its centre";
    const Color32 veiled = Pixel(px, 4, screenH / 2);
    const Color32 fullMask = Expect("background", 0.4f);
    EXPECT_GT(veiled.r, fullMask.r + 5) << Str(veiled);
    EXPECT_FALSE(done);

    for (int i = 0; i < 15; ++i) {
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
    }
    EXPECT_TRUE(done);
    const Box after = ScreenBox(popup, "Popup/Card");
    EXPECT_NEAR(after.right - after.left, rest.right - rest.left, 0.5f);
    EXPECT_TRUE(Near(Pixel(ReadScreen(), 4, screenH / 2), fullMask, 2));
}

INSTANTIATE_TEST_SUITE_P(Screens, SamplePopupTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (c == '.')
                                     c = '_';
                             }
                             return name;
                         });

// The interface's family draws Latin itself, bold from its own face, and leaves the scripts it
// lacks to the fallback chain.
TEST(UILookType, TheDefaultFamilyIsQuicksandAheadOfTheFallbackChain) {
    auto font = engine::Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->faceName(0).find("Quicksand"), std::string::npos) << font->faceName(0);
    EXPECT_TRUE(font->HasStyleFace(engine::FontStyle::Bold));
    EXPECT_EQ(font->FaceForCharacter(U'A'), 0);
    EXPECT_EQ(font->FaceForCharacter(U'\u1EA0'), 0) << "Vietnamese";
    const int cjk = font->FaceForCharacter(U'\u4F60');
    ASSERT_GT(cjk, 0);
    EXPECT_EQ(font->faceName(cjk), "DroidSansFallbackFull.ttf");
}

}  // namespace
}  // namespace ui_tests
