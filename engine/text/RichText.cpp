/*
 * Turns label markup into plain text with styled runs in one scan from left to right. At each '<'
 * a short window is searched for the bracket's end, and its body is read into a tag. The text
 * before an accepted tag is appended under the state that held so far; only then do the bold and
 * italic counters or the colour and size stacks change. A bracket that is refused is not cut out:
 * the scan steps over its '<' and the characters join the next plain piece. The colour and size
 * readers can also be called alone and write their output only on success.
 */
#include "engine/text/RichText.h"

#include <optional>

namespace engine {

namespace {

// Room for the longest tag body we read (color="#RRGGBBAA" and its closing '>'); a longer
// bracket is text.
constexpr size_t kMaxTagLength = 24;

// Gives -1 for a character that is no hex digit, so a caller can test the sign before combining
// digits. 'c' and 'C' both give 12.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Folds only the ASCII letters A to Z, whatever the locale; other bytes, such as those of UTF-8
// sequences, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color32 color;
    int size = 0;
};

// Takes what stands between the brackets. A leading '/' is stripped first, then the names are
// tried in turn with colour last, so a failure there means no tag at all. Spaces are not trimmed:
// "b " is refused.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "b")) {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (EqualsIgnoreCase(body, "i")) {
        tag.kind = TagKind::Italic;
        return tag;
    }
    // A closing size tag takes no value: "/size=3" passes this test and the next, and is refused
    // by the colour branch.
    if (tag.closing && EqualsIgnoreCase(body, "size")) {
        tag.kind = TagKind::Size;
        return tag;
    }
    constexpr std::string_view sizePrefix = "size=";
    // The strict comparison demands at least one character after the '='.
    if (!tag.closing && body.size() > sizePrefix.size() &&
        EqualsIgnoreCase(body.substr(0, sizePrefix.size()), sizePrefix)) {
        tag.kind = TagKind::Size;
        if (!RichText::ParseSize(body.substr(sizePrefix.size()), tag.size)) {
            return std::nullopt;
        }
        return tag;
    }
    tag.kind = TagKind::Color;
    if (tag.closing) {
        if (EqualsIgnoreCase(body, "color")) {
            return tag;
        }
        return std::nullopt;
    }
    constexpr std::string_view prefix = "color=";
    if (body.size() <= prefix.size() || !EqualsIgnoreCase(body.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    if (!RichText::ParseHexColor(body.substr(prefix.size()), tag.color)) {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view value, Color32& out) {
    // The length test keeps a lone quote from counting as both the opening and the closing one,
    // which would make size() - 2 wrap around.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.front() != '#') {
        return false;
    }
    value.remove_prefix(1);
    // Only even lengths pass, so the loop below can read value[i + 1] without a further check.
    if (value.size() != 6 && value.size() != 8) {
        return false;
    }
    // Alpha starts at 255 and is overwritten only by an eight-digit value: "#FF8000" gives 255,
    // 128, 0, 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < value.size(); i += 2) {
        const int hi = HexValue(value[i]);
        const int lo = HexValue(value[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

bool RichText::ParseSize(std::string_view value, int& out) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    // At most three digits are read, so n cannot pass 999 and cannot overflow. Leading zeros are
    // accepted: "012" gives 12.
    if (value.empty() || value.size() > 3) {
        return false;
    }
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return false;
        }
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxTagSize) {
        return false;
    }
    out = n;
    return true;
}

StyledText RichText::Parse(std::string_view source, FontStyle baseStyle, Color32 baseColor,
                           bool richText) {
    StyledText result;
    Parse(source, baseStyle, baseColor, richText, result);
    return result;
}

// The source must not point into result.text, which is emptied before the source is read.
void RichText::Parse(std::string_view source, FontStyle baseStyle, Color32 baseColor, bool richText,
                     StyledText& result) {
    result.text.clear();
    result.runs.clear();
    result.text.reserve(source.size());

    // Counters rather than flags, so that in nested bold tags the first closing tag does not end
    // the outer one.
    int boldDepth = 0;
    int italicDepth = 0;
    // Tag stacks kept per thread: parsing is not bound to one, and a parse never nests.
    static thread_local std::vector<Color32> colors;
    static thread_local std::vector<int> sizes;
    // Tags left open by the previous text leave their entries behind, so both stacks must be
    // emptied on entry.
    colors.clear();
    sizes.clear();

    const auto currentStyle = [&] {
        return MakeFontStyle(IsBold(baseStyle) || boldDepth > 0,
                             IsItalic(baseStyle) || italicDepth > 0);
    };
    const auto currentColor = [&] { return colors.empty() ? baseColor : colors.back(); };
    const auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        const FontStyle style = currentStyle();
        const Color32 color = currentColor();
        const int size = sizes.empty() ? 0 : sizes.back();
        const size_t begin = result.text.size();
        result.text.append(piece);
        // A run grows when the state has not changed since it ended: "a<b></b>c" gives one run
        // over "ac".
        if (!result.runs.empty() && result.runs.back().end == begin &&
            result.runs.back().style == style && result.runs.back().color == color &&
            result.runs.back().size == size) {
            result.runs.back().end = result.text.size();
        } else {
            result.runs.push_back({begin, result.text.size(), style, color, size});
        }
    };

    if (!richText) {
        append(source);
        return;
    }

    // plainStart is the first source byte not yet copied or consumed as a tag; it moves only when
    // a tag is accepted.
    size_t plainStart = 0;
    size_t pos = 0;
    while (pos < source.size()) {
        if (source[pos] != '<') {
            ++pos;
            continue;
        }
        // Only a short window is searched, so text full of '<' stays linear.
        const std::string_view window = source.substr(pos + 1, kMaxTagLength);
        const size_t closeAt = window.find('>');
        const size_t nextOpen = window.find('<');
        // With another '<' before the '>', this one is text: in "<<b>" only the second opens a
        // tag.
        if (closeAt == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < closeAt)) {
            ++pos;
            continue;
        }
        const size_t close = pos + 1 + closeAt;
        const std::optional<Tag> tag = ReadTag(window.substr(0, closeAt));
        int* depth = nullptr;
        bool valid = false;
        if (tag) {
            depth = tag->kind == TagKind::Bold     ? &boldDepth
                    : tag->kind == TagKind::Italic ? &italicDepth
                                                   : nullptr;
            // A closing tag counts only while one of its kind is open. This keeps the counters
            // from going negative and pop_back from running on an empty stack.
            const bool open = depth != nullptr             ? *depth > 0
                              : tag->kind == TagKind::Size ? !sizes.empty()
                                                           : !colors.empty();
            valid = !tag->closing || open;
        }
        if (!valid) {
            ++pos;
            continue;
        }
        // The text before the tag keeps the state that held before it.
        append(source.substr(plainStart, pos - plainStart));
        if (depth != nullptr) {
            *depth += tag->closing ? -1 : 1;
        } else if (tag->kind == TagKind::Size) {
            if (tag->closing) {
                sizes.pop_back();
            } else {
                sizes.push_back(tag->size);
            }
        } else if (tag->closing) {
            colors.pop_back();
        } else {
            colors.push_back(tag->color);
        }
        // Scanning resumes after the '>': in "a<b>c" pos is 1, closeAt 1 and close 3, so the next
        // piece starts at 4.
        pos = close + 1;
        plainStart = pos;
    }
    append(source.substr(plainStart));
}

}  // namespace engine
