/*
 * Serves the files below one root folder from two local HTTP servers, a primary and a backup, and
 * can make either misbehave on demand. A request is counted, takes its path's fault if one is set,
 * and then gets the file, a damaged or slowed copy, an error status or a cut connection. Faults
 * and counters are kept per server behind one mutex, and can be reached through methods or through
 * control requests that either server accepts. Start binds both ports before it reports success;
 * Stop ends both servers and joins their threads.
 */
#include "ContentServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

namespace content_tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kControlPath = "/_control";
constexpr const char* kCountersPath = "/_control/counters";

// Formats the current time in the fixed HTTP form, in GMT. gmtime_r writes into a local tm, which
// matters because request threads of both servers can be here at once.
std::string HttpDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

// Looks only at the last extension and is case-sensitive: "check.json.bytes" has the extension
// .bytes and is sent as octet-stream, not as JSON.
std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg")
        return "image/jpeg";
    if (ext == ".json")
        return "application/json";
    return "application/octet-stream";
}

// A request path that can only name something under the root.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path.size() > 512 || path.front() != '/') {
        return false;
    }
    for (char c : path) {
        if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    size_t start = 1;
    // The <= lets the loop visit the empty segment after a trailing slash. So "/" and "/1.0/" are
    // refused, as is "/a//b", while "/1.0/a" passes with the segments "1.0" and "a".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

// Slot 0 of each two-element array belongs to the primary server and slot 1 to the backup.
struct ContentServer::Impl {
    Options options;
    // Set by Start before any thread runs and only read afterwards, so it needs no lock.
    fs::path canonicalRoot;
    std::unique_ptr<httplib::Server> servers[2];
    std::thread threads[2];
    int ports[2] = {0, 0};
    // Atomic because request threads poll it without the mutex while Stop sets it.
    std::atomic<bool> stopping{false};

    // Guards faults, down and counters, which request threads and callers both change.
    mutable std::mutex mutex;
    std::map<std::string, Fault> faults[2];
    bool down[2] = {false, false};
    std::map<std::string, int> counters[2];

    // Sleeps up to ms, in short slices, unless the server stops.
    void Sleep(int ms) const {
        // A steady clock keeps the wait right when the system time is changed. With 10 ms slices,
        // Stop does not have to wait for a long stall to run out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Counts the request and takes one use of its fault.
    std::pair<Fault, bool> Take(int server, const std::string& path) {
        std::lock_guard lock(mutex);
        ++counters[server][path];
        Fault fault;
        const auto it = faults[server].find(path);
        if (it != faults[server].end()) {
            fault = it->second;
            if (it->second.times > 0 && --it->second.times == 0) {
                faults[server].erase(it);
            }
        }
        return {fault, down[server]};
    }

    // Any refusal or read failure returns nothing, which Serve answers with 404.
    std::optional<std::vector<char>> ReadFile(const std::string& path) const {
        if (!IsSafePath(path)) {
            return std::nullopt;
        }
        std::error_code ec;
        // The leading slash is dropped because joining an absolute path would replace the root
        // instead of extending it. weakly_canonical resolves links and also accepts paths that do
        // not exist.
        const fs::path file = fs::weakly_canonical(canonicalRoot / path.substr(1), ec);
        if (ec)
            return std::nullopt;
        // Links must not lead out of the root.
        const auto rel = file.lexically_relative(canonicalRoot);
        if (rel.empty() || rel.native().starts_with(".."))
            return std::nullopt;
        if (!fs::is_regular_file(file, ec))
            return std::nullopt;
        const auto size = fs::file_size(file, ec);
        // The size is checked before the buffer is allocated.
        if (ec || size > kMaxFileBytes)
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes(static_cast<size_t>(size));
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return std::nullopt;
        return bytes;
    }

    static void CloseWithoutBody(httplib::Response& res) {
        // Headers announce one byte; the provider gives up at once, so the connection closes
        // before any body arrives and the client sees a transport failure.
        res.set_content_provider(1, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
    }

    // Down and reset come first, then the faults that need no file, so those work for paths that
    // do not exist. Corrupt and trickle act on a real file and give a plain 404 without one.
    void Serve(int server, const httplib::Request& req, httplib::Response& res) {
        res.set_header("Date", HttpDate());
        const auto [fault, isDown] = Take(server, req.path);
        if (isDown || fault.kind == FaultKind::Reset) {
            CloseWithoutBody(res);
            return;
        }
        if (fault.kind == FaultKind::NotFound) {
            res.status = 404;
            res.set_content("fault: not found", "text/plain");
            return;
        }
        if (fault.kind == FaultKind::ServerError) {
            res.status = 500;
            res.set_content("fault: server error", "text/plain");
            return;
        }
        if (fault.kind == FaultKind::Stall) {
            // The requested time is limited to 0..kMaxStallMs. After the wait the connection is
            // cut just as for a reset.
            Sleep(std::clamp(fault.stallMs, 0, kMaxStallMs));
            CloseWithoutBody(res);
            return;
        }
        auto file = ReadFile(req.path);
        if (!file) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const std::string type = ContentType(req.path);
        if (fault.kind == FaultKind::Corrupt) {
            // Flips bits in bytes 0, 97, 194 and so on of the copy in memory; a 300-byte file has
            // four bytes changed. The length stays the same, so only a look at the content, such
            // as a digest, reveals the damage. The file on disk is not touched.
            for (size_t i = 0; i < file->size(); i += 97) {
                (*file)[i] = static_cast<char>((*file)[i] ^ 0x5A);
            }
        }
        if (fault.kind == FaultKind::Trickle) {
            // The provider runs after Serve has returned, so the bytes are held by a shared
            // pointer that the lambda keeps alive.
            auto body = std::make_shared<std::vector<char>>(std::move(*file));
            // At least one byte per call, since a chunk of 0 would never reach the end of the
            // body.
            const size_t chunk = static_cast<size_t>(std::clamp(fault.trickleBytes, 1, 1 << 20));
            const int interval = std::clamp(fault.trickleIntervalMs, 0, 5000);
            res.set_content_provider(
                body->size(), type,
                [this, body, chunk, interval](size_t offset, size_t, httplib::DataSink& sink) {
                    if (stopping)
                        return false;
                    // The first chunk goes out at once and each later one waits. A 2500-byte file
                    // with chunks of 1000 and an interval of 100 ms is sent as 1000, 1000 and 500
                    // bytes with two pauses, about 200 ms in all.
                    if (offset > 0)
                        Sleep(interval);
                    const size_t n = std::min(chunk, body->size() - offset);
                    return sink.write(body->data() + offset, n);
                });
            return;
        }
        res.set_content(file->data(), file->size(), type.c_str());
    }
};

ContentServer::ContentServer(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

// The threads must be joined before the members go away, because destroying a joinable std::thread
// ends the process.
ContentServer::~ContentServer() {
    Stop();
}

// Returns false if the root is not a folder or a port cannot be bound.
bool ContentServer::Start() {
    std::error_code ec;
    if (!fs::is_directory(m_impl->options.root, ec)) {
        return false;
    }
    m_impl->canonicalRoot = fs::canonical(m_impl->options.root, ec);
    if (ec)
        return false;
    // Stop leaves this set, so it has to be cleared for a later start.
    m_impl->stopping = false;
    const int wanted[2] = {m_impl->options.primaryPort, m_impl->options.backupPort};
    for (int s = 0; s < 2; ++s) {
        auto server = std::make_unique<httplib::Server>();
        server->set_read_timeout(5, 0);
        server->set_write_timeout(5, 0);
        server->set_payload_max_length(64 * 1024);
        server->set_keep_alive_max_count(20);
        // Address reuse only: the library's default also shares the port with any other
        // listener, so a second server (a stale one from an earlier run) would silently take
        // half of the requests instead of failing to start.
        server->set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
        });
        // Handlers are tried in the order they were added, so this one must precede the catch-all
        // GET below. Requests to it do not go through Impl::Serve and are therefore not counted.
        server->Get(kCountersPath, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(CountersJson(), "application/json");
        });
        server->Post(kControlPath, [this](const httplib::Request& req, httplib::Response& res) {
            bool ok = false;
            const std::string answer = Control(req.body, ok);
            res.status = ok ? 200 : 400;
            res.set_content(answer, "application/json");
        });
        server->Get(R"(/.*)", [this, s](const httplib::Request& req, httplib::Response& res) {
            m_impl->Serve(s, req, res);
        });
        int port = wanted[s];
        // Port 0 asks the system for a free port; the number actually bound is kept and can be
        // read through Port. Both servers listen on the loopback address only.
        if (port == 0) {
            port = server->bind_to_any_port("127.0.0.1");
        } else if (!server->bind_to_port("127.0.0.1", port)) {
            port = -1;
        }
        if (port <= 0) {
            Stop();
            return false;
        }
        m_impl->ports[s] = port;
        // Moving the unique_ptr does not move the server it owns, so this pointer stays valid for
        // the thread until Stop has joined it.
        httplib::Server* raw = server.get();
        m_impl->servers[s] = std::move(server);
        // Binding was done above on the caller's thread, so a taken port makes Start fail instead
        // of being noticed only in the background.
        m_impl->threads[s] = std::thread([raw] { raw->listen_after_bind(); });
    }
    for (int s = 0; s < 2; ++s) {
        while (!m_impl->servers[s]->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void ContentServer::Stop() {
    // Set first, so that stalled and trickling requests give up soon and the joins below are
    // short. The mutex is not held here, as requests still finishing may need it.
    m_impl->stopping = true;
    for (int s = 0; s < 2; ++s) {
        if (m_impl->servers[s]) {
            m_impl->servers[s]->stop();
        }
        // The thread is joined before the server object it runs on is destroyed. The checks make
        // Stop harmless when nothing was started or when it is called twice.
        if (m_impl->threads[s].joinable()) {
            m_impl->threads[s].join();
        }
        m_impl->servers[s].reset();
        m_impl->ports[s] = 0;
    }
}

// Gives 0 while the server is not running, since Stop resets the number.
int ContentServer::Port(ServerId server) const {
    return m_impl->ports[static_cast<int>(server)];
}

std::string ContentServer::Origin(ServerId server) const {
    return "http://127.0.0.1:" + std::to_string(Port(server));
}

void ContentServer::SetFault(ServerId server, const std::string& path, Fault fault) {
    std::lock_guard lock(m_impl->mutex);
    auto& map = m_impl->faults[static_cast<int>(server)];
    // A count of 0 removes the fault. If it were stored, Take would never count it down and it
    // would last like a negative one. Any other call replaces the path's earlier fault along with
    // its remaining count.
    if (fault.kind == FaultKind::None || fault.times == 0) {
        map.erase(path);
    } else {
        map[path] = fault;
    }
}

// Each server gets its own copy and count, so times = 1 fires once on each of them. SetFault takes
// the lock itself, so it must not be held here.
void ContentServer::SetFaultBoth(const std::string& path, const Fault& fault) {
    SetFault(ServerId::Primary, path, fault);
    SetFault(ServerId::Backup, path, fault);
}

void ContentServer::SetDown(ServerId server, bool down) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->down[static_cast<int>(server)] = down;
}

// Brings both servers up again as well, but leaves the counters alone.
void ContentServer::ClearFaults() {
    std::lock_guard lock(m_impl->mutex);
    for (int s = 0; s < 2; ++s) {
        m_impl->faults[s].clear();
        m_impl->down[s] = false;
    }
}

int ContentServer::RequestCount(ServerId server, const std::string& path) const {
    std::lock_guard lock(m_impl->mutex);
    const auto& map = m_impl->counters[static_cast<int>(server)];
    const auto it = map.find(path);
    // Uses find, so asking about a path that was never requested gives 0 without adding an entry.
    return it == map.end() ? 0 : it->second;
}

int ContentServer::TotalRequests(ServerId server) const {
    std::lock_guard lock(m_impl->mutex);
    int total = 0;
    for (const auto& [path, n] : m_impl->counters[static_cast<int>(server)])
        total += n;
    return total;
}

std::map<std::string, int> ContentServer::Counters(ServerId server) const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->counters[static_cast<int>(server)];
}

void ContentServer::ResetCounters() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->counters[0].clear();
    m_impl->counters[1].clear();
}

// Counters locks once for each server, so the two halves are separate snapshots and a request may
// arrive between them.
std::string ContentServer::CountersJson() const {
    nlohmann::json j = {{"primary", Counters(ServerId::Primary)},
                        {"backup", Counters(ServerId::Backup)}};
    return j.dump();
}

// Only these exact lowercase words are known. Nothing is returned for others, which lets Control
// tell a typing error from "none".
std::optional<FaultKind> ContentServer::ParseFaultKind(const std::string& word) {
    if (word == "none")
        return FaultKind::None;
    if (word == "404")
        return FaultKind::NotFound;
    if (word == "500")
        return FaultKind::ServerError;
    if (word == "reset")
        return FaultKind::Reset;
    if (word == "stall")
        return FaultKind::Stall;
    if (word == "trickle")
        return FaultKind::Trickle;
    if (word == "corrupt")
        return FaultKind::Corrupt;
    return std::nullopt;
}

std::optional<ServerId> ContentServer::ParseServer(const std::string& word) {
    if (word == "primary")
        return ServerId::Primary;
    if (word == "backup")
        return ServerId::Backup;
    return std::nullopt;
}

// Runs one JSON command and returns a JSON answer. ok turns true only at the very end, so each
// early return counts as a failure, which the HTTP handler sends as status 400.
std::string ContentServer::Control(const std::string& json, bool& ok) {
    ok = false;
    auto error = [](const std::string& text) { return nlohmann::json{{"error", text}}.dump(); };
    nlohmann::json cmd;
    try {
        cmd = nlohmann::json::parse(json);
    } catch (const std::exception&) {
        return error("not JSON");
    }
    if (!cmd.is_object() || !cmd.contains("op") || !cmd["op"].is_string()) {
        return error("missing op");
    }
    // Reading a field of the wrong type throws, and that is answered as an error. The fields are
    // read before any setter is called, so such a command changes nothing.
    try {
        const std::string op = cmd["op"];
        if (op == "clear") {
            ClearFaults();
        } else if (op == "resetCounters") {
            ResetCounters();
        } else if (op == "down" || op == "fault") {
            const std::string serverWord = cmd.value("server", "both");
            const auto server = ParseServer(serverWord);
            // No server is returned both for "both" and for an unknown word, so the word itself is
            // compared as well.
            if (!server && serverWord != "both")
                return error("unknown server " + serverWord);
            if (op == "down") {
                const bool down = cmd.value("down", true);
                if (server) {
                    SetDown(*server, down);
                } else {
                    SetDown(ServerId::Primary, down);
                    SetDown(ServerId::Backup, down);
                }
            } else {
                const std::string path = cmd.value("path", "");
                const auto kind = ParseFaultKind(cmd.value("fault", ""));
                if (!IsSafePath(path) || !kind)
                    return error("bad path or fault");
                Fault fault;
                fault.kind = *kind;
                // Without "times" the fault lasts until it is replaced or cleared. With fault
                // "404", times 2 and no server named, each server answers that path with 404 twice
                // and then normally.
                fault.times = cmd.value("times", -1);
                fault.stallMs = cmd.value("stallMs", fault.stallMs);
                fault.trickleBytes = cmd.value("trickleBytes", fault.trickleBytes);
                fault.trickleIntervalMs = cmd.value("trickleIntervalMs", fault.trickleIntervalMs);
                if (server) {
                    SetFault(*server, path, fault);
                } else {
                    SetFaultBoth(path, fault);
                }
            }
        } else {
            return error("unknown op " + op);
        }
    } catch (const std::exception& e) {
        return error(e.what());
    }
    ok = true;
    return R"({"ok":true})";
}

}  // namespace content_tools
