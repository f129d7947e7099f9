// The download client against the loopback content servers, one network fault at a time: every
// fetch ends (frames keep running), with the right result and the expected requests per server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ContentServer.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using content_tools::ContentServer;
using content_tools::Fault;
using content_tools::FaultKind;
using content_tools::ServerId;
using Tintwork::FD::LoadPriority;
using namespace Tintwork::FD::Net;

// Answers every GET with the headers of a whole body, half the body, then a reset (SO_LINGER 0).
class ResetMidBodyServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back. The
    // thread starts last, when the socket already listens and the port is known; a client that
    // connects before the first accept waits in the backlog.
    explicit ResetMidBodyServer(size_t length) : m_length(length) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_fd, 8);
        // An in-out argument: it must hold the buffer's size before getsockname is called.
        socklen_t len = sizeof(addr);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    // The flag is set first, then the listening socket is shut down so that an accept blocked in
    // Run returns and the thread can leave its loop. The join has to come before the members go,
    // since Run uses them and destroying a joinable std::thread ends the program.
    ~ResetMidBodyServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int requests() const { return m_requests; }

private:
    // Serves one connection at a time until accept fails, which is how the destructor ends it.
    void Run() {
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) {
                return;
            }
            std::string head;
            char buf[1024];
            // TCP may deliver the request in pieces, so reading goes on until the blank line that
            // ends the headers, or until the peer closes or the read fails.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                if (n <= 0) {
                    break;
                }
                head.append(buf, static_cast<size_t>(n));
            }
            ++m_requests;
            // The announced length is twice what is sent: for a file of 1600 bytes the client is
            // promised 1600 and gets at most 800, so it can tell that the body is incomplete.
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_length) + "\r\n\r\n" +
                std::string(m_length / 2, 'h');
            (void)::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            // Lingering switched on with a time of zero makes close send a reset in place of the
            // normal end of the connection.
            linger l{1, 0};
            ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
            ::close(c);
        }
    }
    size_t m_length;
    int m_fd = -1;
    int m_port = 0;
    // The flag and the counter are shared between the server's thread and the test's thread, hence
    // atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// Holds copies of what the finish callback saw, so that a test can check them after the callback
// has returned. The call count shows a second delivery that a plain flag would hide.
struct Outcome {
    bool finished = false;
    int calls = 0;
    std::string error;
    bool isAbort = false;
    std::vector<uint8_t> bytes;
    long code = 0;
    int retryCount = 0;
    std::vector<float> progress;
};

class NetLoaderLoopbackTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kPath = "/Hueberry/t/file.bin";

    // The order matters: the files are on disk before the server starts, its origins are read
    // after Start, and the loader gets its transport once the URL prefixes point at the local
    // servers.
    void SetUp() override {
        EngineTest::SetUp();
        engine::HttpClient::ResetForTests();
        // The process id separates test programs running side by side, the counter separates tests
        // within one program, so no two share a folder.
        static std::atomic<int> n{0};
        m_root = fs::temp_directory_path() /
                 ("hueberry-nl-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // NetUrl puts /Hueberry before the path it is given, so the folders on disk must mirror
        // kPath and not the shorter /t/file.bin that is passed to the loader.
        fs::create_directories(m_root / "Hueberry" / "t");
        m_file.resize(1600);
        // A repeating pattern makes misplaced, missing or changed bytes show up. The cast wraps at
        // 256: index 36 gives 255 and index 37 gives 262, stored as 6.
        for (size_t i = 0; i < m_file.size(); ++i) {
            m_file[i] = static_cast<uint8_t>(i * 7 + 3);
        }
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any request can read it.
        std::ofstream(m_root / "Hueberry" / "t" / "file.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(m_file.data()),
                   static_cast<std::streamsize>(m_file.size()));
        m_server = std::make_unique<ContentServer>(ContentServer::Options{m_root, 0, 0});
        ASSERT_TRUE(m_server->Start());
        UseServers(m_server->Origin(ServerId::Primary), m_server->Origin(ServerId::Backup));
        m_loader = NetLoader::Instance();
        // No idle connections left behind: the servers stop at once after each test.
        engine::HttpOptions options;
        options.headers.emplace_back("Connection", "close");
        m_loader->SetTransport(std::make_shared<HttpNetTransport>(options));
    }
    // Undoes SetUp in dependency order: the HTTP client is reset before the server it talks to is
    // destroyed, the served files go after that server, and the base class comes last.
    void TearDown() override {
        engine::HttpClient::ResetForTests();
        m_server.reset();
        NetUrlDefine::ResetCDNUrlPrefixs();
        fs::remove_all(m_root);
        EngineTest::TearDown();
    }
    // Returns void because ASSERT_TRUE needs that. A failure here leaves only this helper; the
    // calling test runs on.
    static void UseServers(const std::string& primary, const std::string& backup) {
        ASSERT_TRUE(NetUrlDefine::SetCDNUrlPrefixs(primary, backup));
    }

    // Loads the file and runs frames of dt game seconds until it finishes, for at most 15 s of
    // real time.
    Outcome Fetch(LoadPriority priority, float dt) {
        // Both callbacks share ownership of the outcome. If the 15 seconds run out, the loader may
        // still hold them after this function has returned, and a plain local would be gone by
        // then.
        auto out = std::make_shared<Outcome>();
        m_loader->Load(
            NetUrl("/t/file.bin"), priority,
            [out](const NetLoadRequest& r, int) {
                out->finished = true;
                ++out->calls;
                out->error = r.error();
                out->isAbort = r.isAbort();
                out->bytes = r.bytes();
                out->code = r.responseCode();
                out->retryCount = r.retryCount();
            },
            [out](float p) { out->progress.push_back(p); });
        const auto start = std::chrono::steady_clock::now();
        // Two clocks are at work: the limit is real time, while time-outs inside the loader follow
        // the game time added by each frame. The short sleep gives the sockets real time to move.
        // With a dt of 0.5, a 10 second time-out is passed after 21 frames, well under a real
        // second of sleeping.
        while (!out->finished &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            Frames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(2, dt);  // nothing more arrives after the end
        return *out;
    }
    int Count(ServerId server) const { return m_server->RequestCount(server, kPath); }

    fs::path m_root;
    std::vector<uint8_t> m_file;
    std::unique_ptr<ContentServer> m_server;
    NetLoader* m_loader = nullptr;
};

TEST_F(NetLoaderLoopbackTest, AHealthyServerDeliversTheFileOnce) {
    const Outcome o = Fetch(LoadPriority::Normal, 1.0f / 60.0f);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.code, 200);
    EXPECT_EQ(o.bytes, m_file);
    EXPECT_EQ(Count(ServerId::Primary), 1);
    EXPECT_EQ(Count(ServerId::Backup), 0);
}

TEST_F(NetLoaderLoopbackTest, NotFoundOnBothServersFailsAfterSixAlternatingAttempts) {
    // Six attempts are the first one plus five retries, which alternate between the servers and so
    // leave three requests on each.
    m_server->SetFaultBoth(kPath, Fault{FaultKind::NotFound});
    const Outcome o = Fetch(LoadPriority::Normal, 1.0f / 60.0f);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(o.code, 404);
    EXPECT_TRUE(o.bytes.empty()) << "an error page is never content";
    EXPECT_EQ(o.retryCount, 5);
    EXPECT_EQ(Count(ServerId::Primary), 3);
    EXPECT_EQ(Count(ServerId::Backup), 3);
}

TEST_F(NetLoaderLoopbackTest, AFaultyPrimaryIsCoveredByTheBackup) {
    struct Case {
        const char* name;
        FaultKind kind;
        LoadPriority priority;
        float dt;
    };
    // Stalls end by the pools' game-clock time-outs (10 s from the start; 7 s without progress
    // on the independent worker), stepped faster than real time.
    for (const Case& c :
         {Case{"500", FaultKind::ServerError, LoadPriority::Normal, 1.0f / 60.0f},
          Case{"reset before body", FaultKind::Reset, LoadPriority::Normal, 1.0f / 60.0f},
          Case{"stall", FaultKind::Stall, LoadPriority::Normal, 0.5f},
          Case{"stall, independent", FaultKind::Stall, LoadPriority::Independent, 0.5f}}) {
        SCOPED_TRACE(c.name);
        // All cases use the same server and path. Without clearing, the second case would count
        // two requests per server in place of one.
        m_server->ClearFaults();
        m_server->ResetCounters();
        Fault fault{c.kind};
        // 20 real seconds are longer than the 15 that Fetch waits, so a stalled case can only pass
        // if the client's own time-out ends the attempt.
        fault.stallMs = 20000;
        m_server->SetFault(ServerId::Primary, kPath, fault);
        const Outcome o = Fetch(c.priority, c.dt);
        ASSERT_TRUE(o.finished);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.bytes, m_file);
        // One retry and one request per server together prove that the first failure already moved
        // the download to the backup.
        EXPECT_EQ(o.retryCount, 1);
        EXPECT_EQ(Count(ServerId::Primary), 1);
        EXPECT_EQ(Count(ServerId::Backup), 1);
    }
}

TEST_F(NetLoaderLoopbackTest, AResetMidBodyIsRetriedAndDeliversNoPartialFile) {
    // Only the primary is replaced; the backup stays the fixture's server, whose counters and
    // faults still work. The announced length matches the real file, so the half body differs from
    // a good answer only in being cut short.
    ResetMidBodyServer primary(m_file.size());
    UseServers(primary.Origin(), m_server->Origin(ServerId::Backup));
    const Outcome o = Fetch(LoadPriority::Normal, 1.0f / 60.0f);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.bytes, m_file) << "the backup's whole file, never the primary's half";
    EXPECT_EQ(primary.requests(), 1);
    EXPECT_EQ(Count(ServerId::Backup), 1);

    // Cut off on both servers: a failure with no bytes at all.
    m_server->SetFault(ServerId::Backup, kPath, Fault{FaultKind::Reset});
    const Outcome failed = Fetch(LoadPriority::Normal, 1.0f / 60.0f);
    ASSERT_TRUE(failed.finished);
    // The text of a broken connection is left open here, unlike the exact line of a 404. That it
    // is no abort sets it apart from a time-out, which does raise the abort flag.
    EXPECT_NE(failed.error, "");
    EXPECT_FALSE(failed.isAbort);
    EXPECT_TRUE(failed.bytes.empty());
    // Neither counter was cleared after the first fetch, so the one request from there is added to
    // the three attempts that each server gets now.
    EXPECT_EQ(primary.requests(), 1 + 3);
    EXPECT_EQ(Count(ServerId::Backup), 1 + 3);
}

TEST_F(NetLoaderLoopbackTest, ATrickleKeepsTheIndependentWorkerWaitingWithRisingProgress) {
    // 1600 bytes in pieces of 100 make 16 pieces, 40 ms apart. A frame sleeps for at least 2 ms,
    // so at most about 20 frames, or 2 game seconds, fit between two pieces: far below the 7
    // second limit, while the whole can add up to some 32.
    Fault trickle{FaultKind::Trickle};
    trickle.trickleBytes = 100;
    trickle.trickleIntervalMs = 40;
    m_server->SetFault(ServerId::Primary, kPath, trickle);
    // 0.1 game seconds per frame: the whole download takes far longer than 10 game seconds,
    // but never 7 without progress.
    const Outcome o = Fetch(LoadPriority::Independent, 0.1f);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.bytes, m_file);
    EXPECT_EQ(Count(ServerId::Primary), 1);
    EXPECT_EQ(Count(ServerId::Backup), 0);
    ASSERT_GE(o.progress.size(), 4u);
    // Strictly greater, so a frame in which nothing new arrived must not report the same value
    // again.
    for (size_t i = 1; i < o.progress.size(); ++i) {
        EXPECT_GT(o.progress[i], o.progress[i - 1]);
    }
    EXPECT_FLOAT_EQ(o.progress.back(), 1.0f);
}

TEST_F(NetLoaderLoopbackTest, CorruptBytesArriveAsTheyWereServedForTheCallersDigestCheck) {
    // Load gets no check function here, so a complete answer with wrong content is a success: one
    // request, no error, the right size and different bytes. The damage is put on both servers so
    // that the result does not depend on which one answers.
    m_server->SetFaultBoth(kPath, Fault{FaultKind::Corrupt});
    const Outcome o = Fetch(LoadPriority::Normal, 1.0f / 60.0f);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.bytes.size(), m_file.size());
    EXPECT_NE(o.bytes, m_file);
    EXPECT_EQ(Count(ServerId::Primary), 1);
}

TEST_F(NetLoaderLoopbackTest, ATextureRequestDeliversTheImageAndItsBytesOrNothing) {
    // 3 by 2 pixels of 4 bytes give 24 bytes. The sides differ so that a swap of width and height
    // would be noticed.
    const std::vector<uint8_t> rgba(3 * 2 * 4, 200);
    const auto png = engine::PngCodec::Encode(rgba, 3, 2);
    ASSERT_TRUE(png.has_value());
    std::ofstream(m_root / "Hueberry" / "t" / "pic.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));

    struct Got {
        bool finished = false;
        std::string error;
        std::vector<uint8_t> bytes;
        engine::Texture2D* texture = nullptr;
    };
    // The same waiting scheme as Fetch, with a result that also carries the texture. The callback
    // owns a share of the result, so it can still write to it after a wait that ran out.
    auto fetch = [&](const std::string& path) {
        auto got = std::make_shared<Got>();
        m_loader->LoadTexture(NetUrl(path), LoadPriority::High,
                              [got](const NetLoadRequest& r, int) {
                                  got->finished = true;
                                  got->error = r.error();
                                  got->bytes = r.bytes();
                                  got->texture = r.texture();
                              });
        const auto start = std::chrono::steady_clock::now();
        while (!got->finished &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    };

    auto image = fetch("/t/pic.png");
    ASSERT_TRUE(image->finished);
    EXPECT_EQ(image->error, "");
    // The bytes are the PNG file as served, not the decoded pixels.
    EXPECT_EQ(image->bytes, *png);
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture->width(), 3);
    EXPECT_EQ(image->texture->height(), 2);
    EXPECT_FALSE(image->texture->isReadable());
    // The texture was handed to the callback's receiver, so the test destroys it itself.
    engine::DestroyImmediate(image->texture);

    engine::LogCapture quiet;
    // This file is served without any fault but starts with byte 3, which no PNG does. The failed
    // decoding turns the transfer into an error, and the bytes are dropped too, although a plain
    // Load of the same file delivers them.
    auto notImage = fetch("/t/file.bin");
    ASSERT_TRUE(notImage->finished);
    EXPECT_NE(notImage->error, "");
    EXPECT_TRUE(notImage->bytes.empty());
    EXPECT_EQ(notImage->texture, nullptr);
}

}  // namespace
