/*
 * Converts between typed values and the ints and texts held in the preferences store. Each getter
 * supplies the default for a key that was never written, and each setter writes the form its
 * getter expects. Dates pass through FormatDate and ParseDate, while the registration time uses a
 * tick count instead.
 */
#include "GlobalData.h"

#include "GamePrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "runtime/Format.h"

#include <charconv>
#include <cstdint>
#include <ctime>
#include <limits>

namespace Game {

namespace {

using namespace std::chrono;

// Ticks of 100 ns from 0001-01-01 to 1970-01-01, and the largest tick count of a date-time
// (9999-12-31 23:59:59.9999999).
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr int64_t kMaxTicks = 3155378975999999999LL;

using Ticks = duration<int64_t, std::ratio<1, 10000000>>;

// Reads an unsigned decimal number of 1 to maxDigits digits at the front of text.
bool ReadNumber(std::string_view& text, size_t maxDigits, int& value) {
    // A digit run longer than maxDigits fails instead of being split: "123" with a limit of 2
    // stops at n = 2, sees the "3" and returns false. On failure neither text nor value changes.
    // The callers pass limits of 4 and 2, so the number fits an int and the result of from_chars
    // needs no check.
    size_t n = 0;
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') {
        ++n;
    }
    if (n == 0 || (n < text.size() && text[n] >= '0' && text[n] <= '9')) {
        return false;
    }
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return true;
}

bool ReadChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// A missing key and an unreadable text end at the same date, the first through the default text
// and the second through value_or, so callers need no error path.
year_month_day ReadDateKey(const char* key) {
    return GlobalData::ParseDate(GamePrefs::GetString(key, "1980-1-1"))
        .value_or(GlobalData::kDefaultDate);
}

}  // namespace

year_month_day GlobalData::LocalToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so July 2019 arrives as 119 and 6.
    return year_month_day{year{local.tm_year + 1900},
                          month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

std::string GlobalData::FormatDate(year_month_day date) {
    return Format("{0}-{1}-{2}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
}

// "yyyy-M-d" (one or two digits for month and day), optionally followed by " H:mm:ss".
std::optional<year_month_day> GlobalData::ParseDate(std::string_view text) {
    int y = 0;
    int m = 0;
    int d = 0;
    // Each reader cuts what it accepted off the front of text, so the order of this chain is the
    // grammar itself, and the first mismatch stops it.
    if (!ReadNumber(text, 4, y) || !ReadChar(text, '-') || !ReadNumber(text, 2, m) ||
        !ReadChar(text, '-') || !ReadNumber(text, 2, d)) {
        return std::nullopt;
    }
    // The time is checked and then dropped: "2019-7-5 9:05:00" gives the same date as "2019-7-5",
    // but "2019-7-5 24:00:00" or anything after the seconds rejects the whole text.
    if (!text.empty()) {
        int hh = 0;
        int mm = 0;
        int ss = 0;
        if (!ReadChar(text, ' ') || !ReadNumber(text, 2, hh) || !ReadChar(text, ':') ||
            !ReadNumber(text, 2, mm) || !ReadChar(text, ':') || !ReadNumber(text, 2, ss) ||
            !text.empty() || hh > 23 || mm > 59 || ss > 59) {
            return std::nullopt;
        }
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // ok() refuses days missing from the calendar, such as 2019-2-30. It accepts year 0, hence the
    // separate test.
    if (!date.ok() || y < 1) {
        return std::nullopt;
    }
    return date;
}

bool GlobalData::hasAlreadyGetHintAward_NewUser() {
    return GamePrefs::GetInt(PrefKeys::HasAlreadyGetHintAward_NewUser, 0) == 1;
}

void GlobalData::hasAlreadyGetHintAward_NewUser(bool value) {
    GamePrefs::SetInt(PrefKeys::HasAlreadyGetHintAward_NewUser, value ? 1 : 0);
}

int GlobalData::activeDayCount() {
    return GamePrefs::GetInt(PrefKeys::ActiveDayCount, 0);
}

void GlobalData::activeDayCount(int value) {
    GamePrefs::SetInt(PrefKeys::ActiveDayCount, value);
}

int GlobalData::activeDateCount() {
    return GamePrefs::GetInt(PrefKeys::ActiveDateCount, 0);
}

void GlobalData::activeDateCount(int value) {
    GamePrefs::SetInt(PrefKeys::ActiveDateCount, value);
}

year_month_day GlobalData::lastLoginDateTime() {
    return ReadDateKey(PrefKeys::LastLoginTime);
}

void GlobalData::lastLoginDateTime(year_month_day date) {
    GamePrefs::SetString(PrefKeys::LastLoginTime, FormatDate(date));
}

year_month_day GlobalData::lastCollectRewardTime() {
    return ReadDateKey(PrefKeys::LastOpenRewardTime);
}

void GlobalData::lastCollectRewardTime(year_month_day date) {
    const std::string text = FormatDate(date);
    GamePrefs::SetString(PrefKeys::LastOpenRewardTime, text);
    engine::Log::Info("Save " + text);
}

bool GlobalData::HideDebugFlag() {
    // A key that was never written reads as true; a stored value other than 1 reads as false.
    return GamePrefs::GetInt(PrefKeys::HideDebugFlag, 1) == 1;
}

void GlobalData::HideDebugFlag(bool value) {
    GamePrefs::SetInt(PrefKeys::HideDebugFlag, value ? 1 : 0);
}

bool GlobalData::TryGetRegisterDateTime(system_clock::time_point& dateTime) {
    const std::string text = GamePrefs::GetString(PrefKeys::UserRegisterDate, "");
    int64_t ticks = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one number within the date-time range. Checking the range first also
    // keeps the subtraction below from overflowing.
    if (text.empty() || err != std::errc() || end != text.data() + text.size() || ticks < 0 ||
        ticks > kMaxTicks) {
        dateTime = engine::Time::Now();
        return false;
    }
    // Moves the origin from year 1 to 1970: a stored 621355968010000000 leaves 10000000 ticks, one
    // second after the Unix epoch.
    dateTime = system_clock::time_point(
        duration_cast<system_clock::duration>(Ticks(ticks - kTicksAtUnixEpoch)));
    return true;
}

void GlobalData::SetRegisterDateTime(system_clock::time_point dateTime) {
    // The inverse of the conversion in TryGetRegisterDateTime; both must use the same epoch
    // constant and tick length, or stored dates shift.
    const int64_t ticks =
        duration_cast<Ticks>(dateTime.time_since_epoch()).count() + kTicksAtUnixEpoch;
    GamePrefs::SetString(PrefKeys::UserRegisterDate, std::to_string(ticks));
}

std::string GlobalData::lastLoginGameVersion() {
    return GamePrefs::GetString(PrefKeys::LastLoginGameVersion, "");
}

void GlobalData::lastLoginGameVersion(const std::string& value) {
    GamePrefs::SetString(PrefKeys::LastLoginGameVersion, value);
}

std::optional<std::string> GlobalData::lastPaintingPicNameID_OnQuit() {
    std::string text = GamePrefs::GetString(PrefKeys::LastPaintingPicNameID_OnQuit, "");
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// None and an empty string are stored alike, so a caller that sets an empty string reads none
// back.
void GlobalData::lastPaintingPicNameID_OnQuit(const std::optional<std::string>& value) {
    GamePrefs::SetString(PrefKeys::LastPaintingPicNameID_OnQuit, value.value_or(""));
}

}  // namespace Game
