#pragma once
// The end of the road of a tapped home-screen picture, shared by every cell that opens one:
// a picture the player already has opens the picture detail popup, any other starts painting
// through the hub (UIResponse::onEnterTintwork, heard by the game flow), and in both cases the
// home window (with the category page over it) hides at once and leaves a back handler that
// shows it again without animation.
//
// Windows other than the home window are reached by their registered class name, so a cell
// works whether or not the popup's code is linked in; a missing one is an error line.

#include <functional>
#include <string>

#include "game/common/HubEnums.h"

namespace Tintwork {

class PictureItem;

class HomeRoad {
public:
    // The one action that brings the player back to the window a picture was opened from.
    // The game's main listener keeps it; until one takes it over it is held here.
    static void SetBackToWindowHandler(std::function<void()> handler);
    static const std::function<void()>& BackToWindowHandler();
    // Runs the stored handler once (if any) and forgets it.
    static bool RunBackToWindowHandler();

    // Records the tapped picture in the hub (_gamePic, clickPaintedArgs) from `item`, with
    // `viewName` as where the tap came from.
    static void RecordTap(const PictureItem* item, const std::string& viewName);
    // Opens "Panel_Detail1" animated with "index", "come" and "picClassName", raises
    // UIResponse::onClickPainted with the recorded tap, and hides the tapped cell (the popup
    // flies the picture out of its place and gives it back).
    static void OpenDetail(PictureItem* item, const std::string& come,
                           const std::string& picClassName);
    // Raises UIResponse::onEnterTintwork for a picture to paint.
    static void EnterPainting(const std::string& picId, PaintStartFrom from,
                              const std::string& picClassName, bool canShowInterstitialAD);
    // Hides the home window and the category page at once; the back handler shows them again.
    static void LeaveHome();
    // The category page exists and is shown (asked without creating it).
    static bool IsCategoryPageShown();

    static constexpr const char* kDetailWindow = "Panel_Detail1";
    static constexpr const char* kCategoryWindow = "Panel_PictureTypeList";
};

}  // namespace Tintwork
