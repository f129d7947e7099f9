#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TextTestSupport.h"
#include "engine/core/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"

using namespace engine;
using text_test::InkUnderQuad;
using text_test::RegularOnly;
using text_test::Settings;
using text_test::VertexBounds;

namespace {

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr);
    }
    std::shared_ptr<Font> font;
};

Color32 QuadColor(const TextMesh& mesh, size_t quad) {
    return mesh.vertices[quad * 4].color;
}

// Layout on a thread of its own: its working arrays start empty, so nothing a layout on the
// calling thread left behind can reach it.
TextMesh FreshLayout(const std::string& text, const TextSettings& settings) {
    TextMesh mesh;
    std::thread([&] { mesh = TextGenerator::Generate(text, settings); }).join();
    return mesh;
}

void ExpectSameMesh(const TextMesh& got, const TextMesh& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.fontSize, want.fontSize);
    EXPECT_EQ(got.textBounds, want.textBounds);
    EXPECT_EQ(got.truncated, want.truncated);
    EXPECT_EQ(got.atlasGeneration, want.atlasGeneration);
    ASSERT_EQ(got.lines.size(), want.lines.size());
    for (size_t l = 0; l < got.lines.size(); ++l) {
        EXPECT_EQ(got.lines[l].startChar, want.lines[l].startChar) << "line " << l;
        EXPECT_EQ(got.lines[l].top, want.lines[l].top) << "line " << l;
        EXPECT_EQ(got.lines[l].height, want.lines[l].height) << "line " << l;
        EXPECT_EQ(got.lines[l].width, want.lines[l].width) << "line " << l;
    }
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (size_t v = 0; v < got.vertices.size(); ++v) {
        EXPECT_EQ(got.vertices[v].position, want.vertices[v].position) << "vertex " << v;
        EXPECT_EQ(got.vertices[v].color, want.vertices[v].color) << "vertex " << v;
        EXPECT_EQ(got.vertices[v].uv, want.vertices[v].uv) << "vertex " << v;
        EXPECT_EQ(got.vertices[v].page, want.vertices[v].page) << "vertex " << v;
    }
}

}  // namespace

TEST_F(TextLayout, QuadsCoverTheirGlyphsInTheAtlas) {
    const TextMesh mesh = TextGenerator::Generate("Ab 9", Settings(font, 400, 100, 30));
    ASSERT_EQ(mesh.quadCount(), 3u);  // the space draws nothing
    EXPECT_EQ(mesh.atlasGeneration, font->atlas().generation());
    const auto& page = font->atlas().page(0);
    for (size_t q = 0; q < mesh.quadCount(); ++q) {
        const TextVertex* v = &mesh.vertices[q * 4];
        // bottom-left, top-left, top-right, bottom-right
        EXPECT_EQ(v[0].position.x, v[1].position.x);
        EXPECT_EQ(v[1].position.y, v[2].position.y);
        EXPECT_EQ(v[2].position.x, v[3].position.x);
        EXPECT_LT(v[0].position.y, v[1].position.y);
        EXPECT_LT(v[0].uv.y, v[1].uv.y);
        // One texel per unit at scale 1.
        EXPECT_NEAR((v[2].uv.x - v[0].uv.x) * page.width, v[2].position.x - v[0].position.x, 1e-3);
        EXPECT_NEAR((v[2].uv.y - v[0].uv.y) * page.height, v[2].position.y - v[0].position.y, 1e-3);
        EXPECT_GT(InkUnderQuad(*font, mesh, q), 0);
        EXPECT_EQ(v[0].tangent, Vector4());
    }
    // Glyphs run left to right.
    EXPECT_LT(mesh.vertices[0].position.x, mesh.vertices[4].position.x);
    EXPECT_LT(mesh.vertices[4].position.x, mesh.vertices[8].position.x);

    const std::vector<uint32_t> expected = {0, 1, 2, 2, 3, 0,  4,  5,  6,
                                            6, 7, 4, 8, 9, 10, 10, 11, 8};
    EXPECT_EQ(mesh.Indices(), expected);
}

TEST_F(TextLayout, EmptyTextAndNoFontDrawNothing) {
    const TextMesh empty = TextGenerator::Generate("", Settings(font, 100, 100));
    EXPECT_TRUE(empty.vertices.empty());
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(TextGenerator::GetPreferredWidth("", Settings(font, 100, 100)), 0);
    EXPECT_EQ(TextGenerator::GetPreferredHeight("", Settings(font, 100, 100)), 0);

    const TextMesh tagsOnly = TextGenerator::Generate("<b></b>", Settings(font, 100, 100));
    EXPECT_TRUE(tagsOnly.vertices.empty());

    const TextMesh noFont = TextGenerator::Generate("abc", Settings(nullptr, 100, 100));
    EXPECT_TRUE(noFont.vertices.empty());
    EXPECT_EQ(TextGenerator::GetPreferredWidth("abc", Settings(nullptr, 100, 100)), 0);
}

TEST_F(TextLayout, PreferredSizes) {
    TextSettings s = Settings(font, 0, 0, 20);
    const float lineHeight = font->GetMetrics(20).lineHeight;
    const float one = TextGenerator::GetPreferredWidth("Hello", s);
    EXPECT_GT(one, 20);
    EXPECT_GT(TextGenerator::GetPreferredWidth("Hello world", s), one);
    // The widest line counts, trailing spaces do not.
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("Hi\nHello\nHey", s), one);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("Hello   ", s), one);
    // Tags take no room.
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("<color=#FF0000>Hello</color>", s), one);

    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("Hello", s), lineHeight);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("a\nb\nc", s), 3 * lineHeight);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("a\n", s), 2 * lineHeight);
    s.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("a\nb", s), lineHeight * 2.5f);
    s.lineSpacing = 1;

    // Preferred height wraps at the rectangle's width; preferred width never wraps.
    s.rect = Rect(0, 0, one * 1.2f, 0);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("Hello Hello Hello", s), 3 * lineHeight);
    EXPECT_GT(TextGenerator::GetPreferredWidth("Hello Hello Hello", s), 3 * one);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("Hello Hello Hello", s), lineHeight);

    // The same text measured at twice the size is twice as large.
    TextSettings big = Settings(font, 0, 0, 40);
    EXPECT_NEAR(TextGenerator::GetPreferredWidth("Hello", big), 2 * one, 1.0f);
    // A scaled canvas keeps the sizes in its own units.
    s = Settings(font, 0, 0, 20);
    s.scaleFactor = 2;
    EXPECT_NEAR(TextGenerator::GetPreferredWidth("Hello", s), one, 0.5f);
    EXPECT_NEAR(TextGenerator::GetPreferredHeight("Hello", s), lineHeight, 0.01f);
}

TEST_F(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    TextSettings s = Settings(font, 0, 1000, 20);
    const float hello = TextGenerator::GetPreferredWidth("Hello", s);
    const float helloWorld = TextGenerator::GetPreferredWidth("Hello world", s);
    s.rect.width = (hello + helloWorld) / 2;  // room for "Hello" but not "Hello world"

    const TextMesh two = TextGenerator::Generate("Hello world again", s);
    ASSERT_EQ(two.lines.size(), 3u);
    EXPECT_EQ(two.lines[0].startChar, 0u);
    EXPECT_EQ(two.lines[1].startChar, 6u);   // "world"
    EXPECT_EQ(two.lines[2].startChar, 12u);  // "again"
    EXPECT_FLOAT_EQ(two.lines[0].width, hello);
    EXPECT_EQ(two.quadCount(), 15u);
    for (const auto& line : two.lines) {
        EXPECT_LE(line.width, s.rect.width);
    }
    // Each line sits one line height below the one before.
    EXPECT_FLOAT_EQ(two.lines[0].top - two.lines[1].top, font->GetMetrics(20).lineHeight);

    // Hard line breaks and wrapping work together; "\r" is dropped.
    const TextMesh mixed = TextGenerator::Generate("Hi\r\nHello world", s);
    ASSERT_EQ(mixed.lines.size(), 3u);
    EXPECT_EQ(mixed.quadCount(), 12u);

    // A word wider than the rectangle is broken between characters, nothing is lost.
    s.rect.width = hello / 2;
    const TextMesh broken = TextGenerator::Generate("Hellohellohello", s);
    EXPECT_GE(broken.lines.size(), 6u);
    EXPECT_EQ(broken.quadCount(), 15u);
    for (const auto& line : broken.lines) {
        EXPECT_LE(line.width, s.rect.width);
        EXPECT_GT(line.width, 0);
    }
    // Narrower than one character: one character per line.
    s.rect.width = 1;
    EXPECT_EQ(TextGenerator::Generate("abc", s).lines.size(), 3u);

    // Overflow keeps everything on one line.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Generate("Hello world again", s).lines.size(), 1u);
}

TEST_F(TextLayout, AlignsLinesAndBlockInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
        {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
        {TextAnchor::LowerRight, 2, 2},
    };
    // A rectangle centred on the origin, as a centre pivot gives.
    const Rect rect(-150, -100, 300, 200);
    for (const Case& c : cases) {
        TextSettings s = Settings(font, 0, 0, 24);
        s.rect = rect;
        s.alignment = c.anchor;
        const TextMesh mesh = TextGenerator::Generate("Wide line\nab", s);
        ASSERT_EQ(mesh.lines.size(), 2u);
        const Rect b = mesh.textBounds;
        const float centreX = b.x + b.width / 2;
        const float centreY = b.y + b.height / 2;
        const float expectX[] = {rect.x, 0, rect.xMax()};
        const float gotX[] = {b.x, centreX, b.xMax()};
        EXPECT_NEAR(gotX[c.column], expectX[c.column], 1.0f) << static_cast<int>(c.anchor);
        const float expectY[] = {rect.yMax(), 0, rect.y};
        const float gotY[] = {b.yMax(), centreY, b.y};
        EXPECT_NEAR(gotY[c.row], expectY[c.row], 1.0f) << static_cast<int>(c.anchor);

        // Each line is aligned by its own width: the short line's glyphs follow the column.
        const Rect ink = VertexBounds(mesh);
        EXPECT_GE(ink.x, rect.x - 2);
        EXPECT_LE(ink.xMax(), rect.xMax() + 2);
        const float shortLineX = mesh.vertices[mesh.vertices.size() - 8].position.x;
        const float lineX[] = {rect.x, -mesh.lines[1].width / 2, rect.xMax() - mesh.lines[1].width};
        EXPECT_NEAR(shortLineX, lineX[c.column], 3.0f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayout, TruncateKeepsOnlyLinesThatFit) {
    const float lineHeight = font->GetMetrics(20).lineHeight;
    TextSettings s = Settings(font, 300, lineHeight * 2.5f, 20);
    const TextMesh cut = TextGenerator::Generate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.quadCount(), 6u);

    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextMesh all = TextGenerator::Generate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(all.lines.size(), 4u);
    EXPECT_FALSE(all.truncated);
    EXPECT_EQ(all.quadCount(), 15u);

    // Even the first line does not fit: nothing is shown.
    s = Settings(font, 300, lineHeight / 2, 20);
    EXPECT_TRUE(TextGenerator::Generate("one", s).vertices.empty());
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        float width;
        float height;
        int minSize;
        int maxSize;
    };
    const std::vector<Case> cases = {
        {"70", 100, 100, 10, 70},
        {"100%", 80, 60, 10, 48},
        {"A longer sentence that has to wrap over a few lines to fit", 200, 120, 8, 60},
        {"short", 400, 400, 10, 40},  // fits at the largest size
        {"Line one\nLine two\nLine three", 150, 90, 6, 50},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(font, c.width, c.height, 14);
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = c.minSize;
        s.resizeTextMaxSize = c.maxSize;
        const TextMesh mesh = TextGenerator::Generate(c.text, s);
        const int size = mesh.fontSize;
        EXPECT_EQ(size, TextGenerator::ResolveFontSize(c.text, s));
        ASSERT_GE(size, c.minSize) << c.text;
        ASSERT_LE(size, c.maxSize) << c.text;

        const auto fits = [&](int candidate) {
            TextSettings at = s;
            at.resizeTextForBestFit = false;
            at.fontSize = candidate;
            at.verticalOverflow = VerticalWrapMode::Overflow;
            const TextMesh m = TextGenerator::Generate(c.text, at);
            // A word never needs breaking: every line starts at a word.
            const std::string text = c.text;
            for (const auto& line : m.lines) {
                if (line.startChar > 0 && text[line.startChar - 1] != ' ' &&
                    text[line.startChar - 1] != '\n') {
                    return false;
                }
                if (line.width > c.width) {
                    return false;
                }
            }
            return m.textBounds.height <= c.height + 1e-3f;
        };
        EXPECT_TRUE(fits(size)) << c.text << " at " << size;
        if (size < c.maxSize) {
            EXPECT_FALSE(fits(size + 1)) << c.text << " at " << size + 1;
        }
        EXPECT_FALSE(mesh.truncated) << c.text;
    }

    // A long word shrinks rather than breaks.
    TextSettings s = Settings(font, 60, 200, 14);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 4;
    s.resizeTextMaxSize = 80;
    EXPECT_EQ(TextGenerator::Generate("1234567", s).lines.size(), 1u);

    // Nothing fits: the smallest size, and the text is truncated or broken as usual.
    s = Settings(font, 10, 5, 14);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 12;
    s.resizeTextMaxSize = 30;
    EXPECT_EQ(TextGenerator::ResolveFontSize("Too much text for this box", s), 12);
    // Swapped bounds are taken in order.
    s.resizeTextMinSize = 30;
    s.resizeTextMaxSize = 12;
    EXPECT_EQ(TextGenerator::ResolveFontSize("Too much text for this box", s), 12);
}

TEST_F(TextLayout, LineSpacingAndScaleFactor) {
    TextSettings s = Settings(font, 300, 300, 20);
    s.lineSpacing = 2;
    const TextMesh spaced = TextGenerator::Generate("a\nb", s);
    ASSERT_EQ(spaced.lines.size(), 2u);
    EXPECT_FLOAT_EQ(spaced.lines[0].top - spaced.lines[1].top, 2 * font->GetMetrics(20).lineHeight);

    // At scale 2 glyphs are rasterised twice as large but placed in the same units.
    TextSettings one = Settings(font, 300, 100, 20);
    TextSettings two = one;
    two.scaleFactor = 2;
    const TextMesh a = TextGenerator::Generate("Scale", one);
    const TextMesh b = TextGenerator::Generate("Scale", two);
    ASSERT_EQ(a.quadCount(), b.quadCount());
    const Rect ra = VertexBounds(a);
    const Rect rb = VertexBounds(b);
    EXPECT_NEAR(ra.width, rb.width, 1.5f);
    EXPECT_NEAR(ra.yMax(), rb.yMax(), 1.5f);
    const auto& pa = font->atlas().page(a.vertices[0].page);
    const float texelsA = (a.vertices[2].uv.x - a.vertices[0].uv.x) * pa.width;
    const float texelsB = (b.vertices[2].uv.x - b.vertices[0].uv.x) * pa.width;
    EXPECT_NEAR(texelsB, 2 * texelsA, 3.0f);
}

TEST_F(TextLayout, RichTextColoursAndStyles) {
    TextSettings s = Settings(font, 600, 100, 24);
    s.color = Color(0, 0, 1, 1);
    const Color32 blue(0, 0, 255, 255);
    const TextMesh mesh = TextGenerator::Generate(
        "<color=#FF0000FF>ab</color>c<color=#00ff0080>d<color=#123456>e</color>f</color>g", s);
    ASSERT_EQ(mesh.quadCount(), 7u);
    const std::vector<Color32> expected = {
        {255, 0, 0, 255},        {255, 0, 0, 255}, blue, {0, 255, 0, 128},
        {0x12, 0x34, 0x56, 255}, {0, 255, 0, 128}, blue};
    for (size_t q = 0; q < expected.size(); ++q) {
        EXPECT_EQ(QuadColor(mesh, q), expected[q]) << q;
        for (int v = 1; v < 4; ++v) {
            EXPECT_EQ(mesh.vertices[q * 4 + v].color, expected[q]);
        }
    }

    // Bold and italic switch per run; nested and overlapping tags.
    const StyledText styled = RichText::Parse("a<b>b<i>c</b>d</i>e", FontStyle::Normal, blue);
    EXPECT_EQ(styled.text, "abcde");
    const std::vector<TextRun> runs = {{0, 1, FontStyle::Normal, blue},
                                       {1, 2, FontStyle::Bold, blue},
                                       {2, 3, FontStyle::BoldAndItalic, blue},
                                       {3, 4, FontStyle::Italic, blue},
                                       {4, 5, FontStyle::Normal, blue}};
    EXPECT_EQ(styled.runs, runs);
    // A base style stays on inside and outside the tags.
    const StyledText baseBold = RichText::Parse("x<i>y</i>", FontStyle::Bold, blue);
    ASSERT_EQ(baseBold.runs.size(), 2u);
    EXPECT_EQ(baseBold.runs[0].style, FontStyle::Bold);
    EXPECT_EQ(baseBold.runs[1].style, FontStyle::BoldAndItalic);

    // Bold text is wider and darker, italic text leans, both through the generator.
    TextSettings plain = Settings(font, 0, 0, 24);
    EXPECT_GT(TextGenerator::GetPreferredWidth("<b>Wide</b>", plain),
              TextGenerator::GetPreferredWidth("Wide", plain));
    const TextMesh upright = TextGenerator::Generate("l", Settings(font, 100, 100, 48));
    const TextMesh slanted = TextGenerator::Generate("<i>l</i>", Settings(font, 100, 100, 48));
    ASSERT_EQ(upright.quadCount(), 1u);
    ASSERT_EQ(slanted.quadCount(), 1u);
    EXPECT_GT(VertexBounds(slanted).width, VertexBounds(upright).width + 4);
    // Rich text off: tags are characters.
    EXPECT_EQ(TextGenerator::Generate("<b>x</b>", Settings(font, 600, 100)).quadCount(), 1u);
    TextSettings off = Settings(font, 600, 100);
    off.richText = false;
    EXPECT_EQ(TextGenerator::Generate("<b>x</b>", off).quadCount(), 8u);
}

TEST(RichTextParse, MalformedTagsStayAsText) {
    const Color32 base(1, 2, 3, 4);
    struct Case {
        const char* source;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"<b", "<b"},
        {"a<b>", "a"},  // open to the end: nothing after it
        {"</b>x", "</b>x"},
        {"</color>x", "</color>x"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=red>x", "<color=red>x"},
        {"<color=#FF00>x", "<color=#FF00>x"},
        {"<color=>x", "<color=>x"},
        {"<color>x", "<color>x"},
        {"<<b>>", "<>"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<b >x", "<b >x"},
        {"a < b > c", "a < b > c"},
        {"2 < 3", "2 < 3"},
        {"<>", "<>"},
        {"<<<", "<<<"},
        {"<color=#FF0000FF000000000000>x", "<color=#FF0000FF000000000000>x"},
        {"<B>x</B>", "x"},
        {"<color=\"#FF0000\">x</color>", "x"},
        {"<i>\xff\xfe</i>", "\xff\xfe"},
    };
    for (const Case& c : cases) {
        const StyledText styled = RichText::Parse(c.source, FontStyle::Normal, base);
        EXPECT_EQ(styled.text, c.text) << c.source;
        size_t covered = 0;
        for (const TextRun& run : styled.runs) {
            EXPECT_EQ(run.begin, covered) << c.source;
            EXPECT_LT(run.begin, run.end) << c.source;
            covered = run.end;
        }
        EXPECT_EQ(covered, styled.text.size()) << c.source;
    }
    // A closing tag beyond what is open is text; the open ones still close.
    const StyledText extra = RichText::Parse("<b>a</b></b>c", FontStyle::Normal, base);
    EXPECT_EQ(extra.text, "a</b>c");
    ASSERT_EQ(extra.runs.size(), 2u);
    EXPECT_EQ(extra.runs[1].style, FontStyle::Normal);
    // An unclosed colour runs to the end.
    const StyledText open = RichText::Parse("x<color=#00FF00>yz", FontStyle::Normal, base);
    ASSERT_EQ(open.runs.size(), 2u);
    EXPECT_EQ(open.runs[1].color, Color32(0, 255, 0, 255));
    EXPECT_EQ(open.runs[1].end, 3u);
}

TEST_F(TextLayout, NonAsciiAndMissingCharacters) {
    const TextSettings s = Settings(font, 600, 100, 24);
    struct Case {
        const char* text;
        size_t quads;
    };
    const std::vector<Case> cases = {
        {"éü", 2},        {"Grüße", 5},     {"漢字", 2},  // missing from the face: boxes
        {"a漢b", 3},      {"e\xcc\x81", 1},  // e + combining acute: composed to one glyph
        {"q\xcc\x81", 2},                    // q + combining acute: no composed form, a mark glyph
        {"\xff\xfe", 2},                     // invalid UTF-8: replacement characters
        {"\xe6\xbc", 2},                     // cut in the middle of a character
    };
    for (const Case& c : cases) {
        const TextMesh mesh = TextGenerator::Generate(c.text, s);
        EXPECT_EQ(mesh.quadCount(), c.quads) << c.text;
        for (size_t q = 0; q < mesh.quadCount(); ++q) {
            EXPECT_GT(InkUnderQuad(*font, mesh, q), 0) << c.text;
        }
    }
    // The accent sits above its letter, within the letter's advance.
    const TextMesh accent = TextGenerator::Generate("q\xcc\x81", s);
    ASSERT_EQ(accent.quadCount(), 2u);
    EXPECT_GT(accent.vertices[5].position.y, accent.vertices[1].position.y);
    EXPECT_LT(accent.vertices[4].position.x, accent.vertices[2].position.x);
    // Wrapping never splits a base letter from its accent.
    TextSettings narrow = Settings(font, 1, 1000, 24);
    EXPECT_EQ(TextGenerator::Generate("q\xcc\x81q\xcc\x81", narrow).lines.size(), 2u);
}

TEST_F(TextLayout, MeshModifierRewritesVertices) {
    TextSettings s = Settings(font, 300, 100, 20);
    s.meshModifier = [](std::vector<TextVertex>& vertices) {
        for (auto& v : vertices) {
            v.tangent = Vector4(0, 0, 0, 0.45f);
        }
    };
    const TextMesh tagged = TextGenerator::Generate("12", s);
    ASSERT_EQ(tagged.quadCount(), 2u);
    for (const auto& v : tagged.vertices) {
        EXPECT_EQ(v.tangent, Vector4(0, 0, 0, 0.45f));
    }
    // Whatever the modifier leaves, the mesh holds whole quads.
    s.meshModifier = [](std::vector<TextVertex>& vertices) {
        vertices.push_back(vertices.front());
        vertices.push_back(vertices.front());
    };
    EXPECT_EQ(TextGenerator::Generate("12", s).vertices.size(), 8u);
    s.meshModifier = [](std::vector<TextVertex>& vertices) { vertices.clear(); };
    EXPECT_TRUE(TextGenerator::Generate("12", s).vertices.empty());
}

// A label laid out again keeps its arrays and the layout keeps its working storage between
// texts: nothing of the previous text (runs, glyphs, break points, lines, sizes) may show in
// the next one.
TEST_F(TextLayout, LabelLaidOutAgainMatchesAFreshLayout) {
    TextSettings wrapped = Settings(font, 120, 200, 20);
    TextSettings rich = Settings(font, 300, 100, 18);
    rich.color = Color(0.2f, 0.6f, 0.9f);
    TextSettings bestFit = Settings(font, 90, 40, 14);
    bestFit.resizeTextForBestFit = true;
    bestFit.resizeTextMinSize = 8;
    bestFit.resizeTextMaxSize = 60;
    TextSettings centred = Settings(font, 200, 60, 30);
    centred.alignment = TextAnchor::MiddleCenter;
    TextSettings cut = Settings(font, 100, 30, 20);
    struct Case {
        const char* before;
        TextSettings beforeSettings;
        const char* after;
        TextSettings afterSettings;
    };
    const std::vector<Case> cases = {
        // Long wrapped text, then a short number in the same settings.
        {"A rather long line that wraps over several lines here", wrapped, "7", wrapped},
        // The other way round: the arrays must grow and hold nothing stale.
        {"12", wrapped, "Several words wrapping in a narrow box", wrapped},
        // Tags (runs of other colours, sizes and styles) before plain text.
        {"<b>bold</b> <color=#FF0000>red</color> <size=40>big</size>", rich, "plain", rich},
        {"plain text", rich, "<i>x</i><size=30>y</size>", rich},
        // Best fit searches sizes with the same storage; then a fixed size in another box.
        {"Fit this text", bestFit, "4096", centred},
        {"88", centred, "Fit a much longer text in here", bestFit},
        // Lines, a break and truncation, then a single line.
        {"one\ntwo three four", cut, "x y", cut},
        // Non-ASCII through the break rules, then ASCII.
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe4\xbd\xa0\xe5\xa5\xbd", wrapped, "42",
         wrapped},
        {"", wrapped, "after nothing", wrapped},
        {"some text", wrapped, "", wrapped},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.before) + " -> " + c.after;
        TextMesh label;
        TextGenerator::Generate(c.before, c.beforeSettings, label);
        ExpectSameMesh(label, FreshLayout(c.before, c.beforeSettings), what + " (first)");
        TextGenerator::Generate(c.after, c.afterSettings, label);
        ExpectSameMesh(label, FreshLayout(c.after, c.afterSettings), what);
        EXPECT_EQ(TextGenerator::GetPreferredWidth(c.after, c.afterSettings), [&] {
            float w = 0;
            std::thread([&] {
                w = TextGenerator::GetPreferredWidth(c.after, c.afterSettings);
            }).join();
            return w;
        }()) << what;
    }
}

// A layout started while another is running must neither see nor disturb the outer one's
// working storage. Here a log sink lays out a line of its own when the outer layout warns that
// its atlas is too small, which happens while the outer layout still sorts its quads.
TEST(TextAtlasLimit, LayoutStartedFromALogLineLeavesTheOuterIntact) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const TextSettings innerSettings = Settings(Font::Default(), 300, 200, 20);
    const std::string innerText = "<b>log</b> line wraps 123";
    // Two fonts with the same history lay the label out alike; the one on another thread has no
    // sink reacting to it.
    auto nested = RegularOnly(FontOptions{128, 1, 1});
    auto alone = RegularOnly(FontOptions{128, 1, 1});
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(alone, nullptr);
    const std::thread::id self = std::this_thread::get_id();
    TextMesh inner;
    int innerLayouts = 0;
    const Log::SinkId sink = Log::AddSink([&](const LogEntry&) {
        if (std::this_thread::get_id() == self && innerLayouts == 0) {
            ++innerLayouts;
            TextGenerator::Generate(innerText, innerSettings, inner);
        }
    });
    TextMesh outer;
    TextGenerator::Generate(text, Settings(nested, 2000, 200, 60), outer);
    Log::RemoveSink(sink);
    ASSERT_EQ(innerLayouts, 1);
    ExpectSameMesh(outer, FreshLayout(text, Settings(alone, 2000, 200, 60)), "outer");
    ExpectSameMesh(inner, FreshLayout(innerText, innerSettings), "inner");
}

TEST(TextAtlasLimit, LabelsRebuildAfterTheAtlasStartsAgain) {
    auto font = RegularOnly(FontOptions{128, 1, 1});
    ASSERT_NE(font, nullptr);
    // At 40 px a dozen or so letters fill the one 128-pixel page.
    TextSettings s = Settings(font, 2000, 200, 40);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const uint64_t start = font->atlas().generation();
    TextMesh restarted;
    for (size_t i = 0; i + 6 <= letters.size(); i += 6) {
        const TextMesh label = TextGenerator::Generate(letters.substr(i, 6), s);
        if (label.atlasGeneration != start) {
            restarted = label;
            break;
        }
    }
    // The label that did not fit beside the others started the atlas again mid-label and was
    // placed again on the fresh page, so every quad shows its glyph.
    ASSERT_NE(restarted.atlasGeneration, start);
    EXPECT_EQ(restarted.atlasGeneration, font->atlas().generation());
    ASSERT_EQ(restarted.quadCount(), 6u);
    for (size_t q = 0; q < restarted.quadCount(); ++q) {
        EXPECT_GT(InkUnderQuad(*font, restarted, q), 0) << q;
    }
    // A label too large for the atlas as a whole is drawn in part, with a warning.
    LogCapture cap;
    s.fontSize = 60;
    const TextMesh tooMuch = TextGenerator::Generate("ABCDEFGHIJKLMNOPQRSTUVWXYZ", s);
    EXPECT_TRUE(cap.Contains(LogType::Warning, "atlas is too small"));
    EXPECT_LT(tooMuch.quadCount(), 26u);
}
