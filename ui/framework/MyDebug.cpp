/*
 * Collects log texts in one process-wide list and tells listeners about additions. Public calls
 * first go through EnsureHooked, which installs the engine log sink once. A text reaches the list
 * by one of two routes, chosen by listenSystemLog: directly from Log and LogError, or back from
 * the engine log through the sink and Append.
 */
#include "ui/framework/MyDebug.h"

#include <thread>

#include "engine/core/Log.h"

namespace {

struct State {
    bool listenSystemLog = false;
    std::thread::id mainThread;
    bool hooked = false;
    std::vector<std::string> logs;
    engine::Event<int, const std::string&> changed;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void MyDebug::EnsureHooked() {
    State& s = S();
    if (s.hooked) {
        return;
    }
    // Guards against a second sink, which would list each collected line twice. The first caller's
    // thread becomes the one whose lines are accepted.
    s.hooked = true;
    s.mainThread = std::this_thread::get_id();
    engine::Log::AddSink([](const engine::LogEntry& entry) {
        State& st = S();
        // Another thread's line is dropped before anything of the list is touched.
        if (std::this_thread::get_id() != st.mainThread || !st.listenSystemLog) {
            return;
        }
        Append(entry.message);
    });
}

void MyDebug::Append(std::string text) {
    State& s = S();
    s.logs.push_back(std::move(text));
    s.changed.Raise(static_cast<int>(s.logs.size()) - 1, s.logs.back());
}

bool MyDebug::IsListenSystemLog() {
    EnsureHooked();
    return S().listenSystemLog;
}

void MyDebug::SetIsListenSystemLog(bool on) {
    EnsureHooked();
    S().listenSystemLog = on;
}

void MyDebug::Log(std::string_view text) {
    EnsureHooked();
    // While listening, the sink appends this line when the engine log hands it back; adding it
    // here too would list it twice.
    if (S().listenSystemLog) {
        engine::Log::Info(text);
        return;
    }
    // Listeners get this local copy, which stays valid if a handler adds to the list or clears it.
    // The text is already in the list when they are told, so the first line arrives with index 0.
    std::string copy(text);
    S().logs.push_back(copy);
    engine::Log::Info(text);
    S().changed.Raise(static_cast<int>(S().logs.size()) - 1, copy);
}

void MyDebug::LogError(std::string_view text) {
    EnsureHooked();
    if (S().listenSystemLog) {
        engine::Log::Error(text);
        return;
    }
    std::string copy(text);
    S().logs.push_back(copy);
    engine::Log::Error(text);
    S().changed.Raise(static_cast<int>(S().logs.size()) - 1, copy);
}

std::string MyDebug::LastLogText() {
    EnsureHooked();
    return S().logs.empty() ? std::string() : S().logs.back();
}

int MyDebug::LogCount() {
    EnsureHooked();
    return static_cast<int>(S().logs.size());
}

// This is the live list, not a snapshot: later log calls and ClearAllLog change it under the
// caller.
const std::vector<std::string>& MyDebug::LogList() {
    EnsureHooked();
    return S().logs;
}

std::string MyDebug::GetLogText(int index) {
    EnsureHooked();
    const auto& logs = S().logs;
    return index >= 0 && index < static_cast<int>(logs.size()) ? logs[static_cast<size_t>(index)]
                                                               : std::string();
}

void MyDebug::ClearAllLog() {
    EnsureHooked();
    S().logs.clear();
}

engine::Event<int, const std::string&>& MyDebug::onLogTextChanged() {
    EnsureHooked();
    return S().changed;
}
