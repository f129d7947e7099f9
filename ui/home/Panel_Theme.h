#pragma once
// The earlier theme list: one column of 20 rows in a vertical scroll view, of which only the
// rows around the visible ones have items; items of rows that scroll far away go to a spare
// list and are taken again for rows that come near.
//
// Scene components. Panel_Theme's object holds "_scrollRect" (a ScrollRect) with
// "_scrollRect/_viewRect" (the viewport) and "_scrollRect/_viewRect/_content"; the row item is
// a copy of the template kItem, whose ThemeItem holds the children "theme" (image) and "title"
// (text).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace Tintwork::UI {

class ThemeItem : public engine::Component {
public:
    void Init();
    int index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    std::string titleText() const;
    void SetTitle(const std::string& text);
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    engine::WeakRef<engine::UIImage> theme;
    engine::WeakRef<engine::UIText> title;
    int _index = 0;
};

class Panel_Theme : public engine::Component {
public:
    static constexpr const char* kItem = "UI/Prefabs/NewVersion/Legacy/ThemeItem";
    static constexpr float kItemPadding = 25;

    // Rows (1 and up) that have items now, with their items.
    const std::map<int, std::vector<engine::WeakRef<ThemeItem>>>& rows() const {
        return _dictToShowingItem;
    }
    size_t spareCount() const { return tempItemList.size(); }
    float itemHeight() const { return _itemSize.y; }
    float contentHeight() const;
    // The y of row r's items in the content.
    float RowY(int row) const;

    void InitScrollView();
    // Brings the rows in line with the content's scroll position.
    void OnScrollValueChanged();
    // Every item below index 20 shown with the title "Default", and the content sized again.
    void RefreshItemData();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;

private:
    ThemeItem* TakeItem();
    void FillRow(int row);

    int _itemAllRowCount = 20;
    int _hideRowCount = 2;
    int _columnMax = 1;
    float topOffset = 80;
    float heightOffset = 230;
    int _showRowCount = 5;
    engine::Vector2 _itemSize;
    engine::WeakRef<engine::RectTransform> _viewRect;
    engine::WeakRef<engine::RectTransform> _content;
    std::map<int, std::vector<engine::WeakRef<ThemeItem>>> _dictToShowingItem;
    std::vector<engine::WeakRef<ThemeItem>> tempItemList;
    int lastIndex = 0;
    bool _inited = false;
};

}  // namespace Tintwork::UI
