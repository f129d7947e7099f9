/*
 * Fills a grid with the player's own pictures and reacts to a tap on one. The panel takes the
 * number of cells from DataHelper::GetAllMyPic and hands them empty data; each cell then finds its
 * record in the same list by its logicIndex. Init has to prepare the grid first, because Refresh
 * and ReLoadData return early until the grid reports isInit. A tap opens the detail popup or the
 * painting through HomeRoad and then leaves home.
 */
#include "ui/home/Panel_MyPainted.h"

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "game/common/PlayerSaveData.h"
#include "runtime/ResourceManager.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

namespace {

constexpr const char* kViewName = "mine";
constexpr const char* kClassName = "myPaint";

}  // namespace

// ---- MyPaintedPictureItem ---------------------------------------------------------------

void MyPaintedPictureItem::OnInit(int index) {
    GridViewItem::OnInit(index);
    _picItem = GetComponent<PictureItem>();
    if (PictureItem* item = _picItem.Get()) {
        item->Init();
        // The handler is stored in the PictureItem, so it holds the cell weakly and does nothing
        // once the cell is gone.
        const engine::WeakRef<MyPaintedPictureItem> self(this);
        item->onClickHandler = [self](PictureItem* tapped) {
            if (MyPaintedPictureItem* cell = self.Get()) {
                cell->__OnPicItemClick(tapped);
            }
        };
    }
}

void MyPaintedPictureItem::OnRefreshData(int index, const std::any& data) {
    GridViewItem::OnRefreshData(index, data);
    // The record may come by value, by pointer, or not at all. With empty data the cell looks
    // itself up in the save list: logicIndex 4 takes the fifth picture, and with four pictures the
    // cell stays as it was.
    if (const auto* record = std::any_cast<MyPictureInfo>(&data)) {
        __SetPictureInfo(*record);
        return;
    }
    // Two checks are needed: the cast gives null when the data is of another type, and the stored
    // pointer may itself be null.
    if (const auto* record = std::any_cast<MyPictureInfo*>(&data); record != nullptr && *record) {
        __SetPictureInfo(**record);
        return;
    }
    const auto all = DataHelper::GetAllMyPic();
    const int i = logicIndex();
    if (all && i >= 0 && i < static_cast<int>(all->size())) {
        __SetPictureInfo(*(*all)[static_cast<size_t>(i)]);
    }
}

void MyPaintedPictureItem::__SetPictureInfo(const MyPictureInfo& record) {
    PictureItem* item = _picItem.Get();
    if (item == nullptr) {
        return;
    }
    item->picName = record.picNameID;
    item->LoadPicture(item->picName, FD::LoadPriority::Normal);
    item->SetProgressInfo(&record);
    // The border is switched only when its state differs from the record, which matters because a
    // reused cell may still carry the border of its previous picture.
    if (engine::GameObject* b = border.Get();
        b != nullptr && b->activeSelf() != record.isFinished) {
        b->SetActive(record.isFinished);
    }
    gameObject()->SetName(record.picNameID);
    // A cell hidden by a tap (the detail popup took its picture) shows again.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
    }
}

void MyPaintedPictureItem::OnRefresh() {
    GridViewItem::OnRefresh();
    RefreshData(logicIndex(), std::any());
}

// Disposing of the picture item takes the place of the base release, which runs only for a cell
// without one.
void MyPaintedPictureItem::Release() {
    if (PictureItem* item = _picItem.Get()) {
        item->Dispose();
        return;
    }
    GridViewItem::Release();
}

void MyPaintedPictureItem::__OnPicItemClick(PictureItem* item) {
    HomeRoad::RecordTap(item, kViewName);
    // The choice rests on whether the picture has been painted, not on isFinished. Both ways end
    // in LeaveHome.
    if (DataHelper::IsPictureHasPainted(item->picName)) {
        HomeRoad::OpenDetail(item, kViewName, kClassName);
    } else {
        HomeRoad::EnterPainting(item->picName, PaintStartFrom::My, kClassName, true);
    }
    HomeRoad::LeaveHome();
}

const engine::ComponentFields<MyPaintedPictureItem>& MyPaintedPictureItem::Fields() {
    using M = MyPaintedPictureItem;
    // Built once, on the first call, and shared by later ones.
    static const auto fields = engine::ComponentFields<M>().Reference(
        "border", &M::border, [](M& m, engine::GameObject* go) { m.border = go; });
    return fields;
}

// _picItem is not in Fields(); OnInit looks it up on the copy's own object.
engine::Component* MyPaintedPictureItem::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

// ---- Panel_MyPainted --------------------------------------------------------------------

engine::GameObject* Panel_MyPainted::itemTemplate() {
    // Loads on first use and keeps a weak reference, so a template that failed to load or has
    // since been destroyed is tried again on the next call. An empty path gives null without a log
    // line.
    if (!_itemTemplate && !item_prefab.empty()) {
        if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
            _itemTemplate = resources->Load<engine::GameObject>(item_prefab);
        }
        if (!_itemTemplate) {
            engine::Log::Error("Panel_MyPainted: cannot load the cell template \"" + item_prefab +
                               "\"");
        }
    }
    return _itemTemplate.Get();
}

void Panel_MyPainted::Init() {
    if (_isInit) {
        return;
    }
    // Set before the grid is checked, so a second Init does nothing even when the first found no
    // grid.
    _isInit = true;
    PageViewItem::Init();
    Game::UI::GridView* grid = gridView.Get();
    if (grid == nullptr) {
        engine::Log::Error("Panel_MyPainted: the page has no grid");
        return;
    }
    // Tablets use a square of 444. Other devices take the template's own size, and 444 remains the
    // fallback when the template can't be loaded or has no RectTransform.
    engine::Vector2 cell{kTabletCellSize, kTabletCellSize};
    if (!GameUtil::IsIPad()) {
        engine::GameObject* prefab = itemTemplate();
        const auto* rt =
            prefab != nullptr ? dynamic_cast<engine::RectTransform*>(prefab->transform()) : nullptr;
        if (rt != nullptr) {
            cell = rt->sizeDelta();
        }
    }
    // The order matters: Refresh returns early on a grid that isn't initialised, and the cell size
    // must be known before Refresh creates cells.
    grid->Init();
    grid->SetCellSize(cell);
    Refresh();
}

// Fits the existing grid to the list instead of rebuilding it. With 12 pictures, a capacity of 0
// creates 12 cells, 10 grows the grid, 12 only realigns it, and 15 shrinks it and removes the
// surplus.
void Panel_MyPainted::Refresh() {
    PageViewItem::Refresh();
    Game::UI::GridView* grid = gridView.Get();
    if (grid == nullptr || !grid->isInit()) {
        return;
    }
    const auto list = DataHelper::GetAllMyPic();
    const int n = list ? static_cast<int>(list->size()) : 0;
    if (n == 0) {
        // The last picture was deleted elsewhere: its cell must not stay behind the tip.
        if (grid->childCount() > 0) {
            grid->ClearAllItems();
            grid->AdjustContentSize();
        }
        if (engine::GameObject* t = tip.Get(); t != nullptr && !t->activeSelf()) {
            t->SetActive(true);
        }
        return;
    }
    // Read before the branches change the capacity, because the check after them needs the old
    // value.
    const int c = grid->GetCapacity();
    if (c == 0) {
        grid->CreateItems(n, itemTemplate(), std::any());
    } else if (c < n) {
        grid->SetCapacity(n);
        while (grid->IsCanAddChild()) {
            // Without the break, a cell that can't be made would leave IsCanAddChild true and the
            // loop would never end.
            if (!grid->AddChildWithAutoCreate(itemTemplate(), std::any(), false)) {
                break;
            }
        }
        grid->ResetContentAnchorPositionToZero();
        grid->AdjustContentSize();
    } else if (c == n) {
        grid->AdjustAllItemPos();
    } else {
        grid->SetCapacity(n);
        grid->ResetContentAnchorPositionToZero();
        grid->ClearRedundantChilds();
        grid->AdjustContentSize();
    }
    // Existing cells may now stand for other records, so they are redrawn. When c was 0 the cells
    // have just been created from the current list and need no second pass.
    if (c > 0) {
        grid->RefreshAllItem(std::any());
    }
    if (engine::GameObject* t = tip.Get(); t != nullptr && t->activeSelf()) {
        t->SetActive(false);
    }
}

void Panel_MyPainted::ReLoadData() {
    PageViewItem::ReLoadData();
    Game::UI::GridView* grid = gridView.Get();
    if (grid == nullptr || !grid->isInit()) {
        return;
    }
    // Unlike Refresh, this drops the cells whatever the count and builds them anew.
    grid->ClearAllItems();
    const auto list = DataHelper::GetAllMyPic();
    const int n = list ? static_cast<int>(list->size()) : 0;
    if (n > 0) {
        grid->CreateItems(n, itemTemplate(), std::any());
    }
    // The tip is shown exactly when the list is empty, and is touched only if its state has to
    // change.
    if (engine::GameObject* t = tip.Get(); t != nullptr && t->activeSelf() != (n == 0)) {
        t->SetActive(n == 0);
    }
}

void Panel_MyPainted::OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    Refresh();
}

void Panel_MyPainted::OnShow() {
    Refresh();
}

PictureItem* Panel_MyPainted::GetFirstPicture() const {
    const Game::UI::GridView* grid = gridView.Get();
    if (grid == nullptr || grid->childCount() == 0) {
        return nullptr;
    }
    // Null also when the first cell's object has no PictureItem, so callers must check the result.
    return grid->ChildAt(0)->gameObject()->GetComponent<PictureItem>();
}

const engine::ComponentFields<Panel_MyPainted>& Panel_MyPainted::Fields() {
    using P = Panel_MyPainted;
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("gridView", &P::gridView,
                       [](P& p, Game::UI::GridView* g) { p.gridView = g; })
            .Add(
                "item_prefab", &P::item_prefab, [](P& p, std::string s) { p.item_prefab = s; },
                [](const nlohmann::json& v) {
                    // A value of another type stops the reading with an error here, rather than
                    // later as a template that can't be loaded.
                    if (!v.is_string()) {
                        throw std::runtime_error("item_prefab must be a template path");
                    }
                    return v.get<std::string>();
                })
            .Reference("tip", &P::tip, [](P& p, engine::GameObject* go) { p.tip = go; })
            .Reference("btn_tip", &P::btn_tip, [](P& p, engine::Button* b) { p.btn_tip = b; });
    return fields;
}

// _isInit is not among the fields, so a copy still has to run its own Init.
engine::Component* Panel_MyPainted::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
