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

// Like FramesUntil, but game time never runs ahead of real time: work that counts game time
// (a watchdog) while a worker thread runs in real time is not ended early by frames stepped as
// fast as a busy machine allows.
inline bool RealTimeFramesUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f,
                                std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + limit;
    double gameSeconds = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Application::Frame(dt);
        gameSeconds += dt;
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(gameSeconds)));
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
