/*
 * Finds or creates the single bridge component and carries messages from host threads to handlers
 * on the main thread. A posted message gets a number, passes through the main queue into the
 * bridge's inbox, and LateUpdate hands it to a handler by name in a later frame. Handlers parse
 * the text and raise events or call stored callbacks. Most calls towards the host are empty
 * defaults that platform variants override, while sharing, app-link and social-page logic is
 * common and reaches the host through those virtual calls. Instance, generation and shutdown flag
 * share one lock.
 */
#include "platform/SDKManager.h"

#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameHelper.h"
#include "platform/LinkOpener.h"
#include "platform/SDK_Android.h"
#include "platform/SDK_Desktop.h"
#include "platform/SDK_IOS.h"
#include "runtime/Format.h"
#include "runtime/MainLoop.h"

namespace SDK {
namespace {

// Guards the instance, the shutdown flag and the generation. The message counter is atomic
// instead, so posting from a host thread does not take this lock just to get a number.
std::mutex s_lock;
engine::WeakRef<SDKManager> s_instance;
bool s_gameIsQuitting = false;
int s_generation = 0;
std::atomic<uint64_t> s_postedMessages{0};

// The callback is copied before it runs: the handler usually clears or replaces the field it
// was called through.
void Tell(const std::function<void()>& field) {
    if (std::function<void()> callback = field) {
        callback();
    }
}

std::string Trim(std::string_view text) {
    static constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kSpace);
    // The length counts both ends: " ab " has first 1 and last 2, so two characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself replaced:
    // "&amp;amp;" becomes "&amp;" and stays so. The searched text must not be empty.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// ---- creation --------------------------------------------------------------------------------

void SDKManager::SyncWithScene() {
    // A fresh scene (tests) starts the bridge anew.
    if (s_generation != engine::Scene::Generation()) {
        // Callers already hold s_lock. The shutdown flag is cleared together with the instance;
        // otherwise a bridge destroyed in the old scene would keep Instance() returning null in
        // the new one.
        s_generation = engine::Scene::Generation();
        s_instance.Reset();
        s_gameIsQuitting = false;
    }
}

// Runs while Instance() holds s_lock, which is not recursive: nothing that happens while the
// component is being added may ask for Instance() on the same thread.
SDKManager* SDKManager::CreateForRunningPlatform() {
    engine::GameObject* go = engine::GameObject::Create("(singleton)SDKManager");
    SDKManager* created = nullptr;
#if defined(__ANDROID__)
    created = go->AddComponent<SDK_Android>();
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    created = go->AddComponent<SDK_IOS>();
#elif defined(__linux__)
    created = go->AddComponent<SDK_Desktop>();
#else
    created = go->AddComponent<SDKManager>();
#endif
    go->SetPersistent(true);
    return created;
}

SDKManager* SDKManager::Instance() {
    std::lock_guard lock(s_lock);
    // Must come before the flag is tested, since a new scene generation resets that flag.
    SyncWithScene();
    if (s_gameIsQuitting) {
        engine::Log::Warning(engine::FullTypeName(typeid(SDKManager)) +
                             " singleton already destroyed! returning null.");
        return nullptr;
    }
    if (SDKManager* live = s_instance.Get()) {
        return live;
    }
    // A bridge placed in the scene by other means is adopted rather than doubled. The weak
    // reference is refilled here, so later calls skip the search.
    if (SDKManager* found = engine::Scene::FindObjectOfType<SDKManager>()) {
        s_instance = found;
        return found;
    }
    SDKManager* created = CreateForRunningPlatform();
    s_instance = created;
    engine::Log::Info(engine::SimpleTypeName(typeid(*created)) + " is instance");
    return created;
}

// Follows the same steps as Instance() but ends with null instead of creating, and stays silent
// after shutdown because callers are expected to test for null.
SDKManager* SDKManager::InstanceNotAutoCreate() {
    std::lock_guard lock(s_lock);
    SyncWithScene();
    if (s_gameIsQuitting) {
        return nullptr;
    }
    if (SDKManager* live = s_instance.Get()) {
        return live;
    }
    if (SDKManager* found = engine::Scene::FindObjectOfType<SDKManager>()) {
        s_instance = found;
        return found;
    }
    return nullptr;
}

void SDKManager::OnDestroy() {
    std::lock_guard lock(s_lock);
    SyncWithScene();
    // Destroying a surplus bridge while another one is live changes nothing. If the weak reference
    // is already empty when this runs, the destruction still counts as shutdown, so a late
    // Instance() call cannot create a new bridge.
    SDKManager* live = s_instance.Get();
    if (live == nullptr || live == this) {
        s_gameIsQuitting = true;
        s_instance.Reset();
    }
}

// ---- host messages ---------------------------------------------------------------------------

void SDKManager::SendMessageToBridge(std::string method, std::string text) {
    // The number is taken on the posting thread, before queueing. fetch_add gives the old count,
    // so the first message gets 0 + 1 = 1 and PostedMessageCount() then reads 1.
    const uint64_t number = s_postedMessages.fetch_add(1) + 1;
    Game::Loop::MainLoop::DispatchMainQueue([method = std::move(method), text = std::move(text),
                                             number]() mutable {
        // The bridge is looked up when the queued task runs, not when the message is posted, so no
        // pointer to a bridge destroyed in between is kept.
        SDKManager* bridge = InstanceNotAutoCreate();
        if (bridge == nullptr) {
            engine::Log::Warning("SDKManager: no bridge for the host message " + ForLog(method));
            return;
        }
        // The frame is stamped here on the main thread, which is what LateUpdate compares against;
        // the posting thread never touches the inbox or the frame counter.
        bridge->m_inbox.push_back(
            {std::move(method), std::move(text), engine::Time::frameCount(), number});
    });
}

uint64_t SDKManager::PostedMessageCount() {
    return s_postedMessages.load();
}

void SDKManager::LateUpdate() {
    // Only messages that reached the main thread in an earlier frame: an answer never arrives
    // in the frame that asked for it, whatever the order of the components.
    const int frame = engine::Time::frameCount();
    // A message stamped in frame 10 stays while frame is 10 and goes out in frame 11. New messages
    // are appended at the back, so the loop can stop at the first one that is too recent.
    while (!m_inbox.empty() && m_inbox.front().arrivedInFrame < frame) {
        // Taken out of the inbox before its handler runs, so a failing message is not delivered
        // again and the handler may cause the inbox to change.
        Message message = std::move(m_inbox.front());
        m_inbox.pop_front();
        Deliver(std::move(message));
    }
}

void SDKManager::Deliver(Message message) {
    // Readers of the number see this message's until its handler returns or throws.
    const std::optional<uint64_t> outer = m_handling;
    m_handling = message.number;
    try {
        ReceiveHostMessage(message.method, message.text);
    } catch (const std::exception& ex) {
        engine::Log::Error("SDKManager: host message " + ForLog(message.method) +
                           " failed: " + ex.what());
    }
    // The earlier value is restored instead of a plain reset, so a delivery nested inside another
    // handler gives the outer message its number back.
    m_handling = outer;
}

bool SDKManager::ReceiveHostMessage(const std::string& method, const std::string& text) {
    using Handler = void (SDKManager::*)(const std::string&);
    // The entries point to members, and calling a virtual one through such a pointer still reaches
    // the variant's override. A variant therefore needs no table entry of its own for these names.
    static const std::map<std::string, Handler, std::less<>> kHandlers = {
        {"OnCreateVideoResult", &SDKManager::OnCreateVideoResult},
        {"OnCreateVideoProgress", &SDKManager::OnCreateVideoProgress},
        {"OnShareVideoResult", &SDKManager::OnShareVideoResult},
        {"OnSharePictureResult", &SDKManager::OnSharePictureResult},
        {"OnSaveToPhotoAlbumResultMessage", &SDKManager::OnSaveToPhotoAlbumResultMessage},
        {"onVideoComplete", &SDKManager::onVideoComplete},
        {"onVideoFailed", &SDKManager::onVideoFailed},
        {"GetAdServerConfig", &SDKManager::GetAdServerConfig},
        {"TurnFromFbCallBack", &SDKManager::TurnFromFbCallBack},
        {"OnApplicationReceiveMemoryWarning", &SDKManager::OnApplicationReceiveMemoryWarning},
    };
    // Handled apart because this handler takes no text and so does not fit the table's signature;
    // any text sent along is dropped.
    if (method == "OnRewaredVideoCompleted") {
        OnRewaredVideoCompleted();
        return true;
    }
    auto it = kHandlers.find(method);
    if (it == kHandlers.end()) {
        engine::Log::Error("SDKManager: unknown host message " + ForLog(method));
        return false;
    }
    (this->*(it->second))(text);
    return true;
}

// There is always at least one part: "a&&b" split at "&" gives "a", "" and "b", and a text without
// the separator comes back whole. Callers rely on this by testing for fewer than two parts. The
// separator must not be empty, because an empty match would never move the position forward.
std::vector<std::string> SDKManager::SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

// ---- reply parsing ---------------------------------------------------------------------------

std::string SDKManager::ForLog(std::string_view text) {
    // The limit counts input bytes, not output: an escaped byte takes four characters, so the
    // result can be longer than 256.
    static constexpr size_t kMax = 256;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        // Going through unsigned char keeps bytes from 0x80 up out of the control range, so UTF-8
        // text passes unescaped. A line feed, 0x0A, splits into the digits 0 and a and is written
        // as \x0a.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (text.size() > kMax) {
        out += Game::Format("... ({0} bytes)", text.size());
    }
    return out;
}

// An exact comparison without trimming: "1 " and "true" both count as failed.
bool SDKManager::ParseVideoBuilt(std::string_view text) {
    return text == "1";
}

std::optional<float> SDKManager::ParseVideoProgress(std::string_view text) {
    // Trimmed first because from_chars does not skip leading blanks and the end check below would
    // refuse trailing ones.
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const char* end = trimmed.data() + trimmed.size();
    auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    // The whole text has to be used up, so "0.5x" gives none. from_chars also reads "inf" and
    // "nan"; they are refused here, before the clamp could turn an infinity into 0 or 1.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Out-of-range numbers are kept and limited: "1.7" gives 1 and "-0.2" gives 0.
    return std::clamp(value, 0.0f, 1.0f);
}

std::optional<SDKManager::ServerConfig> SDKManager::ParseServerConfig(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // check turns into none.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    ServerConfig config;
    for (const auto& [key, value] : json.items()) {
        // One member that is not a text rejects the whole configuration, so {"a":"1","b":2} gives
        // none rather than a partial map. An empty object is accepted and gives an empty map,
        // which differs from none.
        if (!value.is_string()) {
            return std::nullopt;
        }
        config[key] = value.get<std::string>();
    }
    return config;
}

void SDKManager::TellVideoCreated(bool built) {
    CreateVideoResultCallback.Raise(built);
}

// Unreadable progress raises nothing, so listeners keep the last value they were given.
void SDKManager::TellVideoProgress(std::optional<float> progress) {
    if (progress) {
        CreateVideoProgressCallback.Raise(*progress);
    }
}

void SDKManager::TellShareVideo(ShareResult result) {
    // Works on a copy, as Tell does, so the callback may start another share that replaces the
    // field.
    if (std::function<void(ShareResult)> callback = mShareVideoCallback) {
        callback(result);
    }
}

void SDKManager::TellSharePicture(ShareResult result) {
    if (std::function<void(ShareResult)> callback = mSharePictureCallback) {
        callback(result);
    }
}

// ---- desktop defaults ------------------------------------------------------------------------

bool SDKManager::InitSDKManager() {
    // A virtual call: a variant that keeps this start-up gets its own OpenPush.
    OpenPush();
    // The social-sharing component exists only in the phone hosts; nothing in the game starts a
    // login or share through it, so there is nothing to attach here.
    return true;
}

std::string SDKManager::GetOSVersion() {
    utsname info{};
    if (uname(&info) != 0) {
        return "unknown";
    }
    return std::string(info.sysname) + " " + info.release;
}

std::string SDKManager::GetSDKVersion() {
    return "no sdk";
}

int SDKManager::GetEnterType() {
    return 1;
}

void SDKManager::Log(const std::string& text) {
    engine::Log::Info(text);
}

void SDKManager::DeviceVibrate(int) {}

bool SDKManager::isCanCreateVideo() {
    return true;
}

// The two result handlers ignore their text here. A host reply reaches CreateVideoResultCallback
// or CreateVideoProgressCallback only where an override passes it on, for which TellVideoCreated
// and TellVideoProgress exist.
void SDKManager::CreateVideo(const std::string&, const std::string&, int, const std::string&) {}
void SDKManager::OnCreateVideoResult(const std::string&) {}
void SDKManager::OnCreateVideoProgress(const std::string&) {}
void SDKManager::DoShareVideo(const std::string&) {}
void SDKManager::OnShareVideoResult(const std::string&) {}
void SDKManager::DoSharePicture(const std::string&) {}
void SDKManager::OnSharePictureResult(const std::string&) {}

// The callback is dropped without being called, so a caller must not wait for it here.
void SDKManager::Share(const std::string&, std::function<void(int)>) {}
void SDKManager::ShareWithType(int, const std::string&, std::function<void(int)>) {}
void SDKManager::Authorize(int) {}

// This answer steers common code: sharing takes the message box and Failed path, and
// TurnToFaceBook falls back to the web link.
bool SDKManager::IsInstallApp(AppType) {
    return false;
}

bool SDKManager::OpenApp(const std::string&) {
    return false;
}

std::string SDKManager::TryGetAppOpenURLParam() {
    return {};
}

void SDKManager::GetAdServerConfig(const std::string& text) {
    // Three outcomes: a readable text gives its map, an empty text gives null without an error
    // line, and an unreadable one is logged and also gives null.
    std::optional<ServerConfig> config = ParseServerConfig(text);
    if (!config && !text.empty()) {
        engine::Log::Error(Game::Format("广告服务器配置数据解析失败, data = {0}", ForLog(text)));
    }
    if (onSDKReceiveServerConfig.HasListeners()) {
        // The pointer refers to the local config and is valid only during Raise; a listener that
        // needs the data later must copy it.
        onSDKReceiveServerConfig.Raise(config ? &*config : nullptr);
    }
}

bool SDKManager::CheckSingleSDKState(const std::string&) {
    return false;
}

bool SDKManager::GetPushState() {
    return false;
}

void SDKManager::OpenPush() {}
void SDKManager::ClosePush() {}
void SDKManager::SendReturnGameByPullMsg() {}
void SDKManager::CallAdLifeCycle(int) {}

std::string SDKManager::GetAppVersion() {
    return "editor_ver";
}

void SDKManager::SendEMail(const std::string&, const std::string&, const std::string&) {}
void SDKManager::TurnToRate() {}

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

bool SDKManager::ShowOrHideBNativeBannerAD(bool, SDKTargetLayout) {
    return false;
}

void SDKManager::OnRewaredVideoCompleted() {
    Tell(VideoReady);
}

bool SDKManager::IsCanPlayVideo(const std::string&) {
    return engine::Application::platform() == "Android";
}

bool SDKManager::ShowRewardVideo(const std::string&) {
    return false;
}

void SDKManager::onVideoComplete(const std::string&) {
    Tell(PlayVideoComplete);
}

// mPlayFailed is the callback set through VideoPlayFailed. It is not cleared here, so it stays
// until it is replaced or cleared through that method.
void SDKManager::onVideoFailed(const std::string&) {
    Tell(mPlayFailed);
}

void SDKManager::HiddenAllAds() {}
void SDKManager::_DoSendFlurryEvent(const std::string&, const EventParams&) {}
void SDKManager::_DoSendProperty(const std::string&, const std::string&, SDKPropertyType) {}
void SDKManager::_DoSendLaunchEvent(const std::string&) {}

// Takes a result that is already decoded. The text version below ignores its message, so in this
// class a host reply does not lead here.
void SDKManager::OnSaveToPhotoAlbumResult(SavePhotoResult result) {
    if (onSaveToPhotoAlbumResult.HasListeners()) {
        onSaveToPhotoAlbumResult.Raise(result);
    }
}

void SDKManager::SaveToPhotoAlbum(const std::vector<uint8_t>&) {}
void SDKManager::OnSaveToPhotoAlbumResultMessage(const std::string&) {}
void SDKManager::ShowSystemMsgWindow(const std::string&, const std::string&) {}
void SDKManager::MarkGameInitFinish() {}

std::string SDKManager::GetDeepLinkInfo() {
    return {};
}

std::string SDKManager::GetDeviceUniqueIdentifier() {
    static constexpr const char* kKey = "device_unique_id";
    // An empty stored value counts as no identifier yet and leads to a new one.
    std::string id = engine::PlayerPrefs::GetString(kKey);
    if (!id.empty()) {
        return id;
    }
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        // The low four bits pick one hex digit, for example 0xA7 gives 7; 32 rounds make a
        // 32-character text.
        id.push_back(kHex[source() & 0xF]);
    }
    engine::PlayerPrefs::SetString(kKey, id);
    // Saved at once, so the identifier just handed out is the one a later run reads back.
    engine::PlayerPrefs::Save();
    return id;
}

// ---- the same on every platform --------------------------------------------------------------

void SDKManager::ShareVideo(const std::string& videoPath,
                            std::function<void(ShareResult)> callback) {
    // Uses the overridable CanShareVideo, so a variant with its own share target can pass without
    // the social app. SharePicture asks for the app directly.
    ShareThroughApp(CanShareVideo(), videoPath, std::move(callback), mShareVideoCallback,
                    &SDKManager::DoShareVideo);
}

bool SDKManager::CanShareVideo() {
    return IsInstallApp(AppType::Facebook);
}

void SDKManager::SharePicture(const std::string& imagePath,
                              std::function<void(ShareResult)> callback) {
    ShareThroughApp(IsInstallApp(AppType::Facebook), imagePath, std::move(callback),
                    mSharePictureCallback, &SDKManager::DoSharePicture);
}

void SDKManager::ShareThroughApp(bool canShare, const std::string& path,
                                 std::function<void(ShareResult)> callback,
                                 std::function<void(ShareResult)>& kept,
                                 void (SDKManager::*send)(const std::string&)) {
    if (canShare) {
        // Kept before sending, so an answer that arrives during the send already finds it. An
        // empty callback is stored too and thereby removes the earlier one.
        kept = std::move(callback);
        (this->*send)(path);
        return;
    }
    // On this path the kept callback of an earlier share is left alone, and the new callback runs
    // before the method returns.
    ShowSystemMsgWindow("Error", kNoFacebookText);
    if (callback) {
        callback(ShareResult::Failed);
    }
}

// This and the next two are fixed entry points; variants change the sending by overriding the
// matching _DoSend method.
void SDKManager::SendFlurryEvent(const std::string& eventName, const EventParams& params) {
    _DoSendFlurryEvent(eventName, params);
}

void SDKManager::SendProperty(const std::string& key, const std::string& value,
                              SDKPropertyType type) {
    _DoSendProperty(key, value, type);
}

void SDKManager::SendLaunchEvent(const std::string& text) {
    _DoSendLaunchEvent(text);
}

void SDKManager::OnApplicationReceiveMemoryWarning(const std::string&) {
    if (onApplicationReceiveMemoryWarning.HasListeners()) {
        onApplicationReceiveMemoryWarning.Raise();
    }
}

// For example "vividot?c_Event_id=42&amp;c_type=gift" becomes two items after unescaping and
// splitting, sets mFbEventID to "42" and mFbType to "gift", and raises the event once with both.
void SDKManager::TurnFromFbCallBack(const std::string& original) {
    if (original.empty()) {
        return;
    }
    engine::Log::Info("Recieve from fb ori data: " + ForLog(original));
    std::string text = original;
    ReplaceAll(text, "&amp;", "&");
    // Only the text between the first marker and a possible second one is used.
    const std::vector<std::string> halves = SplitText(text, "vividot?");
    if (halves.size() < 2) {
        engine::Log::Error("fb data error: " + ForLog(original));
        return;
    }
    const std::vector<std::string> items = SplitText(halves[1], "&");
    // A single item is refused even if it is valid. A message carrying one value passes only with
    // a further separator, as in "c_type=gift&", whose second item is empty and skipped below.
    if (items.size() < 2) {
        engine::Log::Error("fb real data error: " + ForLog(original));
        return;
    }
    for (const std::string& item : items) {
        if (item.empty()) {
            continue;
        }
        const std::vector<std::string> pieces = SplitText(item, "=");
        if (pieces.size() < 2) {
            continue;
        }
        // The name is searched in the whole item, so a prefix before it does not matter, and the
        // event id is tested first. The value ends at the next "=", and one made only of blanks
        // trims to empty and counts as missing below.
        if (item.find("c_Event_id") != std::string::npos && !pieces[1].empty()) {
            mFbEventID = Trim(pieces[1]);
        } else if (item.find("c_type") != std::string::npos && !pieces[1].empty()) {
            mFbType = Trim(pieces[1]);
        }
    }
    // A value already found stays in its member although an error is logged, so a later message
    // can supply the other one.
    if (mFbEventID.empty() || mFbType.empty()) {
        engine::Log::Error("fb end data error: " + ForLog(original));
        return;
    }
    // Without a listener both values stay stored and nothing is raised; a later complete message
    // overwrites them.
    if (!onRecieveMsgFromFb.HasListeners()) {
        return;
    }
    // Listeners get a copy, so their changes to the two members do not alter the message. The
    // members are cleared only after the listeners return, which stops this event's values from
    // completing a later partial message.
    const SDKFbReturnMsg message{mFbEventID, mFbType};
    onRecieveMsgFromFb.Raise(message);
    mFbEventID.clear();
    mFbType.clear();
}

bool SDKManager::OpenURL(const std::string& url) {
    return LinkOpener::OpenWebLink(url);
}

bool SDKManager::OpenMailURL(const std::string& link) {
    return LinkOpener::OpenMailLink(link);
}

std::string SDKManager::MailtoLink(const std::string& target, const std::string& title,
                                   const std::string& content) {
    return Tintwork::GameHelper::BuildMailtoLink({target, title, content});
}

void SDKManager::TurnToFaceBook(const std::string& text) {
    if (text.empty()) {
        engine::Log::Error("SDKManager: TurnToFaceBook(): url is empty !");
        return;
    }
    // The first separator divides the text: "42|vividot|" followed by a link is found at 2, so the
    // id is "42" and the link starts at 2 + 9 = 11.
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
        // Reached only where an override of IsInstallApp reports the app, since the default
        // answers false.
        target = Game::Format("fb://page/{0}", pageId);
    } else {
        target = webLink;
    }
    // Happens when nothing follows the separator and the page cannot be opened in the app; the
    // call then ends without a log line.
    if (target.empty()) {
        return;
    }
    engine::Log::Info("open fb by url = " + target);
    OpenURL(target);
}

}  // namespace SDK
