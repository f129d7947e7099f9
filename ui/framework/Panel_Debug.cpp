/*
 * Shows MyDebug's list in a scroll view, with labels just for the entries near the viewport.
 * itemList holds the placed labels in log order, from _firstIndex to _lastIndex, and poolList
 * holds spare ones for reuse. New lines and scrolling add or remove labels at the ends of that
 * run, each new one positioned from its neighbour; FillFrom rebuilds the run from the first entry
 * when there is no neighbour or the viewport height has changed. Positions are content
 * coordinates, with y falling down the list.
 */
#include "ui/framework/Panel_Debug.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "ui/framework/MyDebug.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIButtonHelpers.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Game::UI {

namespace {

engine::RectTransform* Rect(engine::Component* c) {
    return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// A missing path is logged and gives null. A path that exists without a T is not logged, so
// callers test the pointer either way.
template <class T>
T* Child(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    if (!t) {
        engine::Log::Error(std::string("Panel_Debug: the template has no ") + path);
        return nullptr;
    }
    return t->gameObject()->GetComponent<T>();
}

}  // namespace

void Panel_Debug::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Debug;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Debug::OnInit() {
    debugBtn = Child<DragButton>(transform(), "DebugBtn");
    clearBtn = Child<DragButton>(transform(), "ClearBtn");
    scrollRect = Child<engine::ScrollRect>(transform(), "ScrollView");
    pool = Child<engine::RectTransform>(transform(), "Pool");
    item_prefab = Child<engine::UIText>(transform(), "Pool/Item");
    // Spare labels are parked under the pool, and its inactive state keeps them off the screen.
    if (pool) {
        pool->gameObject()->SetActive(false);
    }
    // The list starts closed; the debug button opens it.
    if (scrollRect) {
        scrollRect->gameObject()->SetActive(false);
    }
}

void Panel_Debug::OnInitEnd() {
    // Picks up lines logged before this window existed; later ones arrive through the handler
    // added next.
    InitialFill();
    _logHandler = MyDebug::onLogTextChanged().AddWeak(this, &Panel_Debug::OnLogTextChanged);
    if (scrollRect) {
        scrollRect->onValueChanged().AddWeak(this, &Panel_Debug::OnScroll);
    }
}

void Panel_Debug::OnDestroyWindow() {
    MyDebug::onLogTextChanged().Remove(_logHandler);
}

void Panel_Debug::OnLateUpdate() {
    if (!scrollRect || !item_prefab || !pool || MyDebug::LogCount() == 0) {
        return;
    }
    // FillFrom records the height it used, so a resized viewport causes one refill and then this
    // test is quiet again.
    if (ViewportHeight() != _filledViewHeight) {
        FillFrom(ContentY());
    }
}

bool Panel_Debug::IsListShown() const {
    return scrollRect && scrollRect->gameObject()->activeSelf();
}

void Panel_Debug::OnClickButton(engine::GameObject* go) {
    if (debugBtn && go == debugBtn->gameObject() && scrollRect) {
        scrollRect->gameObject()->SetActive(!scrollRect->gameObject()->activeSelf());
    } else if (clearBtn && go == clearBtn->gameObject()) {
        // Clearing the log raises no event, so the view has to be emptied here as well.
        MyDebug::ClearAllLog();
        ClearView();
    }
}

// ---- measures ---------------------------------------------------------------------------

float Panel_Debug::ViewportHeight() const {
    engine::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
    return viewport ? viewport->height() : 0.0f;
}

float Panel_Debug::ContentY() const {
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    return content ? content->anchoredPosition().y : 0.0f;
}

// Measures by writing the text into the prefab label itself, so the prefab's text changes with
// every call and must not be relied on.
float Panel_Debug::PreferredHeight(const std::string& text) {
    if (!item_prefab) {
        return 0.0f;
    }
    item_prefab->SetText(text);
    return item_prefab->preferredHeight();
}

void Panel_Debug::SetContentHeight(float h) {
    // _curHeight leaves out bottomOffsetY, which is added just to the content's size; later lines
    // can then add to it without counting the offset twice.
    _curHeight = h;
    if (engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr) {
        content->SetSizeDelta({content->sizeDelta().x, bottomOffsetY + h});
    }
}

// ---- labels -----------------------------------------------------------------------------

engine::UIText* Panel_Debug::TakeLabel() {
    // Spare labels are used before a new one is cloned. Both kinds are still under the pool, so
    // the caller must move the label into the content.
    if (!poolList.empty()) {
        engine::UIText* label = poolList.front();
        poolList.erase(poolList.begin());
        return label;
    }
    engine::GameObject* copy = engine::Instantiate(item_prefab->gameObject());
    copy->transform()->SetParent(pool, false);
    return copy->GetComponent<engine::UIText>();
}

// Does not touch itemList; the caller has to take the label out of it.
void Panel_Debug::ReturnLabel(engine::UIText* label) {
    label->transform()->SetParent(pool, false);
    poolList.push_back(label);
}

// y is the label's top edge. _firstIndex and _lastIndex are left to the caller, which must keep
// them in step with itemList.
engine::UIText* Panel_Debug::PlaceLabel(int index, float y, bool atTop) {
    engine::UIText* label = TakeLabel();
    const std::string text = MyDebug::GetLogText(index);
    const float height = PreferredHeight(text);
    label->gameObject()->SetName(std::to_string(index));
    label->SetText(text);
    label->transform()->SetParent(scrollRect->content(), false);
    engine::RectTransform* rt = Rect(label);
    rt->SetAnchoredPosition({Rect(item_prefab)->anchoredPosition().x, y});
    rt->SetSizeDelta({Rect(item_prefab)->sizeDelta().x, height});
    // Sibling order and itemList order both follow the log index, so an older entry goes in front.
    if (atTop) {
        label->transform()->SetAsFirstSibling();
        itemList.insert(itemList.begin(), label);
    } else {
        itemList.push_back(label);
    }
    return label;
}

// ---- the algorithm ----------------------------------------------------------------------

namespace {
float Top(engine::UIText* label) {
    return Rect(label)->anchoredPosition().y;
}
// y grows upward, so the bottom is the top minus the height: top -30 and height 20 give -50.
float Bottom(engine::UIText* label) {
    return Top(label) - Rect(label)->sizeDelta().y;
}
}  // namespace

void Panel_Debug::InitialFill() {
    if (!scrollRect || !scrollRect->content() || !item_prefab || !pool) {
        return;
    }
    scrollRect->content()->SetAnchoredPosition({scrollRect->content()->anchoredPosition().x, 0});
    _lastPos = scrollRect->content()->anchoredPosition();
    const int count = MyDebug::LogCount();
    // With no entries nothing is placed; the first line to arrive finds itemList empty and leads
    // back here.
    if (count == 0) {
        return;
    }
    // The gap goes between entries, not after the last: three of height 20 with a spaceY of 5 make
    // 70.
    float h = 0;
    for (int i = 0; i < count; ++i) {
        h += PreferredHeight(MyDebug::GetLogText(i));
        if (i < count - 1) {
            h += static_cast<float>(spaceY);
        }
    }
    SetContentHeight(h);
    FillFrom(0);
}

// Labels for every entry that overlaps the viewport when the content sits at contentY.
void Panel_Debug::FillFrom(float contentY) {
    while (!itemList.empty()) {
        ReturnLabel(itemList.back());
        itemList.pop_back();
    }
    _filledViewHeight = ViewportHeight();
    const float viewBottom = contentY + _filledViewHeight;
    const int count = MyDebug::LogCount();
    float h = 0;
    // h is the depth of entry i's top edge. With heights of 20, gaps of 5, contentY 30 and a view
    // height of 40, viewBottom is 70: entry 0 ends at 20 and is skipped, entries 1 and 2 are
    // placed at -25 and -50, and entry 3 at 75 ends the loop.
    for (int i = 0; i < count && h < viewBottom; ++i) {
        const float height = PreferredHeight(MyDebug::GetLogText(i));
        if (h + height > contentY) {
            if (itemList.empty()) {
                _firstIndex = i;
            }
            PlaceLabel(i, -h, false);
            _lastIndex = i;
        }
        h += height + static_cast<float>(spaceY);
    }
}

void Panel_Debug::OnLogTextChanged(int, const std::string& text) {
    if (!scrollRect || !item_prefab) {
        return;
    }
    // No label to attach to, so the heights are summed afresh; the new line is already in the log
    // and is counted.
    if (itemList.empty()) {
        InitialFill();
        return;
    }
    // The content grows even if the new line lies below the viewport, so the user can scroll to
    // it. AddAtBottom places a label if the last one ends inside the view.
    SetContentHeight(_curHeight + PreferredHeight(text) + static_cast<float>(spaceY));
    AddAtBottom();
}

void Panel_Debug::OnScroll(engine::Vector2) {
    if (!scrollRect || !scrollRect->content()) {
        return;
    }
    const float y = ContentY();
    // The content's y rises as the view moves towards newer entries. Labels are removed first so
    // that the adding step can reuse them.
    if (y > _lastPos.y) {
        RemoveAtTop();
        AddAtBottom();
    } else {
        RemoveAtBottom();
        AddAtTop();
    }
    // A jump past every label (or from beyond an end) left nothing on screen.
    if (itemList.empty() && MyDebug::LogCount() > 0) {
        FillFrom(y);
    }
    _lastPos = scrollRect->content()->anchoredPosition();
}

void Panel_Debug::RemoveAtTop() {
    const float c = ContentY();
    // Content y plus label y is the position relative to the viewport's top. With content at 50, a
    // label whose bottom is -45 comes to 5, which is above the edge, so it goes back to the pool.
    while (!itemList.empty() && c + Bottom(itemList.front()) >= 0) {
        ReturnLabel(itemList.front());
        itemList.erase(itemList.begin());
        ++_firstIndex;
    }
}

void Panel_Debug::RemoveAtBottom() {
    const float c = ContentY();
    const float viewBottom = -ViewportHeight();
    // The mirror case: with content at 30 and a view height of 40, a label with its top at -75
    // comes to -45, below the edge at -40, and is removed.
    while (!itemList.empty() && c + Top(itemList.back()) <= viewBottom) {
        ReturnLabel(itemList.back());
        itemList.pop_back();
        --_lastIndex;
    }
}

void Panel_Debug::AddAtBottom() {
    const float c = ContentY();
    const float viewBottom = -ViewportHeight();
    const int last = MyDebug::LogCount() - 1;
    // Continues while the last label ends within the view and newer entries remain. It needs a
    // placed label to measure from, so an empty itemList adds nothing.
    while (!itemList.empty() && _lastIndex < last && c + Bottom(itemList.back()) >= viewBottom) {
        const float y = Bottom(itemList.back()) - static_cast<float>(spaceY);
        ++_lastIndex;
        PlaceLabel(_lastIndex, y, false);
    }
}

void Panel_Debug::AddAtTop() {
    const float c = ContentY();
    while (!itemList.empty() && _firstIndex > 0 && c + Top(itemList.front()) <= 0) {
        --_firstIndex;
        const float height = PreferredHeight(MyDebug::GetLogText(_firstIndex));
        // The new label's own height is needed to find its top: above a label at -50, with a gap
        // of 5 and a height of 20, it goes at -25, the place FillFrom would give it.
        PlaceLabel(_firstIndex, Top(itemList.front()) + static_cast<float>(spaceY) + height, true);
    }
}

// Parks the labels and resets sizes, indexes and scroll position together. _lastPos must match the
// new position, or the next scroll would be compared with the old one.
void Panel_Debug::ClearView() {
    for (engine::UIText* label : itemList) {
        label->SetText({});
        ReturnLabel(label);
    }
    itemList.clear();
    SetContentHeight(0);
    if (scrollRect && scrollRect->content()) {
        scrollRect->content()->SetAnchoredPosition({0, 0});
    }
    _firstIndex = _lastIndex = 0;
    _lastPos = {0, 0};
}

HUEBERRY_UI_WINDOW(Panel_Debug);

namespace {
// Opens the viewer or closes it if shown; without a UIManager it does nothing.
void ToggleLogViewer() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (ui->IsWindowShown<Panel_Debug>()) {
        ui->HideWindow<Panel_Debug>(false);
    } else {
        ui->ShowWindow<Panel_Debug>(false);
    }
}
}  // namespace

HUEBERRY_TEST_ENTRY("Log viewer", &ToggleLogViewer);

}  // namespace Game::UI
