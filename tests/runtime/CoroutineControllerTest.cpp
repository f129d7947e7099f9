#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "runtime/CoroutineController.h"
#include "support/EngineFixture.h"

namespace {

using Game::CoroutineController;
using Game::CoroutineInfo;
using testing_support::EngineTest;

std::vector<std::string> g_steps;

engine::Routine Counter(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        g_steps.push_back(name + std::to_string(i));
        co_yield nullptr;
    }
}

engine::Routine WithNestedAndWait() {
    g_steps.push_back("a");
    co_yield Counter("n", 2);
    co_yield engine::WaitForSeconds{5};
    g_steps.push_back("b");
}

engine::Routine ThrowsSecond() {
    g_steps.push_back("t0");
    co_yield nullptr;
    throw std::runtime_error("step failed");
}

class CoroutineControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_steps.clear();
    }
};

TEST_F(CoroutineControllerTest, DelayedActionsOnBothClocks) {
    int negative = 0, scaled = 0, real = 0, next = 0;
    CoroutineController::DelayDoAction(-1, false, [&] { ++negative; });
    CoroutineController::DelayDoAction(2, false, [&] { ++scaled; });
    CoroutineController::DelayDoAction(2, true, [&] { ++real; });
    CoroutineController::DelayDoActionNextFrame([&] { ++next; });
    CoroutineController::DelayDoAction(1, nullptr);
    EXPECT_EQ(negative + next, 0);
    engine::Time::SetTimeScale(0);
    Frames(1, 0.5f);
    EXPECT_EQ(negative, 1) << "a negative delay runs at the next frame";
    EXPECT_EQ(next, 1);
    Frames(4, 0.5f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0) << "scaled time stands still while paused";
    engine::Time::SetTimeScale(1);
    Frames(3, 0.5f);
    EXPECT_EQ(scaled, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(negative, 1);
}

TEST_F(CoroutineControllerTest, CreateCoroutineOfNothingIsNone) {
    EXPECT_EQ(CoroutineController::CreateCoroutine(engine::Routine()), nullptr);
}

TEST_F(CoroutineControllerTest, StartTwiceStartsOneJob) {
    auto info = CoroutineController::CreateCoroutine(Counter("c", 3));
    EXPECT_TRUE(info->Start());
    EXPECT_FALSE(info->Start());
    Frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"c0", "c1"}));
}

TEST_F(CoroutineControllerTest, FinishNotificationRules) {
    struct Case {
        const char* name;
        bool stop;
        bool callFinish;
        int expectedFinishes;
    };
    const Case cases[] = {
        {"ends by itself", false, false, 1},
        {"stop without notification", true, false, 0},
        {"stop with notification", true, true, 1},
    };
    for (const Case& c : cases) {
        auto info = CoroutineController::CreateCoroutine(Counter("x", 2));
        int finished = 0;
        info->onFinished.Add([&] { ++finished; });
        info->Start();
        if (c.stop) {
            info->Stop(c.callFinish);
            EXPECT_EQ(finished, 0) << c.name << ": takes effect at the next step";
        }
        Frames(4);
        EXPECT_EQ(finished, c.expectedFinishes) << c.name;
        EXPECT_FALSE(info->isRunning()) << c.name;
    }
}

TEST_F(CoroutineControllerTest, StopThenStartInOneFrameStepsTheJobOncePerFrame) {
    auto info = CoroutineController::CreateCoroutine(Counter("s", 10));
    info->Start();
    Frames(1);
    g_steps.clear();
    info->Stop(false);
    EXPECT_TRUE(info->Start());
    EXPECT_EQ(g_steps, (std::vector<std::string>{"s2"}));
    Frames(2);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"s2", "s3", "s4"}))
        << "the stopped run's wrapper must not step the job too";
}

TEST_F(CoroutineControllerTest, PauseAndUnpauseInOneFrameLosesNoStep) {
    auto info = CoroutineController::CreateCoroutine(Counter("p", 5));
    info->Start();
    info->Pause();
    info->Unpause();
    Frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"p0", "p1"}));
    info->Pause();
    Frames(3);
    EXPECT_EQ(g_steps.size(), 2u);
    EXPECT_TRUE(info->isPaused());
    info->Unpause();
    Frames(1);
    EXPECT_EQ(g_steps.back(), "p2");
}

TEST_F(CoroutineControllerTest, ExecuteToEndRunsEverythingAtOnceWithOneNotification) {
    auto info = CoroutineController::CreateCoroutine(WithNestedAndWait());
    int finished = 0;
    info->onFinished.Add([&] { ++finished; });
    info->Start();
    info->ExecuteToEnd(true);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "n0", "n1", "b"}));
    EXPECT_EQ(finished, 1);
    Frames(3);
    EXPECT_EQ(finished, 1) << "the wrapper adds no second notification";
    EXPECT_FALSE(info->isRunning());

    engine::Routine bare = Counter("bare", 3);
    Game::MethodExtensions::ExecuteToEnd(bare);
    EXPECT_EQ(g_steps.back(), "bare2");
}

TEST_F(CoroutineControllerTest, AThrowingJobNoLongerReadsAsRunning) {
    engine::LogCapture log;
    auto info = CoroutineController::CreateCoroutine(ThrowsSecond());
    int finished = 0;
    info->onFinished.Add([&] { ++finished; });
    info->Start();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "step failed"));
    EXPECT_FALSE(info->isRunning());
    EXPECT_EQ(finished, 0) << "a failure is not reported as a finish";
    EXPECT_TRUE(info->Start()) << "a new run can start";
}

}  // namespace
