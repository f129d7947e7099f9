#pragma once
// A stand-in ad host, for trying the game on the desktop and for tests. It answers the same
// named calls a phone's host answers (HostAds) and replies through the bridge's message queue
// like one. Rewarded videos, interstitials and the banner are always ready. An ad that is shown
// covers the game as a phone's does: in the next frame the app is paused; after a set time of
// real time the app resumes and, for a rewarded video, the host answers "onVideoComplete" or
// "onVideoFailed". A request while an ad covers the game is refused with a log line. The banner
// is only noted.
//
// The desktop bridge installs it when the setting HUEBERRY_FAKE_ADS is on (off by default):
// "1", "on" or "complete" for videos that are watched to the end, "fail" for videos that fail.
// HUEBERRY_FAKE_AD_SECONDS sets how long an ad covers the game (2 s by default). Main thread
// only.

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "platform/NativeHost.h"

namespace SDK {

class FakeAdHost final : public NativeHost, public engine::Lifetime {
public:
    enum class Outcome { Complete, Fail };
    struct Settings {
        Outcome outcome = Outcome::Complete;
        double seconds = 2;
        // The video's answer is posted just before the app resumes; false: just after.
        bool answerBeforeResume = true;
        // The answer is sent twice, as a faulty host may.
        bool answerTwice = false;
    };

    static constexpr const char* kSwitchSetting = "HUEBERRY_FAKE_ADS";
    static constexpr const char* kSecondsSetting = "HUEBERRY_FAKE_AD_SECONDS";
    static constexpr double kMaxSeconds = 600;

    // The settings of the environment; none when fake ads are off.
    static std::optional<Settings> FromEnvironment();
    // The same from the two setting texts (none: not set). A switch text that is not one of
    // the known words keeps fake ads off, and a time that is not a number from 0 to
    // kMaxSeconds keeps the default, each with a warning.
    static std::optional<Settings> ReadSettings(const char* switchText, const char* secondsText);

    explicit FakeAdHost(Settings settings);
    FakeAdHost(const FakeAdHost&) = delete;
    FakeAdHost& operator=(const FakeAdHost&) = delete;

    void Call(const std::string& method, const HostArgs& args) override;
    bool CallBool(const std::string& method, const HostArgs& args) override;
    int CallInt(const std::string& method, const HostArgs& args) override;
    std::string CallText(const std::string& method, const HostArgs& args) override;

    Settings& settings() { return m_settings; }
    // An ad was accepted and has not ended yet.
    bool IsShowing() const { return m_showing != Showing::None; }
    int videosShown() const { return m_videosShown; }
    int interstitialsShown() const { return m_interstitialsShown; }
    bool bannerShown() const { return m_bannerShown; }

private:
    enum class Showing { None, Video, Interstitial };
    void Show(Showing what, const HostArgs& args);
    void Tick();
    void End();
    void Answer() const;

    Settings m_settings;
    Showing m_showing = Showing::None;
    bool m_covering = false;
    double m_endsAt = 0;
    bool m_pausedTheApp = false;
    bool m_bannerShown = false;
    int m_videosShown = 0;
    int m_interstitialsShown = 0;
};

}  // namespace SDK
