/*
 * Chooses the game configuration for a run from three sources (a fresh download, the copy stored
 * by an earlier run, the built-in text) and keeps the digest records that tell which pictures and
 * bundles need updating. Load reads the built-in tables and local digests, then goes from manifest
 * to Process, an optional configuration download and finally Determine, which fills
 * m_CurrentConfigData and sets m_IsDone. Failed fetches follow the same path with null bytes, so
 * they too end in Determine. The clock runs beside this under its own flag, m_IsGetNowTimeDone.
 * Functions set in m_services take the place of the engine's singletons and globals.
 */
#include "ConfigProxy.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "AssetBundleRecords.h"
#include "ConfigParser.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/net/NetCheckDataParser.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Digest.h"
#include "engine/core/Log.h"
#include "game/common/FileHelper.h"
#include "game/common/GameUtil.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "runtime/AssetTypes.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"
#include "runtime/TimeCenter.h"

namespace Tintwork::FD {

namespace {

using Net::NetLoader;
using Net::NetLoadRequest;
using Net::NetUrlDefine;

// Converts to the device's time zone; a time that localtime_r cannot represent becomes the epoch.
DateTime ToLocalDateTime(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return DateTime::Epoch();
    }
    // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
    // 2024.
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
}

// Uses units of 1000 bytes, not 1024: 1536 bytes gives "1.54".
std::string Kilobytes(size_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(bytes) / 1000.0);
    return buf;
}

}  // namespace

ConfigProxy::ConfigProxy() = default;

ConfigProxy::~ConfigProxy() = default;

// ---- services ----------------------------------------------------------------------------

std::optional<std::string> ConfigProxy::BuiltInText() const {
    if (m_services.builtInConfigText) {
        return m_services.builtInConfigText();
    }
    Game::ResourceManager* resources = Game::ResourceManager::Instance();
    if (resources == nullptr) {
        return std::nullopt;
    }
    const auto* asset =
        resources->Load<Game::TextAsset>(Game::PathDefine::TotalConfigDataPath_InResources);
    return asset ? std::optional(asset->text()) : std::nullopt;
}

bool ConfigProxy::Reachable() const {
    return m_services.isNetworkReachable ? m_services.isNetworkReachable()
                                         : Tintwork::GameUtil::IsNetworkAvailable();
}

bool ConfigProxy::NewUser() const {
    return m_services.isNewUser ? m_services.isNewUser() : Game::GlobalData::isNewUser;
}

bool ConfigProxy::ShouldLoadNetDataOnInit() const {
    return Reachable();
}

// ---- load --------------------------------------------------------------------------------

void ConfigProxy::Load() {
    // Must come first: both branches below use the built-in tables and the local digests it fills.
    Preprocess();
    if (Reachable()) {
        LoadManifest();
    } else {
        m_IsLoadMD5ConfigSuccess = false;
        // Has to happen before Process, which on this offline path runs straight through to
        // Determine and copies the built-in tables there.
        if (NewUser()) {
            RemoveNotLocalBuiltInPictures();
        }
        Process();
    }

    // The answer may arrive after this object is gone, so the captured this is used only once the
    // weak reference has been checked.
    const engine::WeakRef<ConfigProxy> self(this);
    auto answer = [self, this](ConfigProxyServices::TimePoint now) {
        if (self) {
            OnTimeReceived(now);
        }
    };
    if (m_services.getTime) {
        m_services.getTime(answer, kTimeTimeoutMs);
    } else if (YTime::TimeCenter* time = YTime::TimeCenter::Instance()) {
        time->GetCurTime([answer](const YTime::TimeResult& r) { answer(r.CurDateTime); },
                         kTimeTimeoutMs);
    } else {
        // With no time source at all, the device clock answers at once, inside Load.
        answer(std::chrono::system_clock::now());
    }
}

// A missing or unreadable built-in configuration is logged but does not stop the load; Determine
// then falls back to empty tables if nothing stored is usable either.
void ConfigProxy::Preprocess() {
    const auto text = BuiltInText();
    m_TotalConfigData_builtIn = text ? ConfigParser::Parse(*text) : std::nullopt;
    if (!m_TotalConfigData_builtIn) {
        engine::Log::Error("ConfigProxy: the built-in configuration \"" +
                           std::string(Game::PathDefine::TotalConfigDataPath_InResources) +
                           "\" could not be read");
    }
    auto local = Game::FileHelper::LoadMD5Info(true);
    if (local) {
        local->Preprocess();
        m_ConfigMD5Info_local = std::move(*local);
    } else {
        // The empty record is preprocessed as well, so later lookups meet a record in the same
        // state whether or not a file was found.
        m_ConfigMD5Info_local = Game::ConfigMD5Info();
        m_ConfigMD5Info_local.Preprocess();
    }
}

// Keeps the picture rows marked isLocal and drops the others, null entries included. It changes
// the in-memory tables, not the built-in text.
void ConfigProxy::RemoveNotLocalBuiltInPictures() {
    if (!m_TotalConfigData_builtIn) {
        return;
    }
    std::erase_if(m_TotalConfigData_builtIn->picDatas,
                  [](const std::shared_ptr<PictureData>& pic) { return !pic || !pic->isLocal; });
}

// The manifest takes the first half of the progress bar; the configuration download continues from
// 0.5 to 0.9 and Determine reports 1.
void ConfigProxy::LoadManifest() {
    Fetch(NetUrlDefine::GetMD5CheckJsonUrl(), "check.json.bytes", 0.0f, 0.5f,
          &ConfigProxy::OnManifestReceived);
}

// Hands the outcome to onBytes: the received bytes, or null when there is no loader or the request
// reports an error. The pointer refers to the request's own buffer, so a handler must use it
// during the call and not keep it. Without a loader the handler runs before Fetch returns.
void ConfigProxy::Fetch(const Net::NetUrl& url, const char* fileName, float progressFrom,
                        float progressSpan,
                        void (ConfigProxy::*onBytes)(const std::vector<uint8_t>*)) {
    NetLoader* loader = NetLoader::Instance();
    if (loader == nullptr) {
        (this->*onBytes)(nullptr);
        return;
    }
    const engine::WeakRef<ConfigProxy> self(this);
    const std::string what = fileName;
    loader->LoadWithoutRetry(
        url, LoadPriority::Top, kNetTimeoutSeconds,
        [self, this, what, onBytes](const NetLoadRequest& request, int) {
            if (!self) {
                return;
            }
            if (!request.error().empty()) {
                engine::Log::Warning("ConfigProxy: " + what +
                                     " could not be fetched: " + request.error());
                (this->*onBytes)(nullptr);
                return;
            }
            (this->*onBytes)(&request.bytes());
        },
        [self, this, progressFrom, progressSpan](float p) {
            if (self) {
                // Maps the request's own 0..1 onto its share of the bar: for the configuration, p
                // = 0.5 gives 0.5 + 0.4 * 0.5 = 0.7.
                CallLoadProgress(progressFrom + progressSpan * p);
            }
        });
}

void ConfigProxy::OnManifestReceived(const std::vector<uint8_t>* bytes) {
    if (bytes != nullptr && !bytes->empty()) {
        m_ConfigMD5Info_net = Net::NetCheckDataParser::ParseCompressdBytes(*bytes);
        if (m_ConfigMD5Info_net) {
            // The server's list describes only itself: it may be stored at once. A failed
            // store is logged by the writer and costs nothing but the offline fallback.
            Game::FileHelper::SaveMD5Info(&*m_ConfigMD5Info_net, false);
            // Done after the save, so the file holds the list as parsed; Process runs Preprocess
            // itself on a list it loads back.
            m_ConfigMD5Info_net->Preprocess();
            m_IsLoadMD5ConfigSuccess = true;
            engine::Log::Info(
                Game::Format("<color=#9900FF>成功获取拉取 check.json, 是否压缩({0}, {1}KB)</color>",
                             "true", Kilobytes(bytes->size())));
        }
    }
    Process();
}

// Decides whether the configuration must be downloaded. With a manifest from the server, differing
// digests mean a download; without one, the server list stored by an earlier run stands in, so the
// update checks still have something to compare with.
void ConfigProxy::Process() {
    if (m_IsLoadMD5ConfigSuccess) {
        const std::string& localDigest = m_ConfigMD5Info_local.totalConfigMD5.md5;
        bool download = localDigest != m_ConfigMD5Info_net->totalConfigMD5.md5;
        if (!download) {
            engine::Log::Info("不需要更新 ConfigData.json");
            // The record says the device holds this configuration; when its stored copy is
            // gone or unreadable, fetch it again instead of falling back for good.
            if (!localDigest.empty() && !ReadStoredTables()) {
                engine::Log::Warning(
                    "ConfigProxy: the stored ConfigData.cfg is missing or unreadable; it is "
                    "fetched again");
                download = true;
            }
        }
        if (download) {
            Fetch(NetUrlDefine::GetConfigDataUrl(), "ConfigData.json.bytes", 0.5f, 0.4f,
                  &ConfigProxy::OnConfigReceived);
            // OnConfigReceived calls Determine when the fetch ends, whatever its outcome; going on
            // here would settle the choice before the download arrived.
            return;
        }
    } else {
        m_ConfigMD5Info_net = Game::FileHelper::LoadMD5Info(false);
        if (m_ConfigMD5Info_net) {
            m_ConfigMD5Info_net->Preprocess();
        }
    }
    // Nothing new was downloaded, so Determine must weigh the stored tables against the built-in
    // ones by version.
    m_UseLocalConfigDataOnly = true;
    Determine();
}

// Accepts a download only if it matches the manifest's digest and parses; otherwise the current
// state is left for Determine to fall back on. It relies on m_ConfigMD5Info_net being set, which
// holds because Process starts this download only after a manifest was read.
void ConfigProxy::OnConfigReceived(const std::vector<uint8_t>* bytes) {
    if (bytes != nullptr && !bytes->empty()) {
        // The digest covers the compressed bytes as received, so it is checked before unpacking.
        if (!m_ConfigMD5Info_net->totalConfigMD5.CompareMD5(*bytes)) {
            engine::Log::Error(
                "ConfigProxy: ProcessNetConfigData(): totalConfigMD5.CompareMD5() failed!");
        } else {
            std::optional<std::string> jsonText;
            auto tables = ConfigParser::ParseCompressdBytes(*bytes, jsonText);
            if (tables && jsonText) {
                m_TotalConfigData_net = std::move(tables);
                // Tells Determine that m_TotalConfigData_net now holds a fresh download, which is
                // used without a version comparison, even if the file could not be stored.
                m_UseLocalConfigDataOnly = false;
                // The digest is recorded only once the file it describes is stored; otherwise
                // the next start fetches it again.
                if (Game::FileHelper::SaveConfigDataStr(*jsonText)) {
                    // This changes the record in memory; it reaches the disk through WriteToFile.
                    // If the run ends before that, the next start still sees the old digest and
                    // downloads again.
                    m_ConfigMD5Info_local.totalConfigMD5.CopyFrom(
                        &m_ConfigMD5Info_net->totalConfigMD5);
                } else {
                    engine::Log::Error(
                        "ConfigProxy: the downloaded configuration could not be stored; it is "
                        "used for this run and fetched again at the next start");
                }
                engine::Log::Info(Game::Format("成功更新 ConfigData.json, 是否压缩({0}, {1}KB)",
                                               "true", Kilobytes(bytes->size())));
            } else {
                engine::Log::Error(
                    "ConfigProxy: the downloaded ConfigData.json.bytes could not be read");
            }
        }
    }
    Determine();
}

// Replaces m_TotalConfigData_net, with none if the file is missing, empty or unreadable, so it
// must not run once a download has been placed there. The flag is set even on failure, which keeps
// Determine from trying the same file again.
bool ConfigProxy::ReadStoredTables() {
    m_storedTablesRead = true;
    const auto text = Game::FileHelper::LoadConfigDataStr();
    m_TotalConfigData_net =
        text && !text->empty() ? ConfigParser::Parse(*text) : std::optional<TotalConfigData>();
    return m_TotalConfigData_net.has_value();
}

// Order of preference: a fresh download, then the stored copy if its version is not below the
// built-in one, then the built-in tables. With built-in version 13 and stored version 12, as after
// installing a newer package, the built-in tables win.
void ConfigProxy::Determine() {
    if (!m_UseLocalConfigDataOnly && m_TotalConfigData_net) {
        m_CurrentConfigData = *m_TotalConfigData_net;
        m_choice = Choice::Downloaded;
        engine::Log::Info("使用服务器上的游戏配置数据");
    } else {
        if (!m_storedTablesRead) {
            ReadStoredTables();
        }
        if (m_TotalConfigData_net &&
            IsConfigVersionBiggerThanBuiltInConfig(&*m_TotalConfigData_net)) {
            m_CurrentConfigData = *m_TotalConfigData_net;
            m_choice = Choice::Stored;
            engine::Log::Info("使用本地之前下载的网络的游戏配置数据");
        } else {
            m_CurrentConfigData =
                m_TotalConfigData_builtIn ? *m_TotalConfigData_builtIn : TotalConfigData();
            m_choice = Choice::BuiltIn;
            engine::Log::Info("使用包内的游戏配置数据");
        }
    }
    CallLoadProgress(1);
    // Set last, when m_CurrentConfigData is already filled, so whoever sees the flag can read the
    // tables.
    m_IsDone = true;
}

// Despite the name, an equal version passes too: 12 against 12 is true. A built-in configuration
// that is missing or has no version loses to any candidate, while a candidate without a version
// loses to a built-in one that has it.
bool ConfigProxy::IsConfigVersionBiggerThanBuiltInConfig(const TotalConfigData* cfg) const {
    if (cfg == nullptr) {
        return false;
    }
    const auto builtIn = m_TotalConfigData_builtIn
                             ? GlobalDataProxy::GetConfigVersion(*m_TotalConfigData_builtIn)
                             : std::nullopt;
    if (!builtIn) {
        return true;
    }
    const auto candidate = GlobalDataProxy::GetConfigVersion(*cfg);
    return candidate && *candidate >= *builtIn;
}

// ---- time --------------------------------------------------------------------------------

void ConfigProxy::OnTimeReceived(ConfigProxyServices::TimePoint now) {
    // The first answer wins; later ones, such as from a second Load, are ignored, so a single
    // refresh job is started.
    if (m_IsGetNowTimeDone) {
        return;
    }
    m_CurrentDateTimeExactly = ToLocalDateTime(now);
    // The date part is fixed here; the refresh job moves m_CurrentDateTimeExactly alone, so
    // m_CurrentDateTime keeps its day even when a run passes midnight.
    m_CurrentDateTime = m_CurrentDateTimeExactly.Date();
    m_IsGetNowTimeDone = true;
    engine::Log::Info(Game::Format("已获取到时间: {0}", m_CurrentDateTime.ToString()));
    Game::CoroutineController::DoCoroutine(RefreshTimeJob(engine::WeakRef<ConfigProxy>(this)));
}

// Runs for as long as the proxy lives. It holds a weak reference so that it does not keep the
// proxy alive, and works through self rather than this.
engine::Routine ConfigProxy::RefreshTimeJob(engine::WeakRef<ConfigProxy> self) {
    if (!self) {
        co_return;
    }
    if (self->m_services.startTimeRefresh) {
        self->m_services.startTimeRefresh(kTimeRefreshSeconds);
    } else if (YTime::TimeCenter* time = YTime::TimeCenter::Instance()) {
        time->StartRefreshTime(kTimeRefreshSeconds);
    }
    while (true) {
        co_yield engine::WaitForSeconds{kTimeRefreshSeconds};
        // The proxy may have been destroyed during the wait, so the reference is checked again
        // after each yield before anything is read through it.
        if (!self) {
            co_return;
        }
        if (self->m_services.latestTime) {
            self->m_CurrentDateTimeExactly = ToLocalDateTime(self->m_services.latestTime());
        } else if (YTime::TimeCenter* time = YTime::TimeCenter::Instance()) {
            self->m_CurrentDateTimeExactly = ToLocalDateTime(time->TimeValue());
        }
    }
}

// ---- update checks -----------------------------------------------------------------------

bool ConfigProxy::CheckPicUpdate(const std::string& picNameID, Game::PicMD5Type md5Type) const {
    if (picNameID.empty() || !m_ConfigMD5Info_net) {
        return false;
    }
    const Game::PicMD5* local = m_ConfigMD5Info_local.GetPicMD5(picNameID);
    // Tested before the server's entry, so a picture the device has no record of needs loading
    // even if the server list does not name it.
    if (local == nullptr) {
        return true;
    }
    const Game::PicMD5* net = m_ConfigMD5Info_net->GetPicMD5(picNameID);
    // A picture the server list no longer names keeps its local copy.
    if (net == nullptr) {
        return false;
    }
    return md5Type == Game::PicMD5Type::ImageIcon ? local->md5_icon != net->md5_icon
                                                  : local->md5 != net->md5;
}

// Records a finished picture download so that CheckPicUpdate stops asking for it. The server's
// digest is preferred because that is what the check compares with; the bytes are hashed only when
// the server list has no entry, and without bytes nothing is recorded then.
void ConfigProxy::OnPicUpdateSuccess(const std::string& picNameID, Game::PicMD5Type md5Type,
                                     const std::vector<uint8_t>* dataBytes) {
    if (picNameID.empty()) {
        return;
    }
    if (m_ConfigMD5Info_net) {
        if (const Game::PicMD5* net = m_ConfigMD5Info_net->GetPicMD5(picNameID)) {
            m_ConfigMD5Info_local.AddOrModifyPic(net, md5Type);
            return;
        }
    }
    if (dataBytes == nullptr || dataBytes->empty()) {
        return;
    }
    Game::PicMD5 entry;
    entry.picNameID = picNameID;
    const std::string digest = engine::Digest::Md5Base64(*dataBytes);
    if (md5Type == Game::PicMD5Type::ImageIcon) {
        entry.md5_icon = digest;
    } else {
        entry.md5 = digest;
    }
    m_ConfigMD5Info_local.AddOrModifyPic(&entry, md5Type);
}

bool ConfigProxy::CheckAbUpdate(const std::string& abName) const {
    return AssetBundleRecords::NeedsUpdate(&m_ConfigMD5Info_local, netRecord(), abName);
}

// None means no name list was given, which differs from an empty result.
std::optional<std::vector<std::string>> ConfigProxy::GetAssetBundleUpdateList(
    const std::vector<std::string>* uiTheamNameList) const {
    if (uiTheamNameList == nullptr) {
        return std::nullopt;
    }
    return AssetBundleRecords::UpdateList(&m_ConfigMD5Info_local, netRecord(), *uiTheamNameList);
}

void ConfigProxy::OnDowloadABSuccess(const std::string& uitheamName,
                                     const std::vector<uint8_t>* dataBytes) {
    if (uitheamName.empty()) {
        return;
    }
    // Bundle digests are recorded under the zip file name, not the uitheamName, so a name without
    // such a file records nothing.
    const auto file = Game::PathDefine::GetAssetBundleZipFileName(uitheamName);
    if (!file) {
        return;
    }
    AssetBundleRecords::RecordDownload(
        m_ConfigMD5Info_local, netRecord(), *file,
        dataBytes != nullptr ? std::span<const uint8_t>(*dataBytes) : std::span<const uint8_t>());
}

// Both pointers refer to members this object still owns; net is null without a server list, and a
// later load can replace or clear that list behind the pointer.
void ConfigProxy::GetConfigMD5Infos(Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net) {
    local = &m_ConfigMD5Info_local;
    net = m_ConfigMD5Info_net ? &*m_ConfigMD5Info_net : nullptr;
}

// Stores the device's digest record. The download handlers change it in memory only, so without
// this call their updates are forgotten and fetched again after a restart.
bool ConfigProxy::WriteToFile() {
    return Game::FileHelper::SaveMD5Info(&m_ConfigMD5Info_local, true);
}

}  // namespace Tintwork::FD
