/*
 * Copies text out as bytes and turns bytes back into well-formed text. Decoding and validation
 * both walk the input with SequenceLength, which judges one sequence at a time; the first replaces
 * what it rejects, the second stops there. Because they share that test, text from GetString
 * passes IsValidUtf8.
 */
#include "runtime/EncodingUtil.h"

namespace Game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at bytes[i], or 0 when there is none (RFC 3629
// table: no overlong forms, no surrogates, nothing above U+10FFFF).
size_t SequenceLength(std::span<const uint8_t> bytes, size_t i) {
    const uint8_t b0 = bytes[i];
    const size_t left = bytes.size() - i;
    // The length test comes first, so a sequence cut off by the end of the input fails without
    // reading past it.
    auto cont = [&](size_t k, uint8_t lo = 0x80, uint8_t hi = 0xBF) {
        return k < left && bytes[i + k] >= lo && bytes[i + k] <= hi;
    };
    if (b0 < 0x80) {
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        return cont(1) ? 2 : 0;
    }
    if (b0 == 0xE0) {
        // Starting at A0 shuts out overlong forms: E0 80 80 would spell U+0000 in three bytes.
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    }
    if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (b0 == 0xED) {
        // ED A0 80 would be U+D800, the first surrogate, so the second byte stops at 9F.
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    }
    if (b0 == 0xF0) {
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    }
    if (b0 >= 0xF1 && b0 <= 0xF3) {
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    if (b0 == 0xF4) {
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::vector<uint8_t> Utf8Encoding::GetBytes(std::string_view text) const {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Utf8Encoding::GetString(std::span<const uint8_t> bytes) const {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            // One byte is skipped, not the whole broken sequence, so the next good character
            // survives: E2 82 41 gives two U+FFFD and then A.
            text += kReplacement;
            ++i;
            continue;
        }
        text.append(reinterpret_cast<const char*>(bytes.data() + i), n);
        i += n;
    }
    return text;
}

bool EncodingUtil::IsValidUtf8(std::span<const uint8_t> bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string_view EncodingUtil::StripByteOrderMark(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

}  // namespace Game
