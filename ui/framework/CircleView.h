#pragma once
// CircleView: a recycling strip of cells in one row (horizontal) or one column (vertical).
// It keeps only the cells that reach past the viewport; while the content scrolls, a cell
// that has left one end is moved to the other and reported with its old and new logical
// index (OnChangeItem), so that the owner shows other data in it. The strip never changes a
// cell's data itself. One value change moves every cell the content has passed.
//
// Owner sequence: ClearAllItem, ResetPos, capacity = data count, then AddChild while
// i < capacity and IsCanAddChild, then InitAllItemPos; refresh the moved cell in the
// OnChangeItem handler when its curIndex is inside the data.

#include "ui/framework/ScrollView.h"

namespace Game::UI {

struct ChangeItemArgs {
    int firstLogicIndex = 0;  // the first child's logical index after the move
    int preIndex = 0;
    int curIndex = 0;
    engine::RectTransform* item = nullptr;
};

class CircleViewItem : public ScrollViewItem {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

class CircleView : public ScrollView {
public:
    engine::Event<const ChangeItemArgs&> OnChangeItem;

    int capacity() const { return _capacity; }
    void SetCapacity(int c) { _capacity = c; }

    engine::GameObject* AddChild(engine::GameObject* prefab, const std::any& data,
                                 bool isAdjustPos) override;
    engine::GameObject* AddChildWithOutPos(engine::GameObject* prefab, const std::any& data);
    bool IsCanAddChild() const;
    void InitAllItemPos();
    void AdjustAllItemPos() { Layout(); }
    void ResetPos();
    void ClearAllItem();
    void ClearRedundantChilds();
    void SetItemIndex(engine::RectTransform* item, int index);
    void CalChildrenIndex();

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnInit() override;
    void __OnScrollUp() override;
    void __OnScrollDown() override;
    void __OnScrollLeft() override;
    void __OnScrollRight() override;

private:
    engine::GameObject* __AddChild(engine::GameObject* prefab, const std::any& data);
    void __TakeFirstItemToLast(engine::RectTransform* item);
    void __TakeLastItemToFirst(engine::RectTransform* item);
    // Grows (or, negative, shrinks) the content along the strip's axis.
    void GrowContent(float by);
    float Extent(const engine::RectTransform* rt) const;
    float Space() const;

    int _capacity = 0;
};

// Template settings applied to the strip on its object.
class CircleViewController : public engine::Component {
public:
    bool TransmitScrollEvent = true;
    bool TransmitTouchEvent = true;
    float dragX = 0;
    float dragY = 0;
    engine::RectOffset padding;
    engine::Vector2 space;

    void RefreshConfig() { Apply(); }
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;

private:
    void Apply();
    engine::WeakRef<CircleView> _view;
};

}  // namespace Game::UI
