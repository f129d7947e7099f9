// Every picture we ship or serve can be painted at the zoom it opens with, by a player whose
// taps land a finger's width off: the smallest areas of each picture are tapped around their
// centre, not on it, through the real pan-and-zoom control, and each must end up painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "game/common/UIResponse.h"
#include "paint/file/ImageDataParser.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "support/PaintTestSupport.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// About 1.5 mm on a phone whose screen is 648 pixels across: how far off a careful finger
// lands.
constexpr float kFingerError = 14.0f;
// The smallest areas of each picture that are tried.
constexpr size_t kSmallestAreas = 6;

struct PictureFile {
    std::string id;
    std::filesystem::path path;
};
void PrintTo(const PictureFile& file, std::ostream* os) {
    *os << file.id;
}

// The packed pictures and the served ones kept in the repository.
std::vector<PictureFile> AllPictures() {
    std::vector<PictureFile> files;
    const std::filesystem::path source =
        std::filesystem::path(HUEBERRY_TEST_FIXTURES_DIR).parent_path().parent_path();
    const std::pair<std::filesystem::path, std::string> folders[] = {
        {source / "resources" / "ImageDatas", ".pdata"},
        {source / "content" / "server-pictures", ".npic"},
    };
    for (const auto& [folder, extension] : folders) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().extension() == extension) {
                files.push_back({entry.path().stem().string(), entry.path()});
            }
        }
    }
    std::sort(files.begin(), files.end(),
              [](const PictureFile& a, const PictureFile& b) { return a.id < b.id; });
    return files;
}

class SmallAreaTapTest : public render_tests::RenderTest,
                         public testing::WithParamInterface<PictureFile> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        Testing::UseStorageFolder(folder.Path());
        const auto bytes = engine::Files::ReadAll(GetParam().path);
        ASSERT_TRUE(bytes.has_value()) << GetParam().path;
        imageData = std::shared_ptr<const ImageData>(ImageDataParser::ToImageData(*bytes));
        ASSERT_NE(imageData, nullptr) << GetParam().path;
        controller = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(controller, nullptr);
        PaintSceneBuilder::AddViewComponents(controller);
    }

    void Open() {
        bool ready = false;
        controller->Show();
        controller->SetConfig(imageData, GetParam().id);
        controller->StartPaint([&] { ready = true; });
        ASSERT_TRUE(testing_support::FramesUntil([&] { return ready; }, kDt));
        ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);
        Frames(30);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::Frame(kDt);
        }
    }
    // A short press and release at one point, then time for the fill to show.
    static void Tap(engine::Vector2 p) {
        engine::Input::InjectPointerDown(p);
        Frames(2);
        engine::Input::InjectPointerUp(p);
        Frames(40);
    }
    static void SelectGroup(int groupID) {
        ClickColorBlockArgs args;
        args.groudId = groupID;
        UIResponse::onClickColorBlock.Raise(args);
        Frames(2);
    }
    engine::Vector2 CentreOnScreen(const Room& room) const {
        const PaintTextureData* data = controller->GetCurrentPaintTextureData();
        const int gx = data->gridData->GetGX(room.centerGrid);
        const int gy = data->gridData->GetGY(room.centerGrid);
        const engine::Vector2 a = controller->GridPosToScreenPos(gx, gy);
        const engine::Vector2 b = controller->GridPosToScreenPos(gx + 1, gy + 1);
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }

    engine_test::TempFolder folder;
    std::shared_ptr<const ImageData> imageData;
    PaintController* controller = nullptr;
};

TEST_P(SmallAreaTapTest, TheSmallestAreasArePaintedByTapsAFingerWidthOff) {
    Open();
    const PaintTextureData* data = controller->GetCurrentPaintTextureData();
    ASSERT_NE(data, nullptr);
    std::vector<const Room*> rooms;
    for (const RoomPtr& room : data->rooms) {
        if (room->CanPaint() && room->groupID > 0) {
            rooms.push_back(room.get());
        }
    }
    ASSERT_FALSE(rooms.empty());
    std::stable_sort(rooms.begin(), rooms.end(), [](const Room* a, const Room* b) {
        return a->centerGridRadius < b->centerGridRadius;
    });
    rooms.resize(std::min(rooms.size(), kSmallestAreas));

    for (const Room* room : rooms) {
        SCOPED_TRACE("area " + std::to_string(room->roomID) + " of radius " +
                     std::to_string(room->centerGridRadius) + " px");
        SelectGroup(room->groupID);
        const engine::Vector2 centre = CentreOnScreen(*room);
        // Around the centre, each tap a finger's error off in a new direction, until the area
        // is painted; a tap may first fill a nearer area of the same colour.
        for (int k = 0; k < 8 && !controller->runtimeData().IsPainted(*room); ++k) {
            const float angle = static_cast<float>(k) * 3.14159265f / 4.0f;
            const size_t before = controller->runtimeData().finishedRooms().size();
            Tap({centre.x + kFingerError * std::cos(angle),
                 centre.y + kFingerError * std::sin(angle)});
            EXPECT_GT(controller->runtimeData().finishedRooms().size(), before)
                << "a tap " << kFingerError << " px off painted nothing (direction " << k << ")";
        }
        EXPECT_TRUE(controller->runtimeData().IsPainted(*room));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, SmallAreaTapTest, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<PictureFile>& p) { return p.param.id; });

}  // namespace
}  // namespace Tintwork
