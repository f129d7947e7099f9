#pragma once
// The calendar of daily pictures: one picture per day, the days up to today only. Read once
// per run from the configuration in use; a day that begins while the app runs waits for the
// next start.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tintwork::FD {

class DailyDataProxy : public DataProxy {
public:
    // tables: the configuration tables in use when Load runs. Today comes from the date rules'
    // context (DataExtension).
    explicit DailyDataProxy(std::function<const TotalConfigData*()> tables = {});

    void Load() override;

    // The entry of that day; none for no entry or an impossible date.
    std::shared_ptr<DailyConfig> GetDailyData(int32_t year, int32_t month, int32_t day) const;
    // The entry of that picture; none for an empty id or no entry.
    std::shared_ptr<DailyConfig> GetDailyData(const std::string& picNameID) const;
    // The first and last day of the calendar; none when it is empty.
    std::optional<DailyRangeInfo> GetDailyRange() const;

    // Seconds since 1970 of the day's local midnight: the key of a day.
    static int64_t DayKey(int32_t year, int32_t month, int32_t day);

    std::vector<std::shared_ptr<DailyConfig>> m_DailyDataList;
    std::map<int64_t, std::shared_ptr<DailyConfig>> m_DailyDataDic_DateKey;
    std::map<std::string, std::shared_ptr<DailyConfig>> m_DailyDataDic_PicNameIDKey;

private:
    void LoadDaily();

    std::function<const TotalConfigData*()> m_tables;
};

}  // namespace Tintwork::FD
