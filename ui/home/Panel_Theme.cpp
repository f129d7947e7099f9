/*
 * Keeps a long list cheap by giving items only to a window of row numbers around the scroll
 * position. InitScrollView must succeed first: it measures the template, sizes the content and
 * fills the opening rows. After that OnScrollValueChanged moves the window, putting items of rows
 * that leave it into tempItemList, from which FillRow takes them back through TakeItem. Rows count
 * from 1, item indices from 0.
 */
#include "ui/home/Panel_Theme.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;

// Must run before the title is used: until then, or if a child is missing, SetTitle does nothing
// and titleText returns an empty string.
void ThemeItem::Init() {
    if (GameObject* g = PrefabLoader::FindChild(gameObject(), "theme")) {
        theme = g->GetComponent<engine::UIImage>();
    }
    if (GameObject* g = PrefabLoader::FindChild(gameObject(), "title")) {
        title = g->GetComponent<engine::UIText>();
    }
}

std::string ThemeItem::titleText() const {
    const engine::UIText* t = title.Get();
    return t != nullptr ? t->text() : std::string();
}

void ThemeItem::SetTitle(const std::string& text) {
    if (engine::UIText* t = title.Get()) {
        t->SetText(text);
    }
}

// Adds a fresh component without copying index or child references, so Init has to run on the new
// one, as TakeItem does.
engine::Component* ThemeItem::CloneInto(GameObject* target) const {
    return target->AddComponent<ThemeItem>();
}

engine::Component* Panel_Theme::CloneInto(GameObject* target) const {
    return target->AddComponent<Panel_Theme>();
}

void Panel_Theme::Start() {
    InitScrollView();
}

float Panel_Theme::contentHeight() const {
    // With an item height of 200 this is 80 + 100 + 20 * 200 = 4180: the top offset, half a row of
    // slack and the rows.
    return topOffset + _itemSize.y / 2 + static_cast<float>(_itemAllRowCount) * _itemSize.y;
}

float Panel_Theme::RowY(int row) const {
    // Negative y runs down from the top of the content. With an item height of 200, row 1 lies at
    // -200 + 230 - 80 = -50 and row 2 at -250.
    return -static_cast<float>(row) * _itemSize.y + heightOffset - topOffset;
}

void Panel_Theme::InitScrollView() {
    if (_inited) {
        return;
    }
    GameObject* scroll = PrefabLoader::FindChild(gameObject(), "_scrollRect");
    GameObject* view = PrefabLoader::FindChild(gameObject(), "_scrollRect/_viewRect");
    GameObject* content = PrefabLoader::FindChild(gameObject(), "_scrollRect/_viewRect/_content");
    GameObject* item = PrefabLoader::Load(kItem);
    if (scroll == nullptr || view == nullptr || content == nullptr || item == nullptr) {
        engine::Log::Error("Panel_Theme: the list's scroll view or its item template is missing");
        return;
    }
    // Set only once the objects are found, so a call that failed above can be repeated later.
    _inited = true;
    _viewRect = view->GetComponent<RectTransform>();
    _content = content->GetComponent<RectTransform>();
    const engine::Vector2 size = item->GetComponent<RectTransform>()->sizeDelta();
    // The padding counts above and below, adding 50 to the template's height. It has to be set
    // before contentHeight() and RowY() are used.
    _itemSize = {size.x, size.y + 2 * kItemPadding};
    _content.Get()->SetSizeDelta({_content.Get()->sizeDelta().x, contentHeight()});
    if (auto* scrollRect = scroll->GetComponent<engine::ScrollRect>()) {
        scrollRect->onValueChanged().AddWeak(this,
                                             [this](engine::Vector2) { OnScrollValueChanged(); });
    }
    // Fills rows 1 to 5 + 2 + 1 = 8.
    for (int row = 1; row <= _showRowCount + _hideRowCount + 1; ++row) {
        FillRow(row);
    }
}

ThemeItem* Panel_Theme::TakeItem() {
    // Spares are weak references, so those whose item has been destroyed are discarded until a
    // live one turns up; only then is a new copy made.
    while (!tempItemList.empty()) {
        ThemeItem* spare = tempItemList.back().Get();
        tempItemList.pop_back();
        if (spare != nullptr) {
            return spare;
        }
    }
    GameObject* go = PrefabLoader::Instantiate(kItem, _content.Get());
    if (go == nullptr) {
        return nullptr;
    }
    auto* item = go->GetOrAddComponent<ThemeItem>();
    item->Init();
    return item;
}

// Appends to the row's list, so it must be called only for a row not yet in the map; otherwise the
// row would hold duplicate items.
void Panel_Theme::FillRow(int row) {
    auto& items = _dictToShowingItem[row];
    for (int column = 0; column < _columnMax; ++column) {
        ThemeItem* item = TakeItem();
        if (item == nullptr) {
            break;
        }
        const int index = (row - 1) * _columnMax + column;
        item->SetIndex(index);
        auto* rt = item->GetComponent<RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, RowY(row)});
        // Rows past the end still get items, but inactive ones: row 21 has index 20, which is not
        // below 20 * 1.
        item->gameObject()->SetActive(index < _itemAllRowCount * _columnMax);
        items.emplace_back(item);
    }
}

void Panel_Theme::OnScrollValueChanged() {
    RectTransform* content = _content.Get();
    RectTransform* view = _viewRect.Get();
    if (content == nullptr || view == nullptr || _itemSize.y <= 0) {
        return;
    }
    const float y = content->anchoredPosition().y;
    // While the content is pulled past either end the rows stay as they are.
    if (y < 0 || y > contentHeight() - view->rect().height) {
        return;
    }
    // Rounds up: at y = 450 with a height of 200, 2.25 becomes 3, so the window runs from row 1 to
    // row 3 + 2 + 5 - 1 = 9.
    const int first = static_cast<int>(std::ceil(y / _itemSize.y));
    if (first == lastIndex) {
        return;
    }
    lastIndex = first;
    const int from = first - _hideRowCount;
    const int to = first + _hideRowCount + _showRowCount - 1;
    // Rows are released before new ones are filled, so the items freed here can be reused in the
    // same pass. erase() returns the next valid iterator.
    for (auto it = _dictToShowingItem.begin(); it != _dictToShowingItem.end();) {
        if (it->first < from || it->first > to) {
            for (auto& ref : it->second) {
                if (ThemeItem* item = ref.Get()) {
                    item->gameObject()->SetActive(false);
                    tempItemList.push_back(ref);
                }
            }
            it = _dictToShowingItem.erase(it);
        } else {
            ++it;
        }
    }
    // Rows above the first one hold no themes.
    for (int row = std::max(1, from); row <= to; ++row) {
        if (_dictToShowingItem.find(row) == _dictToShowingItem.end()) {
            FillRow(row);
        }
    }
}

void Panel_Theme::RefreshItemData() {
    if (RectTransform* content = _content.Get()) {
        content->SetSizeDelta({content->sizeDelta().x, contentHeight()});
    }
    // Visits only rows in the map; spare items stay inactive and keep their old title.
    for (auto& [row, items] : _dictToShowingItem) {
        for (auto& ref : items) {
            if (ThemeItem* item = ref.Get()) {
                const bool shown = item->index() < _itemAllRowCount * _columnMax;
                item->gameObject()->SetActive(shown);
                if (shown) {
                    item->SetTitle("Default");
                }
            }
        }
    }
}

}  // namespace Tintwork::UI
