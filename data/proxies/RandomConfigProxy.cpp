/*
 * Groups the configured rows into one list per type, ordered by cumulative c_rate, and draws
 * single rows from those lists. Both lookups give none until Load has run. RandomOneConfig takes
 * the live list from GetRandomConfigs, turns the cumulative rates back into one weight per row and
 * leaves the draw itself to DataRandom::ByWeight.
 */
#include "RandomConfigProxy.h"

#include "data/config/DataRandom.h"
#include "engine/core/Log.h"
#include "runtime/Format.h"

#include <algorithm>

namespace Tintwork::FD {

RandomConfigProxy::RandomConfigProxy(std::function<const TotalConfigData*()> tables)
    : m_tables(std::move(tables)) {}

void RandomConfigProxy::Load() {
    // Replaces the map even when there are no tables, so a finished load without rows differs from
    // no load at all, and a second Load does not append to old lists.
    m_RandomConfig.emplace();
    const TotalConfigData* tables = m_tables ? m_tables() : nullptr;
    if (tables != nullptr && tables->randomDatas) {
        for (const RandomConfig& row : *tables->randomDatas) {
            if (row.type == RandomConfigType::inVaild) {
                engine::Log::Error(Game::Format(
                    "RandomConfigProxy: Load(): row id = {0} has no known table type, skipped",
                    row.c_id));
                continue;
            }
            if (row.c_rate < 0) {
                engine::Log::Error(
                    Game::Format("RandomConfigProxy: Load(): row id = {0} has c_rate {1}, skipped",
                                 row.c_id, row.c_rate));
                continue;
            }
            auto& list = (*m_RandomConfig)[row.type];
            if (list == nullptr) {
                list = std::make_shared<Table>();
            }
            list->push_back(row);
        }
    }
    for (auto& [type, list] : *m_RandomConfig) {
        // Of rows with equal rates only the first can have a weight above 0, so the id decides
        // which one that is.
        std::sort(list->begin(), list->end(), [](const RandomConfig& a, const RandomConfig& b) {
            if (a.c_rate != b.c_rate) {
                return a.c_rate < b.c_rate;
            }
            return a.c_id < b.c_id;
        });
    }
    m_IsDone = true;
}

std::shared_ptr<RandomConfigProxy::Table> RandomConfigProxy::GetRandomConfigs(RandomConfigType key,
                                                                              bool isClone) const {
    if (!m_RandomConfig) {
        return nullptr;
    }
    const auto it = m_RandomConfig->find(key);
    if (it == m_RandomConfig->end() || it->second == nullptr || it->second->empty()) {
        return nullptr;
    }
    // A live list taken before a reload stays valid for its holder but no longer feeds the draws.
    return isClone ? std::make_shared<Table>(*it->second) : it->second;
}

std::optional<RandomConfig> RandomConfigProxy::RandomOneConfig(RandomConfigType type) const {
    const auto list = GetRandomConfigs(type, false);
    if (list == nullptr) {
        return std::nullopt;
    }
    // Each row's own weight is its share of the cumulative rate. The live list can be edited by
    // its holder, so nothing here relies on it still being sorted or non-negative.
    std::vector<int> weights;
    weights.reserve(list->size());
    int previous = 0;
    for (const RandomConfig& row : *list) {
        // Rates 10, 30, 30, 100 give weights 10, 20, 0, 70. A list edited to 30, 10, 50 gives 30,
        // 0, 20: a falling rate counts as 0 instead of going negative.
        const int rate = std::max(row.c_rate, previous);
        weights.push_back(rate - previous);
        previous = rate;
    }
    const int index = DataRandom::ByWeight(weights);
    if (index < 0) {
        engine::Log::Error(Game::Format(
            "RandomConfigProxy: RandomOneConfig(): table {0} has no weight to draw from",
            static_cast<int32_t>(type)));
        return std::nullopt;
    }
    return (*list)[static_cast<size_t>(index)];
}

}  // namespace Tintwork::FD
