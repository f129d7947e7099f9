/*
 * Turns requests from windows into calls on the native bridge, folder clean-ups and counter
 * changes. The contact path is the longest: three configured texts come through one replaceable
 * source, ComposeContactEmail fills the body for the platform, and the bridge receives the
 * finished record. BuildMailtoLink makes a link from the same kind of record. The source is shared
 * state behind a mutex and has to be set before the contact action, or its texts are empty.
 * Actions that need the bridge skip that call when there is none.
 */
#include "game/GameHelper.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <utility>

#include "data/DataManager.h"
#include "data/proxies/GlobalDataProxy.h"
#include "engine/core/Log.h"
#include "game/common/FileUtil.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "platform/SDKManager.h"
#include "runtime/Format.h"

namespace Tintwork {
namespace {

// Works on bytes, not characters, so a UTF-8 character of several bytes becomes one escape per
// byte: "é" (C3 A9) gives "%C3%A9".
std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three output characters per byte is the worst case, so the string does not grow again in the
    // loop.
    out.reserve(text.size() * 3);
    // The byte has to be unsigned: with a signed char, a value above 0x7F would be negative and c
    // >> 4 would index before the start of kHex.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High half first, then low: a space (0x20) gives digits 2 and 0, so "%20".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

std::mutex& ConfigSourceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold ConfigSourceMutex while using the returned reference; it is the shared object itself, not a
// copy.
GameHelper::GlobalConfigSource& ConfigSource() {
    static GameHelper::GlobalConfigSource source;
    return source;
}

// Copies the source under the lock and calls the copy after releasing it. The mutex is not
// recursive, so a source that itself called SetGlobalConfigSource would otherwise block on it.
std::string GlobalConfigText(int32_t id) {
    GameHelper::GlobalConfigSource source;
    {
        std::lock_guard lock(ConfigSourceMutex());
        source = ConfigSource();
    }
    // Calling an empty std::function throws, so an unset source is answered here.
    if (!source) {
        return {};
    }
    return source(id).value_or(std::string());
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
    // The argument order fixes the placeholder numbers that configured patterns use, so a new
    // value belongs at the end; inserting one earlier would shift the meaning of existing
    // patterns.
    email.body = Game::Format(bodyPattern, device.deviceId, device.appVersion, device.nativeVersion,
                              device.deviceModel, platformName, device.operatingSystem,
                              device.systemLanguage);
    return email;
}

// Only the separators written here stay literal. A subject "A&B" becomes "A%26B" and cannot begin
// another field, and the "@" of the recipient becomes "%40".
std::string GameHelper::BuildMailtoLink(const ContactEmail& email) {
    return "mailto:" + PercentEncode(email.recipient) + "?subject=" + PercentEncode(email.subject) +
           "&body=" + PercentEncode(email.body);
}

// Replaces any earlier source; an empty function removes it. A lookup already running keeps the
// copy it took.
void GameHelper::SetGlobalConfigSource(GlobalConfigSource source) {
    std::lock_guard lock(ConfigSourceMutex());
    ConfigSource() = std::move(source);
}

HostPlatform GameHelper::CurrentPlatform() {
#if defined(__ANDROID__)
    return HostPlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return HostPlatform::IOS;
#else
    return HostPlatform::Other;
#endif
}

void GameHelper::ClearTempCacheFile() {
    for (const std::string& folder : {Game::PathDefine::TempDataFolderPath(),
                                      Game::PathDefine::VideoRecordFrameCacheFolderPath(),
                                      Game::PathDefine::VideoCacheFolderPath()}) {
        // A folder that is not there yet has nothing to clear.
        std::error_code ec;
        // The error_code overload reports a failed query as false instead of throwing, so one
        // unreadable folder does not keep the others from being cleared.
        if (std::filesystem::is_directory(folder, ec)) {
            Game::FileUtil::DeleteFolderContentRecursive(folder);
        }
    }
}

void GameHelper::GotoEmail_ContactUs() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    if (bridge == nullptr) {
        return;
    }
    ContactDeviceInfo device;
    device.appVersion = bridge->GetAppVersion();
    device.nativeVersion = bridge->GetSDKVersion();
    ContactEmail email = ComposeContactEmail(
        GlobalConfigText(FD::GlobalDataProxy::kIdContactMail),
        GlobalConfigText(FD::GlobalDataProxy::kIdContactSubject),
        GlobalConfigText(FD::GlobalDataProxy::kIdContactBody), CurrentPlatform(), device);
    bridge->SendEMail(email.recipient, email.subject, email.body);
}

void GameHelper::GotoComment() {
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->TurnToRate();
    }
    engine::Log::Info("go to comment!");
}

void GameHelper::OpenFaceBook(const std::string& text) {
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->TurnToFaceBook(text);
    }
}

void GameHelper::SharePicToSocial(const std::string& picNameID, std::function<void(bool)>) {
    if (picNameID.empty()) {
        return;
    }
    if (FD::DataManager* data = FD::DataManager::InstanceNotAutoCreate()) {
        // The bytes a share would send; the social app's picture share is not offered.
        const auto bytes = data->LoadPictureBytesImmediate(picNameID, PicTextureType::Paint_High);
        // Bytes that could not be loaded are logged as 0.
        engine::Log::Info(Game::Format("GameHelper: SharePicToSocial(): {0}: {1} bytes, not shared",
                                       picNameID, bytes ? bytes->size() : 0));
    }
}

void GameHelper::AddActiveDay(int days) {
    // Saturating: a developer's large entry must not wrap the counter negative.
    long long sum = static_cast<long long>(Game::GlobalData::activeDayCount()) + days;
    // With the counter at 2147483647, adding 1 gives 2147483648 in the wider type and is clamped
    // back to 2147483647.
    int count = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    // Stored before the bridge is looked up, so the counter changes even when no message can be
    // shown.
    Game::GlobalData::activeDayCount(count);
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->ShowSystemMsgWindow(
            "Tips", Game::Format("增加活跃天数{0}天，当前活跃天数为{1}", days, count));
    }
}

}  // namespace Tintwork
