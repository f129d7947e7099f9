#pragma once
// The native bridge: everything only the phone's host can do goes through this one scene
// component. Calls towards the host are virtual; this class carries the desktop behaviour
// (no host), and the phone variants override it.
//
// Instance() finds an SDKManager already in the scene or makes the object "(singleton)SDKManager"
// holding one; it survives scene loads. Once the bridge has been destroyed Instance() gives
// none for the rest of the run. Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace SDK {

enum class AppType { Facebook = 0 };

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

    // text = page id + "|vividot|" + web link. Opens the page in the social app when it is
    // installed and the id is the configured page's, else the web link (http or https only).
    void TurnToFaceBook(const std::string& text);

protected:
    // Opens a link the bridge chose; the desktop accepts only http and https links.
    virtual bool OpenURL(const std::string& url);

    void OnDestroy() override;

private:
    static void SyncWithScene();
};

}  // namespace SDK
