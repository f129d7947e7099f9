// Batching: the canvas merges graphics into few draw calls, moves clipped graphics into
// shared calls by cutting their triangles, and leaves out what a clip hides. The picture must
// be exactly the one drawing every graphic alone, in order, under the scissor gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "support/ShotsFolder.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// Gives each test a 160x120 screen, one canvas and two textures, and the means to draw a scene
// with batching on and off. The unbatched picture is the reference: a test builds a scene, has
// both pictures compared pixel by pixel, then checks the draw call figures of the batched frame.
// Both checks are needed, since a wrong merge can give few calls and a wrong picture, and no
// merging at all gives a right picture.
class BatchingTest : public UiTest {
public:
    // Public for the scene builders of the case tables.
    engine::Texture2D* texA = nullptr;  // a 4x4 gradient, so cut texture coordinates show
    engine::Texture2D* texB = nullptr;  // plain green
    // The builders reach these members through a BatchingTest&. C++ refuses protected access by
    // that route from inside a derived test class, so making them protected would stop the tables
    // from compiling.
    engine::Canvas* canvas = nullptr;

protected:
    void SetUp() override {
        // Written before the base set-up runs, so that it runs with this size in place. The canvas
        // centre is then pixel (80, 60), on which the pixel ranges in the tests rely.
        screenW = 160;
        screenH = 120;
        UiTest::SetUp();
        texA = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false);
        std::vector<Color32> px(16);
        // Every channel stays within a byte: the last texel, i = 15, is (235, 65, 180). All 16
        // differ, so a cut that shifts the texture coordinates changes the picture.
        for (int i = 0; i < 16; ++i) {
            px[static_cast<size_t>(i)] = {static_cast<uint8_t>(40 + i * 13),
                                          static_cast<uint8_t>(200 - i * 9),
                                          static_cast<uint8_t>(i % 4 * 60), 255};
        }
        texA->SetPixels32(px);
        texA->Apply();
        texB = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
        texB->SetPixels32(std::vector<Color32>(4, Color32{0, 255, 0, 255}));
        texB->Apply();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The switch is static and outlives the test, so it is turned on again here for whatever
        // test runs next.
        engine::CanvasSystem::SetBatching(true);
        UiTest::TearDown();
    }

    // Static, like Clip, so that the builders, which capture nothing, can call it without a test
    // object. The rotation is in degrees about z.
    static engine::UIRawImage* Raw(engine::Transform* parent, engine::Texture2D* tex, Vector2 pos,
                                   Vector2 size, float degrees = 0) {
        auto* rt = MakeRect(parent, "Raw", pos, size);
        rt->SetLocalEulerAngles({0, 0, degrees});
        auto* raw = rt->gameObject()->AddComponent<engine::UIRawImage>();
        raw->SetTexture(tex);
        return raw;
    }
    // Makes a clip that is also visible: its own image fills the clip's rectangle and counts as
    // one graphic in the figures, drawn beneath the children.
    static engine::RectTransform* Clip(engine::Transform* parent, Vector2 pos, Vector2 size,
                                       Color color = Color(0.2f, 0.2f, 0.3f, 1)) {
        auto* img = MakeImage(parent, "Clip", pos, size, color);
        img->gameObject()->AddComponent<engine::RectMask2D>();
        return img->rectTransform();
    }

    std::vector<Color32> DrawFrame() {
        // Clearing to opaque black keeps the previous frame from showing through, which would
        // spoil a comparison of two frames.
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
        return ReadScreen();
    }

    // Draws the scene batched and one graphic at a time, expects the same pixels, and gives
    // the batched frame's figures.
    engine::CanvasFrameStats DrawBothWays(const std::string& name) {
        // The plain frame comes first so that batching is on again at the end, and the figures and
        // the screen left behind are those of the batched frame.
        engine::CanvasSystem::SetBatching(false);
        const std::vector<Color32> plain = DrawFrame();
        engine::CanvasSystem::SetBatching(true);
        const std::vector<Color32> batched = DrawFrame();
        // Read before anything else is drawn, because the figures describe the last frame only.
        const engine::CanvasFrameStats stats = engine::Canvas::lastFrameStats();
        int differ = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (!(plain[i] == batched[i])) {
                // Only the first difference reports its place, as a bad batch can spoil thousands
                // of pixels. At width 160, index 330 is pixel (10, 2).
                if (differ++ == 0) {
                    ADD_FAILURE() << name << ": first different pixel at ("
                                  << i % static_cast<size_t>(screenW) << ", "
                                  << i / static_cast<size_t>(screenW) << ")";
                }
            }
        }
        EXPECT_EQ(differ, 0) << name;
        return stats;
    }
};

TEST_F(BatchingTest, SmallScenesKeepTheirPictureWithFewerDrawCalls) {
    struct Case {
        const char* name;
        std::function<void(BatchingTest&)> build;
        // Both numbers are for the batched frame. The second counts the images that Clip adds and
        // leaves out what a clip hides completely.
        int drawCalls;
        int graphics;
    };
    const std::vector<Case> cases = {
        {"a stack of two textures keeps its order",
         [](BatchingTest& t) {
             // The third image shares the first one's texture but lies on the second, so joining
             // the first call would put it underneath: three calls.
             Raw(t.canvas->transform(), t.texA, {0, 0}, {40, 40});
             Raw(t.canvas->transform(), t.texB, {0, 0}, {30, 30});
             Raw(t.canvas->transform(), t.texA, {0, 0}, {20, 20});
         },
         3, 3},
        {"one texture on both sides of another, nothing overlapping: one call for it",
         [](BatchingTest& t) {
             // Centres are 30 apart and images 20 wide, which leaves gaps of 10. With no overlap
             // the order between textures is free, so three of texA and two of texB make two
             // calls.
             for (int i = 0; i < 5; ++i) {
                 Raw(t.canvas->transform(), i % 2 ? t.texB : t.texA, {-60.0f + i * 30, 0},
                     {20, 20});
             }
         },
         2, 5},
        {"a texture between two of another that it overlaps keeps them apart",
         [](BatchingTest& t) {
             // The first ends at x = -5 and the second starts at -10; the second ends at 10 and
             // the third starts at 5. Each neighbour overlaps by 5, so the last must be drawn
             // after the middle one and cannot join the first.
             Raw(t.canvas->transform(), t.texA, {-15, 0}, {20, 20});
             Raw(t.canvas->transform(), t.texB, {0, 0}, {20, 20});
             Raw(t.canvas->transform(), t.texA, {15, 0}, {20, 20});
         },
         3, 3},
        {"graphics cut by different clips share calls",
         [](BatchingTest& t) {
             // The clip's half size is 30 by 25. The first image reaches 20.3 + 22.5 = 42.8 to the
             // right and 33.1 up, so both edges cut it, at places that fall between texels. The
             // two clip images share one call and the four textured ones the other.
             for (int i = 0; i < 2; ++i) {
                 auto* clip = Clip(t.canvas->transform(), {-40.0f + i * 80, 0}, {60, 50});
                 Raw(clip, t.texA, {20.3f, 10.6f}, {45, 45});  // past the clip's right and top
                 Raw(clip, t.texA, {-12, -12}, {20, 20});      // wholly inside
             }
         },
         2, 6},
        {"rotated graphics cut by nested clips",
         [](BatchingTest& t) {
             // The inner clip would reach x = 60 in the outer one's space, but the outer ends at
             // 45.25, so the inner image and its child must obey both. Rotation makes the cut
             // edges slanted, so a cut piece is no longer a rectangle.
             auto* outer = Clip(t.canvas->transform(), {-10, 5}, {90.5f, 70.25f});
             auto* inner = Clip(outer, {30, -20}, {60, 50}, Color(0.4f, 0.1f, 0.1f, 1));
             Raw(inner, t.texA, {5, 3}, {50, 40}, 30);
             Raw(outer, t.texA, {-40, 30}, {35, 35}, -20);
         },
         2, 4},
        {"what a clip hides is not drawn",
         [](BatchingTest& t) {
             // The clip spans -20 to 20 and the first image 50 to 70, so it is gone entirely: only
             // the clip's image and the texB one are counted.
             auto* clip = Clip(t.canvas->transform(), {0, 0}, {40, 40});
             Raw(clip, t.texA, {60, 0}, {20, 20});
             Raw(clip, t.texB, {0, 0}, {10, 10});
         },
         2, 2},
        {"masked children stay apart from unmasked graphics of their texture",
         [](BatchingTest& t) {
             // Three graphics are built but four are expected, as the mask adds one graphic and
             // one call. The mask is turned by 45 degrees and its child back by 45, so an upright
             // picture is seen through a diamond. The last image shares the child's texture but
             // must not take on its mask.
             auto* maskImg = MakeImage(t.canvas->transform(), "Mask", {-30, 0}, {40, 40});
             maskImg->rectTransform()->SetLocalEulerAngles({0, 0, 45});
             maskImg->gameObject()->AddComponent<engine::Mask>();
             Raw(maskImg->transform(), t.texA, {10, 10}, {40, 40}, -45);
             Raw(t.canvas->transform(), t.texA, {40, 0}, {30, 30});
         },
         4, 4},
        {"labels over their buttons draw above them",
         [](BatchingTest& t) {
             // Buttons are 44 wide and 50 apart, so none touches another. All three can go in one
             // call and the three labels in a second one after it, though the hierarchy alternates
             // button and label.
             for (int i = 0; i < 3; ++i) {
                 auto* button = MakeImage(t.canvas->transform(), "Button", {-50.0f + i * 50, 0},
                                          {44, 30}, Color(0.9f, 0.8f, 0.3f, 1));
                 auto* rt = MakeRect(button->transform(), "Label", {0, 0}, {44, 30});
                 auto* text = rt->gameObject()->AddComponent<engine::UIText>();
                 text->SetText("W" + std::to_string(i));
                 text->SetFontSize(20);
                 text->SetAlignment(engine::TextAnchor::MiddleCenter);
                 text->SetColor(Color(0.1f, 0.1f, 0.5f, 1));
             }
         },
         2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because destroying a child changes the canvas's own list while the loop would
        // still be walking it.
        const std::vector<engine::Transform*> old(canvas->transform()->children().begin(),
                                                  canvas->transform()->children().end());
        for (engine::Transform* child : old) {
            // Destroyed at once, so the last case's graphics are gone before this one is drawn and
            // counted.
            engine::DestroyImmediate(child->gameObject());
        }
        c.build(*this);
        const engine::CanvasFrameStats stats = DrawBothWays(c.name);
        EXPECT_EQ(stats.drawCalls, c.drawCalls);
        EXPECT_EQ(stats.graphics, c.graphics);
    }
}

TEST_F(BatchingTest, TextOverItsButtonShowsAfterBatching) {
    auto* button = MakeImage(canvas->transform(), "Button", {0, 0}, {120, 60});
    // A plain image after the label in the hierarchy but clear of it, so it can join the button's
    // call below the text. Two calls in all.
    auto* other = MakeImage(canvas->transform(), "Other", {0, -50}, {20, 10});
    (void)other;
    auto* rt = MakeRect(button->transform(), "Label", {0, 0}, {120, 60});
    auto* text = rt->gameObject()->AddComponent<engine::UIText>();
    text->SetText("IIII");
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(Color(0, 0, 0, 1));
    const std::vector<Color32> px = DrawFrame();
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 2);
    int dark = 0;
    // These ranges are exactly the button, 120x60 around (80, 60). Going past it would count the
    // black background as strokes of the label.
    for (int y = 30; y < 90; ++y) {
        for (int x = 20; x < 140; ++x) {
            dark += Pixel(px, x, y).r < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);  // the strokes of the label are on the white button
}

// A group whose graphics, meshes, places, colours and clips are all as in its last draw is
// drawn from the batches kept from it; any change among them builds the batches again.
TEST_F(BatchingTest, KeptBatchesServeOnlyUnchangedFramesAndChangesShow) {
    auto* clip = Clip(canvas->transform(), {-20, 0}, {80, 60});
    auto* inside = Raw(clip, texA, {35, 10}, {30, 30});  // cut by the clip's right side
    auto* box = MakeImage(canvas->transform(), "Box", {50, 20}, {30, 30}, Color(0.8f, 0.2f, 0.2f));
    auto* rt = MakeRect(canvas->transform(), "Label", {50, -30}, {60, 30});
    auto* label = rt->gameObject()->AddComponent<engine::UIText>();
    label->SetText("Ab");
    label->SetFontSize(18);
    label->SetColor(Color(1, 1, 1, 1));
    auto* group = box->gameObject()->AddComponent<engine::CanvasGroup>();
    // This draw builds the batches; the next one, with nothing changed, is the first that can
    // reuse them.
    DrawFrame();
    const std::vector<Color32> first = DrawFrame();
    EXPECT_EQ(engine::Canvas::lastFrameStats().keptGroups, 1);
    EXPECT_TRUE(first == DrawFrame());

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up, each applied on top of those before it. The one that hides the box stays
    // last, since earlier entries need the box on screen to have an effect.
    const std::vector<Change> changes = {
        {"an element moves",
         [&] {
             box->rectTransform()->SetAnchoredPosition({52, 18});
         }},
        {"a colour changes", [&] { box->SetColor(Color(0.2f, 0.2f, 0.9f)); }},
        {"a renderer colour changes", [&] { inside->SetRendererColor(Color(1, 1, 1, 0.5f)); }},
        {"a group's alpha changes", [&] { group->SetAlpha(0.4f); }},
        {"a text changes", [&] { label->SetText("Cd"); }},
        {"a texture changes", [&] { inside->SetTexture(texB); }},
        {"the clip moves",
         [&] {
             clip->SetAnchoredPosition({-25, 3});
         }},
        {"an element goes", [&] { box->gameObject()->SetActive(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Must be the first draw after the change: with the group kept until now, a count of 0
        // shows that the change itself made the batches be built again.
        const std::vector<Color32> batched = DrawFrame();
        EXPECT_EQ(engine::Canvas::lastFrameStats().keptGroups, 0);
        engine::CanvasSystem::SetBatching(false);
        const std::vector<Color32> plain = DrawFrame();
        engine::CanvasSystem::SetBatching(true);
        EXPECT_TRUE(batched == plain);
        // Gives the group a batched draw after the plain one, so that the next can be served from
        // it. Each round thus ends with the group kept, which the next round's check for 0 depends
        // on.
        DrawFrame();
        EXPECT_TRUE(DrawFrame() == plain);
        EXPECT_EQ(engine::Canvas::lastFrameStats().keptGroups, 1);
    }
}

// A gallery-like screen: a scrolled viewport of rows, each row a clipped strip of cards with
// a thumbnail of its own texture over a shared frame texture and a title, under a header.
TEST_F(BatchingTest, ScrolledListOfClippedRowsDrawsTheSamePictureInFewCalls) {
    std::vector<engine::Texture2D*> thumbs;
    for (int i = 0; i < 12; ++i) {
        auto* t = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, false);
        std::vector<Color32> px(64);
        for (int p = 0; p < 64; ++p) {
            px[static_cast<size_t>(p)] = {static_cast<uint8_t>(i * 20), static_cast<uint8_t>(p * 4),
                                          static_cast<uint8_t>(255 - p * 3), 255};
        }
        t->SetPixels32(px);
        t->Apply();
        thumbs.push_back(t);
    }
    MakeImage(canvas->transform(), "Back", {0, 0}, {160, 120}, Color(0.1f, 0.1f, 0.15f, 1));
    // Covers -49.65 to 49.65 in its own space. Title 0 is cut at the top, strip 2 (-56.8 to -30.8)
    // at the bottom, and row 3, starting 111 lower than row 0, is hidden completely.
    auto* view = Clip(canvas->transform(), {0, -10.5f}, {160, 99.3f});
    int thumb = 0;
    for (int row = 0; row < 4; ++row) {
        auto* title = MakeRect(view, "Title", {-50, 47.7f - row * 37.0f}, {60, 10});
        auto* label = title->gameObject()->AddComponent<engine::UIText>();
        label->SetText("Row " + std::to_string(row));
        label->SetFontSize(9);
        label->SetColor(Color(1, 1, 1, 1));
        auto* strip = Clip(view, {0, 30.2f - row * 37.0f}, {150, 26}, Color(0.3f, 0.3f, 0.4f, 1));
        for (int i = 0; i < 4; ++i) {
            // The fourth card is centred at 73.1 and reaches 92.1, past the strip's edge at 75,
            // and every card is 2 taller than its strip. So cards are cut by the strip as well as
            // by the view.
            auto* card = Raw(strip, texA, {-55.0f + i * 42.7f, 0}, {38, 28});
            // The count runs on across rows, so rows 0 to 2 use the 12 textures once each and the
            // hidden row 3 starts again at the first.
            Raw(card->transform(), thumbs[static_cast<size_t>(thumb++ % 12)], {0, 0}, {32, 22});
        }
    }
    MakeImage(canvas->transform(), "Header", {0, 52}, {160, 16}, Color(0.5f, 0.2f, 0.6f, 1));
    const engine::CanvasFrameStats stats = DrawBothWays("scrolled list");
    EXPECT_TRUE(engine::Screenshot::CaptureToPng(
        (testing_support::ShotsDir() / "batching_scrolled_list.png").string()));
    // Plain images, frames, titles and the header each take one call: the thumbnails on
    // screen take the rest.
    EXPECT_LE(stats.drawCalls, 12 + 4);
    // Three rows of four visible thumbnails with a texture each cannot take fewer than 12 calls;
    // fewer would mean that some were lost.
    EXPECT_GE(stats.drawCalls, 12);
}

}  // namespace
}  // namespace ui_tests
