#pragma once
// The bridge's shared vocabulary: the enumerations whose numbers cross to the native host, the
// product's push texts and link settings, the app-link payload and the analytics parameter
// table. Small on purpose: analytics and ads include it without the bridge's scene component.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace SDK {

enum class AppType { Facebook = 0 };

// Where the host places an ad.
enum class SDKTargetLayout {
    ADPOS_BOTTOM = 0,
    ADPOS_BOTTOM_LEFT = 1,
    ADPOS_BOTTOM_RIGHT = 2,
    ADPOS_TOP = 3,
    ADPOS_TOP_LEFT = 4,
    ADPOS_TOP_RIGHT = 5,
};

// How the host applies a user property.
enum class SDKPropertyType {
    SetUserProperty = 0,
    SetAddedProperty = 1,
    SetOnceProperty = 2,
    SetUserPropertySpecial = 3,
    setOncePropertySpecial = 4,
};

enum class DeviceVibrateLevel { level1 = 1, level2 = 2, level3 = 3, level4 = 4 };

enum class SavePhotoResult {
    Success = 0,
    Failed = 1,
    Failed_AccessRestrict = 2,
    Failed_Unknow = -1
};

enum class ShareResult { Success = 0, Failed = 1, Cancel = 2 };

// A complete social app-link message.
struct SDKFbReturnMsg {
    std::string EventID;
    std::string EventType;
};

// One analytics parameter value: a text, an integer or a number.
using EventValue = std::variant<std::string, long long, double>;
// The parameters of one event, in the order they were added.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

// The JSON text of one object holding the parameters in their order ("{}" for none).
std::string EventParamsToJson(const EventParams& params);

struct SDKDefine {
    // The title of local push notifications: the product's display name.
    static constexpr const char* PushTitile = "Hueberry";
    static const std::vector<std::string>& MessageList();

    // Settings (the product's, not the code's). Set once at start-up; read on the main thread.
    // The social page's id: a link to this page opens in the social app when it is installed.
    static std::string FacebookPageId();
    static void SetFacebookPageId(std::string id);
    // The app's store id, and the store's review link with "{0}" for that id.
    static std::string IOS_AppStoreID();
    static void SetIOS_AppStoreID(std::string id);
    static std::string StoreReviewLinkPattern();
    static void SetStoreReviewLinkPattern(std::string pattern);
    // The review link for the store id; empty when either setting is missing.
    static std::string StoreReviewLink();
};

}  // namespace SDK
