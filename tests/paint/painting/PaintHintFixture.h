#pragma once
// The paint controller on its picture object with a small hand-made picture ready to paint, a
// scripted ad host, loaded player data, a stand-in pan-and-zoom control and an analytics
// recorder: the scene the painting helps and the painting listener work in.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/PaintFixturePicture.h"
#include "data/DataManager.h"
#include "support/TempFolder.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GlobalData.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "platform/AdManager.h"
#include "support/RenderFixture.h"
#include "support/AnalyticsRecorder.h"
#include "support/FakeAdBridge.h"

namespace Tintwork::Testing {

// Records focus requests; can pretend a focus or reset animation runs.
class FakeDragCtrl final : public engine::Component, public IPaintDragCtrl {
public:
    void SetOnPressUp(std::function<void(engine::Vector2)>) override {}
    void TweenFocus(engine::Vector3 localPos, float radius) override {
        focused.push_back(localPos);
        lastRadius = radius;
    }
    void TweenResetView() override {}
    void DoReset() override {}
    bool IsFocusing() const override { return focusing; }
    bool IsResetting() const override { return resetting; }

    std::vector<engine::Vector3> focused;
    float lastRadius = 0;
    bool focusing = false;
    bool resetting = false;
};

// 32 x 32. Scaled by 4 the picture spans -20..20, so only its middle (about cells 12..20
// across, 9..23 up) is on the screen.
//   group 1: area 0 small in a corner (off screen), area 1 large in the middle (on screen)
//   group 2: areas 2 and 3 of equal size, both off screen
//   group 3: area 4 larger, area 5 smaller, both off screen
inline std::vector<std::string> HelpMap() {
    std::vector<std::string> rows(32, std::string(32, '#'));
    auto box = [&](int x0, int r0, int w, int h, char c) {
        for (int r = r0; r < r0 + h; ++r)
            for (int x = x0; x < x0 + w; ++x)
                rows[r][x] = c;
    };
    box(1, 1, 2, 2, 'a');
    box(13, 13, 6, 6, 'b');
    box(25, 1, 3, 3, 'c');
    box(25, 27, 3, 3, 'd');
    box(5, 27, 3, 3, 'f');
    box(1, 27, 2, 2, 'e');
    return rows;
}
inline const std::map<char, FixtureArea>& HelpAreas() {
    static const std::map<char, FixtureArea> areas = {
        {'a', {0, 1, {220, 30, 30, 255}}}, {'b', {1, 1, {220, 30, 30, 255}}},
        {'c', {2, 2, {30, 200, 40, 255}}}, {'d', {3, 2, {30, 200, 40, 255}}},
        {'f', {4, 3, {40, 60, 220, 255}}}, {'e', {5, 3, {40, 60, 220, 255}}},
    };
    return areas;
}

class PaintHelpTest : public render_tests::RenderTest {
protected:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        engine::Paths::SetPersistentDataPath(folder.Path());
        engine::PlayerPrefs::UseFolder(folder.Path());
        Game::GlobalData::hasAlreadyGetHintAward_NewUser(true);
        AdManager::CooldownTime_Video = -1;
        bridge = testing_support::FakeAdBridge::Install();
        ASSERT_NE(AdManager::Instance(), nullptr);
        FD::DataManager* data = FD::DataManager::Instance();
        ASSERT_NE(data, nullptr);
        player = data->playerDataProxy();
        player->Load();
        controller = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(controller, nullptr);
        drag = controller->gameObject()->AddComponent<FakeDragCtrl>();
    }
    void TearDown() override {
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        RenderTest::TearDown();
    }

    // Opens the picture and runs the frame that raises the init-finish event.
    void Open(std::shared_ptr<PaintTextureData> picture, const std::string& id = "help_fixture") {
        this->picture = picture;
        bool ready = false;
        controller->Show();
        controller->StartPaintAnalysed(picture, id, [&] { ready = true; });
        for (int i = 0; i < 10 && !ready; ++i)
            engine::Application::Frame(kDt);
        ASSERT_TRUE(ready);
        ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);
        engine::Application::Frame(kDt);
    }
    void PaintArea(int roomID, bool callEvent = true) {
        const Room* room = picture->GetRoom(roomID).get();
        ASSERT_NE(room, nullptr);
        const int index = room->grids[0];
        controller->PaintRoom(PaintCheckResult(room, index % picture->width, index / picture->width,
                                               PaintCheckResult::Result::Success),
                              false, true, callEvent, true, true);
    }
    static void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i)
            engine::Application::Frame(kDt);
    }
    // Whether the area's centre is on the main camera's screen.
    bool OnScreen(int roomID) const {
        const Room& room = *picture->GetRoom(roomID);
        const GridCoreData& grid = *picture->gridData;
        const engine::Vector3 v =
            engine::Camera::main()->WorldToViewportPoint(controller->GridPosToWorldPos(
                grid.GetGX(room.centerGrid), grid.GetGY(room.centerGrid)));
        return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }

    engine_test::TempFolder folder;
    testing_support::FakeAdBridge* bridge = nullptr;
    testing_support::AnalyticsRecorder analytics;
    FD::PlayerDataProxy* player = nullptr;
    PaintController* controller = nullptr;
    FakeDragCtrl* drag = nullptr;
    std::shared_ptr<PaintTextureData> picture;
};

}  // namespace Tintwork::Testing
