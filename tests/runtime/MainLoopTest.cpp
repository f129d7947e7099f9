#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "runtime/MainLoop.h"
#include "support/EngineFixture.h"

namespace {

using Game::Loop::MainLoop;
using testing_support::EngineTest;

class MainLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainLoop::Init();
    }
};

TEST_F(MainLoopTest, InitTwiceMakesOneHiddenObject) {
    MainLoop::Init();
    auto roots = engine::Scene::RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetName(), "[MainLoop]");
    EXPECT_TRUE(roots[0]->hidden());
    EXPECT_TRUE(roots[0]->persistent());
}

TEST_F(MainLoopTest, WorkerActionsRunOnTheMainThreadInQueueOrder) {
    std::vector<int> order;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    MainLoop::DispatchMainQueue([&] { order.push_back(0); });
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) {
            MainLoop::DispatchMainQueue([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                order.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(MainLoop::instance()->QueuedCount(), 0u);
}

TEST_F(MainLoopTest, AnActionQueuedByARunningActionRunsInTheSameDrain) {
    std::vector<int> order;
    MainLoop::DispatchMainQueue([&] {
        order.push_back(1);
        MainLoop::DispatchMainQueue([&] { order.push_back(2); });
    });
    MainLoop::DispatchMainQueue(nullptr);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MainLoopTest, AThrowingActionLeavesTheRestForTheNextFrame) {
    engine::LogCapture log;
    std::vector<int> order;
    MainLoop::DispatchMainQueue([&] { order.push_back(1); });
    MainLoop::DispatchMainQueue([] { throw std::runtime_error("action failed"); });
    MainLoop::DispatchMainQueue([&] { order.push_back(3); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "action failed"));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(MainLoopTest, WorkersReadTheInstanceAndNeverMakeOne) {
    MainLoop* onMain = MainLoop::instance();
    ASSERT_NE(onMain, nullptr);
    MainLoop* seen = nullptr;
    std::thread([&] { seen = MainLoop::instance(); }).join();
    EXPECT_EQ(seen, onMain);

    engine::DestroyImmediate(onMain->gameObject());
    ASSERT_TRUE(engine::Scene::RootObjects().empty());
    engine::LogCapture log;
    std::thread([&] {
        seen = MainLoop::instance();
        MainLoop::DispatchMainQueue([] {});
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(engine::Scene::RootObjects().empty())
        << "scene objects are made on the main thread";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "dropped"));

    int ran = 0;
    MainLoop::DispatchMainQueue([&] { ++ran; });  // the main thread makes a new one
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainLoopTest, AWorkerQueueingWhileTheLoopIsDestroyedTouchesNoFreedMemory) {
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            MainLoop::DispatchMainQueue([] {});
        }
    });
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        MainLoop::Init();
        Frames(1);
        engine::DestroyImmediate(MainLoop::instance()->gameObject());
    }
    stop = true;
    worker.join();
}

}  // namespace
