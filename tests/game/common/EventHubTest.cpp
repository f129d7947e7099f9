/*
 * Checks the process-wide events through which parts of the game notify each other, along with the
 * records they carry. Handlers are added by object and member function, by lambda with an id, or
 * weakly through a component, and a raise runs them in the order they were added. What a handler
 * can change depends on how it takes the record: by reference all handlers share one object, by
 * value each has its own. Events outlive the tests, so handlers that capture locals have to be
 * removed before a test ends. The last tests cover starting values and the record made from a
 * clicked thumbnail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tintwork;

// A listener the way the game's managers write them: member handlers added by identity.
struct PaletteListener {
    std::vector<int> heard;
    // Keeps every value in order of arrival, so a test can see how often the handler ran as well
    // as what it was given.
    void OnClickColorBlock(ClickColorBlockArgs& args) { heard.push_back(args.groudId); }
};

// Builds a record with only the picture id set, leaving the other fields at their defaults.
EnterTintworkArgs EnterFor(std::string picId) {
    EnterTintworkArgs args;
    args.nameId = std::move(picId);
    return args;
}

class EventHubTest : public testing_support::EngineTest {
protected:
    // The hub is process-wide and never cleared by the game; every test must leave the
    // events it used as it found them, which is itself the check that removal works.
    void TearDown() override {
        // Covers the events named here. The tests that use other events, such as onPaintRoom,
        // clean up or check those themselves.
        EXPECT_EQ(UIResponse::onClickColorBlock.Count(), 0u);
        EXPECT_EQ(UIResponse::onEnterTintwork.Count(), 0u);
        EXPECT_EQ(GameResponse::Paint::onPaintInitProcess.Count(), 0u);
        EXPECT_EQ(GameResponse::Paint::onZoomChanged.Count(), 0u);
        EXPECT_EQ(UIResponse::onLoadingViewClickBackBtn.Count(), 0u);
        testing_support::EngineTest::TearDown();
    }
};

TEST_F(EventHubTest, SameHandlerTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    PaletteListener listener;
    UIResponse::onClickColorBlock.Add(&listener, &PaletteListener::OnClickColorBlock);
    // A second Add of the same pair is a new entry, not a duplicate to be ignored, so one raise
    // with 4 is heard as 4, 4.
    UIResponse::onClickColorBlock.Add(&listener, &PaletteListener::OnClickColorBlock);

    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{false, 4});
    EXPECT_EQ(listener.heard, (std::vector<int>{4, 4}));

    // Takes out one of the two equal entries and returns true. The raise with 7 is then heard
    // once.
    EXPECT_TRUE(
        UIResponse::onClickColorBlock.Remove(&listener, &PaletteListener::OnClickColorBlock));
    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{false, 7});
    EXPECT_EQ(listener.heard, (std::vector<int>{4, 4, 7}));

    EXPECT_TRUE(
        UIResponse::onClickColorBlock.Remove(&listener, &PaletteListener::OnClickColorBlock));
    // Removing a handler that is not in the list does nothing.
    EXPECT_FALSE(
        UIResponse::onClickColorBlock.Remove(&listener, &PaletteListener::OnClickColorBlock));
    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{false, 9});
    // Still three values: the raise with 9 reached nobody.
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST_F(EventHubTest, RemovingByIdentityTakesOnlyThatOwnersHandler) {
    PaletteListener a;
    PaletteListener b;
    // Both listeners register the same member function, so only the object pointer tells the
    // entries apart when one is removed.
    UIResponse::onClickColorBlock.Add(&a, &PaletteListener::OnClickColorBlock);
    UIResponse::onClickColorBlock.Add(&b, &PaletteListener::OnClickColorBlock);
    UIResponse::onClickColorBlock.Remove(&a, &PaletteListener::OnClickColorBlock);

    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{true, 2});
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(b.heard, (std::vector<int>{2}));
    UIResponse::onClickColorBlock.Remove(&b, &PaletteListener::OnClickColorBlock);
}

TEST_F(EventHubTest, RaiseInProgressCallsTheListAsItWasWhenItBegan) {
    std::vector<std::string> calls;
    // Both ids are declared ahead of the handlers because the first handler captures them by
    // reference. The value of second is assigned only after that handler has been added, but
    // before anything is raised.
    engine::HandlerId late = 0;
    engine::HandlerId second = 0;
    engine::HandlerId first = UIResponse::onEnterTintwork.Add([&](EnterTintworkArgs& args) {
        calls.push_back("first:" + args.nameId);
        // Subscribing and unsubscribing from inside a handler.
        late = UIResponse::onEnterTintwork.Add(
            [&](EnterTintworkArgs& a) { calls.push_back("late:" + a.nameId); });
        // Removing the second handler while the raise is under way does not keep it from being
        // called this time. It is gone from the next raise on.
        UIResponse::onEnterTintwork.Remove(second);
    });
    second = UIResponse::onEnterTintwork.Add(
        [&](EnterTintworkArgs& args) { calls.push_back("second:" + args.nameId); });

    Hub::Raise(UIResponse::onEnterTintwork, EnterFor("pic_1"));
    // The handler added during the raise is missing here, as the raise works through the list it
    // started with.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:pic_1", "second:pic_1"}));

    // Has to go before the next raise, or it would run again and add another late handler whose id
    // would overwrite the one kept for removal.
    UIResponse::onEnterTintwork.Remove(first);
    calls.clear();
    Hub::Raise(UIResponse::onEnterTintwork, EnterFor("pic_2"));
    EXPECT_EQ(calls, (std::vector<std::string>{"late:pic_2"}));
    UIResponse::onEnterTintwork.Remove(late);
}

TEST_F(EventHubTest, RaisingWithoutSubscribersDoesNothing) {
    ASSERT_FALSE(UIResponse::onEnterTintwork.HasListeners());
    // Captures the log around the raise to show that an event without listeners is normal and
    // leaves no message.
    engine::LogCapture cap;
    Hub::Raise(UIResponse::onEnterTintwork, EnterFor("pic_1"));
    EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(EventHubTest, HandlerExceptionIsLoggedAndLaterHandlersStillRun) {
    engine::LogCapture cap;
    std::vector<PaintInitProcessArgs::ProcessPhase> heard;
    // The throwing handler is added first on purpose: only then does the second one being called
    // show that the raise carried on after the exception.
    auto thrower = GameResponse::Paint::onPaintInitProcess.Add(
        [](PaintInitProcessArgs&) { throw std::runtime_error("listener broke"); });
    auto hearer = GameResponse::Paint::onPaintInitProcess.Add(
        [&](PaintInitProcessArgs& args) { heard.push_back(args.phase); });

    Hub::Raise(GameResponse::Paint::onPaintInitProcess,
               PaintInitProcessArgs{PaintInitProcessArgs::ProcessPhase::ProcessTexture});

    EXPECT_EQ(heard, (std::vector{PaintInitProcessArgs::ProcessPhase::ProcessTexture}));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "listener broke"));
    GameResponse::Paint::onPaintInitProcess.Remove(thrower);
    GameResponse::Paint::onPaintInitProcess.Remove(hearer);
}

TEST_F(EventHubTest, SharedRecordIsOneObjectForEveryHandler) {
    // The loading screen's back button: the game flow answers through the record's callback.
    bool replied = false;
    bool answer = false;
    // Added before the reader, so the changed name is already in the record when the reader gets
    // it.
    auto writer = UIResponse::onLoadingViewClickBackBtn.Add([](LoadingViewClickBackBtnArgs& args) {
        // The reply is optional, and calling an empty std::function would throw, so it is tested
        // first.
        if (args.onResultReply) {
            args.onResultReply(true);
        }
        args.picNameID += "+seen";
    });
    std::string seenBySecond;
    auto reader = UIResponse::onLoadingViewClickBackBtn.Add(
        [&](LoadingViewClickBackBtnArgs& args) { seenBySecond = args.picNameID; });

    LoadingViewClickBackBtnArgs args;
    args.picNameID = "pic_9";
    args.onResultReply = [&](bool ok) {
        replied = true;
        answer = ok;
    };
    // Raised with a named record, so the changes made by the handlers can be read from it
    // afterwards. A temporary, as used elsewhere, would be gone.
    UIResponse::onLoadingViewClickBackBtn.Raise(args);
    EXPECT_TRUE(replied);
    EXPECT_TRUE(answer);
    EXPECT_EQ(seenBySecond, "pic_9+seen");
    EXPECT_EQ(args.picNameID, "pic_9+seen");

    // An empty reply callback is allowed: the hearer still runs and replies to nobody.
    seenBySecond.clear();
    Hub::Raise(UIResponse::onLoadingViewClickBackBtn, LoadingViewClickBackBtnArgs{"pic_3", {}});
    EXPECT_EQ(seenBySecond, "pic_3+seen");

    UIResponse::onLoadingViewClickBackBtn.Remove(writer);
    UIResponse::onLoadingViewClickBackBtn.Remove(reader);
}

TEST_F(EventHubTest, ValueRecordIsCopiedForEachHandler) {
    std::vector<float> seen;
    // This handler takes its record by value, unlike the handlers above that take a reference.
    auto first = GameResponse::Paint::onZoomChanged.Add([&](ZoomChangedArgs args) {
        seen.push_back(args.curSize);
        args.curSize = 100;  // changes only this handler's copy
    });
    auto second = GameResponse::Paint::onZoomChanged.Add(
        [&](ZoomChangedArgs args) { seen.push_back(args.curSize); });
    GameResponse::Paint::onZoomChanged.Raise(ZoomChangedArgs{1.5f, 1.0f, 4.0f});
    // The second handler still sees 1.5 and not 100, although it runs after the first has
    // overwritten its own copy.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 1.5f}));
    GameResponse::Paint::onZoomChanged.Remove(first);
    GameResponse::Paint::onZoomChanged.Remove(second);
}

// A painting-scene component that hears while it lives.
class RoomCounter : public engine::Component {
public:
    int rooms = 0;
    void OnPaintRoom(PaintRoomArgs&) { ++rooms; }
};

TEST_F(EventHubTest, WeakHandlerOfADestroyedComponentNoLongerRuns) {
    engine::GameObject* go = engine::GameObject::Create("counter");
    RoomCounter* counter = go->AddComponent<RoomCounter>();
    // A weak entry is tied to the component's lifetime, so there is no id to keep and no Remove at
    // the end of the test.
    GameResponse::Paint::onPaintRoom.AddWeak(counter, &RoomCounter::OnPaintRoom);

    Hub::Raise(GameResponse::Paint::onPaintRoom, PaintRoomArgs{});
    // Shows that the weak handler does run while the component lives; without this the later
    // silence would prove nothing.
    EXPECT_EQ(counter->rooms, 1);

    engine::DestroyImmediate(go);
    Frames(1);
    // Checked without any removal by hand: destroying the object is enough for the event to report
    // no listeners.
    EXPECT_FALSE(GameResponse::Paint::onPaintRoom.HasListeners());
    Hub::Raise(GameResponse::Paint::onPaintRoom, PaintRoomArgs{});  // must not touch freed memory
    EXPECT_EQ(GameResponse::Paint::onPaintRoom.Count(), 0u);
}

TEST_F(EventHubTest, AssigningTheSimpleLoadListenerReplacesEveryEarlierOne) {
    int stale = 0;
    int overlay = 0;
    GameResponse::Load::onSimpleLoadProgress.Add([&](SimpleLoadProgressArgs&) { ++stale; });
    // Clear followed by Add is how a single listener is assigned: it drops every handler already
    // there, whoever added it. The first handler therefore needs no removal of its own.
    GameResponse::Load::onSimpleLoadProgress.Clear();
    auto id =
        GameResponse::Load::onSimpleLoadProgress.Add([&](SimpleLoadProgressArgs&) { ++overlay; });
    Hub::Raise(GameResponse::Load::onSimpleLoadProgress, SimpleLoadProgressArgs{0.5f});
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(overlay, 1);
    GameResponse::Load::onSimpleLoadProgress.Remove(id);
}

// These defaults are relied on by code that fills in only some of the fields, so a record without
// an id carries -1 and not 0.
TEST(EventHubPayloads, ConstructorDefaultsThatDifferFromZero) {
    EnterTintworkArgs enter;
    EXPECT_TRUE(enter.canShowInterstitialAD);
    EXPECT_FALSE(enter.isTopBanner);
    EXPECT_EQ(enter.paintStartFrom, PaintStartFrom::Gallery);
    EXPECT_EQ(enter.enterGameType, EnterTintworkArgs::EnterGameType::Normal);
    EXPECT_TRUE(enter.picClassName.empty());

    EXPECT_EQ(CollectMissionRewardArgs{}.id, -1);
    EXPECT_FALSE(CollectMissionRewardArgs{}.isSuccess);
    EXPECT_EQ(CollectActivityRewardBoxArgs{}.id, -1);
    // The field multiples starts at 1 in this record but at 0 in ActivityRewardArgs below, so the
    // two cannot be swapped without setting it.
    EXPECT_EQ(CollectActivityRewardBoxArgs{}.multiples, 1);
    EXPECT_TRUE(ClickPictureArgs{}.topBannerTitle.empty());
    EXPECT_TRUE(DetailViewShowArgs{}.topBannerTitle.empty());

    // The rest start at zero, false and none.
    EXPECT_EQ(ActivityRewardArgs{}.multiples, 0);
    EXPECT_EQ(PaintRoomArgs{}.runtimeData, nullptr);
    EXPECT_EQ(ExitPaintArgs{}.runtimeData, nullptr);
    EXPECT_FALSE(static_cast<bool>(ClickHelpGameArgs{}.onPlayVideo));
    EXPECT_EQ(HighlightRoomGroupChangedArgs{}.type,
              HighlightRoomGroupChangedArgs::ChangeType::Show);
}

// These variables are shared by the whole process, so the test holds only while no earlier test in
// the same run has left one of them changed.
TEST(EventHubState, SharedInterfaceStateStartsAtItsInitialValues) {
    EXPECT_EQ(UIResponse::clickPaintedArgs, nullptr);
    EXPECT_EQ(UIResponse::activityClass, nullptr);
    EXPECT_TRUE(UIResponse::_gamePic.empty());
    EXPECT_EQ(UIResponse::isPlayTween, -1);
    EXPECT_TRUE(UIResponse::chooseTweenIsFinish);
    EXPECT_EQ(UIResponse::refreshViewName, RefreshViewName::topbanner);
    EXPECT_TRUE(UIResponse_KW::IsCanClickPicItem);
    EXPECT_TRUE(UIResponse_KW::IsCanClick);
    EXPECT_FALSE(UIResponse_KW::IsClickPaintAll);
    EXPECT_STREQ(UIResponse_KW::ImgResPrefix_pictureListTitle, "icon_tag_typelist_");
}

// A thumbnail as the hub sees it.
class FakeCell : public IPictureCell {
public:
    engine::Vector3 worldPos;
    std::string id;
    engine::GameObject* object = nullptr;
    // The three getters return whatever the test put in the fields, so no real list or image is
    // needed.
    engine::Vector3 GetImageWorldPosition() const override { return worldPos; }
    std::string GetPicNameID() const override { return id; }
    engine::GameObject* GetCellGameObject() const override { return object; }
};

// Only brings up the engine, which the tests need for creating and destroying game objects.
class ClickPaintedArgsTest : public testing_support::EngineTest {};

TEST_F(ClickPaintedArgsTest, CopiesTheCellAndOutlivesItsObject) {
    FakeCell cell;
    cell.worldPos = {1, 2, 3};
    cell.id = "pic_5";
    cell.object = engine::GameObject::Create("thumb");

    // Reads everything it needs from the cell at construction, so the record does not depend on
    // the cell afterwards.
    ClickPaintedArgs args(&cell, "gallery");
    EXPECT_EQ(args.pos, engine::Vector3(1, 2, 3));
    EXPECT_EQ(args.nameId, "pic_5");
    // The object is held through a handle, unlike the id, which is plain text. Its Get has to be
    // asked each time, because the answer can change.
    EXPECT_EQ(args.go.Get(), cell.object);
    EXPECT_EQ(args.fromViewName, "gallery");
    EXPECT_EQ(args.activityType, ActivityType::normal);

    // The record is kept in the shared state after the list is gone.
    engine::DestroyImmediate(cell.object);
    Frames(1);
    // After the thumbnail is destroyed the handle answers null instead of a dangling pointer, so
    // users of a kept record must check it.
    EXPECT_EQ(args.go.Get(), nullptr);
}

TEST_F(ClickPaintedArgsTest, WithoutACellOnlyTheViewNameIsSet) {
    // A null cell is accepted: the view name is still stored, and the position, id and object keep
    // their empty defaults.
    ClickPaintedArgs args(nullptr, "mine");
    EXPECT_EQ(args.fromViewName, "mine");
    EXPECT_TRUE(args.nameId.empty());
    EXPECT_EQ(args.pos, engine::Vector3());
    EXPECT_EQ(args.go.Get(), nullptr);
}

}  // namespace
