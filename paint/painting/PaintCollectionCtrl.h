#pragma once
// The collectable items of a seasonal event picture.
//
// Pictures listed by a day of the seasonal event carry items in their metadata: named groups
// of areas. A collection item is found once the player has painted all its areas; the find is
// announced one late-frame step after the tap (the player save records it, the painting
// screen's banner plays it). When the tap that completed an item also completed the picture,
// the picture's finishing sequence is held for kItemFinishHoldSeconds so the item's
// animation plays first. Key items are painted for the player when the picture opens and
// become part of its saved steps. Every other picture leaves this component idle.
//
// Lives on the paint controller's object. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "game/common/GameResponseArgs.h"
#include "PaintControllerCompanions.h"

namespace Tintwork {

class PaintController;

class PaintCollectionCtrl final : public engine::Component, public IPaintCollectionCtrl {
public:
    enum class ItemType { Collection = 0, Key = 1 };
    enum class State { None = 0, WaitForFinish = 1 };

    static constexpr float kItemFinishHoldSeconds = 2.25f;

    struct CollectionItemInfo {
        std::string itemName;
        ItemType itemType = ItemType::Collection;
        std::vector<int> roomIds;
        int centerX = 0;
        int centerY = 0;
        std::vector<int> remainRoomIds;

        // All areas still to paint.
        void Preprocess() { remainRoomIds = roomIds; }
        // Takes the first equal id off the areas still to paint; whether one was taken.
        bool AddRoom(int roomID);
        bool IsFinished() const { return remainRoomIds.empty(); }
    };

    struct KeyItemInfo {
        std::string itemName;
        ItemType itemType = ItemType::Key;
        std::vector<int> roomIds;
        int centerX = 0;
        int centerY = 0;
    };

    // IPaintCollectionCtrl
    // Takes the paint controller of this object.
    void Init() override;
    // The picture's items, when its event day lists it (after the analysis, before the saved
    // steps are restored).
    void InitData() override;
    // Paints the key items' areas through the controller, recorded as steps.
    void InitKeyItem(const PaintTextureData& data) override;
    // An area was painted: it is taken off every item still to find; with canMarkDirty the
    // items are checked in the next late-frame step.
    void _DoPaintRoomCheck(int roomID, bool canMarkDirty) override;
    void ResetData() override;
    bool IsBusy() const override { return !IsAllFinish(); }

    void OnRestoreRoom(int roomId) { _DoPaintRoomCheck(roomId, false); }
    // Nothing left to check and no item on its way.
    bool IsAllFinish() const { return !m_IsCollectionDirty && m_State != State::WaitForFinish; }

    bool shouldCheckCollection() const { return m_ShouldCheckCollection; }
    bool isCollectionDirty() const { return m_IsCollectionDirty; }
    State state() const { return m_State; }
    const std::optional<ChristmasConfig>& christmasConfig() const { return m_ChristmasConfig; }
    const std::vector<CollectionItemInfo>& itemCollectionList() const {
        return m_ItemCollectionList;
    }
    const std::vector<KeyItemInfo>& itemKeyList() const { return m_ItemKeyList; }
    const std::vector<CollectionItemInfo>& finishedItemCollectionList() const {
        return m_Finished_ItemCollectionList;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    PaintController* Controller();
    void OnPaintRoom(PaintRoomArgs& args);
    void CheckCollection();
    void Announce(const CollectionItemInfo& item);
    engine::Routine HoldFinish();

    PaintController* m_PaintController = nullptr;
    std::vector<CollectionItemInfo> m_ItemCollectionList;
    std::vector<KeyItemInfo> m_ItemKeyList;
    std::vector<CollectionItemInfo> m_Finished_ItemCollectionList;
    bool m_ShouldCheckCollection = false;
    bool m_IsCollectionDirty = false;
    std::optional<ChristmasConfig> m_ChristmasConfig;
    State m_State = State::None;

    engine::HandlerId m_paintRoomHandler{};
    bool m_subscribed = false;
    engine::JobHandle m_holdJob;
};

}  // namespace Tintwork
