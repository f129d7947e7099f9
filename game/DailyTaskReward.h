#pragma once
// One reward of a daily task or an activity reward box: so many tokens of a kind.
// A value record, copied wherever it goes.

#include "game/HubEnums.h"

namespace Tintwork {

struct DailyTaskReward {
    TokenType rewardTokenType = TokenType::pencil;
    int count = 0;
};

}  // namespace Tintwork
