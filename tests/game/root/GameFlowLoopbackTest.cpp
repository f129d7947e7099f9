// The game flow end to end against the loopback content servers, as the start scene runs it:
// start-up to Idle with the data-ready event, a served and a packaged picture entered through
// the hub up to Painting, leaving back to Idle, the save when the app goes away, and the
// packaged content when both servers are down.
#include "ContentBuilder.h"
#include "ContentServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "data/config/ConfigProxy.h"
#include "data/net/NetLoader.h"
#include "data/net/NetTransport.h"
#include "data/net/NetUrlDefine.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Paths.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameStatus.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse.h"
#include "game/root/GameManager.h"
#include "game/root/StartScene.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/painting/PaintController.h"
#include "support/AnalyticsRecorder.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using content_tools::ContentServer;
using content_tools::ServerId;
using namespace Tintwork;
using Slot = FD::DataManager::Slot;

// Set by the build, so the tests find the repository's content whatever folder they are run from.
const fs::path kRoot = HUEBERRY_SOURCE_ROOT;
constexpr const char* kServedPicture = "animal_07";    // on the content servers only
constexpr const char* kPackagedPicture = "animal_01";  // packed with the app

// Gives each test its own server, device folder and event handlers, while the served tree is
// shared because building it is the costly part. Start brings the game to Idle and Enter then
// opens a picture. What the handlers hear and what Enter logs is collected in the members for the
// tests to compare.
class GameFlowLoopbackTest : public render_tests::RenderTest {
protected:
    // The served tree is built once for the suite.
    static void SetUpTestSuite() {
        // Held by pointer so that the folder can be released at the end of the suite instead of at
        // process exit.
        s_content = new engine_test::TempFolder();
        auto options = content_tools::RepositoryOptions(kRoot);
        options.treeOut = s_content->Path() / "tree";
        // Only the outcome is kept here; SetUp asserts it, so a failed build shows up as a failure
        // of every test that needs the tree.
        s_treeBuilt = content_tools::BuildContent(options).ok;
    }
    static void TearDownTestSuite() {
        delete s_content;
        s_content = nullptr;
    }
    static inline engine_test::TempFolder* s_content = nullptr;
    static inline bool s_treeBuilt = false;

    void SetUp() override {
        RenderTest::SetUp();
        // Start-up changes the process-wide log filter, so the value from before is kept for
        // TearDown to put back.
        m_filter = engine::Log::GetFilter();
        engine::HttpClient::ResetForTests();
        ASSERT_TRUE(s_treeBuilt);
        m_server = std::make_unique<ContentServer>(
            ContentServer::Options{s_content->Path() / "tree", 0, 0});
        // The origins handed to the game below are read only after the server has started.
        ASSERT_TRUE(m_server->Start());
        ASSERT_TRUE(FD::Net::NetUrlDefine::SetCDNUrlPrefixs(m_server->Origin(ServerId::Primary),
                                                            m_server->Origin(ServerId::Backup)));
        // Saved progress and preferences both go to this test's own folder. Since a new fixture
        // object is made for each test, no test sees the pictures or settings of another.
        engine::Paths::SetPersistentDataPath(m_device.Path());
        engine::PlayerPrefs::UseFolder(m_device.Path());
        // These handlers capture the fixture, so they must not outlive it. TearDown removes them
        // by their position in m_handlers: adding one or changing the order here means changing
        // the indexes there.
        m_handlers.push_back(GameResponse::Common::onDataInitStart.Add([this](DataInitStartArgs&) {
            // The state is noted together with the event, so the tests can check when an event
            // came and not just that it came.
            m_seen.push_back(std::string("start:") + GameStatus::Name(GameStatus::state));
        }));
        m_handlers.push_back(GameResponse::Load::onInitDataLoadProgress.Add(
            [this](InitDataLoadProgressArgs args) { m_progress.push_back(args.progress); }));
        m_handlers.push_back(
            GameResponse::Common::onDataInitFinish.Add([this](DataInitFinishArgs&) {
                m_seen.push_back(std::string("ready:") + GameStatus::Name(GameStatus::state));
            }));
        m_handlers.push_back(GameResponse::Paint::onPaintInitProcess.Add(
            [this](PaintInitProcessArgs& args) { m_phases.push_back(args.phase); }));
    }
    void TearDown() override {
        auto& start = GameResponse::Common::onDataInitStart;
        // The handlers go first, so nothing raised while the application is being reset reaches
        // the recordings of this test.
        start.Remove(m_handlers[0]);
        GameResponse::Load::onInitDataLoadProgress.Remove(m_handlers[1]);
        GameResponse::Common::onDataInitFinish.Remove(m_handlers[2]);
        GameResponse::Paint::onPaintInitProcess.Remove(m_handlers[3]);
        engine::Application::ResetForTests();
        // The root component's end stopped the area finder, as at a quit.
        TextureRoomFinder::ResetInstanceForTests();
        // The client is reset while the server still exists; only then does the server go, and the
        // addresses that pointed to it are dropped.
        engine::HttpClient::ResetForTests();
        m_server.reset();
        FD::Net::NetUrlDefine::ResetCDNUrlPrefixs();
        // The empty path takes the preferences off the test's folder, which disappears along with
        // the fixture.
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        engine::Log::SetFilter(m_filter);
        // The state is global, and the next test expects its start to be announced in InitData.
        GameStatus::state = GameState::InitData;
        RenderTest::TearDown();
    }

    // One app start: the start scene, then frames until the data are ready (real time bounded).
    GameManager* Start() {
        engine::Application::ResetForTests();
        engine::HttpOptions http;
        // Asks for one connection per request, so none stays open between requests or after the
        // test.
        http.headers.emplace_back("Connection", "close");
        // Must be set before the scene is built, so that the first start-up request already uses
        // it.
        FD::Net::NetLoader::Instance()->SetTransport(
            std::make_shared<FD::Net::HttpNetTransport>(http));
        // The handlers have been listening since SetUp; from here on the lists hold this start
        // only.
        m_seen.clear();
        m_progress.clear();
        m_analytics.events.clear();
        GameManager* root = StartScene::Build();
        // Does not create a manager when there is none, so a null here means that building the
        // scene failed to make it.
        FD::DataManager* data = FD::DataManager::InstanceNotAutoCreate();
        EXPECT_NE(data, nullptr);
        if (data != nullptr) {
            // The device is online and its clock answers at once.
            FD::ConfigProxyServices services;
            services.isNetworkReachable = [] { return true; };
            services.isNewUser = [] { return false; };
            services.getTime = [](std::function<void(std::chrono::system_clock::time_point)> cb,
                                  int) { cb(std::chrono::system_clock::now()); };
            services.startTimeRefresh = [](float) {};
            services.latestTime = [] { return std::chrono::system_clock::now(); };
            // The services must be in place before the frames below run, since the loading that
            // may ask for them advances there.
            data->configProxy()->SetServices(services);
        }
        EXPECT_TRUE(Until([] { return GameStatus::state == GameState::Idle; }));
        // A baseline taken once start-up has finished: any growth beyond it comes from what the
        // test does afterwards.
        m_requestsAtReady = m_server->TotalRequests(ServerId::Primary);
        return root;
    }

    static bool Until(const std::function<bool()>& done) {
        // Each frame advances the game by a sixtieth of a second, while the limit of 60 seconds
        // counts real time, because downloads take real time however fast the frames run.
        return testing_support::FramesUntil(done, 1.0f / 60.0f, std::chrono::seconds(60));
    }

    // Enters a picture as a gallery thumbnail does and waits for the painting (or Idle again);
    // m_states gets every state the game went through.
    bool Enter(const std::string& picture,
               EnterTintworkArgs::EnterGameType type = EnterTintworkArgs::EnterGameType::Normal) {
        EnterTintworkArgs args;
        args.nameId = picture;
        args.canShowInterstitialAD = false;
        args.enterGameType = type;
        // Opened before the event is raised, because the first state change may be logged while
        // the event is still being handled.
        engine::LogCapture log;
        UIResponse::onEnterTintwork.Raise(args);
        // Idle ends the wait as well, because a failed load returns there. The game is also Idle
        // before the event, so the event itself has to move the state on, or the wait could end at
        // the starting point.
        auto settled = [] {
            return GameStatus::state == GameState::Painting || GameStatus::state == GameState::Idle;
        };
        const bool done = Until(settled);
        m_states.clear();
        m_lines.clear();
        for (const engine::LogEntry& entry : log.Entries()) {
            m_lines.push_back(entry.message);
            // The states are read back from the log, which also keeps the short-lived ones that a
            // check between frames would miss. A line "game state: Painting" adds "Painting".
            const std::string prefix = "game state: ";
            if (entry.message.rfind(prefix, 0) == 0) {
                m_states.push_back(entry.message.substr(prefix.size()));
            }
        }
        // False covers both a load that fell back to Idle and a wait that ran out of time.
        return done && GameStatus::state == GameState::Painting;
    }

    engine_test::TempFolder m_device;
    std::unique_ptr<ContentServer> m_server;
    engine::LogType m_filter = engine::LogType::Log;
    std::vector<engine::HandlerId> m_handlers;
    std::vector<std::string> m_seen;
    std::vector<float> m_progress;
    std::vector<PaintInitProcessArgs::ProcessPhase> m_phases;
    std::vector<std::string> m_states;
    std::vector<std::string> m_lines;  // what the last Enter logged
    testing_support::AnalyticsRecorder m_analytics;
    int m_requestsAtReady = 0;
};

TEST_F(GameFlowLoopbackTest, StartUpBringsTheManagersUpInOrderAndEndsIdleWithTheServedTables) {
    // Capturing begins before the start, since the messages checked below are logged during it.
    engine::LogCapture log;
    Start();

    // The core managers' scene objects, in the order the root component made them. The
    // bridge is made on its first use, which may come earlier (the listeners subscribe to it),
    // but always before the ad manager.
    std::vector<std::string> made;
    // Holds how many of the listed managers came before the bridge; -1 means it was not found and
    // fails the lower bound. With seven names, 3 to 6 is accepted, and 7 would place the bridge
    // after the ad manager.
    int bridgeAt = -1;
    for (engine::GameObject* go : engine::Scene::RootObjects()) {
        if (go->GetName() == "(singleton)SDKManager") {
            bridgeAt = static_cast<int>(made.size());
        }
        // Scene objects with other names are passed over, so the check concerns only the relative
        // order of these.
        for (const char* name :
             {"[MainLoop]", "[GameSystem]", "[GameAdEnableChecker]", "[DataCacheManager]",
              "[DataManager]", "[DataSaver]", "[AdManager]"}) {
            if (go->GetName() == name) {
                made.push_back(name);
            }
        }
    }
    EXPECT_EQ(made, (std::vector<std::string>{"[MainLoop]", "[GameSystem]", "[GameAdEnableChecker]",
                                              "[DataCacheManager]", "[DataManager]", "[DataSaver]",
                                              "[AdManager]"}));
    EXPECT_GE(bridgeAt, 3);
    EXPECT_LT(bridgeAt, static_cast<int>(made.size()));

    // The loading window hears the start first and the data-ready event only once Idle.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"start:InitData", "ready:Idle"}));
    ASSERT_FALSE(m_progress.empty());
    EXPECT_FLOAT_EQ(m_progress.back(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "使用服务器上的游戏配置数据"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "finish data load"));
    EXPECT_EQ(m_analytics.Of("enter", "app").size(), 1u);
    EXPECT_EQ(engine::Log::GetFilter(), engine::LogType::Error);

    // Every content slot is filled and the catalogue answers from the served tables.
    FD::DataManager* data = FD::DataManager::Instance();
    // Runs up to Slot::Count, so a slot added later is checked without changing this test.
    for (int slot = 0; slot < static_cast<int>(Slot::Count); ++slot) {
        EXPECT_NE(data->GetProxy(static_cast<Slot>(slot)), nullptr) << "slot " << slot;
    }
    // This picture is not packed with the app, so finding it shows that the served tables are in
    // use.
    EXPECT_NE(DataHelper::GetPicData(kServedPicture), nullptr);
    EXPECT_NE(DataHelper::GetPicData(kPackagedPicture), nullptr);
}

TEST_F(GameFlowLoopbackTest, AServedPictureIsDownloadedPaintedLeftAndSavedWhenTheAppGoesAway) {
    Start();
    m_phases.clear();
    ASSERT_TRUE(Enter(kServedPicture));
    // The device does not hold the picture yet, so the net state has to appear between the first
    // load and the processing.
    EXPECT_EQ(m_states, (std::vector<std::string>{"LoadingImageData", "LoadingImageDataFromNet",
                                                  "ProcessingImageData", "Painting"}));
    ASSERT_FALSE(m_phases.empty());
    EXPECT_EQ(m_phases.front(), PaintInitProcessArgs::ProcessPhase::LoadImageData);
    EXPECT_GT(m_server->TotalRequests(ServerId::Primary), m_requestsAtReady)
        << "the picture came from the content server";

    // A tap that fills an area, then the app goes to the background: the progress is saved.
    PaintController* controller = PaintController::InstanceNotAutoCreate();
    ASSERT_NE(controller, nullptr);
    const PaintTextureData* picture = controller->GetCurrentPaintTextureData();
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->rooms.empty());
    const Room& room = *picture->rooms.front();
    const GridCoreData& grid = *picture->gridData;
    // Hands the controller a ready-made successful hit on the centre of the first area, so the
    // test needs no screen position or camera.
    controller->PaintRoom(
        PaintCheckResult(&room, grid.GetGX(room.centerGrid), grid.GetGY(room.centerGrid),
                         PaintCheckResult::Result::Success),
        false, true, true, true, true);
    engine::Application::Frame(1.0f / 60);
    // No frame runs between the pause and the file check, so the progress must be on disk when
    // this call returns. That matters because an app in the background may get no further frame.
    engine::Application::SetPaused(true);
    const auto progress = Game::PathDefine::GetPicSaveDataPath(kServedPicture);
    ASSERT_TRUE(progress.has_value());
    EXPECT_TRUE(fs::exists(*progress)) << *progress;
    engine::Application::SetPaused(false);

    // Leaving the painting returns to Idle; the next picture opens as the first did.
    Hub::Raise(UIResponse::onClickBackMenue, ClickBackMenueArgs{});
    // Checked without running a frame: the return to Idle happens while the event is being
    // handled.
    EXPECT_EQ(GameStatus::state, GameState::Idle);
    // On failure the captured log lines are printed, as they tell where the load stopped.
    EXPECT_TRUE(Enter(kPackagedPicture)) << testing::PrintToString(m_lines);
}

TEST_F(GameFlowLoopbackTest, WithBothServersDownThePackagedContentServes) {
    // Both servers go down before the start, so the configuration tables have to come from the
    // package too.
    m_server->SetDown(ServerId::Primary, true);
    m_server->SetDown(ServerId::Backup, true);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "使用包内的游戏配置数据"));
    EXPECT_NE(DataHelper::GetPicData(kPackagedPicture), nullptr);
    ASSERT_TRUE(Enter(kPackagedPicture)) << testing::PrintToString(m_lines);

    // A served picture cannot come now: the load fails, says so, and the game is Idle again.
    Hub::Raise(UIResponse::onClickBackMenue, ClickBackMenueArgs{});
    ASSERT_EQ(GameStatus::state, GameState::Idle);
    // Drops the phases of the picture that opened, so the last one read below belongs to the load
    // that fails.
    m_phases.clear();
    EXPECT_FALSE(Enter(kServedPicture));
    EXPECT_EQ(GameStatus::state, GameState::Idle);
    EXPECT_EQ(m_phases.back(), PaintInitProcessArgs::ProcessPhase::LoadImageDataFailed);
}

TEST_F(GameFlowLoopbackTest, AResumeUsesTheDeviceOnlyAndFailsForAPictureItDoesNotHold) {
    Start();
    // Start-up itself used the server, so the counters are cleared to make the total of 0 below
    // cover the resume alone.
    m_server->ResetCounters();
    m_phases.clear();
    EXPECT_FALSE(Enter(kServedPicture, EnterTintworkArgs::EnterGameType::Recover));
    EXPECT_EQ(m_phases.back(), PaintInitProcessArgs::ProcessPhase::LoadImageDataFailed);
    EXPECT_EQ(
        m_server->TotalRequests(ServerId::Primary) + m_server->TotalRequests(ServerId::Backup), 0);
}

TEST_F(GameFlowLoopbackTest, TheLoadingWindowsBackRequestIsAnsweredByTheState) {
    Start();
    struct Row {
        GameState state;
        bool allowed;
    };
    // Only loading from the device and processing refuse to go back; a download may be left, and
    // so may the states in which no load is running.
    const Row rows[] = {
        {GameState::LoadingImageData, false},
        {GameState::ProcessingImageData, false},
        {GameState::LoadingImageDataFromNet, true},
        {GameState::Idle, true},
        {GameState::Painting, true},
        {GameState::InitData, true},
    };
    engine::LogCapture log;
    for (const Row& row : rows) {
        // The state is set by hand and no frame runs before the reply, so the game does not act on
        // a state it did not reach itself.
        GameStatus::state = row.state;
        // An empty optional tells a missing reply from a refusal. The reply must arrive during the
        // raise, since it is written into this local variable.
        std::optional<bool> reply;
        LoadingViewClickBackBtnArgs args;
        args.picNameID = kServedPicture;
        args.onResultReply = [&reply](bool allowed) { reply = allowed; };
        UIResponse::onLoadingViewClickBackBtn.Raise(args);
        ASSERT_TRUE(reply.has_value()) << GameStatus::Name(row.state);
        EXPECT_EQ(*reply, row.allowed) << GameStatus::Name(row.state);
        EXPECT_EQ(GameStatus::state, row.state) << "the answer changes no state";
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "正在处理图片数据"));
    // Leaves the running game in the state it was really in before TearDown takes it apart.
    GameStatus::state = GameState::Idle;
}

}  // namespace
