#pragma once
// The weighted random tables of the configuration (sale of the day, reward wheel, pencils for
// a video), one sorted list per table type. A row's c_rate is cumulative: it covers the draws
// from the previous row's c_rate up to its own.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Tintwork::FD {

class RandomConfigProxy : public DataProxy {
public:
    using Table = std::vector<RandomConfig>;

    // tables: the configuration tables in use when Load runs.
    explicit RandomConfigProxy(std::function<const TotalConfigData*()> tables = {});

    // Groups the rows by type, each list sorted by c_rate (ties by id). Rows of no known type
    // or with a negative c_rate are skipped with an error line. Finishes inside the call.
    void Load() override;

    // None when the type has no rows; otherwise the live list, or with isClone a copy.
    std::shared_ptr<Table> GetRandomConfigs(RandomConfigType key, bool isClone) const;
    // One row drawn by the rows' own weights; none for a table without rows or whose total
    // weight is 0.
    std::optional<RandomConfig> RandomOneConfig(RandomConfigType type) const;

    // None until the first load.
    const std::optional<std::map<RandomConfigType, std::shared_ptr<Table>>>& randomConfig() const {
        return m_RandomConfig;
    }

    std::optional<std::map<RandomConfigType, std::shared_ptr<Table>>> m_RandomConfig;

private:
    std::function<const TotalConfigData*()> m_tables;
};

}  // namespace Tintwork::FD
