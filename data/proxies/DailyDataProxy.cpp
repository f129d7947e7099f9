/*
 * Builds the calendar of daily pictures from the configuration tables and answers lookups by day
 * or by picture. LoadDaily filters the rows into a list and two maps that share the same entries,
 * then sorts the list by date. DayKey serves both storing and looking up, so a date finds its
 * entry only while both sides use the same conversion. The range is read from the two ends of the
 * sorted list.
 */
#include "DailyDataProxy.h"

#include "data/config/DataExtension.h"
#include "engine/core/Log.h"
#include "game/common/GameUtil.h"
#include "runtime/Format.h"

#include <algorithm>
#include <ctime>

namespace Tintwork::FD {

DailyDataProxy::DailyDataProxy(std::function<const TotalConfigData*()> tables)
    : m_tables(std::move(tables)) {}

void DailyDataProxy::Load() {
    LoadDaily();
    m_IsDone = true;
}

int64_t DailyDataProxy::DayKey(int32_t year, int32_t month, int32_t day) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2 and 5.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    return GameUtil::GetTimestampFromLocalDateTime(local);
}

void DailyDataProxy::LoadDaily() {
    // All three containers are emptied before the tables are checked, so a load without rows
    // leaves an empty calendar and not the previous one.
    m_DailyDataList.clear();
    m_DailyDataDic_DateKey.clear();
    m_DailyDataDic_PicNameIDKey.clear();
    const TotalConfigData* tables = m_tables ? m_tables() : nullptr;
    if (tables == nullptr || tables->dailyDatas.empty()) {
        return;
    }
    for (const auto& entry : tables->dailyDatas) {
        if (entry == nullptr || !DataExtension::IsDateValid(entry.get())) {
            continue;
        }
        const int64_t key = DayKey(entry->date.year, entry->date.month, entry->date.day);
        // Both duplicate checks come before the first insert, so a rejected row reaches none of
        // the containers and they keep holding the same entries. The earlier table row wins: a
        // second row for a day is dropped even if its picture is new.
        if (m_DailyDataDic_DateKey.count(key) != 0) {
            engine::Log::Warning(Game::Format(
                "DailyDataProxy: LoadDaily(): the same key in m_DailyDataDic_DateKey! date = {0}, "
                "timestamp = {1}",
                entry->date.ToString(), key));
            continue;
        }
        if (m_DailyDataDic_PicNameIDKey.count(entry->picNameID) != 0) {
            engine::Log::Warning(Game::Format(
                "DailyDataProxy: LoadDaily(): the same key in m_DailyDataDic_PicNameIDKey! "
                "picNameID = {0}",
                entry->picNameID));
            continue;
        }
        m_DailyDataDic_DateKey.emplace(key, entry);
        m_DailyDataDic_PicNameIDKey.emplace(entry->picNameID, entry);
        m_DailyDataList.push_back(entry);
    }
    // Each day occurs once, so the order is total; the id settles what cannot happen anyway.
    std::sort(m_DailyDataList.begin(), m_DailyDataList.end(), [](const auto& a, const auto& b) {
        if (a->date != b->date) {
            return a->date < b->date;
        }
        return a->c_id < b->c_id;
    });
}

std::shared_ptr<DailyConfig> DailyDataProxy::GetDailyData(int32_t year, int32_t month,
                                                          int32_t day) const {
    // The key's time conversion would roll 30 February over into March.
    if (!DateTime::IsValidDate(year, month, day)) {
        // For example, 30 February 2023 would otherwise answer with the entry of 2 March.
        return nullptr;
    }
    const auto it = m_DailyDataDic_DateKey.find(DayKey(year, month, day));
    return it == m_DailyDataDic_DateKey.end() ? nullptr : it->second;
}

std::shared_ptr<DailyConfig> DailyDataProxy::GetDailyData(const std::string& picNameID) const {
    if (picNameID.empty()) {
        return nullptr;
    }
    const auto it = m_DailyDataDic_PicNameIDKey.find(picNameID);
    return it == m_DailyDataDic_PicNameIDKey.end() ? nullptr : it->second;
}

std::optional<DailyRangeInfo> DailyDataProxy::GetDailyRange() const {
    if (m_DailyDataList.empty()) {
        return std::nullopt;
    }
    // Depends on the sort at the end of LoadDaily: front() is the earliest day and back() the
    // latest. With a single entry both are the same date.
    return DailyRangeInfo{m_DailyDataList.front()->date, m_DailyDataList.back()->date};
}

}  // namespace Tintwork::FD
