// A whole packaged picture painted as a player paints it: the painting view and the painting
// screen as the game sets them up, driven only by scripted taps on the palette's swatches and
// on the picture's areas (the script runner's pointer path), down to the completion event.
// Writes screenshots at the start, mid-way and while a swatch finishes, for a person to look
// at (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/labels/NumberController.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/painting/PaintUtil.h"
#include "runtime/CoroutineController.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"
#include "support/PaintTestSupport.h"
#include "support/ShotsFolder.h"
#include "support/TempFolder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/PanelGame.h"

namespace {

using Game::UI::GameScrollViewItem;
using Game::UI::PanelGame;
using Game::UI::UIManager;
using Tintwork::GameResponse;

constexpr const char* kPicture = "animal_01";
// The script coordinates below are pixels of this size, such as 324 for the middle of the width.
constexpr int kW = 648;
constexpr int kH = 1152;

using testing_support::ShotsDir;

// Open starts the picture and waits for the panel, ChooseColour picks a swatch and PaintArea
// paints one area. They steer by the live state of m_panel and m_controller, so Open has to run
// first.
class PaintThroughPaletteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        // Storage and preferences share the test's own folder, which keeps saved progress away
        // from any other run.
        Tintwork::Testing::UseStorageFolder(m_folder.Path());
        // Carries out the screenshot lines of the scripts; TearDown takes the hook off again.
        engine::ScriptRunner::SetScreenshotHook(
            [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });

        // The scene the game builds: the painting view, its labels, the runtime services and
        // the window manager.
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        m_controller = Tintwork::PaintSceneBuilder::CreatePictureObject();
        Tintwork::PaintSceneBuilder::AddViewComponents(m_controller);
        Tintwork::NumberController::CreateInScene();
        Game::Loop::MainLoop::Init();
        Game::CoroutineController::Instance();
        UIManager::Instance();
    }
    void TearDown() override {
        // The events are static and one handler captures this fixture, so the handlers must go
        // before the fixture does.
        for (auto& remove : m_unsubscribe) {
            remove();
        }
        engine::ScriptRunner::SetScreenshotHook(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        EngineTest::TearDown();
        engine::TemplateJson::SetColorNames(nullptr);
        engine::Paths::SetPackagePath({});
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        Tintwork::UIResponse::_gamePic.clear();
    }

    // Runs script lines through the script runner.
    void Run(const std::string& text) {
        // A failed ASSERT leaves just this method, so the caller carries on after a script that
        // did not parse.
        auto script = engine::ScriptRunner::Parse(text, "palette", m_runner.delta());
        ASSERT_TRUE(script.has_value()) << text;
        EXPECT_TRUE(m_runner.Run(*script)) << text;
    }
    // The two frames let the tap be handled before the next line. The text ends with a line break
    // so that callers can append to it.
    static std::string Tap(engine::Vector2 p) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 2\n";
    }

    // The screen point of the centre of an interface element.
    static engine::Vector2 ScreenPoint(engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the
        // pivot is.
        const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
        auto* camera =
            UIManager::Instance()->uiCamera()->gameObject()->GetComponent<engine::Camera>();
        return engine::RectTransform::WorldToScreenPoint(camera, mid);
    }

    // Asks the runtime data afresh on each call, so the answer turns false as soon as the area is
    // painted.
    bool Remaining(int roomID) const {
        const auto rooms = m_controller->GetCurrentRuntimeData()->GetRemainRooms(false);
        return std::any_of(rooms->begin(), rooms->end(),
                           [roomID](const auto& r) { return r->roomID == roomID; });
    }

    void Open() {
        // Subscribed before StartPaint, because this event is what opens the panel and hands it
        // the runtime data.
        auto id = GameResponse::Paint::onPaintInitFinish.Add([](Tintwork::PaintInitFinishArgs& a) {
            Tintwork::UIResponse::_gamePic = a.picNameID;
            auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
            data->Set(PanelGame::kRuntimeDataKey, a.runtimeData);
            UIManager::Instance()->ShowWindow<PanelGame>(data);
        });
        m_unsubscribe.push_back([id] { GameResponse::Paint::onPaintInitFinish.Remove(id); });
        auto finished = GameResponse::Paint::onFinishAllPaint.Add(
            [this](Tintwork::FinishAllPaintArgs& a) { m_completed = a.picNameID; });
        m_unsubscribe.push_back(
            [finished] { GameResponse::Paint::onFinishAllPaint.Remove(finished); });
        auto imageData = Tintwork::Testing::LoadPackageImageData(kPicture);
        ASSERT_NE(imageData, nullptr);
        Tintwork::PaintSetting::roomGroupSortType = Tintwork::RoomGroupSortType::LargestAreaFirst;
        m_controller->Show();
        m_controller->SetConfig(imageData, kPicture);
        m_controller->StartPaint(nullptr);
        // The panel appears some frames after StartPaint. The condition sets m_panel itself, so
        // once the wait succeeds the pointer is valid and the panel has its swatches.
        ASSERT_TRUE(testing_support::FramesUntil([this] {
            m_panel = UIManager::Instance()->GetWindow<PanelGame>(false, false);
            return m_panel != nullptr && m_panel->IsShown() && !m_panel->items().empty();
        }));
        Run("wait 0.5\n");
    }

    // Brings the swatch into the strip's visible part with drags, then taps it.
    void ChooseColour(int group) {
        // Colour groups count from 1 and the panel's items from 0, so group 1 is item 0.
        GameScrollViewItem* swatch = m_panel->items()[static_cast<size_t>(group - 1)];
        for (int i = 0; i < 8; ++i) {
            const engine::Vector2 p = ScreenPoint(swatch->rectTransform());
            if (p.x > 60 && p.x < kW - 60) {
                break;
            }
            // The strip is dragged 300 pixels towards the swatch's far side: a swatch at x = 700
            // gives a drag from 324 to 24, one at -40 a drag from 324 to 624. It runs at the
            // swatch's own height so that it lands on the strip.
            const float dx = p.x >= kW - 60 ? -300.0f : 300.0f;
            const std::string y = std::to_string(p.y);
            Run("drag 324 " + y + " " + std::to_string(324 + dx) + " " + y + " 0.3\nwait 0.6\n");
        }
        // The colour may be chosen already, in which case no tap is sent.
        if (m_panel->colorBlock() != group) {
            Run(Tap(ScreenPoint(swatch->rectTransform())) + "wait 0.5\n");
        }
        ASSERT_EQ(m_panel->colorBlock(), group) << "the swatch of colour " << group;
    }

    static std::string Num(float v) { return std::to_string(v); }
    static bool OnPicture(engine::Vector2 p) {
        // On screen, above the palette (240 pixels), below the top controls and clear of the
        // hint and paint-pot buttons at the right.
        const bool underButtons = p.x > kW - 130 && p.y > 230 && p.y < 440;
        // y grows upwards, so the palette is at the low end. The point (600, 400) is refused
        // because of the buttons, while (600, 500) is accepted.
        return p.x > 12 && p.x < kW - 12 && p.y > 262 && p.y < kH - 140 && !underButtons;
    }

    // Taps the area. One whose centre lies under a control or off screen is first dragged to
    // the middle of the screen, a tiny one is zoomed in on; the view is reset afterwards with
    // the locate button.
    void PaintArea(int roomID, const std::function<void()>& whenPainted = nullptr) {
        bool moved = false;
        // The first attempt is a plain tap if the centre can be reached, the second taps again,
        // and the third and fourth zoom in first. A centre out of reach is dragged in on whichever
        // attempt finds it so.
        for (int attempt = 0; attempt < 4 && Remaining(roomID); ++attempt) {
            engine::Vector2 p = Tintwork::PaintUtil::GetRoomScreenPos(roomID);
            if (attempt == 0 && OnPicture(p)) {
                Run(Tap(p) + "frames 2\n");
                continue;
            }
            if (!OnPicture(p)) {
                const engine::Vector2 centre{324, 700};
                // The drag has to begin on the picture, so its start is clamped, and its end is
                // offset by the way the area must travel. For an area at (600, 400) the start is
                // (488, 400), the shift (-276, 300) and the end (212, 700).
                const engine::Vector2 from{std::clamp(p.x, 160.0f, kW - 160.0f),
                                           std::clamp(p.y, 340.0f, kH - 160.0f)};
                const engine::Vector2 to = from + (centre - p);
                Run("drag " + Num(from.x) + " " + Num(from.y) + " " + Num(to.x) + " " + Num(to.y) +
                    " 0.4\nwait 0.8\n");
                moved = true;
                // The view has moved, so the old point no longer lies on the area.
                p = Tintwork::PaintUtil::GetRoomScreenPos(roomID);
            } else if (attempt >= 2) {
                Run("wheel " + Num(p.x) + " " + Num(p.y) + " 4\nwait 0.8\n");
                moved = true;
                p = Tintwork::PaintUtil::GetRoomScreenPos(roomID);
            }
            // If the centre is still out of reach no tap is sent, since it could press a control
            // instead; the next attempt drags again.
            if (OnPicture(p)) {
                Run(Tap(p) + "frames 2\n");
            }
        }
        // Runs before the view is reset, because that takes seconds and the moment the callback
        // wants to catch would be gone.
        if (whenPainted && !Remaining(roomID)) {
            whenPainted();
        }
        const engine::Vector2 last = Tintwork::PaintUtil::GetRoomScreenPos(roomID);
        EXPECT_FALSE(Remaining(roomID)) << "area " << roomID << " at " << last.x << ", " << last.y;
        if (moved) {
            ResetView();
        }
    }

    // Taps the locate button once the painting engine shows it (its cool-down allowing).
    void ResetView() {
        engine::Button* locate = m_panel->locateBtn.Get();
        // If the button does not appear within two seconds the view stays as it is. PaintArea
        // copes with that, as it looks up each position anew and drags where needed.
        if (!testing_support::FramesUntil(
                [locate] { return locate->gameObject()->activeInHierarchy(); }, 1.0f / 60.0f,
                std::chrono::seconds(2))) {
            return;
        }
        auto* rt = locate->gameObject()->GetComponent<engine::RectTransform>();
        Run("wait 1.6\n" + Tap(ScreenPoint(rt)) + "wait 1\n");
    }

    engine_test::TempFolder m_folder;
    engine::ScriptRunner m_runner;
    Tintwork::PaintController* m_controller = nullptr;
    PanelGame* m_panel = nullptr;
    // Stays empty until the completion event, so it serves both as the signal and as the name to
    // check.
    std::string m_completed;
    std::vector<std::function<void()>> m_unsubscribe;
};

TEST_F(PaintThroughPaletteTest, APictureIsPaintedToTheEndThroughTheSwatches) {
    Open();
    const std::filesystem::path shots = ShotsDir();
    Run("screenshot " + (shots / "painting_start.png").string() + "\n");
    const int colours = static_cast<int>(m_panel->items().size());
    // With more than two colours there is still one to come after group 2, whose finish is
    // photographed.
    ASSERT_GT(colours, 2);
    bool finishingShot = false;
    for (int group = 1; group <= colours; ++group) {
        const auto groups = m_controller->GetCurrentRuntimeData()->GetRemainGroups(false);
        auto it = std::find_if(groups->begin(), groups->end(),
                               [group](const auto& g) { return g->groupID == group; });
        // A group with nothing left to paint is not in the list and is passed over.
        if (it == groups->end()) {
            continue;
        }
        // The ids are copied first because painting changes what remains while the loop runs.
        std::vector<int> rooms;
        for (const auto& r : (*it)->remainRooms) {
            rooms.push_back(r->roomID);
        }
        ChooseColour(group);
        // The ASSERT in ChooseColour ends that method alone; without this check the areas would be
        // tapped with the wrong colour.
        if (HasFatalFailure()) {
            return;
        }
        for (size_t i = 0; i < rooms.size(); ++i) {
            // The last area of the second group is the one that completes its swatch.
            if (group == 2 && i + 1 == rooms.size() && !finishingShot) {
                // The swatch flies up from the strip while the next colour is chosen.
                PaintArea(rooms[i], [&] {
                    Run("wait 0.35\nscreenshot " +
                        (shots / "painting_swatch_finishing.png").string() + "\n");
                });
                finishingShot = true;
            } else {
                PaintArea(rooms[i]);
            }
        }
        // Whole-number division: with 9 colours the picture is taken after group 4.
        if (group == colours / 2) {
            Run("wait 1\nscreenshot " + (shots / "painting_midway.png").string() + "\n");
        }
    }
    // The completion event may come some frames after the last tap, so the test keeps running
    // frames until the name arrives.
    ASSERT_TRUE(testing_support::FramesUntil([this] { return !m_completed.empty(); }));
    EXPECT_EQ(m_completed, kPicture);
    // The panel closes itself on completion, but the object is still there to be asked whether it
    // finished.
    EXPECT_FALSE(m_panel->IsShown());
    EXPECT_TRUE(m_panel->isFinish());
}

}  // namespace
