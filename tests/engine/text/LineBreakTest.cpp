#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "engine/text/Font.h"
#include "engine/text/LineBreak.h"
#include "engine/text/TextGenerator.h"

using namespace engine;
using text_test::FontsDir;

namespace {

// The text cut at its break opportunities.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at : LineBreak::Opportunities(text)) {
        out.push_back(text.substr(from, at - from));
        from = at;
    }
    out.push_back(text.substr(from));
    return out;
}

using P = std::vector<std::string>;

TEST(LineBreak, OpportunitiesPerScript) {
    struct Case {
        const char* script;
        std::string text;
        P pieces;
    };
    const std::vector<Case> cases = {
        {"latin", "Hello world again", P{"Hello ", "world ", "again"}},
        {"latin, hyphen", "Auto-Hide Colours", P{"Auto-", "Hide ", "Colours"}},
        {"latin, no break before closing punctuation", "Done (really)!", P{"Done ", "(really)!"}},
        {"cyrillic", "Привет, мир", P{"Привет, ", "мир"}},
        {"vietnamese", "Tô màu những nơi", P{"Tô ", "màu ", "những ", "nơi"}},
        // Each ideograph may start a line, but no line starts with the full stop or comma.
        {"chinese", "你好，世界。", P{"你", "好，", "世", "界。"}},
        // Small kana and the prolonged sound mark stay with the kana before them.
        {"japanese", "チョコレート", P{"チョ", "コ", "レー", "ト"}},
        // Thai words are found by the dictionary.
        {"thai", "สวัสดีครับ", P{"สวัสดี", "ครับ"}},
        // Korean words stay whole.
        {"korean", "안녕하세요 여러분", P{"안녕하세요 ", "여러분"}},
        // A Devanagari conjunct is never split; words break at spaces.
        {"devanagari", "नमस्ते दुनिया", P{"नमस्ते ", "दुनिया"}},
        {"mixed", "Hueberry を楽しもう", P{"Hueberry ", "を", "楽", "し", "も", "う"}},
        {"empty", "", P{""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pieces(c.text), c.pieces) << c.script;
    }
}

TEST(LineBreak, InvalidUtf8AndTheFallback) {
    // Broken bytes neither crash nor produce offsets outside the text.
    const std::string broken = "ab\xff\xfe cd\xe6\xbc";
    for (size_t at : LineBreak::Opportunities(broken)) {
        EXPECT_GT(at, 0u);
        EXPECT_LT(at, broken.size());
    }
    EXPECT_EQ(LineBreak::AfterSpaces("a  b c"), (std::vector<size_t>{3, 5}));
    EXPECT_TRUE(LineBreak::AfterSpaces("你好世界").empty());
}

// The interface font with its fallback chain, as the game loads it.
std::shared_ptr<Font> InterfaceFont() {
    auto font = Font::LoadFromFile(FontsDir() / "Quicksand-Medium.ttf");
    if (font && !font->LoadFallbackChain(FontsDir() / "fallback.json", "Quicksand-Medium.ttf")) {
        return nullptr;
    }
    return font;
}

// Long texts of every script the language table needs wrap only at break opportunities, every
// character is drawn by some face (no boxes), and no line is wider than the rectangle.
TEST(LineBreak, WrappedTextsKeepWordsWholeInEveryScript) {
    auto font = InterfaceFont();
    ASSERT_NE(font, nullptr);
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"latin", "Splash colour with the paint bucket! It fills every block at once!"},
        {"cyrillic", "Плесните краской из ведра! Оно закрасит сразу все участки одного цвета!"},
        {"vietnamese", "Dùng thùng sơn để hắt màu nào! Tô kín mọi ô cùng màu chỉ trong một lần!"},
        {"thai", "ใช้ถังสีสาดสีเลย! เติมทุกช่องที่เป็นสีเดียวกันได้ในครั้งเดียว!"},
        {"devanagari", "पेंट की बाल्टी से रंग बिखेरिए! एक ही रंग के सारे खाने एक बार में भर जाएँगे!"},
        {"chinese", "用油漆桶泼洒颜色吧！一次填满同一种颜色的所有色块！"},
        {"japanese", "ペンキ缶で色をまき散らそう！同じ色の場所を一度に全部塗れます！"},
        {"korean", "페인트 통으로 색을 뿌려 보세요! 같은 색 칸을 한 번에 모두 칠해요!"},
    };
    TextSettings s = text_test::Settings(font, 260, 2000, 30);
    for (const auto& [script, text] : texts) {
        const std::vector<size_t> breaks = LineBreak::Opportunities(text);
        const TextMesh mesh = TextGenerator::Generate(text, s);
        ASSERT_GE(mesh.lines.size(), 2u) << script;
        for (size_t l = 1; l < mesh.lines.size(); ++l) {
            const size_t start = mesh.lines[l].startChar;
            EXPECT_TRUE(std::binary_search(breaks.begin(), breaks.end(), start))
                << script << ": line " << l << " starts inside a word at byte " << start;
        }
        for (const TextLineInfo& line : mesh.lines) {
            EXPECT_LE(line.width, s.rect.width + 0.01f) << script;
        }
        for (const ShapedGlyph& g : font->Shape(text, 30, FontStyle::Normal)) {
            EXPECT_NE(g.glyphIndex, 0u) << script << ": a box at byte " << g.cluster;
        }
    }
}

// Without spaces the text still wraps, between characters rather than as one overlong word.
TEST(LineBreak, TextWithoutSpacesIsNotTreatedAsOneWord) {
    auto font = InterfaceFont();
    ASSERT_NE(font, nullptr);
    TextSettings s = text_test::Settings(font, 200, 100, 30);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 30;
    // Best fit takes a size at which no word is broken; in Chinese nearly every character may
    // start a line, so the text wraps onto several lines at a larger size.
    const int size = TextGenerator::ResolveFontSize("一次填满同一种颜色的所有色块", s);
    // Breaking only at spaces, the whole text would have to fit on one line (size 14).
    EXPECT_GT(size, 16);
}

}  // namespace
