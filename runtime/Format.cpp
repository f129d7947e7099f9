/*
 * Fills numbered placeholders in a template with arguments that kept their kind, so a number is
 * turned into text only once its spec is known. FormatList walks the template once, parses each
 * placeholder and lets the matching FormatArg append its own text to the output. A failure in the
 * braces, the index or the spec drops the partial output and gives the whole template back. Text
 * from arguments is not scanned again, so braces inside it stay as they are.
 */
#include "runtime/Format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Game {
namespace {

// An absent count is reported as -1, which leaves the default to the spec: F then takes two
// decimals, D and X pad nothing. More than two characters are refused, which keeps the count below
// 100 and the fixed buffer in Write large enough.
bool ParseCount(std::string_view digits, int& out) {
    if (digits.empty()) {
        out = -1;
        return true;
    }
    if (digits.size() > 2) {
        return false;
    }
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

// The width counts digits without the sign, so zeros go in behind it: "-5" at width 3 becomes
// "-005". A width of -1 changes nothing.
void PadLeft(std::string& digits, int width) {
    bool negative = !digits.empty() && digits[0] == '-';
    std::string body = negative ? digits.substr(1) : digits;
    if (static_cast<int>(body.size()) < width) {
        body.insert(0, static_cast<size_t>(width) - body.size(), '0');
    }
    digits = negative ? "-" + body : body;
}

}  // namespace

std::string NumberToText(double value, bool asFloat) {
    // to_chars would write "nan" and "inf", so these values get their own spelling first.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buf[64];
    // Narrowing back to float selects the float's shortest text; 0.1f held as a double would
    // otherwise come out as 0.10000000149011612.
    std::to_chars_result r = asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                                     : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Appends to out only when it succeeds; a refused spec leaves out as it was.
bool FormatArg::Write(std::string_view spec, std::string& out) const {
    if (spec.empty()) {
        switch (m_kind) {
            case Kind::Text:
                out += m_text;
                return true;
            case Kind::Bool:
                out += m_signed ? "True" : "False";
                return true;
            case Kind::Signed:
                out += std::to_string(m_signed);
                return true;
            case Kind::Unsigned:
                out += std::to_string(m_unsigned);
                return true;
            case Kind::Real:
                out += NumberToText(m_real, m_isFloat);
                return true;
        }
        return false;
    }
    char letter = spec[0];
    int count = -1;
    if (!ParseCount(spec.substr(1), count)) {
        return false;
    }
    bool integral = m_kind == Kind::Signed || m_kind == Kind::Unsigned;
    switch (letter) {
        case 'D':
        case 'd': {
            if (!integral) {
                return false;
            }
            std::string digits =
                m_kind == Kind::Signed ? std::to_string(m_signed) : std::to_string(m_unsigned);
            PadLeft(digits, count);
            out += digits;
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            double v = m_kind == Kind::Real       ? m_real
                       : m_kind == Kind::Signed   ? static_cast<double>(m_signed)
                       : m_kind == Kind::Unsigned ? static_cast<double>(m_unsigned)
                                                  : NAN;
            if (m_kind == Kind::Text || m_kind == Kind::Bool) {
                return false;
            }
            // The longest result is 410 characters: a sign, 309 integer digits, the point and 99
            // decimals.
            char buf[512];
            std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                                                   count < 0 ? 2 : count);
            if (r.ec != std::errc()) {
                return false;
            }
            out.append(buf, r.ptr);
            return true;
        }
        case 'X':
        case 'x': {
            if (!integral) {
                return false;
            }
            // A negative value is written as its 64-bit two's complement, so -1 under x gives
            // sixteen f digits.
            uint64_t v = m_kind == Kind::Signed ? static_cast<uint64_t>(m_signed) : m_unsigned;
            char buf[32];
            std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, 16);
            std::string digits(buf, r.ptr);
            if (letter == 'X') {
                for (char& c : digits) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
            }
            PadLeft(digits, count);
            out += digits;
            return true;
        }
        default:
            return false;
    }
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::string(pattern);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            return std::string(pattern);
        }
        // For "{0:D3}" the inside is "0:D3", split into index "0" and spec "D3"; with the argument
        // 7 this appends "007".
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        std::string_view indexText = inside;
        std::string_view spec;
        if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
            indexText = inside.substr(0, colon);
            spec = inside.substr(colon + 1);
        }
        size_t index = 0;
        auto [ptr, ec] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops at the first character it cannot use, so ptr must reach the end: "0x"
        // is refused. The index is unsigned, so "-1" fails too.
        if (indexText.empty() || ec != std::errc() || ptr != indexText.data() + indexText.size() ||
            index >= args.size()) {
            return std::string(pattern);
        }
        if (!args[index].Write(spec, out)) {
            return std::string(pattern);
        }
        // Resumes at the closing brace; the loop's own ++i then steps past it.
        i = close;
    }
    return out;
}

}  // namespace Game
