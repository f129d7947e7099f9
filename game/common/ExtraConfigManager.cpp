/*
 * Keeps remote-tunable settings as text in two maps, one keyed by group and sub-key and one by a
 * single key, and handles a few start-up tasks beside them. OnInit counts the active day, fills
 * the built-in defaults and then subscribes to two events. A server config later overwrites
 * matching entries, and the data-ready event triggers the version and account-id statistics.
 * Numbers are parsed only when read, so a malformed value is stored but gives no integer. Both the
 * defaults and each server config end by raising the refresh event, whose flag tells listeners
 * which of the two it was.
 */
#include "ExtraConfigManager.h"

#include <charconv>
#include <chrono>
#include <vector>

#include "GamePrefs.h"
#include "GameResponse.h"
#include "GameVersion.h"
#include "GlobalData.h"
#include "data/config/ConfigParser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/StatisticsHelper.h"

namespace Tintwork {

namespace {

// Server keys whose value is a list of sub-key and value pairs; any other key is stored whole in
// the single-key map. "bucket" has no entry in kDefaults, so looking it up answers none until a
// value is added.
constexpr const char* kGroupedKeys[] = {"AdControl", "RewardAdControl", "PopupAdControl", "Rate",
                                        "bucket"};

struct DefaultValue {
    const char* key;
    const char* subKey;
    const char* value;
};

// In group order: the readers rely on every group being present from the start.
constexpr DefaultValue kDefaults[] = {
    {"AdControl", "Switch", "1"},
    {"AdControl", "FirstPic", "1"},
    {"AdControl", "OnTime", "300"},
    {"AdControl", "StartPic", "1"},
    {"AdControl", "OffTime", "300"},
    {"AdControl", "Entry", "0"},
    {"RewardAdControl", "Switch", "1"},
    {"RewardAdControl", "Time", "30"},
    {"PopupAdControl", "Switch", "1"},
    {"PopupAdControl", "OnTime", "240"},
    {"PopupAdControl", "PaintTime", "90"},
    {"PopupAdControl", "Times", "2"},
    {"PopupAdControl", "Duration", "10"},
    {"Rate", "RateSwitch", "1"},
    {"Rate", "FirstRate", "5"},
    {"Rate", "LoopRate", "3"},
};

constexpr const char* kAccountIdSentKey = "event_HasSendAccountId";

}  // namespace

// Accepts the text only if all of it is one decimal int: "+30" gives 30, while "30s", " 30", a
// lone "+" and a number too large for int give none.
std::optional<int> ExtraConfigManager::ParseInt(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars rejects a leading plus, so it is stepped over here.
    if (*first == '+') {
        ++first;  // a leading plus is a decimal integer too
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

bool ExtraConfigManager::IsGroupedKey(std::string_view key) {
    for (const char* grouped : kGroupedKeys) {
        if (key == grouped) {
            return true;
        }
    }
    return false;
}

// The order matters: the defaults are written before the server handler is attached, so they can't
// replace values that handler has stored.
void ExtraConfigManager::OnInit() {
    CheckActiveDay();
    InitDefaultConfig();
    SDK::SDKManager::onSDKReceiveServerConfig.AddWeak(
        this,
        [this](const SDK::SDKManager::ServerConfig* config) { OnSDKReceiveServerConfig(config); });
    GameResponse::Common::onDataInitFinish.AddWeak(
        this, [this](DataInitFinishArgs&) { OnDataInitFinish(); });
}

std::optional<std::string> ExtraConfigManager::GetConfigStr(const std::string& key,
                                                            const std::string& subKey) const {
    if (key.empty() || subKey.empty()) {
        return std::nullopt;
    }
    const auto group = m_AdConfig_SubKey_Dic.find(key);
    if (group == m_AdConfig_SubKey_Dic.end()) {
        return std::nullopt;
    }
    const auto value = group->second.find(subKey);
    if (value == group->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::optional<std::string> ExtraConfigManager::GetConfigStr_NoSubKey(const std::string& key) const {
    if (key.empty()) {
        return std::nullopt;
    }
    const auto value = m_AdConfig_NoSubKey_Dic.find(key);
    if (value == m_AdConfig_NoSubKey_Dic.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::optional<int> ExtraConfigManager::GetIntValue(const std::string& key,
                                                   const std::string& subKey) const {
    const auto text = GetConfigStr(key, subKey);
    return text ? ParseInt(*text) : std::nullopt;
}

// Leaves result untouched when the entry is absent or not a number, so callers can preset their
// own fallback.
void ExtraConfigManager::GetInt(const std::string& key, const std::string& subKey,
                                int& result) const {
    if (const auto value = GetIntValue(key, subKey)) {
        result = *value;
    }
}

void ExtraConfigManager::GetInt_NoSubKey(const std::string& key, int& result) const {
    if (const auto text = GetConfigStr_NoSubKey(key)) {
        if (const auto value = ParseInt(*text)) {
            result = *value;
        }
    }
}

void ExtraConfigManager::AddConfig(const std::string& key, const std::string& subKey,
                                   const std::string& value) {
    m_AdConfig_SubKey_Dic[key][subKey] = value;
}

void ExtraConfigManager::AddConfig_NoSubKey(const std::string& key, const std::string& value) {
    m_AdConfig_NoSubKey_Dic[key] = value;
}

// Merges into the stored values rather than replacing a group: "OnTime,200" under AdControl
// changes OnTime and keeps Switch at "1". An empty text changes nothing.
void ExtraConfigManager::ParseAdConfigStr(const std::string& key, const std::string& text,
                                          bool hasSubKey) {
    if (text.empty()) {
        return;
    }
    if (!hasSubKey) {
        AddConfig_NoSubKey(key, text);
        return;
    }
    const std::vector<std::string> pieces = FD::ConfigParser::Split(text, ',', false);
    // An odd number of pieces would leave a sub-key without its value and make the loop read past
    // the end, so the whole text is refused before anything is stored.
    if (pieces.empty() || pieces.size() % 2 != 0) {
        engine::Log::Warning("ExtraConfigManager: the value of " + key +
                             " is not a list of pairs; kept the earlier values");
        return;
    }
    for (size_t i = 0; i < pieces.size(); i += 2) {
        AddConfig(key, pieces[i], pieces[i + 1]);
    }
}

void ExtraConfigManager::OnSDKReceiveServerConfig(const SDK::SDKManager::ServerConfig* config) {
    if (config == nullptr) {
        return;
    }
    for (const auto& [key, value] : *config) {
        ParseAdConfigStr(key, value, IsGroupedKey(key));
    }
    // Raised once after the loop, so listeners read the complete new set and not a half-applied
    // one.
    Hub::Raise(GameResponse::Common::onRefreshExtraConfig,
               RefreshExtraConfigArgs{.isOnInitDefaultData = false});
}

void ExtraConfigManager::CheckActiveDay() {
    // Must be read before the count goes up below, or a first run would no longer show as zero.
    if (Game::GlobalData::activeDayCount() == 0) {
        Game::GlobalData::isNewUser = true;
    }
    const auto today = Game::GlobalData::LocalToday();
    const auto last = Game::GlobalData::lastLoginDateTime();
    // The stored date has no time of day, so a whole day means a later calendar date.
    if (std::chrono::sys_days{today} - std::chrono::sys_days{last} >= std::chrono::days{1}) {
        Game::GlobalData::activeDayCount(Game::GlobalData::activeDayCount() + 1);
        Game::GlobalData::lastLoginDateTime(today);
    }
}

void ExtraConfigManager::InitDefaultConfig() {
    for (const DefaultValue& entry : kDefaults) {
        AddConfig(entry.key, entry.subKey, entry.value);
    }
    Hub::Raise(GameResponse::Common::onRefreshExtraConfig,
               RefreshExtraConfigArgs{.isOnInitDefaultData = true});
}

void ExtraConfigManager::OnDataInitFinish() {
    ProcessGameVersionEvent();
    SendAccountIdEvent();
}

// Reports either a new user or a version change, never both. It relies on isNewUser, which
// CheckActiveDay settles during OnInit.
void ExtraConfigManager::ProcessGameVersionEvent() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    const std::string version = bridge != nullptr ? bridge->GetAppVersion() : std::string();
    if (Game::GlobalData::isNewUser) {
        engine::Log::Info("Cur version: " + version);
        StatisticsHelper::Send_NewUserLogin(version);
    } else {
        const std::string last = Game::GlobalData::lastLoginGameVersion();
        if (!last.empty() && GameVersion::CompareVersion(last) == VersionCompareResult::Smaller) {
            StatisticsHelper::Send_GameVersionUpdate(last);
        }
    }
    // Stored last, because the comparison above needs the version saved by the earlier run.
    Game::GlobalData::lastLoginGameVersion(version);
}

void ExtraConfigManager::SendAccountIdEvent() {
    // The saved flag outlives the session, so later starts stop here once the event has been sent.
    if (Game::GamePrefs::GetBool(kAccountIdSentKey, false)) {
        return;
    }
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    StatisticsHelper::Send_Game_Account_Id(bridge != nullptr ? bridge->GetDeviceUniqueIdentifier()
                                                             : std::string());
    Game::GamePrefs::SetBool(kAccountIdSentKey, true);
}

}  // namespace Tintwork
