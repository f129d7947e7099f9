#pragma once
// The iOS host's exported entry points ("extern_..."), each behind a static wrapper that passes
// its arguments on in order. The iOS shell installs the binding with SetHost; every other build
// answers from local stand-ins: flags false, texts empty, the app version the build carries,
// "no ios sdk" for the native version, and nothing for the rest.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeHost.h"

namespace SDK {

class IOSInterface final {
public:
    IOSInterface() = delete;

    // None restores the local stand-ins.
    static void SetHost(std::shared_ptr<NativeHost> host);

    static bool InitSDK();
    static void ShowInterstitialAD(const std::string& key, int cd, int timeCD);
    static void ShowADBannar();
    static void HideADBannar();
    static void ShowRewardVideo(const std::string& key);
    static bool IsInterstitialReady(const std::string& key);
    static bool IsBannerReady();
    static bool IsRewardVideoReady(const std::string& key);
    static void SendFlurryEvent(const std::string& eventName, const std::string& paramsJson);
    static void SendFirebaseEvent(const std::string& eventName);
    static void SetUserProperty(const std::string& propertyJson);
    static void SetAddedProperty(const std::string& key, const std::string& value);
    static void SetOnceProperty(const std::string& key, const std::string& value);
    static std::string GetAppVersion();
    static std::string GetSDKVersion();
    static void DeviceVibrate(int level);
    static bool IsEnterFromLocalNotification();
    // The bytes travel as Base64 text.
    static void SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes);
    static void SharePicture(const std::string& imagePath);
    static void ShareVideo(const std::string& videoPath);
    static void CreateVideo(const std::string& framesFolder, const std::string& outputPath, int fps,
                            const std::string& settings);
    static void ShowAlertView(const std::string& title, const std::string& message);
    static bool IsInstallApp(const std::string& scheme);
    static bool OpenApp(const std::string& scheme);
    static std::string GetAppOpenURLParam();
    static void OnGameInitFinish();
    static std::string GetConfigConstant();
    static void SetUserID(const std::string& userId);
    static void AutoSetUserID();

    // Base64 of the text's UTF-8 bytes; empty for empty text.
    static std::string EncodeToBase64String(const std::string& text);
};

}  // namespace SDK
