/*
 * Builds one busy phone screen from code and plays it frame by frame: a burst, a press, a fling,
 * the coasting after it and a last tap. The fixture sets the screen size and the output folder,
 * Step clears and runs frames, and Shot saves a PNG of the screen. The stages share one canvas,
 * one scroll position and one click counter, so their order matters: later checks rely on what
 * earlier stages left behind. Finger positions and pixel reads are in screen pixels, layout is in
 * canvas units, two to a pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// A phone-shaped screen at half size: a scrolling grid of buttons in a clipped area under a
// header, with a particle burst over it. Writes PNG frames for a person to look at
// (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).
class SampleScreenTest : public UiTest {
protected:
    SampleScreenTest() {
        screenW = 324;
        screenH = 576;
    }
    std::string dir;
    void SetUp() override {
        UiTest::SetUp();
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        dir = env ? env : (std::filesystem::temp_directory_path() / "hueberry_ui_frames").string();
        std::filesystem::create_directories(dir);
    }
    // A failed write is reported with the frame's name and the test goes on, so one bad path does
    // not hide the checks after it.
    void Shot(const char* name) {
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(dir + "/" + name + ".png")) << name;
    }
    // Clears to opaque black before every frame, so nothing drawn in the frame before can show
    // through in the shots or pixel reads.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            engine::GL::Clear(true, true, Color(0, 0, 0, 1));
            Frames(1);
        }
    }
};

// Turns a hue in 0..1 into a soft colour: three shifted triangle waves, clamped to 0..1 and then
// squeezed into 0.35..0.9. For h = 0.5 the waves give -1, 1, 1, so the result is (0.35, 0.9, 0.9).
Color Hue(float h) {
    const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2),
                b = 2 - std::fabs(h * 6 - 4);
    return {0.35f + 0.55f * engine::Clamp01(r), 0.35f + 0.55f * engine::Clamp01(g),
            0.35f + 0.55f * engine::Clamp01(b), 1};
}

TEST_F(SampleScreenTest, ScrollingButtonGridInAClippedAreaWithAParticleBurst) {
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // 324 / 648 and 576 / 1152 are both 0.5, so width and height agree on the scale.
    scaler->SetReferenceResolution({648, 1152});
    const Color back(0.1f, 0.12f, 0.2f, 1);
    MakeImage(canvas->transform(), "Background", {0, 0}, {648, 1152}, back);
    MakeImage(canvas->transform(), "Header", {0, 500}, {648, 120}, Color(0.35f, 0.22f, 0.55f, 1));

    // Viewport: x -280..280, y -470..390 in canvas units.
    auto* view =
        MakeImage(canvas->transform(), "View", {0, -40}, {560, 860}, Color(0.16f, 0.18f, 0.3f, 1));
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content = MakeRect(view->transform(), "Content", {0, 0}, {560, 100});
    // Anchor and pivot both sit at the top left, so the anchored y is how far the content has
    // scrolled up: 0 at the start, growing as later rows come into view.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetPadding({20, 20, 20, 20});
    grid->SetCellSize({160, 160});
    grid->SetSpacing({20, 20});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three columns fill the view exactly: 20 + 3 * 160 + 2 * 20 + 20 = 560.
    grid->SetConstraintCount(3);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(true);
    scroll->SetContent(content);
    int clicks = 0;
    for (int i = 0; i < 30; ++i) {
        // The 10x10 size is a placeholder; the grid sets the cell size of 160x160.
        auto* img = MakeImage(content, ("Item" + std::to_string(i)).c_str(), {0, 0}, {10, 10},
                              Hue(static_cast<float>(i % 10) / 10.0f));
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        engine::ColorBlock colours;
        colours.pressedColor = Color(0.55f, 0.55f, 0.6f, 1);
        colours.fadeDuration = 0.05f;
        b->SetColors(colours);
        b->onClick().Add([&clicks] { ++clicks; });
        MakeImage(img->transform(), "Badge", {40, 40}, {40, 40}, Color(1, 1, 1, 0.85f));
    }
    int moves = 0;
    scroll->onValueChanged().Add([&](Vector2) { ++moves; });

    // The burst draws above the canvas.
    auto* fxRt = MakeRect(canvas->transform(), "Burst", {0, 250}, {10, 10});
    auto* fx = fxRt->gameObject()->AddComponent<engine::ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.5f;
    fx->rateOverTime = 0;
    fx->bursts = {{0.0f, 80}};
    fx->shapeAngle = 360;
    fx->startSpeed = {150, 420};
    fx->startSize = {18, 40};
    fx->startLifetime = {0.8f, 1.4f};
    fx->gravity = 350;
    fx->SetStartColor(Color(1, 0.9f, 0.3f, 1), Color(1, 0.4f, 0.7f, 1));
    fx->colorOverLifetimeEnabled = true;
    fx->colorOverLifetime = engine::Gradient({{0, Color(1, 1, 1)}, {1, Color(1, 0.6f, 0.6f)}},
                                             {{0, 1}, {0.7f, 0.8f}, {1, 0}});
    fx->SetSortingOrder(1);

    Step(12);
    EXPECT_GT(fx->particleCount(), 40);
    Shot("sample_01_burst");

    // Screen pixels = 288 + canvas y / 2; the first button's centre is canvas
    // (-280 + 20 + 80, 390 - 20 - 80) = (-180, 290) -> screen (72, 433).
    auto px = ReadScreen();
    // Read before the finger goes down, as the reference for the pressed tint. The point is 50
    // units left of and below the centre: inside the 160 cell but clear of the badge, which lies
    // up and to the right.
    const Color32 normal = Pixel(px, 72 - 25, 433 - 25);
    engine::Input::InjectFingerDown(0, {72, 433});
    Step(8);
    px = ReadScreen();
    const Color32 pressed = Pixel(px, 72 - 25, 433 - 25);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
    Shot("sample_02_pressed");

    // Fling the grid up.
    Vector2 p{72, 433};
    // Six moves of 30 pixels are 180 pixels, or 360 canvas units, well over the 100 asked for
    // below. One frame per move spreads the travel over time, which gives the release a speed.
    for (int i = 0; i < 6; ++i) {
        p.y += 30;
        engine::Input::InjectFingerMove(0, p);
        Step(1);
    }
    engine::Input::InjectFingerUp(0, p);
    Step(4);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_GT(content->anchoredPosition().y, 100.0f);
    Shot("sample_03_flung");
    // Clipped: below the viewport's bottom edge (screen y 53) only the background shows.
    px = ReadScreen();
    // x 100 is within the view's width, so a button leaking out of the clip would show here.
    EXPECT_EQ(Pixel(px, 100, 45), Color32::FromColor(back));
    EXPECT_EQ(Pixel(px, 100, 510), (Color32{89, 56, 140, 255})) << "header above the clip";

    Step(240);
    Shot("sample_04_settled");
    // Content 10 rows: 20 + 10 * 160 + 9 * 20 + 20 = 1820 tall in an 860 view: at most 960 up.
    EXPECT_FLOAT_EQ(content->height(), 1820.0f);
    EXPECT_GE(content->anchoredPosition().y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 960.0f + 0.01f);
    EXPECT_GT(moves, 6);
    EXPECT_FALSE(fx->IsAlive());
    // A tap on a button now clicks.
    engine::Input::InjectFingerDown(0, {162, 300});
    Step(1);
    engine::Input::InjectFingerUp(0, {162, 300});
    Step(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_tests
