// The interface shader effects drawn by the shipped interface camera and read back from its
// post-process texture. Set HUEBERRY_EFFECTS_PNG to a folder to keep each picture as a PNG.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIPostprocess.h"
#include "ui/framework/UIShaderEffects.h"

namespace window_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector2;
using namespace Game::UI;

constexpr float kPi = 3.14159265f;

// Each test puts an element in the middle of the screen, sets the effect's parameters, and checks
// material values or pixels. Images made by the helper all share one centre, so a later one in the
// same test covers an earlier one.
class UIShaderEffectsTest : public WindowTest {
protected:
    static constexpr float kSide = 300;  // canvas units; the canvas is 648 wide on 200 px

    // The base set-up runs before the manager is fetched, and the package path is set before a
    // test adds an effect. A failed ASSERT here makes gtest skip the test body, so tests use ui
    // without a check.
    void SetUp() override {
        WindowTest::SetUp();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->uiCamera(), nullptr);
        // Render reads the camera's post-process texture, so the camera has to be told to draw
        // into one.
        ui->uiCamera()->SetUsePostprocessRT(true);
    }

    // A square image of kSide units in the middle of the screen.
    GameObject* Image(Color c, const char* name = "element") {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // The parent is set before the size and position, which are given in canvas units relative
        // to it.
        go->transform()->SetParent(ui->Root()->transform(), false);
        rt->SetSizeDelta({kSide, kSide});
        rt->SetAnchoredPosition({0, 0});
        go->AddComponent<engine::UIImage>()->SetColor(c);
        return go;
    }

    // Renders one frame and reads the camera's picture (bottom row first).
    // The interface camera draws over what is there without clearing, so its texture is
    // cleared first.
    std::vector<Color32> Render(const std::string& pngName = "") {
        // Before the first frame there may be no texture yet, in which case nothing needs
        // clearing.
        if (engine::RenderTexture* before = ui->uiCamera()->postprocessTexture()) {
            engine::RenderTexture::SetActive(before);
            // Clears colour but not depth, to transparent black. Without it, green from an earlier
            // Render in the same test would remain where the effect now leaves a gap, and the
            // checks for missing green would fail.
            engine::GL::Clear(false, true, Color(0, 0, 0, 0));
            engine::RenderTexture::SetActive(nullptr);
        }
        Frames(1);
        // Fetched again after the frame, because the pointer from before it may have been null.
        engine::RenderTexture* rt = ui->uiCamera()->postprocessTexture();
        EXPECT_NE(rt, nullptr);
        if (rt == nullptr) {
            // The EXPECT above records the failure but does not stop the test, hence the early
            // return with an empty picture.
            return {};
        }
        auto* tex = engine::Texture2D::Create(rt->width(), rt->height(),
                                              engine::TextureFormat::RGBA32, false);
        // ReadPixels reads from the active render texture, so the camera's is made active for the
        // copy and the earlier one is put back afterwards.
        engine::RenderTexture* previous = engine::RenderTexture::active();
        engine::RenderTexture::SetActive(rt);
        tex->ReadPixels(
            engine::Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())),
            0, 0);
        engine::RenderTexture::SetActive(previous);
        // The pixels are copied into the vector before the temporary texture is destroyed below.
        std::vector<Color32> px = tex->GetPixels32();
        // A picture is written when the variable is set and the caller gave a name. The folder
        // must already exist, since ofstream does not create directories.
        if (const char* dir = std::getenv("HUEBERRY_EFFECTS_PNG");
            dir != nullptr && !pngName.empty()) {
            tex->Apply(false, false);
            const std::vector<uint8_t> png = tex->EncodeToPNG();
            std::ofstream(std::string(dir) + "/" + pngName + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
        engine::DestroyImmediate(tex);
        return px;
    }

    // The pixel at an offset from the screen's centre, in fractions of half the element.
    static Color32 At(const std::vector<Color32>& px, float fx, float fy) {
        // Half the element in pixels: 150 canvas units x 200 / 648 = 46.3. An offset of 1 is
        // therefore the element's edge, and px must hold a full kScreenW wide picture.
        const float half = kSide * 0.5f * kScreenW / 648.0f;
        // Pixel i has its centre at i + 0.5, so half a pixel is taken off before rounding. For fx
        // = 0.5: 100 + 23.15 - 0.5 = 122.65, which gives column 123.
        const int x = static_cast<int>(std::lround(kScreenW * 0.5f + fx * half - 0.5f));
        // Rows run from the bottom up, so a positive fy is towards the top of the screen.
        const int y = static_cast<int>(std::lround(kScreenH * 0.5f + fy * half - 0.5f));
        return px[static_cast<size_t>(y * kScreenW + x)];
    }

    // The wide thresholds leave out blended edge pixels: a half covered green pixel over black has
    // g near 128 and does not count.
    static bool IsGreen(Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; }

    // The fraction of a turn that is green on a circle of `radius` (fractions of half the
    // element) around the centre, clockwise from the top.
    static float CoveredTurn(const std::vector<Color32>& px, float radius) {
        // Half a degree a step. At radius 0.6 the circle is about 175 pixels round, so
        // neighbouring samples often hit the same pixel; a tolerance of 0.01 of a turn is about 7
        // steps.
        constexpr int kSteps = 720;
        int covered = 0;
        for (int i = 0; i < kSteps; ++i) {
            // The half step keeps samples off the exact axes, where a fill's edge usually lies.
            // Sine for x and cosine for y make angle 0 the top and let it grow clockwise.
            const float a = (static_cast<float>(i) + 0.5f) / kSteps * 2 * kPi;
            covered += IsGreen(At(px, radius * std::sin(a), radius * std::cos(a))) ? 1 : 0;
        }
        return static_cast<float>(covered) / kSteps;
    }

    UIManager* ui = nullptr;
};

TEST_F(UIShaderEffectsTest, TheFillsClampTheirAmountsAndRadii) {
    GameObject* go = Image(Color(0, 1, 0, 1));
    auto* ring = go->AddComponent<UIFillAmount_RoundCorner>();
    struct Case {
        float in;
        float stored;
    };
    // One value above the range, one below and one inside it, each sent through all four setters.
    // No frame is needed, as the getters already return the clamped value.
    for (const Case c : {Case{1.5f, 1}, Case{-1, 0}, Case{0.4f, 0.4f}}) {
        ring->SetFillAmount(c.in);
        ring->SetStartAmount(c.in);
        ring->SetOuterRadius(c.in);
        ring->SetInnerRadius(c.in);
        EXPECT_FLOAT_EQ(ring->fillAmount(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(ring->startAmount(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(ring->outerRadius(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(ring->innerRadius(), c.stored) << c.in;
    }
    // The combined setter takes start and then fill, and clamps each by itself: -3 becomes 0 and 7
    // becomes 1.
    ring->SetAmount(-3, 7);
    EXPECT_FLOAT_EQ(ring->startAmount(), 0);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
}

TEST_F(UIShaderEffectsTest, TheRadialFillCoversTheAngleOfItsAmounts) {
    GameObject* go = Image(Color(0, 1, 0, 1));
    auto* fill = go->AddComponent<UIFillAmount>();
    fill->SetAmount(0, 0.25f);
    std::vector<Color32> px = Render("fill_025");
    EXPECT_NEAR(CoveredTurn(px, 0.6f), 0.25f, 0.01f);
    EXPECT_TRUE(IsGreen(At(px, 0.5f, 0.5f)));    // upper right quarter
    EXPECT_FALSE(IsGreen(At(px, -0.5f, 0.5f)));  // upper left
    // The second amount is where the fill ends, not how long it is: from 0.25 to 0.75 covers half
    // a turn, from the right through the bottom to the left.
    fill->SetAmount(0.25f, 0.75f);
    px = Render("fill_025_075");
    EXPECT_NEAR(CoveredTurn(px, 0.6f), 0.5f, 0.01f);
    EXPECT_TRUE(IsGreen(At(px, 0.0f, -0.5f)));  // bottom
    EXPECT_FALSE(IsGreen(At(px, 0.0f, 0.5f)));  // top
}

TEST_F(UIShaderEffectsTest, TheRoundRingCoversItsAmountPlusTwoRoundEnds) {
    GameObject* go = Image(Color(0, 1, 0, 1));
    auto* ring = go->AddComponent<UIFillAmount_RoundCorner>();
    // Outer radius first, then inner. The band's middle is (1 + 0.6) / 2 = 0.8 and its half width
    // (1 - 0.6) / 2 = 0.2, the figures used below.
    ring->SetRadius(1, 0.6f);
    ring->SetSmooth(0.01f);
    // On the band's middle circle each round end adds 2 asin(w / 2m) of angle, w the half
    // width and m the middle radius of the band (both after the 0.98 inset).
    const float mid = 0.98f * 0.8f;
    const float halfWidth = 0.98f * 0.2f;
    // With these radii: asin(0.196 / 1.568) = 0.1253, so both ends together add 0.5013 rad, or
    // 0.080 of a turn. An amount of 0.25 should then cover about 0.33, and 0.5 about 0.58.
    const float ends = 2 * (2 * std::asin(halfWidth / (2 * mid))) / (2 * kPi);
    for (const float amount : {0.25f, 0.5f}) {
        ring->SetAmount(0, amount);
        const std::vector<Color32> px = Render(amount < 0.3f ? "round_ring_025" : "round_ring_050");
        EXPECT_NEAR(CoveredTurn(px, mid), amount + ends, 0.012f) << amount;
        EXPECT_FALSE(IsGreen(At(px, 0, 0))) << "the hole in the middle";
        // This point is 0.42 from the centre, inside the inset inner radius of 0.98 x 0.6 = 0.588.
        EXPECT_FALSE(IsGreen(At(px, 0.3f, 0.3f))) << "inside the inner radius";
    }
}

TEST_F(UIShaderEffectsTest, ParametersAreWrittenOnceBeforeTheRenderAndOnlyAfterAChange) {
    GameObject* go = Image(Color(0, 1, 0, 1));
    auto* fill = go->AddComponent<UIFillAmount>();
    // The first frame lets the component write its starting values, so the checks below see later
    // changes alone.
    Frames(1);
    engine::Material* m = fill->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(go->GetComponent<engine::UIImage>()->materialOverride(), m);
    EXPECT_EQ(m->GetName(), "UIFillAmount");

    fill->SetFillAmount(0.3f);
    fill->SetFillAmount(0.6f);
    // Still the starting value although two setters have run. The next frame writes just the last
    // one, 0.6.
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 1) << "a setter only marks the component";
    Frames(1);
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.6f);
    EXPECT_FALSE(fill->dirty());

    // Nothing changed: a value put on the material by hand stays, so nothing was written.
    m->SetFloat("_FillAmount", 0.9f);
    Frames(2);
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.9f);

    // Moved by a layout without a property change: written again with the new centre.
    const engine::Vector4 before = m->GetVector("_FillCenter");
    // Moving the rect touches no setter, so the effect has to notice the new centre by itself.
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, -20});
    Frames(1);
    const engine::Vector4 after = m->GetVector("_FillCenter");
    EXPECT_NEAR(after.x - before.x, 40, 0.01f);
    EXPECT_NEAR(after.y - before.y, -20, 0.01f);
    EXPECT_FLOAT_EQ(after.w, 0);
    // The move rewrites the whole set of parameters, so the 0.9 put there by hand gives way to the
    // component's own 0.6.
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.6f);

    // Disabled: no longer hears the camera.
    fill->SetEnabled(false);
    // A setter on a disabled component keeps its value; the material receives it in the first
    // frame after enabling.
    fill->SetFillAmount(0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.6f);
    fill->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.1f);

    // Destroyed: the graphic is given back its default material.
    engine::DestroyImmediate(fill);
    EXPECT_EQ(go->GetComponent<engine::UIImage>()->materialOverride(), nullptr);
}

TEST_F(UIShaderEffectsTest, TheGreyOutShowsTheLuminanceAndIsShared) {
    struct Case {
        Color color;
        int luminance;  // 255 x (0.299 r + 0.587 g + 0.114 b)
    };
    GameObject* go = Image(Color(1, 0, 0, 1));
    auto* gray = go->AddComponent<UIGray>();
    GameObject* other = Image(Color(0, 1, 0, 1), "other");
    // Kept inactive while pictures are taken, because it sits on the same spot and would cover the
    // first image.
    other->SetActive(false);
    auto* otherGray = other->AddComponent<UIGray>();
    // Red gives 255 x 0.299 = 76. The second colour gives 0.060 + 0.352 + 0.114 = 0.526, about
    // 134, which is within the tolerance of 2 around 133.
    for (const Case c : {Case{Color(1, 0, 0, 1), 76}, Case{Color(0.2f, 0.6f, 1.0f, 1), 133}}) {
        go->GetComponent<engine::UIImage>()->SetColor(c.color);
        const std::vector<Color32> px = Render(c.luminance == 76 ? "gray_red" : "gray_blue");
        const Color32 p = At(px, 0, 0);
        EXPECT_NEAR(p.r, c.luminance, 2);
        EXPECT_NEAR(p.g, c.luminance, 2);
        EXPECT_NEAR(p.b, c.luminance, 2);
    }
    gray->SetUseGray(false);
    Color32 p = At(Render("gray_off"), 0, 0);
    // With the grey-out off the image's own colour returns: 0.2 x 255 = 51 for red and 255 for
    // blue.
    EXPECT_NEAR(p.r, 51, 2);
    EXPECT_NEAR(p.b, 255, 2);
    gray->SetUseGray(true);
    other->SetActive(true);
    EXPECT_EQ(go->GetComponent<engine::UIImage>()->materialOverride(), UIGray::sharedMaterial());
    EXPECT_EQ(other->GetComponent<engine::UIImage>()->materialOverride(), UIGray::sharedMaterial());
    // Both images use one material, so disabling one component must take the override off its own
    // image and leave the material itself alone.
    otherGray->SetEnabled(false);
    EXPECT_EQ(other->GetComponent<engine::UIImage>()->materialOverride(), nullptr);
}

TEST_F(UIShaderEffectsTest, TheProgressMaskRevealsFromItsDirection) {
    GameObject* go = Image(Color(0, 1, 0, 1));
    auto* mask = go->AddComponent<UIProgressMask>();
    mask->SetForeground(go->GetComponent<engine::RectTransform>());
    struct Case {
        UIProgressMask::DirectionType direction;
        float start, end;
        float greenAtX;  // a point that shows
        float clearAtX;  // a point that does not
    };
    using D = UIProgressMask::DirectionType;
    // Set once, before the loop: changing the direction alone must turn the same 0.3 into a new
    // range.
    mask->SetValue(0.3f);
    // Left to right shows 0 to 0.3 of the width, right to left 1 - 0.3 = 0.7 to 1. An offset of
    // -0.6 lies at (1 - 0.6) / 2 = 0.2 of the width and 0.6 at 0.8, while 0 is at 0.5, outside
    // both ranges.
    for (const Case c : {Case{D::Left_To_Right, 0, 0.3f, -0.6f, 0.0f},
                         Case{D::Right_To_Left, 0.7f, 1, 0.6f, 0.0f}}) {
        mask->SetDirection(c.direction);
        const std::vector<Color32> px =
            Render(c.direction == D::Left_To_Right ? "progress_ltr" : "progress_rtl");
        engine::Material* m = mask->material();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->GetFloat("_StartValue"), c.start);
        EXPECT_FLOAT_EQ(m->GetFloat("_EndValue"), c.end);
        EXPECT_TRUE(m->IsKeywordEnabled("_DIRECTION_HORIZONTAL"));
        EXPECT_FALSE(m->IsKeywordEnabled("_DIRECTION_VERTICLE"));
        EXPECT_TRUE(IsGreen(At(px, c.greenAtX, 0)));
        EXPECT_FALSE(IsGreen(At(px, c.clearAtX, 0)));
    }
    mask->SetDirection(D::Top_To_Bottom);
    const std::vector<Color32> px = Render();
    // Keywords are matched as strings, so this spelling has to stay the same as the one the
    // component enables.
    EXPECT_TRUE(mask->material()->IsKeywordEnabled("_DIRECTION_VERTICLE"));
    // An offset of 0.6 is 0.2 of the height below the top edge, within the 0.3 that shows.
    EXPECT_TRUE(IsGreen(At(px, 0, 0.6f)));
    EXPECT_FALSE(IsGreen(At(px, 0, -0.6f)));
    // The vector holds the minimum corner in x and y and the maximum in z and w, so the
    // differences are the element's size.
    const engine::Vector4 r = mask->material()->GetVector("_Rect");
    EXPECT_NEAR(r.z - r.x, kSide, 0.01f);
    EXPECT_NEAR(r.w - r.y, kSide, 0.01f);
}

TEST_F(UIShaderEffectsTest, TheMaskDimsAroundItsHoleAndLetsTouchesThroughIt) {
    // A white backdrop as wide as the canvas, so that the mask's dimming shows as a loss of
    // brightness.
    GameObject* under = Image(Color(1, 1, 1, 1), "under");
    under->GetComponent<engine::RectTransform>()->SetSizeDelta({648, 400});
    GameObject* go = Image(Color(0, 0, 0, 0.5f));
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({648, 400});
    auto* mask = go->AddComponent<UIMask>();
    mask->SetRectMask({0.25f, 0.75f, 0.75f, 0.25f});
    // Strict: the border belongs to the mask.
    struct Case {
        Vector2 screen;
        bool taken;
    };
    // True means the mask takes the touch, false that it passes to what lies below. On 200 pixels
    // of width the hole runs from 50 to 150, so x = 50 and x = 150 are exactly on its border and
    // are taken.
    for (const Case c : {Case{{100, 50}, false}, Case{{50, 50}, true}, Case{{150, 50}, true},
                         Case{{100, 75}, true}, Case{{10, 10}, true}}) {
        EXPECT_EQ(mask->IsRaycastLocationValid(c.screen, nullptr), c.taken)
            << c.screen.x << "," << c.screen.y;
    }
    // With this flag the mask takes touches in the hole too, so the point that passed through
    // above is now taken.
    mask->SetFullRaycastLocationValid(true);
    EXPECT_TRUE(mask->IsRaycastLocationValid({100, 50}, nullptr));

    mask->SetAlpha(3);
    EXPECT_FLOAT_EQ(mask->alpha(), 1);
    mask->SetAlpha(0.5f);
    const std::vector<Color32> px = Render("mask");
    const Color32 hole = px[50 * kScreenW + 100];
    const Color32 dim = px[50 * kScreenW + 30];
    const Color32 outside = px[50 * kScreenW + 5];
    // Column 100 is inside the hole and column 30 left of it. The margin of 30 is over the sum of
    // three channels, about 10 for each.
    EXPECT_GT(hole.r + hole.g + hole.b, dim.r + dim.g + dim.b + 30) << "the hole is not dimmed";
    // Both pixels are in column 5, left of the hole, at different heights, and must be dimmed
    // alike.
    EXPECT_EQ(outside.r, px[5 * kScreenW + 5].r);
}

TEST_F(UIShaderEffectsTest, CornersRoundAndColoursBlendByTheirParameters) {
    GameObject* go = Image(Color(1, 0, 0, 1));
    auto* toColor = go->AddComponent<UIToColor>();
    toColor->SetTargetColor(Color(0, 0, 1, 1));
    struct Case {
        float amount;
        int r, b;
    };
    // Blending red into blue by 0.5 leaves 127.5 of each, rounded to 128; an amount of 1 leaves
    // pure blue.
    for (const Case c : {Case{0.5f, 128, 128}, Case{1, 0, 255}}) {
        toColor->SetAmount(c.amount);
        const Color32 p = At(Render(), 0, 0);
        EXPECT_NEAR(p.r, c.r, 2) << c.amount;
        EXPECT_NEAR(p.b, c.b, 2) << c.amount;
    }
    engine::DestroyImmediate(toColor);

    GameObject* box = Image(Color(0, 1, 0, 1), "box");
    auto* corners = box->AddComponent<UICornerRadius>();
    for (const float radius : {0.0f, 1.0f}) {
        corners->SetCornerRadius(radius);
        const std::vector<Color32> px = Render(radius > 0 ? "corner_1" : "corner_0");
        // The point (0.95, 0.95) is 1.34 from the centre. A radius of 1 rounds the square into a
        // circle, so the corner is cut off, while (0.95, 0) stays covered.
        EXPECT_EQ(IsGreen(At(px, 0.95f, 0.95f)), radius == 0) << radius;
        EXPECT_TRUE(IsGreen(At(px, 0, 0))) << radius;
        EXPECT_TRUE(IsGreen(At(px, 0.95f, 0))) << radius;
    }
    corners->SetInnerSize(2);
    // The inner size has its own upper limit, 0.5 rather than 1.
    EXPECT_FLOAT_EQ(corners->innerSize(), 0.5f);
}

TEST_F(UIShaderEffectsTest, TheCircleWaveWritesEachSetAtOnce) {
    GameObject* go = Image(Color::White());
    auto* wave = go->AddComponent<UICircleWaveProgress>();
    Frames(1);
    engine::Material* m = wave->material();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetFloat("_Freq"), 3.19f);
    wave->SetFillAmount(0.8f);
    // No amplitude means a flat surface, so the pixel checks do not depend on where a wave crest
    // happens to be.
    wave->SetAmplitude(0);
    // Read with no frame in between: unlike UIFillAmount, this component writes to the material
    // inside the setter.
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.8f);
    const std::vector<Color32> px = Render("wave");
    // Below the level the front layer (white); above it, inside the circle, nothing.
    EXPECT_GT(At(px, 0, 0.4f).g, 200);
    EXPECT_LT(At(px, 0, 0.8f).g, At(px, 0, 0.4f).g);
}

// Records how often the hook is called and with which texture. The pointer is not owned and is
// used for comparison alone.
class CountingPostprocess : public BaseUIPostprocess {
public:
    int calls = 0;
    engine::RenderTexture* last = nullptr;

protected:
    void OnPostprocessing(engine::RenderTexture* texture) override {
        ++calls;
        last = texture;
    }
};

TEST_F(UIShaderEffectsTest,
       PostprocessHooksHearTheCameraWhileEnabledAndFrostedGlassChecksItsWindow) {
    GameObject* go = GameObject::Create("hook");
    auto* hook = go->AddComponent<CountingPostprocess>();
    Frames(1);
    // One rendered frame gives one call. The count must stay at 1 after the hook is disabled.
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(hook->last, ui->uiCamera()->postprocessTexture());
    hook->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(hook->calls, 1);

    // Created before the glass components, so that the errors they log are captured.
    engine::LogCapture capture;
    // This glass has no window above it. It still gets its material at once; the missing window is
    // reported by the end of the next frame.
    GameObject* loose = GameObject::Create("glass");
    loose->AddComponent<engine::RectTransform>();
    loose->AddComponent<engine::UIRawImage>();
    auto* glass = loose->AddComponent<UIFrostedGlass>();
    ASSERT_NE(glass->material(), nullptr);
    EXPECT_EQ(loose->GetComponent<engine::UIRawImage>()->materialOverride(), glass->material());
    Frames(1);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "UIFrostedGlass: can't find BaseWindow!"));

    // TestScreen is loaded from the fixtures folder, so the path changes here; SetUp sets it back
    // for the next test.
    engine::Paths::SetPackagePath(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/ui");
    TestScreen* screen = ui->ShowWindow<TestScreen>();
    ASSERT_NE(screen, nullptr);
    GameObject* inWindow = GameObject::Create("glass");
    inWindow->AddComponent<engine::RectTransform>();
    // Placed under the window before the glass is added, so that the effect can find the window
    // among its parents.
    inWindow->transform()->SetParent(screen->transform(), false);
    inWindow->AddComponent<engine::UIRawImage>();
    inWindow->AddComponent<UIFrostedGlass>();
    Frames(1);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "UIFrostedGlass: windowType is not UIWindowType.SpecialEffect, "
                                 "you should set UIWindowType.SpecialEffect if use this effect!, "
                                 "window = TestScreen"));
}

}  // namespace
}  // namespace window_tests
