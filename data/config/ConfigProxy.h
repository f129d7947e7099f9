#pragma once
// The first proxy of the start-up load: it chooses the configuration tables the game uses for
// the whole run (built in, stored from an earlier run, or downloaded now), keeps the device's
// and the server's checksum records that decide which content is fetched again, and fetches
// the network time that every date rule of the content uses.
//
// Load: read the built-in tables and the local record; when the device has a network, fetch the
// checksum list (no retry, top priority, 7 s) and, when its configuration digest differs from
// the local one, the configuration archive (same terms), which must match the listed digest.
// Tables downloaded now are used as they are; otherwise stored tables are used when their
// version (global setting 0) is at least the built-in one, else the built-in tables.
//
// What is stored, in "/picNetConfig/": the server's list as soon as it arrives
// ("cfgmd5_net_backup.cfg"), the downloaded configuration ("ConfigData.cfg"). The local record
// changes in memory only after what it describes was stored, and reaches "cfgmd5_local.cfg" at
// the data saver's save points (WriteToFile). A digest is therefore never recorded for a file
// the device does not hold, and a failed store is fetched again at the next start.
//
// The proxy is done when the tables are chosen and the network time has arrived.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ConfigRecords.h"
#include "data/proxies/DataProxy.h"
#include "DateTime.h"
#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD::Net {
class NetUrl;
}  // namespace Tintwork::FD::Net

namespace Tintwork::FD {

// What the proxy asks of the device; each one left empty takes the app's own service.
struct ConfigProxyServices {
    using TimePoint = std::chrono::system_clock::time_point;
    std::function<std::optional<std::string>()> builtInConfigText;  // "Data/ConfigData"
    std::function<bool()> isNetworkReachable;
    std::function<bool()> isNewUser;
    // Answers once, also on failure, with the best known time.
    std::function<void(std::function<void(TimePoint)>, int timeoutMs)> getTime;
    std::function<void(float seconds)> startTimeRefresh;
    std::function<TimePoint()> latestTime;
};

class ConfigProxy : public DataProxy {
public:
    static constexpr int32_t kNetTimeoutSeconds = 7;
    static constexpr int kTimeTimeoutMs = 5000;
    static constexpr float kTimeRefreshSeconds = 30;

    ConfigProxy();
    ~ConfigProxy() override;

    void SetServices(ConfigProxyServices services) { m_services = std::move(services); }

    void Load() override;
    bool IsDone() const override { return m_IsDone && m_IsGetNowTimeDone; }
    bool AreTablesChosen() const { return m_IsDone; }

    // The tables in use; empty tables until Load has chosen.
    const TotalConfigData& configData() const { return m_CurrentConfigData; }
    DateTime currentDateTime() const { return m_CurrentDateTime; }
    DateTime currentDateTimeExactly() const { return m_CurrentDateTimeExactly; }
    bool isLoadMD5ConfigSuccess() const { return m_IsLoadMD5ConfigSuccess; }
    bool useLocalConfigDataOnly() const { return m_UseLocalConfigDataOnly; }
    bool isGetNowTimeDone() const { return m_IsGetNowTimeDone; }

    // Update checks and records (without a server record nothing needs fetching).
    bool CheckPicUpdate(const std::string& picNameID, Game::PicMD5Type md5Type) const;
    void OnPicUpdateSuccess(const std::string& picNameID, Game::PicMD5Type md5Type,
                            const std::vector<uint8_t>* dataBytes);
    bool CheckAbUpdate(const std::string& abName) const;
    std::optional<std::vector<std::string>> GetAssetBundleUpdateList(
        const std::vector<std::string>* uiTheamNameList) const;
    void OnDowloadABSuccess(const std::string& uitheamName, const std::vector<uint8_t>* dataBytes);
    void GetConfigMD5Infos(Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net);
    // Stores the local record as "cfgmd5_local.cfg"; false when that failed.
    bool WriteToFile();

    bool ShouldLoadNetDataOnInit() const;
    int32_t GetForceTimeout(int32_t timeout) const { return timeout; }
    float GetLoadProgress() const { return 0; }

    // The version rule for stored tables: the candidate's global setting 0 as an integer is at
    // least the built-in one (a tie goes to the candidate); any candidate wins over built-in
    // tables without a readable version.
    bool IsConfigVersionBiggerThanBuiltInConfig(const TotalConfigData* cfg) const;

    const Game::ConfigMD5Info& localRecord() const { return m_ConfigMD5Info_local; }
    const Game::ConfigMD5Info* netRecord() const {
        return m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr;
    }

    // Which tables were chosen, for the log and for tests.
    enum class Choice { None, BuiltIn, Stored, Downloaded };
    Choice choice() const { return m_choice; }

private:
    void Preprocess();
    void LoadManifest();
    // Fetches a file once (no retry, top priority); onBytes receives its bytes, or none when the
    // download failed (logged with the file's name). Progress maps onto
    // progressFrom + progressSpan * p.
    void Fetch(const Net::NetUrl& url, const char* fileName, float progressFrom, float progressSpan,
               void (ConfigProxy::*onBytes)(const std::vector<uint8_t>*));
    void OnManifestReceived(const std::vector<uint8_t>* bytes);
    void Process();
    void OnConfigReceived(const std::vector<uint8_t>* bytes);
    void Determine();
    void OnTimeReceived(ConfigProxyServices::TimePoint now);
    void RemoveNotLocalBuiltInPictures();
    bool ReadStoredTables();

    static engine::Routine RefreshTimeJob(engine::WeakRef<ConfigProxy> self);

    std::optional<std::string> BuiltInText() const;
    bool Reachable() const;
    bool NewUser() const;

    std::optional<TotalConfigData> m_TotalConfigData_builtIn;
    std::optional<TotalConfigData> m_TotalConfigData_net;
    TotalConfigData m_CurrentConfigData;
    Game::ConfigMD5Info m_ConfigMD5Info_local;
    std::optional<Game::ConfigMD5Info> m_ConfigMD5Info_net;
    DateTime m_CurrentDateTime;
    DateTime m_CurrentDateTimeExactly;
    bool m_IsLoadMD5ConfigSuccess = false;
    bool m_UseLocalConfigDataOnly = true;
    bool m_IsGetNowTimeDone = false;
    bool m_storedTablesRead = false;
    Choice m_choice = Choice::None;

    ConfigProxyServices m_services;
};

}  // namespace Tintwork::FD
