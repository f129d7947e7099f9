#pragma once
// For each picture class, the picture a new player is sent to first; the class "default" is
// the general fallback. The named picture is answered whether or not the catalogue holds it.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Tintwork::FD {

class GuidePicConfigProxy : public DataProxy {
public:
    static constexpr const char* kDefaultClass = "default";

    // tables: the configuration tables in use when Load runs.
    explicit GuidePicConfigProxy(std::function<const TotalConfigData*()> tables = {});

    // Later rows of a class replace earlier ones; finishes inside the call.
    void Load() override;

    // The picture of the class; none for an empty name, before loading, or without an entry.
    std::optional<std::string> GetGuidePic(const std::string& className) const;
    std::optional<std::string> GetGuidePicDefault() const;
    // The class's picture, or the default one when the class has none (or an empty one).
    std::optional<std::string> GetGuidePicNotExistUseDefult(const std::string& className) const;

    std::optional<std::map<std::string, GuidePicConfig>> m_GuidePicConfig;

private:
    std::function<const TotalConfigData*()> m_tables;
};

}  // namespace Tintwork::FD
