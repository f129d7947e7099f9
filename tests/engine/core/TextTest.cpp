/*
 * Runs the trimming function over a table of texts and compares each result with the expected one,
 * naming the failing row.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct TrimCase {
    const char* name;
    // A string with an explicit length can hold the NUL row, which a plain C string would cut at
    // its first byte.
    std::string text;
    std::string_view trimmed;
};

TEST(Text, TrimSpaceRemovesAsciiWhiteSpaceAtBothEndsOnly) {
    const TrimCase cases[] = {
        {"nothing to trim", "abc", "abc"},
        {"both ends", " \t abc \r\n", "abc"},
        {"inner spaces stay", "  a b\tc  ", "a b\tc"},
        {"vertical tab and form feed", "\v\fabc\f\v", "abc"},
        {"only spaces", " \t\r\n ", ""},
        {"empty", "", ""},
        {"NUL is not space", std::string("\0a\0", 3), std::string_view("\0a\0", 3)},
        {"non-ASCII bytes stay", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::TrimSpace(c.text), c.trimmed);
    }
}

}  // namespace
