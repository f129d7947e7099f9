#pragma once
// Shared pieces of the configuration and start-up tests: small configuration documents with a
// chosen version, the served forms (zip, gzip checksum list), a persistent folder of its own and
// a scripted download transport.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NetLoaderFake.h"
#include "data/config/ConfigProxy.h"
#include "data/net/NetLoader.h"
#include "TempFolder.h"
#include "engine/codec/Digest.h"
#include "engine/files/Paths.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "runtime/ZipHelper.h"
#include "EngineFixture.h"

namespace config_test {

inline std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A document with version text `version` and one picture `picture` (local or not).
inline std::string ConfigJson(const std::string& version, const std::string& picture,
                              bool local = true) {
    nlohmann::json doc;
    doc["Global"] = nlohmann::json::array({{{"c_id", 0}, {"c_data", version}}});
    doc["Picture"] = nlohmann::json::array(
        {{{"c_id", 1}, {"c_name", picture}, {"c_class", "Animals"}, {"c_local", local ? 1 : 0}}});
    return doc.dump();
}

inline std::vector<uint8_t> Zipped(const std::string& json) {
    return *ZipUtil::ZipHelper::ZipCompress(Bytes(json), "ConfigData.json", 9);
}

// The served checksum list: entries (file, md5).
inline std::vector<uint8_t> Manifest(const std::vector<std::pair<std::string, std::string>>& files,
                                     int version = 3) {
    nlohmann::json doc;
    doc["version"] = version;
    doc["files"] = nlohmann::json::array();
    for (const auto& [file, md5] : files) {
        doc["files"].push_back({{"file", file}, {"md5", md5}});
    }
    return *ZipUtil::ZipHelper::GZipCompress(Bytes(doc.dump()), 6);
}

inline std::string Md5(const std::vector<uint8_t>& bytes) {
    return engine::Digest::Md5Base64(bytes);
}

constexpr const char* kManifestSuffix = "/check.json.bytes";
constexpr const char* kConfigSuffix = "/ConfigData.json.bytes";

class ConfigTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            Game::FileUtil::CreateDirectoryIfNeed(folder);
        }
        m_transport = std::make_shared<data_test::FakeTransport>();
        Tintwork::FD::Net::NetLoader::Instance()->SetTransport(m_transport);
    }
    void TearDown() override {
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        EngineTest::TearDown();
    }

    // Services of a device with the given network and built-in document; the time answers at
    // once unless holdTime is set (then the answer waits in m_pendingTime).
    Tintwork::FD::ConfigProxyServices Services(bool online, bool holdTime = false) {
        Tintwork::FD::ConfigProxyServices s;
        s.builtInConfigText = [this] { return m_builtIn; };
        s.isNetworkReachable = [online] { return online; };
        s.isNewUser = [this] { return m_newUser; };
        s.getTime = [this, holdTime](std::function<void(std::chrono::system_clock::time_point)> cb,
                                     int) {
            if (holdTime) {
                m_pendingTime = std::move(cb);
            } else {
                cb(m_now);
            }
        };
        s.startTimeRefresh = [this](float) { ++m_refreshStarts; };
        s.latestTime = [this] { return m_now; };
        return s;
    }

    // Loads and runs frames until the proxy is done (at most 30).
    void LoadUntilDone(Tintwork::FD::ConfigProxy& proxy) {
        proxy.Load();
        for (int i = 0; i < 30 && !proxy.IsDone(); ++i) {
            Frames(1);
        }
    }

    std::string CfgPath(const std::string& name) const {
        return Game::PathDefine::NetConfigDataFolderPath() + name;
    }

    engine_test::TempFolder m_dir;
    std::shared_ptr<data_test::FakeTransport> m_transport;
    std::string m_builtIn = ConfigJson("10", "builtin_pic");
    bool m_newUser = false;
    std::chrono::system_clock::time_point m_now =
        std::chrono::system_clock::from_time_t(1715000000);
    std::function<void(std::chrono::system_clock::time_point)> m_pendingTime;
    int m_refreshStarts = 0;
};

}  // namespace config_test
