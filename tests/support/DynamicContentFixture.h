#pragma once
// Shared set-up for the dynamic content tests: our content tree built once per program and
// served by the loopback content servers, a fresh persistent data folder per test, and the two
// manifest records handed to the proxies through their source seam.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ContentBuilder.h"
#include "ContentServer.h"
#include "data/dynamic/DynamicDataSources.h"
#include "data/net/NetLoader.h"
#include "data/net/NetTransport.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Zip.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/net/HttpRequest.h"
#include "game/common/ConfigMD5Info.h"
#include "game/common/PathDefine.h"
#include "EngineFixture.h"

namespace dynamic_test {

namespace fs = std::filesystem;

// A fresh persistent data folder with the game's folders made, as at start-up.
inline void UseDataFolder(const fs::path& path) {
    engine::Paths::SetPersistentDataPath(path);
    for (const auto& folder : Game::PathDefine::AllFolders()) {
        fs::create_directories(folder);
    }
}

inline fs::path MakeTempDir(const std::string& tag) {
    static std::atomic<int> n{0};
    const fs::path path =
        fs::temp_directory_path() /
        ("hueberry-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// A zip of one entry holding the text, the form of the event and seasonal event files.
inline std::vector<uint8_t> ZipOneEntry(const std::string& text, const std::string& entryName) {
    return *engine::Zip::CreateSingleEntry(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        entryName, 6, 0);
}

// The text of a fixture file under tests/fixtures/data.
inline std::string FixtureText(const std::string& name) {
    std::ifstream in(fs::path(HUEBERRY_TEST_FIXTURES_DIR) / "data" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh persistent data folder per test, for proxies driven from their stored copy alone.
class StoredContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_dir = MakeTempDir("stored");
        UseDataFolder(m_dir);
    }
    void TearDown() override {
        engine::Paths::SetPersistentDataPath({});
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    fs::path m_dir;
};

// The served tree, built from the repository's content sources on first use and removed when
// the test program ends (every test process builds its own).
inline const fs::path& ServedTree() {
    struct Tree {
        fs::path dir = MakeTempDir("dyntree");
        fs::path root = dir / "tree";
        Tree() {
            auto options = content_tools::RepositoryOptions(HUEBERRY_SOURCE_ROOT);
            options.treeOut = root;
            const auto report = content_tools::BuildContent(options);
            EXPECT_TRUE(report.ok);
        }
        ~Tree() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Tree tree;
    return tree.root;
}

inline fs::path VersionFolder() {
    return ServedTree() / content_tools::kVersionFolder;
}

inline std::vector<uint8_t> ServedFile(const std::string& relativeToVersion) {
    auto bytes = engine::Files::ReadAll(VersionFolder() / relativeToVersion);
    EXPECT_TRUE(bytes) << relativeToVersion;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The server's manifest as the device records it: the entries of the dynamic files and of the
// theme bundles, classified by file name.
inline Game::ConfigMD5Info ServedManifest() {
    const auto gz = engine::Files::ReadAll(VersionFolder() / "check.json.bytes");
    EXPECT_TRUE(gz);
    const auto text = engine::Gzip::Decompress(*gz);
    EXPECT_TRUE(text);
    const auto doc = nlohmann::json::parse(text->begin(), text->end());
    Game::ConfigMD5Info info;
    info.version = std::to_string(doc["version"].get<int>());
    for (const auto& entry : doc["files"]) {
        const std::string file = entry["file"];
        const std::string name = file.substr(file.find_last_of("/\\") + 1);
        Game::ConfigMD5 md5{entry["md5"], file};
        if (name == "Event.zip") {
            info.eventConfigMD5 = md5;
        } else if (name == "christmas.zip") {
            info.christmasConfigMD5 = md5;
        } else if (name.size() > 5 && name.ends_with(".zipa")) {
            md5.file = name;
            info.ABConfgMD5.push_back(md5);
        }
    }
    info.Preprocess();
    return info;
}

class DynamicContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::HttpClient::ResetForTests();
        m_data = MakeTempDir("dyndata");
        UseDataFolder(m_data);
        m_server = std::make_unique<content_tools::ContentServer>(
            content_tools::ContentServer::Options{ServedTree(), 0, 0});
        ASSERT_TRUE(m_server->Start());
        ASSERT_TRUE(Tintwork::FD::Net::NetUrlDefine::SetCDNUrlPrefixs(
            m_server->Origin(content_tools::ServerId::Primary),
            m_server->Origin(content_tools::ServerId::Backup)));
        engine::HttpOptions options;
        options.headers.emplace_back("Connection", "close");
        Tintwork::FD::Net::NetLoader::Instance()->SetTransport(
            std::make_shared<Tintwork::FD::Net::HttpNetTransport>(options));
        Tintwork::FD::DynamicDataSources::SetMD5InfoSource(
            [this](Game::ConfigMD5Info*& local, Game::ConfigMD5Info*& net) {
                local = m_local ? &*m_local : nullptr;
                net = m_net ? &*m_net : nullptr;
            });
    }
    void TearDown() override {
        Tintwork::FD::DynamicDataSources::SetMD5InfoSource(nullptr);
        engine::HttpClient::ResetForTests();
        m_server.reset();
        Tintwork::FD::Net::NetUrlDefine::ResetCDNUrlPrefixs();
        engine::Paths::SetPersistentDataPath({});
        std::error_code ec;
        fs::remove_all(m_data, ec);
        EngineTest::TearDown();
    }

    // First run on a device: an empty local record, the server's manifest as the net record.
    void FirstRun() {
        m_local = Game::ConfigMD5Info{};
        m_net = ServedManifest();
    }

    // Runs frames until done() holds, for at most 15 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            Frames(1, 1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    fs::path StoredCopy(const std::string& dataName) const {
        return m_data / "picNetConfig" / (dataName + ".cfgb");
    }
    int Requests(const std::string& pathUnderRelease) const {
        const std::string path =
            std::string("/") + content_tools::kReleaseFolder + "/" + pathUnderRelease;
        return m_server->RequestCount(content_tools::ServerId::Primary, path) +
               m_server->RequestCount(content_tools::ServerId::Backup, path);
    }
    void FailBoth(const std::string& pathUnderRelease, content_tools::FaultKind kind) {
        m_server->SetFaultBoth(
            std::string("/") + content_tools::kReleaseFolder + "/" + pathUnderRelease,
            content_tools::Fault{kind});
    }
    void FailOn(content_tools::ServerId server, const std::string& pathUnderRelease,
                content_tools::FaultKind kind) {
        m_server->SetFault(
            server, std::string("/") + content_tools::kReleaseFolder + "/" + pathUnderRelease,
            content_tools::Fault{kind});
    }

    fs::path m_data;
    std::unique_ptr<content_tools::ContentServer> m_server;
    std::optional<Game::ConfigMD5Info> m_local;
    std::optional<Game::ConfigMD5Info> m_net;
};

}  // namespace dynamic_test
