#pragma once
// Rich-text markup of interface labels, turned into plain text with styled runs.
//
// Tags: <b>...</b>, <i>...</i>, <color=#RRGGBB>...</color> and <color=#RRGGBBAA>...</color>
// (hex digits in either case, the value may be quoted), <size=N>...</size> (N a whole font
// size from 1 to kMaxTagSize, in the label's units, optionally quoted). Tags nest: each
// closing tag ends the innermost open tag of its kind, colours and sizes are stacks. A tag left
// open runs to the end of the text. Anything that is not one of these tags exactly - an unknown
// name, a bad colour, a closing tag with nothing open, a '<' without '>' - stays in the text as it
// was written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/text/Font.h"

namespace engine {

struct TextRun {
    size_t begin = 0;  // byte range in StyledText::text
    size_t end = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
    int size = 0;  // font size set by a <size> tag; 0 = the label's own size
    constexpr bool operator==(const TextRun&) const = default;
};

struct StyledText {
    std::string text;           // the text without its tags
    std::vector<TextRun> runs;  // cover the text in order; neighbours differ in style or colour
};

class RichText {
public:
    static constexpr int kMaxTagSize = 512;

    // With richText false the source is taken as plain text in the base style and colour.
    static StyledText Parse(std::string_view source, FontStyle baseStyle, Color32 baseColor,
                            bool richText = true);
    // The same into `out`, whose text and runs keep their storage (labels parsed again and
    // again).
    static void Parse(std::string_view source, FontStyle baseStyle, Color32 baseColor,
                      bool richText, StyledText& out);
    // Reads "#RRGGBB" or "#RRGGBBAA" (optionally in double quotes); false for anything else.
    static bool ParseHexColor(std::string_view value, Color32& out);
    // Reads a size tag's value: digits (optionally in double quotes) from 1 to kMaxTagSize.
    static bool ParseSize(std::string_view value, int& out);
};

}  // namespace engine
