/*
 * Turns the install link into one picture name, held until the next choice. Creation runs the
 * choice: a stored flag decides whether it is still due, the link is cut down to a value, and that
 * value is tried as a picture, then as a class, before the default. Questions to the catalogue go
 * through one replaceable set of functions shared by the whole process.
 */
#include "platform/DeepLinkManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "game/common/PathDefine.h"
#include "platform/SDKManager.h"

namespace SDK {
namespace {

DeepLinkManager::Catalogue& Seam() {
    static DeepLinkManager::Catalogue catalogue;
    return catalogue;
}

std::optional<std::string> GuidePic(const std::string& className) {
    return Seam().guidePic ? Seam().guidePic(className)
                           : Tintwork::DataHelper::GetGuidePic(className);
}

std::optional<std::string> GuidePicDefault() {
    return Seam().guidePicDefault ? Seam().guidePicDefault()
                                  : Tintwork::DataHelper::GetGuidePicDefault();
}

void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
}

// A picture or class name from the link is checked before it reaches any lookup.
std::optional<std::string> HeldPicture(std::optional<std::string> id) {
    if (id && DeepLinkManager::IsPicExistInConfig(*id)) {
        return id;
    }
    return std::nullopt;
}

}  // namespace

void DeepLinkManager::OnInit() {
    Choose();
}

void DeepLinkManager::Choose() {
    // Cleared first, so a repeated call that finds the flag already set leaves no picture from the
    // earlier choice.
    CurDeepLinkPic.clear();
    if (IsNeedEnterNewUserPic()) {
        CurDeepLinkPic = GetPicNameNewUserFristStarGame();
    }
}

bool DeepLinkManager::IsNeedEnterNewUserPic() {
    if (Game::GlobalData::isNewUser) {
        return !Game::GamePrefs::GetBool(Game::PrefKeys::HadGetNewUserPic, false);
    }
    Game::GamePrefs::SetBool(Game::PrefKeys::HadGetNewUserPic, true);
    return false;
}

std::string DeepLinkManager::GetPicNameNewUserFristStarGame() {
    // The flag is set before the link is read, so a choice that ends empty is not tried again at
    // the next start.
    Game::GamePrefs::SetBool(Game::PrefKeys::HadGetNewUserPic, true);
    std::string link;
    if (SDKManager* bridge = SDKManager::Instance()) {
        link = bridge->GetDeepLinkInfo();
    }
    engine::Log::Info("deepLinkStr=" + SDKManager::ForLog(link));
    const std::string value = GetPicNameFromDeepLinkStr(link);

    std::string picture;
    std::string category;
    if (!value.empty()) {
        // Two parts make the whole value the picture and the first part its class: "cat_12" gives
        // picture "cat_12" and class "cat". With three or more parts neither is set.
        const std::vector<std::string> parts = SDKManager::SplitText(value, "_");
        if (parts.size() == 2) {
            picture = value;
            category = parts[0];
        } else if (parts.size() == 1) {
            category = value;
        }
    }
    std::string result = IsPicExistInConfig(picture) ? picture : std::string();
    if (result.empty() && Game::PathDefine::IsValidId(category)) {
        result = HeldPicture(GuidePic(category)).value_or("");
    }
    if (result.empty()) {
        result = HeldPicture(GuidePicDefault()).value_or("");
    }
    engine::Log::Info("新玩家默认游戏图片：" + result);
    return result;
}

std::string DeepLinkManager::GetPicNameFromDeepLinkStr(std::string_view link) {
    if (!link.starts_with(kAppPackage)) {
        return {};  // empty, or another app's link
    }
    std::string rest(link);
    RemoveAll(rest, kAppScheme);
    // With the scheme gone, "pic=cat_12" yields "cat_12"; text without an equals sign, with a
    // leading one, or split into more parts like "a=b=c" is returned whole.
    const size_t eq = rest.find('=');
    if (eq == std::string::npos || eq == 0) {
        return rest;
    }
    const std::vector<std::string> parts = SDKManager::SplitText(rest, "=");
    return parts.size() == 2 ? parts[1] : rest;
}

bool DeepLinkManager::IsPicExistInConfig(const std::string& picNameID) {
    if (!Game::PathDefine::IsValidId(picNameID)) {
        return false;
    }
    return Seam().holds ? Seam().holds(picNameID)
                        : Tintwork::DataHelper::GetPicData(picNameID) != nullptr;
}

void DeepLinkManager::SetCatalogue(Catalogue catalogue) {
    // Replaces all three entries at once; a default-constructed catalogue brings the data facade
    // back. The picture already chosen stays until Choose runs again.
    Seam() = std::move(catalogue);
}

}  // namespace SDK
