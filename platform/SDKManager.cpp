#include "platform/SDKManager.h"

#include <mutex>
#include <random>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameHelper.h"
#include "platform/LinkOpener.h"
#include "runtime/Format.h"

namespace SDK {
namespace {

std::mutex& PageIdMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& PageId() {
    static std::string id;
    return id;
}

std::mutex s_lock;
engine::WeakRef<SDKManager> s_instance;
bool s_gameIsQuitting = false;
int s_generation = 0;

// The callback is copied before it runs: the handler usually clears or replaces the field it
// was called through.
void Tell(const std::function<void()>& field) {
    if (std::function<void()> callback = field) {
        callback();
    }
}

}  // namespace

std::string SDKDefine::FacebookPageId() {
    std::lock_guard lock(PageIdMutex());
    return PageId();
}

void SDKDefine::SetFacebookPageId(std::string id) {
    std::lock_guard lock(PageIdMutex());
    PageId() = std::move(id);
}

void SDKManager::SyncWithScene() {
    // A fresh scene (tests) starts the bridge anew.
    if (s_generation != engine::Scene::Generation()) {
        s_generation = engine::Scene::Generation();
        s_instance.Reset();
        s_gameIsQuitting = false;
    }
}

SDKManager* SDKManager::Instance() {
    std::lock_guard lock(s_lock);
    SyncWithScene();
    if (s_gameIsQuitting) {
        engine::Log::Warning(engine::FullTypeName(typeid(SDKManager)) +
                             " singleton already destroyed! returning null.");
        return nullptr;
    }
    if (SDKManager* live = s_instance.Get()) {
        return live;
    }
    if (SDKManager* found = engine::Scene::FindObjectOfType<SDKManager>()) {
        s_instance = found;
        return found;
    }
    // The desktop has no native host, so the bridge is the base class.
    engine::GameObject* go = engine::GameObject::Create("(singleton)SDKManager");
    SDKManager* created = go->AddComponent<SDKManager>();
    go->SetPersistent(true);
    s_instance = created;
    engine::Log::Info(engine::SimpleTypeName(typeid(*created)) + " is instance");
    return created;
}

void SDKManager::OnDestroy() {
    std::lock_guard lock(s_lock);
    SyncWithScene();
    SDKManager* live = s_instance.Get();
    if (live == nullptr || live == this) {
        s_gameIsQuitting = true;
        s_instance.Reset();
    }
}

std::string SDKManager::GetSDKVersion() {
    return "no sdk";
}

bool SDKManager::IsInstallApp(AppType) {
    return false;
}

std::string SDKManager::GetAppVersion() {
    return "editor_ver";
}

std::string SDKManager::GetDeviceUniqueIdentifier() {
    static constexpr const char* kKey = "device_unique_id";
    std::string id = engine::PlayerPrefs::GetString(kKey);
    if (!id.empty()) {
        return id;
    }
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        id.push_back(kHex[source() & 0xF]);
    }
    engine::PlayerPrefs::SetString(kKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

void SDKManager::SendEMail(const std::string& target, const std::string& title,
                           const std::string& content) {
    LinkOpener::OpenMailLink(Tintwork::GameHelper::BuildMailtoLink({target, title, content}));
}

void SDKManager::TurnToRate() {}

void SDKManager::ShowSystemMsgWindow(const std::string&, const std::string&) {}

bool SDKManager::IsCanShowBanner() {
    return false;
}

bool SDKManager::IsCanShowInterstitialAD(const std::string&) {
    return false;
}

bool SDKManager::ShowInterstitialAD(const std::string&, int, int) {
    return false;
}

bool SDKManager::ShowOrHideBannerAD(bool, SDKTargetLayout) {
    return false;
}

bool SDKManager::IsCanPlayVideo(const std::string&) {
    return engine::Application::platform() == "Android";
}

bool SDKManager::ShowRewardVideo(const std::string&) {
    return false;
}

void SDKManager::OnRewaredVideoCompleted() {
    Tell(VideoReady);
}

void SDKManager::onVideoComplete(const std::string&) {
    Tell(PlayVideoComplete);
}

void SDKManager::onVideoFailed(const std::string&) {
    Tell(mPlayFailed);
}

bool SDKManager::OpenURL(const std::string& url) {
    return LinkOpener::OpenWebLink(url);
}

void SDKManager::TurnToFaceBook(const std::string& text) {
    if (text.empty()) {
        engine::Log::Error("SDKManager: TurnToFaceBook(): url is empty !");
        return;
    }
    size_t at = text.find(kFaceBookSeparator);
    if (at == std::string::npos) {
        engine::Log::Error(
            Game::Format("SDKManager: TurnToFaceBook(): url is incorrect! url = {0}", text));
        return;
    }
    std::string pageId = text.substr(0, at);
    std::string webLink = text.substr(at + kFaceBookSeparator.size());
    const std::string configuredId = SDKDefine::FacebookPageId();
    std::string target;
    // An empty id never matches: the app link needs a page to point at.
    if (!pageId.empty() && pageId == configuredId && IsInstallApp(AppType::Facebook)) {
        target = Game::Format("fb://page/{0}", pageId);
    } else {
        target = webLink;
    }
    if (target.empty()) {
        return;
    }
    engine::Log::Info("open fb by url = " + target);
    OpenURL(target);
}

}  // namespace SDK
