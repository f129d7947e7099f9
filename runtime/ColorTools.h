#pragma once
// Colours to and from upper-case hexadecimal text and packed integers. A channel's byte is
// the channel times 255 rounded to the nearest integer (halves to the even one), clamped
// to 0..255.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace Game {

class ColorTools {
public:
    // Red in bits 31..24, green 23..16, blue 15..8, alpha 7..0.
    static uint32_t ColorToInt(const engine::Color& c);
    static engine::Color IntToColor(uint32_t val);
    static std::string EncodeColor32(const engine::Color& c);  // "RRGGBBAA"
    static std::string EncodeColor24(const engine::Color& c);  // "RRGGBB"
    static std::string DecimalToHex32(uint32_t num);
    static std::string DecimalToHex24(uint32_t num);  // the low 24 bits
    static std::string DecimalToHex8(uint32_t num);   // the low 8 bits
    // '0'..'9' for 0..9, 'A'..'F' for 10..15; 'F' above 15 (and below 0).
    static char DecimalToHexChar(int num);
    // Eight (six) digits from `offset`; alpha 1 for the 24-bit form. Text too short for
    // the digits gives opaque black and an error line.
    static engine::Color ParseColor32(std::string_view text, size_t offset = 0);
    static engine::Color ParseColor24(std::string_view text, size_t offset = 0);
    // '0'..'9' give 0..9, 'A'..'F' and 'a'..'f' 10..15; anything else 15.
    static int HexToDecimal(char ch);
    static uint8_t ChannelToByte(float channel);
};

}  // namespace Game
