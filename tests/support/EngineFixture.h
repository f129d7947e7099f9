#pragma once
// A fresh scene, fresh clocks and no jobs around every test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace testing_support {

// Runs frames of dt seconds until done() holds or the real-time limit passes, for work on
// other threads (a picture's analysis); pauses a millisecond between frames so the workers
// get the machine. Answers done() at the end.
inline bool FramesUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f,
                        std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Application::Frame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::ResetForTests(); }
    void TearDown() override { engine::Application::ResetForTests(); }

    // Runs n frames of dt seconds each.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            engine::Application::Frame(dt);
        }
    }
};

}  // namespace testing_support
