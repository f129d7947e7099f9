// A player with pencils unlocks a locked picture from the home window, in the game's own scene
// and driven only by scripted input: the home window after start-up, a tap on a locked
// thumbnail, the unlock dialog, a tap on its pencil price, and the painting screen of that
// picture. Writes a screenshot of every step for a person to look at.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/DataManager.h"
#include "data/net/NetUrlDefine.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStatus.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse.h"
#include "game/root/StartScene.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/ShotsFolder.h"
#include "support/TempFolder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureItem.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/Panel_UnlockPic.h"

namespace {

using Game::UI::PanelGame;
using Game::UI::UIManager;
using namespace Tintwork;

// Runs the game's scene inside the test process and leads it with script text from the home window
// to the painting screen. SetUp points the process-wide engine state at a headless screen, a
// temporary folder and refused server addresses, and TearDown puts that state back. The helpers
// find windows and cells, turn them into tap positions and play the text on one shared runner. The
// steps build on each other: the test waits for a window, taps in it, then checks the data that
// the tap changed.
constexpr int kW = 648;
// Fixed coordinates in the scripts rely on this size: the x of 324 in the drag is half of 648.
constexpr int kH = 1152;

class UnlockRoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the engine is there while the
        // state below is changed.
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        // A failed assertion here skips the test body, but TearDown still runs, so it must cope
        // with a half-finished SetUp.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::HttpClient::ResetForTests();
        const std::string refused =
            "http://127.0.0.1:" + std::to_string(testing_support::RefusedPort());
        ASSERT_TRUE(FD::Net::NetUrlDefine::SetCDNUrlPrefixs(refused, refused));
        // Saves and preferences both go to the temporary folder. This has to happen before the
        // scene is built, or start-up would read whatever was stored elsewhere.
        engine::Paths::SetPersistentDataPath(m_device.Path());
        engine::PlayerPrefs::UseFolder(m_device.Path());
        // The runner takes no picture itself; its screenshot command hands the file name to this
        // hook.
        engine::ScriptRunner::SetScreenshotHook(
            [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });
    }
    void TearDown() override {
        engine::ScriptRunner::SetScreenshotHook(nullptr);
        engine::Application::ResetForTests();
        TextureRoomFinder::ResetInstanceForTests();
        engine::HttpClient::ResetForTests();
        FD::Net::NetUrlDefine::ResetCDNUrlPrefixs();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        // The temporary folder is deleted with the fixture object, after TearDown, so preferences
        // and data path must let go of it here.
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        // These are static and outlive the scene, so a later test in the same process would start
        // with them.
        GameStatus::state = GameState::InitData;
        UIResponse::_gamePic.clear();
        EngineTest::TearDown();
    }

    void Run(const std::string& text) {
        auto script = engine::ScriptRunner::Parse(text, "unlock", m_runner.delta());
        // The assertion leaves only Run, not the test that called it, so after a malformed text
        // the test goes on with the failure recorded.
        ASSERT_TRUE(script.has_value()) << text;
        EXPECT_TRUE(m_runner.Run(*script)) << text;
    }
    void Shot(const std::string& name) {
        Run("screenshot " + (testing_support::ShotsDir() / (name + ".png")).string() + "\n");
    }
    static std::string Num(float v) { return std::to_string(v); }
    static std::string Tap(engine::Vector2 p) {
        // The two frames give the interface time to handle the tap before the next command. The
        // point (324, 576) becomes "tap 324.000000 576.000000" and then "frames 2".
        return "tap " + Num(p.x) + " " + Num(p.y) + "\nframes 2\n";
    }
    static engine::Vector2 ScreenPoint(engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle
        // wherever its pivot is.
        const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
        auto* camera =
            UIManager::Instance()->uiCamera()->gameObject()->GetComponent<engine::Camera>();
        return engine::RectTransform::WorldToScreenPoint(camera, mid);
    }
    template <class W>
    static W* Shown() {
        // Null stands for a window that does not exist as well as for a hidden one, so the same
        // call also proves that a dialog has closed.
        W* w = UIManager::Instance()->GetWindow<W>(false, false);
        return w != nullptr && w->IsShown() ? w : nullptr;
    }
    // A loaded thumbnail of a picture still locked, on screen clear of the bars.
    static PictureItem* LockedCell(Panel_MainView* home) {
        for (PictureItem* item : home->gameObject()->GetComponentsInChildren<PictureItem>()) {
            // An empty or still loading cell is passed over, as its picture is not there yet to be
            // tapped.
            if (item->picName.empty() || !item->rootObj || item->IsLoading()) {
                continue;
            }
            const auto picture = DataHelper::GetPicData(item->picName);
            if (!picture || !picture->NeedPay()) {
                continue;
            }
            const engine::Vector2 p = ScreenPoint(item->rootObj.Get());
            // The middle must lie between 40 and 608 across and between 260 and 892 in height. A
            // cell at height 900 is skipped until a drag brings it into that range.
            if (p.x > 40 && p.x < kW - 40 && p.y > 260 && p.y < kH - 260) {
                return item;
            }
        }
        return nullptr;
    }

    engine_test::TempFolder m_device;
    engine::ScriptRunner m_runner;
};

TEST_F(UnlockRoadTest, APlayerUnlocksALockedPictureWithPencilsAndPaintsIt) {
    engine::Input::Install();
    StartScene::Build();
    Panel_MainView* home = nullptr;
    // The window alone is not enough: the pencils and picture records used next come from loaded
    // data, so the data manager must be done too.
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        home = Shown<Panel_MainView>();
        return home != nullptr && FD::DataManager::Instance() != nullptr &&
               FD::DataManager::Instance()->isDone();
    })) << "the home window after start-up";
    ASSERT_TRUE(DataHelper::SetToken(TokenType::pencil, 45));
    Run("wait 0.5\n");

    // Down the home rows until a locked thumbnail is on screen.
    PictureItem* cell = nullptr;
    for (int i = 0; i < 12 && cell == nullptr; ++i) {
        // The result is ignored on purpose: two seconds without a match only lead to the next
        // drag. The assignment inside the condition keeps the cell that was found.
        testing_support::FramesUntil([&] { return (cell = LockedCell(home)) != nullptr; },
                                     1.0f / 60.0f, std::chrono::seconds(2));
        if (cell == nullptr) {
            // Each drag covers 400 pixels, from 860 to 460, and the wait lets the list come to
            // rest so that positions measured next still hold when tapped.
            Run("drag 324 860 324 460 0.4\nwait 0.5\n");
        }
    }
    ASSERT_NE(cell, nullptr) << "a locked picture on the home window";
    // Name and price are copied before the tap, because the cell may change once the window does
    // and the balance check needs the price from before the purchase.
    const std::string picName = cell->picName;
    const int price = DataHelper::GetPicData(picName)->GetPicPayInfo(PriceType::pencil)->tokenNum;
    Shot("unlock_road_1_home");

    Run(Tap(ScreenPoint(cell->rootObj.Get())) + "wait 0.8\n");
    UI::Panel_UnlockPic* dialog = Shown<UI::Panel_UnlockPic>();
    ASSERT_NE(dialog, nullptr) << "the unlock dialog for " << picName;
    EXPECT_EQ(dialog->picData()->nameID, picName);
    EXPECT_NE(Shown<Panel_MainView>(), nullptr) << "home stays until the picture is unlocked";
    Run("wait 0.5\n");
    Shot("unlock_road_2_dialog");

    auto* priceBtn =
        Game::UI::UITools::FindDeepChild<engine::RectTransform>(dialog->transform(), "bigTokenBtn");
    ASSERT_NE(priceBtn, nullptr);
    Run(Tap(ScreenPoint(priceBtn)));
    // Payment and unlocking are checked separately: a price of 20 would leave 25 pencils, and the
    // picture must also no longer ask for payment.
    EXPECT_EQ(DataHelper::GetToken(TokenType::pencil), 45 - price);
    EXPECT_FALSE(DataHelper::GetPicData(picName)->NeedPay());

    PanelGame* panel = nullptr;
    // The panel can be shown before its picture is ready, so the wait also asks for filled items
    // and the Painting state.
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        panel = Shown<PanelGame>();
        return panel != nullptr && !panel->items().empty() &&
               GameStatus::state == GameState::Painting;
    })) << "the painting screen for "
        << picName;
    EXPECT_EQ(UIResponse::_gamePic, picName);
    EXPECT_EQ(Shown<UI::Panel_UnlockPic>(), nullptr);
    Run("wait 0.8\n");
    Shot("unlock_road_3_painting");
}

}  // namespace
