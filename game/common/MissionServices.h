#pragma once
// What the daily tasks need of the rest of the game: the clock, the definitions, the catalogue,
// the wallet, the random tables and analytics. A service left empty is answered by the data
// manager through the facade (the neutral answer when the manager is missing); tests and the
// headless runner fill the table to choose every answer.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "data/config/DateTime.h"
#include "game/common/UIResponseArgs.h"

namespace Tintwork {

struct MissionServices {
    // The exact current time by the network clock.
    std::function<DateTime()> now;
    // The daily-task definitions by level, in table order; none when there are none.
    std::function<std::optional<std::map<DailyMissionLevel, std::vector<DailyTaskConfig>>>()>
        definitionsByLevel;
    // The names of the catalogue's picture classes, in configured order.
    std::function<std::vector<std::string>()> pictureClassNames;
    // How many pictures of the class the player has not finished; none when the class has no
    // picture list.
    std::function<std::optional<int>(const std::string& className)> unfinishedPictureCount;
    // The text of a global setting, none without its row.
    std::function<std::optional<std::string>(int id)> globalConfigStr;
    // Pays a one-time reward into the wallet under its key; true when it is paid (now or
    // before), false when nothing could be paid.
    std::function<bool(const std::string& grantKey, TokenType type, int amount)> payOnce;
    // The rows of the sale table, ascending by cumulative weight.
    std::function<std::vector<RandomConfig>()> saleRows;
    // The ids of every catalogue picture that can be unlocked with pencils, in catalogue order.
    std::function<std::vector<std::string>()> pencilPictures;
    // Sends one daily-task analytics record.
    std::function<void(const RecordDailyTaskArgs&)> recordDailyTask;
};

}  // namespace Tintwork
