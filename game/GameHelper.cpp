#include "game/GameHelper.h"

#include <utility>

#include "runtime/Format.h"

namespace Tintwork {
namespace {

std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

}  // namespace

ContactEmail GameHelper::ComposeContactEmail(std::string recipient, std::string subject,
                                             const std::string& bodyPattern, HostPlatform platform,
                                             const ContactDeviceInfo& device) {
    ContactEmail email{std::move(recipient), std::move(subject), {}};
    if (bodyPattern.empty()) {
        return email;
    }
    if (platform == HostPlatform::Other) {
        email.body = bodyPattern;
        return email;
    }
    const char* platformName = platform == HostPlatform::Android ? "Android" : "IOS";
    email.body = Game::Format(bodyPattern, device.deviceId, device.appVersion, device.nativeVersion,
                              device.deviceModel, platformName, device.operatingSystem,
                              device.systemLanguage);
    return email;
}

std::string GameHelper::BuildMailtoLink(const ContactEmail& email) {
    return "mailto:" + PercentEncode(email.recipient) + "?subject=" + PercentEncode(email.subject) +
           "&body=" + PercentEncode(email.body);
}

}  // namespace Tintwork
