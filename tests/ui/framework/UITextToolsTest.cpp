// Text tools: rich-text wrapping and the colour and number texts, as tables of inputs.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ui/framework/UITextTools.h"

namespace ui_tests {
namespace {

using engine::Color;
using Game::UI::UITextTools;
using Style = UITextTools::TextStyle;
using Hex = UITextTools::HexTools;

// Full red and alpha with zero green and blue make the channel order visible in the texts: alpha
// last reads FF0000FF, while alpha first would read FFFF0000.
const Color kRed{1, 0, 0, 1};

TEST(UITextTools, WrapsTextInTags) {
    struct Case {
        const char* name;
        std::string got;
        std::string want;
    };
    // The calls run while the table is built, so a row holds finished texts. AddSymbols wraps the
    // result so far in list order, which leaves the last entry outermost. An entry holding neither
    // a style nor a colour, such as the 42, leaves the text as it was.
    const Case cases[] = {
        {"bold", UITextTools::AddStyleSymbol("Hi", Style::b), "<b>Hi</b>"},
        {"italic", UITextTools::AddStyleSymbol("Hi", Style::i), "<i>Hi</i>"},
        {"underline is not drawn", UITextTools::AddStyleSymbol("Hi", Style::u), "Hi"},
        {"none", UITextTools::AddStyleSymbol("Hi", Style::None), "Hi"},
        {"sup", UITextTools::AddStyleSymbol("Hi", Style::sup), "Hi"},
        {"colour", UITextTools::AddColorSymbol("Hi", kRed), "<color=#FF0000FF>Hi</color>"},
        {"colour with alpha", UITextTools::AddColorSymbol("", {0, 0.5f, 1, 0.5f}),
         "<color=#0080FF80></color>"},
        {"bold then italic: italic outside",
         UITextTools::AddSymbols("Hi", {std::any(Style::b), std::any(Style::i)}),
         "<i><b>Hi</b></i>"},
        {"style, colour, stranger and empty slot skipped",
         UITextTools::AddSymbols("Hi",
                                 {std::any(Style::b), std::any(42), std::any(), std::any(kRed)}),
         "<color=#FF0000FF><b>Hi</b></color>"},
        {"no styles", UITextTools::AddSymbols("Hi", {}), "Hi"},
        {"bracket colour", UITextTools::EncodeColor("Hi", kRed), "[c][FF0000]Hi[-][/c]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(UITextTools, EncodesColoursAndNumbersAsUpperCaseHex) {
    struct Case {
        const char* name;
        std::string got;
        std::string want;
    };
    // EncodeAlpha clamps before scaling: without that, 2 x 255 = 510 = 0x1FE would give FE, not
    // FF. The hex helpers keep the low digits, so 0x1AB loses its 1, and pad short numbers with
    // zeros on the left.
    const Case cases[] = {
        {"red 24", UITextTools::EncodeColor(kRed), "FF0000"},
        {"red 24 named", UITextTools::EncodeColor24(kRed), "FF0000"},
        {"red 32", UITextTools::EncodeColor32(kRed), "FF0000FF"},
        // 0.5 x 255 = 127.5: the half goes to the even neighbour, 128.
        {"half to even", UITextTools::EncodeColor32({0.5f, 0.5f, 0.5f, 0.5f}), "80808080"},
        {"alpha", UITextTools::EncodeAlpha(0.5f), "80"},
        {"alpha above 1", UITextTools::EncodeAlpha(2), "FF"},
        {"alpha below 0", UITextTools::EncodeAlpha(-1), "00"},
        {"hex8 low byte", Hex::DecimalToHex8(0x1AB), "AB"},
        {"hex24 low bits", Hex::DecimalToHex24(0x12ABCDEF), "ABCDEF"},
        {"hex32", Hex::DecimalToHex32(0xC0FFEE), "00C0FFEE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
    // Red sits in the highest byte and alpha in the lowest.
    EXPECT_EQ(Hex::ColorToInt(kRed), 0xFF0000FFu);
    // The byte 0x80 comes back as 128/255, about 0.502, so an alpha of 0.5 does not survive a
    // round trip exactly.
    const Color back = Hex::IntToColor(0x00FF0080u);
    EXPECT_FLOAT_EQ(back.g, 1.0f);
    EXPECT_FLOAT_EQ(back.a, 128.0f / 255.0f);
}

TEST(UITextTools, ReadsHexDigitsAndColours) {
    struct Digit {
        char ch;
        int value;
    };
    // Both letter cases are read. A character that is no hex digit gives 15, so the result alone
    // cannot tell 'g' from 'F'.
    const Digit digits[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'e', 14}, {'F', 15},
                            {'f', 15}, {'g', 15}, {'z', 15}, {' ', 15}};
    for (const Digit& d : digits) {
        SCOPED_TRACE(std::string(1, d.ch));
        EXPECT_EQ(Hex::HexToDecimal(d.ch), d.value);
    }
    struct Char {
        int n;
        char ch;
    };
    // Numbers above 15 are held at 'F' and do not wrap round: 16 gives 'F', not '0'.
    const Char chars[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {15, 'F'}, {16, 'F'}, {99, 'F'}};
    for (const Char& c : chars) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Hex::DecimalToHexChar(c.n), c.ch);
    }

    // Here the index is the first digit itself, so 1 steps over the '#'. Six digits carry no
    // alpha, which then comes out as 1.
    const Color green = UITextTools::ParseColor("#00FF00", 1);
    EXPECT_FLOAT_EQ(green.g, 1.0f);
    EXPECT_FLOAT_EQ(green.r, 0.0f);
    EXPECT_FLOAT_EQ(green.a, 1.0f);
    const Color blue = UITextTools::ParseColor32("0000FF80", 0);
    EXPECT_FLOAT_EQ(blue.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.a, 128.0f / 255.0f);
    // The alpha digits follow the index: "#80" read at 0.
    EXPECT_FLOAT_EQ(UITextTools::ParseAlpha("#80", 0), 128.0f / 255.0f);
    // Index 1 means that the digits at 2 and 3 are read.
    EXPECT_FLOAT_EQ(UITextTools::ParseAlpha("xxFF", 1), 1.0f);

    // Opened before the bad inputs so that their messages are caught. One digit after the index is
    // too few for an alpha.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(UITextTools::ParseAlpha("#8", 0), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "too short"));
    // Four digits where eight are needed give opaque black, not a transparent colour.
    const Color shortColour = UITextTools::ParseColor32("FF00", 0);
    EXPECT_EQ(shortColour, (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace ui_tests
