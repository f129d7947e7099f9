/*
 * Checks a canvas from scaling to pixels: the scale factor, drawing order, batching, camera
 * drawing, the mesh shapes of an image, touches and the loading of an atlas. Most tests build a
 * small scene around the centre of a 200x100 screen, run one frame and read single pixels back, so
 * a canvas position (x, y) is looked for at pixel (100 + x, 50 + y). Meshes and atlas entries are
 * examined directly, without drawing. Each test builds its own scene, and steps within a test
 * follow on from the scene left by the step before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// One screen size with the match value and the scale factor expected from a 720x1280 reference: 0
// follows the width, 1 the height.
struct ScalerCase {
    int w, h;
    float match;
    float wantFactor;
};

TEST_F(UiTest, ScalerResultsAtThreeScreenSizes) {
    // The first two have the reference's proportions, so 648 / 720 = 0.9 gives back a canvas of
    // exactly 720x1280. The third does not: the ratios 2.133 and 1.6 blend as the root of their
    // product, 1.848, and the canvas becomes about 831 by 1109.
    const ScalerCase cases[] = {
        {648, 1152, 0.0f, 648.0f / 720.0f},                                 // width match
        {1080, 1920, 1.0f, 1920.0f / 1280.0f},                              // height match
        {1536, 2048, 0.5f, std::sqrt((1536.0f / 720) * (2048.0f / 1280))},  // blend
    };
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    for (const ScalerCase& c : cases) {
        engine::Application::SetScreenSize(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);  // written at run time
        // Applies the new size and match at once; no frame is drawn in this test, so the values
        // read below depend on it.
        engine::Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(canvas->scaleFactor(), c.wantFactor, 1e-4f);
        const Vector2 size = canvas->rectTransform()->size();
        EXPECT_NEAR(size.x, c.w / c.wantFactor, 1e-2f);
        EXPECT_NEAR(size.y, c.h / c.wantFactor, 1e-2f);
        // The canvas sits at the middle of the screen in pixels, while its size is in scaled
        // units.
        EXPECT_NEAR(canvas->rectTransform()->position().x, c.w / 2.0f, 1e-3f);
        EXPECT_NEAR(canvas->rectTransform()->lossyScale().x, c.wantFactor, 1e-5f);
        // The active size a window manager reads: pixel rectangle / scale factor.
        EXPECT_NEAR(canvas->pixelRect().width / canvas->scaleFactor(), size.x, 1e-2f);
    }
}

TEST_F(UiTest, DrawsInSortingOrderThenHierarchyOrderWithGroupAlphaAndClips) {
    engine::Canvas* low = MakeCanvas("Low", 0);
    engine::Canvas* high = MakeCanvas("High", 5);
    // Created later but sorted below: drawn first.
    MakeImage(high->transform(), "Blue", {0, 0}, {40, 40}, Color(0, 0, 1, 1));
    MakeImage(low->transform(), "Red", {0, 0}, {60, 60}, Color(1, 0, 0, 1));
    // Hierarchy order inside a canvas: the later sibling on top.
    MakeImage(low->transform(), "Green", {-70, 0}, {30, 30}, Color(0, 1, 0, 1));
    MakeImage(low->transform(), "White", {-70, 0}, {10, 10}, Color(1, 1, 1, 1));
    // A nested canvas with override sorting below everything.
    auto* nestedRt = MakeRect(high->transform(), "Nested", {70, 0}, {40, 40});
    // Its parent canvas has order 5, but with the override on it is sorted by its own -1, below
    // the canvas of order 0 as well.
    auto* nested = nestedRt->gameObject()->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-1);
    MakeImage(nestedRt, "UnderRed", {0, 0}, {40, 40}, Color(1, 1, 0, 1));
    MakeImage(low->transform(), "RedRight", {70, 0}, {20, 20}, Color(1, 0, 0, 1));
    // Half alpha through a group; a clip that cuts an image in half.
    auto* groupRt = MakeRect(low->transform(), "Group", {0, 40}, {20, 10});
    // The group lies at y 85 to 95, above the red square's end at 80, so its white blends with the
    // background alone.
    groupRt->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    MakeImage(groupRt, "HalfWhite", {0, 0}, {20, 10}, Color(1, 1, 1, 1));
    auto* clipRt = MakeRect(low->transform(), "Clip", {-80, -40}, {10, 10});
    clipRt->gameObject()->AddComponent<engine::RectClip>();
    // Spans x 15 to 35 on screen while the clip ends at 25, which is why the pixels at 22 and 27
    // are compared.
    MakeImage(clipRt, "Clipped", {5, 0}, {20, 10}, Color(0, 1, 1, 1));

    Frames(1);
    auto px = ReadScreen();
    // Screen centre (100, 50).
    EXPECT_EQ(Pixel(px, 100, 50), (Color32{0, 0, 255, 255}));     // high over low
    // Blue ends at x = 120 and red at 130.
    EXPECT_EQ(Pixel(px, 125, 50), (Color32{255, 0, 0, 255}));     // red outside blue
    EXPECT_EQ(Pixel(px, 30, 50), (Color32{255, 255, 255, 255}));  // later sibling on top
    EXPECT_EQ(Pixel(px, 40, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 170, 50), (Color32{255, 0, 0, 255}));  // order -1 under order 0
    EXPECT_EQ(Pixel(px, 185, 50), (Color32{255, 255, 0, 255}));
    Color32 half = Pixel(px, 100, 90);
    // White at alpha 0.5 over black gives about 128; the tolerance leaves room for rounding.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(Pixel(px, 22, 10), (Color32{0, 255, 255, 255}));  // inside the clip
    EXPECT_EQ(Pixel(px, 27, 10).g, 0);                          // cut off by it
    // A disabled canvas hides its subtree.
    high->SetEnabled(false);
    // With the upper canvas off, the red square that blue had covered appears at the centre.
    Frames(1);
    px = ReadScreen();
    EXPECT_EQ(Pixel(px, 100, 50), (Color32{255, 0, 0, 255}));
}

TEST_F(UiTest, BatchesSharedMaterialsIntoFewDrawCallsWithoutChangingThePicture) {
    engine::Texture2D* texA = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    engine::Texture2D* texB = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> red(4, Color32{255, 0, 0, 255}), green(4, Color32{0, 255, 0, 255});
    texA->SetPixels32(red);
    texA->Apply();
    texB->SetPixels32(green);
    texB->Apply();
    engine::Canvas* canvas = MakeCanvas();
    // Alternating textures, none overlapping: two batches.
    for (int i = 0; i < 10; ++i) {
        // Centres 20 apart and squares 10 wide leave gaps of 10, so draw order between the
        // textures does not matter here.
        auto* rt = MakeRect(canvas->transform(), "R", {-90.0f + i * 20, 0}, {10, 10});
        auto* raw = rt->gameObject()->AddComponent<engine::UIRawImage>();
        raw->SetTexture(i % 2 ? texB : texA);
    }
    Frames(1);
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 2);
    EXPECT_EQ(engine::Canvas::lastFrameStats().graphics, 10);
    // A red square over a green one over a red one: the order must survive batching.
    auto* a = MakeRect(canvas->transform(), "A", {0, 30}, {30, 30});
    a->gameObject()->AddComponent<engine::UIRawImage>()->SetTexture(texA);
    auto* b = MakeRect(canvas->transform(), "B", {0, 30}, {20, 20});
    b->gameObject()->AddComponent<engine::UIRawImage>()->SetTexture(texB);
    auto* c = MakeRect(canvas->transform(), "C", {0, 30}, {10, 10});
    c->gameObject()->AddComponent<engine::UIRawImage>()->SetTexture(texA);
    Frames(1);
    auto px = ReadScreen();
    EXPECT_EQ(Pixel(px, 100, 80), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 107, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 112, 80), (Color32{255, 0, 0, 255}));
    // The large red square joins the row's red call and the green one the row's green call. Only
    // the small red square needs a call of its own, because it must come after the green.
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 3);
    // A plain image over the stack and one alone far below: the lone one could draw first,
    // but it joins the batch of its kind over the stack instead of opening another.
    MakeImage(canvas->transform(), "Top", {0, 30}, {4, 4}, Color(0, 0, 1));
    MakeImage(canvas->transform(), "Alone", {60, -35}, {8, 8}, Color(0, 0, 1));
    Frames(1);
    px = ReadScreen();
    EXPECT_EQ(Pixel(px, 100, 80), (Color32{0, 0, 255, 255}));
    // The small image on top ends at x = 102, so this pixel must still be green.
    EXPECT_EQ(Pixel(px, 107, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 160, 15), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 4);
}

TEST_F(UiTest, CameraModeCanvasIsDrawnByItsCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    // Half the view height in world units, so 100 pixels of screen are 6 units high. The canvas
    // must be scaled to fit that for an image at -50 to land on pixel 50.
    cam->SetOrthographicSize(3);
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    // Away from the origin, so the image is found in its place only if the canvas follows the
    // camera.
    camGo->transform()->SetPosition({5, 5, -10});
    engine::Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    MakeImage(canvas->transform(), "Left", {-50, 0}, {20, 20}, Color(1, 0, 0, 1));
    Frames(1);
    auto px = ReadScreen();
    EXPECT_EQ(Pixel(px, 50, 50), (Color32{255, 0, 0, 255}));
    // Nothing covers the centre, so the camera's background colour shows.
    EXPECT_EQ(Pixel(px, 100, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(UiTest, SlicedImageKeepsCornersAndFilledImageCrops) {
    // 8 x 8 sprite with a 2-pixel border: border pixels red, centre blue.
    engine::Texture2D* tex = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, false);
    // Without blending between texels the border keeps hard edges, so pixels right next to it can
    // be compared exactly.
    tex->SetFilterMode(engine::FilterMode::Point);
    std::vector<Color32> pixels(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
            pixels[static_cast<size_t>(x + y * 8)] =
                edge ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
        }
    }
    tex->SetPixels32(pixels);
    tex->Apply();
    auto sprite = engine::Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, {2, 2, 2, 2}, "panel");
    engine::Canvas* canvas = MakeCanvas();
    engine::UIImage* img = MakeImage(canvas->transform(), "Panel", {0, 0}, {80, 40});
    img->SetSprite(sprite);
    img->SetType(engine::UIImage::Type::Sliced);
    // Nine pieces with four vertices each.
    EXPECT_EQ(img->GetMesh().vertices().size(), 36u);
    Frames(1);
    auto px = ReadScreen();
    // Rect from (60,30) to (140,70); corners stay 2 pixels.
    EXPECT_EQ(Pixel(px, 61, 31), (Color32{255, 0, 0, 255}));
    // Just past the 2-pixel corner. A plain stretch would make the left border 2 / 8 * 80 = 20
    // pixels wide, and this pixel would be red.
    EXPECT_EQ(Pixel(px, 63, 33), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(px, 138, 68), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 136, 66), (Color32{0, 0, 255, 255}));
    img->SetFillCenter(false);
    // Without the centre, eight pieces of four vertices remain.
    EXPECT_EQ(img->GetMesh().vertices().size(), 32u);

    img->SetType(engine::UIImage::Type::Filled);
    img->SetFillMethod(engine::UIImage::FillMethod::Horizontal);
    img->SetFillOrigin(1);
    // The image runs from -40 to 40 in its own space. A quarter of 80 is 20, filled from the right
    // edge because of origin 1, so the mesh covers 20 to 40.
    img->SetFillAmount(0.25f);
    engine::Rect b = img->meshBounds();
    EXPECT_NEAR(b.x, 20, 1e-4f);
    EXPECT_NEAR(b.width, 20, 1e-4f);
    img->SetFillMethod(engine::UIImage::FillMethod::Radial360);
    img->SetFillOrigin(2);  // from the top, clockwise
    img->SetFillAmount(0.25f);
    b = img->meshBounds();  // top-right quarter
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.y, 0, 1e-3f);
    EXPECT_NEAR(b.width, 40, 1e-3f);
    EXPECT_NEAR(b.height, 20, 1e-3f);
    // An empty fill has to give no vertices at all, not a shape without area.
    img->SetFillAmount(0);
    EXPECT_TRUE(img->GetMesh().vertices().empty());

    img->SetType(engine::UIImage::Type::Simple);
    // Takes the size from the sprite, so the 80x40 rectangle becomes 8x8.
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), (Vector2{8, 8}));
}

// Throws away whatever mesh the graphic has built, which leaves an enabled graphic with nothing to
// draw.
class EmptyMesh : public engine::Component, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};

TEST_F(UiTest, AModifierCanEmptyTheMeshAndTheGraphicStillTakesTouches) {
    engine::Canvas* canvas = MakeCanvas();
    engine::UIImage* img =
        MakeImage(canvas->transform(), "Empty", {0, 0}, {40, 40}, Color(1, 0, 0, 1));
    img->gameObject()->AddComponent<EmptyMesh>();
    // The modifier joined after the image was made; marking the vertices dirty has the mesh built
    // again with it in place.
    img->SetVerticesDirty();
    Frames(1);
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 0);
    EXPECT_EQ(Pixel(ReadScreen(), 100, 50).r, 0);
    // The touch is tested against the image's rectangle, 80 to 120 by 30 to 70 on screen, and not
    // against the empty mesh.
    auto hits = engine::EventSystem::RaycastAll({100, 50});
    // Ends the test here if there is no hit, since the next line reads the first one.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, img->gameObject());
}

TEST_F(UiTest, AtlasLoadsSpritesAndRefusesBadEntries) {
    engine::Texture2D* tex =
        engine::Texture2D::Create(32, 16, engine::TextureFormat::RGBA32, false);
    // Has to be in place before loading, as refused entries are reported only through the log.
    engine::LogCapture cap;
    // The first two entries are good. "out" would end at 20 + 16 = 36 on a texture 32 wide, the
    // second "a" repeats a name, the borders of "fat" need 3 + 3 = 6 of its 4 pixels, and "typed"
    // gives x as text.
    auto atlas = engine::SpriteAtlas::FromJson(R"({"texture":"t.png","sprites":[
        {"name":"a","x":0,"y":0,"w":16,"h":16,"border":[4,4,4,4]},
        {"name":"b","x":16,"y":8,"w":16,"h":8,"pivot":[0,1]},
        {"name":"out","x":20,"y":0,"w":16,"h":16},
        {"name":"a","x":0,"y":0,"w":1,"h":1},
        {"name":"fat","x":0,"y":0,"w":4,"h":4,"border":[3,0,3,0]},
        {"name":"typed","x":"0","y":0,"w":4,"h":4}
    ]})",
                                               tex, "test");
    ASSERT_NE(atlas, nullptr);
    // A bad entry costs only itself, not the whole atlas, and a repeated name leaves a single "a"
    // in the list.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"a", "b"}));
    auto b = atlas->GetSprite("b");
    ASSERT_NE(b, nullptr);
    // Pixels divided by the texture's size: x 16 / 32, y 8 / 16, width 16 / 32 and height 8 / 16
    // are all 0.5.
    EXPECT_EQ(b->uvRect(), (engine::Rect{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "sprite 'out' is left out"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "the name is used twice"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "its border is larger"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "wrong type"));
    // When the text cannot be parsed, or the file cannot be read, there is no partial atlas: the
    // result is null.
    EXPECT_EQ(engine::SpriteAtlas::FromJson("{not json", tex), nullptr);
    EXPECT_EQ(engine::SpriteAtlas::Load("/nonexistent/atlas.json"), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "cannot read"));
}

}  // namespace
}  // namespace ui_tests
