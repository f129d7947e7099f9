/*
 * Measures the frame rate and draws it as text over everything else. Update gathers real time and
 * frames and works out a new rate at each interval's end, while OnGui, subscribed only while the
 * component is enabled, draws the latest one. A test entry creates the label or switches it on and
 * off.
 */
#include "ui/framework/FPS.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "ui/framework/Panel_Test.h"

namespace Game {

void FPS::OnEnable() {
    // Restarting the clock here keeps the time spent disabled out of the first frame's delta.
    m_LastRealTimeSinceStartup = static_cast<float>(engine::Time::realtimeSinceStartup());
    m_guiHandler = engine::DebugGui::onGui().AddWeak(this, &FPS::OnGui);
}

void FPS::OnDisable() {
    engine::DebugGui::onGui().Remove(m_guiHandler);
}

void FPS::Update() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    m_RealDeltaTime = now - m_LastRealTimeSinceStartup;
    m_LastRealTimeSinceStartup = now;
    m_FpsTimer += m_RealDeltaTime;
    ++m_FramesCount;
    if (m_FpsTimer >= timeInterval) {
        // Divides by the time really gathered, not by timeInterval: 31 frames in 0.51 s give about
        // 60.8. The lower bound prevents a division by zero when timeInterval is 0 and no time has
        // passed.
        m_Fps = static_cast<float>(m_FramesCount) / std::max(0.0001f, m_FpsTimer);
        m_FpsTimer = 0;
        m_FramesCount = 0;
    }
}

std::string FPS::Text() const {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, m_Fps, std::chars_format::fixed, 1);
    // to_chars writes no terminating null, so the string is built up to r.ptr. Until the first
    // interval ends the text is "FPS: 0.0".
    return "FPS: " + std::string(buf, r.ptr);
}

void FPS::OnGui() {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    // The label's box: 100 x 50 at the top, its left edge 180 left of the right edge. Like
    // a plain label without clipping, the text may run past the box's right side.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const std::string text = Text();
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), 40.0f, ImVec2(display.x - 180, 0),
                                            IM_COL32(255, 0, 0, 255), text.c_str(),
                                            text.c_str() + text.size());
}

namespace {
void ToggleLabel() {
    engine::DebugGui::Install();
    engine::GameObject* go = engine::GameObject::Find("[FPS]");
    if (!go) {
        go = engine::GameObject::Create("[FPS]");
        go->AddComponent<FPS>();
        return;
    }
    // Only the component is switched, so the object stays and later runs reuse it instead of
    // adding a second label.
    if (FPS* label = go->GetComponent<FPS>()) {
        label->SetEnabled(!label->enabled());
    }
}
}  // namespace

HUEBERRY_TEST_ENTRY("Frame-rate label", &ToggleLabel);

}  // namespace Game
