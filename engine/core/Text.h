#pragma once
// Small text helpers shared by every layer.
#include <string_view>

namespace engine {

// The text without leading and trailing ASCII white space (space, tab, line feed, vertical
// tab, form feed, carriage return). Independent of the C locale, so a header, a script line
// and a configuration cell are trimmed the same way on every machine.
constexpr std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

}  // namespace engine
