#pragma once
// A calendar date and time of day as written in configuration tables and compared by the date
// rules: local civil time, no time zone, second precision. Values order by year, month, day,
// hour, minute and second.
//
// Accepted texts: "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", with one- or two-digit month, day and
// time fields ("2024-1-5" and "2024-01-05 7:05:00" read too). Anything else, including an
// impossible day such as 2023-02-29, does not parse.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tintwork {

struct DateTime {
    // The default value is the earliest date, 1 January of year 1.
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    static constexpr DateTime Make(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0,
                                   int32_t s = 0) {
        return DateTime{y, mo, d, h, mi, s};
    }
    // 1 January 1970 and 1 January 3008: the defaults of unreadable date columns.
    static constexpr DateTime Epoch() { return Make(1970, 1, 1); }
    static constexpr DateTime FarFuture() { return Make(3008, 1, 1); }

    static std::optional<DateTime> Parse(std::string_view text);
    // The column rule: the parsed text, or the fallback when it is missing or does not parse.
    static DateTime ParseOr(const std::optional<std::string>& text, DateTime fallback);

    // The same day at time of day zero.
    constexpr DateTime Date() const { return Make(year, month, day); }
    // The same time of day so many calendar days later (earlier for a negative count).
    DateTime AddDays(int32_t days) const;
    constexpr bool SameDay(const DateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // "yyyy-M-d": the short day text of per-day records (no leading zeros, no time of day).
    std::string ToShortDateString() const;

    static bool IsValidDate(int32_t y, int32_t mo, int32_t d);

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace Tintwork
