#pragma once
// MyDebug: a process-wide in-memory list of log texts for the on-screen log viewer.
//
// Log / LogError append the text, write it to the engine log and tell onLogTextChanged the
// new text with its index. With IsListenSystemLog set, every line the app logs on the main
// thread (the thread that first used the class) is collected instead, and Log / LogError
// only write to the engine log, whose hook then collects them. Lines logged on other threads
// never reach the list. Main thread only, apart from the engine log hook.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

class MyDebug {
public:
    static bool IsListenSystemLog();
    static void SetIsListenSystemLog(bool on);

    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    static std::string LastLogText();
    static int LogCount();
    static const std::vector<std::string>& LogList();
    // The text, or "" for an index outside the list.
    static std::string GetLogText(int index);
    // Empties the list (no callback).
    static void ClearAllLog();

    static engine::Event<int, const std::string&>& onLogTextChanged();

private:
    static void EnsureHooked();
    static void Append(std::string text);
};
