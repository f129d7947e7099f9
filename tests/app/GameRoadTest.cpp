// The whole road a new player takes, in the game's own scene and driven only by scripted input
// (the script runner's pointer path): a fresh start with no content server, the home window
// after start-up, a tap on the simplest picture on screen, the painting screen, every area
// painted through the palette, the completion screen, the save to the album (a 1024 x 1024
// PNG), the replay exported as a video through the completion screen's video button (decoded
// back frame by frame), continue back to the home window, and my works showing the picture
// finished. Writes a screenshot of every step (HUEBERRY_UI_FRAMES_DIR, else a folder in the
// temporary directory) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Image.h"
#include "engine/codec/Png.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/files/Files.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStatus.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/root/StartScene.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintUtil.h"
#include "platform/DesktopAlbum.h"
#include "platform/FakeAdHost.h"
#include "platform/ShareManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/ShotsFolder.h"
#include "support/TempFolder.h"
#include "support/VideoReadBack.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/Panel_MyPainted.h"
#include "ui/home/PictureItem.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/Panel_Guide.h"
#include "ui/paint/Panel_SimpleLoading.h"
#include "ui/paint/Panel_UnlockPic.h"
#include "ui/paint/Panel_finish1.h"
#include "ui/paint/PopVideoController_New.h"

namespace {

namespace fs = std::filesystem;
using Game::UI::PanelGame;
using Game::UI::PopVideoController_New;
using Game::UI::UIManager;
using namespace Tintwork;

constexpr int kW = 648;
constexpr int kH = 1152;

using testing_support::ShotsDir;

class GameRoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::HttpClient::ResetForTests();
        // A fresh device: empty data folder, no content server answering, its own album.
        const std::string refused =
            "http://127.0.0.1:" + std::to_string(testing_support::RefusedPort());
        ASSERT_TRUE(FD::Net::NetUrlDefine::SetCDNUrlPrefixs(refused, refused));
        engine::Paths::SetPersistentDataPath(m_device.Path());
        engine::PlayerPrefs::UseFolder(m_device.Path());
        const char* pictures = std::getenv("XDG_PICTURES_DIR");
        m_oldPictures = pictures ? std::optional<std::string>(pictures) : std::nullopt;
        ::setenv("XDG_PICTURES_DIR", m_pictures.Path().c_str(), 1);
        const char* videos = std::getenv("XDG_VIDEOS_DIR");
        m_oldVideos = videos ? std::optional<std::string>(videos) : std::nullopt;
        ::setenv("XDG_VIDEOS_DIR", m_videos.Path().c_str(), 1);
        engine::ScriptRunner::SetScreenshotHook(
            [](const std::string& file) { return engine::Screenshot::CaptureToPng(file); });
        m_finished = GameResponse::Paint::onFinishAllPaint.Add(
            [this](FinishAllPaintArgs& a) { m_completed = a.picNameID; });
    }
    void TearDown() override {
        GameResponse::Paint::onFinishAllPaint.Remove(m_finished);
        engine::ScriptRunner::SetScreenshotHook(nullptr);
        engine::Application::ResetForTests();
        TextureRoomFinder::ResetInstanceForTests();
        engine::HttpClient::ResetForTests();
        FD::Net::NetUrlDefine::ResetCDNUrlPrefixs();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        if (m_oldPictures) {
            ::setenv("XDG_PICTURES_DIR", m_oldPictures->c_str(), 1);
        } else {
            ::unsetenv("XDG_PICTURES_DIR");
        }
        if (m_oldVideos) {
            ::setenv("XDG_VIDEOS_DIR", m_oldVideos->c_str(), 1);
        } else {
            ::unsetenv("XDG_VIDEOS_DIR");
        }
        GameStatus::state = GameState::InitData;
        UIResponse::_gamePic.clear();
        EngineTest::TearDown();
    }

    void Run(const std::string& text) {
        auto script = engine::ScriptRunner::Parse(text, "road", m_runner.delta());
        ASSERT_TRUE(script.has_value()) << text;
        EXPECT_TRUE(m_runner.Run(*script)) << text;
    }
    void Shot(const std::string& name) {
        Run("screenshot " + (ShotsDir() / (name + ".png")).string() + "\n");
    }
    static std::string Num(float v) { return std::to_string(v); }
    static std::string Tap(engine::Vector2 p) {
        return "tap " + Num(p.x) + " " + Num(p.y) + "\nframes 2\n";
    }
    static engine::Vector2 ScreenPoint(engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
        auto* camera =
            UIManager::Instance()->uiCamera()->gameObject()->GetComponent<engine::Camera>();
        return engine::RectTransform::WorldToScreenPoint(camera, mid);
    }
    static bool OnScreen(engine::Vector2 p, float margin) {
        return p.x > margin && p.x < kW - margin && p.y > margin && p.y < kH - margin;
    }
    template <class W>
    static W* Shown() {
        W* w = UIManager::Instance()->GetWindow<W>(false, false);
        return w != nullptr && w->IsShown() ? w : nullptr;
    }

    // ---- painting through the palette ------------------------------------------------------
    bool Remaining(int roomID) const {
        const auto rooms = m_controller->GetCurrentRuntimeData()->GetRemainRooms(false);
        return std::any_of(rooms->begin(), rooms->end(),
                           [roomID](const auto& r) { return r->roomID == roomID; });
    }
    void ChooseColour(int group) {
        Game::UI::GameScrollViewItem* swatch = m_panel->items()[static_cast<size_t>(group - 1)];
        for (int i = 0; i < 8; ++i) {
            const engine::Vector2 p = ScreenPoint(swatch->rectTransform());
            if (p.x > 60 && p.x < kW - 60) {
                break;
            }
            const float dx = p.x >= kW - 60 ? -300.0f : 300.0f;
            Run("drag 324 " + Num(p.y) + " " + Num(324 + dx) + " " + Num(p.y) + " 0.3\nwait 0.6\n");
        }
        if (m_panel->colorBlock() != group) {
            Run(Tap(ScreenPoint(swatch->rectTransform())) + "wait 0.5\n");
        }
        ASSERT_EQ(m_panel->colorBlock(), group) << "the swatch of colour " << group;
    }
    static bool OnPicture(engine::Vector2 p) {
        // Above the palette, below the top controls, clear of the hint and pot buttons.
        const bool underButtons = p.x > kW - 130 && p.y > 230 && p.y < 440;
        return p.x > 12 && p.x < kW - 12 && p.y > 262 && p.y < kH - 140 && !underButtons;
    }
    void PaintArea(int roomID) {
        bool moved = false;
        for (int attempt = 0; attempt < 4 && Remaining(roomID); ++attempt) {
            engine::Vector2 p = PaintUtil::GetRoomScreenPos(roomID);
            if (attempt == 0 && OnPicture(p)) {
                Run(Tap(p));
                continue;
            }
            if (!OnPicture(p)) {
                const engine::Vector2 centre{324, 700};
                const engine::Vector2 from{std::clamp(p.x, 160.0f, kW - 160.0f),
                                           std::clamp(p.y, 340.0f, kH - 160.0f)};
                const engine::Vector2 to = from + (centre - p);
                Run("drag " + Num(from.x) + " " + Num(from.y) + " " + Num(to.x) + " " + Num(to.y) +
                    " 0.4\nwait 0.8\n");
                moved = true;
            } else if (attempt >= 2) {
                Run("wheel " + Num(p.x) + " " + Num(p.y) + " 4\nwait 0.8\n");
                moved = true;
            }
            p = PaintUtil::GetRoomScreenPos(roomID);
            if (OnPicture(p)) {
                Run(Tap(p));
            }
        }
        EXPECT_FALSE(Remaining(roomID)) << "area " << roomID;
        if (moved && AnyAreaLeft()) {
            ResetView();
        }
    }
    bool AnyAreaLeft() const {
        return !m_controller->GetCurrentRuntimeData()->GetRemainRooms(false)->empty();
    }
    void ResetView() {
        engine::Button* locate = m_panel->locateBtn.Get();
        if (!testing_support::FramesUntil(
                [locate] { return locate->gameObject()->activeInHierarchy(); }, 1.0f / 60.0f,
                std::chrono::seconds(2))) {
            return;
        }
        Run("wait 1.6\n" +
            Tap(ScreenPoint(locate->gameObject()->GetComponent<engine::RectTransform>())) +
            "wait 1\n");
    }
    void PaintEverything() {
        const int colours = static_cast<int>(m_panel->items().size());
        ASSERT_GT(colours, 1);
        for (int group = 1; group <= colours && m_completed.empty(); ++group) {
            const auto groups = m_controller->GetCurrentRuntimeData()->GetRemainGroups(false);
            auto it = std::find_if(groups->begin(), groups->end(),
                                   [group](const auto& g) { return g->groupID == group; });
            if (it == groups->end()) {
                continue;
            }
            std::vector<int> rooms;
            for (const auto& r : (*it)->remainRooms) {
                rooms.push_back(r->roomID);
            }
            ChooseColour(group);
            if (HasFatalFailure()) {
                return;
            }
            for (int room : rooms) {
                PaintArea(room);
            }
            if (group == colours / 2) {
                Run("wait 0.5\n");
                Shot("road_3_painting_midway");
            }
        }
    }

    static int Rooms(const PictureItem* item) {
        const auto picture = DataHelper::GetPicData(item->picName);
        return picture != nullptr ? picture->c_room_number : std::numeric_limits<int>::max();
    }
    // The home cell with the fewest areas among the loaded ones on screen (onScreen) or among
    // all the window holds.
    PictureItem* SimplestCell(Panel_MainView* home, bool onScreen) {
        PictureItem* best = nullptr;
        for (PictureItem* item : home->gameObject()->GetComponentsInChildren<PictureItem>()) {
            if (item->picName.empty() || !item->rootObj) {
                continue;
            }
            const engine::Vector2 p = ScreenPoint(item->rootObj.Get());
            // Clear of the header and the bottom bar.
            if (onScreen &&
                (item->IsLoading() || !OnScreen(p, 40) || p.y < 240 || p.y > kH - 260)) {
                continue;
            }
            if (best == nullptr || Rooms(item) < Rooms(best)) {
                best = item;
            }
        }
        return best;
    }
    // Scrolls the home rows (a few drags at most) until the simplest picture is on screen.
    PictureItem* ScrollToSimplestCell(Panel_MainView* home) {
        PictureItem* anywhere = SimplestCell(home, false);
        PictureItem* shown = SimplestCell(home, true);
        for (int i = 0; i < 6 && anywhere && (!shown || Rooms(shown) > Rooms(anywhere)); ++i) {
            Run("drag 324 360 324 760 0.4\nwait 0.5\n");
            // The thumbnails that came on screen load first.
            testing_support::FramesUntil(
                [&] {
                    shown = SimplestCell(home, true);
                    return shown != nullptr && Rooms(shown) <= Rooms(anywhere);
                },
                1.0f / 60.0f, std::chrono::seconds(3));
        }
        return shown;
    }

    // Starts the game, waits for the home window and opens the simplest picture on it (its
    // name in picName), with a screenshot of each step under the prefix.
    void OpenSimplestPicture(const std::string& prefix, std::string& picName) {
        engine::Input::Install();
        StartScene::Build();

        // Start-up ends in the home window, its thumbnails made from the packaged pictures.
        Panel_MainView* home = nullptr;
        PictureItem* cell = nullptr;
        ASSERT_TRUE(testing_support::FramesUntil([&] {
            home = Shown<Panel_MainView>();
            return home != nullptr && SimplestCell(home, true) != nullptr;
        })) << "the home window with a loaded thumbnail on screen";
        Run("wait 0.5\n");
        Shot(prefix + "_1_home");
        cell = ScrollToSimplestCell(home);
        ASSERT_NE(cell, nullptr);
        Shot(prefix + "_1b_home_scrolled");
        picName = cell->picName;

        // A never-started picture opens the painting screen after its loading screen.
        Run(Tap(ScreenPoint(cell->rootObj.Get())));
        ASSERT_TRUE(testing_support::FramesUntil([&] {
            m_panel = Shown<PanelGame>();
            return m_panel != nullptr && !m_panel->items().empty() &&
                   GameStatus::state == GameState::Painting;
        })) << "the painting screen for "
            << picName;
        m_controller = PaintController::InstanceNotAutoCreate();
        ASSERT_NE(m_controller, nullptr);
        EXPECT_EQ(UIResponse::_gamePic, picName);
        Run("wait 0.8\n");
        Shot(prefix + "_2_painting");
    }

    engine_test::TempFolder m_device;
    engine_test::TempFolder m_pictures;
    engine_test::TempFolder m_videos;
    std::optional<std::string> m_oldPictures;
    std::optional<std::string> m_oldVideos;
    engine::ScriptRunner m_runner;
    PaintController* m_controller = nullptr;
    PanelGame* m_panel = nullptr;
    std::string m_completed;
    uint64_t m_finished = 0;
};

TEST_F(GameRoadTest, ANewPlayerPaintsAPictureSavesItAndFindsItFinishedInMyWorks) {
    std::string picName;
    OpenSimplestPicture("road", picName);
    ASSERT_FALSE(HasFatalFailure());
    Panel_MainView* home = UIManager::Instance()->GetWindow<Panel_MainView>(false, false);
    ASSERT_NE(home, nullptr);
    // The tutorial welcomes the new player first; a tap anywhere continues.
    ASSERT_EQ(GuideManager::Instance().GetCurType(), Guide::GuideStepEnum::fristEnterGame);
    Run(Tap({324, 700}) + "wait 0.5\n");

    PaintEverything();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(testing_support::FramesUntil([this] { return !m_completed.empty(); }));
    EXPECT_EQ(m_completed, picName);

    // The completion screen replaces the painting screen.
    Game::UI::Panel_finish1* finish = nullptr;
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        finish = Shown<Game::UI::Panel_finish1>();
        return finish != nullptr && finish->isTweenFinish();
    })) << "the completion screen";
    EXPECT_FALSE(m_panel->IsShown());
    Run("wait 2.2\n");  // past the fresh window's cool-down
    Shot("road_4_finish");

    auto centre = [&](const char* path) {
        engine::GameObject* go = engine::PrefabLoader::FindChild(finish->gameObject(), path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr ? ScreenPoint(go->GetComponent<engine::RectTransform>())
                             : engine::Vector2{};
    };
    Run(Tap(centre("handelGo/saveBtn")) + "wait 0.5\nexpect-log DesktopAlbum: saved\n");
    Shot("road_5_saved");
    std::vector<fs::path> files;
    const fs::path album = m_pictures.Path() / SDK::DesktopAlbum::kSubFolder;
    if (fs::is_directory(album)) {
        for (const auto& e : fs::directory_iterator(album)) {
            files.push_back(e.path());
        }
    }
    ASSERT_EQ(files.size(), 1u) << "one picture in the album";
    const auto bytes = engine::Files::ReadAll(files[0]);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<engine::Image> image = engine::PngCodec::Decode(*bytes);
    ASSERT_TRUE(image.has_value()) << files[0];
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 1024);

    // The video button exports the replay as a video behind the loading overlay; the desktop
    // shares it by copying it into the videos folder.
    ASSERT_TRUE(ShareManager::Instance().IsCanCreateVideo());
    engine::GameObject* videoBtn =
        engine::PrefabLoader::FindChild(finish->gameObject(), "handelGo/shareBtn");
    ASSERT_NE(videoBtn, nullptr);
    ASSERT_TRUE(videoBtn->activeInHierarchy()) << "the video button on the completion screen";
    const fs::path shared = m_videos.Path() / "Hueberry" / (picName + ".mp4");
    Run(Tap(centre("handelGo/shareBtn")));
    ASSERT_TRUE(
        testing_support::FramesUntil([] { return Shown<UI::Panel_SimpleLoading>() != nullptr; },
                                     1.0f / 60.0f, std::chrono::seconds(5)))
        << "the export's loading overlay";
    Shot("road_5b_exporting");
    ASSERT_TRUE(testing_support::RealTimeFramesUntil([&] {
        return fs::exists(shared) && Shown<UI::Panel_SimpleLoading>() == nullptr;
    })) << "the video shared into "
        << shared;
    Run("wait 0.5\n");
    Shot("road_5c_video_shared");
    const testing_support::VideoReadBack video = testing_support::ReadVideo(shared, true);
    ASSERT_TRUE(video.ok) << video.error;
    EXPECT_EQ(video.width, 512);
    EXPECT_EQ(video.height, 512);
    // Replay frames at 16 a second with the last held 1.4 s, then the 16 ending frames.
    const int replayFrames = static_cast<int>(video.frames.size()) - 16;
    ASSERT_GT(replayFrames, 20);
    EXPECT_NEAR(video.duration, (replayFrames - 1) / 16.0 + 1.4 + 16 / 30.0, 1e-3);
    const auto saturation = [](const testing_support::DecodedFrameInfo& f) {
        return std::max({f.r, f.g, f.b}) - std::min({f.r, f.g, f.b});
    };
    EXPECT_GT(saturation(video.frames[static_cast<size_t>(replayFrames - 1)]),
              saturation(video.frames.front()) + 10)
        << "the replay colours the picture in";

    // Continue flies the picture back and returns to the home window.
    Run(Tap(centre("handelGo/goBtn")) + "wait 1.5\n");
    EXPECT_FALSE(finish->IsShown());
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Shown<Panel_MainView>() != nullptr; }))
        << "the home window after continue";
    EXPECT_EQ(GameStatus::state, GameState::Idle);
    Shot("road_6_home_again");

    // My works lists the picture as finished.
    Run(Tap({540, 45}) + "wait 1\n");
    Panel_MyPainted* mine = home->panel_MyPainted();
    ASSERT_NE(mine, nullptr);
    PictureItem* first = mine->GetFirstPicture();
    ASSERT_NE(first, nullptr) << "a picture in my works";
    EXPECT_EQ(first->picName, picName);
    EXPECT_TRUE(DataHelper::IsPictureHasFinished(picName));
    Shot("road_7_my_works");
}

// Sets an environment setting for the life of the guard, then restores it.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value, 1);
    }
    ~EnvSetting() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A new player is taught on the first picture, then earns a hint and paint pots through
// rewarded videos of the desktop's fake ads and paints a whole colour with the pot.
TEST_F(GameRoadTest, ANewPlayerIsTaughtThenEarnsAHintAndPaintPotsThroughVideos) {
    const EnvSetting fakeAds(SDK::FakeAdHost::kSwitchSetting, "1");
    const EnvSetting adSeconds(SDK::FakeAdHost::kSecondsSetting, "0.5");
    std::string picName;
    OpenSimplestPicture("guide_road", picName);
    ASSERT_FALSE(HasFatalFailure());
    GuideManager& guide = GuideManager::Instance();
    using Step = Guide::GuideStepEnum;

    // The welcome, continued by a tap anywhere; then the pointer at the first colour's largest
    // area, which a tap there paints; then the praise, which goes by itself.
    ASSERT_EQ(guide.GetCurType(), Step::fristEnterGame);
    Shot("guide_road_3_welcome");
    Run(Tap({324, 700}) + "wait 0.6\n");
    ASSERT_EQ(guide.GetCurType(), Step::paintOneRoom);
    auto* overlay = Shown<Tintwork::UI::Panel_Guide>();
    ASSERT_NE(overlay, nullptr);
    Shot("guide_road_4_first_area");
    const size_t left = m_controller->GetCurrentRuntimeData()->GetRemainRooms(false)->size();
    Run(Tap(ScreenPoint(overlay->fingerHolder())) + "wait 0.6\n");
    EXPECT_EQ(m_controller->GetCurrentRuntimeData()->GetRemainRooms(false)->size(), left - 1);
    ASSERT_EQ(guide.GetCurType(), Step::completePaintOneRoom);
    Shot("guide_road_5_praise");
    Run("wait 3.2\n");
    EXPECT_EQ(guide.GetCurType(), Step::inVaild);

    // A player who has used up the hints gets the next one through a video, on a colour still
    // to paint.
    const auto leftGroups = m_controller->GetCurrentRuntimeData()->GetRemainGroups(false);
    auto next = std::find_if(leftGroups->begin(), leftGroups->end(),
                             [](const auto& g) { return !g->remainRooms.empty(); });
    ASSERT_NE(next, leftGroups->end());
    ChooseColour((*next)->groupID);
    ASSERT_FALSE(HasFatalFailure());
    auto* hintRt = m_panel->m_helpTool->gameObject()->GetComponent<engine::RectTransform>();
    DataHelper::SetAwardHintCount(0);
    // The view settles before the hint, which needs a picture it can move to the area.
    Run("wait 2\n" + Tap(ScreenPoint(hintRt)) + "wait-log FakeAdHost: rewarded video\nwait 1.5\n");
    Shot("guide_road_6_hint_after_video");
    ResetView();

    // The pot control waits for its own tutorial step, which needs a colour of more than 30
    // areas; this picture has none, so the player is one who has had that step. Left alone,
    // the painting engine then offers paint pots for a video beside the pot button; the pot
    // button with none left takes the offer. The offer can be two minutes of game time away
    // (the painting engine's interval), so game time goes in half seconds: a loaded machine's
    // slow frames must not run the wait out of real time.
    guide.SetUsePaintPot();
    PopVideoController_New* pot = m_panel->m_PopVideoController.Get();
    ASSERT_NE(pot, nullptr);
    ASSERT_TRUE(testing_support::FramesUntil(
        [&] { return pot->IsAdBtnShown() && pot->rootObj->activeInHierarchy(); }, 0.5f,
        std::chrono::seconds(180)))
        << "the paint-pot offer";
    Run("wait 0.5\n");
    Shot("guide_road_7_pot_offer");
    auto* potRt = pot->useBtn->gameObject()->GetComponent<engine::RectTransform>();
    if (guide.GetCurType() == Step::usePaintPot) {
        Shot("guide_road_7b_pot_step");
    }
    const int potsBefore = DataHelper::GetPopVideoCount();
    Run(Tap(ScreenPoint(potRt)) + "wait-log FakeAdHost: rewarded video\nwait 1.5\n");
    EXPECT_GT(DataHelper::GetPopVideoCount(), potsBefore);

    // Armed, the pot fills every area of the chosen colour with one tap.
    const int group = m_panel->colorBlock();
    Run(Tap(ScreenPoint(potRt)) + "wait 0.5\n");
    EXPECT_NE(m_controller->SpecialPaintFlag(), SpecialPaintType::none);
    Shot("guide_road_8_pot_armed");
    const auto groups = m_controller->GetCurrentRuntimeData()->GetRemainGroups(false);
    auto it = std::find_if(groups->begin(), groups->end(),
                           [group](const auto& g) { return g->groupID == group; });
    ASSERT_NE(it, groups->end());
    ASSERT_FALSE((*it)->remainRooms.empty());
    // The highest of the colour's areas, clear of the armed pot's notice low on the screen.
    int room = (*it)->remainRooms.front()->roomID;
    for (const auto& r : (*it)->remainRooms) {
        if (PaintUtil::GetRoomScreenPos(r->roomID).y > PaintUtil::GetRoomScreenPos(room).y) {
            room = r->roomID;
        }
    }
    PaintArea(room);
    Run("wait 1\n");
    const auto after = m_controller->GetCurrentRuntimeData()->GetRemainGroups(false);
    const auto filled = std::find_if(after->begin(), after->end(),
                                     [group](const auto& g) { return g->groupID == group; });
    EXPECT_TRUE(filled == after->end() || (*filled)->remainRooms.empty())
        << "colour " << group << " filled by the pot";
    Run("wait 2\n");  // the fill's reveal runs out
    Shot("guide_road_9_pot_filled");
}

// A player with pencils taps a locked thumbnail, unlocks it in the unlock dialog with its
// pencil price and goes on to the painting screen of that picture.
TEST_F(GameRoadTest, APlayerUnlocksALockedPictureWithPencilsAndPaintsIt) {
    engine::Input::Install();
    StartScene::Build();
    Panel_MainView* home = nullptr;
    ASSERT_TRUE(testing_support::FramesUntil([&] {
        home = Shown<Panel_MainView>();
        return home != nullptr && FD::DataManager::Instance() != nullptr &&
               FD::DataManager::Instance()->isDone();
    })) << "the home window after start-up";
    ASSERT_TRUE(DataHelper::SetToken(TokenType::pencil, 45));
    Run("wait 0.5\n");

    // A loaded thumbnail of a picture still locked, on screen clear of the bars.
    auto lockedCell = [&]() -> PictureItem* {
        for (PictureItem* item : home->gameObject()->GetComponentsInChildren<PictureItem>()) {
            if (item->picName.empty() || !item->rootObj || item->IsLoading()) {
                continue;
            }
            const auto picture = DataHelper::GetPicData(item->picName);
            const engine::Vector2 p = ScreenPoint(item->rootObj.Get());
            if (picture && picture->NeedPay() && OnScreen(p, 40) && p.y > 260 && p.y < kH - 260) {
                return item;
            }
        }
        return nullptr;
    };
    // Down the home rows until a locked thumbnail is on screen.
    PictureItem* cell = nullptr;
    for (int i = 0; i < 12 && cell == nullptr; ++i) {
        testing_support::FramesUntil([&] { return (cell = lockedCell()) != nullptr; }, 1.0f / 60.0f,
                                     std::chrono::seconds(2));
        if (cell == nullptr) {
            Run("drag 324 860 324 460 0.4\nwait 0.5\n");
        }
    }
    ASSERT_NE(cell, nullptr) << "a locked picture on the home window";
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
    EXPECT_EQ(DataHelper::GetToken(TokenType::pencil), 45 - price);
    EXPECT_FALSE(DataHelper::GetPicData(picName)->NeedPay());

    PanelGame* panel = nullptr;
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
