/*
 * Shows a seasonal event window: a strip of the items the player has collected above a scrolled
 * list of rows, each with a grid of picture cells. A refresh reads the save and the event configs,
 * has ChristmasRows turn them into row data, and rebuilds strip, rows and cells from scratch. A
 * tap on a cell shows a tip, unlocks the picture or enters it; unlocking raises a notice which the
 * window answers by flying copies of strip items to the cell before calling back.
 * UIResponse_KW::IsCanClick is the shared tap gate: a tap closes it, and the end of the chain it
 * started opens it again.
 */
#include "ui/home/Panel_Activity_Christmas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/StatisticsHelper.h"
#include "runtime/SpriteTools.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/ChristmasRows.h"
#include "ui/home/HomeText.h"
#include "ui/home/PictureItem.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;
using Status = ChristmasActivityPictureStatus;
using Stats = StatisticsHelper;

namespace {

constexpr const char* kUnlockTipWindow = "Panel_UnLockPictureTip";

// Accepts a null root and returns null, so lookups can be chained and callers test just the final
// result.
GameObject* Find(const GameObject* root, const char* path) {
    return root ? PrefabLoader::FindChild(root, path) : nullptr;
}

template <class T>
T* FindComp(const GameObject* root, const char* path) {
    GameObject* go = Find(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Does nothing once the object is gone, which lets callers switch optional template parts without
// testing for them.
void SetActive(const engine::WeakRef<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) {
        g->SetActive(on);
    }
}

// The object leaves its parent before it is destroyed, so a parent that is refilled in the same
// call no longer has the old child among its children.
void DestroyObject(GameObject* go) {
    if (go != nullptr) {
        go->transform()->SetParent(nullptr, false);
        engine::Destroy(go);
    }
}

// A sprite of the interface atlas at its native size; the template's look stays without it.
bool ShowSprite(engine::UIImage* image, const std::string& name) {
    if (image == nullptr) {
        return false;
    }
    // An empty name skips the atlas lookup and counts as not drawn, just like a name without a
    // sprite.
    auto sprite = name.empty() ? nullptr : Game::SpriteTools::GetSprite(name);
    if (!sprite) {
        return false;
    }
    image->SetSprite(sprite);
    image->SetNativeSize();
    return true;
}

// The clock that a row's surplusTime is measured against: both count from the start of the app,
// not from the moment the window was opened.
double SecondsSinceStart() {
    return engine::Time::realtimeSinceStartup();
}

// A plain function, so it can also be handed to the window manager as a callback. Each path that
// closes the gate has to end here, or cells and the back button stay dead.
void ReenableTaps() {
    UIResponse_KW::IsCanClick = true;
}

}  // namespace

// ---- ChristmasRewardItem ---------------------------------------------------------------

void ChristmasRewardItem::Init() {
    img_reward = FindComp<engine::UIImage>(gameObject(), "img_reward");
    lb_name = FindComp<engine::UIText>(gameObject(), "lb_name");
}

void ChristmasRewardItem::SetImage(const std::string& name) {
    // An item without a sprite of its own shows its name on the template's disc.
    const bool drawn = ShowSprite(img_reward.Get(), name);
    if (engine::UIText* label = lb_name.Get()) {
        // The label is the fallback for a missing sprite, so exactly one of picture and name is
        // visible.
        label->gameObject()->SetActive(!drawn);
        label->SetText(name);
    }
}

// Moves the item to targetPos, which has to be set beforehand. A call during a running move is
// ignored, and its onFinish is dropped with it.
void ChristmasRewardItem::DoMoveAnimation(float time, std::function<void()> onFinish) {
    if (_inMotion) {
        return;
    }
    _inMotion = true;
    // The tween's callback holds a weak reference because the item may be destroyed before the
    // move ends. onFinish runs in either case, so a caller waiting for it is not left hanging.
    const engine::WeakRef<ChristmasRewardItem> self(this);
    _move = engine::Tweens::LocalMove(transform(), targetPos, time);
    _move->OnComplete([self, onFinish = std::move(onFinish)] {
        if (ChristmasRewardItem* item = self.Get()) {
            item->_inMotion = false;
            item->_move.reset();
        }
        if (onFinish) {
            onFinish();
        }
    });
}

// The tween is killed first, because it would otherwise go on moving a transform that is being
// destroyed.
void ChristmasRewardItem::Dispose() {
    if (_move) {
        _move->Kill(false);
        _move.reset();
    }
    DestroyObject(gameObject());
}

// ---- ChristmasUnLockItem ---------------------------------------------------------------

void ChristmasUnLockItem::Init() {
    gameObject()->SetActive(true);
    img_reward = FindComp<engine::UIImage>(gameObject(), "img_reward");
    // The image may sit on a child of the template or on its root; the root's own image is used
    // when there is no such child.
    if (!img_reward) {
        img_reward = gameObject()->GetComponent<engine::UIImage>();
    }
}

// Stores the name exactly as given, even when no sprite is found for it. A caller that passes a
// variant name must set rewardId itself afterwards.
void ChristmasUnLockItem::SetImage(const std::string& name) {
    rewardId = name;
    // The key keeps the template's size: the atlas draws its icons larger than a key slot.
    if (engine::UIImage* image = img_reward.Get()) {
        if (auto sprite = name.empty() ? nullptr : Game::SpriteTools::GetSprite(name)) {
            image->SetSprite(sprite);
        }
    }
}

// Returns "-" when there is no image or no sprite on it, so the result is not empty in that case.
std::string ChristmasUnLockItem::spriteName() const {
    const engine::UIImage* image = img_reward.Get();
    return image != nullptr && image->sprite() ? image->sprite()->name() : std::string("-");
}

void ChristmasUnLockItem::Dispose() {
    DestroyObject(gameObject());
}

// ---- ChristmasPictureItem --------------------------------------------------------------

void ChristmasPictureItem::Init() {
    // The cell sits on the same object as the PictureItem that draws the thumbnail. It finds the
    // template parts by path and hooks both the tap and the end of the picture load, so it has to
    // run before WaitOpen or Open.
    GameObject* root = gameObject();
    _picItem = root->GetComponent<PictureItem>();
    img_commingSoon = Find(root, "root/img_commingSoon");
    img_timer = Find(root, "root/img_timer");
    lb_timer = FindComp<engine::UIText>(root, "root/img_timer/lb_timer");
    itemGroup = FindComp<RectTransform>(root, "itemGroup");
    // The thumbnail's own button stays the tap target (the thumbnail is not set up for its
    // press button), so a coming-soon cell that never loads still hears its taps.
    if (auto* button = root->GetComponent<engine::Button>()) {
        button->onClick().AddWeak(this, [this] { OnBtnClick(); });
    }
    if (PictureItem* item = _picItem.Get()) {
        // The load can end after the cell is gone, so the handler keeps a weak reference and then
        // does nothing.
        const engine::WeakRef<ChristmasPictureItem> self(this);
        item->finishPicLoadHandle = [self](bool success) {
            if (ChristmasPictureItem* cell = self.Get()) {
                cell->OnFinishLoadPicture(success);
            }
        };
    }
}

// Puts the cell in its coming-soon look: banner and timer on, keys, loading sign and picture off.
// No load is started, and with _isOpen false a tap is merely reported.
void ChristmasPictureItem::WaitOpen() {
    SetActive(img_commingSoon, true);
    SetActive(img_timer, true);
    if (RectTransform* group = itemGroup.Get()) {
        group->gameObject()->SetActive(false);
    }
    if (PictureItem* item = _picItem.Get()) {
        if (item->loadingImg) {
            item->loadingImg->gameObject()->SetActive(false);
        }
        if (item->rawImage) {
            item->rawImage->gameObject()->SetActive(false);
        }
    }
    _isOpen = false;
}

// Needs data to be filled in first, since both the status and the picture name come from there.
void ChristmasPictureItem::Open() {
    SetActive(img_commingSoon, false);
    SetActive(img_timer, false);
    SetPicStatus(data.picStatus);
    // SetPicStatus has just switched the key group on; it is hidden again until
    // OnFinishLoadPicture reports success, so no keys hang under an empty frame. This has to come
    // before LoadPicture, or it could undo what the load handler has shown.
    if (RectTransform* group = itemGroup.Get()) {
        group->gameObject()->SetActive(false);
    }
    if (PictureItem* item = _picItem.Get()) {
        item->picName = data.picName;
        item->LoadPicture(data.picName, FD::LoadPriority::Normal);
    }
    _isOpen = true;
}

void ChristmasPictureItem::ClearKeys() {
    for (auto& key : _imgItems) {
        if (ChristmasUnLockItem* item = key.Get()) {
            item->Dispose();
        }
    }
    _imgItems.clear();
}

// Rebuilds the keys for the given status. Old keys are disposed of first, so repeated calls do not
// pile them up. A picture already obtained, or one that asks for no items, gets no keys and a
// hidden group.
void ChristmasPictureItem::SetPicStatus(Status status) {
    data.picStatus = status;
    ClearKeys();
    RectTransform* group = itemGroup.Get();
    if (status == Status::Get || data.unLockImgName.empty() || group == nullptr) {
        if (group != nullptr) {
            group->gameObject()->SetActive(false);
        }
        return;
    }
    group->gameObject()->SetActive(true);
    const float n = static_cast<float>(data.unLockImgName.size());
    for (size_t i = 0; i < data.unLockImgName.size(); ++i) {
        const std::string& name = data.unLockImgName[i];
        GameObject* go = PrefabLoader::Instantiate(ChristmasUnLockItem::kPrefab, group);
        if (go == nullptr) {
            engine::Log::Error("ChristmasPictureItem => ChristmasUnLockItem is null");
            return;
        }
        auto* key = go->AddComponent<ChristmasUnLockItem>();
        key->Init();
        // An item the player has is drawn with its own sprite, a missing one with the "_s"
        // variant: "bell" or "bell_s".
        key->SetImage(DataHelper::player_IsChristmasCollectionsHasGet(name) ? name : name + "_s");
        // SetImage stored the name it was given, possibly with "_s"; this puts the plain item name
        // back.
        key->rewardId = name;
        // The keys sit side by side, centred under the picture.
        if (auto* rt = go->GetComponent<RectTransform>()) {
            const float w = rt->sizeDelta().x;
            // The offset runs from -(n-1)/2 to +(n-1)/2 steps of key width plus a gap of 2. Three
            // keys 40 wide land at -42, 0 and 42; two land at -21 and 21.
            rt->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) * 0.5f) * (w + 2), 0});
        }
        _imgItems.emplace_back(key);
    }
}

void ChristmasPictureItem::SetTimeLabel(double seconds) {
    SetTimeLabelText(ChristmasRows::TimeLabel(seconds));
}

void ChristmasPictureItem::SetTimeLabelOfSpan(int64_t seconds) {
    SetTimeLabelText(ChristmasRows::TimeLabelOfSpan(seconds));
}

// An empty text means there is no time to show, so the whole timer is hidden and not left standing
// blank. A later text switches it on again.
void ChristmasPictureItem::SetTimeLabelText(const std::string& text) {
    if (text.empty()) {
        SetActive(img_timer, false);
        return;
    }
    SetActive(img_timer, true);
    if (engine::UIText* label = lb_timer.Get()) {
        label->SetText(text);
    }
}

std::string ChristmasPictureItem::timeLabel() const {
    const engine::UIText* label = lb_timer.Get();
    return label != nullptr ? label->text() : std::string();
}

// Looks at the group's own flag, so the answer does not depend on whether the window around it is
// visible.
bool ChristmasPictureItem::keysShown() const {
    const RectTransform* group = itemGroup.Get();
    return group != nullptr && group->gameObject()->activeSelf();
}

// Completes what Open left hidden: the keys appear once the picture is there. After a failed load
// they stay hidden, and the status is tested again because it may have become Get while the load
// ran.
void ChristmasPictureItem::OnFinishLoadPicture(bool success) {
    if (success && data.picStatus != Status::Get && !data.unLockImgName.empty()) {
        if (RectTransform* group = itemGroup.Get()) {
            group->gameObject()->SetActive(true);
        }
    }
}

// Falls back to the cell's own position without a PictureItem. The unlock flight uses this point
// as its target, and the enter and resume notices carry it as well.
engine::Vector3 ChristmasPictureItem::GetImageWorldPosition() const {
    const PictureItem* item = _picItem.Get();
    return item != nullptr ? item->GetImageWorldPosition() : transform()->position();
}

void ChristmasPictureItem::OnBtnClick() {
    // A cell that is not open yet reports the tap and leaves before the gate is touched, so there
    // is nothing to open again.
    if (!_isOpen) {
        Stats::Send_Festival(Stats::FestivalType::christmas, Stats::FestivalOpType::check,
                             data.picName);
        return;
    }
    const PictureItem* item = _picItem.Get();
    const bool loading =
        item != nullptr && item->loadingImg && item->loadingImg->gameObject()->activeInHierarchy();
    // Ignores the tap while another tap's chain is running or while the loading sign is still
    // visible.
    if (!UIResponse_KW::IsCanClick || loading) {
        return;
    }
    // From here on the gate is closed. The tip path opens it through ReenableTaps, the unlock path
    // in FinishUnlock and the enter path in EnterPicture; a new case needs its own way to do so.
    UIResponse_KW::IsCanClick = false;
    switch (data.picStatus) {
        case Status::Lock: {
            Stats::Send_Festival(Stats::FestivalType::christmas, Stats::FestivalOpType::locked,
                                 data.picName);
            auto* ui = Game::UI::UIManager::Instance();
            const Game::UI::UIWindowClass* tip =
                Game::UI::UIWindowRegistry::FindByName(kUnlockTipWindow);
            if (ui == nullptr || tip == nullptr) {
                engine::Log::Error("ChristmasPictureItem: no unlock tip window");
                ReenableTaps();
                return;
            }
            auto context = std::make_shared<Game::UI::UIWindowContextData>(
                kUnlockTipWindow, Panel_UnLockPictureTip_ShowData{data.unLockImgName});
            // ReenableTaps goes along as the show call's callback. When no window comes back there
            // may be nothing to run it, so the gate is opened directly.
            if (ui->Base_ShowWindow(*tip, true, &ReenableTaps, context) == nullptr) {
                ReenableTaps();
            }
            return;
        }
        case Status::UnLock:
            Unlock();
            return;
        case Status::Get:
            EnterPicture();
            return;
    }
}

// With a listener and at least one key, the unlock is put off: the listener plays its animation
// and must call onFinish, or the taps stay blocked. Without either, the unlock finishes at once.
void ChristmasPictureItem::Unlock() {
    if (UIResponse_KW::onDoUnLockActivityPictureAnimation.Count() > 0 &&
        !data.unLockImgName.empty()) {
        DoUnLockActivityPictureAnimationArgs args;
        args.item = engine::WeakRef<ChristmasPictureItem>(this);
        const engine::WeakRef<ChristmasPictureItem> self(this);
        args.onFinish = [self] {
            // The cell may be gone by the time the flight ends, for instance after the window
            // rebuilt its rows. Then there is nothing to unlock here, but the gate must still
            // open.
            if (ChristmasPictureItem* cell = self.Get()) {
                cell->FinishUnlock();
            } else {
                ReenableTaps();
            }
        };
        UIResponse_KW::onDoUnLockActivityPictureAnimation.Raise(args);
        return;
    }
    FinishUnlock();
}

// The second half of an unlock, run after the flight or directly. The status changes first, which
// removes the keys; then the unlock notice goes out, and the picture is entered last, so listeners
// hear of the unlock before the picture opens.
void ChristmasPictureItem::FinishUnlock() {
    data.picStatus = Status::Get;
    SetPicStatus(Status::Get);
    if (UIResponse_KW::onUnLockActivityPicture.Count() > 0) {
        UnLockActivityPictureArgs args;
        args.nameId = data.picName;
        args.picType = ActivityPictureType::Christmas;
        args.configId = data.configId;
        UIResponse_KW::onUnLockActivityPicture.Raise(args);
    }
    EnterPicture();
    ReenableTaps();
}

// Hands the picture over through a notice carrying its name, position and object, then opens the
// tap gate. The resume notice leaves this window open, while the enter notice is followed by
// hiding it. With no listener for either, the tap is just reported.
void ChristmasPictureItem::EnterPicture() {
    const engine::Vector3 pos = GetImageWorldPosition();
    const engine::WeakRef<GameObject> go(gameObject());
    // A started picture continues where the player left it. With no listener of the resume
    // notice the picture is entered like a new one: painting opens it with its saved work.
    const bool resume = DataHelper::IsPictureHasPainted(data.picName) &&
                        UIResponse_KW::onActivityPictureResume.Count() > 0;
    if (resume) {
        ActivityPictureResumeArgs args{data.picName, pos, go, ActivityPictureType::Christmas};
        UIResponse_KW::onActivityPictureResume.Raise(args);
    } else if (UIResponse_KW::onActivityPictureEnter.Count() > 0) {
        ActivityPictureEnterArgs args{data.picName, pos, go, ActivityPictureType::Christmas};
        UIResponse_KW::onActivityPictureEnter.Raise(args);
        if (auto* ui = Game::UI::UIManager::Instance()) {
            ui->HideWindow<Panel_Activity_Christmas>(false);
        }
    }
    Stats::Send_Festival(Stats::FestivalType::christmas, Stats::FestivalOpType::click,
                         data.picName);
    ReenableTaps();
}

void ChristmasPictureItem::Dispose() {
    ClearKeys();
    if (PictureItem* item = _picItem.Get()) {
        // The handler is removed before the PictureItem is disposed of, so a load ending late does
        // not call back into this cell.
        item->finishPicLoadHandle = nullptr;
        item->Dispose();
        // With a PictureItem the object is left to that component's own Dispose; DestroyObject
        // below serves cells without one.
        return;
    }
    DestroyObject(gameObject());
}

// ---- ChristmasActivityItem -------------------------------------------------------------

void ChristmasActivityItem::Init() {
    GameObject* root = gameObject();
    _title = FindComp<RectTransform>(root, "title");
    _titleImg = FindComp<engine::UIImage>(root, "title");
    lb_title = FindComp<engine::UIText>(root, "title/lb_title");
    picGroup = FindComp<RectTransform>(root, "picGroup");
    auto* rt = root->GetComponent<RectTransform>();
    transform()->SetLocalScale({kRowScale, kRowScale, 1});
    // The row is drawn at kRowScale, so its own width is the canvas width divided by that scale to
    // span the screen again. At a scale of 0.5 on a canvas 1000 wide, the row is 2000 wide in its
    // own units.
    const float width = GameUtil::GetUICanvasSize().x / kRowScale;
    rt->SetWidth(width);
    // The cell size is read from the prefab itself, as the scale and the grid need it before the
    // first cell exists.
    if (GameObject* cell = PrefabLoader::Load(ChristmasPictureItem::kPrefab)) {
        _cellSize = cell->GetComponent<RectTransform>()->sizeDelta();
    }
    itemScale = 1;
    if (GameUtil::IsIPad() && _cellSize.x > 0) {
        // On an iPad the cells are scaled so that three of them, the two gaps between them and the
        // padding on both sides fill the row exactly. With width 1000, gap 20 and padding 20, a
        // cell becomes about 306.7 wide.
        itemScale = ((width - 2 * kGridPadding - 2 * kGridSpacingX) / 3) / _cellSize.x;
    }
}

// Fills the row once, after Init, whose sizes the layout uses. An empty title keeps the template's
// text. Rows still to come also start the countdown; open ones need none.
void ChristmasActivityItem::InitData(const ChristmasActivityData& data) {
    _data = data;
    if (engine::UIText* label = lb_title.Get(); label != nullptr && !_data.title.empty()) {
        label->SetText(HomeText(_data.title));
    }
    InitPicItems();
    if (_data.activityStatus == ChristmasActivityStatus::CommingSoon) {
        StartTimer();
    }
}

void ChristmasActivityItem::InitPicItems() {
    RectTransform* group = picGroup.Get();
    if (group == nullptr) {
        return;
    }
    for (size_t i = 0; i < _data.pictures.size(); ++i) {
        GameObject* go = PrefabLoader::Instantiate(ChristmasPictureItem::kPrefab, group);
        if (go == nullptr) {
            engine::Log::Error("ChristmasActivityItem => ChristmasPictureItem is null");
            return;
        }
        auto* cell = go->AddComponent<ChristmasPictureItem>();
        cell->Init();
        go->SetActive(true);
        go->transform()->SetLocalScale({itemScale, itemScale, 1});
        // The data has to be in place before WaitOpen or Open, which read the status, the picture
        // name and the keys from it.
        cell->data = _data.pictures[i];
        cell->itemIndex = static_cast<int>(i);
        if (PictureItem* item = cell->picItem()) {
            item->itemIndex = static_cast<int>(i);
        }
        if (_data.activityStatus == ChristmasActivityStatus::CommingSoon) {
            cell->WaitOpen();
            // Gives the label a first text from the whole span; Update then replaces it with the
            // time actually left.
            cell->SetTimeLabelOfSpan(_data.surplusTime);
        } else if (_data.activityStatus == ChristmasActivityStatus::Open) {
            cell->Open();
        }
        _picItems.emplace_back(cell);
    }
    LayoutCells();
}

void ChristmasActivityItem::LayoutCells() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const float width = rt->sizeDelta().x;
    const float cellW = _cellSize.x * itemScale;
    const float cellH = _cellSize.y * itemScale;
    // Takes one gap and both paddings off the width and counts the whole cells that fit. In the
    // iPad example above, 940 / 306.7 is 3.07, so three columns; the spare gap keeps rounding from
    // dropping the third. A cell wider than the row still gets one column.
    const int columns = std::max(
        1, static_cast<int>(std::floor((width - (kGridSpacingX + 2 * kGridPadding)) / cellW)));
    const int count = static_cast<int>(_picItems.size());
    // Division rounded up: 7 cells in 3 columns need 3 rows, and no cells need 0.
    const int rows = (count + columns - 1) / columns;
    // Cells fill a row from the left; a row that is not full is centred.
    for (int i = 0; i < count; ++i) {
        ChristmasPictureItem* cell = _picItems[static_cast<size_t>(i)].Get();
        if (cell == nullptr) {
            continue;
        }
        const int r = i / columns;
        const int inRow = std::min(columns, count - r * columns);
        const float rowWidth = inRow * cellW + (inRow - 1) * kGridSpacingX;
        // With width 1000, cells 300 wide, a gap of 20 and 3 columns, a full row is 940 wide and
        // starts at 30, then 350 and 670. A fourth cell is alone in its row and lands at 350.
        const float x = (width - rowWidth) * 0.5f + (i % columns) * (cellW + kGridSpacingX);
        // y runs downward from the top of picGroup, so it is negative. The title is not part of it
        // and enters just the row's height below.
        const float y = -kGridPadding - r * (cellH + kGridSpacingY);
        auto* cellRt = cell->gameObject()->GetComponent<RectTransform>();
        cellRt->SetAnchors({0, 1}, {0, 1});
        cellRt->SetPivot({0, 1});
        cellRt->SetAnchoredPosition({x, y});
    }
    const float titleH = _title ? _title->sizeDelta().y : 0;
    const float height =
        titleH + 2 * kGridPadding + cellH * rows + kGridSpacingY * std::max(0, rows - 1);
    // The window reads this height to place the next row, so the layout must be finished before
    // the row is positioned.
    rt->SetHeight(height);
}

void ChristmasActivityItem::StartTimer() {
    _isTimer = true;
}

// The remaining time is surplusTime less the seconds the app has been running: with 600 and an app
// started 590 seconds ago, 10 are left. Exactly 0 still updates the labels; the first value below
// 0 ends the countdown.
void ChristmasActivityItem::Update() {
    if (!_isTimer) {
        return;
    }
    const double remaining = static_cast<double>(_data.surplusTime) - SecondsSinceStart();
    if (remaining < 0) {
        // Cleared before the handler is called, so the end is reported once and not again on each
        // later frame.
        _isTimer = false;
        if (endTimeHandler) {
            // The handler rebuilds the window and so destroys this row.
            auto handler = endTimeHandler;
            handler();
        }
        return;
    }
    for (auto& cell : _picItems) {
        if (ChristmasPictureItem* c = cell.Get()) {
            c->SetTimeLabel(remaining);
        }
    }
}

// A name without a sprite leaves the template's title bar as it is.
void ChristmasActivityItem::SetTitleImg(const std::string& spriteName) {
    if (engine::UIImage* image = _titleImg.Get()) {
        if (auto sprite = Game::SpriteTools::GetSprite(spriteName)) {
            image->SetSprite(sprite);
        }
    }
}

void ChristmasActivityItem::SetTitleColor(const engine::Color& color) {
    if (engine::UIImage* image = _titleImg.Get()) {
        image->SetColor(color);
    }
}

std::string ChristmasActivityItem::titleText() const {
    const engine::UIText* label = lb_title.Get();
    return label != nullptr ? label->text() : std::string();
}

// The cells go first through their own Dispose, which drops their load handlers and keys;
// destroying just the row would skip that.
void ChristmasActivityItem::Dispose() {
    _isTimer = false;
    for (auto& cell : _picItems) {
        if (ChristmasPictureItem* c = cell.Get()) {
            c->Dispose();
        }
    }
    _picItems.clear();
    DestroyObject(gameObject());
}

// ---- Panel_Activity_Christmas ----------------------------------------------------------

void Panel_Activity_Christmas::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Normal2;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Normal;
}

void Panel_Activity_Christmas::OnInit() {
    GameObject* root = gameObject();
    panel = FindComp<RectTransform>(root, "panel");
    viewport = FindComp<RectTransform>(root, "panel/scrollRect");
    content = FindComp<RectTransform>(root, "panel/scrollRect/content");
    topBannerContent = FindComp<RectTransform>(root, "panel/topBanner/strip/topBannerContent");
    animationGroup = FindComp<RectTransform>(root, "panel/animationGroup");
    emptyTip = Find(root, "panel/topBanner/lb_empty");
    if (RectTransform* view = viewport.Get()) {
        // Adds the scroll component if the template has none, then limits it to vertical movement.
        auto* scroll = view->gameObject()->GetOrAddComponent<engine::ScrollRect>();
        scroll->SetContent(content.Get());
        scroll->SetViewport(view);
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
    }
    if (GameObject* ipad = Find(root, "panel/ipad_bgTexture")) {
        ipad->SetActive(GameUtil::IsIPad());
    }
    // This hook lasts as long as the window object, while the unlock hook is set on each show and
    // removed on hide. A hidden window thus still hears of a failed load, which matters because
    // entering a picture hides it.
    m_loadFailHook = UIResponse::onEnterGameLoadPicFaild.AddWeak(
        this, [this](EnterGameLoadPicFaildArgs& args) { OnEnterGameLoadPicFaild(args); });
}

void Panel_Activity_Christmas::OnDestroyWindow() {
    UIResponse::onEnterGameLoadPicFaild.Remove(m_loadFailHook);
    UIResponse_KW::onDoUnLockActivityPictureAnimation.Remove(m_unlockHook);
}

void Panel_Activity_Christmas::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    // A show without a hide in between would otherwise register a second handler, and a single
    // unlock would start two flights and finish twice.
    UIResponse_KW::onDoUnLockActivityPictureAnimation.Remove(m_unlockHook);
    m_unlockHook = UIResponse_KW::onDoUnLockActivityPictureAnimation.AddWeak(
        this,
        [this](DoUnLockActivityPictureAnimationArgs& args) { __OnDoLockPictureAnimation(args); });
    __RefreshData();
}

void Panel_Activity_Christmas::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    // Opens the gate whatever state it was left in, since a closed one would block both the cells
    // and the way back.
    UIResponse_KW::IsCanClick = true;
    Stats::Send_Festival(Stats::FestivalType::christmas, Stats::FestivalOpType::enter, "");
}

// A hidden window keeps no rows, cells or strip items; OnBeforeShow builds them anew from the
// current save.
void Panel_Activity_Christmas::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    ClearRewardItems();
    ClearActivityItems();
    UIResponse_KW::onDoUnLockActivityPictureAnimation.Remove(m_unlockHook);
    m_unlockHook = 0;
}

void Panel_Activity_Christmas::OnResetWindow(const Game::UI::UIWindowContextDataPtr&) {
    __RefreshData();
}

// Carries out the rebuild a row asked for when its countdown ended. The wait matters because the
// rebuild disposes of the very row whose Update made the request.
void Panel_Activity_Christmas::OnUpdate() {
    if (_rebuildPending) {
        _rebuildPending = false;
        __RefreshData();
    }
}

void Panel_Activity_Christmas::RefreshData() {
    __RefreshData();
}

void Panel_Activity_Christmas::__RefreshData() {
    const std::vector<std::string>* collected = DataHelper::player_GetAllChristmasCollections();
    // A save without a collection list is treated as an empty one, which clears the strip and
    // shows its empty notice. The strip is filled before the rows, so it is up to date even when
    // there are no configs.
    __InitRewardItem(collected ? *collected : std::vector<std::string>{});
    const std::vector<ChristmasConfig>* configs = DynamicDataHelper::GetAllChristmasConfig();
    if (configs == nullptr) {
        ClearActivityItems();
        return;
    }
    const DateTime now = DataHelper::GetNowTimeExactly();
    // The app's start on the same clock as now: at 12:00:00 after 90 seconds of running it is
    // 11:58:30. Update measures the countdown from that start, so Parse is given both times.
    const DateTime appStart =
        ChristmasRows::AddSeconds(now, -static_cast<int64_t>(SecondsSinceStart()));
    // The lookups by config id are passed to Parse as a function, which keeps the save and the
    // dynamic data on this side.
    auto facts = [](const std::string& configId) {
        ChristmasRows::PictureFacts f;
        f.eventHasGet = DataHelper::player_IsChristmasEventHasGet(configId);
        f.canUnlock = DynamicDataHelper::CanUnlockChristmasConfig(configId);
        return f;
    };
    __InitActivityItem(ChristmasRows::Parse(*configs, now, appStart, facts));
}

void Panel_Activity_Christmas::ClearRewardItems() {
    for (auto& item : _rewardItems) {
        if (ChristmasRewardItem* r = item.Get()) {
            r->Dispose();
        }
    }
    _rewardItems.clear();
}

void Panel_Activity_Christmas::ClearActivityItems() {
    for (auto& item : _activityItems) {
        if (ChristmasActivityItem* row = item.Get()) {
            row->Dispose();
        }
    }
    _activityItems.clear();
}

void Panel_Activity_Christmas::__InitRewardItem(const std::vector<std::string>& names) {
    RectTransform* strip = topBannerContent.Get();
    if (strip == nullptr) {
        return;
    }
    ClearRewardItems();
    // The most recently collected item comes first.
    float x = 0;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        GameObject* go = PrefabLoader::Instantiate(ChristmasRewardItem::kPrefab, strip);
        if (go == nullptr) {
            engine::Log::Error("Panel_Activity_Christmas => ChristmasRewardItem is null");
            return;
        }
        auto* item = go->AddComponent<ChristmasRewardItem>();
        item->Init();
        go->transform()->SetLocalScale({1, 1, 1});
        // The unlock animation finds its starting points in the strip by this id.
        item->rewardId = *it;
        engine::Log::Info(*it);
        item->SetImage(*it);
        auto* rt = go->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({x, 0});
        x += rt->sizeDelta().x + 12;
        _rewardItems.emplace_back(item);
    }
    // The loop leaves a gap of 12 behind the last item, which is taken off here. Three items 80
    // wide end at x = 276 and give a strip of 264; without items, -12 is raised to 0.
    strip->SetWidth(std::max(0.0f, x - 12));
    SetActive(emptyTip, names.empty());
}

void Panel_Activity_Christmas::__InitActivityItem(const std::vector<ChristmasActivityData>& rows) {
    RectTransform* list = content.Get();
    if (list == nullptr) {
        return;
    }
    ClearActivityItems();
    // y is the top edge of the next row and goes downward from 0, starting one gap below the top
    // of the list.
    float y = -kRowGap;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChristmasActivityData& data = rows[i];
        if (data.activityStatus == ChristmasActivityStatus::UnOpen ||
            data.activityStatus == ChristmasActivityStatus::Close) {
            continue;
        }
        GameObject* go = PrefabLoader::Instantiate(ChristmasActivityItem::kPrefab, list);
        if (go == nullptr) {
            engine::Log::Error("Panel_Activity_Christmas => ChristmasActivityItem is null");
            return;
        }
        go->SetActive(true);
        auto* row = go->AddComponent<ChristmasActivityItem>();
        row->Init();
        // The index counts skipped rows as well, so the title bar follows a row's place in the
        // data and not its place on the screen.
        row->SetTitleImg(ChristmasRows::TitleBarSprite(i));
        row->InitData(data);
        const engine::WeakRef<Panel_Activity_Christmas> self(this);
        // Rebuilt on the next frame: the row asking is destroyed by the rebuild.
        row->endTimeHandler = [self] {
            if (Panel_Activity_Christmas* window = self.Get()) {
                window->_rebuildPending = true;
            }
        };
        auto* rt = go->GetComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({0, y});
        // The row's size is in its own units, so the scale is applied to get the space it really
        // takes. With a gap of 10, a height of 400 and a scale of 0.5, y goes from -10 to -220,
        // which as the list height covers the row and a gap on either side.
        y -= rt->sizeDelta().y * ChristmasActivityItem::kRowScale + kRowGap;
        _activityItems.emplace_back(row);
    }
    list->SetHeight(-y);
}

// Counts the copies still alive; entries whose object is gone are left out.
int Panel_Activity_Christmas::flyingCount() const {
    return static_cast<int>(std::count_if(_flying.begin(), _flying.end(),
                                          [](const auto& f) { return f.Get() != nullptr; }));
}

// Plays the flight for an unlock: for each key of the cell, the strip item with the same id is
// copied into the animation layer and moved to the cell's picture. A key with no match in the
// strip gets no copy. Either way onFinish is called, as the cell waits for it to finish the unlock
// and open the gate.
void Panel_Activity_Christmas::__OnDoLockPictureAnimation(
    DoUnLockActivityPictureAnimationArgs& args) {
    ChristmasPictureItem* cell = args.item.Get();
    // Copied out of args, which belongs to the caller and may be gone when the tween ends.
    std::function<void()> onFinish = args.onFinish;
    RectTransform* group = animationGroup.Get();
    std::vector<ChristmasRewardItem*> copies;
    if (cell != nullptr && group != nullptr) {
        for (const std::string& name : cell->data.unLockImgName) {
            auto found = std::find_if(_rewardItems.begin(), _rewardItems.end(), [&](auto& r) {
                return r.Get() != nullptr && r.Get()->rewardId == name;
            });
            if (found == _rewardItems.end()) {
                continue;
            }
            GameObject* go = PrefabLoader::Instantiate(ChristmasRewardItem::kPrefab, group);
            if (go == nullptr) {
                continue;
            }
            auto* copy = go->AddComponent<ChristmasRewardItem>();
            copy->Init();
            copy->rewardId = name;
            copy->SetImage(name);
            // World position, because the copy hangs under another parent than the strip item it
            // starts from.
            go->transform()->SetPosition(found->Get()->transform()->position());
            copies.push_back(copy);
            _flying.emplace_back(copy);
        }
    }
    // Nothing can fly without a cell, an animation layer or a matching strip item, so the unlock
    // goes on at once.
    if (copies.empty()) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    const engine::Vector3 target = cell->GetImageWorldPosition();
    const engine::WeakRef<Panel_Activity_Christmas> self(this);
    for (size_t i = 0; i < copies.size(); ++i) {
        auto move = engine::Tweens::Move(copies[i]->transform(), target, kAnimationTime);
        // The moves all have the same length, so the first one alone carries the callback;
        // onFinish thus runs once and not once per copy.
        if (i != 0) {
            continue;
        }
        move->OnComplete([self, onFinish] {
            if (Panel_Activity_Christmas* window = self.Get()) {
                for (auto& f : window->_flying) {
                    if (ChristmasRewardItem* item = f.Get()) {
                        item->gameObject()->SetActive(false);
                        item->Dispose();
                    }
                }
                window->_flying.clear();
            }
            // Stands outside the window test on purpose: even if the window is gone, the caller
            // must hear of the end, or the taps stay blocked.
            if (onFinish) {
                onFinish();
            }
        });
    }
}

void Panel_Activity_Christmas::OnEnterGameLoadPicFaild(EnterGameLoadPicFaildArgs&) {
    const auto& clicked = UIResponse::clickPaintedArgs;
    // The failure notice is not tied to one window, so the message is shown just when the last
    // clicked picture belongs to this event.
    if (clicked && clicked->activityType == ActivityType::christmas) {
        if (auto* ui = Game::UI::UIManager::Instance()) {
            ui->ShowWindow("Panel_loadFaild");
        }
    }
}

void Panel_Activity_Christmas::OnClickButton(GameObject* go) {
    // While the gate is closed, as during an unlock flight, the window cannot be left; the Android
    // back key follows the same rule.
    if (go->GetName() == "backBtn" && UIResponse_KW::IsCanClick) {
        Hide();
    }
}

void Panel_Activity_Christmas::OnAndroidBackDown() {
    if (UIResponse_KW::IsCanClick) {
        Hide();
    }
}

void Panel_Activity_Christmas::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                              std::function<void()> onComplete) {
    // Slides the panel and leaves the window's root in place; without a panel the root itself
    // moves. The exit does the same the other way round.
    Game::UI::UITweenHelper::ScreenRightToCenter(panel ? panel->transform() : transform(),
                                                 std::move(onComplete));
}

void Panel_Activity_Christmas::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                             std::function<void()> onComplete) {
    Game::UI::UITweenHelper::ScreenCenterToRight(panel ? panel->transform() : transform(),
                                                 std::move(onComplete));
}

HUEBERRY_UI_WINDOW(Panel_Activity_Christmas);

HUEBERRY_TEST_ENTRY("Seasonal event", [] {
    if (auto* ui = Game::UI::UIManager::Instance()) {
        ui->ShowWindow<Panel_Activity_Christmas>();
    }
});

}  // namespace Tintwork::UI
