#pragma once
// DynamicDataProxy<T>: a data proxy for one downloadable content file that changes more often
// than the app (event feed, seasonal event, feature list).
//
// A load compares the two manifest records; when the server's file has changed it is
// downloaded, verified, parsed and stored unchanged as "<data name>.cfgb" in the downloaded
// configuration folder, and only then is the new digest recorded in the local record. Any
// failure (no records, download error, digest mismatch, unreadable bytes) falls back to the
// stored copy and still completes the load. OnDone receives the parsed value (or none) once per
// load, then the caller's finish action runs. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "data/proxies/DataProxy.h"
#include "DynamicDataSources.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrl.h"
#include "engine/core/Log.h"
#include "game/common/ConfigMD5Info.h"
#include "game/common/FileHelper.h"
#include "runtime/Format.h"

namespace Tintwork::FD {

template <class T>
class DynamicDataProxy : public DataProxy {
public:
    static constexpr int32_t kDownloadTimeoutSeconds = 5;

    void Load() override { LoadWithFinishCallback(nullptr); }

    // onFinish (may be empty) runs when the load is complete, after OnDone.
    void LoadWithFinishCallback(std::function<void()> onFinish) {
        const std::string dataName = GetDataName();
        if (!_DoCheckNeetUpdate()) {
            engine::Log::Info(Game::Format("不需要更新 {0}", dataName));
            m_UseLocalData = true;
            DetermineConfigData(dataName, onFinish);
            return;
        }
        const engine::WeakRef<DynamicDataProxy> self(this);
        Net::NetLoader::Instance()->Load(
            GetDataUrl(), LoadPriority::High, kDownloadTimeoutSeconds,
            [this, self, dataName, onFinish](const Net::NetLoadRequest& request, int) {
                if (!self) {
                    return;  // the proxy went away while its file was downloading
                }
                OnDownloaded(request, dataName);
                DetermineConfigData(dataName, onFinish);
            },
            nullptr,
            // A copy that does not match the server's list is fetched from the other server
            // before the download fails.
            [this, self](const std::vector<uint8_t>& bytes, const std::string&) {
                if (!self || _DoVerifyMD5(bytes)) {
                    return true;
                }
                engine::Log::Error(Game::Format(
                    "{0}: LoadWithFinishCallback(): _DoVerifyMD5() failed!", ClassName()));
                return false;
            });
    }

    virtual const std::optional<T>& GetData() const { return m_Data; }

    bool useLocalData() const { return m_UseLocalData; }

protected:
    virtual Net::NetUrl GetDataUrl() const = 0;
    virtual std::string GetDataName() const = 0;
    virtual bool CheckNeedUpdate(const Game::ConfigMD5Info& oldMD5Info,
                                 const Game::ConfigMD5Info& newMD5Info) const = 0;
    virtual bool VerifyMD5(const Game::ConfigMD5Info* oldMD5Info,
                           const Game::ConfigMD5Info& newMD5Info,
                           std::span<const uint8_t> bytes) const = 0;
    virtual void UpdateMD5(Game::ConfigMD5Info& oldMD5Info,
                           const Game::ConfigMD5Info& newMD5Info) = 0;
    virtual std::optional<T> ParseData(std::span<const uint8_t> bytes) const = 0;
    // Receives m_Data at the end of every load, none included; may reorder it in place.
    virtual void OnDone(std::optional<T>& data) = 0;
    // The name the error lines give.
    virtual std::string ClassName() const = 0;

    std::optional<T> m_Data;
    bool m_UseLocalData = true;

private:
    void OnDownloaded(const Net::NetLoadRequest& request, const std::string& dataName) {
        if (!request.error().empty() || request.bytes().empty()) {
            return;
        }
        const std::span<const uint8_t> bytes(request.bytes());  // passed _DoVerifyMD5
        std::optional<T> parsed = ParseData(bytes);
        if (!parsed) {
            return;
        }
        m_Data = std::move(parsed);
        m_UseLocalData = false;
        // The digest is recorded only once the bytes it describes are on the device; a failed
        // write leaves the old record, so the next run downloads the file again.
        if (!Game::FileHelper::SaveDynamicConfigData(dataName, bytes)) {
            engine::Log::Error(
                Game::Format("{0}: could not store {1}.cfgb", ClassName(), dataName));
            return;
        }
        _DoUpdateMD5();
        engine::Log::Info(Game::Format("成功更新 {0}", dataName));
    }

    void DetermineConfigData(const std::string& dataName, const std::function<void()>& onFinish) {
        if (m_UseLocalData) {
            if (const auto stored = Game::FileHelper::LoadDynamicConfigData(dataName)) {
                if (auto parsed = ParseData(std::span<const uint8_t>(*stored))) {
                    m_Data = std::move(parsed);
                }
            }
        }
        m_IsDone = true;
        OnDone(m_Data);
        if (onFinish) {
            onFinish();
        }
    }

    bool _DoCheckNeetUpdate() const {
        Game::ConfigMD5Info* local = nullptr;
        Game::ConfigMD5Info* net = nullptr;
        DynamicDataSources::GetConfigMD5Infos(local, net);
        return local != nullptr && net != nullptr && CheckNeedUpdate(*local, *net);
    }
    bool _DoVerifyMD5(std::span<const uint8_t> bytes) const {
        Game::ConfigMD5Info* local = nullptr;
        Game::ConfigMD5Info* net = nullptr;
        DynamicDataSources::GetConfigMD5Infos(local, net);
        return net == nullptr || VerifyMD5(local, *net, bytes);
    }
    void _DoUpdateMD5() {
        Game::ConfigMD5Info* local = nullptr;
        Game::ConfigMD5Info* net = nullptr;
        DynamicDataSources::GetConfigMD5Infos(local, net);
        if (local != nullptr && net != nullptr) {
            UpdateMD5(*local, *net);
        }
    }
};

}  // namespace Tintwork::FD
