/*
 * Keeps the most recent log lines and shows them in an ImGui window. Each delivered entry goes
 * through OnLog into one deque, which drops its oldest lines beyond the capacity. DrawWindow reads
 * that deque and filters it by kind for display only.
 */
#include "engine/debug/LogConsole.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {

LogConsole::LogConsole(size_t capacity) : m_capacity(std::max<size_t>(1, capacity)) {
    Application::onLogMessage().AddWeak(this, [this](const LogEntry& e) { OnLog(e); });
}

void LogConsole::OnLog(const LogEntry& e) {
    LogLine line;
    line.text = e.message;
    line.kind = e.type;
    // The frame of delivery, which can be later than the one the line was written in.
    line.frame = Time::frameCount();
    line.deliveredOn = std::this_thread::get_id();
    m_lines.push_back(std::move(line));
    while (m_lines.size() > m_capacity) {
        m_lines.pop_front();
    }
}

// Covers the kept lines only, including those the checkboxes hide.
size_t LogConsole::Count(LogType kind) const {
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                             [kind](const LogLine& l) { return l.kind == kind; }));
}

void LogConsole::DrawWindow(const char* title, bool* open) {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    ImGui::SetNextWindowSize(ImVec2(420, 260), ImGuiCond_FirstUseEver);
    // Begin returns false for a collapsed window, yet ImGui still wants the matching End.
    if (!ImGui::Begin(title, open)) {
        ImGui::End();
        return;
    }
    if (ImGui::Button("Clear")) {
        Clear();
    }
    ImGui::SameLine();
    ImGui::Checkbox("Log", &m_showInfo);
    ImGui::SameLine();
    ImGui::Checkbox("Warning", &m_showWarnings);
    ImGui::SameLine();
    ImGui::Checkbox("Error", &m_showErrors);
    ImGui::Separator();
    ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const LogLine& l : m_lines) {
        const bool show = (l.kind == LogType::Log && m_showInfo) ||
                          (l.kind == LogType::Warning && m_showWarnings) ||
                          (l.kind == LogType::Error && m_showErrors);
        if (!show) {
            continue;
        }
        const ImVec4 colour = l.kind == LogType::Error     ? ImVec4(1.0f, 0.4f, 0.4f, 1.0f)
                              : l.kind == LogType::Warning ? ImVec4(1.0f, 0.85f, 0.3f, 1.0f)
                                                           : ImVec4(0.9f, 0.9f, 0.9f, 1.0f);
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        // Drawn as raw text, so a % in a log line is not taken for a format.
        ImGui::TextUnformatted(l.text.c_str(), l.text.c_str() + l.text.size());
        ImGui::PopStyleColor();
    }
    // Follow new lines while the list is scrolled to the bottom.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
        // The cursor now stands below the last line, and 1.0 puts that spot at the bottom edge.
        // Once the user scrolls up the test fails and the view stays put.
        ImGui::SetScrollHereY(1.0f);
    }
    ImGui::EndChild();
    ImGui::End();
}

}  // namespace engine
