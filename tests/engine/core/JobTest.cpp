/*
 * Checks when a job, a coroutine started on a component, takes its steps relative to the frame
 * callbacks. The coroutines and the Phases component append words to one shared log, and a test
 * starts jobs on a host, runs frames and compares the log with the exact order it expects. The
 * first step runs inside StartJob, so a test that wants only later events must clear the log
 * before starting the job. Other tests cover waits, nesting, stopping, exceptions and running a
 * routine without frames.
 */
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::Routine;
using engine::Time;
using testing_support::EngineTest;

std::vector<std::string> g_log;

class Host : public engine::Component {};

class Phases : public engine::Component {
protected:
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

// The name is taken by value because the coroutine outlives the call that made it. Callers pass
// temporaries, and a reference would dangle after the first co_yield. With count 2 the log gets
// name0, name1 and name:end, one per resume.
Routine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        g_log.push_back(name + std::to_string(i));
        co_yield nullptr;
    }
    g_log.push_back(name + ":end");
}

Routine WaitScaled(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    g_log.push_back("scaled");
}

Routine WaitReal(float seconds) {
    co_yield engine::WaitForSecondsRealtime{seconds};
    g_log.push_back("real");
}

Routine EndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    g_log.push_back("eof");
}

Routine Outer() {
    g_log.push_back("outer:before");
    co_yield Steps("inner", 2);
    g_log.push_back("outer:after");
}

Routine Throws() {
    g_log.push_back("throws:0");
    co_yield nullptr;
    throw std::runtime_error("job failed");
}

class JobTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global, so lines from an earlier test in the same process would otherwise
        // still be in it.
        g_log.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(JobTest, FirstStepRunsAtOnceThenOncePerFrameAfterUpdate) {
    GameObject::Create("phases")->AddComponent<Phases>();
    Frames(1);
    g_log.clear();
    host->StartJob(Steps("s", 2));
    EXPECT_EQ(g_log, (std::vector<std::string>{"s0"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s0", "Update", "s1", "LateUpdate"}));
    Frames(1);
    // The third step adds Update, s:end and LateUpdate after the four earlier lines, which puts
    // s:end at index 5.
    EXPECT_EQ(g_log.at(5), "s:end");
}

TEST_F(JobTest, ScaledWaitsStandStillWhileTheTimeScaleIsZero) {
    host->StartJob(WaitScaled(2));
    host->StartJob(WaitReal(2));
    Time::SetTimeScale(0);
    Frames(150, 0.02f);  // three real seconds
    EXPECT_EQ(g_log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Frames(99, 0.02f);
    EXPECT_EQ(g_log.size(), 1u) << "1.98 scaled seconds are not enough";
    // The total is now 101 frames of 0.02, or 2.02 scaled seconds. Going one frame past 2.00 keeps
    // rounding in the sum from deciding the result.
    Frames(2, 0.02f);
    EXPECT_EQ(g_log.back(), "scaled");
}

TEST_F(JobTest, EndOfFrameWaitsRunAfterLateUpdate) {
    GameObject::Create("phases")->AddComponent<Phases>();
    Frames(1);
    g_log.clear();
    host->StartJob(EndOfFrame());
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update", "LateUpdate", "eof"}));
}

TEST_F(JobTest, NestedJobsRunToTheirEndBeforeTheParentGoesOn) {
    host->StartJob(Outer());
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:before", "inner0"}));
    // The first frame logs inner1. The second logs inner:end and resumes the parent at once, so a
    // finished nested job costs its parent no extra frame.
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:before", "inner0", "inner1", "inner:end",
                                               "outer:after"}));
}

Routine WaitFor(engine::JobHandle other) {
    co_yield other;
    g_log.push_back("waited");
}

TEST_F(JobTest, AJobCanWaitForAnother) {
    engine::JobHandle slow = host->StartJob(Steps("slow", 3));
    host->StartJob(WaitFor(slow));
    Frames(2);
    EXPECT_EQ(g_log.back(), "slow2") << "still waiting";
    // The third frame logs slow:end, and the waiting job must have gone on by the fourth.
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"slow0", "slow1", "slow2", "slow:end", "waited"}));
}

TEST_F(JobTest, JobsStopForGoodWhenTheOwnerIsDeactivatedOrDestroyed) {
    engine::JobHandle a = host->StartJob(Steps("a", 100));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    // Outer is stopped while its nested job is suspended, so neither inner1 nor outer:after may
    // appear later.
    engine::JobHandle b = other->StartJob(Outer());
    host->gameObject()->SetActive(false);
    engine::Destroy(other->gameObject());
    Frames(1);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "outer:before", "inner0"}));
}

TEST_F(JobTest, AThrowingStepEndsOnlyItsJob) {
    engine::LogCapture log;
    engine::JobHandle bad = host->StartJob(Throws());
    engine::JobHandle good = host->StartJob(Steps("g", 3));
    Frames(4);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "job failed"));
    EXPECT_EQ(g_log.back(), "g:end");
}

TEST_F(JobTest, StartingOnAnInactiveObjectIsRefused) {
    engine::LogCapture log;
    host->gameObject()->SetActive(false);
    // Refusal means an empty handle and a body that never starts: not even x0 is logged.
    engine::JobHandle h = host->StartJob(Steps("x", 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "inactive"));
}

TEST_F(JobTest, RunToEndIgnoresWaitsAndRunsNestedJobs) {
    Routine r = Outer();
    r.ExecuteToEnd();
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:before", "inner0", "inner1", "inner:end",
                                               "outer:after"}));
}

}  // namespace
