// The start-up load against the loopback content servers with the content we build: the first
// start downloads the configuration and records it, the second start with the servers gone
// uses what the first one stored.
#include "ContentBuilder.h"
#include "ContentServer.h"

#include "data/config/ConfigParser.h"
#include "data/DataManager.h"
#include "data/player/DataSaver.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "support/TempFolder.h"
#include "engine/codec/Digest.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/FileHelper.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using content_tools::ContentServer;
using content_tools::ServerId;
using Tintwork::FD::ConfigProxy;
using Tintwork::FD::DataManager;
using Tintwork::FD::DataSaver;
using Tintwork::FD::GlobalDataProxy;
using namespace Tintwork::FD::Net;

const fs::path kRoot = HUEBERRY_SOURCE_ROOT;

// Uses two temporary folders: one holds the tree the servers hand out, the other plays the storage
// of the device. The device folder stays the same over several calls of Start, and that is how the
// second start finds what the first one stored.
class DataManagerLoopbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::HttpClient::ResetForTests();
        auto options = content_tools::RepositoryOptions(kRoot);
        options.treeOut = m_content.Path() / "tree";
        // If this assertion or a later one in SetUp fails, googletest skips the test body, so the
        // tests can rely on a running server.
        ASSERT_TRUE(content_tools::BuildContent(options).ok);
        m_server = std::make_unique<ContentServer>(
            ContentServer::Options{m_content.Path() / "tree", 0, 0});
        ASSERT_TRUE(m_server->Start());
        ASSERT_TRUE(NetUrlDefine::SetCDNUrlPrefixs(m_server->Origin(ServerId::Primary),
                                                   m_server->Origin(ServerId::Backup)));
        // Files and preferences both go to the device folder, which keeps the run away from the
        // real user folders and lets the data survive the reset in Start.
        engine::Paths::SetPersistentDataPath(m_device.Path());
        engine::PlayerPrefs::UseFolder(m_device.Path());
    }
    void TearDown() override {
        // The client is reset while the server still exists, so no request is left talking to a
        // server that is being taken down.
        engine::HttpClient::ResetForTests();
        m_server.reset();
        NetUrlDefine::ResetCDNUrlPrefixs();
        engine::PlayerPrefs::UseFolder({});
        // The path settings are static, while the folder is removed with the fixture object after
        // TearDown, so they are put back before that.
        engine::Paths::SetPersistentDataPath({});
        EngineTest::TearDown();
    }

    // One app start: a fresh scene, the data manager loaded over frames (real time bounded).
    DataManager* Start() {
        // Begins the start anew while the device folder stays as it is. Objects obtained from an
        // earlier Start should not be used after this.
        engine::Application::ResetForTests();
        engine::HttpOptions http;
        // Asks for each connection to be closed after its answer, so that requests do not lean on
        // one left open by an earlier request.
        http.headers.emplace_back("Connection", "close");
        NetLoader::Instance()->SetTransport(std::make_shared<HttpNetTransport>(http));
        DataManager* manager = DataManager::Instance();
        DataSaver::Instance();
        Tintwork::FD::ConfigProxyServices services;
        // Claims a network even when the servers are gone. In the offline start the failure thus
        // comes from the connection itself and not from a check made beforehand.
        services.isNetworkReachable = [] { return true; };
        services.isNewUser = [] { return false; };
        // Answers within the call, so the load does not wait for a time service. The integer
        // argument is ignored.
        services.getTime = [](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
            cb(std::chrono::system_clock::now());
        };
        manager->configProxy()->SetServices(services);
        manager->LoadData(nullptr);
        const auto begin = std::chrono::steady_clock::now();
        // Frames drive the load, and the short sleep gives the real network traffic time to get
        // on. The limit of 20 seconds uses the steady clock, which a change of the system time
        // does not move.
        while (!manager->isDone() &&
               std::chrono::steady_clock::now() - begin < std::chrono::seconds(20)) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT and not ASSERT, since the method returns a value. A load that ran out of time is
        // reported here, and the caller still gets the manager.
        EXPECT_TRUE(manager->isDone());
        return manager;
    }

    // The server's own copy on disk, for comparing with what arrived on the device.
    fs::path Served(const std::string& name) const {
        return m_content.Path() / "tree" / content_tools::kVersionFolder / name;
    }
    std::string Stored(const std::string& name) const {
        return Game::PathDefine::NetConfigDataFolderPath() + name;
    }

    // Members are destroyed in reverse order, so the server, declared last, goes before the folder
    // it serves from.
    engine_test::TempFolder m_content;
    engine_test::TempFolder m_device;
    std::unique_ptr<ContentServer> m_server;
};

TEST_F(DataManagerLoopbackTest, FirstStartDownloadsAndRecordsSecondStartOfflineUsesTheStoredCopy) {
    const auto served = engine::Files::ReadAll(Served("ConfigData.json.bytes"));
    ASSERT_TRUE(served.has_value());
    // Taken over the compressed bytes as they are served, which is what the manifest digests
    // cover. The unpacked text would give another value.
    const std::string digest = engine::Digest::Md5Base64(*served);

    // First start: the list and the configuration come from the primary server.
    DataManager* first = Start();
    ConfigProxy* config = first->configProxy();
    EXPECT_EQ(config->choice(), ConfigProxy::Choice::Downloaded);
    // 11 is the version in the content's server configuration. Raising it there means changing it
    // in this test too.
    EXPECT_EQ(GlobalDataProxy::GetConfigVersion(config->configData()), 11);
    EXPECT_EQ(first->globalDataProxy()->GetGlobalConfigInt(0), 11);
    // Exactly one request for the list, and below one for the configuration: a retry or a second
    // download would fail even if the data were right.
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary,
                                     "/Hueberry/hueberry_release/1.0/check.json.bytes"),
              1);
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary,
                                     "/Hueberry/hueberry_release/1.0/ConfigData.json.bytes"),
              1);
    const auto storedText = Game::FileHelper::LoadConfigDataStr();
    ASSERT_TRUE(storedText.has_value());
    // The stored copy is plain JSON text, unlike the download, so it goes through Parse and not
    // the entry for compressed bytes.
    const auto storedTables = Tintwork::FD::ConfigParser::Parse(*storedText);
    ASSERT_TRUE(storedTables.has_value());
    EXPECT_EQ(GlobalDataProxy::GetConfigVersion(*storedTables), 11);
    // With false this reads the stored copy of the server's list, with true the device's own
    // record. The two are saved at different moments, as the steps below show.
    const auto backup = Game::FileHelper::LoadMD5Info(false);
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(backup->totalConfigMD5.md5, digest);
    EXPECT_FALSE(fs::exists(Stored("cfgmd5_local.cfg"))) << "stored at the save points only";

    // Going to the background stores the local record, now naming the stored configuration.
    engine::Application::SetPaused(true);
    const auto local = Game::FileHelper::LoadMD5Info(true);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->totalConfigMD5.md5, digest);
    engine::Application::SetPaused(false);

    // Second start with both servers gone: the stored list and configuration serve.
    engine::HttpClient::ResetForTests();
    m_server.reset();
    // Has to begin before the start, because the message looked for at the end is logged while the
    // data loads.
    engine::LogCapture cap;
    DataManager* second = Start();
    // Stored, and not the built-in configuration: the version below is still 11, and the content
    // tests keep the built-in one lower than the served one.
    EXPECT_EQ(second->configProxy()->choice(), ConfigProxy::Choice::Stored);
    EXPECT_FALSE(second->configProxy()->isLoadMD5ConfigSuccess());
    EXPECT_EQ(GlobalDataProxy::GetConfigVersion(second->configProxy()->configData()), 11);
    // The list could not be fetched this time, yet a record is there, with the digest from the
    // first start. It was read back from the device.
    ASSERT_NE(second->configProxy()->netRecord(), nullptr);
    EXPECT_EQ(second->configProxy()->netRecord()->totalConfigMD5.md5, digest);
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "使用本地之前下载的网络的游戏配置数据"));
}

}  // namespace
