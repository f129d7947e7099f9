// The loading windows with their real templates: the loading screen before painting, the
// start-up loading screen with and without a picture to resume, and the simple overlay.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PaintWindowTestSupport.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/MainListenerFlags.h"
#include "game/common/UIResponse.h"
#include "support/TempFolder.h"
#include "ui/framework/UILook.h"
#include "ui/paint/PanelLoading.h"
#include "ui/paint/Panel_InitView.h"
#include "ui/paint/Panel_PreLoading.h"
#include "ui/paint/Panel_SimpleLoading.h"

namespace {

using namespace Tintwork;
using Tintwork::UI::Panel_PreLoading;
using Tintwork::UI::Panel_SimpleLoading;
using Tintwork::UI::PanelLoading;
using Phase = PaintInitProcessArgs::ProcessPhase;

constexpr float kDt = 1.0f / 60.0f;

class LoadingWindowsTest : public paint_window_tests::PaintWindowTest {
protected:
    void SetUp() override {
        PaintWindowTest::SetUp();
        MainListenerFlags::isClosePaintInitProcess = false;
        m_log.emplace();
    }
    void TearDown() override {
        m_log.reset();
        for (auto& [event, id] : m_backHandlers) {
            event->Remove(id);
        }
        MainListenerFlags::isClosePaintInitProcess = false;
        PaintWindowTest::TearDown();
    }

    // Answers the loading window's back requests as the game flow would.
    void AnswerBack(bool allowed) {
        m_backHandlers.push_back({&UIResponse::onLoadingViewClickBackBtn,
                                  UIResponse::onLoadingViewClickBackBtn.Add(
                                      [this, allowed](LoadingViewClickBackBtnArgs& args) {
                                          ++m_backRequests;
                                          if (args.onResultReply) {
                                              args.onResultReply(allowed);
                                          }
                                      })});
    }
    static void Progress(bool start, float p) {
        GameResponse::Load::onImageDataLoadProgress.Raise(
            ImageDataLoadProgressArgs{false, start, p});
    }
    static void Phase_(Phase phase) {
        Hub::Raise(GameResponse::Paint::onPaintInitProcess, PaintInitProcessArgs{phase});
    }
    static void Ready() {
        Hub::Raise(GameResponse::Paint::onPaintInitFinish,
                   PaintInitFinishArgs{"pic", false, nullptr});
    }
    bool Logged(const std::string& text) const { return m_log->Contains(text); }
    PanelLoading* OpenLoading() {
        PanelLoading* window = Manager()->ShowWindow<PanelLoading>();
        Hub::Raise(UIResponse::onLoadingPic, LoadingPicArgs{});
        return window;
    }

    std::optional<engine::LogCapture> m_log;
    std::vector<std::pair<engine::Event<LoadingViewClickBackBtnArgs&>*, engine::HandlerId>>
        m_backHandlers;
    int m_backRequests = 0;
};

TEST_F(LoadingWindowsTest, AReadyPictureHandsOverInTheFrameTheFigureReaches90) {
    PanelLoading* window = OpenLoading();
    ASSERT_NE(window, nullptr);
    Progress(true, 0);
    Progress(false, 1);  // the data are there at once
    Ready();             // and the painting is ready before the figure got anywhere
    int frames = 0;
    while (window->currentProgress() < PanelLoading::kHoldAt && frames < 200) {
        EXPECT_FALSE(window->isEnterGame()) << "frame " << frames;
        Frames(1, kDt);
        ++frames;
    }
    EXPECT_FLOAT_EQ(window->currentProgress(), 90);
    EXPECT_TRUE(window->isEnterGame()) << "the hand-over starts in the frame of 90";
    EXPECT_EQ(frames, 72);  // 90 / 75 s at 60 frames a second
    // The run to 100 has taken its first step in that frame.
    EXPECT_TRUE(window->percentText() == "90%" || window->percentText() == "91%")
        << window->percentText();
    Frames(10, kDt);
    EXPECT_TRUE(Manager()->IsWindowShown<PanelLoading>()) << "0.3 s to 100";
    Frames(10, kDt);
    EXPECT_FALSE(Manager()->IsWindowShown<PanelLoading>());
    EXPECT_TRUE(Logged("loading: the painting screen opens"));
}

TEST_F(LoadingWindowsTest, TheFigureWaitsAt90ForTheReadyReport) {
    PanelLoading* window = OpenLoading();
    Progress(true, 0);
    Progress(false, 0.5f);
    Frames(30, kDt);
    EXPECT_FLOAT_EQ(window->currentProgress(), 37.5f) << "75 a second for half a second";
    Frames(30, kDt);
    EXPECT_FLOAT_EQ(window->currentProgress(), 50);
    Progress(false, 1);
    Frames(120, kDt);
    EXPECT_FLOAT_EQ(window->currentProgress(), 90);
    EXPECT_FALSE(window->isEnterGame());
    Ready();
    Frames(1, kDt);
    EXPECT_TRUE(window->isEnterGame());
}

TEST_F(LoadingWindowsTest, FallingProgressKeepsTheFigureAndRestartsTheSlowNetworkTimer) {
    PanelLoading* window = OpenLoading();
    Progress(true, 0);
    Progress(false, 0.6f);
    Frames(4 * 60, kDt);  // 4 s
    const float figure = window->currentProgress();
    EXPECT_FLOAT_EQ(figure, 60);
    Progress(false, 0.2f);  // the download started over
    EXPECT_FLOAT_EQ(window->targetProgress(), 60);
    Frames(2 * 60, kDt);  // 6 s since the start, 2 s since the restart: no notice yet
    EXPECT_FLOAT_EQ(window->currentProgress(), figure);
    EXPECT_FALSE(window->noticeShown());
    Frames(3 * 60 + 1, kDt);  // 5 s since the restart
    EXPECT_TRUE(window->noticeShown());
    EXPECT_FALSE(window->backButtonShown());
    Frames(3 * 60 + 1, kDt);
    EXPECT_TRUE(window->backButtonShown());
}

TEST_F(LoadingWindowsTest, TheBackKeyIsIgnoredUntilTheBackButtonIsOffered) {
    AnswerBack(true);
    PanelLoading* window = OpenLoading();
    Progress(true, 0);
    Frames(60, kDt);
    PressBack();
    EXPECT_EQ(m_backRequests, 0);
    EXPECT_TRUE(Manager()->IsWindowShown<PanelLoading>());
    Frames(8 * 60, kDt);
    ASSERT_TRUE(window->networkNotGood());
    PressBack();
    EXPECT_EQ(m_backRequests, 1);
    EXPECT_FALSE(Manager()->IsWindowShown<PanelLoading>());
    EXPECT_TRUE(Logged("loading: the home window opens"));
}

TEST_F(LoadingWindowsTest, ARefusedBackChangesNothingAndTheAnalysisHidesTheBackButton) {
    AnswerBack(false);
    PanelLoading* window = OpenLoading();
    Progress(true, 0);
    Frames(8 * 60 + 2, kDt);
    ASSERT_TRUE(window->backButtonShown());
    window->OnClickBack();
    EXPECT_EQ(m_backRequests, 1);
    EXPECT_TRUE(Manager()->IsWindowShown<PanelLoading>());
    Phase_(Phase::ProcessTexture);
    EXPECT_FALSE(window->backButtonShown());
    EXPECT_FALSE(window->noticeShown());
}

TEST_F(LoadingWindowsTest, AFailedLoadGoesHomeAndRaisesItsEvent) {
    int failures = 0;
    const auto id = UIResponse::onEnterGameLoadPicFaild.Add(
        [&failures](EnterGameLoadPicFaildArgs&) { ++failures; });
    OpenLoading();
    Progress(true, 0);
    Phase_(Phase::LoadImageDataFailed);
    Frames(2, kDt);
    EXPECT_FALSE(Manager()->IsWindowShown<PanelLoading>());
    EXPECT_TRUE(Logged("loading: the home window opens"));
    EXPECT_EQ(failures, 1);
    UIResponse::onEnterGameLoadPicFaild.Remove(id);
}

// ---- the start-up loading window ------------------------------------------------------------

class PreLoadingTest : public LoadingWindowsTest {
protected:
    Panel_PreLoading* Open() {
        auto data = std::make_shared<Game::UI::UIWindowContextData>("PreLoading");
        data->Set("come", std::string("init"));
        m_entered.clear();
        m_enterId = UIResponse::onEnterTintwork.Add(
            [this](EnterTintworkArgs& args) { m_entered.push_back(args); });
        return Manager()->ShowWindow<Panel_PreLoading>(data);
    }
    void TearDown() override {
        UIResponse::onEnterTintwork.Remove(m_enterId);
        LoadingWindowsTest::TearDown();
    }
    static void DataProgress(float p) {
        GameResponse::Load::onInitDataLoadProgress.Raise(InitDataLoadProgressArgs{p});
    }
    static void DataReady() {
        Hub::Raise(GameResponse::Common::onDataInitFinish, DataInitFinishArgs{});
    }
    bool Exists() { return Manager()->GetWindow<Panel_PreLoading>(false, false) != nullptr; }

    std::vector<EnterTintworkArgs> m_entered;
    engine::HandlerId m_enterId = 0;
};

TEST_F(PreLoadingTest, WithoutAResumeKeyTheFigureRunsTo99AndWaitsForTheDataBeforeHome) {
    Panel_PreLoading* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isNeedLoadPaintPicture());
    DataProgress(0.5f);
    DataProgress(1);
    Frames(3 * 60, kDt);
    EXPECT_EQ(window->percentText(), "99%");
    EXPECT_TRUE(Exists()) << "the data are not ready yet";
    DataReady();
    Frames(2, kDt);
    EXPECT_FALSE(Exists());
    EXPECT_TRUE(Logged("loading: the home window opens"));
    EXPECT_TRUE(m_entered.empty());
}

TEST_F(PreLoadingTest, AReportThatDoesNotRaiseTheTargetStillCreepsItUp) {
    Panel_PreLoading* window = Open();
    DataProgress(0.5f);
    EXPECT_FLOAT_EQ(window->figure().target, 49.5f);
    DataProgress(0.5f);
    EXPECT_FLOAT_EQ(window->figure().target, 49.55f);
    DataProgress(0.1f);
    EXPECT_FLOAT_EQ(window->figure().target, 49.6f);
}

TEST_F(PreLoadingTest, AResumeStopsAt70ThenRunsTo99AndOpensThePaintingScreen) {
    Game::GamePrefs::SetString(Game::PrefKeys::PaintingPicture, "animal_03");
    Panel_PreLoading* window = Open();
    ASSERT_TRUE(window->isNeedLoadPaintPicture());
    EXPECT_TRUE(MainListenerFlags::isClosePaintInitProcess) << "no painting loading window";
    DataProgress(1);
    Frames(2 * 60, kDt);
    EXPECT_EQ(window->percentText(), "70%");
    DataReady();
    Frames(1, kDt);
    ASSERT_EQ(m_entered.size(), 1u);
    EXPECT_EQ(m_entered[0].nameId, "animal_03");
    EXPECT_EQ(m_entered[0].enterGameType, EnterTintworkArgs::EnterGameType::Recover);
    EXPECT_FALSE(m_entered[0].canShowInterstitialAD);
    EXPECT_EQ(m_entered[0].paintStartFrom, PaintStartFrom::Back);
    EXPECT_EQ(UIResponse::_gamePic, "animal_03");

    Progress(true, 0);
    Progress(false, 1);
    Phase_(Phase::ProcessTexture);
    Frames(60, kDt);
    EXPECT_EQ(window->percentText(), "99%");
    EXPECT_TRUE(Exists()) << "waits for the painting";
    Ready();
    Frames(2, kDt);
    EXPECT_FALSE(Exists());
    EXPECT_TRUE(Logged("loading: the painting screen opens"));
    EXPECT_FALSE(Logged("loading: the home window opens"));
    EXPECT_FALSE(MainListenerFlags::isClosePaintInitProcess);
}

TEST_F(PreLoadingTest, AResumeKilledDuringItsAnalysisIsNotTriedAgainAtTheNextStart) {
    Game::GamePrefs::SetString(Game::PrefKeys::PaintingPicture, "animal_03");
    ASSERT_TRUE(Game::GamePrefs::Save());
    Open();
    DataProgress(1);
    DataReady();
    Frames(2 * 60, kDt);
    ASSERT_EQ(m_entered.size(), 1u);
    Phase_(Phase::ProcessTexture);
    // The process dies here: what the next start reads is what is on the disk.
    engine::PlayerPrefs::UseFolder(m_prefs.Path());
    EXPECT_FALSE(Game::GamePrefs::HasKey(Game::PrefKeys::PaintingPicture));
}

TEST_F(PreLoadingTest, AResumeThatCannotLoadGoesHomeAndKeepsTheKey) {
    Game::GamePrefs::SetString(Game::PrefKeys::PaintingPicture, "gone_pic");
    Panel_PreLoading* window = Open();
    DataProgress(1);
    DataReady();
    Frames(2 * 60, kDt);
    ASSERT_EQ(m_entered.size(), 1u);
    Phase_(Phase::LoadImageDataFailed);
    EXPECT_EQ(window->percentText(), "99%");
    Frames(2, kDt);
    EXPECT_FALSE(Exists());
    EXPECT_TRUE(Logged("loading: the home window opens"));
    EXPECT_EQ(Game::GamePrefs::GetString(Game::PrefKeys::PaintingPicture), "gone_pic");
    EXPECT_FALSE(MainListenerFlags::isClosePaintInitProcess);
}

// ---- the simple overlay ---------------------------------------------------------------------

class SimpleLoadingTest : public LoadingWindowsTest {
protected:
    Panel_SimpleLoading* Shown() { return Manager()->GetWindow<Panel_SimpleLoading>(false, false); }
};

TEST_F(SimpleLoadingTest, AReportOf1RunsTo100AndFinishesOnce) {
    Manager();
    std::vector<bool> finishes;
    ASSERT_TRUE(Panel_SimpleLoading::OpenSimpleLoading(
        nullptr, [&finishes](bool done) { finishes.push_back(done); }));
    EXPECT_FALSE(Panel_SimpleLoading::OpenSimpleLoading(nullptr, nullptr)) << "already shown";
    Panel_SimpleLoading* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->backButtonShown());
    Hub::Raise(GameResponse::Load::onSimpleLoadProgress, SimpleLoadProgressArgs{1});
    Frames(100, kDt);  // 100 / 75 s
    EXPECT_EQ(window->percentText(), "100%");
    Frames(10, kDt);
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
}

TEST_F(SimpleLoadingTest, TheBackButtonBreaksOffReportsTheEndOrEndsTheOverlay) {
    Manager();
    struct Row {
        bool withBreak;
        bool withFinish;
        int breaks;
        std::vector<bool> finishes;
        bool stillShown;
    };
    const Row rows[] = {
        {true, true, 1, {}, true},        // the job breaks off and hides the overlay itself
        {false, true, 0, {false}, true},  // the owner hears the end and hides it
        {false, false, 0, {}, false},     // nobody is left: the overlay ends itself
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.withBreak) + std::to_string(row.withFinish));
        int breaks = 0;
        std::vector<bool> finishes;
        std::function<void()> breakOff;
        if (row.withBreak) {
            breakOff = [&breaks] { ++breaks; };
        }
        std::function<void(bool)> finish;
        if (row.withFinish) {
            finish = [&finishes](bool done) { finishes.push_back(done); };
        }
        ASSERT_TRUE(Panel_SimpleLoading::OpenSimpleLoading(breakOff, finish));
        Frames(1, kDt);
        Panel_SimpleLoading* window = Shown();
        EXPECT_EQ(window->backButtonShown(), row.withBreak);
        window->OnClickBack();
        Frames(2, kDt);
        EXPECT_EQ(breaks, row.breaks);
        EXPECT_EQ(finishes, row.finishes);
        EXPECT_EQ(Manager()->IsWindowShown<Panel_SimpleLoading>(), row.stillShown);
        Panel_SimpleLoading::HideSimpleLoading();
        Frames(2, kDt);
        EXPECT_FALSE(Manager()->IsWindowShown<Panel_SimpleLoading>());
        EXPECT_FALSE(Panel_SimpleLoading::onFinish);
        EXPECT_FALSE(Panel_SimpleLoading::OnBreakLoading);
    }
}

TEST_F(SimpleLoadingTest, AnEmptyBreakOffActionHidesTheBackButtonAndTheBackKeyDoesNothing) {
    Manager();
    int breaks = 0;
    ASSERT_TRUE(Panel_SimpleLoading::OpenSimpleLoading([&breaks] { ++breaks; }, nullptr));
    Frames(1, kDt);
    ASSERT_TRUE(Shown()->backButtonShown());
    Hub::Raise(GameResponse::Load::SetSimpleLoadBreakLoadingAction,
               SimpleLoadBreakingLoadingArgs{nullptr});
    EXPECT_FALSE(Shown()->backButtonShown());
    PressBack();
    EXPECT_EQ(breaks, 0);
    EXPECT_TRUE(Manager()->IsWindowShown<Panel_SimpleLoading>());
    Panel_SimpleLoading::HideSimpleLoading();
}

}  // namespace
