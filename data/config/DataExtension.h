#pragma once
// The date rules that decide whether a picture, theme, pack, daily picture or event is valid
// today, and the column choice of the language table.
//
// Today is the configuration's current date (the network date at start-up, time of day zero);
// the active-day count and whether a picture has been painted come from the game flow. They are
// reached through a context the data manager installs; without one (no data manager) every
// rule that reads today answers false.
#include "ConfigRecords.h"
#include "LanguageType.h"

#include <functional>
#include <optional>
#include <string>

namespace Tintwork::FD {

struct DataExtensionContext {
    std::function<std::optional<DateTime>()> today;
    std::function<int32_t()> activeDayCount;
    std::function<bool(const std::string&)> isPictureHasPainted;
};

class DataExtension {
public:
    static void SetContext(DataExtensionContext context);
    static void ClearContext();

    static bool IsDateValid(const PictureData* data);
    static bool IsDateValidNew(const PictureData* data);
    static bool IsValidTheme(const ThemeConfig* theme);
    static bool IsValidPack(const PacksConfig* pack);
    static bool IsThemeValideThisDay(const ThemeConfig* theme, const DateTime& dateTime);
    static bool IsPackValideThisDay(const PacksConfig* pack, const DateTime& dateTime);
    static bool IsValideThisDay(const PictureData* data, const DateTime& dateTime);
    static bool IsValideThisDayNotPaint(const PictureData* data, const DateTime& dateTime);
    static bool IsDateValid(const DailyConfig* daily);
    static bool IsDateValid(const EventConfig* event);
    // None for a none row.
    static const std::string* GetLanguageText(const LanguageData* row, LanguageType type);
};

}  // namespace Tintwork::FD
