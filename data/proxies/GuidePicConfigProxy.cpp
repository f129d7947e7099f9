/*
 * Copies the guide picture rows of the tables in use into a map by class name and answers lookups
 * from it.
 */
#include "GuidePicConfigProxy.h"

namespace Tintwork::FD {

GuidePicConfigProxy::GuidePicConfigProxy(std::function<const TotalConfigData*()> tables)
    : m_tables(std::move(tables)) {}

void GuidePicConfigProxy::Load() {
    // Starts a new map even when there are no tables, so a reload leaves none of the earlier rows.
    m_GuidePicConfig.emplace();
    const TotalConfigData* tables = m_tables ? m_tables() : nullptr;
    if (tables != nullptr) {
        for (const GuidePicConfig& row : tables->GuidePicDatas) {
            (*m_GuidePicConfig)[row.c_class] = row;
        }
    }
    m_IsDone = true;
}

std::optional<std::string> GuidePicConfigProxy::GetGuidePic(const std::string& className) const {
    if (className.empty() || !m_GuidePicConfig) {
        return std::nullopt;
    }
    const auto it = m_GuidePicConfig->find(className);
    if (it == m_GuidePicConfig->end()) {
        return std::nullopt;
    }
    return it->second.c_name;
}

std::optional<std::string> GuidePicConfigProxy::GetGuidePicDefault() const {
    return GetGuidePic(kDefaultClass);
}

std::optional<std::string> GuidePicConfigProxy::GetGuidePicNotExistUseDefult(
    const std::string& className) const {
    auto pic = GetGuidePic(className);
    // An entry with an empty picture name counts as missing here, although GetGuidePic returns it
    // as it stands.
    if (!pic || pic->empty()) {
        return GetGuidePicDefault();
    }
    return pic;
}

}  // namespace Tintwork::FD
