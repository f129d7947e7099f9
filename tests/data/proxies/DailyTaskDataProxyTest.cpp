/*
 * Checks how Load sorts daily task definitions into two maps, one by mission type and one by
 * level, with table order kept inside a group. A definition whose type or level is unusable is
 * logged and enters neither map. Load builds the maps anew from the tables it is given, so a
 * reload does not keep earlier entries.
 */
#include "data/proxies/DailyTaskDataProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"

namespace {

using Tintwork::DailyMissionLevel;
using Tintwork::DailyMissionType;
using Tintwork::DailyTaskConfig;
using Tintwork::TotalConfigData;
using Tintwork::FD::DailyTaskDataProxy;

std::vector<int32_t> Ids(const std::vector<DailyTaskConfig>& list) {
    std::vector<int32_t> ids;
    for (const auto& t : list) {
        ids.push_back(t.c_id);
    }
    return ids;
}

TEST(DailyTaskDataProxyTest, DefinitionsByTypeAndLevelInTableOrder) {
    TotalConfigData tables = content_test::LoadTables();
    DailyTaskDataProxy proxy([&] { return &tables; });
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());
    const auto& byType = proxy.dailyTasksRefType();
    const auto& byLevel = proxy.dailyTaskRefLevel();

    // Row 3 ("draw") is no task type; row 5's unknown level reads as easy.
    EXPECT_EQ(Ids(byType.at(DailyMissionType::color)), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(Ids(byType.at(DailyMissionType::login)), (std::vector<int32_t>{1}));
    // Row 1 is found by type but is in none of the easy, normal and hard groups, so the two maps
    // need not hold the same rows.
    EXPECT_EQ(Ids(byLevel.at(DailyMissionLevel::easy)), (std::vector<int32_t>{2, 5, 6}));
    EXPECT_EQ(Ids(byLevel.at(DailyMissionLevel::normal)), (std::vector<int32_t>{4}));
    // A type without definitions has no key, not an empty list. Look it up with count or find
    // first, because at() throws.
    EXPECT_EQ(byType.count(DailyMissionType::classPicture), 0u);
    EXPECT_EQ(byLevel.count(DailyMissionLevel::hard), 0u);
    EXPECT_EQ(byLevel.at(DailyMissionLevel::easy)[0].c_reward.at(0).count, 5);
}

TEST(DailyTaskDataProxyTest, UnusableDefinitionsAndMissingTable) {
    TotalConfigData tables;
    DailyTaskConfig good;
    good.c_id = 1;
    good.c_type = DailyMissionType::piece;
    DailyTaskConfig endType = good;
    endType.c_id = 2;
    // End is a value of the enum but is refused as a task type.
    endType.c_type = DailyMissionType::End;
    DailyTaskConfig badLevel = good;
    badLevel.c_id = 3;
    // Level 9 can only arise from a cast. Unlike the unknown level text that reads as easy, it
    // gets the row rejected.
    badLevel.c_level = static_cast<DailyMissionLevel>(9);
    tables.dailyTaskDatas = {good, endType, badLevel};

    DailyTaskDataProxy proxy([&] { return &tables; });
    engine::LogCapture cap;
    proxy.Load();
    EXPECT_EQ(Ids(proxy.dailyTasksRefType().at(DailyMissionType::piece)),
              (std::vector<int32_t>{1}));
    // Row 3 has a good type, yet its bad level keeps it out of the type map as well.
    EXPECT_EQ(proxy.dailyTasksRefType().size(), 1u);
    EXPECT_EQ(proxy.dailyTaskRefLevel().size(), 1u);
    // One error line for each rejected row, ids 2 and 3.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "DailyTaskDataProxy => __AddDailyTaskConfig, id = 2"));

    // A reload without a table empties both maps.
    tables.dailyTaskDatas.clear();
    // Drops the two earlier errors so that the next check sees the reload alone.
    cap.Clear();
    proxy.Load();
    // The message says that no daily task configuration was loaded. An empty table is logged as an
    // error, but the proxy still ends up done.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "没有加载到每日任务配置"));
    EXPECT_TRUE(proxy.dailyTasksRefType().empty());
    EXPECT_TRUE(proxy.dailyTaskRefLevel().empty());
    EXPECT_TRUE(proxy.IsDone());
}

}  // namespace
