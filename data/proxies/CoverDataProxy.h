#pragma once
// The cover pictures of the home screen: up to four drawn at random once per run from the
// configured covers whose picture is in the catalogue and inside its date window today.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"
#include "IPicCatalogue.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tintwork::FD {

class CoverDataProxy : public DataProxy {
public:
    static constexpr int kTodayCoverCount = 4;

    // tables: the configuration tables in use when Load runs; catalogue: the picture
    // catalogue asked at the draw (none: no cover qualifies).
    explicit CoverDataProxy(std::function<const TotalConfigData*()> tables = {},
                            const IPicCatalogue* catalogue = nullptr);

    void Load() override;
    void SetCatalogue(const IPicCatalogue* catalogue) { m_catalogue = catalogue; }

    // None without covers; otherwise this run's draw, made on the first call and the same list
    // on every later one.
    std::shared_ptr<const std::vector<CoverConfig>> GetTodayCoverList();
    // A new draw of at most count distinct qualifying covers.
    std::vector<CoverConfig> CreateTodayCoverList(int count) const;

    std::vector<CoverConfig> m_CoverConfigList;
    std::shared_ptr<const std::vector<CoverConfig>> m_TodayCoverList;

private:
    std::function<const TotalConfigData*()> m_tables;
    const IPicCatalogue* m_catalogue;
};

}  // namespace Tintwork::FD
