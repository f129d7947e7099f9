/*
 * Holds the parts of the JSON facade that need no template: float text, the depth scan and the
 * final dump. The float digit limit lives in a per-thread variable, set and restored by
 * FloatDigitsScope and read by FloatForText, so it reaches the conversions in between without
 * being passed along.
 */
#include "runtime/JsonHelper.h"

#include <charconv>
#include <cmath>

namespace JsonUtil {

namespace {
thread_local int t_floatDigits = 0;  // 0: the shortest text that reads back as the float
}  // namespace

// The outer limit is kept so that scopes can nest: leaving a scope of 3 inside one of 6 brings 6
// back. They have to end in reverse order, on the thread that opened them.
FloatDigitsScope::FloatDigitsScope(int digits) : m_previous(t_floatDigits) {
    t_floatDigits = digits;
}

FloatDigitsScope::~FloatDigitsScope() {
    t_floatDigits = m_previous;
}

double FloatForText(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    // to_chars and from_chars ignore the C locale, unlike printf and strtod.
    char text[64];
    // With a limit of 3, 1.23456f becomes "1.23" and is read back as the double 1.23.
    const auto written = t_floatDigits > 0
                             ? std::to_chars(text, text + sizeof(text), value,
                                             std::chars_format::general, t_floatDigits)
                             : std::to_chars(text, text + sizeof(text), value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

// ---------------------------------------------------------------------------------------------
// JsonHelper::NestingDepth: a plain scan, so a 100,000-deep text is refused before any parser
// or copy walks it.
int JsonHelper::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The next character is skipped, so an escaped quote does not end the string.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) {
                deepest = depth;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth 0 is ignored, so "]][" still counts 1 instead of going negative.
            --depth;
        }
    }
    return deepest;
}

std::string JsonHelper::Dump(const nlohmann::ordered_json& doc, JsonLib libType) {
    const int indent = libType == JsonLib::Default ? -1 : 2;
    return doc.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonHelper::Dump(const nlohmann::json& doc, JsonLib libType) {
    const int indent = libType == JsonLib::Default ? -1 : 2;
    return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace JsonUtil
