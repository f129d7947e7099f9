/*
 * Answers four UI events for hints and paint-pot uses by turning them into calls on the
 * PaintController of the same object, changes to the player's counts and analytics events. A hint
 * click runs FindHintRoom, then either spends a hint and zooms through _DoHint, or falls back to a
 * rewarded video when the count is used up. The handlers are attached between OnEnable and
 * OnDisable, and the controller pointer is fetched in Awake. Video results arrive in callbacks
 * that hold copies of what they need and no pointer to this component, so they can outlive it.
 */
#include "PaintHint.h"

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/render/Camera.h"
#include "game/common/DataHelper.h"
#include "platform/StatisticsHelper.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "PaintController.h"
#include "platform/AdManager.h"
#include "runtime/CSObjectPool.h"

namespace Tintwork {

namespace {

// Null without a data manager; AddHintCount and AddPopVideoCount then drop the change and do not
// tell the caller.
FD::PlayerDataProxy* PlayerData() {
    FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
    return manager != nullptr ? manager->playerDataProxy() : nullptr;
}

void AddHintCount(int delta) {
    if (FD::PlayerDataProxy* player = PlayerData()) {
        player->HintCount(player->HintCount() + delta);
    }
}

// The first area with the fewest pixels.
const Room* Smallest(const std::vector<const Room*>& rooms) {
    const Room* best = nullptr;
    for (const Room* room : rooms) {
        // The strict comparison keeps the earlier room on equal sizes: with 40, 12 and 12 pixels
        // the second room wins. An empty list gives null.
        if (best == nullptr || room->grids.size() < best->grids.size()) {
            best = room;
        }
    }
    return best;
}

}  // namespace

void PaintHint::AddPopVideoCount(int delta) {
    if (FD::PlayerDataProxy* player = PlayerData()) {
        player->PopVideoCount(player->PopVideoCount() + delta);
    }
}

std::string PaintHint::CurrentPicNameID() const {
    return m_PaintController != nullptr ? m_PaintController->currentPicNameID() : std::string();
}

void PaintHint::Awake() {
    m_PaintController = GetComponent<PaintController>();
}

void PaintHint::OnEnable() {
    // The ids are kept because OnDisable needs them to remove the same handlers again.
    m_helpGame = UIResponse::onClickHelpGame.AddWeak(this, &PaintHint::OnClickHelpGame);
    m_helpAdHint = UIResponse::OnClickHelpAdHint.AddWeak(this, &PaintHint::OnClickHelpGameAdHint);
    m_popVideoClick = UIResponse_KW::onPopVideoClick.AddWeak(this, &PaintHint::OnPopVideoClick);
    m_popVideoAdClick =
        UIResponse_KW::onPopVideoAdClick.AddWeak(this, &PaintHint::OnClickPopVideoAd);
}

void PaintHint::OnDisable() {
    UIResponse::onClickHelpGame.Remove(m_helpGame);
    UIResponse::OnClickHelpAdHint.Remove(m_helpAdHint);
    UIResponse_KW::onPopVideoClick.Remove(m_popVideoClick);
    UIResponse_KW::onPopVideoAdClick.Remove(m_popVideoAdClick);
    m_helpGame = m_helpAdHint = m_popVideoClick = m_popVideoAdClick = 0;
}

const Room* PaintHint::FindHintRoom(int groupID) const {
    if (m_PaintController == nullptr) {
        return nullptr;
    }
    const PaintController::State state = m_PaintController->CurrentState();
    if (state != PaintController::State::Ready && state != PaintController::State::Finished) {
        return nullptr;
    }
    const PaintTextureData* data = m_PaintController->GetCurrentPaintTextureData();
    if (data == nullptr || !data->gridData) {
        return nullptr;
    }
    const RuntimeRoomGroup* group = nullptr;
    for (const RuntimeRoomGroupPtr& candidate : m_PaintController->runtimeData().remainGroups()) {
        if (candidate && candidate->groupID == groupID) {
            group = candidate.get();
            break;
        }
    }
    if (group == nullptr || group->remainRooms.empty()) {
        return nullptr;
    }
    const engine::Camera* camera = engine::Camera::main();
    const GridCoreData& grid = *data->gridData;
    // Both lists are borrowed from the pool, so an early return added below would have to push
    // them back first.
    std::vector<const Room*>* all = Game::ListPool<const Room*>::Pop();
    std::vector<const Room*>* onScreen = Game::ListPool<const Room*>::Pop();
    for (const RuntimeRoomPtr& remaining : group->remainRooms) {
        const RoomPtr room = data->GetRoom(remaining->roomID);
        if (!room) {
            continue;
        }
        // The raw pointer is used after this RoomPtr has gone out of scope, so the picture data
        // must keep its rooms alive while the hint is in use.
        all->push_back(room.get());
        // Without a main camera no room counts as on screen, and the choice falls back to the
        // whole group.
        if (camera == nullptr) {
            continue;
        }
        // The centre pixel goes from grid index to column and row, then to world and viewport
        // space, where 0 to 1 spans the screen. A centre at (0.5, 1.2) lies above the upper edge
        // and counts as off screen, even if part of the area is visible.
        const engine::Vector3 world = m_PaintController->GridPosToWorldPos(
            grid.GetGX(room->centerGrid), grid.GetGY(room->centerGrid));
        const engine::Vector3 viewport = camera->WorldToViewportPoint(world);
        if (viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) {
            onScreen->push_back(room.get());
        }
    }
    // Being on screen outranks size: with an 80-pixel area in view and a 5-pixel one outside, the
    // 80-pixel area is the hint.
    const Room* hint = Smallest(onScreen->empty() ? *all : *onScreen);
    Game::ListPool<const Room*>::Push(all);
    Game::ListPool<const Room*>::Push(onScreen);
    return hint;
}

void PaintHint::OnClickHelpGame(ClickHelpGameArgs& args) {
    const Room* room = FindHintRoom(args.groupId);
    // Tested before the count is touched, so a click that cannot lead to a zoom costs no hint and
    // starts no video.
    if (room == nullptr || m_PaintController == nullptr || !m_PaintController->CanFocusRoom()) {
        return;
    }
    if (!args.inGuide) {
        if (DataHelper::GetAwardHintCount() <= 0) {
            // This click ends without a zoom. A watched video raises the count by one, and the
            // next click can spend it.
            _AddHelpCountByWatchAD(room, args.onPlayVideo);
            return;
        }
        AddHintCount(-1);
    }
    _DoHint(*room);
}

void PaintHint::_DoHint(const Room& hintRoom) {
    if (m_PaintController == nullptr) {
        return;
    }
    m_PaintController->FocusRoom(hintRoom);
    StatisticsHelper::Send_ItemUse(ItemUseType::position, m_PaintController->currentPicNameID(),
                                   hintRoom.roomID);
}

void PaintHint::_AddHelpCountByWatchAD(const Room*, std::function<void(bool)> onFinish) {
    if (!AdManager::CanWatchVideoAD()) {
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    // The result may come after the painting was left: the reward does not depend on this
    // component still being there.
    const std::string picNameID = CurrentPicNameID();
    AdManager::WatchVideoAD([picNameID, onFinish = std::move(onFinish)](bool result) {
        // An unsuccessful video adds nothing and sends no event, but onFinish still hears false.
        if (result) {
            AddHintCount(1);
            StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos, picNameID);
        }
        if (onFinish) {
            onFinish(result);
        }
    });
}

void PaintHint::OnClickHelpGameAdHint(ClickHelpGameAdHintArgs& args) {
    const std::string picNameID = CurrentPicNameID();
    // Sent before the room is looked for, so clicks that find no area are counted too.
    StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos_btnClick, picNameID);
    const Room* room = FindHintRoom(args.groupId);
    // FindHintRoom returns null without a controller, so the first test also protects the call on
    // m_PaintController.
    if (room == nullptr || !m_PaintController->CanFocusRoom()) {
        return;
    }
    _AddHelpCountByWatchAD(room, args.onPlayVideo);
}

void PaintHint::OnPopVideoClick(PopVideoClickArgs& args) {
    if (m_PaintController == nullptr) {
        return;
    }
    // Reads the old mode, so it must come before SetSpecialPaintFlag. Leaving a mode for none is
    // reported as a cancel, with -1 in place of an area; changing from one mode to another is not.
    if (m_PaintController->SpecialPaintFlag() != SpecialPaintType::none &&
        args.specialPaintType == SpecialPaintType::none) {
        StatisticsHelper::Send_ItemUse(ItemUseType::bucket_cancel,
                                       m_PaintController->currentPicNameID(), -1);
    }
    m_PaintController->SetSpecialPaintFlag(args.specialPaintType);
}

void PaintHint::OnClickPopVideoAd(PopVideoClickAdArgs& args) {
    const std::string picNameID = CurrentPicNameID();
    StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos2_btnClick, picNameID);
    AddPopVideoCountWatchAD(args.onPlayVideo);
}

void PaintHint::AddPopVideoCountWatchAD(std::function<void(bool)> onPlayVideo) {
    if (!AdManager::CanWatchVideoAD()) {
        if (onPlayVideo) {
            onPlayVideo(false);
        }
        return;
    }
    const std::string picNameID = CurrentPicNameID();
    // AddPopVideoCount is static, so the callback can add the use without capturing this
    // component.
    AdManager::WatchVideoAD([picNameID, onPlayVideo = std::move(onPlayVideo)](bool result) {
        if (!result) {
            if (onPlayVideo) {
                onPlayVideo(false);
            }
            return;
        }
        if (onPlayVideo) {
            onPlayVideo(true);
        }
        AddPopVideoCount(1);
        StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::pos2, picNameID);
    });
}

}  // namespace Tintwork
