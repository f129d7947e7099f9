/*
 * Checks the static log list behind MyDebug. Texts logged through it are stored in order,
 * announced through onLogTextChanged with their index, and passed on to the engine log. While
 * listening is on, error lines the app writes to the engine log from the main thread are stored
 * too. All of this state outlives a test, so the fixture switches listening off and empties the
 * list before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "ui/framework/MyDebug.h"

namespace {

class MyDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        MyDebug::SetIsListenSystemLog(false);
        MyDebug::ClearAllLog();
    }
    void TearDown() override {
        MyDebug::SetIsListenSystemLog(false);
        MyDebug::ClearAllLog();
        // The first test's subscriber refers to a local vector, so it must be gone before another
        // test logs.
        MyDebug::onLogTextChanged().Clear();
    }
    engine::LogCapture capture;
};

TEST_F(MyDebugTest, OwnTextsAreListedAndToldWithTheirIndex) {
    std::vector<std::pair<int, std::string>> told;
    MyDebug::onLogTextChanged().Add(
        [&](int index, const std::string& text) { told.emplace_back(index, text); });
    MyDebug::Log("first");
    MyDebug::LogError("second");
    EXPECT_EQ(MyDebug::LogCount(), 2);
    EXPECT_EQ(MyDebug::LastLogText(), "second");
    EXPECT_EQ(told, (std::vector<std::pair<int, std::string>>{{0, "first"}, {1, "second"}}));
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "second"));
    for (const int outside : {-1, 2}) {
        EXPECT_EQ(MyDebug::GetLogText(outside), "") << outside;
    }
    EXPECT_EQ(MyDebug::GetLogText(1), "second");
    MyDebug::ClearAllLog();
    EXPECT_EQ(MyDebug::LogCount(), 0);
    EXPECT_EQ(MyDebug::LastLogText(), "");
    EXPECT_EQ(told.size(), 2u) << "clearing tells nobody";
}

TEST_F(MyDebugTest, ListeningCollectsTheAppsMainThreadLinesOnly) {
    engine::Log::Error("not collected while not listening");
    EXPECT_EQ(MyDebug::LogCount(), 0);
    MyDebug::SetIsListenSystemLog(true);
    engine::Log::Error("app line");
    // Joining ensures the worker's line was written before the list is read, so its absence is not
    // a matter of timing.
    std::thread([] { engine::Log::Error("worker line"); }).join();
    MyDebug::LogError("own line");  // through the engine log, collected once
    EXPECT_EQ(MyDebug::LogList(), (std::vector<std::string>{"app line", "own line"}));
}

}  // namespace
