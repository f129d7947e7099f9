/*
 * Packs colours into integers and hexadecimal text and reads them back. Encoding rounds the
 * channels in ColorToInt and prints the result with Hex; parsing joins two digits per channel in
 * Byte. Parsing checks only the length of the text, since HexToDecimal gives a value for any
 * character.
 */
#include "runtime/ColorTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Game {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Fills from the right, four bits per digit, so bits beyond the requested digits are dropped: 0x2F
// with 4 digits gives "002F".
std::string Hex(uint32_t value, int digits) {
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[value & 0xF];
        value >>= 4;
    }
    return out;
}

// The caller must make sure that at + 1 is inside the text. "80" gives 8 * 16 + 0 = 128, about
// 0.502.
float Byte(std::string_view text, size_t at) {
    int hi = ColorTools::HexToDecimal(text[at]);
    int lo = ColorTools::HexToDecimal(text[at + 1]);
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

uint8_t ColorTools::ChannelToByte(float channel) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    float v = std::nearbyint(channel * 255.0f);
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

uint32_t ColorTools::ColorToInt(const engine::Color& c) {
    // Widening first keeps the shift by 24 out of signed int. The colour (1, 0.5, 0, 1) has the
    // bytes 255, 128, 0, 255 and packs to 0xFF8000FF.
    return (uint32_t{ChannelToByte(c.r)} << 24) | (uint32_t{ChannelToByte(c.g)} << 16) |
           (uint32_t{ChannelToByte(c.b)} << 8) | uint32_t{ChannelToByte(c.a)};
}

engine::Color ColorTools::IntToColor(uint32_t val) {
    return {static_cast<float>((val >> 24) & 0xFF) / 255.0f,
            static_cast<float>((val >> 16) & 0xFF) / 255.0f,
            static_cast<float>((val >> 8) & 0xFF) / 255.0f,
            static_cast<float>(val & 0xFF) / 255.0f};
}

std::string ColorTools::EncodeColor32(const engine::Color& c) {
    return Hex(ColorToInt(c), 8);
}

std::string ColorTools::EncodeColor24(const engine::Color& c) {
    // The shift drops alpha: 0xFF8000FF becomes "FF8000".
    return Hex(ColorToInt(c) >> 8, 6);
}

std::string ColorTools::DecimalToHex32(uint32_t num) {
    return Hex(num, 8);
}

std::string ColorTools::DecimalToHex24(uint32_t num) {
    return Hex(num & 0xFFFFFF, 6);
}

std::string ColorTools::DecimalToHex8(uint32_t num) {
    return Hex(num & 0xFF, 2);
}

char ColorTools::DecimalToHexChar(int num) {
    return num >= 0 && num <= 15 ? kHex[num] : 'F';
}

engine::Color ColorTools::ParseColor32(std::string_view text, size_t offset) {
    // The offset is tested first, since the unsigned subtraction would wrap for an offset past the
    // end.
    if (offset > text.size() || text.size() - offset < 8) {
        engine::Log::Error("ColorTools.ParseColor32() : text too short: " + std::string(text));
        return {0, 0, 0, 1};
    }
    return {Byte(text, offset), Byte(text, offset + 2), Byte(text, offset + 4),
            Byte(text, offset + 6)};
}

engine::Color ColorTools::ParseColor24(std::string_view text, size_t offset) {
    if (offset > text.size() || text.size() - offset < 6) {
        engine::Log::Error("ColorTools.ParseColor24() : text too short: " + std::string(text));
        return {0, 0, 0, 1};
    }
    return {Byte(text, offset), Byte(text, offset + 2), Byte(text, offset + 4), 1.0f};
}

int ColorTools::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return 15;
}

}  // namespace Game
