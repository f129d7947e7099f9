#pragma once
// The seasonal event window's day list, worked out from the day configurations alone so that
// the window and its tests share one answer.
//
// A row is one event day: the configurations with the same opening date that are listed
// together. A day that has ended is left out, one that opens 24 h or more from now too; a day
// open now is Open, one opening within 24 h is CommingSoon. Configurations of one day must
// follow each other; a left-out configuration takes only itself out, never the other
// configurations of its day.

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"

namespace Tintwork::ChristmasRows {

constexpr int64_t kDaySeconds = 86400;
constexpr int kTitleCount = 7;

// The day-title key and title bar sprite of a row position (the seventh is followed by the
// first again).
const std::string& TitleKey(size_t rowPosition);
std::string TitleBarSprite(size_t rowPosition);

// Seconds from `from` to `to` (negative when `to` is earlier).
int64_t SecondsBetween(const DateTime& from, const DateTime& to);
DateTime AddSeconds(const DateTime& t, int64_t seconds);

// How the player stands with a picture of a day.
struct PictureFacts {
    bool eventHasGet = false;  // the player's seasonal record lists the day
    bool canUnlock = false;    // every key collected, or no keys
};

// The picture record of a configuration; false (no record) without a picture id.
bool ParsePicture(const ChristmasConfig& config, const PictureFacts& facts,
                  ChristmasActivityPicData& out);

// The rows, in configuration order. `appStart` is the moment the app started (now minus the
// seconds since); a row's surplusTime counts from it. `facts` answers for a configuration id.
template <class Facts>
std::vector<ChristmasActivityData> Parse(const std::vector<ChristmasConfig>& configs,
                                         const DateTime& now, const DateTime& appStart,
                                         Facts&& facts);

// The countdown texts: hours, else minutes, else seconds of what is left ("2h", "59m", "0s").
std::string TimeLabel(double seconds);
// The first look of a coming-soon cell: the span's hours above 1, else its minutes.
std::string TimeLabelOfSpan(int64_t seconds);

// ---- template body -----------------------------------------------------------------------

ChristmasActivityStatus StatusAt(const ChristmasConfig& config, const DateTime& now, bool& listed);

template <class Facts>
std::vector<ChristmasActivityData> Parse(const std::vector<ChristmasConfig>& configs,
                                         const DateTime& now, const DateTime& appStart,
                                         Facts&& facts) {
    std::vector<ChristmasActivityData> rows;
    DateTime lastListedDate;
    for (const ChristmasConfig& config : configs) {
        bool listed = false;
        const ChristmasActivityStatus status = StatusAt(config, now, listed);
        if (!listed) {
            continue;
        }
        ChristmasActivityPicData picture;
        const bool hasPicture = ParsePicture(config, facts(config.configID), picture);
        if (!rows.empty() && config.validDate == lastListedDate) {
            rows.back().activityStatus = status;
            if (hasPicture) {
                rows.back().pictures.push_back(std::move(picture));
            }
            continue;
        }
        ChristmasActivityData row;
        row.id = config.configID;
        row.title = TitleKey(rows.size());
        row.surplusTime = SecondsBetween(appStart, config.validDate);
        row.activityStatus = status;
        if (hasPicture) {
            row.pictures.push_back(std::move(picture));
        }
        rows.push_back(std::move(row));
        lastListedDate = config.validDate;
    }
    return rows;
}

}  // namespace Tintwork::ChristmasRows
