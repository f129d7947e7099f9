// Text: laying out a paragraph (shaping, wrapping, alignment, quads) and rasterising the digits
// that number labels draw, at the sizes labels use; the same layout through the fallback chain,
// for Latin text (what splitting by face costs when no fallback face is needed) and for text
// mixing Latin, CJK, Thai and Devanagari; finding the line break opportunities of a paragraph
// per script (Thai through its dictionary).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/LineBreak.h"
#include "engine/text/TextGenerator.h"

namespace {

std::shared_ptr<engine::Font> LoadFont() {
    return engine::Font::LoadFromFile(std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) /
                                      "Fonts" / "DejaVuSans.ttf");
}

// The family with the shipped fallback list (as Font::Default() builds it).
std::shared_ptr<engine::Font> LoadFontWithFallback() {
    auto font = LoadFont();
    font->LoadFallbackChain(
        std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) / "Fonts" / "fallback.json",
        "DejaVuSans.ttf");
    return font;
}

// 200 characters of ordinary prose (without the tags) with a little markup.
const std::string kParagraph =
    "Colour every area with the number shown on it. <b>Pinch</b> to zoom in on the tiny "
    "ones, drag to move around the picture, and tap a swatch to pick the next colour; "
    "finished <color=#FF8000>pictures</color> go to your album at once.";

void BM_LayoutParagraph(benchmark::State& state) {
    auto font = LoadFont();
    engine::TextSettings settings;
    settings.font = font;
    settings.fontSize = 28;
    settings.rect = engine::Rect(-300, -200, 600, 400);
    settings.alignment = engine::TextAnchor::MiddleCenter;
    settings.resizeTextForBestFit = state.range(0) != 0;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 60;
    engine::TextGenerator::Generate(kParagraph, settings);  // glyphs rasterised once
    for (auto _ : state) {
        engine::TextMesh mesh = engine::TextGenerator::Generate(kParagraph, settings);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.SetLabel("200 characters");
}
BENCHMARK(BM_LayoutParagraph)->Arg(0)->Arg(1)->ArgName("bestFit")->Unit(benchmark::kMicrosecond);

// About 100 characters: Latin words with Chinese, Thai and Devanagari ones.
const std::string kMixed =
    "Level 12: <b>完成</b>! สวัสดี, नमस्ते दुनिया. Colour the 花 and the ภาพ, then share "
    "your <color=#FF8000>作品</color> – रंग भरें.";

void BM_LayoutWithFallback(benchmark::State& state) {
    auto font = LoadFontWithFallback();
    const std::string& text = state.range(0) != 0 ? kMixed : kParagraph;
    engine::TextSettings settings;
    settings.font = font;
    settings.fontSize = 28;
    settings.rect = engine::Rect(-300, -200, 600, 400);
    settings.alignment = engine::TextAnchor::MiddleCenter;
    engine::TextGenerator::Generate(text, settings);  // faces read, glyphs rasterised once
    for (auto _ : state) {
        engine::TextMesh mesh = engine::TextGenerator::Generate(text, settings);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.SetLabel(state.range(0) != 0 ? "mixed scripts" : "200 Latin characters");
}
BENCHMARK(BM_LayoutWithFallback)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);

// About 80 characters of interface text per script.
const std::string kScriptTexts[] = {
    "Splash colour with the paint bucket! It fills every block of the same colour at once!",
    "ใช้ถังสีสาดสีเลย! เติมทุกช่องที่เป็นสีเดียวกันได้ในครั้งเดียว! แพ็กและธีมแบบเสียเงินไม่มีผลต่อภาพฟรี",
    "用油漆桶泼洒颜色吧！一次填满同一种颜色的所有色块！付费图包和主题不会影响每日免费图片的更新。",
    "페인트 통으로 색을 뿌려 보세요! 같은 색 칸을 한 번에 모두 칠해요! 유료 팩이나 테마가 있어도",
};

void BM_LineBreakOpportunities(benchmark::State& state) {
    const std::string& text = kScriptTexts[state.range(0)];
    engine::LineBreak::Opportunities(text);  // rules and dictionaries loaded once
    for (auto _ : state) {
        std::vector<size_t> breaks = engine::LineBreak::Opportunities(text);
        benchmark::DoNotOptimize(breaks.data());
    }
    const char* names[] = {"latin", "thai", "chinese", "korean"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_LineBreakOpportunities)
    ->DenseRange(0, 3)
    ->ArgName("script")
    ->Unit(benchmark::kMicrosecond);

void BM_RasteriseDigits(benchmark::State& state) {
    auto font = LoadFont();
    const int sizes[] = {16, 24, 36, 48, 72};
    std::vector<uint32_t> digits;
    for (const auto& g : font->Shape("0123456789", 24, engine::FontStyle::Normal)) {
        digits.push_back(g.glyphIndex);
    }
    for (auto _ : state) {
        // A fresh font each round, so every glyph is rasterised and packed again.
        state.PauseTiming();
        auto fresh = LoadFont();
        state.ResumeTiming();
        for (int size : sizes) {
            for (uint32_t glyph : digits) {
                benchmark::DoNotOptimize(fresh->GetGlyph(glyph, size, engine::FontStyle::Normal));
            }
        }
    }
    state.SetLabel("10 digits x 5 sizes");
}
BENCHMARK(BM_RasteriseDigits)->Unit(benchmark::kMicrosecond);

}  // namespace
