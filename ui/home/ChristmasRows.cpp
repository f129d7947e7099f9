/*
 * Does the date arithmetic, status rules and label texts behind the event's day list. Dates become
 * seconds on one linear scale, so differences and sums are plain integer arithmetic with no time
 * zone involved. StatusAt decides whether a configuration is listed, ParsePicture fills its
 * picture record, and the header's Parse joins both into rows. Nothing here keeps changing state.
 */
#include "ui/home/ChristmasRows.h"

#include <array>
#include <chrono>
#include <cmath>

namespace Tintwork::ChristmasRows {

namespace {

// Seconds since 1970-01-01 00:00:00 by calendar fields: 1970-01-02 01:00:00 gives 86400 + 3600 =
// 90000.
int64_t SecondsOf(const DateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                       std::chrono::day{static_cast<unsigned>(t.day)}};
    return static_cast<int64_t>(day.time_since_epoch().count()) * kDaySeconds + t.hour * 3600 +
           t.minute * 60 + t.second;
}

}  // namespace

const std::string& TitleKey(size_t rowPosition) {
    static const std::array<std::string, kTitleCount> titles = {
        "1st Day - Dress up the courtyard", "2nd Day - Cat & Snowman",
        "3rd Day - Welcome home",           "4th Day - the Warm fireplace",
        "5th Day - Little dreams",          "6th Day - Everything is ready",
        "the Last Day - the Big Day"};
    return titles[rowPosition % kTitleCount];
}

std::string TitleBarSprite(size_t rowPosition) {
    // Sprite numbers start at 1: row 0 gives "christmas_titleBar1", row 6 gives 7 and row 7 gives
    // 1 again.
    return "christmas_titleBar" + std::to_string(rowPosition % kTitleCount + 1);
}

int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return SecondsOf(to) - SecondsOf(from);
}

DateTime AddSeconds(const DateTime& t, int64_t seconds) {
    using namespace std::chrono;
    const int64_t total = SecondsOf(t) + seconds;
    int64_t days = total / kDaySeconds;
    int64_t rest = total % kDaySeconds;
    // Integer division rounds towards zero, so a moment before 1970 leaves a negative rest. A
    // total of -1 gives day 0, rest -1, corrected to day -1, rest 86399: 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kDaySeconds;
        days -= 1;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return DateTime::Make(static_cast<int32_t>(date.year()),
                          static_cast<int32_t>(static_cast<unsigned>(date.month())),
                          static_cast<int32_t>(static_cast<unsigned>(date.day())),
                          static_cast<int32_t>(rest / 3600), static_cast<int32_t>(rest % 3600 / 60),
                          static_cast<int32_t>(rest % 60));
}

// Uses just the first picture id and leaves `out` untouched when there is none. A day already in
// the player's record is Get even if canUnlock is false; missing keys become an empty list.
bool ParsePicture(const ChristmasConfig& config, const PictureFacts& facts,
                  ChristmasActivityPicData& out) {
    if (!config.picNameIDs || config.picNameIDs->empty()) {
        return false;
    }
    out.picName = config.picNameIDs->front();
    out.unLockImgName = config.keys.value_or(std::vector<std::string>{});
    out.configId = config.configID;
    out.picStatus = facts.eventHasGet ? ChristmasActivityPictureStatus::Get
                    : facts.canUnlock ? ChristmasActivityPictureStatus::UnLock
                                      : ChristmasActivityPictureStatus::Lock;
    return true;
}

ChristmasActivityStatus StatusAt(const ChristmasConfig& config, const DateTime& now, bool& listed) {
    listed = false;
    // The end moment itself still counts as running; the day closes one second later.
    if (SecondsBetween(config.endDate, now) > 0) {
        return ChristmasActivityStatus::Close;
    }
    const int64_t t = SecondsBetween(now, config.validDate);
    // With t the seconds until opening, 86400 is still left out, 86399 is CommingSoon, and 0 or
    // less is Open.
    if (t >= kDaySeconds) {
        return ChristmasActivityStatus::UnOpen;
    }
    listed = true;
    return t <= 0 ? ChristmasActivityStatus::Open : ChristmasActivityStatus::CommingSoon;
}

std::string TimeLabel(double seconds) {
    if (seconds >= 3600) {
        return std::to_string(static_cast<int64_t>(std::floor(seconds / 3600))) + "h";
    }
    if (seconds >= 60) {
        return std::to_string(static_cast<int64_t>(std::floor(std::fmod(seconds, 3600) / 60))) +
               "m";
    }
    return std::to_string(static_cast<int64_t>(std::floor(std::fmod(std::max(seconds, 0.0), 60)))) +
           "s";
}

// Returns the bare number without a unit: 7500 gives "2" and 2400 gives "40".
std::string TimeLabelOfSpan(int64_t seconds) {
    const int64_t hours = (seconds / 3600) % 24;
    const int64_t minutes = (seconds % 3600) / 60;
    return std::to_string(hours > 1 ? hours : minutes);
}

}  // namespace Tintwork::ChristmasRows
