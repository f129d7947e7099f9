/*
 * Tests the rich-text size tag from both ends. The parser tests compare the stripped text and its
 * runs, where a run size of 0 means that no tag applies and the label's own size is used. The
 * layout tests feed tagged strings to the generator and compare line heights, quads and fitted
 * sizes with those of untagged text or with the font's metrics. They assert line and quad counts
 * before indexing into a mesh, because a short vertex array would otherwise be read past its end.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/text/RichText.h"

namespace text_test {
namespace {

using engine::Color32;
using engine::FontStyle;
using engine::RichText;
using engine::TextRun;

TEST(RichTextSize, ParsesNestedSizeRuns) {
    const Color32 white(255, 255, 255, 255);
    // Run bounds are half-open offsets into the stripped text, not the source. Closing the inner
    // tag must bring back 30 for "d", not the base 0, so open sizes have to nest.
    const auto styled =
        RichText::Parse("a<size=30>b<size=\"12\">c</size>d</size>e", FontStyle::Normal, white);
    EXPECT_EQ(styled.text, "abcde");
    const std::vector<TextRun> runs = {{0, 1, FontStyle::Normal, white, 0},
                                       {1, 2, FontStyle::Normal, white, 30},
                                       {2, 3, FontStyle::Normal, white, 12},
                                       {3, 4, FontStyle::Normal, white, 30},
                                       {4, 5, FontStyle::Normal, white, 0}};
    EXPECT_EQ(styled.runs, runs);
    // Size mixes with the other tags; neighbours of one size merge.
    const auto mixed =
        RichText::Parse("<size=20><b>x</b>y</size><size=20>z</size>", FontStyle::Normal, white);
    // "x" is bold at 20, while "y" and "z" are both normal at 20 although they come from separate
    // tags. They join into one run over [1, 3), leaving two runs in all.
    ASSERT_EQ(mixed.runs.size(), 2u);
    EXPECT_EQ(mixed.runs[0].style, FontStyle::Bold);
    EXPECT_EQ(mixed.runs[1].size, 20);
    EXPECT_EQ(mixed.runs[1].end, 3u);
}

TEST(RichTextSize, BadSizeTagsStayAsText) {
    const Color32 white(255, 255, 255, 255);
    // 513 is one above the largest size accepted below. A refused tag has to stay in the text
    // whole and leave no size in effect.
    for (const char* source : {"<size=0>x", "<size=>x", "<size=abc>x", "<size=513>x", "<size=-4>x",
                               "<size=1.5>x", "x</size>", "<size =10>x"}) {
        const auto styled = RichText::Parse(source, FontStyle::Normal, white);
        EXPECT_EQ(styled.text, source) << source;
        for (const TextRun& run : styled.runs) {
            EXPECT_EQ(run.size, 0) << source;
        }
    }
    int n = 0;
    EXPECT_TRUE(RichText::ParseSize("512", n));
    EXPECT_EQ(n, 512);
    EXPECT_FALSE(RichText::ParseSize("\"\"", n));
}

class SizeTagLayout : public ::testing::Test {
protected:
    // The framework builds a new fixture object for each test, so every test calls RegularOnly
    // again and checks the result for null itself.
    std::shared_ptr<engine::Font> font = RegularOnly();
};

TEST_F(SizeTagLayout, RunsDrawAtTheirSizeOnOneBaseline) {
    ASSERT_NE(font, nullptr);
    auto s = Settings(font, 400, 200, 16);
    const engine::TextMesh mesh = engine::TextGenerator::Generate("H<size=48>H</size>", s);
    ASSERT_EQ(mesh.quadCount(), 2u);
    const auto& small = mesh.vertices;
    // Four vertices per quad, bottom-left then top-left, so 0 and 1 span the first glyph and 4 and
    // 5 the second. The expected ratio is 48 / 16 = 3.
    const float h0 = small[1].position.y - small[0].position.y;
    const float h1 = small[5].position.y - small[4].position.y;
    EXPECT_NEAR(h1 / h0, 3.0f, 0.3f);
    // Both glyphs stand on the same baseline.
    EXPECT_NEAR(small[0].position.y, small[4].position.y, 1.0f);
    // The line takes the tall run's height; a line without it keeps the label's.
    const auto plain = engine::TextGenerator::Generate("H\nH", s);
    const auto tall = engine::TextGenerator::Generate("H<size=48>H</size>\nH", s);
    ASSERT_EQ(tall.lines.size(), 2u);
    EXPECT_NEAR(tall.lines[0].height, font->GetMetrics(48).lineHeight, 0.5f);
    EXPECT_NEAR(tall.lines[1].height, plain.lines[1].height, 0.01f);
    // y grows upwards, so the upper line has the larger top, and the step down to the next line is
    // the tall line's height.
    EXPECT_NEAR(tall.lines[0].top - tall.lines[1].top, tall.lines[0].height, 0.5f);
    EXPECT_NEAR(engine::TextGenerator::GetPreferredHeight("H<size=48>H</size>\nH", s),
                tall.lines[0].height + tall.lines[1].height, 0.5f);
    // A tall run also widens its line for wrapping and preferred width.
    EXPECT_GT(engine::TextGenerator::GetPreferredWidth("<size=48>HH</size>", s),
              2.5f * engine::TextGenerator::GetPreferredWidth("HH", s));
}

TEST_F(SizeTagLayout, TruncationAndBestFitCountTheTallLine) {
    ASSERT_NE(font, nullptr);
    // Room for two 16 px lines or one 40 px line, not for a 40 px one and a 16 px one.
    auto s = Settings(font, 400, font->GetMetrics(40).lineHeight + 2, 16);
    // Guards the premise: if two 16 px lines did not fit in this box, the untagged case would fail
    // because of the font's metrics rather than the layout.
    ASSERT_GT(font->GetMetrics(40).lineHeight + 2, font->GetMetrics(16).lineHeight * 2);
    EXPECT_EQ(engine::TextGenerator::Generate("a\nb", s).lines.size(), 2u);
    const auto cut = engine::TextGenerator::Generate("<size=40>a</size>\nb", s);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.lines.size(), 1u);
    // Best fit shrinks the rest so the fixed-size run still fits.
    auto fit = Settings(font, 400, 60, 16);
    fit.resizeTextForBestFit = true;
    fit.resizeTextMinSize = 4;
    fit.resizeTextMaxSize = 40;
    const int free = engine::TextGenerator::ResolveFontSize("a\nb", fit);
    // The tagged line keeps its height whatever size is tried, so only "b" can shrink. If line
    // height were 1.2 times the size, the untagged text would reach 25 (two lines of 30), but the
    // tagged line would take 36 and leave 24, which is size 20.
    const int withTag = engine::TextGenerator::ResolveFontSize("<size=30>a</size>\nb", fit);
    EXPECT_LT(withTag, free);
}

TEST_F(SizeTagLayout, ScaleFactorAppliesToTaggedSizes) {
    ASSERT_NE(font, nullptr);
    auto s = Settings(font, 400, 200, 16);
    const auto at1 = engine::TextGenerator::Generate("<size=30>H</size>", s);
    s.scaleFactor = 2;
    const auto at2 = engine::TextGenerator::Generate("<size=30>H</size>", s);
    ASSERT_EQ(at1.quadCount(), 1u);
    ASSERT_EQ(at2.quadCount(), 1u);
    // Same size in label units, twice the texels.
    const float h1 = at1.vertices[1].position.y - at1.vertices[0].position.y;
    const float h2 = at2.vertices[1].position.y - at2.vertices[0].position.y;
    EXPECT_NEAR(h1, h2, 1.0f);
    // uv is a fraction of the page, so this ratio equals the texel ratio only while both glyphs
    // lie on pages of equal height.
    const float t1 = at1.vertices[1].uv.y - at1.vertices[0].uv.y;
    const float t2 = at2.vertices[1].uv.y - at2.vertices[0].uv.y;
    EXPECT_NEAR(t2 / t1, 2.0f, 0.15f);
}

}  // namespace
}  // namespace text_test
