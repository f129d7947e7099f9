// The loopback content server: both servers answer from the tree, each fault switch shows as a
// client sees it, counters count per server and path, and nothing outside the root is served.
#include "ContentServer.h"
#include "RawHttp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using content_tools::ContentServer;
using content_tools::Fault;
using content_tools::FaultKind;
using content_tools::ServerId;
using data_test::Answer;
using data_test::Get;

// Gives each fixture test a running pair of servers over a temporary tree with one known file, and
// checks them through real requests made with Get. Faults, the down switch and the counters are
// set or read on the server object or through its JSON control path. They stay in the server
// between requests, so the order and number of requests inside a test decide what the next one
// sees. The last test makes its own servers, to see Start fail.
class ContentServerTest : public testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one process, as in hueberry-cs-4321-0 and hueberry-cs-4321-1.
        m_root = fs::temp_directory_path() /
                 ("hueberry-cs-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(m_root / "Hueberry" / "a");
        m_body.resize(5000);
        // The alphabet repeats, so byte 26 is 'a' again. Any changed or lost byte shows in a
        // comparison, and the word "secret" cannot occur in it.
        for (size_t i = 0; i < m_body.size(); ++i)
            m_body[i] = static_cast<char>('a' + i % 26);
        // The unnamed stream closes at the end of the statement, so the whole file is on disk
        // before the server starts.
        std::ofstream(m_root / "Hueberry" / "a" / "file.bin", std::ios::binary) << m_body;
        // This file lies beside the root, where "/../" would lead. It really exists, so a refusal
        // cannot come from a missing file.
        std::ofstream(m_root.parent_path() / (m_root.filename().string() + "-secret")) << "secret";
        m_server = std::make_unique<ContentServer>(ContentServer::Options{m_root, 0, 0});
        ASSERT_TRUE(m_server->Start());
    }
    void TearDown() override {
        // The server goes first, so that it no longer uses the tree when the tree is removed.
        m_server.reset();
        fs::remove_all(m_root);
        // The secret lies outside the root, so removing the tree does not take it along.
        fs::remove(m_root.parent_path() / (m_root.filename().string() + "-secret"));
    }
    int P() const { return m_server->Port(ServerId::Primary); }
    int B() const { return m_server->Port(ServerId::Backup); }

    fs::path m_root;
    std::string m_body;
    std::unique_ptr<ContentServer> m_server;
    const std::string kPath = "/Hueberry/a/file.bin";
};

TEST_F(ContentServerTest, BothServersServeTheTreeWithADateHeader) {
    EXPECT_NE(P(), B());
    EXPECT_EQ(m_server->Origin(ServerId::Primary), "http://127.0.0.1:" + std::to_string(P()));
    for (int port : {P(), B()}) {
        const Answer a = Get(port, kPath);
        EXPECT_EQ(a.status, 200);
        EXPECT_TRUE(a.complete);
        EXPECT_EQ(a.body, m_body);
        EXPECT_NE(a.headers.find("Date: "), std::string::npos);
        EXPECT_NE(a.headers.find(" GMT"), std::string::npos);
    }
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary, kPath), 1);
    EXPECT_EQ(m_server->RequestCount(ServerId::Backup, kPath), 1);
}

TEST_F(ContentServerTest, NothingOutsideTheRoot) {
    const std::string secret = "/../" + m_root.filename().string() + "-secret";
    // The targets are a plain climb out of the root, the same with encoded dots (%2E), a doubled
    // slash, a folder and a missing file.
    for (const std::string& target :
         {secret, std::string("/%2E%2E/") + m_root.filename().string() + "-secret",
          std::string("/Hueberry//a/file.bin"), std::string("/Hueberry/a"),
          std::string("/Hueberry/missing.bin")}) {
        const Answer a = Get(P(), target);
        EXPECT_TRUE(a.status == 404 || a.status == 400) << target << " -> " << a.status;
        // The first two targets contain the word themselves, so an error page that repeats the
        // path would fail here as well.
        EXPECT_EQ(a.body.find("secret"), std::string::npos) << target;
    }
}

TEST_F(ContentServerTest, EachFaultAsTheClientSeesIt) {
    Fault f;
    f.kind = FaultKind::NotFound;
    // The count belongs to the primary alone: its first two requests get 404 and the third gets
    // 200, while the request to the backup in between uses up nothing.
    f.times = 2;
    m_server->SetFault(ServerId::Primary, kPath, f);
    EXPECT_EQ(Get(P(), kPath).status, 404);
    EXPECT_EQ(Get(B(), kPath).status, 200);  // the backup is untouched
    EXPECT_EQ(Get(P(), kPath).status, 404);
    EXPECT_EQ(Get(P(), kPath).status, 200);  // used up after two requests

    // A fresh Fault drops the limit of two. From here on one object is altered step by step, and
    // each SetFault replaces what the primary did before.
    f = Fault{};
    f.kind = FaultKind::ServerError;
    m_server->SetFaultBoth(kPath, f);
    EXPECT_EQ(Get(P(), kPath).status, 500);
    EXPECT_EQ(Get(B(), kPath).status, 500);

    f.kind = FaultKind::Reset;
    m_server->SetFault(ServerId::Primary, kPath, f);
    EXPECT_FALSE(Get(P(), kPath).complete);

    f.kind = FaultKind::Corrupt;
    m_server->SetFault(ServerId::Primary, kPath, f);
    const Answer corrupt = Get(P(), kPath);
    EXPECT_EQ(corrupt.status, 200);
    EXPECT_TRUE(corrupt.complete);
    // Status and length both look right, so a client can notice this fault only by checking the
    // content.
    EXPECT_EQ(corrupt.body.size(), m_body.size());
    EXPECT_NE(corrupt.body, m_body);

    f.kind = FaultKind::Stall;
    f.stallMs = 300;
    m_server->SetFault(ServerId::Primary, kPath, f);
    const Answer stall = Get(P(), kPath);
    // The limit lies a little below the 300 ms stall to allow for timer differences. The
    // connection then ends without a body.
    EXPECT_GE(stall.seconds, 0.25);
    EXPECT_FALSE(stall.complete);
    EXPECT_TRUE(stall.body.empty());

    f.kind = FaultKind::Trickle;
    // 5000 bytes in pieces of 1000 make five pieces with four pauses of 40 ms between them, 0.16 s
    // in all, hence the limit of 0.15. Only three reads are required, because TCP may join pieces.
    f.trickleBytes = 1000;
    f.trickleIntervalMs = 40;
    m_server->SetFault(ServerId::Primary, kPath, f);
    const Answer trickle = Get(P(), kPath);
    EXPECT_TRUE(trickle.complete);
    EXPECT_EQ(trickle.body, m_body);
    EXPECT_GE(trickle.reads, 3);
    EXPECT_GE(trickle.seconds, 0.15);

    m_server->ClearFaults();
    EXPECT_EQ(Get(P(), kPath).body, m_body);
}

TEST_F(ContentServerTest, DownServerAndCounters) {
    m_server->SetDown(ServerId::Primary, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Get(P(), kPath).complete);
        EXPECT_TRUE(Get(B(), kPath).complete);
    }
    // Requests to the down server are counted although none gets a full answer, so the counters
    // show what clients asked for.
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary, kPath), 3);
    EXPECT_EQ(m_server->RequestCount(ServerId::Backup, kPath), 3);
    EXPECT_EQ(m_server->TotalRequests(ServerId::Backup), 3);
    m_server->ResetCounters();
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary, kPath), 0);
}

TEST_F(ContentServerTest, JsonControlEndpoint) {
    // The order is sent to the primary but names the backup, so either server's control path can
    // steer both.
    const std::string fault =
        R"({"op":"fault","server":"backup","path":")" + kPath + R"(","fault":"404","times":1})";
    EXPECT_EQ(Get(P(), "/_control", 5000, "POST", fault).status, 200);
    EXPECT_EQ(Get(B(), kPath).status, 404);
    EXPECT_EQ(Get(B(), kPath).status, 200);
    // The backup still answers the very request that takes it down.
    EXPECT_EQ(Get(B(), "/_control", 5000, "POST", R"({"op":"down","server":"backup"})").status,
              200);
    EXPECT_FALSE(Get(B(), kPath).complete);
    const Answer counters = Get(P(), "/_control/counters");
    EXPECT_EQ(counters.status, 200);
    // The three are the 404, the 200 and the broken request. The closing brace right after the
    // number shows that no other path, control included, was counted for the backup.
    EXPECT_NE(counters.body.find(R"("backup":{"/Hueberry/a/file.bin":3})"), std::string::npos)
        << counters.body;
    // In turn: text that is not JSON, an unknown operation, a path with "..", an unknown fault and
    // an unknown server.
    for (const char* bad :
         {"nonsense", R"({"op":"fly"})", R"({"op":"fault","path":"/a/../b","fault":"404"})",
          R"({"op":"fault","path":"/a","fault":"explode"})", R"({"op":"down","server":"third"})"}) {
        EXPECT_EQ(Get(P(), "/_control", 5000, "POST", bad).status, 400) << bad;
    }
    EXPECT_EQ(Get(P(), "/_control", 5000, "POST", R"({"op":"clear"})").status, 200);
    // Clearing also lifts the down switch, not just the faults.
    EXPECT_TRUE(Get(B(), kPath).complete);
    EXPECT_EQ(m_server->RequestCount(ServerId::Primary, "/_control"), 0);  // control is not counted
}

TEST_F(ContentServerTest, StopEndsAStallAtOnce) {
    Fault f;
    f.kind = FaultKind::Stall;
    // The stall outlasts even the client's own 20 seconds, so a Stop that waited for either would
    // miss the five-second limit below.
    f.stallMs = 30000;
    m_server->SetFault(ServerId::Primary, kPath, f);
    // The port is read before the thread starts, so the thread does not touch the server object
    // while Stop runs.
    std::thread client([port = P(), this] { Get(port, kPath, 20000); });
    // The pause gives the request time to arrive, so that Stop meets a stall in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    m_server->Stop();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    // A thread that is still joinable ends the whole program when it is destroyed, so it is joined
    // before the test goes on.
    client.join();
    EXPECT_FALSE(Get(P(), kPath, 500).connected);
}

TEST(ContentServer, RefusesAMissingRootOrATakenPort) {
    EXPECT_FALSE(ContentServer(ContentServer::Options{"/nonexistent/hueberry", 0, 0}).Start());
    ContentServer first(ContentServer::Options{fs::temp_directory_path(), 0, 0});
    ASSERT_TRUE(first.Start());
    // One taken port is enough to make Start fail, although the backup's port is left open. The
    // first server must stay alive to hold it.
    ContentServer second(
        ContentServer::Options{fs::temp_directory_path(), first.Port(ServerId::Primary), 0});
    EXPECT_FALSE(second.Start());
}

}  // namespace
