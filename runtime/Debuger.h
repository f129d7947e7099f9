/*
 * Messages pass a level test, are turned into text and then go to WriteLine with a severity
 * number. The test comes before the conversion, so a filtered message costs no formatting. Both
 * settings are static and shared by the whole program, so a change applies from the next message
 * on.
 */
#pragma once
// Debuger: the game's levelled logger over the host's log.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// The order matters: a message passes when the current level is at or below its own, so WARNING
// drops Log but keeps the other two, and MAX silences all three.
enum class DebugLevel : int { LOG = 0, WARNING = 1, ASSERT = 2, EXCEPTION = 3, ERROR = 4, MAX = 5 };

class Debuger {
public:
    static inline DebugLevel debugLevel = DebugLevel::LOG;
    static inline bool EnableDebugTime = false;

    template <class M>
    static void Log(const M& message) {
        if (debugLevel <= DebugLevel::LOG) {
            WriteLine(0, ToText(message));
        }
    }
    template <class M>
    static void LogWarning(const M& message) {
        if (debugLevel <= DebugLevel::WARNING) {
            WriteLine(1, ToText(message));
        }
    }
    template <class M>
    static void LogError(const M& message) {
        if (debugLevel <= DebugLevel::ERROR) {
            WriteLine(2, ToText(message));
        }
    }

    // The time prefix: empty unless EnableDebugTime, else "  yyyy-MM-dd HH:mm:ss:fff  ".
    static std::string ProcssDataTime();

private:
    static void WriteLine(int severity, const std::string& text);

    template <class M>
    static std::string ToText(const M& message) {
        // nullptr can convert to a string_view too, so it has to be caught before that branch.
        if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::is_pointer_v<M>) {
            if (message == nullptr) {
                return {};
            }
            std::ostringstream os;
            os << message;
            return os.str();
        } else {
            std::ostringstream os;
            os << message;
            return os.str();
        }
    }
};
