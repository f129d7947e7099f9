#pragma once
// Panel_MyPainted: page 2 of the home window, every picture the player has started or
// finished, as a vertical grid of thumbnails in the order of the player's save (newest work
// first), with the progress of unfinished pictures and a border around finished ones. An
// empty list shows a tip whose button leads to the gallery. The page is drawn again each time
// it or the home window is shown, so a picture started, finished or deleted elsewhere shows
// up as it is now.
//
// Template fields: gridView, item_prefab (template path of the cell), tip, btn_tip; the
// cell (MyPaintedPictureItem) has border and a PictureItem on its own object.

#include <string>

#include "ui/framework/GridView.h"
#include "ui/framework/PageView.h"

namespace engine {
class Button;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

class PictureItem;
struct MyPictureInfo;

class MyPaintedPictureItem : public Game::UI::GridViewItem {
public:
    engine::WeakRef<engine::GameObject> border;

    PictureItem* picItem() const { return _picItem.Get(); }

    void OnInit(int index) override;
    void OnRefreshData(int index, const std::any& data) override;
    void OnRefresh() override;
    void Release() override;

    static const engine::ComponentFields<MyPaintedPictureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    void __SetPictureInfo(const MyPictureInfo& record);
    void __OnPicItemClick(PictureItem* item);

    engine::WeakRef<PictureItem> _picItem;
};

class Panel_MyPainted : public Game::UI::PageViewItem {
public:
    static constexpr float kTabletCellSize = 444;

    engine::WeakRef<Game::UI::GridView> gridView;
    std::string item_prefab;
    engine::WeakRef<engine::GameObject> tip;
    engine::WeakRef<engine::Button> btn_tip;

    void Init() override;
    void Refresh() override;
    void ReLoadData() override;
    void OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnShow() override;

    // The thumbnail of the grid's first cell, or none.
    PictureItem* GetFirstPicture() const;
    engine::GameObject* itemTemplate();

    static const engine::ComponentFields<Panel_MyPainted>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    bool _isInit = false;
    engine::WeakRef<engine::GameObject> _itemTemplate;
};

}  // namespace Tintwork
