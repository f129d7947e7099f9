#pragma once
// The native bridge: everything only the phone's host can do goes through this one scene
// component. Calls towards the host are virtual; this class carries the desktop behaviour
// (no host), and the phone variants override it.
//
// Instance() finds an SDKManager already in the scene or makes the object "(singleton)SDKManager"
// holding one; it survives scene loads. Once the bridge has been destroyed Instance() gives
// none for the rest of the run. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace SDK {

enum class AppType { Facebook = 0 };

// Where the host places an ad; the numbers cross to the host.
enum class SDKTargetLayout {
    ADPOS_BOTTOM = 0,
    ADPOS_BOTTOM_LEFT = 1,
    ADPOS_BOTTOM_RIGHT = 2,
    ADPOS_TOP = 3,
    ADPOS_TOP_LEFT = 4,
    ADPOS_TOP_RIGHT = 5,
};

// Values the bridge reads that belong to the product, not to the code.
struct SDKDefine {
    static constexpr const char* PushTitile = "Hueberry";
    // The social page's id; a link to this page opens in the social app when it is installed.
    static std::string FacebookPageId();
    static void SetFacebookPageId(std::string id);
};

class SDKManager : public engine::Component {
public:
    static SDKManager* Instance();

    // The host pushed the server configuration (key -> value text); none when it was missing
    // or unreadable. Raised on the main thread.
    using ServerConfig = std::map<std::string, std::string>;
    static inline engine::Event<const ServerConfig*> onSDKReceiveServerConfig;

    // The separator between the page id and the web link in a social-page text.
    static constexpr std::string_view kFaceBookSeparator = "|vividot|";

    virtual std::string GetSDKVersion();     // "no sdk"
    virtual bool IsInstallApp(AppType app);  // false
    virtual std::string GetAppVersion();     // "editor_ver"
    // An identifier of this installation. The desktop makes a random one on first use and keeps
    // it in the preferences.
    virtual std::string GetDeviceUniqueIdentifier();
    // Opens the e-mail composer. The desktop hands a mailto link (every text percent-encoded)
    // to the desktop's mail handler.
    virtual void SendEMail(const std::string& target, const std::string& title,
                           const std::string& content);
    // Opens the store's rating page; there is no store on the desktop.
    virtual void TurnToRate();
    // A system message box; the desktop shows nothing.
    virtual void ShowSystemMsgWindow(const std::string& title, const std::string& content);

    // ---- ads (placement key: the ad manager passes "null") --------------------------------
    // The desktop has no ads: nothing can be shown and every request is refused.
    virtual bool IsCanShowBanner();                                               // false
    virtual bool IsCanShowInterstitialAD(const std::string& key);                 // false
    virtual bool ShowInterstitialAD(const std::string& key, int cd, int timeCD);  // false
    virtual bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout);           // false
    // True only when the running platform is Android.
    virtual bool IsCanPlayVideo(const std::string& key);
    virtual bool ShowRewardVideo(const std::string& key);  // false
    // Host messages about the rewarded video: one became ready, it was watched to the end, it
    // failed. The text is ignored. Each tells its callback when one is set.
    virtual void OnRewaredVideoCompleted();
    virtual void onVideoComplete(const std::string& text);
    virtual void onVideoFailed(const std::string& text);
    // Sets (or with none clears) the failure callback of the rewarded video.
    void VideoPlayFailed(std::function<void()> callback) { mPlayFailed = std::move(callback); }

    std::function<void()> VideoReady;
    // Told when the rewarded video was watched to the end; the ad manager sets it per video.
    std::function<void()> PlayVideoComplete;

    // text = page id + "|vividot|" + web link. Opens the page in the social app when it is
    // installed and the id is the configured page's, else the web link (http or https only).
    void TurnToFaceBook(const std::string& text);

protected:
    std::function<void()> mPlayFailed;

    // Opens a link the bridge chose; the desktop accepts only http and https links.
    virtual bool OpenURL(const std::string& url);

    void OnDestroy() override;

private:
    static void SyncWithScene();
};

}  // namespace SDK
