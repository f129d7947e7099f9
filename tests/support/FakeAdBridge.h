#pragma once
// A native bridge with a scripted ad host: whether a rewarded video or an interstitial is ready,
// whether the host accepts a request, and the host's answers sent by hand. Install() puts it in
// the scene before anything asks for the bridge, so the bridge lookup finds it.

#include <string>

#include "engine/core/GameObject.h"
#include "platform/SDKManager.h"

namespace testing_support {

class FakeAdBridge final : public SDK::SDKManager {
public:
    static FakeAdBridge* Install() {
        engine::GameObject* go = engine::GameObject::Create("(singleton)SDKManager");
        return go->AddComponent<FakeAdBridge>();
    }

    bool IsCanPlayVideo(const std::string&) override { return videoReady; }
    bool ShowRewardVideo(const std::string& key) override {
        ++videoRequests;
        lastKey = key;
        return acceptVideo;
    }
    bool IsCanShowInterstitialAD(const std::string&) override { return interstitialReady; }
    bool ShowInterstitialAD(const std::string& key, int, int) override {
        ++interstitialRequests;
        lastKey = key;
        return acceptInterstitial;
    }
    bool ShowOrHideBannerAD(bool show, SDK::SDKTargetLayout layout) override {
        bannerShown = show;
        bannerLayout = layout;
        return true;
    }

    // The host's answers about the rewarded video.
    void Complete() { onVideoComplete("done"); }
    void Fail() { onVideoFailed("error"); }

    bool videoReady = true;
    bool acceptVideo = true;
    bool interstitialReady = false;
    bool acceptInterstitial = true;
    int videoRequests = 0;
    int interstitialRequests = 0;
    bool bannerShown = false;
    SDK::SDKTargetLayout bannerLayout = SDK::SDKTargetLayout::ADPOS_TOP;
    std::string lastKey;
};

}  // namespace testing_support
