#pragma once
// SimpleHttp: one blocking HTTP GET that answers the body as text or one response header.
// It blocks the calling thread for the length of the request (any thread may call it);
// the game's own downloads and network time use the non-blocking client instead.

#include <optional>
#include <string>
#include <vector>

struct SimpleHttpCookie {
    std::string name;
    std::string value;
};
using SimpleHttpCookieCollection = std::vector<SimpleHttpCookie>;

class SimpleHttp {
public:
    // `timeout` in milliseconds (none: no limit). With `getHead` the value of the header
    // `headKey` (compared without case), else the body as UTF-8 text. None on any failure
    // (transport error, time-out, status of 400 or more), after an error line naming the
    // failure ("ConnectFailure", "NameResolutionFailure", "Timeout", "ProtocolError", ...).
    // An empty url throws std::invalid_argument("url").
    static std::optional<std::string> CreateGetHttpResponse(
        const std::string& url, std::optional<int> timeout = std::nullopt, bool getHead = false,
        const std::string& headKey = {}, const std::string& userAgent = {},
        const SimpleHttpCookieCollection* cookies = nullptr);
};
