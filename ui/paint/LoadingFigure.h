#pragma once
// The percent figure of the loading windows: the shown value follows its target at 75
// percentage points a second without passing it and is written as its whole part with "%".
// A progress report that does not raise the target still nudges it up by 0.05 (never past the
// stage's end), so a load that reports the same value again keeps the figure alive.
#include <algorithm>
#include <cmath>
#include <string>

namespace Game::UI {

struct LoadingFigure {
    static constexpr float kSpeed = 75;  // percent a second
    static constexpr float kCreep = 0.05f;

    float current = 0;
    float target = 0;
    float stageEnd = 99;  // the value the figure runs to in this stage
    bool moving = false;

    // A report p (0 to 1) of the load: the target becomes p times the stage's end when that
    // is higher, else it creeps up.
    void Report(float p) {
        const float wanted = p * stageEnd;
        if (wanted > target) {
            target = wanted;
        } else if (target < stageEnd) {
            target = std::min(stageEnd, target + kCreep);
        }
    }
    // One frame of dt seconds; reaching the stage's end stops the movement.
    void Step(float dt) {
        if (!moving || current >= target) {
            return;
        }
        current = std::min(target, current + dt * kSpeed);
        if (current >= stageEnd) {
            moving = false;
        }
    }
    void Reset() {
        current = 0;
        target = 0;
        moving = false;
    }
    static std::string Text(float value) {
        return std::to_string(static_cast<int>(std::floor(value))) + "%";
    }
    std::string Text() const { return Text(current); }
};

}  // namespace Game::UI
