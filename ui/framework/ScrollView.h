#pragma once
// ScrollView: the base of the list containers. It is the canvas's scroll area plus children
// laid out in one row or one column from a top-left anchor, with padding and spacing, and a
// count of the logical items that lie before the first child, so that children can be moved
// and show other data. The content and every child are anchored and pivoted at the top-left
// corner (0, 1): positions grow right in x and up in y, so children below the top edge have
// negative y, and the content's y grows as the list is pushed up.
//
// Meant to scroll in one direction. Value changes of the scroll area become direction hooks
// (content moved by more than 0.1 on the axis) and then OnValueChanged. Drags are taken only
// when they run along the view's own axis; the others (and, with the transmit switches, the
// taken ones too) go on to the nearest ScrollView above, so a sideways strip inside a
// vertical list scrolls itself while the list follows the same finger up and down.
//
// On the desktop the mouse wheel scrolls the view under the pointer (the innermost one along
// its axis) by kWheelStepUnits per notch, away from the user moving towards earlier items.
//
// Cells: AddChild copies a template. When the view's object carries a UIPoolSetAgent and the
// template a pooled component (IPoolObject), the copy is taken from the agent's pool instead
// and ScrollViewItem::Release gives it back, so emptying and refilling a list reuses cells.

#include <any>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Game::UI {

class ScrollViewItem;

class ScrollView : public engine::ScrollRect {
public:
    using Vector2 = engine::Vector2;
    static constexpr float kMoveThreshold = 0.1f;  // content units before a direction hook
    static constexpr float kWheelStepUnits = 120.0f;

    // ---- life
    // Runs OnInit once; later calls do nothing.
    void Init();
    bool isInit() const { return _isInit; }

    // ---- settings (padding, padding.left and padding.top also move the first-child anchor)
    virtual void SetPadding(const engine::RectOffset& p);
    virtual engine::RectOffset padding() const { return _padding; }
    virtual void SetPaddingLeft(float v);
    virtual float paddingLeft() const { return _padding.left; }
    virtual void SetPaddingTop(float v);
    virtual float paddingTop() const { return _padding.top; }
    virtual void SetPaddingRight(float v) { _padding.right = v; }
    virtual float paddingRight() const { return _padding.right; }
    virtual void SetPaddingBottom(float v) { _padding.bottom = v; }
    virtual float paddingBottom() const { return _padding.bottom; }
    virtual void SetSpace(Vector2 s) { _space = s; }
    virtual Vector2 space() const { return _space; }
    virtual void SetSpaceX(float x) { _space.x = x; }
    virtual float spaceX() const { return _space.x; }
    virtual void SetSpaceY(float y) { _space.y = y; }
    virtual float spaceY() const { return _space.y; }

    float dragX() const { return _dragX; }
    void SetDragX(float v) { _dragX = v; }
    float dragY() const { return _dragY; }
    void SetDragY(float v) { _dragY = v; }
    bool transmitScrollEvent() const { return _transmitScrollEvent; }
    void SetTransmitScrollEvent(bool on) { _transmitScrollEvent = on; }
    bool transmitTouchEvent() const { return _transmitTouchEvent; }
    void SetTransmitTouchEvent(bool on) { _transmitTouchEvent = on; }
    Vector2 firstChildAnchorPosition() const { return _firstChildAnchorPosition; }
    void SetFirstChildAnchorPosition(Vector2 p) { _firstChildAnchorPosition = p; }
    int firstChildLogicIndex() const { return _firstChildLogicIndex; }
    void SetFirstChildLogicIndex(int i) { _firstChildLogicIndex = i; }

    // ---- layout
    virtual void InitContentRect();
    virtual void InitChildsRect();
    virtual void SetContentWidth(float w);
    virtual void SetContentHeight(float h);
    // A copy of the template under the content (see the header); with isAdjustPos, Layout.
    virtual engine::GameObject* AddChild(engine::GameObject* prefab, const std::any& data,
                                         bool isAdjustPos);
    void Layout();
    virtual void OnBeforeLayout();
    virtual void OnLayout();
    virtual void OnAfterLayout() {}

    // ---- touch callbacks
    virtual void TouchScrollBegin(Vector2 pos);
    virtual void TouchScroll(Vector2 last, Vector2 current);
    virtual void TouchScrollEnd(Vector2 last, Vector2 current);

    // The content's children as laid out, and the content itself.
    int childCount() const;
    engine::RectTransform* ChildAt(int index) const;
    Vector2 contentPosition() const;
    float viewportWidth() const;
    float viewportHeight() const;

    // The nearest ScrollView above this one (its parent object included), or none.
    ScrollView* FindParentScrollView() const;

    // ---- events (last, current)
    engine::Event<Vector2> OnTouchScrollBegin;
    engine::Event<Vector2, Vector2> OnTouchScroll;
    engine::Event<Vector2, Vector2> OnTouchScrollEnd;
    engine::Event<Vector2, Vector2> OnScrollUp;
    engine::Event<Vector2, Vector2> OnScrollDown;
    engine::Event<Vector2, Vector2> OnScrollLeft;
    engine::Event<Vector2, Vector2> OnScrollRight;
    engine::Event<Vector2, Vector2> OnValueChanged;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    virtual void OnInit();
    virtual void __OnScrollUp();
    virtual void __OnScrollDown();
    virtual void __OnScrollLeft();
    virtual void __OnScrollRight();

    // The scroll area's value change: direction hooks, then OnValueChanged.
    void __OnValueChanged();
    void Update() override;

    // A cell from the template: from the pool of a UIPoolSetAgent on this object when the
    // template is pooled, else a fresh copy; parented under the content, anchored (0, 1),
    // scale 1, at (0, 0).
    engine::GameObject* CreateCell(engine::GameObject* prefab);
    // Gives a cell back to its pool, else detaches and destroys it.
    static void RemoveCell(engine::GameObject* cell);
    static void SetTopLeft(engine::RectTransform* rt);
    // The stored content position of the last value change.
    Vector2 lastContentAnchorPosition() const { return _lastContentAnchorPosition; }
    void SetLastContentAnchorPosition(Vector2 p) { _lastContentAnchorPosition = p; }
    void CopyScrollViewSettingsTo(ScrollView* copy) const;

    engine::RectOffset _padding;
    Vector2 _space;

private:
    void ForwardToParent(engine::PointerEventData& e, int which);

    bool _isInit = false;
    float _dragX = 0;
    float _dragY = 0;
    bool _transmitScrollEvent = true;
    bool _transmitTouchEvent = true;
    Vector2 _lastTouchPos;
    Vector2 _lastContentAnchorPosition;
    Vector2 _firstChildAnchorPosition;
    int _firstChildLogicIndex = 0;
};

// The base of every cell placed in a list container.
class ScrollViewItem : public engine::Component {
public:
    void Init(int index) { OnInit(index); }
    void InitData(int index, const std::any& data);
    void Refresh();
    void RefreshData(int index, const std::any& data);
    void ReLoadData() { OnReLoadData(); }
    void SetSize(engine::Vector2 size);
    void SetSize(float width, float height) { SetSize({width, height}); }
    void SetWidth(float w);
    void SetHeight(float h);

    int itemIndex() const { return _itemIndex; }
    int logicIndex() const { return _logicIndex; }
    int dataIndex() const { return _dataIndex; }
    const std::string& ItemName() const { return _name; }
    const std::any& data() const { return _data; }
    engine::RectTransform* rectTransform();

    virtual void OnInit(int index);
    virtual void OnBeforeInitData(int, const std::any&) {}
    virtual void OnInitData(int index, const std::any& data);
    virtual void OnAfterInitData() {}
    virtual void OnBeforeRefresh() {}
    virtual void OnRefresh() {}
    virtual void OnAfterRefresh() {}
    virtual void OnBeforeRefreshData(int, const std::any&) {}
    virtual void OnRefreshData(int index, const std::any& data) { OnInitData(index, data); }
    virtual void OnAfterRefreshData() {}
    virtual void OnReLoadData() {}
    virtual void ResetData() {}
    virtual void ClearData() {}
    // Leaves the list: back to its pool when it came from one, else detached and destroyed.
    virtual void Release();

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void CopyItemTo(ScrollViewItem* copy) const { copy->_name = _name; }

private:
    int _itemIndex = 0;
    int _logicIndex = 0;
    int _dataIndex = 0;
    engine::WeakRef<engine::RectTransform> _rectTransform;
    std::string _name;
    std::any _data;
};

// Template settings only; nothing reads them.
class ScrollViewController : public engine::Component {
public:
    float dragX = 0;
    float dragY = 0;
    bool TransmitScrollEvent = true;
    bool TransmitTouchEvent = true;
    engine::RectOffset padding;
    engine::Vector2 space;

    engine::Component* CloneInto(engine::GameObject* target) const override;
};

}  // namespace Game::UI
