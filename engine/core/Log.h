#pragma once
// The host's log: three severities, a filter, pluggable sinks and a main-thread
// message event for debug overlays.
//
// Any thread may write. Sinks are called under the log's lock, so a sink must not
// write to the log itself. The message event is raised only from the frame loop
// (DeliverPending), on the main thread.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    // Writes a line with the given severity, when the filter lets it through.
    static void Write(LogType type, std::string_view message);
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }

    // Lines below this severity are not written (the game sets Error at start-up).
    static void SetFilter(LogType lowest);
    static LogType GetFilter();

    // The default sink writes to stderr; tests add their own and may mute stderr.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void SetStderrEnabled(bool enabled);

    // Lines written since the last call, for the main-thread message event.
    static std::vector<LogEntry> TakePending();
    static void SetPendingEnabled(bool enabled);
};

// Collects every line written while it lives (whatever the filter says is written);
// used by tests to check error lines.
class LogCapture {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines from the first-th on (all of them by default).
    std::vector<LogEntry> Entries(size_t first = 0) const;
    // True when a line of the type contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    size_t Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
    Log::SinkId m_sink = 0;
    bool m_mutedStderr = false;
};

}  // namespace engine
