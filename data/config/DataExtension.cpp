/*
 * Answers date questions about content records by comparing their fields with values from one
 * installed context, and picks a language column. Each rule takes a copy of the context under the
 * mutex, asks it for today or the active-day count, and compares the answer with the record's
 * range. A record's validity word decides whether calendar dates or active days count; daily
 * pictures and events go by dates alone. The context has to be installed before the rules that
 * need it can answer true.
 */
#include "DataExtension.h"

#include <mutex>

namespace Tintwork::FD {

namespace {

std::mutex g_mutex;
DataExtensionContext g_context;

// Returns a copy, so the callbacks run with the mutex released. A callback may therefore call back
// into these rules or replace the context without deadlocking, and a replacement does not disturb
// a call in progress.
DataExtensionContext Context() {
    std::lock_guard lock(g_mutex);
    return g_context;
}

std::optional<DateTime> Today() {
    const auto ctx = Context();
    if (!ctx.today) {
        return std::nullopt;
    }
    return ctx.today();
}

// No value means that no counter is installed, which the callers treat as no match. This keeps it
// distinct from a real count of 0.
std::optional<int32_t> ActiveDays() {
    const auto ctx = Context();
    if (!ctx.activeDayCount) {
        return std::nullopt;
    }
    return ctx.activeDayCount();
}

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Both ends belong to the range: from the 3rd to the 5th, a today of the 5th at time zero still
// matches an end date of the 5th at time zero. An unknown today or a reversed range gives false.
bool Within(const std::optional<DateTime>& today, const DateTime& from, const DateTime& to) {
    return today && from <= *today && *today <= to;
}

bool WithinDays(int32_t from, int32_t to) {
    const auto days = ActiveDays();
    return days && from <= *days && *days <= to;
}

bool DayEquals(int32_t day) {
    const auto days = ActiveDays();
    return days && *days == day;
}

// Shared by themes and packs, whose validity fields have the same names. The word must equal
// "date" or "playdays" exactly, unlike the pictures' word, which is only searched; an empty or
// other word makes the item invalid.
template <typename T>
bool IsValidRange(const T* item) {
    if (item == nullptr) {
        return false;
    }
    if (item->c_valid_type == "date") {
        return Within(Today(), item->c_valid_date, item->c_end_date);
    }
    if (item->c_valid_type == "playdays") {
        return WithinDays(item->c_valid_date_for_playDays, item->c_end_date_for_playDays);
    }
    return false;
}

// Asks whether the item's range starts on the given day, ignoring its end. The active-day branch
// does not use dateTime: it compares with the current count, so it can only answer for now.
template <typename T>
bool IsFirstDay(const T* item, const DateTime& dateTime) {
    if (item == nullptr) {
        return false;
    }
    if (item->c_valid_type == "date") {
        return item->c_valid_date.SameDay(dateTime);
    }
    if (item->c_valid_type == "playdays") {
        return DayEquals(item->c_valid_date_for_playDays);
    }
    return false;
}

}  // namespace

void DataExtension::SetContext(DataExtensionContext context) {
    std::lock_guard lock(g_mutex);
    g_context = std::move(context);
}

// An empty context has no callbacks, so Today and ActiveDays return no value and the range rules
// answer false.
void DataExtension::ClearContext() {
    SetContext({});
}

bool DataExtension::IsDateValid(const PictureData* data) {
    return data != nullptr && Within(Today(), data->validDate, data->endDate);
}

bool DataExtension::IsDateValidNew(const PictureData* data) {
    if (data == nullptr) {
        return false;
    }
    // The word may combine several terms, so it is searched rather than compared. "date" is tested
    // first: a text holding both terms goes by its dates, and the active-day range is not
    // consulted.
    if (Contains(data->c_valid_type, "date")) {
        return IsDateValid(data);
    }
    if (Contains(data->c_valid_type, "playdays")) {
        return WithinDays(data->validDateForPlayDays, data->endDateForPlayDays);
    }
    return false;
}

bool DataExtension::IsValidTheme(const ThemeConfig* theme) {
    return IsValidRange(theme);
}
bool DataExtension::IsValidPack(const PacksConfig* pack) {
    return IsValidRange(pack);
}

bool DataExtension::IsThemeValideThisDay(const ThemeConfig* theme, const DateTime& dateTime) {
    return IsFirstDay(theme, dateTime);
}

bool DataExtension::IsPackValideThisDay(const PacksConfig* pack, const DateTime& dateTime) {
    return IsFirstDay(pack, dateTime);
}

bool DataExtension::IsValideThisDay(const PictureData* data, const DateTime& dateTime) {
    if (data == nullptr) {
        return false;
    }
    const bool date = Contains(data->c_valid_type, "date");
    // A dated picture that also carries "pay" is matched by its unlock day instead of the start of
    // its range. This has to be tested before the plain date case, which would otherwise take it.
    if (date && Contains(data->c_valid_type, "pay")) {
        return data->unLockDate.SameDay(dateTime);
    }
    if (date) {
        return data->validDate.SameDay(dateTime);
    }
    if (Contains(data->c_valid_type, "playdays")) {
        return DayEquals(data->validDateForPlayDays);
    }
    return false;
}

bool DataExtension::IsValideThisDayNotPaint(const PictureData* data, const DateTime& dateTime) {
    if (data == nullptr) {
        return false;
    }
    const auto ctx = Context();
    // Without an installed painted check the picture counts as not painted, and the day rule alone
    // decides.
    if (ctx.isPictureHasPainted && ctx.isPictureHasPainted(data->nameID)) {
        return false;
    }
    return IsValideThisDay(data, dateTime);
}

bool DataExtension::IsDateValid(const DailyConfig* daily) {
    if (daily == nullptr) {
        return false;
    }
    const auto today = Today();
    // A daily picture has no end: once its day has come it stays valid.
    return today && daily->date <= *today;
}

bool DataExtension::IsDateValid(const EventConfig* event) {
    return event != nullptr && Within(Today(), event->c_valid_date, event->c_end_date);
}

const std::string* DataExtension::GetLanguageText(const LanguageData* row, LanguageType type) {
    if (row == nullptr) {
        return nullptr;
    }
    switch (type) {
        case LanguageType::chinese_simple:
            return &row->c_chinese_simple;
        case LanguageType::chinese_traditional:
            return &row->c_chinese_traditional;
        case LanguageType::german:
            return &row->c_german;
        case LanguageType::spanish:
            return &row->c_spanish;
        case LanguageType::french:
            return &row->c_french;
        case LanguageType::hindi:
            return &row->c_hindi;
        case LanguageType::italian:
            return &row->c_italian;
        case LanguageType::japanese:
            return &row->c_japanese;
        case LanguageType::korean:
            return &row->c_korean;
        case LanguageType::portuguese:
            return &row->c_portuguese;
        case LanguageType::russian:
            return &row->c_russian;
        case LanguageType::swedish:
            return &row->c_swedish;
        case LanguageType::thai:
            return &row->c_thai;
        case LanguageType::turkish:
            return &row->c_turkish;
        case LanguageType::vietnamese:
            return &row->c_vietnamese;
        // English also serves any language without a case of its own. The result points into the
        // row, so it is valid only as long as the row is.
        default:
            return &row->c_english;
    }
}

}  // namespace Tintwork::FD
