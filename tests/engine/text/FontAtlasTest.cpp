#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "support/TempFolder.h"

using namespace engine;
using text_test::FontsDir;
using text_test::Ink;
using text_test::RegularOnly;

namespace {

uint32_t GlyphOf(const Font& font, const char* text, FontStyle style = FontStyle::Normal) {
    const auto shaped = font.Shape(text, 32, style);
    return shaped.empty() ? 0 : shaped[0].glyphIndex;
}

float Advance(const Font& font, const std::string& text, int size,
              FontStyle style = FontStyle::Normal, ShapeOptions options = {}) {
    float width = 0;
    for (const auto& g : font.Shape(text, size, style, options)) {
        width += g.xAdvance;
    }
    return width;
}

// Ink-weighted mean column of the top and bottom thirds of a rasterised glyph.
std::pair<double, double> TopAndBottomInkColumn(const Font& font, const GlyphBitmap& g) {
    const AtlasPage& page = font.atlas().page(g.region.page);
    const AtlasRect& r = g.region.rect;
    double sums[2] = {0, 0};
    double weights[2] = {0, 0};
    for (int y = 0; y < r.height; ++y) {
        const int part = y < r.height / 3 ? 1 : (y >= r.height * 2 / 3 ? 0 : -1);
        if (part < 0) {
            continue;
        }
        for (int x = 0; x < r.width; ++x) {
            const double a = page.At(r.x + x, r.y + y);
            sums[part] += a * x;
            weights[part] += a;
        }
    }
    // part 0 = high rows = top of the glyph
    return {sums[0] / weights[0], sums[1] / weights[1]};
}

}  // namespace

TEST(FontLoading, BadInputGivesNoneAndAnErrorLine) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "is empty"},
        {"garbage", std::vector<uint8_t>(300, 0x5a), "is not a font"},
        {"truncated", {0x00, 0x01, 0x00, 0x00, 0x00, 0x0c}, "is not a font"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        EXPECT_EQ(Font::LoadFromMemory(c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(cap.Contains(LogType::Error, c.line)) << c.name;
    }
    LogCapture cap;
    EXPECT_EQ(Font::LoadFromFile(FontsDir() / "NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(cap.Contains(LogType::Error, "NoSuchFont.ttf"));

    // A face that fails to load leaves the style synthetic and the font usable.
    auto font = RegularOnly();
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->SetStyleFace(FontStyle::Bold, std::vector<uint8_t>(64, 1)));
    EXPECT_FALSE(font->HasStyleFace(FontStyle::Bold));
    EXPECT_GT(Advance(*font, "ab", 20, FontStyle::Bold), Advance(*font, "ab", 20));
}

TEST(FontLoading, DefaultFamilyComesFromThePackageFolder) {
    Font::ResetDefault();
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, Font::Default());
    // The interface's family: a real bold face, italics slanted from the upright faces.
    EXPECT_NE(font->faceName(0).find("Quicksand"), std::string::npos) << font->faceName(0);
    EXPECT_TRUE(font->HasStyleFace(FontStyle::Normal));
    EXPECT_TRUE(font->HasStyleFace(FontStyle::Bold));
    EXPECT_FALSE(font->HasStyleFace(FontStyle::Italic));
    EXPECT_FALSE(font->HasStyleFace(FontStyle::BoldAndItalic));
    // Real faces carry their own glyphs: the bold face's "a" is not the regular one widened.
    EXPECT_EQ(font->SyntheticBoldAdvance(20, FontStyle::Bold), 0);

    Paths::SetPackagePath(std::filesystem::temp_directory_path() / "hueberry-no-fonts-here");
    Font::ResetDefault();
    {
        LogCapture cap;
        EXPECT_EQ(Font::Default(), nullptr);
        EXPECT_TRUE(cap.Contains(LogType::Error, "DejaVuSans.ttf"));
    }
    Paths::SetPackagePath({});
    Font::ResetDefault();
    EXPECT_NE(Font::Default(), nullptr);
}

// A package whose description names an unusable family still gets text: DejaVu Sans, with an
// error line for a bad name, and the fallback list read as before.
TEST(FontLoading, AnUnusableDefaultFamilyFallsBackToDejaVuSans) {
    struct Case {
        const char* family;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"regular": "../Quicksand-Medium.ttf"})", "not a plain file name"},
        {R"({"bold": "Quicksand-Bold.ttf"})", "no 'regular' face"},
        {R"({"regular": "Missing-Medium.ttf", "bold": "Quicksand-Bold.ttf"})",
         "Missing-Medium.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        engine_test::TempFolder package;
        std::filesystem::create_directories(package.Path() / "Fonts");
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Quicksand-Bold.ttf"}) {
            std::filesystem::copy_file(FontsDir() / file, package.Path() / "Fonts" / file);
        }
        ASSERT_TRUE(Files::WriteAtomic(
            package.Path() / "Fonts" / "fallback.json",
            std::string(R"({"family": )") + c.family + R"(, "default": ["DejaVuSans.ttf"]})"));
        Paths::SetPackagePath(package.Path());
        Font::ResetDefault();
        {
            LogCapture cap;
            auto font = Font::Default();
            ASSERT_NE(font, nullptr);
            EXPECT_NE(font->faceName(0).find("DejaVu"), std::string::npos) << font->faceName(0);
            EXPECT_TRUE(font->HasStyleFace(FontStyle::Bold));
            EXPECT_EQ(font->FaceForCharacter(U'A'), 0);
            EXPECT_TRUE(cap.Contains(LogType::Error, c.logged));
        }
        Paths::SetPackagePath({});
        Font::ResetDefault();
    }
}

TEST(FontMetricsAndShaping, SizesAndWidthsBehave) {
    auto font = RegularOnly();
    ASSERT_NE(font, nullptr);
    const FontMetrics m20 = font->GetMetrics(20);
    const FontMetrics m40 = font->GetMetrics(40);
    EXPECT_GT(m20.ascender, 0);
    EXPECT_LT(m20.descender, 0);
    EXPECT_GE(m20.lineHeight, m20.ascender - m20.descender - 0.01f);
    EXPECT_NEAR(m40.lineHeight, 2 * m20.lineHeight, 0.01f);

    // Wider strings are wider, and widths grow with the size.
    EXPECT_LT(Advance(*font, "iii", 20), Advance(*font, "WWW", 20));
    EXPECT_LT(Advance(*font, "12", 20), Advance(*font, "123", 20));
    EXPECT_NEAR(Advance(*font, "0123456789", 40), 2 * Advance(*font, "0123456789", 20), 0.5f);
    // Kerning pulls a kerned pair together.
    EXPECT_LT(Advance(*font, "AV", 40),
              Advance(*font, "AV", 40, FontStyle::Normal, {false, false}));

    EXPECT_TRUE(font->HasCharacter(U'é'));
    EXPECT_TRUE(font->HasCharacter(U'ü'));
    EXPECT_FALSE(font->HasCharacter(U'漢'));
    EXPECT_EQ(GlyphOf(*font, "漢"), 0u);
    EXPECT_NE(GlyphOf(*font, "é"), 0u);
}

TEST(FontRasterising, GlyphTopLiesAtHigherRows) {
    auto font = RegularOnly();
    const GlyphBitmap* t = font->GetGlyph(GlyphOf(*font, "T"), 48, FontStyle::Normal);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->hasBitmap);
    const AtlasPage& page = font->atlas().page(t->region.page);
    const AtlasRect& r = t->region.rect;
    // "T": its bar (top) is a full-width row of ink; its foot (bottom) is only the stem.
    const auto rowInk = [&](int y) {
        long ink = 0;
        for (int x = 0; x < r.width; ++x) {
            ink += page.At(r.x + x, r.y + y);
        }
        return ink;
    };
    EXPECT_GT(rowInk(r.height - 2), 3 * rowInk(1));
    EXPECT_NEAR(t->top, font->GetMetrics(48).ascender * 0.76f, 48 * 0.1f);  // cap height

    // The same glyph twice comes from the cache; another size is another bitmap.
    EXPECT_EQ(font->GetGlyph(GlyphOf(*font, "T"), 48, FontStyle::Normal), t);
    const GlyphBitmap* small = font->GetGlyph(GlyphOf(*font, "T"), 12, FontStyle::Normal);
    ASSERT_NE(small, nullptr);
    EXPECT_LT(small->height, t->height);

    // A space has no ink and takes no atlas room.
    const GlyphBitmap* space = font->GetGlyph(GlyphOf(*font, " "), 48, FontStyle::Normal);
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->hasBitmap);
}

TEST(FontRasterising, SyntheticBoldAndItalicWhenTheFaceIsMissing) {
    auto font = RegularOnly();
    const uint32_t l = GlyphOf(*font, "l");
    const GlyphBitmap normal = *font->GetGlyph(l, 48, FontStyle::Normal);
    const GlyphBitmap bold = *font->GetGlyph(l, 48, FontStyle::Bold);
    const GlyphBitmap italic = *font->GetGlyph(l, 48, FontStyle::Italic);
    ASSERT_TRUE(normal.hasBitmap && bold.hasBitmap && italic.hasBitmap);

    EXPECT_GT(bold.width, normal.width);
    EXPECT_GT(Ink(*font, bold), Ink(*font, normal) * 5 / 4);
    EXPECT_GT(font->SyntheticBoldAdvance(48, FontStyle::Bold), 0);
    EXPECT_GT(Advance(*font, "ll", 48, FontStyle::Bold), Advance(*font, "ll", 48));

    // Upright "l": top and bottom ink share a column; slanted: the top leans right.
    const auto [nTop, nBottom] = TopAndBottomInkColumn(*font, normal);
    const auto [iTop, iBottom] = TopAndBottomInkColumn(*font, italic);
    EXPECT_NEAR(nTop, nBottom, 1.0);
    EXPECT_GT(iTop - iBottom, 4.0);
    EXPECT_EQ(Advance(*font, "ll", 48, FontStyle::Italic), Advance(*font, "ll", 48));

    // Bold italic from a family with a real bold face slants the bold face.
    ASSERT_TRUE(font->SetStyleFaceFromFile(FontStyle::Bold, FontsDir() / "DejaVuSans-Bold.ttf"));
    EXPECT_EQ(font->SyntheticBoldAdvance(48, FontStyle::BoldAndItalic), 0);
    const GlyphBitmap* bi =
        font->GetGlyph(GlyphOf(*font, "l", FontStyle::Bold), 48, FontStyle::BoldAndItalic);
    ASSERT_NE(bi, nullptr);
    const auto [bTop, bBottom] = TopAndBottomInkColumn(*font, *bi);
    EXPECT_GT(bTop - bBottom, 4.0);
}

TEST(FontRasterising, MissingCharacterIsABox) {
    auto font = RegularOnly();
    const GlyphBitmap* box = font->GetGlyph(0, 32, FontStyle::Normal);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasBitmap);
    EXPECT_GT(box->width, 4);
    EXPECT_GT(box->height, 8);
    EXPECT_GT(Ink(*font, *box), 0);
}

TEST(GlyphAtlasTest, RowsArePlacedBottomFirstWithUvsAndDirtyState) {
    GlyphAtlas atlas(64, 2, 1);
    // 3x2 bitmap, top row first: top row bright, bottom row dark.
    const uint8_t bitmap[] = {200, 201, 202, 10, 11, 12};
    auto region = atlas.Add(3, 2, bitmap, 3);
    ASSERT_TRUE(region);
    ASSERT_EQ(atlas.pageCount(), 1);
    const AtlasPage& page = atlas.page(0);
    const AtlasRect& r = region->rect;
    EXPECT_EQ(page.At(r.x, r.y + 1), 200);  // the top row sits higher
    EXPECT_EQ(page.At(r.x + 2, r.y + 1), 202);
    EXPECT_EQ(page.At(r.x, r.y), 10);
    EXPECT_GE(r.x, 1);
    EXPECT_GE(r.y, 1);
    EXPECT_FLOAT_EQ(region->uv.x, r.x / 64.0f);
    EXPECT_FLOAT_EQ(region->uv.y, r.y / 64.0f);
    EXPECT_FLOAT_EQ(region->uv.width, 3 / 64.0f);
    EXPECT_FLOAT_EQ(region->uv.height, 2 / 64.0f);

    // A new page is dirty as a whole; after MarkClean only what changed is.
    EXPECT_TRUE(page.dirty);
    const uint64_t version = page.version;
    atlas.MarkClean(0);
    EXPECT_FALSE(atlas.page(0).dirty);
    const uint8_t one[] = {7, 7, 7, 7};
    auto second = atlas.Add(2, 2, one, 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(atlas.page(0).dirty);
    EXPECT_EQ(atlas.page(0).dirtyRect, second->rect);
    EXPECT_GT(atlas.page(0).version, version);

    // A pitch wider than the bitmap skips the padding bytes of each source row.
    const uint8_t padded[] = {200, 201, 99, 10, 11, 99};
    auto third = atlas.Add(2, 2, padded, 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(atlas.page(0).At(third->rect.x + 1, third->rect.y + 1), 201);
    EXPECT_EQ(atlas.page(0).At(third->rect.x + 1, third->rect.y), 11);

    // Nothing to place, or too large for a page.
    EXPECT_FALSE(atlas.Add(0, 5, bitmap, 0));
    EXPECT_FALSE(atlas.Add(3, 2, bitmap, 2));
    std::vector<uint8_t> huge(64 * 64, 1);
    EXPECT_FALSE(atlas.Add(64, 64, huge.data(), 64));
}

TEST(GlyphAtlasTest, FullPagesOpenNewOnesWithoutOverlapUntilTheLimit) {
    GlyphAtlas atlas(64, 3, 1);
    std::vector<uint8_t> bitmap(10 * 13, 255);
    std::vector<AtlasRegion> regions;
    while (auto region = atlas.Add(10, 13, bitmap.data(), 10)) {
        regions.push_back(*region);
        ASSERT_LT(regions.size(), 1000u);
    }
    EXPECT_EQ(atlas.pageCount(), 3);
    std::set<int> pages;
    for (size_t i = 0; i < regions.size(); ++i) {
        pages.insert(regions[i].page);
        const AtlasRect& a = regions[i].rect;
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.width, 63);
        EXPECT_LE(a.y + a.height, 63);
        for (size_t j = 0; j < i; ++j) {
            if (regions[j].page != regions[i].page) {
                continue;
            }
            const AtlasRect& b = regions[j].rect;
            // Padding keeps a free pixel between neighbours.
            const bool apart = a.x >= b.x + b.width + 1 || b.x >= a.x + a.width + 1 ||
                               a.y >= b.y + b.height + 1 || b.y >= a.y + a.height + 1;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    EXPECT_EQ(pages.size(), 3u);
    // 11-pixel columns from x 1 and 14-pixel shelves from y 1 within 63: 5 x 4 per page.
    EXPECT_EQ(regions.size(), 3u * 20u);

    const uint64_t generation = atlas.generation();
    atlas.Clear();
    EXPECT_EQ(atlas.pageCount(), 0);
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_TRUE(atlas.Add(10, 13, bitmap.data(), 10));
}

TEST(GlyphAtlasTest, FontGrowsItsAtlasAndStartsAgainWhenTheLimitIsReached) {
    auto font = RegularOnly(FontOptions{128, 2, 1});
    ASSERT_NE(font, nullptr);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<uint32_t> glyphs;
    for (const auto& g : font->Shape(letters, 40, FontStyle::Normal)) {
        glyphs.push_back(g.glyphIndex);
    }
    const uint64_t generation = font->atlas().generation();
    int maxPages = 0;
    bool cleared = false;
    for (uint32_t g : glyphs) {
        const GlyphBitmap* bitmap = font->GetGlyph(g, 40, FontStyle::Normal);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_TRUE(bitmap->hasBitmap);
        maxPages = std::max(maxPages, font->atlas().pageCount());
        cleared = cleared || font->atlas().generation() != generation;
        // Whatever happened before, the glyph just returned is in the atlas now.
        EXPECT_GT(Ink(*font, *bitmap), 0);
    }
    EXPECT_EQ(maxPages, 2);
    EXPECT_TRUE(cleared);
}
