/*
 * Builds the finished log line, an optional time prefix followed by the message, and hands it to
 * the engine log under the channel that matches its severity.
 */
#include "runtime/Debuger.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

std::string Debuger::ProcssDataTime() {
    if (!EnableDebugTime) {
        return {};
    }
    auto now = engine::Time::Now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder by 1000 keeps just the milliseconds within the second: 1700000000123 gives
    // 123.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
              1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[48];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(buf, sizeof buf, "  %04d-%02d-%02d %02d:%02d:%02d:%03d  ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return buf;
}

void Debuger::WriteLine(int severity, const std::string& text) {
    std::string line = ProcssDataTime() + text;
    switch (severity) {
        case 1:
            engine::Log::Warning(line);
            break;
        case 2:
            engine::Log::Error(line);
            break;
        default:
            engine::Log::Info(line);
            break;
    }
}
