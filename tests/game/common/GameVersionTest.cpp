/*
 * Checks how GameVersion splits a version text into three numbers and what CompareVersion()
 * answers for low, high and malformed texts.
 */
#include "game/common/GameVersion.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using Tintwork::GameVersion;
using Tintwork::VersionCompareResult;
using Numbers = std::optional<std::array<int, 3>>;

TEST(GameVersionTest, ParseVersionReadsThreeNumberedParts) {
    struct Row {
        const char* text;
        Numbers expected;
    };
    // Fewer than three parts give no result, and a fourth is ignored. A bad part such as "5b"
    // counts as 0, yet "1.2.3-editor" is refused as a whole.
    const std::vector<Row> rows = {
        {"1.2.3", std::array<int, 3>{1, 2, 3}},
        {"1.x.3", std::array<int, 3>{1, 0, 3}},  // a part that is not an integer counts as 0
        {"10.20.30.40", std::array<int, 3>{10, 20, 30}},
        {"1..3", std::array<int, 3>{1, 0, 3}},
        {"1.2", std::nullopt},
        {"7", std::nullopt},
        {"", std::nullopt},
        {"1.2.3-editor", std::nullopt},
        {"editor_ver", std::nullopt},
        {"2.5b.1", std::array<int, 3>{2, 0, 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GameVersion::ParseVersion(row.text), row.expected) << row.text;
    }
}

TEST(GameVersionTest, CompareVersionAnswersEqualForEveryVersion) {
    GameVersion::Init();
    for (const char* text : {"0.0.1", "999.999.999", "1.0.0", "", "garbage", "1.2"}) {
        EXPECT_EQ(GameVersion::CompareVersion(text), VersionCompareResult::Equal) << text;
    }
    // After Init() the current version must have parsed, so the equal answers are not due to a
    // missing one.
    ASSERT_TRUE(GameVersion::currentVersionNumbers().has_value());
}

}  // namespace
