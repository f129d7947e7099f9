#pragma once
// GridView: a recycling grid. It keeps only the cells that fit the viewport plus one spare
// line on the scrolling axis, and when the content has scrolled a whole line past one end it
// moves that line to the other end and gives its cells their new logical indexes. A vertical
// grid has a fixed number of columns and scrolls through rows; a horizontal grid a fixed
// number of rows and scrolls through columns. The first child always shows a logical index
// that starts a line.
//
// One value change catches up every line the content has passed (a fling can pass several
// in one frame), so the cells that come to rest never show an old line. Cells of a line
// beyond the data are deactivated, never shown with old data; SetCapacity hides and shows
// cells the same way when the data count changes under a filled grid.
//
// The content covers the lines up to the last existing cell and grows as the first line
// index grows, rather than covering all the data at once.

#include <vector>

#include "ui/framework/ScrollView.h"

namespace Game::UI {

struct ChangedItem {
    int preIndex = 0;
    int curIndex = 0;
    engine::RectTransform* item = nullptr;
};

struct ItemChangedArgs {
    std::vector<ChangedItem> changedItems;
};

class GridViewItem : public ScrollViewItem {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

class GridView : public ScrollView {
public:
    bool isAutoCalculateGridCount = true;
    bool isAutoRefreshGridItem = true;
    engine::Event<const ItemChangedArgs&> OnItemChanged;

    // In the grid the padding setters only store the value.
    void SetPadding(const engine::RectOffset& p) override { _padding = p; }
    void SetPaddingLeft(float v) override { _padding.left = v; }
    void SetPaddingTop(float v) override { _padding.top = v; }

    void SetCellSize(engine::Vector2 size);
    void SetCellSize(float width, float height) { SetCellSize({width, height}); }
    engine::Vector2 cellSize() const { return _cellSize; }
    void AutoCalculateGridCount();
    void SetCapacity(int count);
    int GetCapacity() const { return _maxCount; }

    // Empties the grid and makes the cells for `count` items (as many as the grid keeps).
    void CreateItems(int count, engine::GameObject* prefab, const std::any& data);
    bool AddChildWithAutoCreate(engine::GameObject* prefab, const std::any& data, bool isAdjustPos);
    bool IsCanAddChild() const;
    bool IsFull() const;
    void RefreshItem(engine::RectTransform* child, int logicIndex);
    void RefreshAllItem(const std::any& data);
    void ClearAllItems();
    void ClearRedundantChilds();
    void AdjustContentSize();
    void AdjustAllItemPos();
    engine::Vector2 GetPositionWithIndex(int index) const;
    void ResetContentAnchorPositionToZero();
    int SetFirstChildIndex(int index);
    // Shows the line of item `index` at the viewport's start (or, near the end, the last
    // screen of items) in one step: the cells are re-laid and refreshed for their new items
    // (OnItemChanged reports them), and a fling in progress stops.
    void JumpToIndex(int index);

    int Row() const { return _row; }
    int Column() const { return _column; }
    void SetRow(int r) { _row = r; }
    void SetColumn(int c) { _column = c; }
    int ViewChildCount() const { return _viewChildCount; }
    int FirstRowIndex() const { return _firstRowIndex; }
    int FirstColumnIndex() const { return _firstColumnIndex; }
    int MaxRow() const { return _maxRow; }
    int MaxColumn() const { return _maxColumn; }
    int MaxCount() const { return _maxCount; }

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnInit() override;
    void __OnScrollUp() override;
    void __OnScrollDown() override;
    void __OnScrollLeft() override;
    void __OnScrollRight() override;

private:
    engine::GameObject* __CreateChild(engine::GameObject* prefab);
    // One line each; false when nothing moved.
    bool StepUp();
    bool StepDown();
    bool StepLeft();
    bool StepRight();
    void __TakeFirstToLast(int num);
    void __TakeLastToFirst(int num);
    void __RefreshItems(const ItemChangedArgs& args);
    void __DispatchEvent_ItemChanged(const ItemChangedArgs& args);
    // Cells showing an index at or beyond the data are inactive, the others active.
    void ShowOnlyCellsWithData();

    engine::Vector2 _cellSize;
    int _row = 0;
    int _column = 0;
    int _viewChildCount = 0;
    int _firstRowIndex = 0;
    int _firstColumnIndex = 0;
    int _maxRow = 0;
    int _maxColumn = 0;
    int _maxCount = 0;
    ItemChangedArgs _changed;  // reused by every recycling step: no allocation once warm
};

// Template settings applied to the grid on its object.
class GridViewController : public engine::Component {
public:
    bool isAutoCalculateGridCount = true;
    bool isAutoRefreshGridItem = true;
    bool TransmitScrollEvent = true;
    bool TransmitTouchEvent = true;
    float dragX = 0;
    float dragY = 0;
    engine::RectOffset padding;
    engine::Vector2 space;

    void RefreshConfig() { __SetConfig(); }
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;

private:
    void __SetConfig();
    engine::WeakRef<GridView> _gridView;
};

}  // namespace Game::UI
