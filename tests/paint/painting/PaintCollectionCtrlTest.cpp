// The collectable items of a seasonal event picture, beside the real paint controller: a small
// hand-made picture whose metadata carries collection and key items, a seasonal event day
// stored on the device that lists it, and the player save that records the finds.
#include "paint/painting/PaintCollectionCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "support/PaintFixturePicture.h"
#include "data/DataManager.h"
#include "data/dynamic/DynamicDataManager.h"
#include "support/TempFolder.h"
#include "engine/codec/Zip.h"
#include "engine/core/Time.h"
#include "engine/files/Paths.h"
#include "game/common/FileHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

using Testing::FixtureArea;
using Testing::MakePicture;
using Result = PaintCheckResult::Result;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kEventPic = "xmas_pic";
constexpr const char* kPlainPic = "plain_pic";

// Five one-cell areas in a row: a=0, b=1, c=2, d=3, e=4.
const std::vector<std::string> kMap = {
    "###########",
    "#a#b#c#d#e#",
    "###########",
};
const std::map<char, FixtureArea> kAreas = {
    {'a', {0, 1, {220, 30, 30, 255}}}, {'b', {1, 1, {220, 30, 30, 255}}},
    {'c', {2, 2, {30, 200, 40, 255}}}, {'d', {3, 3, {40, 60, 220, 255}}},
    {'e', {4, 3, {40, 60, 220, 255}}},
};

std::shared_ptr<const ImageData> ItemsPicture() {
    auto data = std::make_shared<ImageData>();
    data->metaData.itemDatas = {
        {"bell", "Collection", {0, 1}, 1, 1}, {"star", "Collection", {2}, 5, 1},
        {"owned", "Collection", {4}, 9, 1},   {"door", "Key", {3, 42}, 7, 1},  // 42 names no area
        {"empty", "Collection", {}, 0, 0},    {"ribbon", "Ribbon", {4}, 9, 1},
    };
    return data;
}

std::shared_ptr<PaintTextureData> Analysed() {
    auto picture = MakePicture(kMap, kAreas);
    const int w = picture->width, h = picture->height;
    engine::Texture2D* line =
        engine::Texture2D::Create(w, h, engine::TextureFormat::Alpha8, false, "line");
    line->LoadRawTextureData(picture->gridData->lineFactors);
    line->Apply(false, false);
    picture->lineTexture = std::make_shared<EnginePaintTexture>(line, true);
    picture->isNewLineTex = true;
    return picture;
}

struct Announced {
    PaintCollectionNewItemArgs args;
    int frame = 0;
};

class PaintCollectionCtrlTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        engine::Paths::SetPersistentDataPath(folder.Path());
        for (const auto& dir : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(dir);
        }
        StoreEventDay();
        auto* data = FD::DataManager::Instance();
        ASSERT_NE(data, nullptr);
        data->playerDataProxy()->Load();
        ASSERT_NE(data->playerDataProxy()->saveData(), nullptr);

        controller = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(controller, nullptr);
        collection = controller->gameObject()->AddComponent<PaintCollectionCtrl>();
        auto id = GameResponse::Paint::onPaintCollectionNewItem.Add(
            [this](PaintCollectionNewItemArgs& args) {
                announced.push_back({args, engine::Time::frameCount()});
            });
        unsubscribe.push_back([id] { GameResponse::Paint::onPaintCollectionNewItem.Remove(id); });
    }
    void TearDown() override {
        for (auto& remove : unsubscribe)
            remove();
        RenderTest::TearDown();
    }

    // The seasonal event as downloaded earlier: one day listing the event picture.
    static void StoreEventDay() {
        const std::string json = R"({
          "Christmas": [{"c_id": 1, "c_christmasId": "day_x", "c_pic_name": "xmas_pic",
                         "c_order": 1, "c_collection": "bell|star|owned", "c_key": "door"}],
          "ChristmasPicture": [{"c_id": 1, "c_name": "xmas_pic", "c_class": "Christmas"}]
        })";
        auto zip = engine::Zip::CreateSingleEntry(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()),
            "christmas.json", 6, 0);
        ASSERT_TRUE(zip);
        ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Christmas", *zip));
        auto& proxy = FD::DynamicDataManager::Instance()->christmasDataProxy();
        proxy.Load();
        ASSERT_NE(proxy.GetChristmasConfig_FromPic(kEventPic), nullptr);
    }

    void Open(const std::string& picNameID) {
        bool ready = false;
        picture = Analysed();
        controller->Show();
        controller->SetConfig(ItemsPicture(), picNameID);
        controller->StartPaintAnalysed(picture, picNameID, [&] { ready = true; });
        for (int i = 0; i < 5 && !ready; ++i)
            engine::Application::Frame(kDt);
        ASSERT_TRUE(ready);
        engine::Application::Frame(kDt);
    }
    void Close() {
        controller->SavePicDataIfNeed();
        controller->ResetPaint();
    }

    const Room& RoomOf(int id) const { return *picture->GetRoom(id); }
    // A tap's painting of an area with the given result, then one frame.
    void Paint(int roomID, Result result = Result::Success) {
        const Room& room = RoomOf(roomID);
        const GridCoreData& grid = *picture->gridData;
        controller->PaintRoom(PaintCheckResult(&room, grid.GetGX(room.centerGrid),
                                               grid.GetGY(room.centerGrid), result),
                              false, true, true, true, true);
        engine::Application::Frame(kDt);
    }
    std::vector<int> RecordedRooms() const {
        std::vector<int> ids;
        for (const auto& step : *controller->recorder().GetResult().steps)
            ids.push_back(step.roomID);
        return ids;
    }
    static std::vector<std::string> Names(
        const std::vector<PaintCollectionCtrl::CollectionItemInfo>& items) {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item.itemName);
        return names;
    }
    // Seconds from now until the controller marks the picture finished (-1: not in 5 s).
    double SecondsUntilFinished() {
        const double start = engine::Time::time();
        for (int i = 0; i < 300; ++i) {
            if (controller->CurrentState() == PaintController::State::Finished)
                return engine::Time::time() - start;
            engine::Application::Frame(kDt);
        }
        return -1;
    }

    engine_test::TempFolder folder;
    PaintController* controller = nullptr;
    PaintCollectionCtrl* collection = nullptr;
    std::shared_ptr<PaintTextureData> picture;
    std::vector<Announced> announced;
    std::vector<std::function<void()>> unsubscribe;
};

TEST_F(PaintCollectionCtrlTest, EventPictureTracksItsItemsAndPaintsItsKeysAtOpen) {
    Open(kEventPic);
    EXPECT_TRUE(collection->shouldCheckCollection());
    ASSERT_TRUE(collection->christmasConfig());
    EXPECT_EQ(collection->christmasConfig()->configID, "day_x");
    // Records without areas and of other types are left out.
    EXPECT_EQ(Names(collection->itemCollectionList()),
              (std::vector<std::string>{"bell", "star", "owned"}));
    ASSERT_EQ(collection->itemKeyList().size(), 1u);
    EXPECT_EQ(collection->itemKeyList()[0].itemName, "door");
    EXPECT_EQ(collection->itemCollectionList()[0].remainRoomIds, (std::vector<int>{0, 1}));

    // The key's existing area is painted, counted and recorded; the missing id is skipped.
    EXPECT_TRUE(controller->runtimeData().IsPainted(RoomOf(3)));
    EXPECT_EQ(RecordedRooms(), std::vector<int>{3});
    EXPECT_TRUE(controller->IsPaintDirty());
    EXPECT_TRUE(announced.empty()) << "keys are never announced";

    // Saved as a step: opening again restores it instead of painting it a second time.
    Close();
    EXPECT_FALSE(collection->shouldCheckCollection());
    EXPECT_TRUE(collection->itemCollectionList().empty());
    auto saved = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kEventPic);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Steps().size(), 1u);
    EXPECT_EQ(saved->Steps()[0].roomID, 3);
    Open(kEventPic);
    EXPECT_TRUE(controller->runtimeData().IsPainted(RoomOf(3)));
    EXPECT_EQ(RecordedRooms(), std::vector<int>{3});
    EXPECT_FALSE(controller->IsPaintDirty());
}

TEST_F(PaintCollectionCtrlTest, FoundItemIsAnnouncedOnceAtTheNextLateStep) {
    Open(kEventPic);
    Paint(0);
    EXPECT_TRUE(announced.empty()) << "one of two areas";
    const int tapFrame = engine::Time::frameCount();
    const Room& b = RoomOf(1);
    controller->PaintRoom(PaintCheckResult(&b, 3, 1, Result::Success), false, true, true, true,
                          true);
    EXPECT_TRUE(collection->isCollectionDirty());
    EXPECT_TRUE(announced.empty()) << "not inside the tap";
    engine::Application::Frame(kDt);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].frame, tapFrame + 1);
    const PaintCollectionNewItemArgs& args = announced[0].args;
    EXPECT_EQ(args.configID, "day_x");
    EXPECT_EQ(args.collectedItemName, "bell");
    const engine::Vector3 world = controller->GridPosToWorldPos(1, 1);
    EXPECT_NEAR(args.itemWorldPos.x, world.x, 1e-5);
    EXPECT_NEAR(args.itemWorldPos.y, world.y, 1e-5);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    EXPECT_NEAR(args.itemScreenPos.x, screen.x, 1e-3);
    EXPECT_NEAR(args.itemScreenPos.y, screen.y, 1e-3);
    EXPECT_TRUE(
        FD::DataManager::Instance()->playerDataProxy()->IsChristmasCollectionsHasGet("bell"));
    EXPECT_EQ(Names(collection->finishedItemCollectionList()), std::vector<std::string>{"bell"});
    EXPECT_EQ(collection->state(), PaintCollectionCtrl::State::None)
        << "areas remain: the finish is not held";

    // Painting the same areas again, and later taps elsewhere, never announce it again.
    Paint(1);
    Paint(0);
    Frames(3);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PaintCollectionCtrlTest, TapResultsOtherThanSuccessLeaveTheItemsAlone) {
    Open(kEventPic);
    for (const Result result : {Result::WrongColor, Result::AlreadyPaint}) {
        SCOPED_TRACE(static_cast<int>(result));
        Paint(2, result);
        Frames(2);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(collection->itemCollectionList()[1].itemName, "star");
        EXPECT_EQ(collection->itemCollectionList()[1].remainRoomIds, std::vector<int>{2});
    }
    Paint(2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].args.collectedItemName, "star");
}

TEST_F(PaintCollectionCtrlTest, ItemTheyAlreadyOwnIsNotTrackedAgain) {
    FD::DataManager::Instance()->playerDataProxy()->saveData()->christmasData->AddCollections(
        "day_x", std::vector<std::string>{"owned"});
    Open(kEventPic);
    EXPECT_EQ(Names(collection->itemCollectionList()), (std::vector<std::string>{"bell", "star"}));
    Paint(4);
    Frames(2);
    EXPECT_TRUE(announced.empty());
}

TEST_F(PaintCollectionCtrlTest, ItemCompletingThePictureHoldsItsFinish) {
    struct Case {
        const char* name;
        const char* picNameID;
        std::vector<int> order;  // the last completes the picture
        bool held;
    };
    const Case cases[] = {
        // 4 is "owned" here: the last tap completes "bell", which also ends the picture.
        {"event picture, last area ends an item", kEventPic, {2, 4, 0, 1}, true},
        // "star" was found earlier; the last area belongs to no item still to find.
        {"event picture, last area in no item", kEventPic, {2, 0, 1, 4}, false},
        {"picture outside the event", kPlainPic, {2, 3, 4, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        std::filesystem::remove_all(folder.Path() / "PicSave");
        std::filesystem::create_directories(folder.Path() / "PicSave");
        auto& christmas = FD::DataManager::Instance()->playerDataProxy()->saveData()->christmasData;
        christmas = MyChristmasData{};
        christmas->AddCollections("day_x", std::vector<std::string>{"owned"});
        Open(c.picNameID);
        const bool inEvent = c.picNameID == std::string(kEventPic);
        EXPECT_EQ(collection->shouldCheckCollection(), inEvent);
        EXPECT_EQ(controller->runtimeData().IsPainted(RoomOf(3)), inEvent) << "the key area";
        for (size_t i = 0; i + 1 < c.order.size(); ++i)
            Paint(c.order[i]);
        const size_t before = announced.size();
        const Room& last = RoomOf(c.order.back());
        const GridCoreData& grid = *picture->gridData;
        controller->PaintRoom(PaintCheckResult(&last, grid.GetGX(last.centerGrid),
                                               grid.GetGY(last.centerGrid), Result::Success),
                              false, true, true, true, true);
        const double seconds = SecondsUntilFinished();
        ASSERT_GE(seconds, 0);
        if (c.held) {
            EXPECT_EQ(announced.size(), before + 1);
            EXPECT_GE(seconds, PaintCollectionCtrl::kItemFinishHoldSeconds);
            EXPECT_LT(seconds, PaintCollectionCtrl::kItemFinishHoldSeconds + 0.3);
        } else {
            EXPECT_EQ(announced.size(), before);
            EXPECT_LT(seconds, 0.3);
        }
        EXPECT_EQ(collection->state(), PaintCollectionCtrl::State::None);
        Frames(10);
        controller->ResetPaint();
    }
}

}  // namespace
}  // namespace Tintwork
