#pragma once
// Where a line of text may wrap, by the Unicode line-breaking rules with dictionaries for the
// scripts that write words without spaces (Thai, Lao, Khmer, Burmese; Chinese and Japanese
// break between most characters, never before closing punctuation nor after opening
// punctuation). Korean keeps its words whole and breaks at spaces only, as Korean text is set.
//
// Offsets are byte offsets into the UTF-8 text: a line may start at each returned offset.
// 0 and the text's end are never returned; the list is ascending. Invalid UTF-8 is read as
// replacement characters. When the break rules cannot be loaded, lines break after spaces
// only (with one error line per thread).
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class LineBreak {
public:
    static std::vector<size_t> Opportunities(std::string_view utf8);
    // The same into `out` (emptied first; its storage is kept for the next text).
    static void Opportunities(std::string_view utf8, std::vector<size_t>& out);
    // The fallback on its own: a line may start after every run of spaces.
    static std::vector<size_t> AfterSpaces(std::string_view utf8);
    static void AfterSpaces(std::string_view utf8, std::vector<size_t>& out);
};

}  // namespace engine
