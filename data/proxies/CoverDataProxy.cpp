/*
 * Copies the configured covers at Load and draws a random selection from them on demand.
 * GetTodayCoverList makes its draw through CreateTodayCoverList and keeps it in m_TodayCoverList.
 * The draw asks the catalogue for each picture, so the catalogue has to be set before the first
 * request.
 */
#include "CoverDataProxy.h"

#include "data/config/DataExtension.h"
#include "data/config/DataRandom.h"

#include <algorithm>

namespace Tintwork::FD {

CoverDataProxy::CoverDataProxy(std::function<const TotalConfigData*()> tables,
                               const IPicCatalogue* catalogue)
    : m_tables(std::move(tables)), m_catalogue(catalogue) {}

void CoverDataProxy::Load() {
    const TotalConfigData* tables = m_tables ? m_tables() : nullptr;
    if (tables != nullptr) {
        m_CoverConfigList = tables->coverDatas;
    }
    m_IsDone = true;
}

std::shared_ptr<const std::vector<CoverConfig>> CoverDataProxy::GetTodayCoverList() {
    if (m_CoverConfigList.empty()) {
        return nullptr;
    }
    // An empty draw is kept as well, since only a null pointer triggers a new one.
    if (m_TodayCoverList == nullptr) {
        m_TodayCoverList = std::make_shared<const std::vector<CoverConfig>>(
            CreateTodayCoverList(kTodayCoverCount));
    }
    return m_TodayCoverList;
}

std::vector<CoverConfig> CoverDataProxy::CreateTodayCoverList(int count) const {
    std::vector<CoverConfig> result;
    if (m_catalogue == nullptr || count <= 0) {
        return result;
    }
    std::vector<CoverConfig> candidates;
    for (const CoverConfig& cover : m_CoverConfigList) {
        const auto picture = m_catalogue->GetPicData(cover.picNameID);
        if (picture != nullptr && DataExtension::IsDateValid(picture.get())) {
            candidates.push_back(cover);
        }
    }
    // The smallest of three limits: 10 candidates, 3 catalogue pictures and a count of 4 give 3. A
    // negative picture total is raised to 0 first, as the cast to size_t would make it huge.
    const size_t n = std::min(
        {candidates.size(), static_cast<size_t>(std::max(m_catalogue->GetTotalPicCount(false), 0)),
         static_cast<size_t>(count)});
    result.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const int index = DataRandom::Range(0, static_cast<int>(candidates.size()));
        result.push_back(candidates[static_cast<size_t>(index)]);
        // Removing the drawn row keeps it from being drawn twice. n never exceeds the candidates,
        // so the list cannot run empty before a draw.
        candidates.erase(candidates.begin() + index);
    }
    return result;
}

}  // namespace Tintwork::FD
