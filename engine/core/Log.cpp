/*
 * Sends each written line to the sinks, to stderr and to a pending list, under one mutex that
 * guards the shared state. Sinks get a line before the filter is applied; stderr and the pending
 * list get only what passes it. LogCapture builds on this: it registers a sink for its lifetime
 * and stores copies under a mutex of its own, so its queries do not take the log's lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogType filter = LogType::Log;
    bool stderrEnabled = true;
    // A count and not a flag, so captures can overlap: with two muting captures alive it is 2, and
    // stderr stays silent until both are gone.
    int stderrMutes = 0;
    bool pendingEnabled = false;
    std::vector<LogEntry> pending;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextSink = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // lives past static destruction
    return *state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    LogEntry entry{type, std::string(message)};
    // Sinks see every line, so tests can check lines the player's filter hides.
    for (auto& [id, sink] : s.sinks) {
        sink(entry);
    }
    // With the filter at Warning (1), Log (0) stops here while Warning and Error (2) go on.
    if (static_cast<int>(type) < static_cast<int>(s.filter)) {
        return;
    }
    if (s.stderrEnabled && s.stderrMutes == 0) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), entry.message.c_str());
    }
    if (s.pendingEnabled) {
        // Moved last, since the stderr line above still reads the message.
        s.pending.push_back(std::move(entry));
    }
}

void Log::SetFilter(LogType lowest) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().filter = lowest;
}

LogType Log::GetFilter() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().filter;
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids count up from 1 and are not handed out again, so removing a sink twice does nothing.
    SinkId id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stderrEnabled = enabled;
}

std::vector<LogEntry> Log::TakePending() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return std::exchange(State().pending, {});
}

void Log::SetPendingEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().pendingEnabled = enabled;
    // Lines not yet taken are dropped, so enabling it again starts empty.
    if (!enabled) {
        State().pending.clear();
    }
}

LogCapture::LogCapture(bool muteStderr) : m_mutedStderr(muteStderr) {
    m_sink = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(e);
    });
    if (muteStderr) {
        std::lock_guard<std::mutex> lock(State().mutex);
        ++State().stderrMutes;
    }
}

LogCapture::~LogCapture() {
    // Waits for the log's lock, so no Write on another thread can still be inside the sink when
    // the members go.
    Log::RemoveSink(m_sink);
    if (m_mutedStderr) {
        std::lock_guard<std::mutex> lock(State().mutex);
        --State().stderrMutes;
    }
}

std::vector<LogEntry> LogCapture::Entries(size_t first) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Past the end gives an empty list; with 5 entries, first = 3 gives the last two.
    if (first >= m_entries.size()) {
        return {};
    }
    return std::vector<LogEntry>(m_entries.begin() + static_cast<std::ptrdiff_t>(first),
                                 m_entries.end());
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        // An empty text matches every line.
        return e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.type == type && e.message.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogType type) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [&](const LogEntry& e) { return e.type == type; }));
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

}  // namespace engine
