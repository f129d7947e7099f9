/*
 * Reads, checks, shifts and prints calendar dates. Parse walks the text once with a shared
 * position that ReadNumber and Expect move forward, then checks the ranges at the end. ParseOr
 * wraps it for table columns, and AddDays leaves the calendar arithmetic to std::chrono.
 */
#include "DateTime.h"

#include <chrono>
#include <cstdio>

namespace Tintwork {

namespace {

// Reads 1..maxDigits decimal digits at pos; advances pos.
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits,
                int32_t& out) {
    size_t digits = 0;
    int32_t value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    // On failure out keeps its old value, but pos may already have moved, so a caller has to give
    // up rather than try another form from there.
    if (digits < minDigits) {
        return false;
    }
    // A longer run of digits than allowed is not this form.
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        return false;
    }
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

// The month is checked before it indexes kDays. Century years are leap only when divisible by 400:
// 1900-02-29 is refused, 2000-02-29 accepted.
bool DateTime::IsValidDate(int32_t y, int32_t mo, int32_t d) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1) {
        return false;
    }
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int32_t days = kDays[mo - 1];
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && leap) {
        days = 29;
    }
    return d <= days;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t pos = 0;
    DateTime v;
    if (!ReadNumber(text, pos, 4, 4, v.year) || !Expect(text, pos, '-') ||
        !ReadNumber(text, pos, 1, 2, v.month) || !Expect(text, pos, '-') ||
        !ReadNumber(text, pos, 1, 2, v.day)) {
        return std::nullopt;
    }
    // A text that ends after the day leaves the time fields at their default of zero.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, v.hour) ||
            !Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, v.minute) ||
            !Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, v.second) ||
            pos != text.size()) {
            return std::nullopt;
        }
    }
    // ReadNumber takes no sign, so the time fields cannot be negative and only their upper bounds
    // need a check.
    if (!IsValidDate(v.year, v.month, v.day) || v.hour > 23 || v.minute > 59 || v.second > 59) {
        return std::nullopt;
    }
    return v;
}

// Going through a day count carries over month and year ends: 2024-02-28 plus 2 days gives
// 2024-03-01. The fields must already hold a real date.
DateTime DateTime::AddDays(int32_t days) const {
    using namespace std::chrono;
    const sys_days moved =
        sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                 std::chrono::day(static_cast<unsigned>(day))) +
        std::chrono::days(days);
    const year_month_day ymd(moved);
    return Make(static_cast<int32_t>(ymd.year()), static_cast<int32_t>(unsigned(ymd.month())),
                static_cast<int32_t>(unsigned(ymd.day())), hour, minute, second);
}

DateTime DateTime::ParseOr(const std::optional<std::string>& text, DateTime fallback) {
    if (!text) {
        return fallback;
    }
    return Parse(*text).value_or(fallback);
}

// Parse reads this text back to the same value for any date it accepts.
std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

// Parse accepts this form too, but the time of day comes back as zero.
std::string DateTime::ToShortDateString() const {
    char buf[40];
    // The year keeps four digits, as the reader wants them.
    std::snprintf(buf, sizeof buf, "%04d-%d-%d", year, month, day);
    return buf;
}

}  // namespace Tintwork
