/*
 * Performs HTTP GETs over libcurl in two ways: requests pumped once per frame through one shared
 * multi handle, and a blocking fetch on its own easy handle. Both go through the same option setup
 * and the same receive callbacks, which write through a Collector into the response. A pumped
 * request is built by Get, joins the client's active list, is advanced by Poll and ends in Finish,
 * which destroys its transfer before the list lets go of it. That list holds shared ownership, so
 * a request keeps running even when its caller drops it.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// libcurl's global set-up has to come before its other calls. The once flag also covers HttpFetch
// running on several threads at once.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Comparing the sizes first keeps std::equal from reading past the end of b.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 may
               // have, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Where the transport's callbacks put what arrives.
struct Collector {
    HttpResponse* response = nullptr;
    std::string* statusLine = nullptr;
    uint64_t* received = nullptr;
    uint64_t* expected = nullptr;
    double* lastProgress = nullptr;  // none for blocking fetches

    void Touch() {
        if (lastProgress) {
            *lastProgress = Time::realtimeSinceStartup();
        }
    }
};

// Returning anything other than n would make libcurl fail the transfer with a write error.
size_t OnBody(char* ptr, size_t size, size_t count, void* user) {
    auto* c = static_cast<Collector*>(user);
    size_t n = size * count;
    c->response->body.insert(c->response->body.end(), reinterpret_cast<uint8_t*>(ptr),
                             reinterpret_cast<uint8_t*>(ptr) + n);
    *c->received += n;
    c->Touch();
    return n;
}

// libcurl calls this once per header line, including status lines and the blank line that ends the
// block. The blank line has no colon and is dropped below.
size_t OnHeader(char* ptr, size_t size, size_t count, void* user) {
    auto* c = static_cast<Collector*>(user);
    size_t n = size * count;
    std::string_view line = TrimSpace(std::string_view(ptr, n));
    c->Touch();
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or an interim answer): forget the last.
        c->response->headers.clear();
        *c->statusLine = std::string(line);
        *c->expected = 0;
        return n;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return n;
    }
    std::string name(TrimSpace(line.substr(0, colon)));
    std::string value(TrimSpace(line.substr(colon + 1)));
    if (EqualsNoCase(name, "Content-Length")) {
        uint64_t len = 0;
        bool ok = !value.empty();
        // Builds the number digit by digit: "1500" goes 1, 15, 150, 1500. Any other character, as
        // in "12a", leaves the length at 0, which progress() reads as unknown.
        for (char ch : value) {
            if (ch < '0' || ch > '9') {
                ok = false;
                break;
            }
            len = len * 10 + static_cast<uint64_t>(ch - '0');
        }
        *c->expected = ok ? len : 0;
    }
    // Repeated headers stay as separate entries in arrival order, so GetHeader finds the earliest
    // one.
    c->response->headers.emplace_back(std::move(name), std::move(value));
    return n;
}

// Sets the options both kinds of request share. libcurl copies the strings but keeps the raw
// pointers to the collector, the error buffer and the returned list, so all three must outlive the
// transfer. The caller frees the list, which is null when there are no extra headers.
curl_slist* Configure(CURL* easy, const std::string& url, const HttpOptions& options,
                      Collector* collector, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Stops libcurl from using signals for its time-outs, which would not work with transfers on
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, collector);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, collector);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The limit is set for redirects too, so a server cannot send the transfer on to another
    // scheme such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (options.http11) {
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    }
    if (!options.userAgent.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : options.headers) {
        // curl_slist_append copies the text, so the temporary string may die here.
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    if (list) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    return list;
}

// Common failures get fixed texts that callers can compare. Others use the detail libcurl wrote
// into the buffer, or its generic text when the buffer is still empty.
std::string TransportError(CURLcode code, const char* buffer) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        default:
            break;
    }
    if (buffer && buffer[0]) {
        return std::string(TrimSpace(buffer));
    }
    return curl_easy_strerror(code);
}

// Status of 400 or more: the status line as the server gave it.
std::string StatusError(long code, const std::string& statusLine) {
    if (code < 400) {
        return {};
    }
    if (!statusLine.empty()) {
        return statusLine;
    }
    return "HTTP " + std::to_string(code);
}

// The active list owns a reference to each request in flight; the hook id is kept so that Add can
// replace the earlier registration.
struct ClientState {
    std::vector<std::shared_ptr<HttpRequest>> active;
    CURLM* multi = nullptr;
    HandlerId hook = 0;
    std::function<bool()> reachability;
};

// Never destroyed: requests still pending at exit are released by their owners' destructors,
// which may run after this file's statics are gone, and they still reach the client then.
ClientState& S() {
    static ClientState* state = new ClientState();
    return *state;
}

CURLM* Multi() {
    ClientState& s = S();
    if (!s.multi) {
        GlobalInit();
        s.multi = curl_multi_init();
    }
    return s.multi;
}

}  // namespace

std::optional<std::string> HttpResponse::GetHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// Owns what libcurl needs for one request in flight. The collector and error buffer sit in this
// heap object so that their addresses stay the same when the unique_ptr moves.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Collector collector;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must leave the multi handle before it is cleaned up, and the header list
    // goes last because the easy handle points to it.
    ~Transfer() {
        if (easy) {
            curl_multi_remove_handle(Multi(), easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

// The request is returned in every case; a failure to start shows as a request that is already
// done. Finish works before Add too, since Remove ignores a request that is not listed.
std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->m_url = std::move(url);
    req->m_options = std::move(options);
    req->m_startTime = Time::realtimeSinceStartup();
    req->m_lastProgressTime = req->m_startTime;
    if (!HttpClient::IsNetworkReachable()) {
        req->Finish("No Internet Connection");
        return req;
    }
    GlobalInit();
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        req->Finish("Cannot start the request");
        return req;
    }
    // These pointers aim into the request itself, which owns the transfer, so Finish can stop the
    // writes by resetting it.
    transfer->collector = {&req->m_response, &req->m_statusLine, &req->m_received, &req->m_expected,
                           &req->m_lastProgressTime};
    transfer->headers = Configure(transfer->easy, req->m_url, req->m_options, &transfer->collector,
                                  transfer->errorBuffer);
    // Lets Poll find the request again from a finished easy handle.
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, req.get());
    CURLMcode added = curl_multi_add_handle(Multi(), transfer->easy);
    // Handed over before the result is checked, so that Finish also tears down a transfer that
    // could not be added.
    req->m_transfer = std::move(transfer);
    if (added != CURLM_OK) {
        req->Finish(curl_multi_strerror(added));
        return req;
    }
    HttpClient::Add(req);
    return req;
}

// Defined here because the unique_ptr needs the complete Transfer type to destroy it.
HttpRequest::~HttpRequest() = default;

// 300 of 1200 announced bytes give 0.25. A failed request keeps the fraction it had reached, and
// the cap holds the value at 1 if more arrives than was announced.
float HttpRequest::progress() const {
    if (m_done && m_response.error.empty()) {
        return 1.0f;
    }
    if (m_expected == 0) {
        return 0.0f;
    }
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_received) /
                                             static_cast<double>(m_expected)));
}

// The single way for a request to end. The first call wins, so a later abort or time-out cannot
// overwrite the outcome.
void HttpRequest::Finish(std::string error, bool timedOut) {
    if (m_done) {
        return;
    }
    m_done = true;
    m_response.error = std::move(error);
    m_response.timedOut = timedOut;
    if (!m_response.error.empty()) {
        m_response.body.clear();
        m_response.body.shrink_to_fit();
    }
    m_transfer.reset();
    HttpClient::Remove(this);  // may drop the client's reference: touch nothing after
}

void HttpRequest::CheckTimeouts(double now) {
    if (m_done) {
        return;
    }
    // With a limit of 5 and a start at 10, the request ends at the first check at 15 or later. The
    // idle limit counts from the last header or body bytes instead.
    bool whole = m_options.timeoutSeconds > 0 && now - m_startTime >= m_options.timeoutSeconds;
    bool idle = m_options.idleTimeoutSeconds > 0 &&
                now - m_lastProgressTime >= m_options.idleTimeoutSeconds;
    if (whole || idle) {
        Finish("Request timeout", true);
    }
}

void HttpRequest::Abort() {
    auto keep = shared_from_this();
    Finish("Request aborted");
}

void HttpRequest::Release() {
    // The client's list may hold the last other reference, and the body is still touched after
    // Finish. It is cleared here as well because Finish does nothing for a request already done.
    auto keep = shared_from_this();
    Finish("User Aborted");
    m_response.body.clear();
    m_response.body.shrink_to_fit();
}

// Removing the old hook before adding the new one keeps Poll from being registered twice.
void HttpClient::Add(const std::shared_ptr<HttpRequest>& request) {
    ClientState& s = S();
    s.active.push_back(request);
    // Re-hook every time: the frame loop's handlers may have been cleared meanwhile.
    Application::onAfterUpdate().Remove(s.hook);
    s.hook = Application::onAfterUpdate().Add(&HttpClient::Poll);
}

void HttpClient::Remove(HttpRequest* request) {
    auto& active = S().active;
    auto it = std::find_if(active.begin(), active.end(),
                           [request](const auto& r) { return r.get() == request; });
    if (it != active.end()) {
        std::shared_ptr<HttpRequest> last = std::move(*it);
        active.erase(it);
        // `last` may be the final owner; it goes out of scope after the list is consistent.
    }
}

// Moves the transfers, then settles those that ended, and only then checks time-outs, so a request
// that completes in this pass is not reported as late.
void HttpClient::Poll() {
    ClientState& s = S();
    if (s.active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        HttpRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        // Copied out now because the message is no longer valid once Finish removes the easy
        // handle.
        CURLcode result = msg->data.result;
        // The raw pointer is only compared here; it is not followed unless the list still owns
        // that request.
        auto it = std::find_if(s.active.begin(), s.active.end(),
                               [raw](const auto& r) { return r.get() == raw; });
        if (it == s.active.end()) {
            continue;
        }
        // Finish erases the list entry, so this copy keeps the request alive through the calls
        // below.
        std::shared_ptr<HttpRequest> req = *it;
        long code = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
        req->m_response.responseCode = code;
        if (result != CURLE_OK) {
            // The error text is built as its own string before Finish destroys the buffer it came
            // from.
            req->Finish(TransportError(result, req->m_transfer->errorBuffer),
                        result == CURLE_OPERATION_TIMEDOUT);
        } else {
            req->Finish(StatusError(code, req->m_statusLine));
        }
    }
    double now = Time::realtimeSinceStartup();
    // A time-out erases its request from the active list, which would break a loop running over
    // that list directly.
    std::vector<std::shared_ptr<HttpRequest>> snapshot = s.active;
    for (const auto& req : snapshot) {
        req->CheckTimeouts(now);
    }
}

size_t HttpClient::ActiveCount() {
    return S().active.size();
}

bool HttpClient::IsNetworkReachable() {
    const auto& probe = S().reachability;
    return probe ? probe() : true;
}

// An empty function restores the default answer, true.
void HttpClient::SetReachabilityProbe(std::function<bool()> probe) {
    S().reachability = std::move(probe);
}

void HttpClient::ResetForTests() {
    ClientState& s = S();
    std::vector<std::shared_ptr<HttpRequest>> snapshot = s.active;
    // Walks a copy because each Abort removes its request from the list. The multi handle stays
    // for later requests.
    for (const auto& req : snapshot) {
        req->Abort();
    }
    s.active.clear();
    s.reachability = nullptr;
}

// Keeps all its state on the stack and touches neither the client's list nor the reachability
// probe, so it can run off the main thread.
HttpResponse HttpFetch(const std::string& url, const HttpOptions& options) {
    HttpResponse response;
    GlobalInit();
    CURL* easy = curl_easy_init();
    if (!easy) {
        response.error = "Cannot start the request";
        return response;
    }
    std::string statusLine;
    uint64_t received = 0, expected = 0;
    Collector collector{&response, &statusLine, &received, &expected, nullptr};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* list = Configure(easy, url, options, &collector, errorBuffer);
    if (options.timeoutSeconds > 0) {
        // libcurl takes milliseconds here: 2.5 seconds become 2500.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(options.timeoutSeconds * 1000.0));
    }
    // Fails the transfer when it stays below 1 byte per second for the given time. libcurl counts
    // whole seconds, so 2.9 becomes 2 and 0.5 is raised to 1. It reports this as a time-out too.
    if (options.idleTimeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, static_cast<long>(options.idleTimeoutSeconds)));
    }
    CURLcode result = curl_easy_perform(easy);
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    response.responseCode = code;
    if (result != CURLE_OK) {
        response.error = TransportError(result, errorBuffer);
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    } else {
        response.error = StatusError(code, statusLine);
    }
    if (!response.error.empty()) {
        response.body.clear();
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    return response;
}

}  // namespace engine
