/*
 * Builds the options for one GET, runs it through the engine's blocking fetch and reduces the
 * outcome to a single optional string. Failures are logged here, so a caller only has to test for
 * none.
 */
#include "runtime/SimpleHttp.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace {

// The failure's status name, as the error line gives it.
std::string StatusName(const engine::HttpResponse& response) {
    // The order matters: a time-out is named first, even if a status code is present, and the
    // error text is compared only when neither of these decides.
    if (response.timedOut) {
        return "Timeout";
    }
    if (response.responseCode >= 400) {
        return "ProtocolError";
    }
    if (response.error == "Cannot resolve destination host") {
        return "NameResolutionFailure";
    }
    if (response.error == "Cannot connect to destination host") {
        return "ConnectFailure";
    }
    if (response.error == "No Internet Connection") {
        return "ConnectFailure";
    }
    return "UnknownError";
}

// A cookie that could break out of its header is left out.
bool SafeCookiePart(const std::string& s) {
    return s.find_first_of("\r\n;") == std::string::npos;
}

}  // namespace

std::optional<std::string> SimpleHttp::CreateGetHttpResponse(
    const std::string& url, std::optional<int> timeout, bool getHead, const std::string& headKey,
    const std::string& userAgent, const SimpleHttpCookieCollection* cookies) {
    if (url.empty()) {
        throw std::invalid_argument("url");
    }
    engine::HttpOptions options;
    // Secure addresses ask for HTTP/1.1; the certificate is always checked.
    options.http11 = url.find("https") != std::string::npos;
    options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    options.userAgent = userAgent;
    if (timeout) {
        // A zero or negative time-out means none.
        options.timeoutSeconds = *timeout > 0 ? *timeout / 1000.0 : 0;
    }
    if (cookies && !cookies->empty()) {
        std::string header;
        for (const SimpleHttpCookie& cookie : *cookies) {
            // A bad cookie is skipped and the rest still go out: a=1, b="x;y", c=2 gives "a=1;
            // c=2". An "=" is refused in the name only, because the first one ends the name.
            if (cookie.name.empty() || !SafeCookiePart(cookie.name) ||
                !SafeCookiePart(cookie.value) || cookie.name.find('=') != std::string::npos) {
                continue;
            }
            if (!header.empty()) {
                header += "; ";
            }
            header += cookie.name + "=" + cookie.value;
        }
        if (!header.empty()) {
            options.headers.emplace_back("Cookie", header);
        }
    }
    engine::HttpResponse response = engine::HttpFetch(url, options);
    if (!response.error.empty()) {
        engine::Log::Error(StatusName(response));
        return std::nullopt;
    }
    if (getHead) {
        std::optional<std::string> value = response.GetHeader(headKey);
        // A missing header gives none although the request itself succeeded; a header that is
        // present but empty gives an empty string.
        if (!value) {
            engine::Log::Error("url no head key named: " + headKey);
        }
        return value;
    }
    return std::string(response.body.begin(), response.body.end());
}
