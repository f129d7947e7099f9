/*
 * Builds label markup around text and converts alpha to and from two hex digits. The wrappers
 * return new strings and can be nested, which AddSymbols does by feeding each result into the next
 * step.
 */
#include "ui/framework/UITextTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Game::UI {

std::string UITextTools::AddStyleSymbol(const std::string& text, TextStyle style) {
    switch (style) {
        case TextStyle::b:
            return "<b>" + text + "</b>";
        case TextStyle::i:
            return "<i>" + text + "</i>";
        default:
            return text;
    }
}

std::string UITextTools::AddColorSymbol(const std::string& text, const engine::Color& color) {
    return "<color=#" + EncodeColor32(color) + ">" + text + "</color>";
}

std::string UITextTools::AddSymbols(const std::string& text, const std::vector<std::any>& styles) {
    std::string out = text;
    // With bold and then a colour, "x" becomes "<b>x</b>" and the colour tag then encloses that.
    for (const std::any& item : styles) {
        if (const auto* style = std::any_cast<TextStyle>(&item)) {
            out = AddStyleSymbol(out, *style);
        } else if (const auto* color = std::any_cast<engine::Color>(&item)) {
            out = AddColorSymbol(out, *color);
        }
    }
    return out;
}

std::string UITextTools::EncodeColor(const std::string& text, const engine::Color& color) {
    return "[c][" + EncodeColor24(color) + "]" + text + "[-][/c]";
}

std::string UITextTools::EncodeAlpha(float a) {
    // Rounding comes before the clamp and the integer cast: 0.5 gives 127.5, which becomes 128 and
    // is written as hex 80.
    const float v = std::clamp(std::nearbyint(a * 255.0f), 0.0f, 255.0f);
    return HexTools::DecimalToHex8(static_cast<uint32_t>(v));
}

float UITextTools::ParseAlpha(std::string_view text, size_t index) {
    // index names the character before the digits, so three characters from there must exist. For
    // "A80" at index 0 the digits are 8 and 0, giving 128 / 255, about 0.502.
    if (index + 2 >= text.size()) {
        engine::Log::Error("UITextTools.ParseAlpha() : text too short: " + std::string(text));
        return 0;
    }
    const int hi = HexTools::HexToDecimal(text[index + 1]);
    const int lo = HexTools::HexToDecimal(text[index + 2]);
    return std::clamp(static_cast<float>(hi * 16 + lo) / 255.0f, 0.0f, 1.0f);
}

}  // namespace Game::UI
