#pragma once
// The install deep link: the link through which a new player installed the app names the
// picture of the campaign that brought them. At the very first start of a new player this
// picks that player's first picture, which the catalogue then puts at the head of its
// "New Arrivals" category. The link is outside input: a link of another app, one without a
// usable value, or one naming a picture the catalogue does not hold falls back to the
// tutorial picture of the link's class and then to the default tutorial picture.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Singleton.h"

namespace SDK {

class DeepLinkManager : public Game::Singleton<DeepLinkManager> {
public:
    static constexpr std::string_view kAppPackage =
        "com.calmora.coloring.games.color.by.number.brightlet";
    static constexpr std::string_view kAppScheme =
        "com.calmora.coloring.games.color.by.number.brightlet://";

    // The picture chosen for this new player; empty when none.
    const std::string& GetDeepLinkPic() const { return CurDeepLinkPic; }

    // Whether this start still has to choose a new player's first picture. A player who is not
    // new never gets one: the flag is set for good.
    bool IsNeedEnterNewUserPic();
    // Chooses the first picture (and sets the flag): the link's picture, else its class's
    // tutorial picture, else the default tutorial picture, each only when the catalogue holds
    // it; empty when none qualifies.
    std::string GetPicNameNewUserFristStarGame();
    // The value the link names: a picture id, a class name, or the link's remaining text.
    static std::string GetPicNameFromDeepLinkStr(std::string_view link);
    // A well-formed id the catalogue holds.
    static bool IsPicExistInConfig(const std::string& picNameID);

    // The start-up choice: runs once at creation; callable again (tests, a new installation).
    void Choose();

    // What the choice asks of the catalogue; each empty entry asks the data facade.
    struct Catalogue {
        std::function<bool(const std::string& picNameID)> holds;
        std::function<std::optional<std::string>(const std::string& className)> guidePic;
        std::function<std::optional<std::string>()> guidePicDefault;
    };
    static void SetCatalogue(Catalogue catalogue);

protected:
    void OnInit() override;

private:
    std::string CurDeepLinkPic;
};

}  // namespace SDK
