#pragma once
// Game-level actions that windows trigger. This file holds the part of the contact e-mail
// that is the game's own: choosing and filling the body, and the mailto link a desktop host
// opens. The body pattern comes from downloaded configuration, so a bad pattern is sent as it
// stands rather than failing.

#include <string>

namespace Tintwork {

enum class HostPlatform { Android, IOS, Other };

// What the device tells the support team.
struct ContactDeviceInfo {
    std::string deviceId;
    std::string appVersion;
    std::string nativeVersion;  // the native component's version
    std::string deviceModel;
    std::string operatingSystem;
    std::string systemLanguage;
};

struct ContactEmail {
    std::string recipient;
    std::string subject;
    std::string body;
};

class GameHelper final {
public:
    GameHelper() = delete;

    // An empty pattern gives an empty body; on a platform other than Android and iOS the
    // pattern is sent unformatted; else {0} device id, {1} app version, {2} native version,
    // {3} model, {4} "Android" or "IOS", {5} operating system, {6} system language.
    static ContactEmail ComposeContactEmail(std::string recipient, std::string subject,
                                            const std::string& bodyPattern, HostPlatform platform,
                                            const ContactDeviceInfo& device);

    // "mailto:" link with every text percent-encoded (UTF-8, all but unreserved characters),
    // so a configured text can add no header or recipient of its own.
    static std::string BuildMailtoLink(const ContactEmail& email);
};

}  // namespace Tintwork
