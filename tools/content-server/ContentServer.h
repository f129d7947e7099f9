#pragma once
// A content server for tests and the local run: one folder served on two loopback ports, the
// primary and the backup, with switches that make chosen paths fail and counters of the
// requests each server received.
//
// Faults (per server and path, for the next N requests or for ever):
//   NotFound / ServerError   HTTP 404 / 500
//   Reset                    the connection is closed before the body
//   Stall                    nothing is sent for stallMs, then the connection is closed
//   Trickle                  the body arrives trickleBytes at a time, trickleIntervalMs apart
//   Corrupt                  the body arrives whole but with bytes flipped
// A server set "down" closes every content request.
//
// Control: in-process through the methods below, or over HTTP on either port:
//   POST /_control  {"op":"fault","server":"primary|backup|both","path":"/Hueberry/...",
//                    "fault":"404|500|reset|stall|trickle|corrupt|none","times":-1,
//                    "stallMs":2000,"trickleBytes":64,"trickleIntervalMs":50}
//                   {"op":"down","server":"backup","down":true}
//                   {"op":"clear"}  {"op":"resetCounters"}
//   GET  /_control/counters  -> {"primary":{"/path":n,...},"backup":{...}}
// Control requests are never counted or faulted.
//
// Bounds: it binds 127.0.0.1 only, serves regular files under the root only (no "..", no
// links out of it), files up to 64 MB, control bodies up to 64 KB, stalls up to 60 s.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace content_tools {

enum class ServerId : int { Primary = 0, Backup = 1 };

enum class FaultKind { None, NotFound, ServerError, Reset, Stall, Trickle, Corrupt };

struct Fault {
    FaultKind kind = FaultKind::None;
    int times = -1;  // requests it applies to; -1 for ever
    int stallMs = 2000;
    int trickleBytes = 64;
    int trickleIntervalMs = 50;
};

class ContentServer {
public:
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
    static constexpr int kMaxStallMs = 60000;

    struct Options {
        std::filesystem::path root;
        int primaryPort = 0;  // 0: any free port
        int backupPort = 0;
    };

    explicit ContentServer(Options options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds both ports and starts serving; false (nothing left running) when a port is taken or
    // the root is not a folder.
    bool Start();
    void Stop();

    int Port(ServerId server) const;
    // "http://127.0.0.1:PORT"
    std::string Origin(ServerId server) const;

    void SetFault(ServerId server, const std::string& path, Fault fault);
    void SetFaultBoth(const std::string& path, const Fault& fault);
    void SetDown(ServerId server, bool down);
    void ClearFaults();  // and the down switches

    int RequestCount(ServerId server, const std::string& path) const;
    int TotalRequests(ServerId server) const;
    std::map<std::string, int> Counters(ServerId server) const;
    void ResetCounters();

    // One control command as JSON; the answer is JSON. ok is false for a malformed command.
    std::string Control(const std::string& json, bool& ok);
    std::string CountersJson() const;

    static std::optional<FaultKind> ParseFaultKind(const std::string& word);
    static std::optional<ServerId> ParseServer(const std::string& word);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace content_tools
