/*
 * Checks text labels at three levels: the sizes they report, the vertices they build and the
 * pixels that reach the screen. MakeText creates the labels, RegularFont loads a font with chosen
 * atlas settings for the tests that need tiny pages, and InkOf finds the drawn pixels against a
 * known backdrop. Layout tests ask a label for its sizes or mesh straight after a setter, with no
 * frame between, so a label must bring itself up to date when asked. Pixel, atlas and canvas scale
 * tests run a frame before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::UIText;

// The options carry the atlas page size and page count, which lets a test fill an atlas with a few
// letters. The result can be null, so callers assert on it before use.
std::shared_ptr<engine::Font> RegularFont(engine::FontOptions options = {}) {
    return engine::Font::LoadFromFile(
        std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) / "Fonts" / "DejaVuSans.ttf",
        options);
}

class TextTest : public UiTest {
protected:
    // The screen size is set before the base set-up runs, so that it finds the size of this test.
    void SetUp() override {
        screenW = 240;
        screenH = 160;
        UiTest::SetUp();
    }

    UIText* MakeText(engine::Transform* parent, const std::string& text, engine::Vector2 pos,
                     engine::Vector2 size, int fontSize = 20) {
        auto* rt = MakeRect(parent, "Text", pos, size);
        auto* t = rt->gameObject()->AddComponent<UIText>();
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }

    // Bounds of the pixels that differ from the background, in screen pixels.
    struct Ink {
        int count = 0;
        // The start values are inverted, so the first differing pixel replaces all four. With no
        // ink x1 stays below x0 and a loop over the box does nothing; callers assert on count
        // before they trust the bounds.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    // Scans the columns from xa up to but not including xb, where a negative xb means the full
    // width. The bounds in the result are inclusive. Any difference from the background counts, so
    // soft glyph edges are ink too.
    Ink InkOf(const std::vector<Color32>& px, Color32 background, int xa = 0, int xb = -1) const {
        Ink ink;
        xb = xb < 0 ? screenW : xb;
        for (int y = 0; y < screenH; ++y) {
            for (int x = xa; x < xb; ++x) {
                if (!(Pixel(px, x, y) == background)) {
                    ++ink.count;
                    ink.x0 = std::min(ink.x0, x);
                    ink.x1 = std::max(ink.x1, x);
                    ink.y0 = std::min(ink.y0, y);
                    ink.y1 = std::max(ink.y1, y);
                }
            }
        }
        return ink;
    }
};

TEST_F(TextTest, PreferredSizesGrowWithTheText) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "", {0, 0}, {120, 40});
    EXPECT_EQ(t->preferredWidth(), 0.0f);
    float lastWidth = 0;
    // Each string begins with the one before it, so the width has to grow whatever the shapes of
    // the glyphs.
    for (const char* s : {"a", "ab", "abc def", "abc defghij"}) {
        t->SetText(s);
        EXPECT_GT(t->preferredWidth(), lastWidth) << s;
        lastWidth = t->preferredWidth();
    }
    // More lines, taller; a larger size, wider and taller.
    t->SetText("one");
    const float oneLine = t->preferredHeight();
    EXPECT_GT(oneLine, 20.0f * 0.9f);
    t->SetText("one\ntwo\nthree");
    EXPECT_NEAR(t->preferredHeight(), 3 * oneLine, 2.0f);
    // The width is that of the widest of the three lines; doubling the font size should about
    // double it.
    const float w20 = t->preferredWidth();
    t->SetFontSize(40);
    EXPECT_NEAR(t->preferredWidth(), 2 * w20, 3.0f);
    // The preferred height wraps at the rectangle's width.
    t->SetFontSize(20);
    t->SetText("a long sentence that cannot fit one line of this label");
    // The preferred width ignores the rectangle and gives the unwrapped line, while the preferred
    // height below depends on the 120 units the text wraps at.
    EXPECT_GT(t->preferredWidth(), 120.0f);
    EXPECT_GE(t->preferredHeight(), 3 * oneLine - 2.0f);
    // With wrapping off the same sentence is one line again, however narrow the rectangle.
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(t->preferredHeight(), oneLine, 1.0f);
}

TEST_F(TextTest, WrapsAndAlignsInsideItsRectangle) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "the quick brown fox jumps over the lazy dog", {0, 0},
                         {100, 150}, 16);
    const engine::Rect r = t->rectTransform()->rect();
    // Makes sure the text did wrap; a single short line would pass the bounds checks without
    // testing them.
    ASSERT_GE(t->textMesh().lines.size(), 3u);
    const engine::Rect b = t->meshBounds();
    EXPECT_GE(b.xMin(), r.xMin() - 1);
    EXPECT_LE(b.xMax(), r.xMax() + 1);
    EXPECT_LE(b.yMax(), r.yMax() + 1);
    // Each anchor moves the block to its side of the rectangle.
    struct Case {
        engine::TextAnchor anchor;
        int column;  // -1 left, 0 centre, 1 right
        int row;     // 1 top, 0 middle, -1 bottom
    };
    t->SetText("hi");
    for (const Case& c :
         {Case{engine::TextAnchor::UpperLeft, -1, 1}, Case{engine::TextAnchor::MiddleCenter, 0, 0},
          Case{engine::TextAnchor::LowerRight, 1, -1}}) {
        t->SetAlignment(c.anchor);
        const engine::Rect m = t->meshBounds();
        const float cx = m.x + m.width / 2, cy = m.y + m.height / 2;
        // The rectangle is centred on 0, so a block pushed to one side has its centre at half the
        // free width: 16 wide text in the 100 wide rectangle sits at -42 or 42.
        EXPECT_NEAR(cx, c.column * (r.width - m.width) / 2, r.width * 0.1f)
            << static_cast<int>(c.anchor);
        // The height uses 20 as a rough line height, not the ink's own: (150 - 20) / 2 = 65 for
        // the top row. The tolerance of 15 covers the difference.
        EXPECT_NEAR(cy, c.row * (r.height - 20) / 2, r.height * 0.1f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, RichTextSpansColourTheirGlyphPixels) {
    engine::Canvas* canvas = MakeCanvas();
    auto* back = MakeImage(canvas->transform(), "Back", {0, 0}, {0, 0}, Color::Black());
    // A pure black backdrop lets a pixel's channels tell which span it came from: blending red or
    // green over black adds nothing to the other channels.
    back->rectTransform()->StretchOverParent();
    UIText* t =
        MakeText(canvas->transform(), "<color=#FF0000>MMMM</color><color=#00FF00>MMMM</color>",
                 {0, 0}, {220, 60}, 28);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    Frames(1);
    const auto px = ReadScreen();
    const Ink all = InkOf(px, Color32{0, 0, 0, 255});
    ASSERT_GT(all.count, 200);
    // Both spans hold the same four letters, so the colour change falls in the middle of the ink.
    const int mid = (all.x0 + all.x1) / 2;
    int red = 0, green = 0, wrong = 0;
    for (int y = all.y0; y <= all.y1; ++y) {
        for (int x = all.x0; x <= all.x1; ++x) {
            const Color32 c = Pixel(px, x, y);
            if (c.r == 0 && c.g == 0) {
                continue;
            }
            // Five columns around the middle belong to neither side, so a glyph edge at the seam
            // is not counted as wrong.
            const bool left = x<mid - 2, right = x> mid + 2;
            // Any strength of pure red counts, which takes in the soft edges; a trace of green on
            // this side goes to wrong.
            if (left && c.r > 0 && c.g == 0 && c.b == 0) {
                ++red;
            } else if (right && c.g > 0 && c.r == 0 && c.b == 0) {
                ++green;
            } else if (left || right) {
                ++wrong;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_EQ(wrong, 0);
    // Rich text off: the tags are drawn as text in the label colour (white).
    t->SetSupportRichText(false);
    // The tags make the string much longer, so it may run past the rectangle here instead of
    // wrapping.
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    Frames(1);
    const auto plain = ReadScreen();
    int white = 0;
    for (const Color32& c : plain) {
        white += c.r == 255 && c.g == 255 && c.b == 255 ? 1 : 0;
    }
    EXPECT_GT(white, 50);
}

TEST_F(TextTest, BestFitShrinksALongTextToFit) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "short", {0, 0}, {160, 50});
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(8);
    t->SetResizeTextMaxSize(40);
    // Best fit also enlarges: the label was made at 20, yet a short text must reach at least 30 of
    // the allowed 40.
    EXPECT_GE(t->textMesh().fontSize, 30);
    t->SetText("a much longer text that needs several lines in this small box");
    const int size = t->textMesh().fontSize;
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 8);
    // The text has to fit by its size alone, not by losing its end.
    EXPECT_FALSE(t->textMesh().truncated);
    const engine::Rect r = t->rectTransform()->rect();
    const engine::Rect b = t->textMesh().textBounds;
    EXPECT_LE(b.height, r.height + 0.5f);
    EXPECT_LE(b.width, r.width + 0.5f);
    // One size larger would not fit: the text at size + 1 overflows the box.
    t->SetResizeTextForBestFit(false);
    t->SetFontSize(size + 1);
    EXPECT_GT(t->preferredHeight(), r.height);
}

// Lifts every glyph by 10 units and counts what it saw.
class LiftGlyphs : public engine::Component, public engine::ITextMeshModifier {
public:
    size_t seen = 0;
    // Works on the text's vertices in place, four per glyph, and notes how many it was given in
    // its latest run.
    void ModifyTextMesh(std::vector<engine::TextVertex>& v) override {
        seen = v.size();
        for (auto& x : v) {
            x.position.y += 10;
        }
    }
};

// Keeps only the first glyph of the finished mesh.
class FirstQuadOnly : public engine::Component, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override {
        // A glyph is a quad of 4 vertices and 6 indices. Both lists are cut together, so no index
        // points at a removed vertex, and the min keeps resize from growing a shorter mesh.
        mesh.vertices().resize(std::min<size_t>(4, mesh.vertices().size()));
        mesh.indices().resize(std::min<size_t>(6, mesh.indices().size()));
    }
};

TEST_F(TextTest, MeshModifiersSeeAndChangeTheVertices) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "12", {0, 0}, {100, 40});
    const engine::Rect before = t->meshBounds();
    ASSERT_EQ(t->GetMesh().vertices().size(), 8u);
    auto* lift = t->gameObject()->AddComponent<LiftGlyphs>();
    t->SetVerticesDirty();
    // A rectangle's y is its lower edge, so it rises by the same 10 units as the glyphs. Asking
    // for the bounds must be enough to run the modifier, as no frame has passed.
    EXPECT_NEAR(t->meshBounds().y, before.y + 10, 1e-3f);
    EXPECT_EQ(lift->seen, 8u);
    // A text change rebuilds through the modifier again.
    t->SetText("123");
    EXPECT_EQ(t->GetMesh().vertices().size(), 12u);
    EXPECT_EQ(lift->seen, 12u);
    // A disabled modifier stays on the object but must be passed over, so the lower edge returns
    // to where it was.
    lift->SetEnabled(false);
    t->SetVerticesDirty();
    EXPECT_NEAR(t->meshBounds().y, before.y, 1e-3f);
    t->gameObject()->AddComponent<FirstQuadOnly>();
    t->SetVerticesDirty();
    EXPECT_EQ(t->GetMesh().vertices().size(), 4u);
}

TEST_F(TextTest, AtlasRestartRebuildsLabelsAndTheyStillDraw) {
    // A single small page: glyphs of changing labels soon fill it and it starts again.
    engine::FontOptions small;
    // With one page of 64 pixels there is no second page to spill into: once it is full the atlas
    // has to start over, which shows as a higher generation.
    small.atlasPageSize = 64;
    small.atlasMaxPages = 1;
    auto font = RegularFont(small);
    ASSERT_NE(font, nullptr);
    engine::Canvas* canvas = MakeCanvas();
    auto* back = MakeImage(canvas->transform(), "Back", {0, 0}, {0, 0}, Color::Black());
    back->rectTransform()->StretchOverParent();
    // The label covers screen x 10..110 and y 90..150, while the other one stays within y 10..70.
    // Reading only y from 90 up and x below 120 therefore sees this label alone.
    UIText* a = MakeText(canvas->transform(), "AB", {-60, 40}, {100, 60}, 24);
    a->SetFont(font);
    UIText* b = MakeText(canvas->transform(), "", {0, -40}, {240, 60}, 24);
    b->SetFont(font);
    Frames(1);
    const uint64_t gen0 = font->atlas().generation();
    EXPECT_EQ(a->textMesh().atlasGeneration, gen0);
    // A and B are left out, so every pair asks for glyphs the page does not hold yet and the first
    // label is never touched.
    const std::string letters = "CDEFGHIJKLMNOPQRSTUVWXYZ";
    size_t i = 0;
    // Adds two new letters per frame and stops at the first restart. The bound on i + 1 keeps the
    // pairs whole and ends the loop after 12 of them even if the page never fills.
    for (; i + 1 < letters.size() && font->atlas().generation() == gen0; i += 2) {
        b->SetText(letters.substr(i, 2));
        Frames(1);
    }
    ASSERT_GT(font->atlas().generation(), gen0) << "the page never filled";
    // The untouched label was built again against the fresh atlas in that same frame.
    EXPECT_EQ(a->textMesh().atlasGeneration, font->atlas().generation());
    // "AB" still draws in its own area (upper left), in white.
    const auto px = ReadScreen();
    int topInk = 0;
    for (int y = 90; y < screenH; ++y) {
        for (int x = 0; x < 120; ++x) {
            topInk += Pixel(px, x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(topInk, 40);
    // And it matches what a fresh draw of it looks like.
    b->SetText("");
    // The detour through another string makes going back to "AB" a real change of text, so the
    // label is laid out afresh even if setting an equal text does nothing.
    a->SetText("AB ");
    a->SetText("AB");
    Frames(1);
    const auto again = ReadScreen();
    int same = 0, total = 0;
    for (int y = 90; y < screenH; ++y) {
        for (int x = 0; x < 120; ++x) {
            ++total;
            same += Pixel(px, x, y) == Pixel(again, x, y) ? 1 : 0;
        }
    }
    // All 70 * 120 = 8400 pixels must agree; stale texture coordinates after the restart would
    // show as a difference.
    EXPECT_EQ(same, total);
}

TEST_F(TextTest, GlyphsOnSeveralAtlasPagesDrawInOneBatch) {
    engine::FontOptions paged;
    paged.atlasPageSize = 64;
    paged.atlasMaxPages = 4;
    auto font = RegularFont(paged);
    ASSERT_NE(font, nullptr);
    engine::Canvas* canvas = MakeCanvas();
    auto* back = MakeImage(canvas->transform(), "Back", {0, 0}, {0, 0}, Color::Black());
    back->rectTransform()->StretchOverParent();
    UIText* t = MakeText(canvas->transform(), "ABCDEFGH", {0, 0}, {240, 60}, 32);
    t->SetFont(font);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    Frames(1);
    // The letters must really be spread over more than one page, or the batch count at the end
    // would prove nothing.
    ASSERT_GE(font->atlas().pageCount(), 2);
    // Every glyph shows: eight separate blobs of ink along the line.
    const auto px = ReadScreen();
    const Ink ink = InkOf(px, Color32{0, 0, 0, 255});
    ASSERT_GT(ink.count, 0);
    int blobs = 0;
    bool inside = false;
    // Walks the ink column by column and counts each change from empty to inked: on, on, off, on
    // makes 2 blobs. The last step, one past the ink, reads no pixel and counts as empty.
    for (int x = ink.x0; x <= ink.x1 + 1; ++x) {
        bool any = false;
        for (int y = ink.y0; y <= ink.y1 && x <= ink.x1; ++y) {
            // The threshold skips faint edge pixels that could bridge the gap between two letters.
            any = any || Pixel(px, x, y).r > 40;
        }
        blobs += any && !inside ? 1 : 0;
        inside = any;
    }
    EXPECT_EQ(blobs, 8);
    // The backdrop and the label: two batches.
    EXPECT_EQ(engine::Canvas::lastFrameStats().drawCalls, 2);
}

TEST_F(TextTest, ScaledCanvasRasterisesAtThePixelSizeAndTracksTheScale) {
    engine::Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    UIText* t = MakeText(canvas->transform(), "H", {0, 0}, {50, 30}, 12);
    Frames(1);
    const engine::Rect at2 = t->meshBounds();
    // The glyph keeps its size in canvas units; its quad samples about 2x the texels.
    const auto& v = t->textMesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the quad, so their uv distance times the page size
    // is the glyph's height in texels. A glyph 9 units tall should take about 18 texels at scale 2
    // and 9 at scale 1. The number is kept because the vertices are rebuilt when the scale
    // changes.
    const float texels = (v[2].uv.y - v[0].uv.y) * t->font()->atlas().pageSize();
    EXPECT_NEAR(texels, at2.height * 2, 1.0f);
    canvas->SetScaleFactor(1);
    Frames(1);
    const auto& v1 = t->textMesh().vertices;
    ASSERT_EQ(v1.size(), 4u);
    const float texels1 = (v1[2].uv.y - v1[0].uv.y) * t->font()->atlas().pageSize();
    EXPECT_NEAR(texels1, texels / 2, 1.5f);
}

TEST_F(TextTest, SizeTagMakesItsLineTaller) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "ab\ncd", {0, 0}, {200, 150}, 16);
    // A copy of the lines, so the plain heights are still there to compare with after the text
    // changes.
    const auto plain = t->textMesh().lines;
    ASSERT_EQ(plain.size(), 2u);
    t->SetText("a<size=40>b</size>\ncd");
    const auto tagged = t->textMesh().lines;
    ASSERT_EQ(tagged.size(), 2u);
    // 40 against 16 is 2.5 times the size, so the first line must more than double while the
    // second keeps its height. Together they come to about 3.5 plain lines, hence the limit of 3
    // below.
    EXPECT_GT(tagged[0].height, plain[0].height * 2);
    EXPECT_NEAR(tagged[1].height, plain[1].height, 0.01f);
    EXPECT_GT(t->preferredHeight(), plain[0].height * 3);
}

TEST_F(TextTest, CloneKeepsTheSettings) {
    engine::Canvas* canvas = MakeCanvas();
    UIText* t = MakeText(canvas->transform(), "<b>x</b>", {0, 0}, {100, 40}, 22);
    t->SetAlignment(engine::TextAnchor::LowerRight);
    t->SetLineSpacing(1.5f);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMaxSize(30);
    engine::GameObject* copy = engine::Instantiate(t->gameObject());
    auto* c = copy->GetComponent<UIText>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), t->text());
    // fontSize() gives the size that was set, not the one best fit picks, so it is still 22 with
    // best fit on.
    EXPECT_EQ(c->fontSize(), 22);
    EXPECT_EQ(c->alignment(), engine::TextAnchor::LowerRight);
    EXPECT_EQ(c->lineSpacing(), 1.5f);
    EXPECT_TRUE(c->resizeTextForBestFit());
    EXPECT_EQ(c->resizeTextMaxSize(), 30);
}

}  // namespace
}  // namespace ui_tests
