#pragma once
// HTTP GET for the game, on the main thread, without blocking it.
//
//   auto req = engine::HttpRequest::Get("http://host/file", {.timeoutSeconds = 5});
//   while (!req->isDone()) co_yield nullptr;        // inside a job
//   if (req->error().empty()) use(req->data());
//
// Requests are driven by HttpClient::Poll, which the client hooks into
// Application::onAfterUpdate when the first request is made, so a job that waits for a
// request sees its new state in the same frame. Time-outs run on the game's real clock
// (Time::realtimeSinceStartup), which tests step by hand.
//
// Error texts (error() is empty on success):
//   "Request timeout"                  the whole-request or the idle time-out ran out
//   "Request aborted"                  Abort() was called
//   "User Aborted"                     the request was released while in flight
//   "No Internet Connection"           the device has no network (HttpClient reachability)
//   "Cannot resolve destination host", "Cannot connect to destination host", other
//   transport failures with the transport's own text
//   "HTTP/1.1 404 Not Found" style     any status of 400 or more: an error, not data; the
//                                      body is dropped, the status and headers are kept
//
// Main thread only, except HttpFetch, which blocks the calling thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpOptions {
    // Whole request, seconds of real time; 0 or less: none.
    double timeoutSeconds = 0;
    // No bytes received for this long, seconds of real time; 0 or less: none.
    double idleTimeoutSeconds = 0;
    // Extra request headers, sent as given.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string userAgent;
    // Force HTTP/1.1 instead of letting the transport choose.
    bool http11 = false;
    bool followRedirects = true;

    static HttpOptions Timeouts(double timeout, double idleTimeout = 0) {
        HttpOptions o;
        o.timeoutSeconds = timeout;
        o.idleTimeoutSeconds = idleTimeout;
        return o;
    }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What a finished request holds.
struct HttpResponse {
    std::string error;  // same texts as HttpRequest; empty on success
    bool timedOut = false;
    long responseCode = 0;
    HttpHeaders headers;
    std::vector<uint8_t> body;
    std::optional<std::string> GetHeader(std::string_view name) const;
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    // Starts a GET at once. A request made while the device has no network is done at
    // once with "No Internet Connection"; a malformed URL is done at once with the
    // transport's error.
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return m_url; }
    // When the request was made, on Time::realtimeSinceStartup.
    double startTime() const { return m_startTime; }
    bool isDone() const { return m_done; }
    // 0..1: received bytes over the announced length (0 while unknown); 1 once done
    // without error.
    float progress() const;
    uint64_t downloadedBytes() const { return m_received; }
    const std::string& error() const { return m_response.error; }
    bool isTimeout() const { return m_response.timedOut; }
    // The last response status (0 before any response).
    long responseCode() const { return m_response.responseCode; }
    const HttpHeaders& responseHeaders() const { return m_response.headers; }
    // The first response header of that name, compared without case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const {
        return m_response.GetHeader(name);
    }
    // The body: complete once done without error, empty after an error.
    const std::vector<uint8_t>& data() const { return m_response.body; }
    std::string text() const { return std::string(data().begin(), data().end()); }

    // Stops the request: done with "Request aborted" (nothing when already done).
    void Abort();
    // Gives the request up: stops it when in flight ("User Aborted") and frees the body.
    void Release();

private:
    friend class HttpClient;
    struct Transfer;
    HttpRequest() = default;
    void Finish(std::string error, bool timedOut = false);
    void CheckTimeouts(double now);

    std::string m_url;
    HttpOptions m_options;
    std::unique_ptr<Transfer> m_transfer;
    bool m_done = false;
    HttpResponse m_response;
    std::string m_statusLine;
    uint64_t m_received = 0;
    uint64_t m_expected = 0;
    double m_startTime = 0;
    double m_lastProgressTime = 0;
};

// The shared transfer engine behind every HttpRequest.
class HttpClient {
public:
    // Moves every request in flight forward without blocking, finishes those that ended
    // or ran out of time. Hooked into Application::onAfterUpdate; safe to call anytime.
    static void Poll();
    static size_t ActiveCount();
    // Whether the device has a network. Desktop default: true. Tests and the platform
    // layer may replace the probe.
    static bool IsNetworkReachable();
    static void SetReachabilityProbe(std::function<bool()> probe);
    // Aborts every request and restores the defaults (tests).
    static void ResetForTests();

private:
    friend class HttpRequest;
    static void Add(const std::shared_ptr<HttpRequest>& request);
    static void Remove(HttpRequest* request);
};

// One blocking GET on the calling thread (any thread), for tools that may wait.
HttpResponse HttpFetch(const std::string& url, const HttpOptions& options = {});

}  // namespace engine
