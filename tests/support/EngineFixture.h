#pragma once
// A fresh scene, fresh clocks and no jobs around every test.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace testing_support {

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
