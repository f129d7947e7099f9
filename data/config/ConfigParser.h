#pragma once
// Reads the configuration document (a JSON object of named tables plus the embedded language
// table) into TotalConfigData, and the language document on its own.
//
// Types are strict: a text cell must be a JSON string and an integer cell a JSON integer that
// fits 32 bits; a table must be an array of objects. One mismatch anywhere fails the whole
// document, so a half-read configuration never replaces a good one. A missing key (or a JSON
// null) leaves the default.
#include "ConfigRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tintwork::FD {

class ConfigParser {
public:
    using Text = std::optional<std::string>;

    // The rows as they stand in the document, before conversion.
    struct PicTempData {
        int32_t c_id = -1;
        Text c_name, c_class, c_viceclass, c_valid_type;
        int32_t c_order = -1;
        int32_t c_all_order = -1;
        int32_t c_local = 1;
        Text c_valid_date, c_end_date;
        int32_t c_room_number = 0;
        Text c_feature, c_exchange, c_anniversary;
    };
    struct GlobalTempData {
        int32_t c_id = -1;
        Text c_data;
    };
    struct CoverTempData {
        int32_t c_id = -1;
        Text c_name, c_title, c_content;
    };
    struct DailyTempData {
        int32_t c_id = -1;
        Text c_name, c_valid_date;
        int32_t c_local = 1;
    };
    struct ThemeTempData {
        int32_t c_id = -1;
        Text c_theme;
        int32_t c_order = -1;
        Text c_pic, c_title_page, c_title_word, c_description, c_valid_type, c_valid_date,
            c_end_date, c_price_type;
    };
    struct PacksTempData {
        int32_t c_id = -1;
        Text c_packs, c_description, c_pic;
        int32_t c_order = -1;
        Text c_title_page, c_valid_type, c_valid_date, c_end_date, c_price_type;
    };
    struct DailyTaskTempData {
        int32_t c_id = -1;
        Text c_type, c_desc;
        int32_t c_value = -1;
        Text c_level;
        int32_t c_activity = -1;
        Text c_reward;
    };
    struct RandomConfigTempData {
        int32_t c_id = -1;
        Text c_func;
        int32_t c_rate = -1;
        Text c_param1, c_param2;
    };
    struct GuidePicTempData {
        Text c_class, c_name;
    };
    struct UITheamTempData {
        Text c_type, c_valid_date, c_end_date, c_banner, c_event_desc, c_background, c_menu,
            c_frame, c_subscript, c_pic_desc;
    };

    static constexpr int32_t kPlayDaysEndDefault = 2147483647;

    // The document -> tables; none (with the error line "ConfigParser: Parse<TotalConfigData>():
    // failed!") when it is not a readable document, none silently for the JSON null or an
    // empty text.
    static std::optional<TotalConfigData> Parse(std::string_view json);
    // The downloaded form: the first named entry of a zip archive, as UTF-8 JSON. jsonText gets
    // the decoded text on success and none otherwise.
    static std::optional<TotalConfigData> ParseCompressdBytes(std::span<const uint8_t> srcBytes,
                                                              std::optional<std::string>& jsonText);
    // Appends one row per language row; nothing for empty or unreadable text.
    static void ParseLanguageJson(std::string_view jsonStr, std::vector<LanguageData>& result);

    // "r,g,b" or "r,g,b,a" in 0..255 (not clamped); opaque white for anything else.
    static engine::Color GetColorFromStr(std::string_view str);
    // pencil for "pencil", free for anything else.
    static PriceType GetTypeByStr(const std::optional<std::string>& str);
    // The configuration words of task types and levels; empty for other values.
    static std::string __GetDailyTaskType(DailyMissionType type);
    static std::string __GetDailyTaskLevel(DailyMissionLevel level);

    // Decimal integer as the tables write it (optional sign, surrounding spaces allowed).
    static std::optional<int32_t> ParseInt(std::string_view text);
    // Decimal number with "." as the decimal point.
    static std::optional<float> ParseFloat(std::string_view text);
    // Splits at sep; keepEmpty decides whether empty parts stay.
    static std::vector<std::string> Split(std::string_view text, char sep, bool keepEmpty);
};

}  // namespace Tintwork::FD
