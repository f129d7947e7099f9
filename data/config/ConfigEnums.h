#pragma once
// Enumerations and the reward record that the configuration tables, the player save and the
// event hub share. Small on purpose: the hub headers include it from every layer.

#include <cstdint>

namespace Tintwork {

enum class DailyMissionType : int32_t {
    login = 0,
    piece = 1,
    color = 2,
    picture = 3,
    classPicture = 4,
    End = 5
};

enum class DailyMissionLevel : int32_t { login = 0, easy = 1, normal = 2, hard = 3, challenge = 4 };

enum class TokenType : int32_t { pencil = 0 };

// One reward of a daily task or an activity reward box: so many tokens of a kind.
struct DailyTaskReward {
    TokenType rewardTokenType = TokenType::pencil;
    int32_t count = 0;
    bool operator==(const DailyTaskReward&) const = default;
};

}  // namespace Tintwork
