#pragma once
// The extra configuration: switches and numbers for ads, the rating prompt and the paint-pot
// offer, held as text. Built-in defaults are loaded at start-up; the host may replace them key
// by key at any time by pushing the server configuration. Every change is announced with
// GameResponse::Common::onRefreshExtraConfig, on which readers read their values again.
// Pushed values are not stored: each start begins from the defaults.
//
// It also counts the player's active days at start-up and, once the data are loaded, records
// the app version the player last started. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "platform/SDKManager.h"
#include "runtime/Singleton.h"

namespace Tintwork {

class ExtraConfigManager : public Game::Singleton<ExtraConfigManager>, public engine::Lifetime {
public:
    ExtraConfigManager() = default;
    ExtraConfigManager(const ExtraConfigManager&) = delete;
    ExtraConfigManager& operator=(const ExtraConfigManager&) = delete;

    // Keys whose server value is a comma-separated list of sub key / value pairs.
    static bool IsGroupedKey(std::string_view key);

    // none when either argument is empty or the value is absent
    std::optional<std::string> GetConfigStr(const std::string& key,
                                            const std::string& subKey) const;
    std::optional<std::string> GetConfigStr_NoSubKey(const std::string& key) const;
    // The value as a decimal integer (a leading plus allowed); none when absent or not one.
    std::optional<int> GetIntValue(const std::string& key, const std::string& subKey) const;
    static std::optional<int> ParseInt(std::string_view text);
    // Store the value in result when it is present and a decimal integer; otherwise leave it.
    void GetInt(const std::string& key, const std::string& subKey, int& result) const;
    void GetInt_NoSubKey(const std::string& key, int& result) const;

    void AddConfig(const std::string& key, const std::string& subKey, const std::string& value);
    void AddConfig_NoSubKey(const std::string& key, const std::string& value);

    // Takes one server value apart; a malformed grouped value is ignored whole.
    void ParseAdConfigStr(const std::string& key, const std::string& text, bool hasSubKey);
    void OnSDKReceiveServerConfig(const SDK::SDKManager::ServerConfig* config);

    void CheckActiveDay();
    void InitDefaultConfig();
    void ProcessGameVersionEvent();
    void SendAccountIdEvent();

protected:
    void OnInit() override;

private:
    void OnDataInitFinish();

    std::map<std::string, std::map<std::string, std::string>> m_AdConfig_SubKey_Dic;
    std::map<std::string, std::string> m_AdConfig_NoSubKey_Dic;
};

}  // namespace Tintwork
