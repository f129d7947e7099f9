#pragma once
// The global settings table: free-form texts under numeric ids (configuration version, class
// order, contact e-mail, reward-box amounts, the cap on video pencils), with typed readers that
// fall back to built-in values when a setting is missing or malformed.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Tintwork::FD {

class GlobalDataProxy : public DataProxy {
public:
    // Ids of the settings in use.
    static constexpr int32_t kIdVersion = 0;
    static constexpr int32_t kIdClasses = 1;
    static constexpr int32_t kIdContactMail = 1000;
    static constexpr int32_t kIdContactSubject = 1002;
    static constexpr int32_t kIdContactBody = 1003;
    static constexpr int32_t kIdRewardBoxes = 2001;
    static constexpr int32_t kIdVideoPencilCap = 2002;
    static constexpr std::array<int32_t, 3> kDefaultRewardBoxes = {3, 5, 7};

    // source: the tables in use when Load runs (the configuration proxy's choice).
    explicit GlobalDataProxy(std::function<const TotalConfigData*()> source = {});

    // Fills the map from the tables in use; finishes inside the call.
    void Load() override;
    // The same from given tables (none leaves the map empty).
    void LoadFrom(const TotalConfigData* tables);

    // The row of the id, or none.
    const GlobalConfig* GetGlobalConfig(int32_t id) const;
    // c_data with every backslash-n turned into a line break; none without a row.
    std::optional<std::string> GetGlobalConfigStr(int32_t id) const;
    // c_data read as a decimal integer; none without a row or for another text.
    std::optional<int32_t> GetGlobalConfigInt(int32_t id) const;

    // Setting 2001: three non-negative integers separated by commas, else the built-in 3, 5, 7
    // (with an error line when a row is there but cannot be used).
    std::array<int32_t, 3> GetRewardBoxPencils() const;
    // Setting 2002 as a non-negative integer, else the caller's own cap.
    int32_t GetVideoPencilCap(int32_t fallback) const;
    // Setting 1: the configured class order, comma-separated, empty parts kept. Empty without
    // the setting.
    std::vector<std::string> GetPictureClasses() const;

    // The version of a set of tables: setting 0 as a decimal integer, read from the tables
    // directly; none when it is missing or not an integer.
    static std::optional<int32_t> GetConfigVersion(const TotalConfigData& tables);
    // Backslash followed by "n" becomes a line break.
    static std::string ExpandLineBreaks(const std::string& text);

    std::map<int32_t, GlobalConfig> m_GlobalConfigDic;

private:
    std::function<const TotalConfigData*()> m_source;
};

}  // namespace Tintwork::FD
