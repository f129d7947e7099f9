/*
 * Adds cell creation, single-line layout, directional scroll events and mouse wheel handling to a
 * scroll rectangle, and gives cells a fixed sequence of data hooks. Init has to run first: scroll
 * events and the wheel do nothing until _isInit is set. Cells come from a pool or from a copy of
 * the prefab, are filled through ScrollViewItem and are placed by Layout. Positions count from the
 * content's top-left corner, so x grows to the right and y goes negative downward. Nested views
 * pass drags outward to the nearest enclosing ScrollView.
 */
#include "ui/framework/ScrollView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "runtime/IPoolObject.h"
#include "ui/framework/UIPoolSetAgent.h"

namespace Game::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// ---------------------------------------------------------------------------------------
// ScrollView

void ScrollView::Init() {
    // A second call does nothing, so the value-changed handler is added only once.
    if (_isInit) {
        return;
    }
    OnInit();
    // Set only after OnInit, so moving the content to its start position raises no scroll events:
    // __OnValueChanged returns while the flag is false.
    _isInit = true;
}

void ScrollView::OnInit() {
    if (horizontal() && vertical()) {
        engine::Log::Error("ScrollView can't have double direction, please set single direction");
    }
    onValueChanged().AddWeak(this, [this](Vector2) { __OnValueChanged(); });
    InitContentRect();
    // Taken after InitContentRect has moved the content, so the first scroll step is measured from
    // the new position.
    _lastContentAnchorPosition = contentPosition();
}

void ScrollView::SetPadding(const engine::RectOffset& p) {
    _padding = p;
    // The top padding pushes the first child down, hence the minus: left 10 and top 20 give (10,
    // -20). Children already in place move only at the next Layout.
    _firstChildAnchorPosition = {_padding.left, -_padding.top};
}

void ScrollView::SetPaddingLeft(float v) {
    _padding.left = v;
    _firstChildAnchorPosition = {_padding.left, -_padding.top};
}

void ScrollView::SetPaddingTop(float v) {
    _padding.top = v;
    _firstChildAnchorPosition = {_padding.left, -_padding.top};
}

void ScrollView::SetTopLeft(RectTransform* rt) {
    if (rt != nullptr) {
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
    }
}

void ScrollView::InitContentRect() {
    RectTransform* c = content();
    if (c == nullptr) {
        return;
    }
    // The size is read before the anchors change, because sizeDelta is relative to them: under
    // stretched anchors it is not the real size. Once both anchors meet at one point, sizeDelta
    // equals the size, so the old size can be written back.
    const Vector2 size = c->size();
    SetTopLeft(c);
    c->SetSizeDelta(size);
    c->SetAnchoredPosition({0, 0});
}

void ScrollView::InitChildsRect() {
    for (int i = 0; i < childCount(); ++i) {
        SetTopLeft(ChildAt(i));
    }
}

void ScrollView::SetContentWidth(float w) {
    if (RectTransform* c = content()) {
        c->SetWidth(w);
    }
}

void ScrollView::SetContentHeight(float h) {
    if (RectTransform* c = content()) {
        c->SetHeight(h);
    }
}

int ScrollView::childCount() const {
    RectTransform* c = content();
    return c != nullptr ? c->childCount() : 0;
}

RectTransform* ScrollView::ChildAt(int index) const {
    RectTransform* c = content();
    if (c == nullptr || index < 0 || index >= c->childCount()) {
        return nullptr;
    }
    // Null also for a child whose transform is not a RectTransform, not just for an index out of
    // range.
    return dynamic_cast<RectTransform*>(c->GetChild(index));
}

Vector2 ScrollView::contentPosition() const {
    RectTransform* c = content();
    return c != nullptr ? c->anchoredPosition() : Vector2{};
}

float ScrollView::viewportWidth() const {
    RectTransform* v = viewport();
    return v != nullptr ? v->width() : 0;
}

float ScrollView::viewportHeight() const {
    RectTransform* v = viewport();
    return v != nullptr ? v->height() : 0;
}

GameObject* ScrollView::CreateCell(GameObject* prefab) {
    RectTransform* c = content();
    if (prefab == nullptr || c == nullptr) {
        return nullptr;
    }
    GameObject* cell = nullptr;
    // The pool is used only when the prefab has an IPoolObject and this object has a
    // UIPoolSetAgent. If either is absent, or the pool hands out nothing, cell stays null and a
    // fresh copy is made below.
    if (prefab->GetComponent<ObjPool::IPoolObject>() != nullptr) {
        if (auto* agent = gameObject()->GetComponent<UIPoolSetAgent>()) {
            if (ObjPool::IPoolObject* pooled = agent->poolSet().TakeOut(prefab)) {
                cell = pooled->AttachedGameObject();
            }
        }
    }
    if (cell == nullptr) {
        cell = engine::Instantiate(prefab);
    }
    if (cell == nullptr) {
        return nullptr;
    }
    cell->SetActive(true);
    cell->transform()->SetParent(c, false);
    auto* rt = dynamic_cast<RectTransform*>(cell->transform());
    // A cell from the pool may still have the anchors, scale and position of its last use, so all
    // three are reset once it is in the list.
    SetTopLeft(rt);
    cell->transform()->SetLocalScale({1, 1, 1});
    if (rt != nullptr) {
        rt->SetAnchoredPosition({0, 0});
    }
    return cell;
}

void ScrollView::RemoveCell(GameObject* cell) {
    if (cell == nullptr) {
        return;
    }
    // An item can find its own way back to a pool through Release; a plain cell has no such route
    // and is destroyed.
    if (auto* item = cell->GetComponent<ScrollViewItem>()) {
        item->Release();
        return;
    }
    // Detached first, so the cell stops counting among the content's children whenever the
    // destruction itself takes place.
    cell->transform()->SetParent(nullptr, false);
    engine::Destroy(cell);
}

GameObject* ScrollView::AddChild(GameObject* prefab, const std::any& data, bool isAdjustPos) {
    GameObject* cell = CreateCell(prefab);
    if (cell == nullptr) {
        return nullptr;
    }
    if (auto* item = cell->GetComponent<ScrollViewItem>()) {
        // CreateCell has already parented the new cell, so n includes it and its child index is n
        // - 1. If the first child shows entry 5 and there are now three cells, the new one gets
        // child index 2 and data index 5 + 3 - 1 = 7.
        const int n = childCount();
        item->Init(n - 1);
        item->InitData(_firstChildLogicIndex + n - 1, data);
    }
    // Without this the cell stays at the content's top-left corner until the next Layout, which
    // lets a caller add many cells and lay them out once.
    if (isAdjustPos) {
        Layout();
    }
    return cell;
}

void ScrollView::Layout() {
    OnBeforeLayout();
    OnLayout();
    OnAfterLayout();
}

void ScrollView::OnBeforeLayout() {
    // A full layout takes the first child as entry 0, so data indexes given out by AddChild
    // afterwards count from there.
    _firstChildLogicIndex = 0;
    _firstChildAnchorPosition = {_padding.left, -_padding.top};
}

void ScrollView::OnLayout() {
    const int n = childCount();
    // With no children the content keeps the size it had.
    if (n == 0) {
        return;
    }
    Vector2 p = _firstChildAnchorPosition;
    // The horizontal direction wins if both are on. Only the size along the chosen direction is
    // set; the other is left alone.
    if (horizontal()) {
        for (int i = 0; i < n; ++i) {
            RectTransform* child = ChildAt(i);
            SetTopLeft(child);
            child->SetAnchoredPosition(p);
            p.x += child->width() + _space.x;
        }
        // p.x has gone one space past the last child, so that space is taken back. With left
        // padding 10, two children 100 wide, space 5 and right padding 20, p.x ends at 220 and the
        // width is 220 - 5 + 20 = 235.
        SetContentWidth(p.x - _space.x + _padding.right);
    } else if (vertical()) {
        for (int i = 0; i < n; ++i) {
            RectTransform* child = ChildAt(i);
            SetTopLeft(child);
            child->SetAnchoredPosition(p);
            p.y -= child->height() + _space.y;
        }
        // The same sum below zero: with top padding 10, two children 100 high, space 5 and bottom
        // padding 20, p.y ends at -220, and -220 + 5 - 20 = -235 gives a height of 235.
        SetContentHeight(std::fabs(p.y + _space.y - _padding.bottom));
    }
}

void ScrollView::TouchScrollBegin(Vector2 pos) {
    OnTouchScrollBegin.Raise(pos);
}

void ScrollView::TouchScroll(Vector2 last, Vector2 current) {
    OnTouchScroll.Raise(last, current);
}

void ScrollView::TouchScrollEnd(Vector2 last, Vector2 current) {
    OnTouchScrollEnd.Raise(last, current);
}

void ScrollView::__OnScrollUp() {
    OnScrollUp.Raise(_lastContentAnchorPosition, contentPosition());
}

void ScrollView::__OnScrollDown() {
    OnScrollDown.Raise(_lastContentAnchorPosition, contentPosition());
}

void ScrollView::__OnScrollLeft() {
    OnScrollLeft.Raise(_lastContentAnchorPosition, contentPosition());
}

void ScrollView::__OnScrollRight() {
    OnScrollRight.Raise(_lastContentAnchorPosition, contentPosition());
}

void ScrollView::__OnValueChanged() {
    if (!_isInit) {
        return;
    }
    const Vector2 now = contentPosition();
    const Vector2 d = now - _lastContentAnchorPosition;
    if (vertical()) {
        // y grows as the content moves up. A step within the threshold raises no directional
        // event, but OnValueChanged below is still raised for it.
        if (d.y > kMoveThreshold) {
            __OnScrollUp();
        } else if (d.y < -kMoveThreshold) {
            __OnScrollDown();
        }
    }
    if (horizontal()) {
        if (d.x > kMoveThreshold) {
            __OnScrollRight();
        } else if (d.x < -kMoveThreshold) {
            __OnScrollLeft();
        }
    }
    // The old position is replaced only after the events, whose handlers receive it as the start
    // of the step. The current one is read again because a handler may have moved the content.
    OnValueChanged.Raise(_lastContentAnchorPosition, contentPosition());
    _lastContentAnchorPosition = contentPosition();
}

ScrollView* ScrollView::FindParentScrollView() const {
    engine::Transform* parent = transform()->parent();
    // The search starts at the parent so that it cannot return this view itself.
    return parent != nullptr ? parent->gameObject()->GetComponentInParent<ScrollView>() : nullptr;
}

// which: 0 begin, 1 drag, 2 end.
void ScrollView::ForwardToParent(engine::PointerEventData& e, int which) {
    ScrollView* outer = FindParentScrollView();
    // A disabled or inactive outer view ends the forwarding; the search does not go on to one
    // further out.
    if (outer == nullptr || !outer->enabled() || !outer->gameObject()->activeInHierarchy()) {
        return;
    }
    switch (which) {
        case 0:
            // The outer view treats the event as its own drag, so it may forward it outward in
            // turn.
            outer->OnBeginDrag(e);
            break;
        case 1:
            outer->OnDrag(e);
            break;
        default:
            outer->OnEndDrag(e);
            break;
    }
}

void ScrollView::OnBeginDrag(engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    TouchScrollBegin(e.pressPosition);
    if (_transmitTouchEvent) {
        ForwardToParent(e, 0);
    }
    // Steps are measured from the press position, so the first one includes the distance covered
    // before the drag was recognised.
    _lastTouchPos = e.pressPosition;
}

void ScrollView::OnDrag(engine::PointerEventData& e) {
    const Vector2 d = e.position - _lastTouchPos;
    // Judged for each step, not once for the gesture. A step of (3, -8) is vertical, so a view
    // that scrolls only sideways gives it away; a tie such as (5, 5) counts as horizontal.
    const bool stepIsVertical = std::fabs(d.y) > std::fabs(d.x);
    const bool taken = stepIsVertical ? vertical() : horizontal();
    if (taken) {
        ScrollRect::OnDrag(e);
        TouchScroll(_lastTouchPos, e.position);
        if (_transmitScrollEvent) {
            ForwardToParent(e, 1);
        }
    } else {
        // A step across this view's direction goes outward whatever the transmit flags say, so a
        // list can still be dragged from a strip inside it.
        ForwardToParent(e, 1);
    }
    // Updated for steps given away too, or the next step would include their distance and could be
    // judged wrongly.
    _lastTouchPos = e.position;
}

void ScrollView::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    TouchScrollEnd(_lastTouchPos, e.position);
    if (_transmitTouchEvent) {
        ForwardToParent(e, 2);
    }
    _lastTouchPos = e.position;
}

void ScrollView::Update() {
    const float notches = engine::Input::mouseWheelDelta();
    // The wheel is ignored while the pointer is held, so it does not work against a drag.
    if (notches == 0 || engine::Input::GetPointer() || !_isInit) {
        return;
    }
    // Only the innermost view under the pointer that scrolls vertically takes the wheel (or,
    // with none, the innermost one): a sideways strip inside a list lets the list scroll.
    const auto hits = engine::EventSystem::RaycastAll(engine::Input::pointerPosition());
    if (hits.empty() || hits.front().gameObject == nullptr) {
        return;
    }
    ScrollView* first = nullptr;
    ScrollView* chosen = nullptr;
    for (engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent()) {
        auto* view = t->gameObject()->GetComponent<ScrollView>();
        if (view == nullptr || !view->enabled() || !view->isInit()) {
            continue;
        }
        if (first == nullptr) {
            first = view;
        }
        if (view->vertical()) {
            chosen = view;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = first;
    }
    // Each view under the pointer makes the same search and arrives at the same choice; only the
    // chosen one goes on, so a notch moves a single view.
    if (chosen != this || content() == nullptr) {
        return;
    }
    // Away from the user shows earlier items: the content moves down (or right).
    Vector2 pos = contentPosition();
    const float step = notches * kWheelStepUnits;
    if (vertical()) {
        pos.y -= step;
    } else {
        pos.x += step;
    }
    // Ends any coasting left from a drag, which would otherwise carry the content away from the
    // position set next.
    StopMovement();
    SetContentAnchoredPosition(pos);
    // Never past the ends: the wheel has no finger to let go of an elastic overshoot.
    const Vector2 back = CalculateOffset({});
    if (back != Vector2{}) {
        SetContentAnchoredPosition(contentPosition() + back);
    }
}

// _isInit is not among the settings copied here: the copy needs its own Init to hook its own
// value-changed event.
void ScrollView::CopyScrollViewSettingsTo(ScrollView* copy) const {
    CopyScrollSettingsTo(copy);
    copy->_padding = _padding;
    copy->_space = _space;
    copy->_dragX = _dragX;
    copy->_dragY = _dragY;
    copy->_transmitScrollEvent = _transmitScrollEvent;
    copy->_transmitTouchEvent = _transmitTouchEvent;
    copy->_firstChildAnchorPosition = _firstChildAnchorPosition;
}

engine::Component* ScrollView::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<ScrollView>();
    CopyScrollViewSettingsTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------
// ScrollViewItem

void ScrollViewItem::InitData(int index, const std::any& data) {
    // AddChild calls Init before this, so the cell's first name is already saved when OnInitData
    // renames it.
    OnBeforeInitData(index, data);
    OnInitData(index, data);
    OnAfterInitData();
}

void ScrollViewItem::Refresh() {
    OnBeforeRefresh();
    OnRefresh();
    OnAfterRefresh();
}

void ScrollViewItem::RefreshData(int index, const std::any& data) {
    OnBeforeRefreshData(index, data);
    OnRefreshData(index, data);
    OnAfterRefreshData();
}

RectTransform* ScrollViewItem::rectTransform() {
    // Looked up on first use and then kept as a weak reference. The result is null when the
    // transform is not a RectTransform, and the size setters below then do nothing.
    if (_rectTransform.Get() == nullptr) {
        _rectTransform = dynamic_cast<RectTransform*>(transform());
    }
    return _rectTransform.Get();
}

void ScrollViewItem::SetSize(Vector2 size) {
    if (RectTransform* rt = rectTransform()) {
        rt->SetSize(size);
    }
}

void ScrollViewItem::SetWidth(float w) {
    if (RectTransform* rt = rectTransform()) {
        rt->SetWidth(w);
    }
}

void ScrollViewItem::SetHeight(float h) {
    if (RectTransform* rt = rectTransform()) {
        rt->SetHeight(h);
    }
}

void ScrollViewItem::OnInit(int index) {
    _itemIndex = index;
    // A pooled cell comes back already renamed to its last index: keep its first name.
    if (_name.empty()) {
        _name = gameObject()->GetName();
    }
}

void ScrollViewItem::OnInitData(int index, const std::any& data) {
    // The std::any is copied, so the item keeps its value after the caller's is gone; a pointer
    // stored in it still refers to the caller's object.
    _data = data;
    _logicIndex = index;
    _dataIndex = index;
    // Built from the first name, so reuse replaces the number instead of adding to it: "Cell"
    // becomes "Cell3" and later "Cell7", not "Cell37".
    gameObject()->SetName(_name + std::to_string(index));
}

void ScrollViewItem::Release() {
    // A pooled cell goes back to its pool (which takes it out of the list).
    if (auto* pooled = gameObject()->GetComponent<ObjPool::IPoolObject>()) {
        const auto& context = pooled->poolContext();
        // The pool may refuse: with no context, no putback function or a false result, the cell is
        // detached and destroyed like one that was never pooled.
        if (context && context->putback && context->putback(pooled)) {
            return;
        }
    }
    transform()->SetParent(nullptr, false);
    engine::Destroy(gameObject());
}

engine::Component* ScrollViewItem::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<ScrollViewItem>();
    CopyItemTo(copy);
    return copy;
}

engine::Component* ScrollViewController::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<ScrollViewController>();
    // Copied field by field, so a setting added to the class reaches clones only if it is added
    // here as well.
    copy->dragX = dragX;
    copy->dragY = dragY;
    copy->TransmitScrollEvent = TransmitScrollEvent;
    copy->TransmitTouchEvent = TransmitTouchEvent;
    copy->padding = padding;
    copy->space = space;
    return copy;
}

}  // namespace Game::UI
