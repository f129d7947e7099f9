#pragma once
// The player's global counters and dates, read and written through the preferences store at
// every access (nothing is cached), plus two process-wide flags that are not stored.
//
// Dates of the last login and the last reward are stored as "{year}-{month}-{day}" without
// leading zeros (2019-7-5); text that is not such a date (a time after it is allowed) reads as
// 1980-01-01. The registration date is stored as the decimal number of 100-nanosecond ticks
// since 0001-01-01 00:00 UTC.
#include <chrono>
#include <optional>
#include <string>

namespace Game {

class GlobalData {
public:
    // Set at start-up when no active day was counted before; not stored.
    static inline bool isNewUser = false;
    static inline bool isInApp = true;

    static bool hasAlreadyGetHintAward_NewUser();
    static void hasAlreadyGetHintAward_NewUser(bool value);

    static int activeDayCount();
    static void activeDayCount(int value);
    static int activeDateCount();
    static void activeDateCount(int value);

    static std::chrono::year_month_day lastLoginDateTime();
    static void lastLoginDateTime(std::chrono::year_month_day date);
    static std::chrono::year_month_day lastCollectRewardTime();
    static void lastCollectRewardTime(std::chrono::year_month_day date);

    static bool HideDebugFlag();
    static void HideDebugFlag(bool value);

    // true and the stored date-time when the key holds a tick count; false and now otherwise.
    static bool TryGetRegisterDateTime(std::chrono::system_clock::time_point& dateTime);
    static void SetRegisterDateTime(std::chrono::system_clock::time_point dateTime);

    static std::string lastLoginGameVersion();
    static void lastLoginGameVersion(const std::string& value);

    // none when the stored text is empty; none is stored as an empty text
    static std::optional<std::string> lastPaintingPicNameID_OnQuit();
    static void lastPaintingPicNameID_OnQuit(const std::optional<std::string>& value);

    // Date text helpers of the stored form.
    static std::string FormatDate(std::chrono::year_month_day date);
    // Today in the device's time zone, by the engine's wall clock.
    static std::chrono::year_month_day LocalToday();
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);

    static constexpr std::chrono::year_month_day kDefaultDate{
        std::chrono::year{1980}, std::chrono::month{1}, std::chrono::day{1}};
};

}  // namespace Game
