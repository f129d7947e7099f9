/*
 * Fills two strips of covers, one for packs and one for themes. A row's OnInitData passes the
 * length of the catalogue list to CreateCells, and a cell then looks up its own record in that
 * same list by its logical index, so no record travels in the cell data. A cell's __RefreshData
 * sets the tags, starts the cover load and reports the show; a tap goes through OpenCategory and,
 * if accepted, raises an event for listeners. The pack row also swaps its title icon for a frame
 * animation between OnPlayTitleAni and OnFinishTitleAni.
 */
#include "ui/home/CoverRows.h"

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "game/common/CacheExtension.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/StatisticsHelper.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/home/HomeText.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

namespace {

// Builds the setter that a Fields() table stores for a reference member. The type of `target` is
// deduced at the call, so one lambda serves buttons, images, texts and plain objects alike.
template <class C>
auto RefSetter(auto C::*member) {
    return [member](C& c, auto* target) { (c.*member) = target; };
}

// Sizes a title background to its label once the label has laid its text out.
engine::Routine FitWidthAtEndOfFrame(engine::WeakRef<engine::RectTransform> bg,
                                     engine::WeakRef<engine::UIText> label, float extra) {
    // The label's preferred width is read only after this wait, once the new text is laid out.
    // Both objects may be destroyed in the meantime, which is why they come in as weak references
    // and are resolved afterwards. A label 160 wide with an extra of 40 gives a background of 200.
    co_yield engine::WaitForEndOfFrame{};
    engine::RectTransform* b = bg.Get();
    engine::UIText* l = label.Get();
    if (b != nullptr && l != nullptr) {
        b->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                     l->preferredWidth() + extra);
    }
}

}  // namespace

// ---- cover cells ------------------------------------------------------------------------

void CoverPictureItem::SetActive(engine::GameObject* go, bool on) {
    // A null object is accepted because the tags are optional, and an object already in the wanted
    // state is left alone.
    if (go != nullptr && go->activeSelf() != on) {
        go->SetActive(on);
    }
}

// `data` goes to the base class only; the cell's content depends on `index` alone, as CreateCells
// hands over an empty std::any.
void CoverPictureItem::OnInitData(int index, const std::any& data) {
    CircleViewItem::OnInitData(index, data);
    __RefreshData(index);
}

void CoverPictureItem::OnRefreshData(int index, const std::any& data) {
    CircleViewItem::OnRefreshData(index, data);
    __RefreshData(index);
}

// Reads the record again at the current logical index, so a tag whose state has changed in the
// catalogue is updated without rebuilding the strip.
void CoverPictureItem::OnRefresh() {
    __RefreshData(logicIndex());
}

void CoverPictureItem::LoadCover(engine::UIRawImage* image, const std::string& name) {
    if (image == nullptr) {
        return;
    }
    // The load may finish after the cell is gone, so the callback holds a weak reference instead
    // of the raw pointer. A null texture leaves the image as it was.
    const engine::WeakRef<engine::UIRawImage> target(image);
    CacheExtension::LoadPicLocalOrNet(image, name, [target](engine::Texture2D* texture) {
        if (engine::UIRawImage* img = target.Get(); img != nullptr && texture != nullptr) {
            CacheExtension::SetTexture(img, texture);
        }
    });
}

// Returns false when the tap falls within the cool-down, and the cells then raise no click event.
// An event therefore means that the category page was requested.
bool CoverPictureItem::OpenCategory(const std::string& name) {
    if (!DataHelper::CheckAndSetClickGolalCD()) {
        return false;
    }
    Panel_PictureTypeList::Show_PictureTypeListPanel(name, true);
    return true;
}

void PackPictureItem::OnInit(int index) {
    CoverPictureItem::OnInit(index);
    if (engine::Button* b = btn.Get()) {
        // Bound here rather than in __RefreshData, which runs many times in a cell's life and
        // would add one more listener on each run.
        b->onClick().AddWeak(this, &PackPictureItem::__OnBtnClick);
    }
}

void PackPictureItem::__RefreshData(int index) {
    // Hidden before the range check, so that a cell with no record to show does not keep the tag
    // of an earlier one.
    SetActive(tagNew.Get(), false);
    const auto packs = DataHelper::GetAllPacksClass();
    if (!packs || index < 0 || index >= static_cast<int>(packs->size())) {
        return;
    }
    // The record is copied into the cell, so the pointer from packClass() does not depend on the
    // list obtained here. It points to the cell's own member, whose content changes with the next
    // refresh.
    _packClass = (*packs)[static_cast<size_t>(index)];
    _hasPack = true;
    SetActive(tagNew.Get(), DataHelper::IsPackHaseNewFlag(_packClass.name));
    LoadCover(packPicRawImage.Get(), _packClass.titleImageName);
    // Sent on each refresh that finds a record, including those from OnRefresh, so an extra
    // refresh also adds an extra show report.
    StatisticsHelper::Send_Library_Show(_packClass.name, StatisticsHelper::PicClassType::packs,
                                        index);
}

void PackPictureItem::__OnBtnClick() {
    // _hasPack is tested first, so a tap on a cell without a record does not use up the click
    // cool-down.
    if (!_hasPack || !OpenCategory(_packClass.name)) {
        return;
    }
    if (UIResponse::onPackItemClick.HasListeners()) {
        PackItemClickArgs args;
        args.packName = _packClass.name;
        const engine::GameObject* tag = tagNew.Get();
        // Taken from the tag object rather than from DataHelper, so listeners learn what the cell
        // itself is showing when the event is raised.
        args.tagNewActive = tag != nullptr && tag->activeSelf();
        UIResponse::onPackItemClick.Raise(args);
    }
}

const engine::ComponentFields<PackPictureItem>& PackPictureItem::Fields() {
    using P = PackPictureItem;
    // Built once on the first call and shared by all cells. CloneInto works from this table, so a
    // new reference member needs an entry here as well.
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("btn", &P::btn, RefSetter<P>(&P::btn))
            .Reference("packPicRawImage", &P::packPicRawImage, RefSetter<P>(&P::packPicRawImage))
            .Reference("tagNew", &P::tagNew, RefSetter<P>(&P::tagNew));
    return fields;
}

engine::Component* PackPictureItem::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

void ThemePictureItem::OnInit(int index) {
    CoverPictureItem::OnInit(index);
    // The theme template names no button field; the cell's own object gets one if it has none,
    // which makes the cell itself the tap target.
    _btn = gameObject()->GetOrAddComponent<engine::Button>();
    _btn->onClick().AddWeak(this, &ThemePictureItem::__OnBtnClick);
}

void ThemePictureItem::__RefreshData(int index) {
    // Both tags are cleared ahead of the range check for the same reason as in the pack cell.
    SetActive(tagNew.Get(), false);
    SetActive(tagPay.Get(), false);
    const auto themes = DataHelper::GetAllThemeClass();
    if (!themes || index < 0 || index >= static_cast<int>(themes->size())) {
        return;
    }
    _themeClass = (*themes)[static_cast<size_t>(index)];
    _hasTheme = true;
    if (engine::UIText* name = lb_themeName.Get()) {
        name->SetText(HomeText(_themeClass.name));
    }
    SetActive(tagNew.Get(), DataHelper::IsThemeHasNewFlag(_themeClass.name));
    SetActive(tagPay.Get(), _themeClass.priceType != PriceType::free);
    LoadCover(rawImage.Get(), _themeClass.titleName);
    // The fitting job starts only on an active cell. The name was set above, so the job measures
    // the new text; an inactive cell keeps its title width until a refresh finds it active.
    if (gameObject()->activeInHierarchy()) {
        StartJob(FitWidthAtEndOfFrame(img_titleBg, lb_themeName, 40));
    }
    StatisticsHelper::Send_Library_Show(_themeClass.name, StatisticsHelper::PicClassType::theme,
                                        index);
}

// Follows the same steps as the pack cell, but raises the event of UIResponse_KW.
void ThemePictureItem::__OnBtnClick() {
    if (!_hasTheme || !OpenCategory(_themeClass.name)) {
        return;
    }
    if (UIResponse_KW::onThemeItemClick.HasListeners()) {
        ThemeItemClickArgs args;
        args.themeName = _themeClass.name;
        const engine::GameObject* tag = tagNew.Get();
        args.tagNewActive = tag != nullptr && tag->activeSelf();
        UIResponse_KW::onThemeItemClick.Raise(args);
    }
}

const engine::ComponentFields<ThemePictureItem>& ThemePictureItem::Fields() {
    using T = ThemePictureItem;
    static const auto fields =
        engine::ComponentFields<T>()
            .Reference("rawImage", &T::rawImage, RefSetter<T>(&T::rawImage))
            .Reference("img_titleBg", &T::img_titleBg, RefSetter<T>(&T::img_titleBg))
            .Reference("lb_themeName", &T::lb_themeName, RefSetter<T>(&T::lb_themeName))
            .Reference("tagNew", &T::tagNew, RefSetter<T>(&T::tagNew))
            .Reference("tagPay", &T::tagPay, RefSetter<T>(&T::tagPay));
    return fields;
}

engine::Component* ThemePictureItem::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

// ---- cover rows -------------------------------------------------------------------------

void CoverPictureList::CreateCells(int count) {
    Game::UI::CircleView* strip = circleView.Get();
    if (strip == nullptr) {
        return;
    }
    // Old cells are removed and the position reset before the new capacity is set, so calling this
    // again rebuilds the strip instead of adding to it.
    strip->ClearAllItem();
    strip->ResetPos();
    strip->SetCapacity(count);
    engine::GameObject* prefab = cellTemplate();
    // The strip may stop taking children before `count` is reached, so there can be fewer cells
    // than catalogue entries; cells are given new logical indices to show the rest. A missing
    // prefab leaves the strip empty.
    for (int i = 0; prefab != nullptr && i < strip->capacity() && strip->IsCanAddChild(); ++i) {
        if (strip->AddChild(prefab, std::any(), false) == nullptr) {
            break;
        }
    }
    // Runs after the loop because it places the cells that were just added.
    strip->InitAllItemPos();
}

// Refreshes the existing cells in place. The catalogue's length is not read again here, so a
// changed number of packs or themes needs OnInitData.
void CoverPictureList::OnRefresh() {
    Game::UI::CircleView* strip = circleView.Get();
    if (strip == nullptr) {
        return;
    }
    for (int i = 0; i < strip->childCount(); ++i) {
        if (auto* cell =
                strip->ChildAt(i)->gameObject()->GetComponent<Game::UI::ScrollViewItem>()) {
            cell->Refresh();
        }
    }
}

void PackPictureList::OnInit(int index) {
    PictureList::OnInit(index);
    if (Game::UI::FrameAnimationPlayer* player = titleAniPlayer.Get()) {
        if (PublicImageData* shared = PublicImageData::Instance()) {
            player->imgFrames = shared->sprites_iconPacks;
        }
        // The handler is stored in the player, so it refers to the row weakly and does nothing
        // once the row is gone.
        const engine::WeakRef<PackPictureList> self(this);
        player->finishPlayHandler = [self] {
            if (PackPictureList* row = self.Get()) {
                row->FinishTitleAni();
            }
        };
        player->gameObject()->SetActive(false);
    }
}

void PackPictureList::OnInitData(int index, const std::any& data) {
    PictureList::OnInitData(index, data);
    SetTitle("Packs");
    const auto packs = DataHelper::GetAllPacksClass();
    CreateCells(packs ? static_cast<int>(packs->size()) : 0);
}

// The player is activated before Play, and the still icon is switched off so that the two are not
// drawn over each other. OnFinishTitleAni undoes both.
void PackPictureList::OnPlayTitleAni() {
    PictureList::OnPlayTitleAni();
    if (Game::UI::FrameAnimationPlayer* player = titleAniPlayer.Get()) {
        player->gameObject()->SetActive(true);
        player->Play(1);
    }
    if (engine::UIImage* icon = icon_title.Get()) {
        icon->SetEnabled(false);
    }
}

void PackPictureList::OnFinishTitleAni() {
    if (engine::UIImage* icon = icon_title.Get()) {
        icon->SetEnabled(true);
    }
    if (Game::UI::FrameAnimationPlayer* player = titleAniPlayer.Get()) {
        player->gameObject()->SetActive(false);
    }
    PictureList::OnFinishTitleAni();
}

void PackPictureList::OnKillTitleAni() {
    if (Game::UI::FrameAnimationPlayer* player = titleAniPlayer.Get()) {
        player->Stop(true);
    }
    PictureList::OnKillTitleAni();
}

const engine::ComponentFields<PackPictureList>& PackPictureList::Fields() {
    using P = PackPictureList;
    static const auto fields =
        engine::ComponentFields<P>()
            .Base(PictureList::Fields())
            .Reference("titleAniPlayer", &P::titleAniPlayer, RefSetter<P>(&P::titleAniPlayer));
    return fields;
}

engine::Component* PackPictureList::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

void ThemePictureList::OnInitData(int index, const std::any& data) {
    PictureList::OnInitData(index, data);
    SetTitle("Theme");
    const auto themes = DataHelper::GetAllThemeClass();
    CreateCells(themes ? static_cast<int>(themes->size()) : 0);
}

const engine::ComponentFields<ThemePictureList>& ThemePictureList::Fields() {
    using T = ThemePictureList;
    // The theme row adds no reference of its own, but it needs a table of its own type because
    // CloneInto must create a ThemePictureList.
    static const auto fields = engine::ComponentFields<T>().Base(PictureList::Fields());
    return fields;
}

engine::Component* ThemePictureList::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

}  // namespace Tintwork
