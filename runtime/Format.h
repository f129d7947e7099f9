#pragma once
// "{0}"-style text templates, as the game's log lines and interface texts use them.
//
//   Game::Format("picNameID = {0}, url = {1}", id, url)
//
// Placeholders are "{N}" or "{N:spec}" with spec D<n> (integer, zero-padded to n digits),
// F<n> (fixed, n decimals) or X / x (hexadecimal). "{{" and "}}" stand for braces.
// Numbers are written without the C locale (a point for decimals, no grouping).
// A template that is malformed, or names an argument that was not given, is returned
// as it stands: downloaded texts are used as templates, and they must never crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game {

// One argument, kept as a number where the template may want to format it.
class FormatArg {
public:
    enum class Kind { Text, Signed, Unsigned, Real, Bool };

    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(char c) : m_kind(Kind::Text), m_text(1, c) {}
    FormatArg(bool b) : m_kind(Kind::Bool), m_signed(b ? 1 : 0) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> &&
                                            !std::is_same_v<T, char> && !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) : m_kind(Kind::Signed), m_signed(static_cast<int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> &&
                                            !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) : m_kind(Kind::Unsigned), m_unsigned(static_cast<uint64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Kind::Real), m_real(static_cast<double>(v)), m_isFloat(sizeof(T) == 4) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}

    // The argument as text under a format spec ("" for the default); false for a spec
    // that does not fit the argument.
    bool Write(std::string_view spec, std::string& out) const;

private:
    Kind m_kind;
    std::string m_text;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_real = 0;
    bool m_isFloat = false;
};

// Formats the template with the arguments; see the header comment for the rules.
std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// Shortest text that reads back as the same number ("0.5", "3", "1E+20" is written as "1e+20").
std::string NumberToText(double value, bool asFloat = false);

}  // namespace Game
