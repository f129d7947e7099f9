#pragma once
// The bridge on the desktop, standing in for a phone host where a desktop can: the real build
// version, analytics events and user properties written as JSON lines to
// "analytics_events.jsonl" in the data folder (so tests and players can see what a phone would
// send), the e-mail composer and the rating page opened through the link opener, and settable
// texts for the install deep link and the link the app was opened with. Ads, the album, sharing
// and muxing keep the answers of a run without a host.

#include <filesystem>
#include <string>

#include "platform/SDKManager.h"

namespace SDK {

class SDK_Desktop : public SDKManager {
public:
    static constexpr const char* kAnalyticsFileName = "analytics_events.jsonl";
    static std::filesystem::path AnalyticsLogPath();

    // What GetDeepLinkInfo and TryGetAppOpenURLParam answer (empty until set).
    static void SetDeepLinkInfo(std::string text);
    static void SetAppOpenURLParam(std::string text);

    std::string GetAppVersion() override;
    void SendEMail(const std::string& target, const std::string& title,
                   const std::string& content) override;
    // Opens the store's review link in the browser when the store settings are there.
    void TurnToRate() override;
    // There is no native message box: the text goes to the log.
    void ShowSystemMsgWindow(const std::string& title, const std::string& content) override;
    std::string GetDeepLinkInfo() override;
    std::string TryGetAppOpenURLParam() override;
    // {"event": name, "params": {...}}, one line each.
    void _DoSendFlurryEvent(const std::string& eventName, const EventParams& params) override;
    // {"property": key, "value": value, "kind": kind name}, one line each.
    void _DoSendProperty(const std::string& key, const std::string& value,
                         SDKPropertyType type) override;

private:
    void AppendLine(const std::string& line);
    bool m_writeFailed = false;
};

}  // namespace SDK
