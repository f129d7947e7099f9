/*
 * Turns typed ad requests into calls by name on the host passed in. It keeps no state and hands
 * back the host's readiness answers unchanged; the names in the header are the contract a host
 * must match.
 */
#include "platform/HostAds.h"

namespace SDK {

bool HostAds::IsCanPlayVideo(NativeHost& host, const std::string& key) {
    return host.CallBool(kIsRewardVideoReady, {key});
}

void HostAds::ShowRewardVideo(NativeHost& host, const std::string& key) {
    host.Call(kShowRewardVideo, {key});
}

bool HostAds::IsCanShowInterstitialAD(NativeHost& host, const std::string& key) {
    return host.CallBool(kIsInterstitialReady, {key});
}

void HostAds::ShowInterstitialAD(NativeHost& host, const std::string& key, int cd, int timeCD) {
    // The values travel without names, so a host depends on this order.
    host.Call(kShowInterstitial, {key, cd, timeCD});
}

bool HostAds::IsCanShowBanner(NativeHost& host) {
    return host.CallBool(kIsBannerReady, {});
}

void HostAds::ShowOrHideBannerAD(NativeHost& host, bool show, SDKTargetLayout layout) {
    // The layout matters only when showing; a hide call carries no arguments.
    if (show) {
        // Built as a std::string because a host looks for that type in the arguments, as
        // FakeAdHost does in FirstText.
        host.Call(kShowBanner, {std::string(PositionText(layout))});
    } else {
        host.Call(kHideBanner, {});
    }
}

void HostAds::ShowOrHideNativeBannerAD(NativeHost& host, bool show, SDKTargetLayout layout) {
    if (show) {
        host.Call(kShowNativeBanner, {std::string(PositionText(layout))});
    } else {
        host.Call(kHideNativeBanner, {});
    }
}

void HostAds::HiddenAllAds(NativeHost& host) {
    host.Call(kHideAll, {});
}

const char* HostAds::PositionText(SDKTargetLayout layout) {
    switch (layout) {
        case SDKTargetLayout::ADPOS_BOTTOM:
            return "bottom";
        case SDKTargetLayout::ADPOS_BOTTOM_LEFT:
            return "bottom_left";
        case SDKTargetLayout::ADPOS_BOTTOM_RIGHT:
            return "bottom_right";
        case SDKTargetLayout::ADPOS_TOP:
            return "top";
        case SDKTargetLayout::ADPOS_TOP_LEFT:
            return "top_left";
        case SDKTargetLayout::ADPOS_TOP_RIGHT:
            return "top_right";
    }
    // Any layout not listed above is placed at the bottom.
    return "bottom";
}

}  // namespace SDK
