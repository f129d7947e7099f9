#include "runtime/Format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* pattern;
    std::string expected;
};

TEST(FormatTest, PlaceholdersAndSpecs) {
    const FormatCase cases[] = {
        {"picNameID = {0}, url = {1}", "picNameID = pic_7, url = http://h/a"},
        {"{1}{0}{1}", "http://h/apic_7http://h/a"},
        {"{2:D5}", "00042"},
        {"{3}", "0.5"},
        {"{3:F2}", "0.50"},
        {"{4}", "True"},
        {"{5}", "-3"},
        {"{{0}} {0}", "{0} pic_7"},
        {"{2:X4}", "002A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Game::Format(c.pattern, "pic_7", "http://h/a", 42, 0.5f, true, -3), c.expected)
            << c.pattern;
    }
}

TEST(FormatTest, BadPatternsAreShownAsTheyStand) {
    const char* bad[] = {"{", "a {0", "}", "{x}", "{9}", "{0:Q}", "{0:D999}", "{-1}", "{}"};
    for (const char* p : bad) {
        EXPECT_EQ(Game::Format(p, 1), p) << p;
    }
}

TEST(FormatTest, NumbersIgnoreTheCLocale) {
    EXPECT_EQ(Game::Format("{0}", 1234567.25), "1234567.25");
    EXPECT_EQ(Game::Format("{0:F1}", 2.25), "2.2");  // round-half-even of the binary value
    EXPECT_EQ(Game::NumberToText(3.0), "3");
}

}  // namespace
