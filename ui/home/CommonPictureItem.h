#pragma once
// CommonPictureItem: a gallery cell of a wrap-around strip that wraps a thumbnail. Its tap
// handler starts the road from a tapped picture to painting: a locked picture first goes to
// the unlock popup, a picture the player already has opens the picture detail popup, any
// other starts painting, and the home window hides and leaves a handler that brings it back.
//
// Cell data: a category name (the picture at the cell's logical index of that category), a
// UIPictureData, or a PictureData (shared pointers).

#include <functional>
#include <memory>
#include <string>

#include "ui/framework/CircleView.h"

namespace Tintwork {

class PictureData;
class PictureItem;

class CommonPictureItem : public Game::UI::CircleViewItem {
public:
    // The unlock popup: shows itself for the picture and calls `onUnlocked(isSale)` once the
    // picture is unlocked (isSale: at the day's sale price). The popup installs it.
    using UnlockPopup = std::function<void(const std::string& picId, PictureItem* item,
                                           std::function<void(bool isSale)> onUnlocked)>;
    static void SetUnlockPopup(UnlockPopup popup);
    // Shows the unlock popup for a locked picture; false when no popup is installed.
    static bool OpenUnlockPopup(const std::string& picId, PictureItem* item,
                                std::function<void(bool isSale)> onUnlocked);

    std::string viewName = "gallery";

    PictureItem* picItem() const { return _picItem.Get(); }
    const std::shared_ptr<PictureData>& picData() const { return _picData; }
    const std::string& picUIClassName() const { return _picUIClassName; }

    void OnInit(int index) override;
    void OnInitData(int index, const std::any& data) override;
    void OnRefreshData(int index, const std::any& data) override;
    void OnRefresh() override;
    void Release() override;

    // The tap handler of the thumbnail.
    void OnPicItemClick(PictureItem* item);

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    virtual void __OnPicItemClick(PictureItem* item);
    virtual void __OnAfterPicItemClick(PictureItem* item);

private:
    void __RefreshData(const std::any& data);
    void _paySuccessCallback(const std::string& picId, const std::string& picClassName,
                             bool canShowInterstitialAD);

    engine::WeakRef<PictureItem> _picItem;
    std::shared_ptr<PictureData> _picData;
    std::string _picUIClassName;
};

}  // namespace Tintwork
