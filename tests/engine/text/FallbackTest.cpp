#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

using namespace engine;
using text_test::FontsDir;
using text_test::GlyphPixels;
using text_test::Ink;
using text_test::RegularOnly;

namespace {

// The interface's family (its regular face alone), which the shipped list names first for the
// scripts it covers.
std::shared_ptr<Font> Family() {
    return Font::LoadFromFile(FontsDir() / "Quicksand-Medium.ttf");
}

// The family with the shipped fallback list, read afresh (nothing loaded yet).
std::shared_ptr<Font> WithChain() {
    auto font = Family();
    if (font && !font->LoadFallbackChain(FontsDir() / "fallback.json", "Quicksand-Medium.ttf")) {
        return nullptr;
    }
    return font;
}

int FaceNamed(const Font& font, const std::string& file) {
    for (int k = 1; k < font.faceCount(); ++k) {
        if (font.faceName(k) == file) {
            return k;
        }
    }
    return -1;
}

float Width(const std::vector<ShapedGlyph>& glyphs) {
    float w = 0;
    for (const auto& g : glyphs) {
        w += g.xAdvance;
    }
    return w;
}

}  // namespace

TEST(FontFallback, EachScriptDrawsInkFromItsOwnFace) {
    auto font = WithChain();
    ASSERT_NE(font, nullptr);
    const std::vector<uint8_t> box = GlyphPixels(*font, *font->GetGlyph(0, 32, FontStyle::Normal));
    struct Case {
        const char* text;
        const char* file;
        size_t minGlyphs;
    };
    const std::vector<Case> cases = {
        {"你好世界", "DroidSansFallbackFull.ttf", 4},
        {"ひらがなカタカナ", "DroidSansFallbackFull.ttf", 8},
        {"สวัสดีครับ", "NotoSansThai-Regular.ttf", 8},
        {"नमस्ते दुनिया", "NotoSansDevanagari-Regular.ttf", 7},
        {"안녕하세요", "NanumSquareR.ttf", 5},  // Hangul, which the CJK face lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int face = FaceNamed(*font, c.file);
        ASSERT_GT(face, 0);
        const auto glyphs = font->Shape(c.text, 32, FontStyle::Normal);
        EXPECT_GE(glyphs.size(), c.minGlyphs);
        for (const ShapedGlyph& g : glyphs) {
            if (c.text[g.cluster] == ' ') {
                continue;
            }
            EXPECT_EQ(g.face, face) << "cluster " << g.cluster;
            EXPECT_NE(g.glyphIndex, 0u) << "cluster " << g.cluster;
            const GlyphBitmap* bitmap = font->GetGlyph(g.glyphIndex, 32, FontStyle::Normal, g.face);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_GT(Ink(*font, *bitmap), 0) << "cluster " << g.cluster;
            EXPECT_NE(GlyphPixels(*font, *bitmap), box) << "cluster " << g.cluster;
        }
        for (char32_t cp : {U'你', U'ส', U'न'}) {
            EXPECT_TRUE(font->HasCharacter(cp));
        }
    }
    // Thai vowel marks sit on their consonant: the shaped run is narrower than the characters
    // one by one, and the text generator draws one quad per glyph with ink.
    auto settings = text_test::Settings(font, 600, 100, 32);
    const TextMesh mesh = TextGenerator::Generate("สวัสดี", settings);
    EXPECT_EQ(mesh.quadCount(), font->Shape("สวัสดี", 32, FontStyle::Normal).size());
    for (size_t q = 0; q < mesh.quadCount(); ++q) {
        EXPECT_GT(text_test::InkUnderQuad(*font, mesh, q), 0) << q;
    }
}

TEST(FontFallback, MixedRunKeepsOrderAndEachFacesAdvances) {
    auto font = WithChain();
    auto family = Family();
    auto cjk = Font::LoadFromFile(FontsDir() / "DroidSansFallbackFull.ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(cjk, nullptr);
    const int cjkFace = FaceNamed(*font, "DroidSansFallbackFull.ttf");
    const std::string text = "Hello 世界, ok";
    const auto glyphs = font->Shape(text, 24, FontStyle::Normal);
    ASSERT_FALSE(glyphs.empty());
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_GT(glyphs[i].cluster, glyphs[i - 1].cluster);
    }
    // Every glyph comes from the face that draws its character, with that face's advance: the
    // Latin words as the family shapes them, the CJK word as the CJK face does.
    const auto latin = family->Shape("Hello", 24, FontStyle::Normal);
    const auto han = cjk->Shape("世界", 24, FontStyle::Normal);
    ASSERT_EQ(latin.size(), 5u);
    ASSERT_EQ(han.size(), 2u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(glyphs[i].face, 0);
        EXPECT_EQ(glyphs[i].glyphIndex, latin[i].glyphIndex);
        EXPECT_FLOAT_EQ(glyphs[i].xAdvance, latin[i].xAdvance);
    }
    EXPECT_EQ(glyphs[5].face, 0);  // the space between them stays with the Latin word
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(glyphs[6 + i].face, cjkFace);
        EXPECT_EQ(glyphs[6 + i].glyphIndex, han[i].glyphIndex);
        EXPECT_FLOAT_EQ(glyphs[6 + i].xAdvance, han[i].xAdvance);
    }
    // The comma after the CJK word stays with it when that face has one.
    EXPECT_EQ(glyphs[8].face, cjk->HasCharacter(U',') ? cjkFace : 0);
    EXPECT_EQ(glyphs.back().face, 0);

    // Laid out: the quads run left to right, and the line is as tall as the family makes it.
    auto settings = text_test::Settings(font, 800, 100, 24);
    const TextMesh mesh = TextGenerator::Generate(text, settings);
    ASSERT_EQ(mesh.quadCount(), glyphs.size() - 2);  // two spaces without ink
    for (size_t q = 1; q < mesh.quadCount(); ++q) {
        EXPECT_GT(mesh.vertices[q * 4].position.x, mesh.vertices[(q - 1) * 4].position.x) << q;
    }
    ASSERT_EQ(mesh.lines.size(), 1u);
    EXPECT_FLOAT_EQ(mesh.lines[0].height, font->GetMetrics(24).lineHeight);
    EXPECT_NEAR(TextGenerator::GetPreferredWidth(text, settings), Width(glyphs), 1e-3);
}

TEST(FontFallback, CombiningMarksStayWithTheirBase) {
    auto font = WithChain();
    ASSERT_NE(font, nullptr);
    // A Latin letter with a combining acute, then a Thai consonant with a Thai mark, then a
    // Devanagari consonant with its vowel sign: each mark is shaped on its base's face.
    const std::string text = "e\u0301ก\u0e34क\u093f";
    const auto glyphs = font->Shape(text, 32, FontStyle::Normal);
    const int thai = FaceNamed(*font, "NotoSansThai-Regular.ttf");
    const int deva = FaceNamed(*font, "NotoSansDevanagari-Regular.ttf");
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_NE(g.glyphIndex, 0u) << g.cluster;
        const int expected = g.cluster < 3 ? 0 : (g.cluster < 9 ? thai : deva);
        EXPECT_EQ(g.face, expected) << g.cluster;
    }
}

TEST(FontFallback, CharacterNoFaceHasStillDrawsTheBox) {
    auto font = WithChain();
    ASSERT_NE(font, nullptr);
    const char32_t missing = U'\U00013000';  // Egyptian: in none of the shipped fonts
    ASSERT_EQ(font->FaceForCharacter(missing), -1);
    EXPECT_FALSE(font->HasCharacter(missing));
    const auto glyphs = font->Shape("a\U00013000世", 32, FontStyle::Normal);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].face, 0);
    EXPECT_EQ(glyphs[1].glyphIndex, 0u);
    const GlyphBitmap* drawn =
        font->GetGlyph(glyphs[1].glyphIndex, 32, FontStyle::Normal, glyphs[1].face);
    const GlyphBitmap* box = font->GetGlyph(0, 32, FontStyle::Normal);
    EXPECT_EQ(drawn, box);
    ASSERT_TRUE(box->hasBitmap);
    EXPECT_GT(Ink(*font, *box), 0);
    EXPECT_NE(glyphs[2].face, 0);
}

TEST(FontFallback, FallbackFacesLoadOnlyWhenACharacterNeedsThem) {
    Font::ResetDefault();
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->faceCount(), 6);
    auto settings = text_test::Settings(font, 600, 300, 24);
    // Latin and Vietnamese come from the family; Cyrillic and Greek, which it lacks, from the
    // first face of their own lists.
    TextGenerator::Generate("Colour by number — Раскраска, Ζωγραφική, Tô màu 123!", settings);
    for (int k = 1; k < font->faceCount(); ++k) {
        EXPECT_EQ(font->IsFaceLoaded(k), font->faceName(k) == "DejaVuSans.ttf")
            << font->faceName(k);
    }
    // Thai tries its own face first and never needs the CJK one.
    TextGenerator::Generate("ภาษาไทย", settings);
    EXPECT_TRUE(font->IsFaceLoaded(FaceNamed(*font, "NotoSansThai-Regular.ttf")));
    EXPECT_FALSE(font->IsFaceLoaded(FaceNamed(*font, "DroidSansFallbackFull.ttf")));
    EXPECT_FALSE(font->IsFaceLoaded(FaceNamed(*font, "NotoSansDevanagari-Regular.ttf")));
    Font::ResetDefault();
}

TEST(FontFallback, SyntheticBoldAndItalicApplyToFallbackFaces) {
    auto font = WithChain();
    ASSERT_NE(font, nullptr);
    const auto normal = font->Shape("中", 48, FontStyle::Normal);
    const auto bold = font->Shape("中", 48, FontStyle::Bold);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(bold.size(), 1u);
    const int face = normal[0].face;
    ASSERT_GT(face, 0);
    // The CJK face has no bold face of its own, so its bold is synthetic.
    const float extra = font->SyntheticBoldAdvance(48, FontStyle::Bold, face);
    EXPECT_GT(extra, 0);
    EXPECT_FLOAT_EQ(bold[0].xAdvance, normal[0].xAdvance + extra);

    const GlyphBitmap n = *font->GetGlyph(normal[0].glyphIndex, 48, FontStyle::Normal, face);
    const GlyphBitmap b = *font->GetGlyph(normal[0].glyphIndex, 48, FontStyle::Bold, face);
    const GlyphBitmap i = *font->GetGlyph(normal[0].glyphIndex, 48, FontStyle::Italic, face);
    EXPECT_GT(Ink(*font, b), Ink(*font, n) * 11 / 10);
    EXPECT_GT(b.width, n.width);
    EXPECT_GT(i.width, n.width + 3);  // slanted
    EXPECT_NE(GlyphPixels(*font, i), GlyphPixels(*font, n));
}

TEST(FontFallback, UnusableListsKeepTheFontDrawingFromItsOwnFaces) {
    struct Case {
        const char* name;
        const char* json;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"not json", "{\"default\": [", "not a JSON object"},
        {"no default", R"({"scripts": {}})", "no 'default' list"},
        {"path in a name", R"({"default": ["../../etc/passwd"]})", "not a plain file name"},
        {"unknown script", R"({"default": ["a.ttf"], "ranges": [{"script": "x", "first": 1,
            "last": 2}]})",
         "unknown script 'x'"},
        {"reversed range", R"({"default": ["a.ttf"], "scripts": {"x": ["a.ttf"]},
            "ranges": [{"script": "x", "first": 9, "last": 2}]})",
         "not a code point interval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = RegularOnly();
        LogCapture cap;
        EXPECT_FALSE(font->SetFallbackChain(c.json, FontsDir(), "DejaVuSans.ttf"));
        EXPECT_TRUE(cap.Contains(LogType::Error, c.line));
        EXPECT_EQ(font->faceCount(), 1);
        EXPECT_EQ(font->FaceForCharacter(U'a'), 0);
        EXPECT_FALSE(font->HasCharacter(U'世'));
    }
    // A listed file that cannot be read says so once, the first time it is needed, and its
    // characters draw as boxes.
    auto font = RegularOnly();
    ASSERT_TRUE(font->SetFallbackChain(R"({"default": ["DejaVuSans.ttf", "NoSuchFont.ttf"]})",
                                       FontsDir(), "DejaVuSans.ttf"));
    EXPECT_FALSE(font->IsFaceLoaded(1));
    LogCapture cap;
    const auto glyphs = font->Shape("a世界", 24, FontStyle::Normal);
    EXPECT_TRUE(cap.Contains(LogType::Error, "NoSuchFont.ttf"));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].face, 0);
    EXPECT_EQ(glyphs[1].glyphIndex, 0u);
    EXPECT_TRUE(font->IsFaceLoaded(1));
}
