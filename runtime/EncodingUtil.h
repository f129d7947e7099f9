#pragma once
// The one text encoding of the app's files: UTF-8 without a byte-order mark.
//
// Writing gives the text's bytes as they stand, never a mark in front. Reading turns bytes into
// valid UTF-8: a leading byte-order mark (which other tools may put in front of a file) is
// dropped, and every byte that is not part of a well-formed sequence (stray continuation bytes,
// truncated or overlong sequences, surrogates, code points above U+10FFFF) becomes U+FFFD, so
// damaged files never hand broken text to the JSON reader or the screen.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class Utf8Encoding {
public:
    // The bytes written before the text: none.
    std::span<const uint8_t> GetPreamble() const { return {}; }

    std::vector<uint8_t> GetBytes(std::string_view text) const;
    std::string GetString(std::span<const uint8_t> bytes) const;
    std::string GetString(std::string_view bytes) const {
        return GetString(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
};

class EncodingUtil {
public:
    // A new encoding object on every call, as every caller holds its own.
    static Utf8Encoding UTF8() { return Utf8Encoding{}; }

    // Whether the bytes are well-formed UTF-8 (a leading byte-order mark counts as text).
    static bool IsValidUtf8(std::span<const uint8_t> bytes);
    static bool IsValidUtf8(std::string_view bytes) {
        return IsValidUtf8(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }

    // The text without a leading byte-order mark (EF BB BF).
    static std::string_view StripByteOrderMark(std::string_view text);
};

}  // namespace Game
