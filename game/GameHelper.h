#pragma once
// Game-level actions that windows trigger. This file holds the part of the contact e-mail
// that is the game's own: choosing and filling the body, and the mailto link a desktop host
// opens. The body pattern comes from downloaded configuration, so a bad pattern is sent as it
// stands rather than failing.

#include <cstdint>
#include <functional>
#include <optional>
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

    // ---- actions that reach the native bridge --------------------------------------------
    // Where the global configuration texts come from (the data facade; line breaks already
    // expanded). Without a source, or for a missing entry, the text is empty.
    using GlobalConfigSource = std::function<std::optional<std::string>(int32_t id)>;
    static void SetGlobalConfigSource(GlobalConfigSource source);
    // The platform the game runs on (the desktop build is Other).
    static HostPlatform CurrentPlatform();

    // Empties the temporary, video-frame and video cache folders, keeping the folders.
    static void ClearTempCacheFile();
    // Opens the e-mail composer with the configured recipient (1000), subject (1002) and body
    // pattern (1003).
    static void GotoEmail_ContactUs();
    // The store's rating page.
    static void GotoComment();
    // The maker's social page: page id + "|vividot|" + web link.
    static void OpenFaceBook(const std::string& text);
    // Sharing a painted picture to the social app: reads the picture's painted high-resolution
    // image and stops there. Nothing is shared yet and onFinish is not called; the share
    // buttons pass none.
    static void SharePicToSocial(const std::string& picNameID,
                                 std::function<void(bool)> onFinish = nullptr);
    // Developer helper: painting the whole picture at once does nothing in this game.
    static void AutoPaintAll() {}
    // Developer helper: adds to the active-day counter and tells the new count in a system
    // message box.
    static void AddActiveDay(int days);
};

}  // namespace Tintwork
