// The proxy base: clamped progress reports and the wait a step-wise job gets by yielding it.
#include "data/proxies/DataProxy.h"
#include "data/cache/LoadProgressInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tintwork::FD::DataProxy;

// Load only counts its calls and does not finish the proxy; done is set by Finish, so a test
// decides in which frame the wait may end.
class ManualProxy : public DataProxy {
public:
    void Load() override { ++loads; }
    void Finish() { m_IsDone = true; }
    int loads = 0;
};

class Host : public engine::Component {};

TEST(DataProxy, ProgressIsClampedAndOnlyReportedToACallback) {
    ManualProxy proxy;
    proxy.CallLoadProgress(0.5f);  // no callback: nothing happens
    std::vector<float> seen;
    proxy.onProgressCallback = [&seen](float p) { seen.push_back(p); };
    for (const float p : {1.5f, -0.2f, 0.25f}) {
        proxy.CallLoadProgress(p);
    }
    // 1.5 is cut to 1 and -0.2 raised to 0, while 0.25 passes unchanged. The earlier 0.5 is not
    // replayed when a callback is set later.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(proxy.Current(), nullptr);
}

TEST(LoadProgressInfo, HoldsItsThreeValuesInOrder) {
    const Tintwork::FD::LoadProgressInfo info(true, false, 0.4f);
    EXPECT_TRUE(info.isNet);
    EXPECT_FALSE(info.isOnStart);
    EXPECT_FLOAT_EQ(info.progress, 0.4f);
}

// The coroutine outlives this call and keeps only the pointers, so the proxy and the frame
// variable must live until the job ends.
engine::Routine WaitJob(DataProxy* proxy, int* resumedAtFrame) {
    co_yield proxy->WaitUntilDone();
    *resumedAtFrame = engine::Time::frameCount();
}

class DataProxyWaitTest : public testing_support::EngineTest {};

TEST_F(DataProxyWaitTest, AYieldedProxyHoldsTheJobUntilItIsDone) {
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    ManualProxy done;
    done.Finish();
    int resumed = -1;
    const int start = engine::Time::frameCount();
    // StartJob runs the job at once up to its first real wait, so a finished proxy lets it
    // complete in the starting frame.
    host->StartJob(WaitJob(&done, &resumed));
    EXPECT_EQ(resumed, start) << "a finished proxy adds no wait";

    ManualProxy pending;
    // -1 marks a job that has not resumed yet.
    resumed = -1;
    host->StartJob(WaitJob(&pending, &resumed));
    Frames(5);
    EXPECT_EQ(resumed, -1);
    pending.Finish();
    Frames(1);
    // The job resumes within one frame of Finish.
    EXPECT_EQ(resumed, engine::Time::frameCount());
}

}  // namespace
