/*
 * Lays out a pool of cells on a grid and reuses them while the content scrolls. Child k stands for
 * logical index firstChildLogicIndex() + k, and layout, refresh and recycling rest on that sum.
 * AutoCalculateGridCount decides how many cells are kept, SetCapacity how much data there is, and
 * CreateItems fills the pool from both. The scroll hooks then run the Step methods, which move one
 * line of siblings, shift the first index and lay the cells out again. GridViewController pushes
 * template settings into the grid and repeats the count and layout.
 */
#include "ui/framework/GridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Game::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Rounds up for a non-negative a: 10 items in lines of 3 give (10 + 2) / 3 = 4. A line length of 0
// yields 0 instead of dividing by zero.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

engine::Component* GridViewItem::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<GridViewItem>();
    CopyItemTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------
// Set-up

void GridView::OnInit() {
    ScrollView::OnInit();
    _firstRowIndex = 0;
    _firstColumnIndex = 0;
    AutoCalculateGridCount();
    // Still ignored here (the view counts as initialised only after OnInit), so the grid
    // drops every child its template placed in the content and starts empty.
    SetCapacity(childCount());
    ClearRedundantChilds();
    InitChildsRect();
    AdjustContentSize();
    AdjustAllItemPos();
}

void GridView::SetCellSize(Vector2 size) {
    _cellSize = size;
    AutoCalculateGridCount();
}

// The scrolling axis rounds up and adds a spare line; the other rounds down to whole cells. A
// vertical grid with a 320 x 400 viewport, 100 x 100 cells, gaps of 10 and no padding gets
// floor(330 / 110) = 3 columns and ceil(410 / 110) + 1 = 5 rows, so 15 cells. The result can be 0
// when not even one cell fits, hence the zero tests elsewhere.
void GridView::AutoCalculateGridCount() {
    if (!isAutoCalculateGridCount) {
        return;
    }
    _row = 1;
    _column = 1;
    _viewChildCount = 1;
    if (_cellSize.x == 0 && _cellSize.y == 0) {
        return;
    }
    const float stepX = _cellSize.x + _space.x;
    if (static_cast<int>(stepX) >= 1) {
        // One gap is added because n cells have only n - 1 gaps between them; without it, 320 /
        // 110 would round down to 2 columns though 3 fit.
        const float viewW = viewportWidth() - _padding.left - _padding.right + _space.x;
        if (viewW <= 0) {
            engine::Log::Error(
                Format("GridView => AutoCalculateGridCount, viewWidth = {0}", viewW));
        } else if (horizontal()) {
            _column = static_cast<int>(std::ceil(viewW / stepX)) + 1;
        } else {
            _column = static_cast<int>(std::floor(viewW / stepX));
        }
    }
    const float stepY = _cellSize.y + _space.y;
    if (static_cast<int>(stepY) >= 1) {
        const float viewH = viewportHeight() - _padding.top - _padding.bottom + _space.y;
        if (viewH <= 0) {
            engine::Log::Error(
                Format("GridView => AutoCalculateGridCount, viewHeight = {0}", viewH));
        } else if (vertical()) {
            _row = static_cast<int>(std::ceil(viewH / stepY)) + 1;
        } else {
            _row = static_cast<int>(std::floor(viewH / stepY));
        }
    }
    _viewChildCount = _row * _column;
}

// Sets the data count and the line totals at which StepUp and StepLeft stop. It neither creates
// nor removes cells. The line length must be known beforehand: at 0 the call logs and keeps the
// old capacity. Vertical wins if both axes are on.
void GridView::SetCapacity(int count) {
    if (!isInit() || count == _maxCount) {
        return;
    }
    if (vertical()) {
        if (_column == 0) {
            engine::Log::Error("GridView => SetCapacity, _column = 0");
            return;
        }
        _maxRow = CeilDiv(count, _column);
        _maxColumn = _column;
    } else if (horizontal()) {
        if (_row == 0) {
            engine::Log::Error("GridView => SetCapacity, _row = 0");
            return;
        }
        _maxRow = _row;
        _maxColumn = CeilDiv(count, _row);
    }
    _maxCount = count;
    ShowOnlyCellsWithData();
}

void GridView::ShowOnlyCellsWithData() {
    // Cells already in the right state are skipped without a refresh. With first index 6, 12 cells
    // and a count falling from 20 to 15, children 9 to 11 (indexes 15 to 17) are hidden.
    const int f = firstChildLogicIndex();
    for (int i = 0; i < childCount(); ++i) {
        RectTransform* child = ChildAt(i);
        const bool hasData = f + i < _maxCount;
        if (child->gameObject()->activeSelf() == hasData) {
            continue;
        }
        child->gameObject()->SetActive(hasData);
        if (hasData) {
            RefreshItem(child, f + i);  // it last showed an index the data did not reach
        }
    }
}

// ---------------------------------------------------------------------------------------
// Cells

GameObject* GridView::__CreateChild(GameObject* prefab) {
    GameObject* cell = CreateCell(prefab);
    if (cell != nullptr) {
        if (auto* rt = dynamic_cast<RectTransform*>(cell->transform())) {
            rt->SetSize(_cellSize);
        }
    }
    return cell;
}

void GridView::CreateItems(int count, GameObject* prefab, const std::any& data) {
    if (prefab == nullptr) {
        return;
    }
    // Clearing resets the count to 0, so SetCapacity runs in full even if the same non-zero count
    // is asked for again. In the other order the new capacity would be wiped.
    ClearAllItems();
    SetCapacity(count);
    const int n = std::min(count, _viewChildCount);
    for (int i = 0; i < n; ++i) {
        GameObject* cell = __CreateChild(prefab);
        if (cell == nullptr) {
            continue;
        }
        if (auto* item = cell->GetComponent<GridViewItem>()) {
            item->Init(i);
            item->RefreshData(i, data);
        }
    }
    AdjustContentSize();
    AdjustAllItemPos();
}

bool GridView::AddChildWithAutoCreate(GameObject* prefab, const std::any& data, bool isAdjustPos) {
    if (!IsCanAddChild() || prefab == nullptr) {
        return false;
    }
    GameObject* cell = __CreateChild(prefab);
    if (cell == nullptr) {
        return false;
    }
    // Read after the creation, so the new cell counts as child n - 1. With first index 6 and 8
    // children, Init gets 7 and RefreshData gets 13.
    const int n = childCount();
    const int idx = firstChildLogicIndex() + n - 1;
    if (auto* item = cell->GetComponent<GridViewItem>()) {
        item->Init(n - 1);
        item->RefreshData(idx, data);
    }
    if (isAdjustPos) {
        if (auto* rt = dynamic_cast<RectTransform*>(cell->transform())) {
            rt->SetAnchoredPosition(GetPositionWithIndex(idx));
        }
    }
    return true;
}

// After ClearAllItems the capacity is 0 and nothing can be added until SetCapacity has raised it.
bool GridView::IsCanAddChild() const {
    return childCount() < std::min(_viewChildCount, _maxCount);
}

bool GridView::IsFull() const {
    return childCount() >= _viewChildCount;
}

// Passes an empty std::any, so on this path an item has only the index to find its content by,
// unlike in CreateItems and RefreshAllItem.
void GridView::RefreshItem(RectTransform* child, int logicIndex) {
    if (child == nullptr) {
        return;
    }
    if (auto* item = child->gameObject()->GetComponent<GridViewItem>()) {
        item->RefreshData(logicIndex, std::any{});
    }
}

void GridView::RefreshAllItem(const std::any& data) {
    const int f = firstChildLogicIndex();
    for (int i = 0; i < childCount(); ++i) {
        if (f + i >= _maxCount) {
            continue;
        }
        if (auto* item = ChildAt(i)->gameObject()->GetComponent<GridViewItem>()) {
            item->RefreshData(f + i, data);
        }
    }
}

void GridView::ClearAllItems() {
    // Relies on RemoveCell lowering childCount() before it returns; a removal put off to a later
    // frame would never end the loop.
    while (childCount() > 0) {
        RemoveCell(ChildAt(childCount() - 1)->gameObject());
    }
    SetFirstChildLogicIndex(0);
    _firstRowIndex = 0;
    _firstColumnIndex = 0;
    _maxCount = 0;
    // An emptied list starts again at the top, and a fling still running over the old
    // cells stops with them.
    StopMovement();
    if (RectTransform* c = content()) {
        c->SetAnchoredPosition({0, 0});
    }
}

void GridView::ClearRedundantChilds() {
    const int keep = std::min(_viewChildCount, _maxCount);
    while (childCount() > keep) {
        RemoveCell(ChildAt(childCount() - 1)->gameObject());
    }
}

// ---------------------------------------------------------------------------------------
// Placement

void GridView::AdjustContentSize() {
    const int n = childCount();
    const int f = firstChildLogicIndex();
    if (vertical()) {
        // Lines are counted from logical index 0, as positions are. 15 cells from index 3 in 3
        // columns reach row 6: 6 x 100 + 5 x 10 = 650, plus padding.
        const int rows = CeilDiv(n + f, _column);
        // An empty grid is only its padding (no line, so no gap between lines either).
        const float lines = rows > 0 ? _cellSize.y * rows + _space.y * (rows - 1) : 0;
        SetContentHeight(lines + _padding.top + _padding.bottom);
    } else if (horizontal()) {
        const int cols = CeilDiv(n + f, _row);
        const float lines = cols > 0 ? _cellSize.x * cols + _space.x * (cols - 1) : 0;
        SetContentWidth(lines + _padding.left + _padding.right);
    }
}

void GridView::AdjustAllItemPos() {
    const int f = firstChildLogicIndex();
    for (int k = 0; k < childCount(); ++k) {
        ChildAt(k)->SetAnchoredPosition(GetPositionWithIndex(f + k));
    }
}

// The y is negative because the axis points up. With 3 columns, steps of 110 and no padding, index
// 7 is column 1, row 2, at (110, -220). A horizontal grid fills each column downwards before the
// next.
Vector2 GridView::GetPositionWithIndex(int index) const {
    int r = 0;
    int c = 0;
    if (vertical()) {
        if (_column == 0) {
            return {};
        }
        c = index % _column;
        r = index / _column;
    } else if (horizontal()) {
        if (_row == 0) {
            return {};
        }
        r = index % _row;
        c = index / _row;
    } else {
        return {};
    }
    return {(_cellSize.x + _space.x) * c + _padding.left,
            -((_cellSize.y + _space.y) * r + _padding.top)};
}

void GridView::ResetContentAnchorPositionToZero() {
    if (RectTransform* c = content()) {
        c->SetAnchoredPosition({0, 0});
    }
    SetFirstChildLogicIndex(0);
    _firstRowIndex = 0;
    _firstColumnIndex = 0;
    AdjustContentSize();
    AdjustAllItemPos();
}

// Rounds down to the start of a line, since recycling moves whole lines: index 7 with 3 columns
// stores and returns 6. Only the numbers change; layout, refresh and limiting the index to the
// data stay with the caller.
int GridView::SetFirstChildIndex(int index) {
    if (vertical()) {
        const int r = _column != 0 ? index / _column : 0;
        SetFirstChildLogicIndex(r * _column);
        _firstRowIndex = r;
        _firstColumnIndex = 0;
    } else if (horizontal()) {
        const int c = _row != 0 ? index / _row : 0;
        SetFirstChildLogicIndex(c * _row);
        _firstColumnIndex = c;
        _firstRowIndex = 0;
    }
    return firstChildLogicIndex();
}

void GridView::JumpToIndex(int index) {
    StopMovement();
    RectTransform* c = content();
    const bool isVertical = vertical();
    const int across = isVertical ? _column : _row;  // cells per line
    const int lines = isVertical ? _row : _column;   // lines of cells kept
    const int maxLines = isVertical ? _maxRow : _maxColumn;
    if (c == nullptr || childCount() == 0 || across <= 0 || (!isVertical && !horizontal())) {
        ResetContentAnchorPositionToZero();
        return;
    }
    const int line = std::clamp(index / across, 0, std::max(0, maxLines - 1));
    const int firstLine = std::min(line, std::max(0, maxLines - lines));
    const int oldFirst = firstChildLogicIndex();
    SetFirstChildIndex(firstLine * across);
    AdjustContentSize();
    AdjustAllItemPos();

    _changed.changedItems.clear();
    const int f = firstChildLogicIndex();
    for (int k = 0; k < childCount(); ++k) {
        RectTransform* child = ChildAt(k);
        const bool hasData = f + k < _maxCount;
        child->gameObject()->SetActive(hasData);
        if (hasData) {
            _changed.changedItems.push_back({oldFirst + k, f + k, child});
        }
    }
    __RefreshItems(_changed);
    __DispatchEvent_ItemChanged(_changed);

    // The line's leading edge at the viewport's start, never past the last screen.
    const float step = isVertical ? _cellSize.y + _space.y : _cellSize.x + _space.x;
    // Read after AdjustContentSize has fitted the content to the new lines. In the case above,
    // with steps of 110, it is 2190 long; a view of 400 cuts the offset 2090 to 1790.
    const float extent = isVertical ? c->height() : c->width();
    const float view = isVertical ? viewportHeight() : viewportWidth();
    const float along =
        std::clamp(step * static_cast<float>(line), 0.0f, std::max(0.0f, extent - view));
    const Vector2 pos = isVertical ? Vector2{c->anchoredPosition().x, along}
                                   : Vector2{-along, c->anchoredPosition().y};
    c->SetAnchoredPosition(pos);
    // Already laid out for this place: the value change it causes moves no line.
    SetLastContentAnchorPosition(pos);
}

// ---------------------------------------------------------------------------------------
// Recycling: each hook repeats its one-line step until the content rests inside the lines.

void GridView::__OnScrollUp() {
    // Each step lays the cells out again, so the next test reads fresh positions and the loop can
    // end.
    while (StepUp()) {
    }
}

void GridView::__OnScrollDown() {
    while (StepDown()) {
    }
}

void GridView::__OnScrollLeft() {
    while (StepLeft()) {
    }
}

void GridView::__OnScrollRight() {
    while (StepRight()) {
    }
}

// Moves the top line to the bottom once its lower edge has passed the viewport's top. With the
// first cell at y 0 and 100 high, a content offset of 100 moves nothing, 101 does. With 20 rows
// and 5 kept, _firstRowIndex stops at 15.
bool GridView::StepUp() {
    if (_firstRowIndex + _row >= _maxRow || childCount() == 0) {
        return false;
    }
    RectTransform* first = ChildAt(0);
    if (contentPosition().y + (first->anchoredPosition().y - first->height()) <= 0) {
        return false;
    }
    // Must precede the index change, since __TakeFirstToLast computes from the old first index.
    // OnItemChanged thus runs while the cells still have their former positions.
    __TakeFirstToLast(_column);
    _firstRowIndex += 1;
    SetFirstChildLogicIndex(firstChildLogicIndex() + _column);
    AdjustContentSize();
    AdjustAllItemPos();
    return true;
}

// The bottom line returns to the top once its upper edge lies more than one gap below the
// viewport. Here the index is lowered before the move, because __TakeLastToFirst computes from the
// new first index.
bool GridView::StepDown() {
    if (_firstRowIndex <= 0 || childCount() == 0) {
        return false;
    }
    RectTransform* last = ChildAt(childCount() - 1);
    if (contentPosition().y + last->anchoredPosition().y + _space.y >= -viewportHeight()) {
        return false;
    }
    _firstRowIndex -= 1;
    SetFirstChildLogicIndex(firstChildLogicIndex() - _column);
    __TakeLastToFirst(_column);
    AdjustContentSize();
    AdjustAllItemPos();
    return true;
}

// The horizontal form of StepUp: content x falls as the grid scrolls on, so the first column
// leaves when its right edge drops below 0.
bool GridView::StepLeft() {
    if (_firstColumnIndex + _column >= _maxColumn || childCount() == 0) {
        return false;
    }
    RectTransform* first = ChildAt(0);
    if (contentPosition().x + first->anchoredPosition().x + first->width() >= 0) {
        return false;
    }
    __TakeFirstToLast(_row);
    _firstColumnIndex += 1;
    SetFirstChildLogicIndex(firstChildLogicIndex() + _row);
    AdjustContentSize();
    AdjustAllItemPos();
    return true;
}

bool GridView::StepRight() {
    if (_firstColumnIndex <= 0 || childCount() == 0) {
        return false;
    }
    RectTransform* last = ChildAt(childCount() - 1);
    if (contentPosition().x + last->anchoredPosition().x - _space.x <= viewportWidth()) {
        return false;
    }
    _firstColumnIndex -= 1;
    SetFirstChildLogicIndex(firstChildLogicIndex() - _row);
    __TakeLastToFirst(_row);
    AdjustContentSize();
    AdjustAllItemPos();
    return true;
}

// ChildAt(0) is a different cell on each pass, as the former one has gone last. With 15 cells kept
// and first index 0, indexes 0, 1, 2 become 15, 16, 17; if there are 17 items, the third cell is
// hidden and not reported.
void GridView::__TakeFirstToLast(int num) {
    _changed.changedItems.clear();
    const int f = firstChildLogicIndex();
    const int v = _viewChildCount;
    for (int i = 0; i < num && childCount() > 0; ++i) {
        RectTransform* child = ChildAt(0);
        child->SetAsLastSibling();
        if (f + v + i < _maxCount) {
            _changed.changedItems.push_back({f + i, f + v + i, child});
        } else {
            child->gameObject()->SetActive(false);  // it would show no data
        }
    }
    __RefreshItems(_changed);
    __DispatchEvent_ItemChanged(_changed);
}

// Works downwards so the moved line ends up in ascending order. With new first index 0, 3 columns
// and 15 cells kept, the last child goes from 17 to 2, the next from 16 to 1, then 15 to 0.
void GridView::__TakeLastToFirst(int num) {
    _changed.changedItems.clear();
    const int f = firstChildLogicIndex();
    const int v = _viewChildCount;
    for (int i = num - 1; i >= 0 && childCount() > 0; --i) {
        RectTransform* child = ChildAt(childCount() - 1);
        child->SetAsFirstSibling();
        child->gameObject()->SetActive(true);
        _changed.changedItems.push_back({f + v + i, f + i, child});
    }
    __RefreshItems(_changed);
    __DispatchEvent_ItemChanged(_changed);
}

void GridView::__RefreshItems(const ItemChangedArgs& args) {
    if (!isAutoRefreshGridItem) {
        return;
    }
    for (const ChangedItem& c : args.changedItems) {
        RefreshItem(c.item, c.curIndex);
    }
}

// Listeners get a reference to the shared _changed, so the list holds only during the call: the
// next step or jump clears and refills it.
void GridView::__DispatchEvent_ItemChanged(const ItemChangedArgs& args) {
    if (!args.changedItems.empty()) {
        OnItemChanged.Raise(args);
    }
}

engine::Component* GridView::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<GridView>();
    CopyScrollViewSettingsTo(copy);
    copy->isAutoCalculateGridCount = isAutoCalculateGridCount;
    copy->isAutoRefreshGridItem = isAutoRefreshGridItem;
    copy->_cellSize = _cellSize;
    copy->_row = _row;
    copy->_column = _column;
    copy->_viewChildCount = _viewChildCount;
    return copy;
}

// ---------------------------------------------------------------------------------------
// Controller

void GridViewController::Awake() {
    _gridView = gameObject()->GetComponent<GridView>();
    __SetConfig();
}

// Padding and space go in before the recount and layout that read them. Without a grid on the
// object this does nothing.
void GridViewController::__SetConfig() {
    GridView* grid = _gridView.Get();
    if (grid == nullptr) {
        return;
    }
    grid->isAutoCalculateGridCount = isAutoCalculateGridCount;
    grid->isAutoRefreshGridItem = isAutoRefreshGridItem;
    grid->SetTransmitScrollEvent(TransmitScrollEvent);
    grid->SetTransmitTouchEvent(TransmitTouchEvent);
    grid->SetDragX(dragX);
    grid->SetDragY(dragY);
    grid->SetPadding(padding);
    grid->SetSpace(space);
    grid->AutoCalculateGridCount();
    grid->AdjustContentSize();
    grid->AdjustAllItemPos();
}

// _gridView is not copied: the copy finds the grid on its own object in Awake.
engine::Component* GridViewController::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<GridViewController>();
    copy->isAutoCalculateGridCount = isAutoCalculateGridCount;
    copy->isAutoRefreshGridItem = isAutoRefreshGridItem;
    copy->TransmitScrollEvent = TransmitScrollEvent;
    copy->TransmitTouchEvent = TransmitTouchEvent;
    copy->dragX = dragX;
    copy->dragY = dragY;
    copy->padding = padding;
    copy->space = space;
    return copy;
}

}  // namespace Game::UI
