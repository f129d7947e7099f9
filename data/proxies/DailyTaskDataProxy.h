#pragma once
// The daily-task definitions of the configuration, indexed by task type and by level. The
// rules of dealing, progress and rewards belong to the player's task data, which reads the
// definitions by level from here.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"

#include <functional>
#include <map>
#include <vector>

namespace Tintwork::FD {

class DailyTaskDataProxy : public DataProxy {
public:
    // tables: the configuration tables in use when Load runs.
    explicit DailyTaskDataProxy(std::function<const TotalConfigData*()> tables = {});

    // Finishes inside the call. A definition whose type or level is not one of the known values
    // is skipped with an error line.
    void Load() override;

    // Definitions per type / per level, in table order; a type or level without definitions has
    // no key.
    const std::map<DailyMissionType, std::vector<DailyTaskConfig>>& dailyTasksRefType() const {
        return m_DailyTasksRefType;
    }
    const std::map<DailyMissionLevel, std::vector<DailyTaskConfig>>& dailyTaskRefLevel() const {
        return m_DailyTaskRefLevel;
    }

    std::map<DailyMissionType, std::vector<DailyTaskConfig>> m_DailyTasksRefType;
    std::map<DailyMissionLevel, std::vector<DailyTaskConfig>> m_DailyTaskRefLevel;

private:
    void __AddDailyTaskConfig(const DailyTaskConfig& config);

    std::function<const TotalConfigData*()> m_tables;
};

}  // namespace Tintwork::FD
