/*
 * Sorts the daily-task definitions into two indexes, one by type and one by level. Load empties
 * both and passes each table row to __AddDailyTaskConfig, which either stores a copy in both or
 * rejects the row.
 */
#include "DailyTaskDataProxy.h"

#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Tintwork::FD {

namespace {

// A range test on the number, as a converted enum can hold a value without a name. It treats
// everything from login to classPicture as known, so a new type numbered outside that span needs
// the bounds changed.
bool KnownType(DailyMissionType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= static_cast<int32_t>(DailyMissionType::login) &&
           v <= static_cast<int32_t>(DailyMissionType::classPicture);
}

bool KnownLevel(DailyMissionLevel level) {
    const auto v = static_cast<int32_t>(level);
    return v >= static_cast<int32_t>(DailyMissionLevel::login) &&
           v <= static_cast<int32_t>(DailyMissionLevel::challenge);
}

}  // namespace

DailyTaskDataProxy::DailyTaskDataProxy(std::function<const TotalConfigData*()> tables)
    : m_tables(std::move(tables)) {}

void DailyTaskDataProxy::Load() {
    m_DailyTasksRefType.clear();
    m_DailyTaskRefLevel.clear();
    const TotalConfigData* tables = m_tables ? m_tables() : nullptr;
    if (tables == nullptr || tables->dailyTaskDatas.empty()) {
        // The message says that no daily task configuration was loaded. The proxy still finishes
        // below, so a job waiting on it is not held up.
        engine::Log::Error("没有加载到每日任务配置");
    } else {
        for (const DailyTaskConfig& config : tables->dailyTaskDatas) {
            __AddDailyTaskConfig(config);
        }
    }
    m_IsDone = true;
}

void DailyTaskDataProxy::__AddDailyTaskConfig(const DailyTaskConfig& config) {
    // The task data deals by level and counts progress by type; a value outside both lists
    // would be dealt and never be completed.
    if (!KnownType(config.c_type) || !KnownLevel(config.c_level)) {
        engine::Log::Error(Game::Format(
            "DailyTaskDataProxy => __AddDailyTaskConfig, id = {0} has type {1} and level {2}, "
            "skipped",
            config.c_id, static_cast<int32_t>(config.c_type),
            static_cast<int32_t>(config.c_level)));
        return;
    }
    // operator[] creates the vector on the first definition, which is why an unused type or level
    // has no key. Both pushes belong together, so the two indexes hold the same definitions.
    m_DailyTasksRefType[config.c_type].push_back(config);
    m_DailyTaskRefLevel[config.c_level].push_back(config);
}

}  // namespace Tintwork::FD
