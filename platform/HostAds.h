#pragma once
// The ad calls of a host reached by name, as the Android host spells them. The Android bridge
// and the desktop's fake ad host use the same calls, so a run on the desktop exercises the same
// requests a phone receives.

#include <string>

#include "platform/NativeHost.h"
#include "platform/SDKDefine.h"

namespace SDK {

class HostAds {
public:
    static constexpr const char* kIsRewardVideoReady = "IsRewardVideoSuc";
    static constexpr const char* kShowRewardVideo = "ShowRewardVideo";
    static constexpr const char* kIsInterstitialReady = "IsInterstitialADSuc";
    static constexpr const char* kShowInterstitial = "ShowInterstitialAD";
    static constexpr const char* kIsBannerReady = "IsBannerSuc";
    static constexpr const char* kShowBanner = "ShowBottomADBannar";
    static constexpr const char* kHideBanner = "HiddenBottomADBannar";
    static constexpr const char* kShowNativeBanner = "ShowNativeADBannar";
    static constexpr const char* kHideNativeBanner = "HiddenNativeADBannar";
    static constexpr const char* kHideAll = "HiddenAllAds";

    static bool IsCanPlayVideo(NativeHost& host, const std::string& key);
    static void ShowRewardVideo(NativeHost& host, const std::string& key);
    static bool IsCanShowInterstitialAD(NativeHost& host, const std::string& key);
    static void ShowInterstitialAD(NativeHost& host, const std::string& key, int cd, int timeCD);
    static bool IsCanShowBanner(NativeHost& host);
    static void ShowOrHideBannerAD(NativeHost& host, bool show, SDKTargetLayout layout);
    static void ShowOrHideNativeBannerAD(NativeHost& host, bool show, SDKTargetLayout layout);
    static void HiddenAllAds(NativeHost& host);

    // "bottom", "bottom_left", ... "top_right".
    static const char* PositionText(SDKTargetLayout layout);
};

}  // namespace SDK
