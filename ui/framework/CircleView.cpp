/*
 * Lays cells out along one axis and reuses them while the content scrolls. The child at position i
 * shows logical index firstChildLogicIndex() + i, so each move shifts that first index by one and
 * changes the sibling order with it. The four scroll hooks decide how many cells to move; the two
 * take methods do one move each, raise OnChangeItem and resize the content. Going down the column
 * y gets more negative, and a cell's anchored position is treated as its top or left edge. The
 * controller at the end pushes its settings into the strip and lays it out again.
 */
#include "ui/framework/CircleView.h"

namespace Game::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Component* CircleViewItem::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<CircleViewItem>();
    CopyItemTo(copy);
    return copy;
}

// Capacity starts as the number of cells already present. With the first logical index at 0
// nothing can then be taken from the start to the end, until the owner sets a larger capacity.
void CircleView::OnInit() {
    ScrollView::OnInit();
    SetFirstChildLogicIndex(0);
    _capacity = childCount();
    SetLastContentAnchorPosition(contentPosition());
    CalChildrenIndex();
    InitAllItemPos();
}

// The axis is chosen with horizontal() first, here and in the other helpers, so a strip with both
// flags set acts as a row.
float CircleView::Extent(const RectTransform* rt) const {
    return horizontal() ? rt->width() : rt->height();
}

float CircleView::Space() const {
    return horizontal() ? _space.x : _space.y;
}

void CircleView::GrowContent(float by) {
    RectTransform* c = content();
    if (c == nullptr) {
        return;
    }
    if (horizontal()) {
        SetContentWidth(c->width() + by);
    } else if (vertical()) {
        SetContentHeight(c->height() + by);
    }
}

GameObject* CircleView::__AddChild(GameObject* prefab, const std::any& data) {
    GameObject* cell = CreateCell(prefab);
    if (cell == nullptr) {
        return nullptr;
    }
    // Across the strip the cell takes the content's full size; its size along the strip stays its
    // own, and positions are computed from that.
    auto* rt = dynamic_cast<RectTransform*>(cell->transform());
    if (rt != nullptr && content() != nullptr) {
        if (horizontal()) {
            rt->SetHeight(content()->height());
        } else if (vertical()) {
            rt->SetWidth(content()->width());
        }
    }
    // The count already includes the new cell, hence n - 1. With first logical index 0, the third
    // cell gets n = 3 and logical index 2.
    const int n = childCount();
    if (auto* item = cell->GetComponent<CircleViewItem>()) {
        item->Init(n - 1);
        item->InitData(firstChildLogicIndex() + n - 1, data);
    }
    cell->transform()->SetSiblingIndex(n - 1);
    return cell;
}

GameObject* CircleView::AddChildWithOutPos(GameObject* prefab, const std::any& data) {
    return __AddChild(prefab, data);
}

GameObject* CircleView::AddChild(GameObject* prefab, const std::any& data, bool) {
    GameObject* cell = __AddChild(prefab, data);
    if (cell == nullptr) {
        return nullptr;
    }
    const int n = childCount();
    RectTransform* rt = ChildAt(n - 1);
    if (n > 1) {
        // The new cell follows the far edge of the one before it. In a column with the previous
        // cell at y = -10, height 100 and spacing 5, the new one goes to -115.
        RectTransform* prev = ChildAt(n - 2);
        const Vector2 p = prev->anchoredPosition();
        if (horizontal()) {
            rt->SetAnchoredPosition({p.x + prev->width() + _space.x, rt->anchoredPosition().y});
        } else if (vertical()) {
            rt->SetAnchoredPosition({rt->anchoredPosition().x, p.y - prev->height() - _space.y});
        }
    } else {
        // After ResetPos this is (0, 0); the padding comes in when InitAllItemPos sets the first
        // position again.
        rt->SetAnchoredPosition(firstChildAnchorPosition());
    }
    // Without the spacing: the owner's closing InitAllItemPos sizes the content exactly.
    GrowContent(Extent(rt));
    return cell;
}

bool CircleView::IsCanAddChild() const {
    const int n = childCount();
    if (n == 0) {
        return true;
    }
    // Only the near edge of the last cell counts, so filling stops once a cell starts beyond the
    // viewport. For a column 300 high with cells of 100, no spacing and the content at 0, tops at
    // 0, -100, -200 and -300 still allow another cell; the fifth, at -400, ends the filling.
    const RectTransform* last = ChildAt(n - 1);
    if (horizontal()) {
        return last->anchoredPosition().x + contentPosition().x <= viewportWidth();
    }
    if (vertical()) {
        return last->anchoredPosition().y + contentPosition().y >= -viewportHeight();
    }
    return false;
}

void CircleView::InitAllItemPos() {
    // Top padding is negated because y falls going down: padding of 20 puts the first cell at y =
    // -20.
    SetFirstChildAnchorPosition({_padding.left, -_padding.top});
    Layout();
}

// The cells themselves are not touched. Movement is stopped before the content is put back, and
// the recorded content position is zeroed with the real one so that the two agree.
void CircleView::ResetPos() {
    SetFirstChildLogicIndex(0);
    SetFirstChildAnchorPosition({0, 0});
    SetLastContentAnchorPosition({0, 0});
    StopMovement();
    if (RectTransform* c = content()) {
        c->SetAnchoredPosition({0, 0});
    }
}

void CircleView::ClearAllItem() {
    // The loop ends only because RemoveCell lowers childCount() at once; a removal put off to a
    // later frame would keep it running forever.
    while (childCount() > 0) {
        RemoveCell(ChildAt(0)->gameObject());
    }
}

void CircleView::ClearRedundantChilds() {
    // Cells go from the end, so the ones left keep their logical indices. The second test ends the
    // loop at an empty strip even if the capacity is negative.
    while (childCount() > _capacity && childCount() > 0) {
        RemoveCell(ChildAt(childCount() - 1)->gameObject());
    }
    Layout();
}

void CircleView::SetItemIndex(RectTransform* item, int index) {
    // An item outside this content is ignored, so no other parent's child order changes.
    if (item != nullptr && item->parent() == content()) {
        item->SetSiblingIndex(index);
    }
}

void CircleView::CalChildrenIndex() {
    for (int i = 0; i < childCount(); ++i) {
        ChildAt(i)->SetSiblingIndex(i);
    }
}

// ---------------------------------------------------------------------------------------
// Recycling: each hook moves cells until the ends are covered again.

void CircleView::__OnScrollUp() {
    // Runs only while a logical index after the last cell exists. With cells of 100, no spacing
    // and the content at y = 250, the bottoms of the first cells lie at 150, 50 and -50 relative
    // to the viewport top: the first two move, the third is still in view and ends the loop.
    while (childCount() > 0 && firstChildLogicIndex() + childCount() < _capacity) {
        RectTransform* first = ChildAt(0);
        if (contentPosition().y + (first->anchoredPosition().y - first->height()) <= 0) {
            break;
        }
        __TakeFirstItemToLast(first);
    }
}

// Moving back runs while earlier items exist, wherever the content is: a fling that comes
// back past the start in one change (or springs back from beyond it) must still bring the
// first cells back, or the strip would rest at its start with no cell in view.
void CircleView::__OnScrollDown() {
    while (childCount() > 0 && firstChildLogicIndex() > 0) {
        RectTransform* last = ChildAt(childCount() - 1);
        // The last cell moves only when its top is more than the spacing below the viewport. With
        // height 300 and spacing 10, a top at -305 gives -295 and stays; one at -315 gives -305
        // and moves.
        if (contentPosition().y + last->anchoredPosition().y + _space.y >= -viewportHeight()) {
            break;
        }
        __TakeLastItemToFirst(last);
    }
}

void CircleView::__OnScrollLeft() {
    while (childCount() > 0 && firstChildLogicIndex() + childCount() < _capacity) {
        RectTransform* first = ChildAt(0);
        // A first cell whose right edge is at or past the viewport's left edge still counts as in
        // view and stays.
        if (contentPosition().x + first->anchoredPosition().x + first->width() >= 0) {
            break;
        }
        __TakeFirstItemToLast(first);
    }
}

void CircleView::__OnScrollRight() {
    while (childCount() > 0 && firstChildLogicIndex() > 0) {
        RectTransform* last = ChildAt(childCount() - 1);
        if (contentPosition().x + last->anchoredPosition().x - _space.x <= viewportWidth()) {
            break;
        }
        __TakeLastItemToFirst(last);
    }
}

void CircleView::__TakeFirstItemToLast(RectTransform* item) {
    const int f = firstChildLogicIndex();
    const int n = childCount();
    // The position is read before the reordering. With a single cell, last is the item itself, and
    // it simply steps on by its own size plus the spacing.
    RectTransform* last = ChildAt(n - 1);
    const Vector2 lp = last->anchoredPosition();
    if (horizontal()) {
        item->SetAnchoredPosition({lp.x + last->width() + _space.x, item->anchoredPosition().y});
    } else {
        item->SetAnchoredPosition({item->anchoredPosition().x, lp.y - last->height() - _space.y});
    }
    SetFirstChildLogicIndex(f + 1);
    item->SetAsLastSibling();
    // With f = 4 and n = 6 the strip showed 4 to 9: the moved cell goes from index 4 to 10 and the
    // first index becomes 5. The handler sees the new position and order; the content then grows
    // by the size the handler leaves the cell with.
    OnChangeItem.Raise(ChangeItemArgs{f + 1, f, f + n, item});
    GrowContent(Space() + Extent(item));
    SetFirstChildAnchorPosition(ChildAt(0)->anchoredPosition());
}

void CircleView::__TakeLastItemToFirst(RectTransform* item) {
    const int f = firstChildLogicIndex();
    const int n = childCount();
    // Must be fetched before the reordering, since afterwards ChildAt(0) is the moved item.
    RectTransform* oldFirst = ChildAt(0);
    SetFirstChildLogicIndex(f - 1);
    item->SetAsFirstSibling();
    // Shrinks by the size the cell had for its old index, as the handler has not run yet.
    GrowContent(-(Space() + Extent(item)));
    OnChangeItem.Raise(ChangeItemArgs{f - 1, f + n - 1, f - 1, item});
    // Placed after the event, because the near edge depends on the cell's own size, which the
    // handler may change. In a row with the old first cell at x = 110, spacing 10 and width 100,
    // the item lands at 0.
    const Vector2 op = oldFirst->anchoredPosition();
    if (horizontal()) {
        item->SetAnchoredPosition({op.x - _space.x - item->width(), item->anchoredPosition().y});
    } else {
        item->SetAnchoredPosition({item->anchoredPosition().x, op.y + _space.y + item->height()});
    }
    SetFirstChildAnchorPosition(item->anchoredPosition());
}

engine::Component* CircleView::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<CircleView>();
    CopyScrollViewSettingsTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------
// Controller

void CircleViewController::Awake() {
    _view = gameObject()->GetComponent<CircleView>();
    Apply();
}

// Does nothing until Awake has found a strip on the same object, which also holds for
// RefreshConfig.
void CircleViewController::Apply() {
    CircleView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    view->SetTransmitScrollEvent(TransmitScrollEvent);
    view->SetTransmitTouchEvent(TransmitTouchEvent);
    view->SetDragX(dragX);
    view->SetDragY(dragY);
    view->SetPadding(padding);
    view->SetSpace(space);
    // The layout steps are run here by hand, after the settings, so that new padding and spacing
    // show at once.
    view->OnBeforeLayout();
    view->OnLayout();
    view->OnAfterLayout();
}

// The strip reference is left out, since it points at the source's object; the copy looks up its
// own in Awake.
engine::Component* CircleViewController::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<CircleViewController>();
    copy->TransmitScrollEvent = TransmitScrollEvent;
    copy->TransmitTouchEvent = TransmitTouchEvent;
    copy->dragX = dragX;
    copy->dragY = dragY;
    copy->padding = padding;
    copy->space = space;
    return copy;
}

}  // namespace Game::UI
