#pragma once
// LogConsole: the developer overlay's list of recent log lines.
//
// It listens to Application::onLogMessage, which hands over lines written on any thread in
// the next frame's input phase, on the main thread; so the console never locks and a GUI can
// read its lines while it draws. The oldest lines go when `capacity` is reached. The stack
// trace of a line is empty: the host log does not record one.

#include <cstdint>
#include <deque>
#include <string>
#include <thread>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

struct LogLine {
    std::string text;
    std::string stackTrace;
    LogType kind = LogType::Log;
    int frame = 0;
    // The thread the line reached the console on (the main thread).
    std::thread::id deliveredOn;
};

class LogConsole : public Lifetime {
public:
    explicit LogConsole(size_t capacity = 500);
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    const std::deque<LogLine>& lines() const { return m_lines; }
    size_t Count(LogType kind) const;
    void Clear() { m_lines.clear(); }
    size_t capacity() const { return m_capacity; }

    // Builds an ImGui window listing the lines (call from DebugGui::onGui).
    void DrawWindow(const char* title, bool* open = nullptr);

private:
    void OnLog(const LogEntry& e);

    size_t m_capacity;
    std::deque<LogLine> m_lines;
    bool m_showInfo = true;
    bool m_showWarnings = true;
    bool m_showErrors = true;
};

}  // namespace engine
