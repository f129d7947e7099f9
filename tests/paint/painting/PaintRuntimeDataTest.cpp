/*
 * Checks how PaintRuntimeData keeps track of the painted areas and colour groups of a picture.
 * Initialize fills the remaining lists; a successful OnPaintRoom moves an area, and a group with
 * its last area, to the finished lists and can then raise the paint and group events. The fixture
 * turns each event into a string with the count seen at that moment, so one comparison covers both
 * order and state. The getters return a copy for true and the live list for false.
 */
#include "paint/painting/PaintRuntimeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/GameResponse.h"
#include "support/PaintFixturePicture.h"

namespace Tintwork {
namespace {

using Testing::FixtureArea;
using Testing::MakePicture;

// Group 1: areas 4 and 2; group 3: area 7; area 9 is in no group; area 5 is not valid.
const std::vector<std::string> kMap = {
    "aa#bb#cc#dd#ee",
};
const std::map<char, FixtureArea> kAreas = {
    {'a', {4, 1, {200, 10, 10, 255}}},    {'b', {2, 1, {200, 10, 10, 255}}},
    {'c', {7, 3, {10, 200, 10, 255}}},    {'d', {9, -1, {1, 2, 3, 255}}},
    {'e', {5, 2, {9, 9, 9, 255}, false}},
};

class RuntimeDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture = MakePicture(kMap, kAreas);
        data.Initialize(*picture);
        // The finished count is read inside the handler, so finished=1 on the first paint shows
        // that the lists were updated before the event was raised.
        paintId = GameResponse::Paint::onPaintRoom.Add([this](PaintRoomArgs& a) {
            events.push_back("paint " + std::to_string(a.roomID) + " " +
                             std::to_string(static_cast<int>(a.result)) + " finished=" +
                             std::to_string(a.runtimeData->GetFinishedRooms(false)->size()));
        });
        groupId = GameResponse::Paint::onFinishRoomGroup.Add([this](FinishRoomGroupArgs& a) {
            events.push_back("group " + std::to_string(a.groupID) + " finishedGroups=" +
                             std::to_string(a.runtimeData->GetFinishedGroups(false)->size()));
        });
    }
    // The events are not owned by the fixture and the handlers capture this, so both must be
    // removed here, or a paint in a later test would call into a destroyed object.
    void TearDown() override {
        GameResponse::Paint::onPaintRoom.Remove(paintId);
        GameResponse::Paint::onFinishRoomGroup.Remove(groupId);
    }
    const Room& RoomOf(int id) { return *picture->GetRoom(id); }

    std::shared_ptr<PaintTextureData> picture;
    PaintRuntimeData data;
    std::vector<std::string> events;
    engine::HandlerId paintId = 0;
    engine::HandlerId groupId = 0;
};

// Areas 9 and 5 are left out, so they can't keep the picture from being finished. Group 1 starts
// with area 2 although the map shows area 4 first.
TEST_F(RuntimeDataTest, InitializeTracksOnlyGroupedAreasInIdOrder) {
    std::vector<int> ids;
    for (const auto& r : *data.GetRemainRooms(false)) {
        ids.push_back(r->roomID);
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 7}));
    ASSERT_EQ(data.GetRemainGroups(false)->size(), 2u);
    EXPECT_EQ((*data.GetRemainGroups(false))[0]->groupID, 1);
    EXPECT_EQ((*data.GetRemainGroups(false))[0]->allRooms[0]->roomID, 2);
    // one object per area, shared by the picture's list and its group's lists
    EXPECT_EQ((*data.GetRemainGroups(false))[0]->remainRooms[0], (*data.GetRemainRooms(false))[0]);
    EXPECT_FLOAT_EQ((*data.GetRemainRooms(false))[0]->color.r, 200 / 255.0f);
    EXPECT_FALSE(data.IsFinishAll());
    EXPECT_FALSE(data.HasPaintedRoom());
}

TEST_F(RuntimeDataTest, CompletingAGroupRaisesPaintThenGroupWithTheStateAlreadyUpdated) {
    data.OnPaintRoom(RoomOf(7), PaintResultType::Success, {1, 2}, true);
    EXPECT_EQ(events,
              (std::vector<std::string>{"paint 7 0 finished=1", "group 3 finishedGroups=1"}));
    EXPECT_TRUE(data.IsPainted(RoomOf(7)));
    EXPECT_EQ(data.GetRemainGroups(false)->size(), 1u);
    EXPECT_EQ((*data.GetFinishedGroups(false))[0]->groupID, 3);

    events.clear();
    data.OnPaintRoom(RoomOf(4), PaintResultType::Success, {}, true);  // group 1 still has 2
    EXPECT_EQ(events, (std::vector<std::string>{"paint 4 0 finished=2"}));
    data.OnPaintRoom(RoomOf(2), PaintResultType::Success, {}, true);
    EXPECT_TRUE(data.IsFinishAll());
    EXPECT_EQ(data.CalculateTotalPaintProgress(), 1.0f);
    // painted in painting order
    const auto painted = (*data.GetFinishedGroups(false))[1]->paintedRooms;
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0]->roomID, 4);
    EXPECT_EQ(painted[1]->roomID, 2);
}

TEST_F(RuntimeDataTest, RestoresSilentlyRepeatsAndFailuresChangeNothing) {
    // With false as the last argument the lists change as usual, the finished group included, but
    // no event is raised.
    data.OnPaintRoom(RoomOf(7), PaintResultType::Success, {}, false);  // restore of a saved step
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(data.GetFinishedGroups(false)->size(), 1u);

    data.OnPaintRoom(RoomOf(7), PaintResultType::Success, {}, true);  // twice: nothing
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(data.GetFinishedRooms(false)->size(), 1u);

    data.OnPaintRoom(RoomOf(9), PaintResultType::Success, {}, true);  // not tracked
    EXPECT_TRUE(events.empty());

    // A failed attempt does raise the paint event, with its result, but moves nothing: the count
    // of 1 is still area 7.
    for (PaintResultType r : {PaintResultType::WrongColor, PaintResultType::AlreadyPaint}) {
        events.clear();
        data.OnPaintRoom(RoomOf(4), r, {}, true);
        EXPECT_EQ(events, (std::vector<std::string>{
                              "paint 4 " + std::to_string(static_cast<int>(r)) + " finished=1"}));
        EXPECT_FALSE(data.IsPainted(RoomOf(4)));
    }
}

TEST_F(RuntimeDataTest, ClonesAreIndependentAndLiveListsFollowPainting) {
    const auto copies = data.GetRemainGroups(true);
    const auto live = data.GetRemainGroups(false);
    const auto liveRooms = data.GetRemainRooms(false);
    const auto liveFinished = data.GetFinishedRooms(false);
    const auto liveFinishedGroups = data.GetFinishedGroups(false);
    const auto copiedRooms = data.GetRemainRooms(true);
    data.OnPaintRoom(RoomOf(4), PaintResultType::Success, {}, false);
    EXPECT_EQ((*copies)[0]->remainRooms.size(), 2u);
    EXPECT_EQ((*live)[0]->remainRooms.size(), 1u);
    // A held live list sees the area move; a copy does not.
    EXPECT_EQ(liveRooms->size(), 2u);
    ASSERT_EQ(liveFinished->size(), 1u);
    EXPECT_EQ((*liveFinished)[0]->roomID, 4);
    EXPECT_EQ(copiedRooms->size(), 3u);
    data.OnPaintRoom(RoomOf(7), PaintResultType::Success, {}, false);  // completes group 3
    EXPECT_EQ(live->size(), 1u);
    ASSERT_EQ(liveFinishedGroups->size(), 1u);
    EXPECT_EQ((*liveFinishedGroups)[0]->groupID, 3);
    // Clear empties the existing lists instead of putting new ones in their place, so whoever
    // holds a live list sees it become empty.
    data.Clear();
    EXPECT_TRUE(liveRooms->empty() && liveFinished->empty()) << "cleared in place";
    // each cloned list is its own set of objects
    EXPECT_NE((*copies)[0]->remainRooms[0], (*copies)[0]->allRooms[0]);
    EXPECT_EQ((*copies)[0]->remainRooms[0]->roomID, (*copies)[0]->allRooms[0]->roomID);
}

TEST_F(RuntimeDataTest, HighlightIsRememberedPerPicture) {
    // Starts as true so that the false below must have been written by the call. Group 5 is not in
    // this picture and is remembered all the same.
    bool before = true;
    data.OnHighlightRoomGroup(5, before);
    EXPECT_FALSE(before);
    data.OnHighlightRoomGroup(5, before);
    EXPECT_TRUE(before);
    data.Clear();
    data.OnHighlightRoomGroup(5, before);
    EXPECT_FALSE(before);
}

TEST(RuntimeDataProgressTest, ProgressCapsBelowOneUntilEveryAreaIsPainted) {
    PaintRuntimeData data;
    EXPECT_EQ(data.CalculateTotalPaintProgress(), 0.0f);  // before Initialize

    // 1000 one-pixel areas of one group, built directly
    PaintTextureData picture;
    auto group = std::make_shared<RoomGroup>();
    group->groupID = 1;
    for (int id = 0; id < 1000; ++id) {
        auto room = std::make_shared<Room>();
        room->roomID = id;
        room->groupID = 1;
        room->isValid = true;
        group->Add(room);
        picture.rooms.push_back(room);
    }
    picture.roomGroups.push_back(group);
    data.Initialize(picture);
    data.OnPaintRoom(*picture.rooms[0], PaintResultType::Success, {}, false);
    EXPECT_FLOAT_EQ(data.CalculateTotalPaintProgress(), 0.001f);
    // With 999 of 1000 areas painted the plain ratio is 0.999, but the result stops at 0.998. The
    // last area then gives exactly 1, so 1 can be read as complete.
    for (int id = 1; id < 999; ++id) {
        data.OnPaintRoom(*picture.rooms[id], PaintResultType::Success, {}, false);
    }
    EXPECT_FLOAT_EQ(data.CalculateTotalPaintProgress(), 0.998f);
    data.OnPaintRoom(*picture.rooms[999], PaintResultType::Success, {}, false);
    EXPECT_EQ(data.CalculateTotalPaintProgress(), 1.0f);
    data.Clear();
    EXPECT_EQ(data.CalculateTotalPaintProgress(), 0.0f);

    // two areas, one painted
    PaintTextureData two;
    // These areas were both painted in the first picture, yet start unpainted here: progress is
    // kept in data, not in Room. The rooms list of this picture stays empty, so tracking works
    // from the groups.
    two.roomGroups.push_back(std::make_shared<RoomGroup>());
    two.roomGroups[0]->groupID = 1;
    two.roomGroups[0]->Add(picture.rooms[0]);
    two.roomGroups[0]->Add(picture.rooms[1]);
    data.Initialize(two);
    data.OnPaintRoom(*picture.rooms[1], PaintResultType::Success, {}, false);
    EXPECT_FLOAT_EQ(data.CalculateTotalPaintProgress(), 0.5f);

    // no colour group at all: finished at once, progress 0
    PaintTextureData empty;
    // Initialize replaces the earlier state even without Clear. With nothing to paint, IsFinishAll
    // is true while progress is 0, so one can't be derived from the other.
    data.Initialize(empty);
    EXPECT_TRUE(data.IsFinishAll());
    EXPECT_EQ(data.CalculateTotalPaintProgress(), 0.0f);
}

}  // namespace
}  // namespace Tintwork
