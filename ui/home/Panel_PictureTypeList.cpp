/*
 * Shows the pictures of one category in a window and handles a tap on a cell.
 * Show_PictureTypeListPanel asks _CheckCanShow and then passes the category name as show data;
 * OnShow reads it and Refresh either rebuilds the grid or redraws it in place. The grid hands the
 * name on to the cells, and each finds its picture by logicIndex within that category. A tap may
 * pass through the unlock popup before the detail popup or the painting opens, and it leaves
 * behind a handler that brings the player back to the same category. The token subscription made
 * in __Init lasts until OnDestroyWindow.
 */
#include "ui/home/Panel_PictureTypeList.h"

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/UIResponse.h"
#include "runtime/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/HomeText.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

using Game::UI::UIManager;
using Game::UI::UIWindowContextDataPtr;

HUEBERRY_UI_WINDOW(Panel_PictureTypeList);

namespace {

constexpr const char* kViewName = "gallery";

Panel_PictureTypeList::BusyStateProbe& StoredProbe() {
    // A local static is made on first use, so a probe can be installed even while other global
    // objects are still being constructed.
    static Panel_PictureTypeList::BusyStateProbe probe;
    return probe;
}

// Finds the window by its class name, so the headers of those windows aren't needed here. No
// manager, an unregistered name or no such window all count as not shown.
bool IsShownByName(const char* className) {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(className);
    Game::UI::BaseWindow* window =
        ui != nullptr && cls != nullptr ? ui->Base_GetWindow(*cls) : nullptr;
    return window != nullptr && window->IsShown();
}

// Used both for a normal opening and for the return from a painting, so OnShow finds the name
// under the same key either way.
UIWindowContextDataPtr ClassData(const std::string& picClassName) {
    auto data = std::make_shared<Game::UI::UIWindowContextData>("Panel_PictureTypeList");
    data->Set(Panel_PictureTypeList::kClassKey, picClassName);
    return data;
}

}  // namespace

// ---- PictureTypeListItem ----------------------------------------------------------------

void PictureTypeListItem::OnInit(int index) {
    GridViewItem::OnInit(index);
    _picItem = GetComponent<PictureItem>();
    if (PictureItem* item = _picItem.Get()) {
        item->Init();
        // The click handler lives in the PictureItem and must not rely on the cell still being
        // there.
        const engine::WeakRef<PictureTypeListItem> self(this);
        item->onClickHandler = [self](PictureItem* tapped) {
            if (PictureTypeListItem* cell = self.Get()) {
                cell->__OnPicItemClick(tapped);
            }
        };
    }
}

void PictureTypeListItem::OnRefreshData(int index, const std::any& data) {
    GridViewItem::OnRefreshData(index, data);
    // The cast matches the exact type std::string. A category passed as a C string would give null
    // here and the cell would not be drawn.
    const auto* className = std::any_cast<std::string>(&data);
    // A cell hidden because its picture went to the detail popup waits until it shows again.
    if (!gameObject()->activeSelf() || className == nullptr) {
        return;
    }
    // Kept for the tap, which comes later and brings no category of its own.
    _picClassName = *className;
    const auto pictures = DataHelper::GetPicDatas(_picClassName);
    const int i = logicIndex();
    PictureItem* item = _picItem.Get();
    // The list is fetched anew and may differ from the one the grid was sized for, so the index is
    // checked: with 20 pictures, 19 is the last that draws and 20 leaves the cell alone.
    if (!pictures || item == nullptr || i < 0 || i >= static_cast<int>(pictures->size())) {
        return;
    }
    item->picName = (*pictures)[static_cast<size_t>(i)]->nameID;
    item->LoadPicture(item->picName, FD::LoadPriority::Normal);
    item->SetProgressInfo(DataHelper::GetOnePicInMyPic(item->picName));
}

void PictureTypeListItem::OnRefresh() {
    GridViewItem::OnRefresh();
    RefreshData(logicIndex(), std::any());
}

void PictureTypeListItem::Release() {
    // With a picture item, Dispose replaces the base release.
    if (PictureItem* item = _picItem.Get()) {
        item->Dispose();
        return;
    }
    GridViewItem::Release();
}

void PictureTypeListItem::__OnPicItemClick(PictureItem* item) {
    HomeRoad::RecordTap(item, kViewName);
    // Copies are taken because the unlock popup may answer later, when the cell may already show
    // another picture.
    const std::string picId = item->picName;
    const std::string className = _picClassName;
    const std::shared_ptr<PictureData> record = DataHelper::GetPicData(picId);
    // A locked picture ends the tap here; the road goes on in the popup's callback, if it comes.
    if (record && record->NeedPay()) {
        if (!CommonPictureItem::OpenUnlockPopup(
                picId, item,
                [self = engine::WeakRef<PictureTypeListItem>(this), picId, className](bool isSale) {
                    // The cell may be gone by the time the popup answers. isSale is inverted for
                    // canShowInterstitialAD: true passes false, so no interstitial may follow,
                    // while false allows one as an unlocked picture's tap does.
                    if (PictureTypeListItem* cell = self.Get()) {
                        cell->_paySuccessCallback(picId, className, !isSale);
                    }
                })) {
            engine::Log::Error("PictureTypeListItem: no unlock popup for locked picture " + picId);
        }
        return;
    }
    _paySuccessCallback(picId, className, true);
}

void PictureTypeListItem::_paySuccessCallback(const std::string& picId,
                                              const std::string& picClassName,
                                              bool canShowInterstitialAD) {
    // Free and newly unlocked pictures both arrive here. A painted one opens the detail popup and
    // its cell hides; while hidden, OnRefreshData skips the cell. Another goes straight to
    // painting, marked as started from a theme or from the library according to its category.
    if (DataHelper::IsPictureHasPainted(picId)) {
        if (PictureItem* item = _picItem.Get()) {
            HomeRoad::OpenDetail(item, kViewName, picClassName);
        }
        gameObject()->SetActive(false);
    } else {
        HomeRoad::EnterPainting(
            picId,
            DataHelper::IsThemeType(picClassName) ? PaintStartFrom::Theme : PaintStartFrom::Library,
            picClassName, canShowInterstitialAD);
    }
    // Back from the painting: home, then this page with the same category, both at once
    // (past the opening guard, which would refuse while the game is still leaving the picture).
    HomeRoad::SetBackToWindowHandler([picClassName] {
        // The category name is captured by value and nothing of the cell is, since the cell may no
        // longer exist when the player returns.
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) {
            return;
        }
        // Home is shown first so that this page comes up over it.
        ui->ShowWindow<Panel_MainView>(false);
        ui->ShowWindow<Panel_PictureTypeList>(false, ClassData(picClassName));
    });
    // The way back is already stored when the two windows are hidden.
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideWindow<Panel_PictureTypeList>(false);
        ui->HideWindow<Panel_MainView>(false);
    }
}

engine::Component* PictureTypeListItem::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<PictureTypeListItem>();
    // The cell has no template fields of its own, so the base's item data is copied and OnInit
    // finds the picture item on the new object.
    CopyItemTo(copy);
    return copy;
}

// ---- Panel_PictureTypeList --------------------------------------------------------------

void Panel_PictureTypeList::SetBusyStateProbe(BusyStateProbe probe) {
    StoredProbe() = std::move(probe);
}

// Three things block the page: a game in progress, the detail popup and the unlock popup. Each
// refusal is logged with its own message, which is the way to tell them apart.
bool Panel_PictureTypeList::_CheckCanShow() {
    // The probe is tested before it is called, because calling an empty std::function throws. With
    // no probe installed the game counts as idle.
    const std::optional<std::string> busy = StoredProbe() ? StoredProbe()() : std::nullopt;
    if (IsShownByName("PanelGame") || busy) {
        // PanelGame can be shown while the probe reports nothing; the log then gives the state as
        // Idle.
        engine::Log::Error(
            "打开  PictureTypeListPanel页面时 PanelGame 已打开,直接 return GameStatus.state=" +
            busy.value_or("Idle"));
        return false;
    }
    if (IsShownByName(HomeRoad::kDetailWindow)) {
        engine::Log::Error("打开  PictureTypeListPanel页面时 Panel_Detail1 已打开,直接 return");
        return false;
    }
    if (IsShownByName("Panel_UnlockPic")) {
        engine::Log::Error("打开  PictureTypeListPanel页面时 Panel_UnlockPic 已打开,直接 return");
        return false;
    }
    return true;
}

void Panel_PictureTypeList::Show_PictureTypeListPanel(const std::string& picClassName, bool) {
    // The caller isn't told of a refusal; the reason goes to the log alone.
    if (!_CheckCanShow()) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowWindow<Panel_PictureTypeList>(true, ClassData(picClassName));
    }
}

void Panel_PictureTypeList::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Normal2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Normal;
}

engine::GameObject* Panel_PictureTypeList::itemTemplate() {
    // Tried again on a later call if the load failed or the template has been destroyed, since the
    // reference is weak.
    if (!_itemTemplate && !item_prefab.empty()) {
        if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
            _itemTemplate = resources->Load<engine::GameObject>(item_prefab);
        }
        if (!_itemTemplate) {
            engine::Log::Error("Panel_PictureTypeList: cannot load the cell template \"" +
                               item_prefab + "\"");
        }
    }
    return _itemTemplate.Get();
}

void Panel_PictureTypeList::OnInitEnd() {
    __Init();
}

void Panel_PictureTypeList::__Init() {
    // Each widget is optional: a template without the button or the grid still gets the rest of
    // the setup.
    if (engine::Button* back = btn_back.Get()) {
        back->onClick().AddWeak(this, &Panel_PictureTypeList::__OnBackBtnClick);
    }
    if (Game::UI::GridView* grid = gridView.Get()) {
        // The tablet size of 444 also serves when the template gives no RectTransform to measure.
        engine::Vector2 cell{kTabletCellSize, kTabletCellSize};
        if (!GameUtil::IsIPad()) {
            engine::GameObject* prefab = itemTemplate();
            const auto* rt = prefab != nullptr
                                 ? dynamic_cast<engine::RectTransform*>(prefab->transform())
                                 : nullptr;
            if (rt != nullptr) {
                cell = rt->sizeDelta();
            }
        }
        grid->Init();
        grid->SetCellSize(cell);
        // When the grid gives a cell another index, this draws the picture that belongs there.
        grid->OnItemChanged.AddWeak(
            this, std::function<void(const Game::UI::ItemChangedArgs&)>(
                      [this](const Game::UI::ItemChangedArgs& args) { __OnItemChanged(args); }));
    }
    // The id is kept so that OnDestroyWindow can remove the handler.
    _tokenSub = GameResponse::Data::onTokenNumChange.AddWeak(
        this, &Panel_PictureTypeList::OnTokenNumChange);
    // The event reports later changes only, so the first number is drawn here.
    RefreshTokenNum();
}

void Panel_PictureTypeList::OnShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnShow(showData);
    const std::string* name = showData ? showData->Value<std::string>(kClassKey) : nullptr;
    // Shown without a category, the page keeps the list and title it had.
    if (name == nullptr) {
        return;
    }
    Refresh(*name);
    if (engine::UIText* title = lb_title.Get()) {
        title->gameObject()->SetActive(true);
        title->SetText(HomeText(*name));
    }
}

// A new category rebuilds the cells and resets the description's position. The same category is
// redrawn in place if its count is unchanged, say 40 and again 40, but rebuilt if it went from 40
// to 41.
void Panel_PictureTypeList::Refresh(const std::string& picClassName) {
    // ForceRefresh arrives here with an empty name when no category has been shown yet.
    if (picClassName.empty()) {
        return;
    }
    if (picClassName != _picClassName) {
        // The name must be set before __CreateItems, which passes it to the cells.
        _picClassName = picClassName;
        _dataList = DataHelper::GetPicDatas(picClassName);
        __CreateItems();
        __ResetDescriputionPos();
        return;
    }
    auto fresh = DataHelper::GetPicDatas(picClassName);
    if (fresh && _dataList && fresh->size() == _dataList->size()) {
        _dataList = std::move(fresh);
        __Refresh();
    } else {
        _dataList = std::move(fresh);
        __CreateItems();
    }
}

void Panel_PictureTypeList::__CreateItems() {
    Game::UI::GridView* grid = gridView.Get();
    if (!_dataList || grid == nullptr) {
        return;
    }
    // Clearing comes before the check for an empty list, so a category with no pictures doesn't
    // keep the previous one's cells.
    grid->ClearAllItems();
    if (!_dataList->empty()) {
        grid->CreateItems(static_cast<int>(_dataList->size()), itemTemplate(), _picClassName);
    }
}

void Panel_PictureTypeList::__Refresh() {
    Game::UI::GridView* grid = gridView.Get();
    if (!_dataList || _dataList->empty() || grid == nullptr) {
        return;
    }
    const int n = static_cast<int>(_dataList->size());
    // With a matching capacity the cells are redrawn where they are, and the content position
    // isn't reset.
    if (grid->GetCapacity() == n) {
        grid->RefreshAllItem(_picClassName);
        grid->AdjustAllItemPos();
        return;
    }
    grid->SetCapacity(n);
    while (grid->IsCanAddChild()) {
        // New cells get empty data and draw nothing yet; RefreshAllItem below gives them the
        // category. The break ends the loop when a cell can't be made, as IsCanAddChild would
        // otherwise stay true.
        if (!grid->AddChildWithAutoCreate(itemTemplate(), std::any(), false)) {
            break;
        }
    }
    grid->ResetContentAnchorPositionToZero();
    grid->RefreshAllItem(_picClassName);
}

void Panel_PictureTypeList::__ResetDescriputionPos() {
    engine::RectTransform* text = descripion.Get();
    // Moved only while it is visible in the hierarchy; x is kept and y returns to 0.
    if (text != nullptr && text->gameObject()->activeInHierarchy()) {
        text->SetAnchoredPosition({text->anchoredPosition().x, 0});
    }
}

void Panel_PictureTypeList::__OnItemChanged(const Game::UI::ItemChangedArgs& args) {
    for (const Game::UI::ChangedItem& changed : args.changedItems) {
        if (changed.item == nullptr) {
            continue;
        }
        // The index is passed on with the current category, because the cell needs both to find
        // its picture. Entries without an item or without this cell type are skipped.
        if (auto* cell = changed.item->gameObject()->GetComponent<PictureTypeListItem>()) {
            cell->RefreshData(changed.curIndex, _picClassName);
        }
    }
}

void Panel_PictureTypeList::__OnBackBtnClick() {
    // The home window's reset is given to Hide as its callback, so it doesn't run before the page
    // has been told to go.
    Hide([] {
        if (UIManager* ui = UIManager::Instance()) {
            ui->ResetWindow<Panel_MainView>();
        }
    });
}

void Panel_PictureTypeList::OnAndroidBackDown() {
    BaseWindow::OnAndroidBackDown();
    // The back key takes the same road as the button, so home is reset in both cases.
    __OnBackBtnClick();
}

void Panel_PictureTypeList::EnterAnimation(const UIWindowContextDataPtr&,
                                           std::function<void()> onComplete) {
    engine::RectTransform* content = panel.Get();
    if (content == nullptr) {
        // With no panel there is nothing to slide, but the caller still gets its completion
        // signal.
        onComplete();
        return;
    }
    Game::UI::UITweenHelper::ScreenRightToCenter(content, std::move(onComplete));
}

void Panel_PictureTypeList::ExitAnimation(const UIWindowContextDataPtr&,
                                          std::function<void()> onComplete) {
    engine::RectTransform* content = panel.Get();
    // As on entering, a missing panel must not swallow the completion signal.
    if (content == nullptr) {
        onComplete();
        return;
    }
    Game::UI::UITweenHelper::ScreenCenterToRight(content, std::move(onComplete));
}

void Panel_PictureTypeList::RefreshTokenNum() {
    if (engine::UIText* text = tokenNum.Get()) {
        // Reads the current amount from DataHelper, which is why the change handler can ignore its
        // arguments.
        text->SetText(DataHelper::GetTokenShowStr(TokenType::pencil));
    }
}

void Panel_PictureTypeList::OnTokenNumChange(TokenNumChangeArgs&) {
    RefreshTokenNum();
}

void Panel_PictureTypeList::OnDestroyWindow() {
    // 0 stands for no subscription. Setting it back makes a second call harmless.
    if (_tokenSub != 0) {
        GameResponse::Data::onTokenNumChange.Remove(_tokenSub);
        _tokenSub = 0;
    }
}

const engine::ComponentFields<Panel_PictureTypeList>& Panel_PictureTypeList::Fields() {
    using P = Panel_PictureTypeList;
    // Makes a setter for whichever field it is given, deducing the field's type. The member
    // pointer is captured by value because the static table outlives this call.
    auto ref = [](auto P::*member) {
        return [member](P& p, auto* target) { (p.*member) = target; };
    };
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("panel", &P::panel, ref(&P::panel))
            .Reference("gridView", &P::gridView, ref(&P::gridView))
            .Add(
                "item_prefab", &P::item_prefab, [](P& p, std::string s) { p.item_prefab = s; },
                [](const nlohmann::json& v) {
                    // Rejects a path that isn't text while the template is being read.
                    if (!v.is_string()) {
                        throw std::runtime_error("item_prefab must be a template path");
                    }
                    return v.get<std::string>();
                })
            .Reference("btn_back", &P::btn_back, ref(&P::btn_back))
            .Reference("lb_title", &P::lb_title, ref(&P::lb_title))
            .Reference("descripion", &P::descripion, ref(&P::descripion))
            .Reference("tokenNum", &P::tokenNum, ref(&P::tokenNum));
    return fields;
}

engine::Component* Panel_PictureTypeList::CloneInto(engine::GameObject* target) const {
    // The category, its list and the token subscription are not among the fields; a copy gets them
    // through its own __Init and OnShow.
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
