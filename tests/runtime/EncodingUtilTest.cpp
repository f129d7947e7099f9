#include "runtime/EncodingUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game::EncodingUtil;

TEST(EncodingUtil, WrittenTextStartsWithTheFirstCharacterNeverAMark) {
    const auto encoding = EncodingUtil::UTF8();
    EXPECT_TRUE(encoding.GetPreamble().empty());
    const std::string text = "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5";  // "été 日"
    const auto bytes = encoding.GetBytes(text);
    ASSERT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes[0], 0xC3);
    EXPECT_EQ(bytes[1], 0xA9);
    EXPECT_EQ(encoding.GetString(bytes), text);
}

TEST(EncodingUtil, ReadingDropsALeadingMarkOnly) {
    const auto encoding = EncodingUtil::UTF8();
    EXPECT_EQ(encoding.GetString(std::string_view("\xEF\xBB\xBF{\"a\":1}")), "{\"a\":1}");
    // a mark inside the text is a character like any other
    EXPECT_EQ(encoding.GetString(std::string_view("a\xEF\xBB\xBF")), "a\xEF\xBB\xBF");
    EXPECT_EQ(EncodingUtil::StripByteOrderMark("\xEF\xBB\xBFx"), "x");
    EXPECT_EQ(EncodingUtil::StripByteOrderMark("\xEF\xBBx"), "\xEF\xBBx");
}

TEST(EncodingUtil, MalformedBytesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80z", "a" + fffd + "z"},
        {"truncated two-byte at end", "a\xC3", "a" + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"invalid lead byte", "\xFF", fffd},
        {"largest code point kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"four-byte emoji kept", "\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8"},
    };
    for (const auto& c : cases) {
        const std::string out = EncodingUtil::UTF8().GetString(c.bytes);
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_TRUE(EncodingUtil::IsValidUtf8(out)) << c.name;
        EXPECT_EQ(EncodingUtil::IsValidUtf8(c.bytes), c.bytes == c.text) << c.name;
    }
}

}  // namespace
