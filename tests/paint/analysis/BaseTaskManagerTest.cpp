/*
 * Checks a background task runner from the main thread: added tasks run one after another on a
 * worker thread, and their completions come back only when the main thread pumps frames. The tests
 * therefore drive progress themselves, through PumpUntil or single FrameStep calls. A probe task
 * records what its run saw, while completion handlers append tags to a vector that the main thread
 * alone touches.
 */
#include "paint/analysis/BaseTaskManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/PaintTestSupport.h"
#include "engine/core/Log.h"

namespace Tintwork {
namespace {

using Testing::PumpUntil;

// A task that records what happened to it; Run can wait at a gate, throw, or spin until stopped.
class ProbeTask final : public Task, public std::enable_shared_from_this<ProbeTask> {
public:
    explicit ProbeTask(BaseTaskManager& runner, std::vector<int>* order = nullptr, int tag = 0)
        : Task("ProbeTask"), m_runner(runner), m_order(order), m_tag(tag) {}

    // shared_from_this needs a shared_ptr owner, which MakeProbe provides; a probe on the stack
    // would throw std::bad_weak_ptr here.
    void Start() override { m_runner.AddTask(shared_from_this()); }
    void Run() override {
        ++runs;
        // Set before the throw and the spin, so a test can wait until the worker is known to be
        // inside Run.
        running = true;
        if (throwInRun) {
            throw std::runtime_error("probe broke");
        }
        // The stop is cooperative: only a stop request ends this loop, so a test that sets
        // spinUntilStopped must also stop the task or its runner.
        while (spinUntilStopped && !ForceStopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Starts as true, so a false value proves both that Run reached its end and that it ran on
        // another thread than the one that built the probe.
        mainThreadRan = std::this_thread::get_id() == mainThread;
    }

    // Atomic because the main thread may read these two while Run is still going; the plain flags
    // below are set before Start or read after completion.
    std::atomic<int> runs{0};
    std::atomic<bool> running{false};
    bool throwInRun = false;
    bool spinUntilStopped = false;
    bool mainThreadRan = true;
    std::thread::id mainThread = std::this_thread::get_id();

    BaseTaskManager& m_runner;
    std::vector<int>* m_order;
    int m_tag;
};

std::shared_ptr<ProbeTask> MakeProbe(BaseTaskManager& runner, std::vector<int>* order = nullptr,
                                     int tag = 0) {
    auto task = std::make_shared<ProbeTask>(runner, order, tag);
    // The handler keeps the raw pointer, so the vector must outlive the completion. Without a
    // vector the handler stays free for the test to set.
    if (order) {
        task->onComplete = [order, tag](Task&) { order->push_back(tag); };
    }
    return task;
}

TEST(BaseTaskManagerTest, TasksRunInOrderOnTheWorkerAndCompleteOnTheMainThread) {
    PaintTaskManager runner;
    runner.OnCreated();
    EXPECT_EQ(PaintTaskManager::Instance(), &runner);
    std::vector<int> order;
    auto first = MakeProbe(runner, &order, 1);
    auto second = MakeProbe(runner, &order, 2);
    first->Start();
    second->Start();
    ASSERT_TRUE(PumpUntil(runner, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(first->mainThreadRan);
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_GE(first->CostTime(), 0.0f);
    runner.OnDestroyed();
    EXPECT_EQ(PaintTaskManager::Instance(), nullptr);
}

TEST(BaseTaskManagerTest, NullTaskAndNullActionChangeNothing) {
    BaseTaskManager runner;
    runner.AddTask(nullptr);
    runner.DispatchMainLoop(nullptr);
    EXPECT_FALSE(runner.IsWorkerStarted());
    runner.FrameStep();
}

TEST(BaseTaskManagerTest, ForceStoppedTaskStillRunsAndCompletesWithoutItsHandler) {
    BaseTaskManager runner;
    bool handled = false;
    auto task = MakeProbe(runner);
    task->onComplete = [&](Task&) { handled = true; };
    task->ForceStop();
    task->Start();
    ASSERT_TRUE(PumpUntil(runner, [&] { return task->IsCompleted(); }));
    EXPECT_EQ(task->runs, 1);
    EXPECT_FALSE(handled);
}

TEST(BaseTaskManagerTest, AFailingRunEndsWithAFailureAndTheWorkerGoesOn) {
    BaseTaskManager runner;
    std::vector<int> order;
    auto broken = MakeProbe(runner, &order, 1);
    broken->throwInRun = true;
    auto next = MakeProbe(runner, &order, 2);
    engine::LogCapture cap;
    broken->Start();
    next->Start();
    ASSERT_TRUE(PumpUntil(runner, [&] { return order.size() == 2; }));
    EXPECT_TRUE(broken->IsFailed());
    EXPECT_EQ(broken->FailureMessage(), "probe broke");
    EXPECT_FALSE(next->IsFailed());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "BaseTaskManager: task ProbeTask failed! msg = probe broke"));
}

TEST(BaseTaskManagerTest, DestroyingTheRunnerStopsTheRunningTaskAndJoins) {
    auto runner = std::make_unique<BaseTaskManager>();
    auto running = MakeProbe(*runner);
    // Keeps the single worker busy, so the second task stays in the queue behind it and must end
    // with zero runs.
    running->spinUntilStopped = true;
    bool handled = false;
    running->onComplete = [&](Task&) { handled = true; };
    auto waiting = MakeProbe(*runner);
    running->Start();
    waiting->Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!running->running && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(running->running);
    runner->OnDestroyed();  // returns only once the worker has left
    EXPECT_TRUE(running->__IsForcsStop());
    EXPECT_EQ(waiting->runs, 0);
    runner->FrameStep();  // the queued completion is no longer drained
    EXPECT_FALSE(running->IsCompleted());
    EXPECT_FALSE(handled);
    runner->AddTask(MakeProbe(*runner));  // refused with an error line, no new worker
    runner.reset();
}

TEST(BaseTaskManagerTest, CompletionActionMayQueueMoreWorkOnTheSameRunner) {
    BaseTaskManager runner;
    std::vector<int> order;
    runner.DispatchMainLoop([&] {
        order.push_back(1);
        // Queued while a frame is being drained, so it waits for the next one: the first FrameStep
        // gives 1, 2 and the second adds 3.
        runner.DispatchMainLoop([&] { order.push_back(3); });
    });
    runner.DispatchMainLoop([&] { order.push_back(2); });
    runner.FrameStep();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    runner.FrameStep();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(BaseTaskManagerTest, DisposeClearsTheHandler) {
    BaseTaskManager runner;
    auto task = MakeProbe(runner);
    bool handled = false;
    task->onComplete = [&](Task&) { handled = true; };
    task->Dispose();
    EXPECT_TRUE(task->IsDisposed());
    // Called directly, without the runner: the time is still stored although the handler is gone.
    task->OnFinish(0.5f);
    EXPECT_FALSE(handled);
    EXPECT_FLOAT_EQ(task->CostTime(), 0.5f);
}

}  // namespace
}  // namespace Tintwork
