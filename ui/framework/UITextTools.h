#pragma once
// Rich-text wrapping and colour text for labels. The colour and number conversions are the
// runtime's ColorTools (one implementation); HexTools names them as label code calls them.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "runtime/ColorTools.h"

namespace Game::UI {

class UITextTools {
public:
    enum class TextStyle : int32_t { None = 0, b = 1, i = 2, u = 3, s = 4, sub = 5, sup = 6 };

    // "<b>text</b>" and "<i>text</i>"; every other style leaves the text as it is (the label
    // draws only bold, italic and colour tags).
    static std::string AddStyleSymbol(const std::string& text, TextStyle style);
    // "<color=#RRGGBBAA>text</color>".
    static std::string AddColorSymbol(const std::string& text, const engine::Color& color);
    // Wraps the text in each item in order, so the last item is outermost: a TextStyle item
    // adds its style, an engine::Color item its colour; any other item (and an empty one) is
    // skipped.
    static std::string AddSymbols(const std::string& text, const std::vector<std::any>& styles);

    static std::string EncodeColor(const engine::Color& color) { return EncodeColor24(color); }
    static std::string EncodeColor24(const engine::Color& color) {
        return ColorTools::EncodeColor24(color);
    }
    static std::string EncodeColor32(const engine::Color& color) {
        return ColorTools::EncodeColor32(color);
    }
    // "[c][RRGGBB]text[-][/c]".
    static std::string EncodeColor(const std::string& text, const engine::Color& color);
    // Two digits: alpha x 255 rounded, clamped to 0..255.
    static std::string EncodeAlpha(float a);
    // The two digits at index + 1 and index + 2 as a byte / 255; text too short: 0 and an error
    // line.
    static float ParseAlpha(std::string_view text, size_t index);
    static engine::Color ParseColor(std::string_view text, size_t offset) {
        return ParseColor24(text, offset);
    }
    static engine::Color ParseColor24(std::string_view text, size_t offset) {
        return ColorTools::ParseColor24(text, offset);
    }
    static engine::Color ParseColor32(std::string_view text, size_t offset) {
        return ColorTools::ParseColor32(text, offset);
    }

    class HexTools {
    public:
        static uint32_t ColorToInt(const engine::Color& c) { return ColorTools::ColorToInt(c); }
        static engine::Color IntToColor(uint32_t value) { return ColorTools::IntToColor(value); }
        static std::string DecimalToHex8(uint32_t n) { return ColorTools::DecimalToHex8(n); }
        static std::string DecimalToHex24(uint32_t n) { return ColorTools::DecimalToHex24(n); }
        static std::string DecimalToHex32(uint32_t n) { return ColorTools::DecimalToHex32(n); }
        static char DecimalToHexChar(int n) { return ColorTools::DecimalToHexChar(n); }
        static int HexToDecimal(char ch) { return ColorTools::HexToDecimal(ch); }
    };
};

}  // namespace Game::UI
