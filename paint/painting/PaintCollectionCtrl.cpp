/*
 * Tracks which areas each item of an event picture still lacks and announces an item when its list
 * runs empty. InitData fills the lists, paint events and restored steps shorten them, and a dirty
 * flag postpones the check to LateUpdate. CheckCollection then moves finished items out, and may
 * raise the busy state that the controller's finishing sequence waits on. ResetData returns
 * everything to idle.
 */
#include "PaintCollectionCtrl.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "PaintCheckResult.h"
#include "PaintController.h"

namespace Tintwork {

namespace {

constexpr const char* kCollectionTypeName = "Collection";
constexpr const char* kKeyTypeName = "Key";

}  // namespace

// With areas 4 and 7 left, taking 7 leaves 4 and returns true; taking 7 again returns false, so a
// repeated report triggers no new check.
bool PaintCollectionCtrl::CollectionItemInfo::AddRoom(int roomID) {
    auto it = std::find(remainRoomIds.begin(), remainRoomIds.end(), roomID);
    if (it == remainRoomIds.end()) {
        return false;
    }
    remainRoomIds.erase(it);
    return true;
}

void PaintCollectionCtrl::Init() {
    m_PaintController = gameObject()->GetComponent<PaintController>();
}

PaintController* PaintCollectionCtrl::Controller() {
    if (m_PaintController == nullptr) {
        Init();  // added after the controller initialised
    }
    return m_PaintController;
}

void PaintCollectionCtrl::OnEnable() {
    // The flag keeps a second enable from subscribing twice, which would leave the first handler
    // id lost and impossible to remove.
    if (!m_subscribed) {
        m_paintRoomHandler =
            GameResponse::Paint::onPaintRoom.AddWeak(this, &PaintCollectionCtrl::OnPaintRoom);
        m_subscribed = true;
    }
}

void PaintCollectionCtrl::OnDisable() {
    if (m_subscribed) {
        GameResponse::Paint::onPaintRoom.Remove(m_paintRoomHandler);
        m_subscribed = false;
    }
    // The hold's job stops with the component; a hold left standing would keep the finishing
    // sequence waiting for ever.
    m_State = State::None;
}

void PaintCollectionCtrl::InitData() {
    m_ShouldCheckCollection = false;
    m_State = State::None;
    // A picture opened without a reset in between must not inherit the last one's items.
    m_ItemCollectionList.clear();
    m_ItemKeyList.clear();
    m_ChristmasConfig.reset();
    PaintController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    const ChristmasConfig* day =
        DynamicDataHelper::GetChristmasConfig_FromPic(controller->currentPicNameID());
    if (day == nullptr) {
        return;
    }
    // Copied, because Announce needs the config id long after this lookup.
    m_ChristmasConfig = *day;
    const ImageData* data = controller->currentImageData();
    if (data == nullptr || data->metaData.itemDatas.empty()) {
        return;
    }
    for (const ImageItemData& record : data->metaData.itemDatas) {
        // An item without areas would count as finished at the first check and be announced
        // although nothing was painted for it.
        if (record.roomdIds.empty()) {
            continue;
        }
        if (record.itemType == kCollectionTypeName) {
            // Items the player already owns are left out, so painting the picture again does not
            // announce them a second time.
            if (DataHelper::player_IsChristmasCollectionsHasGet(record.itemName)) {
                continue;
            }
            CollectionItemInfo item;
            item.itemName = record.itemName;
            item.roomIds = record.roomdIds;
            item.centerX = record.cx;
            item.centerY = record.cy;
            // Has to follow the assignment of roomIds: copied earlier, the remaining list would be
            // empty and the item finished from the start.
            item.Preprocess();
            m_ItemCollectionList.push_back(std::move(item));
        } else if (record.itemType == kKeyTypeName) {
            KeyItemInfo item;
            item.itemName = record.itemName;
            item.roomIds = record.roomdIds;
            item.centerX = record.cx;
            item.centerY = record.cy;
            m_ItemKeyList.push_back(std::move(item));
        }
    }
    // Raised last, so each early return above leaves the component idle.
    m_ShouldCheckCollection = true;
}

void PaintCollectionCtrl::InitKeyItem(const PaintTextureData& data) {
    PaintController* controller = Controller();
    if (!m_ShouldCheckCollection || m_ItemKeyList.empty() || controller == nullptr) {
        return;
    }
    const GridCoreData* grid = data.gridData.get();
    for (const KeyItemInfo& item : m_ItemKeyList) {
        for (int roomID : item.roomIds) {
            RoomPtr room = data.GetRoom(roomID);
            if (!room) {
                continue;
            }
            // Without a usable grid the cell falls back to 0, 0; the area is still painted, since
            // it is identified by the room itself.
            const int gx = grid && grid->width > 0 ? grid->GetGX(room->centerGrid) : 0;
            const int gy = grid && grid->width > 0 ? grid->GetGY(room->centerGrid) : 0;
            // Saved steps are restored before this runs, so a key area painted at an earlier
            // opening is already known. AlreadyPaint makes PaintRoom stop before painting and
            // recording, which keeps the area from getting a second step.
            const auto result = controller->runtimeData().IsPainted(*room)
                                    ? PaintCheckResult::Result::AlreadyPaint
                                    : PaintCheckResult::Result::Success;
            // No reveal, runtime data updated, no paint events, recorded, marked as changed.
            controller->PaintRoom(PaintCheckResult(room.get(), gx, gy, result), false, true, false,
                                  true, true);
        }
    }
}

void PaintCollectionCtrl::OnPaintRoom(PaintRoomArgs& args) {
    // Wrong colours and areas painted before are reported with other results and must not shorten
    // an item's list.
    if (args.result == PaintResultType::Success) {
        _DoPaintRoomCheck(args.roomID, true);
    }
}

void PaintCollectionCtrl::_DoPaintRoomCheck(int roomID, bool canMarkDirty) {
    if (!m_ShouldCheckCollection || m_ItemCollectionList.empty()) {
        return;
    }
    // The loop does not stop at the first match, because one area may belong to several items.
    for (CollectionItemInfo& item : m_ItemCollectionList) {
        if (item.AddRoom(roomID) && canMarkDirty) {
            m_IsCollectionDirty = true;
        }
    }
}

void PaintCollectionCtrl::LateUpdate() {
    if (m_IsCollectionDirty) {
        // Lowered before the check, so a mark set by a handler while items are announced survives
        // until the next late-frame step.
        m_IsCollectionDirty = false;
        CheckCollection();
    }
}

void PaintCollectionCtrl::CheckCollection() {
    if (!m_ShouldCheckCollection) {
        return;
    }
    bool found = false;
    // Runs from the back so that erasing does not shift items still to be visited: with three
    // items, erasing index 1 moves only the former index 2, which has been checked. The test
    // precedes the decrement, so the unsigned index stops cleanly at 0.
    for (size_t i = m_ItemCollectionList.size(); i-- > 0;) {
        if (!m_ItemCollectionList[i].IsFinished()) {
            continue;
        }
        CollectionItemInfo item = std::move(m_ItemCollectionList[i]);
        m_ItemCollectionList.erase(m_ItemCollectionList.begin() + static_cast<std::ptrdiff_t>(i));
        m_Finished_ItemCollectionList.push_back(item);
        found = true;
        if (GameResponse::Paint::onPaintCollectionNewItem.Count() > 0) {
            Announce(item);
        }
    }
    PaintController* controller = Controller();
    if (!found || controller == nullptr) {
        return;
    }
    const PaintController::State state = controller->CurrentState();
    // An item found while areas remain needs no hold, as no finishing sequence is waiting for it.
    if ((state == PaintController::State::Ready || state == PaintController::State::Finished) &&
        controller->runtimeData().remainRooms().empty()) {
        // An older hold still running would end first and clear the state before the new item's
        // time is up.
        StopJob(m_holdJob);
        // Set in the same step that lowered the dirty flag, so IsBusy never reads false between
        // the find and the hold.
        m_State = State::WaitForFinish;
        m_holdJob = StartJob(HoldFinish());
    }
}

engine::Routine PaintCollectionCtrl::HoldFinish() {
    co_yield engine::WaitForSeconds{kItemFinishHoldSeconds};
    m_State = State::None;
}

void PaintCollectionCtrl::Announce(const CollectionItemInfo& item) {
    PaintCollectionNewItemArgs args;
    args.configID = m_ChristmasConfig ? m_ChristmasConfig->configID : std::string();
    args.collectedItemName = item.itemName;
    args.itemWorldPos = m_PaintController->GridPosToWorldPos(item.centerX, item.centerY);
    // Without a main camera the screen position comes from the controller's own conversion.
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(args.itemWorldPos);
        args.itemScreenPos = engine::Vector2(screen.x, screen.y);
    } else {
        args.itemScreenPos = m_PaintController->GridPosToScreenPos(item.centerX, item.centerY);
    }
    GameResponse::Paint::onPaintCollectionNewItem.Raise(args);
}

void PaintCollectionCtrl::ResetData() {
    // Stopped first, so a hold from this picture cannot clear the state of a hold begun for the
    // next one.
    StopJob(m_holdJob);
    m_ItemCollectionList.clear();
    m_ItemKeyList.clear();
    m_Finished_ItemCollectionList.clear();
    m_ShouldCheckCollection = false;
    m_IsCollectionDirty = false;
    m_ChristmasConfig.reset();
    m_State = State::None;
}

}  // namespace Tintwork
