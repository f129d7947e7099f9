#include "platform/SDK_Desktop.h"

#include <fstream>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "platform/BuildInfo.h"
#include "platform/DesktopAlbum.h"
#include "platform/FakeAdHost.h"
#include "platform/HostAds.h"
#include "platform/SDK_Android.h"
#include "runtime/Format.h"

namespace SDK {
namespace {

struct Links {
    std::mutex mutex;
    std::string deepLink;
    std::string appOpenUrl;
    SDK_Desktop::MessagePresenter presenter;
};

Links& L() {
    static Links links;
    return links;
}

const char* KindName(SDKPropertyType type) {
    switch (type) {
        case SDKPropertyType::SetUserProperty:
            return "SetUserProperty";
        case SDKPropertyType::SetAddedProperty:
            return "SetAddedProperty";
        case SDKPropertyType::SetOnceProperty:
            return "SetOnceProperty";
        case SDKPropertyType::SetUserPropertySpecial:
            return "SetUserPropertySpecial";
        case SDKPropertyType::setOncePropertySpecial:
            return "setOncePropertySpecial";
    }
    return "SetUserProperty";
}

std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void SDK_Desktop::Awake() {
    SDKManager::Awake();
    if (const std::optional<FakeAdHost::Settings> fake = FakeAdHost::FromEnvironment()) {
        m_adHost = std::make_shared<FakeAdHost>(*fake);
        engine::Log::Info(Game::Format(
            "SDK_Desktop: fake ads are on: every video {0} after {1} s",
            fake->outcome == FakeAdHost::Outcome::Complete ? "completes" : "fails", fake->seconds));
    }
}

bool SDK_Desktop::IsCanPlayVideo(const std::string& key) {
    return m_adHost ? HostAds::IsCanPlayVideo(*m_adHost, key) : SDKManager::IsCanPlayVideo(key);
}

bool SDK_Desktop::ShowRewardVideo(const std::string& key) {
    if (!m_adHost) {
        return SDKManager::ShowRewardVideo(key);
    }
    HostAds::ShowRewardVideo(*m_adHost, key);
    return true;
}

bool SDK_Desktop::IsCanShowInterstitialAD(const std::string& key) {
    return m_adHost ? HostAds::IsCanShowInterstitialAD(*m_adHost, key)
                    : SDKManager::IsCanShowInterstitialAD(key);
}

bool SDK_Desktop::ShowInterstitialAD(const std::string& key, int cd, int timeCD) {
    if (!m_adHost) {
        return SDKManager::ShowInterstitialAD(key, cd, timeCD);
    }
    HostAds::ShowInterstitialAD(*m_adHost, key, cd, timeCD);
    return true;
}

bool SDK_Desktop::IsCanShowBanner() {
    return m_adHost ? HostAds::IsCanShowBanner(*m_adHost) : SDKManager::IsCanShowBanner();
}

bool SDK_Desktop::ShowOrHideBannerAD(bool show, SDKTargetLayout layout) {
    if (!m_adHost) {
        return SDKManager::ShowOrHideBannerAD(show, layout);
    }
    HostAds::ShowOrHideBannerAD(*m_adHost, show, layout);
    return true;
}

bool SDK_Desktop::ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) {
    if (!m_adHost) {
        return SDKManager::ShowOrHideBNativeBannerAD(show, layout);
    }
    HostAds::ShowOrHideNativeBannerAD(*m_adHost, show, layout);
    return true;
}

void SDK_Desktop::HiddenAllAds() {
    if (m_adHost) {
        HostAds::HiddenAllAds(*m_adHost);
    }
}

std::filesystem::path SDK_Desktop::AnalyticsLogPath() {
    return engine::Paths::PersistentDataPath() / kAnalyticsFileName;
}

void SDK_Desktop::SetDeepLinkInfo(std::string text) {
    std::lock_guard lock(L().mutex);
    L().deepLink = std::move(text);
}

void SDK_Desktop::SetAppOpenURLParam(std::string text) {
    std::lock_guard lock(L().mutex);
    L().appOpenUrl = std::move(text);
}

std::string SDK_Desktop::GetDeepLinkInfo() {
    std::lock_guard lock(L().mutex);
    return L().deepLink;
}

std::string SDK_Desktop::TryGetAppOpenURLParam() {
    std::lock_guard lock(L().mutex);
    return L().appOpenUrl;
}

std::string SDK_Desktop::GetAppVersion() {
    return AppBuildVersion();
}

void SDK_Desktop::SendEMail(const std::string& target, const std::string& title,
                            const std::string& content) {
    OpenMailURL(MailtoLink(target, title, content));
}

void SDK_Desktop::TurnToRate() {
    const std::string link = SDKDefine::StoreReviewLink();
    if (link.empty()) {
        engine::Log::Warning("SDK_Desktop: TurnToRate(): no store review link is set");
        return;
    }
    OpenURL(link);
}

void SDK_Desktop::SetMessagePresenter(MessagePresenter presenter) {
    std::lock_guard lock(L().mutex);
    L().presenter = std::move(presenter);
}

void SDK_Desktop::ShowSystemMsgWindow(const std::string& title, const std::string& content) {
    engine::Log::Info("message box: " + title + ": " + content);
    MessagePresenter presenter;
    {
        std::lock_guard lock(L().mutex);
        presenter = L().presenter;
    }
    if (presenter) {
        presenter(title, content);
    }
}

void SDK_Desktop::SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) {
    if (imageBytes.empty()) {
        return;
    }
    const std::optional<std::filesystem::path> folder = DesktopAlbum::Folder();
    SavePhotoResult result = SavePhotoResult::Failed;
    if (!folder) {
        engine::Log::Error("SDK_Desktop: SaveToPhotoAlbum(): no pictures folder (HOME is not set)");
    } else {
        result = DesktopAlbum::Save(*folder, imageBytes).result;
    }
    SendMessageToBridge("OnSaveToPhotoAlbumResultMessage",
                        std::to_string(static_cast<int>(result)));
}

void SDK_Desktop::OnSaveToPhotoAlbumResultMessage(const std::string& text) {
    OnSaveToPhotoAlbumResult(SDK_Android::ParseSaveToAlbumResult(text));
}

void SDK_Desktop::_DoSendFlurryEvent(const std::string& eventName, const EventParams& params) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = eventName;
    line["params"] = nlohmann::ordered_json::parse(EventParamsToJson(params));
    AppendLine(Dump(line));
}

void SDK_Desktop::_DoSendProperty(const std::string& key, const std::string& value,
                                  SDKPropertyType type) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["property"] = key;
    line["value"] = value;
    line["kind"] = KindName(type);
    AppendLine(Dump(line));
}

void SDK_Desktop::AppendLine(const std::string& line) {
    const std::filesystem::path path = AnalyticsLogPath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    const bool ok = static_cast<bool>(out);
    // One error line when writing starts failing (full disk, no folder), not one per event.
    if (!ok && !m_writeFailed) {
        engine::Log::Error("SDK_Desktop: cannot write analytics events to " + path.string());
    }
    m_writeFailed = !ok;
}

}  // namespace SDK
