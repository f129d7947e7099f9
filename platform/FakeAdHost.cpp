/*
 * Runs pretend ads as a small state machine stepped by the application's after-update event. A
 * show request only records what is showing. The next Tick pauses the app and fixes an end time,
 * and the first later Tick to reach that time calls End, which undoes the pause and, for a
 * rewarded video, sends the answer through the bridge. The environment texts are turned into
 * Settings before a host is built. Requests and ticks share the state without locking, so they
 * must run on the same thread.
 */
#include "platform/FakeAdHost.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/HostAds.h"
#include "platform/SDKManager.h"
#include "runtime/Format.h"

namespace SDK {
namespace {

// Empty when there are no arguments or the first one is not a string, so the log lines that use it
// need no check of their own.
std::string FirstText(const HostArgs& args) {
    if (!args.empty()) {
        if (const auto* text = std::get_if<std::string>(&args.front())) {
            return *text;
        }
    }
    return {};
}

// The number must fill the whole text: "2.5" gives 2.5, while "2s" leaves the "s" unread and gives
// none.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan". The finite check is what stops nan, since both range
    // comparisons are false for it.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        value > FakeAdHost::kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<FakeAdHost::Settings> FakeAdHost::FromEnvironment() {
    return ReadSettings(std::getenv(kSwitchSetting), std::getenv(kSecondsSetting));
}

std::optional<FakeAdHost::Settings> FakeAdHost::ReadSettings(const char* switchText,
                                                             const char* secondsText) {
    // A string_view must not be built from a null pointer, so an unset switch becomes empty text
    // and counts as off.
    const std::string_view on = switchText != nullptr ? switchText : "";
    Settings settings;
    if (on.empty() || on == "0" || on == "off") {
        return std::nullopt;
    }
    if (on == "fail") {
        settings.outcome = Outcome::Fail;
    } else if (on != "1" && on != "on" && on != "complete") {
        engine::Log::Warning(
            Game::Format("FakeAdHost: {0}={1} is not one of off, on, complete, "
                         "fail; fake ads stay off",
                         kSwitchSetting, SDKManager::ForLog(on)));
        return std::nullopt;
    }
    // Empty text counts as not set and gives no warning.
    if (secondsText != nullptr && secondsText[0] != '\0') {
        if (const std::optional<double> seconds = ParseSeconds(secondsText)) {
            settings.seconds = *seconds;
        } else {
            engine::Log::Warning(Game::Format(
                "FakeAdHost: {0}={1} is not a number of seconds from 0 to {2}; using {3}",
                kSecondsSetting, SDKManager::ForLog(secondsText), kMaxSeconds, settings.seconds));
        }
    }
    return settings;
}

FakeAdHost::FakeAdHost(Settings settings) : m_settings(settings) {
    // Dropped by the event once the host is gone.
    engine::Application::onAfterUpdate().AddWeak(this, [this] { Tick(); });
}

// Both kinds of banner share one flag, so hiding either kind clears it for both.
void FakeAdHost::Call(const std::string& method, const HostArgs& args) {
    if (method == HostAds::kShowRewardVideo) {
        Show(Showing::Video, args);
    } else if (method == HostAds::kShowInterstitial) {
        Show(Showing::Interstitial, args);
    } else if (method == HostAds::kShowBanner || method == HostAds::kShowNativeBanner) {
        m_bannerShown = true;
        engine::Log::Info("FakeAdHost: banner shown at the " + FirstText(args));
    } else if (method == HostAds::kHideBanner || method == HostAds::kHideNativeBanner ||
               method == HostAds::kHideAll) {
        m_bannerShown = false;
    } else {
        engine::Log::Warning("FakeAdHost: no fake for " + SDKManager::ForLog(method));
    }
}

bool FakeAdHost::CallBool(const std::string& method, const HostArgs&) {
    if (method == HostAds::kIsRewardVideoReady || method == HostAds::kIsInterstitialReady ||
        method == HostAds::kIsBannerReady) {
        // Stays true even while an ad is showing; the refusal comes from Show.
        return true;
    }
    engine::Log::Warning("FakeAdHost: no fake for " + SDKManager::ForLog(method));
    return false;
}

int FakeAdHost::CallInt(const std::string& method, const HostArgs&) {
    engine::Log::Warning("FakeAdHost: no fake for " + SDKManager::ForLog(method));
    return 0;
}

std::string FakeAdHost::CallText(const std::string& method, const HostArgs&) {
    engine::Log::Warning("FakeAdHost: no fake for " + SDKManager::ForLog(method));
    return {};
}

void FakeAdHost::Show(Showing what, const HostArgs& args) {
    const char* kind = what == Showing::Video ? "rewarded video" : "interstitial";
    if (m_showing != Showing::None) {
        engine::Log::Warning(Game::Format("FakeAdHost: {0} refused: an ad is showing", kind));
        return;
    }
    // Set during the call, before the app is paused, so a second request in the same frame is
    // already refused. Only accepted requests reach the counters.
    m_showing = what;
    m_covering = false;
    if (what == Showing::Video) {
        ++m_videosShown;
    } else {
        ++m_interstitialsShown;
    }
    engine::Log::Info(Game::Format("FakeAdHost: {0} for \"{1}\", {2} s", kind,
                                   SDKManager::ForLog(FirstText(args)), m_settings.seconds));
}

void FakeAdHost::Tick() {
    if (m_showing == Showing::None) {
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (!m_covering) {
        // A phone's ad covers the game a moment after it was asked for, never inside the call.
        m_covering = true;
        // Time runs from the tick that starts the cover, not from the request: at 10 s with a
        // setting of 2, the ad ends on the first tick at or after 12 s. Even a setting of 0 covers
        // the game until the following tick.
        m_endsAt = now + m_settings.seconds;
        // Must be read before SetPaused(true); afterwards the host could not tell its own pause
        // from an earlier one.
        m_pausedTheApp = !engine::Application::IsPaused();
        engine::Application::SetPaused(true);
        return;
    }
    if (now >= m_endsAt) {
        End();
    }
}

void FakeAdHost::End() {
    const bool video = m_showing == Showing::Video;
    // Cleared before the answer and the resume, so whatever they set off finds the host free for a
    // new ad.
    m_showing = Showing::None;
    m_covering = false;
    if (video && m_settings.answerBeforeResume) {
        Answer();
    }
    // An app the player paused before the ad (a minimised window) stays paused.
    if (m_pausedTheApp) {
        m_pausedTheApp = false;
        engine::Application::SetPaused(false);
    }
    if (video && !m_settings.answerBeforeResume) {
        Answer();
    }
}

// Reached only from End and only for rewarded videos; an interstitial ends without a message.
void FakeAdHost::Answer() const {
    const bool complete = m_settings.outcome == Outcome::Complete;
    for (int i = m_settings.answerTwice ? 2 : 1; i > 0; --i) {
        SDKManager::SendMessageToBridge(complete ? "onVideoComplete" : "onVideoFailed",
                                        complete ? "fake ad watched" : "fake ad failed");
    }
}

}  // namespace SDK
