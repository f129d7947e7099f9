/*
 * Binds a list cell to a picture and carries out a tap on it. Data reaches the cell in several
 * forms, which __RefreshData reduces to one picture record plus a class name; the PictureItem on
 * the same object does the drawing and reports taps back. A tap is recorded, then goes either
 * straight on or through the unlock popup, and both ways end in _paySuccessCallback, which opens
 * the detail view or the painting. The popup is a single function shared by all cells and must be
 * set before a picture that needs paying can be unlocked.
 */
#include "ui/home/CommonPictureItem.h"

#include "engine/core/Log.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse_KW.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

namespace {

// A function-local static is built on first use, so the popup can be set during start-up whatever
// the order in which other statics are built.
CommonPictureItem::UnlockPopup& StoredUnlockPopup() {
    static CommonPictureItem::UnlockPopup popup;
    return popup;
}

}  // namespace

void CommonPictureItem::SetUnlockPopup(UnlockPopup popup) {
    StoredUnlockPopup() = std::move(popup);
}

// True means that the popup was called, not that the picture was unlocked; that is reported
// through onUnlocked. On false, onUnlocked is never called.
bool CommonPictureItem::OpenUnlockPopup(const std::string& picId, PictureItem* item,
                                        std::function<void(bool isSale)> onUnlocked) {
    const UnlockPopup& popup = StoredUnlockPopup();
    if (!popup) {
        return false;
    }
    popup(picId, item, std::move(onUnlocked));
    return true;
}

void CommonPictureItem::OnInit(int index) {
    CircleViewItem::OnInit(index);
    _picItem = GetComponent<PictureItem>();
    if (PictureItem* item = _picItem.Get()) {
        item->Init();
        // The handler is stored in the PictureItem, so it holds the cell weakly and a tap after
        // the cell is gone does nothing.
        const engine::WeakRef<CommonPictureItem> self(this);
        item->onClickHandler = [self](PictureItem* tapped) {
            if (CommonPictureItem* cell = self.Get()) {
                cell->OnPicItemClick(tapped);
            }
        };
    }
}

void CommonPictureItem::OnInitData(int index, const std::any& data) {
    CircleViewItem::OnInitData(index, data);
    __RefreshData(data);
}

void CommonPictureItem::OnRefreshData(int index, const std::any& data) {
    CircleViewItem::OnRefreshData(index, data);
    __RefreshData(data);
}

// Tries the accepted forms in turn; any_cast needs the exact stored type, so a string literal
// would not pass as a class name. With a class name, the cell's logicIndex picks the picture from
// that class's list. When no picture results, the one shown before stays.
void CommonPictureItem::__RefreshData(const std::any& data) {
    std::shared_ptr<PictureData> picture;
    if (const auto* className = std::any_cast<std::string>(&data)) {
        if (className->empty()) {
            return;
        }
        _picUIClassName = *className;
        const auto list = DataHelper::GetPicDatas(*className);
        const int i = logicIndex();
        // Guards the lookup below: a list of 5 takes indexes 0 to 4, and a missing list ends here
        // too.
        if (!list || i < 0 || i >= static_cast<int>(list->size())) {
            return;
        }
        picture = (*list)[static_cast<size_t>(i)];
    } else if (const auto* ui = std::any_cast<UIPictureData>(&data)) {
        picture = ui->pictureData;
        _picUIClassName = ui->uiPicClassName;
    } else if (const auto* shared = std::any_cast<std::shared_ptr<UIPictureData>>(&data);
               shared != nullptr && *shared) {
        picture = (*shared)->pictureData;
        _picUIClassName = (*shared)->uiPicClassName;
    } else if (const auto* pic = std::any_cast<std::shared_ptr<PictureData>>(&data)) {
        picture = *pic;
    }
    if (!picture) {
        return;
    }
    _picData = picture;
    if (PictureItem* item = _picItem.Get()) {
        item->picName = picture->nameID;
        item->LoadPicture(picture->nameID, FD::LoadPriority::Normal);
        item->CheckProgress();
    }
    gameObject()->SetName(picture->nameID);
    // Falls back to the picture's own class, so that the navigation calls made on a tap get a
    // name.
    if (_picUIClassName.empty()) {
        _picUIClassName = picture->className;
    }
}

void CommonPictureItem::OnRefresh() {
    CircleViewItem::OnRefresh();
    if (PictureItem* item = _picItem.Get()) {
        item->LoadPicture(item->picName, FD::LoadPriority::Normal);
        item->CheckProgress();
    }
}

void CommonPictureItem::Release() {
    if (PictureItem* item = _picItem.Get()) {
        item->Dispose();
        return;
    }
    CircleViewItem::Release();
}

// Sets viewName before __OnAfterPicItemClick passes it to RecordTap, so the two must run in this
// order.
void CommonPictureItem::__OnPicItemClick(PictureItem*) {
    viewName = "gallery";
}

void CommonPictureItem::__OnAfterPicItemClick(PictureItem* item) {
    HomeRoad::RecordTap(item, viewName);
}

// Ignores the tap while picture taps are switched off or a category page is shown; nothing is
// recorded then.
void CommonPictureItem::OnPicItemClick(PictureItem* item) {
    if (!UIResponse_KW::IsCanClickPicItem) {
        return;
    }
    if (HomeRoad::IsCategoryPageShown()) {
        engine::Log::Error("点击 PictureItem 时， PictureTypeListPanel 已打开,直接return");
        return;
    }
    __OnPicItemClick(item);
    __OnAfterPicItemClick(item);
    // Copied now because the popup may answer later, when this cell may already show another
    // picture; the answer must still apply to the one tapped.
    const std::string picId = item->picName;
    const std::string className = _picUIClassName;
    const std::shared_ptr<PictureData> record = DataHelper::GetPicData(picId);
    if (record && record->NeedPay()) {
        const engine::WeakRef<CommonPictureItem> self(this);
        if (!OpenUnlockPopup(picId, item, [self, picId, className](bool isSale) {
                if (CommonPictureItem* cell = self.Get()) {
                    // The flag is turned round: an unlock by sale passes false for
                    // canShowInterstitialAD, any other unlock passes true.
                    cell->_paySuccessCallback(picId, className, !isSale);
                }
            })) {
            engine::Log::Error("CommonPictureItem: no unlock popup for locked picture " + picId);
        }
        return;
    }
    _paySuccessCallback(picId, className, true);
}

// Also the direct path for pictures that need no payment, despite its name. A picture already
// painted opens its detail view and this cell is hidden; any other goes into painting, the only
// branch that uses canShowInterstitialAD. Both then leave the home screen.
void CommonPictureItem::_paySuccessCallback(const std::string& picId,
                                            const std::string& picClassName,
                                            bool canShowInterstitialAD) {
    if (DataHelper::IsPictureHasPainted(picId)) {
        if (PictureItem* item = _picItem.Get()) {
            HomeRoad::OpenDetail(item, viewName, picClassName);
        }
        gameObject()->SetActive(false);
    } else {
        HomeRoad::EnterPainting(picId, PaintStartFrom::Gallery, picClassName,
                                canShowInterstitialAD);
    }
    HomeRoad::LeaveHome();
}

// The PictureItem reference is not set here; the copy looks up its own in OnInit.
engine::Component* CommonPictureItem::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<CommonPictureItem>();
    copy->viewName = viewName;
    CopyItemTo(copy);
    return copy;
}

}  // namespace Tintwork
