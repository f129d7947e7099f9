/*
 * Checks what GameSystem does to the engine when it starts and when the application pauses. Start
 * selects a platform, fetches the singleton and records its three notifications; the tests then
 * send pause reports, either directly or through the engine, and compare the records with the time
 * scale. Platform and log filter are global, so the fixture puts them back after each test.
 */
#include "game/GameSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::EngineSettings;
using Tintwork::GameSystem;

class GameSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Remembered because starting the system raises the filter to Error, which would otherwise
        // hide log lines from later tests.
        m_filter = engine::Log::GetFilter();
    }
    void TearDown() override {
        engine::Application::SetPlatform("Linux");
        engine::Log::SetFilter(m_filter);
        EngineTest::TearDown();
    }

    // A fresh scene on the named platform, with the pause notifications recorded.
    GameSystem* Start(const std::string& platform) {
        // Set before the instance is fetched, since the start parameters depend on the platform.
        engine::Application::SetPlatform(platform);
        GameSystem* system = GameSystem::Instance();
        // The handlers write into this fixture, so they must not be called once the test is over.
        system->onApplicationPauseCallback.Add([this](bool pause) { m_told.push_back(pause); });
        system->onPauseGame.Add([this] { ++m_pauses; });
        system->onResumeGame.Add([this] { ++m_resumes; });
        return system;
    }

    engine::LogType m_filter = engine::LogType::Log;
    // Every report in the order it came, repeats included; the two counters below count changes
    // only.
    std::vector<bool> m_told;
    int m_pauses = 0;
    int m_resumes = 0;
};

// Starts the system once for each platform and compares the engine settings with the table. In the
// editor vSync is on as on Linux, but running in the background is off and no window size is asked
// for.
TEST_F(GameSystemTest, EngineParametersFollowThePlatform) {
    struct Row {
        const char* platform;
        int vSync;
        bool background;
        int width;  // 0: no window size asked for
    };
    const Row rows[] = {
        {"Linux", 1, true, 648},
        {"Android", 0, false, 0},
        {"IPhonePlayer", 0, false, 0},
        {"Editor", 1, false, 0},
    };
    for (const Row& row : rows) {
        // Clears the previous row's application state, so that each row gets a start of its own.
        engine::Application::ResetForTests();
        // Deliberately not the expected 60, and the filter below is not the expected Error, so
        // both checks can pass only if the start sets these values again for this row.
        EngineSettings::SetTargetFrameRate(30);
        engine::Log::SetFilter(engine::LogType::Log);
        Start(row.platform);
        EXPECT_EQ(EngineSettings::targetFrameRate(), 60) << row.platform;
        EXPECT_EQ(EngineSettings::vSyncCount(), row.vSync) << row.platform;
        EXPECT_EQ(EngineSettings::runInBackground(), row.background) << row.platform;
        EXPECT_EQ(EngineSettings::requestedResolution().width, row.width) << row.platform;
        // Height and full-screen mode mean something only where a window size was requested.
        if (row.width != 0) {
            EXPECT_EQ(EngineSettings::requestedResolution().height, 1152);
            EXPECT_FALSE(EngineSettings::requestedResolution().fullScreen);
        }
        EXPECT_EQ(engine::Log::GetFilter(), engine::LogType::Error) << row.platform;
    }
}

// Traced through the five reports: the first pauses, the second repeats it, the third resumes, the
// fourth repeats that, the fifth pauses again. That makes five callbacks, two pauses and one
// resume, and the time scale ends at 0.
TEST_F(GameSystemTest, EveryReportReachesTheCallbackButOnlyChangesPauseOrResume) {
    GameSystem* system = Start("Linux");
    const bool reports[] = {true, true, false, false, true};
    const float scales[] = {0, 0, 1, 1, 0};
    for (size_t i = 0; i < std::size(reports); ++i) {
        system->_OnApplicationPause(reports[i]);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), scales[i]) << i;
    }
    EXPECT_EQ(m_told, (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(m_pauses, 2);
    EXPECT_EQ(m_resumes, 1);
    EXPECT_TRUE(system->isPause());
}

// Here nobody calls the system directly: the engine's own pause has to arrive through the
// subscription made at the start.
TEST_F(GameSystemTest, TheEnginesPauseReachesItOffIOS) {
    Start("Linux");
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(m_told, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_pauses, 1);
    EXPECT_EQ(m_resumes, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameSystemTest, OnIOSOnlyTheHostViewPausesAndResumes) {
    GameSystem* system = Start("IPhonePlayer");
    // On this platform the engine's pause is ignored altogether: no callback and no change of the
    // time scale.
    engine::Application::SetPaused(true);
    EXPECT_TRUE(m_told.empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // The argument is the reverse of a pause flag: a view that disappears (false) is reported as
    // pause = true.
    system->OnHostViewAppear(false);
    system->OnHostViewAppear(false);  // a second disappear still tells the ad manager
    EXPECT_EQ(m_told, (std::vector<bool>{true, true}));
    // Two disappear calls gave two callbacks but a single pause, the same rule as for direct
    // reports.
    EXPECT_EQ(m_pauses, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    system->OnHostViewAppear(true);
    EXPECT_EQ(m_resumes, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameSystemTest, TimeScaleIsNeverNegative) {
    // Below zero the value is raised to 0, so -2 stops time. Values such as 0.5 pass unchanged.
    GameSystem::SetTimeScale(-2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    GameSystem::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

}  // namespace
