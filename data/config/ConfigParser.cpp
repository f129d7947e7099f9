/*
 * Turns the configuration document, plain JSON or a zip holding it, into typed tables in two
 * passes. The first pass reads every table strictly into raw rows, where one cell of the wrong
 * JSON type refuses the whole document. The second converts the raw rows, and there a bad value
 * costs only its row or falls back to a default. Texts inside cells, such as lists, prices,
 * numbers and colours, go through the shared Split, ParseInt and ParseFloat helpers. The
 * translations travel as a packed document inside the main one and get their own parse, whose
 * failure leaves the other tables intact.
 */
#include "ConfigParser.h"

#include "ContentId.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Zip.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "runtime/Format.h"
#include "runtime/JsonHelper.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Tintwork::FD {

namespace {

using Json = nlohmann::json;

// A cell or table of the wrong JSON type: the whole document is refused.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one row object, strictly typed.
class Row {
public:
    // Keeps a reference to the JSON value and copies nothing, so the value must outlive the row.
    // ReadTable meets this by building a Row for one array element at a time.
    explicit Row(const Json& j) : m_j(j) {
        if (!j.is_object()) {
            throw TypeError("row is not an object");
        }
    }
    // A missing or null cell leaves out untouched, so the field keeps the default of its struct.
    // The cell must be a JSON integer: both 3.0 and "3" throw.
    void Int(const char* key, int32_t& out) const {
        const auto it = m_j.find(key);
        if (it == m_j.end() || it->is_null()) {
            return;
        }
        if (!it->is_number_integer()) {
            throw TypeError(std::string("not an integer: ") + key);
        }
        // The JSON library stores parsed non-negative integers as unsigned. They need their own
        // range check: read as int64_t, 18446744073709551615 would turn into -1 and pass the test
        // below.
        if (it->is_number_unsigned()) {
            const auto v = it->get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                throw TypeError(std::string("integer out of range: ") + key);
            }
            out = static_cast<int32_t>(v);
            return;
        }
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            throw TypeError(std::string("integer out of range: ") + key);
        }
        out = static_cast<int32_t>(v);
    }
    // Leaves out unset for a missing or null cell, while an empty text sets it to "". Later steps
    // rely on the difference, for example when a daily task has no c_reward at all.
    void Text(const char* key, ConfigParser::Text& out) const {
        const auto it = m_j.find(key);
        if (it == m_j.end() || it->is_null()) {
            return;
        }
        if (!it->is_string()) {
            throw TypeError(std::string("not a text: ") + key);
        }
        out = it->get<std::string>();
    }

private:
    const Json& m_j;
};

// The rows of a table, or none when the key is missing or null.
template <typename T, typename ReadRow>
std::optional<std::vector<T>> ReadTable(const Json& doc, const char* key, ReadRow readRow) {
    // An empty array returns an empty vector and not none. Convert depends on this when it chooses
    // between the two theme tables.
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_array()) {
        throw TypeError(std::string("table is not an array: ") + key);
    }
    std::vector<T> rows;
    rows.reserve(it->size());
    for (const auto& j : *it) {
        const Row row(j);
        // A fresh object for each row, so a cell missing here takes the default and not the value
        // of the row before.
        T t;
        readRow(row, t);
        rows.push_back(std::move(t));
    }
    return rows;
}

// Serves both picture tables. Only the JSON types are checked here; dates, class lists and prices
// stay raw text until ParsePicData reads them.
void ReadPic(const Row& r, ConfigParser::PicTempData& t) {
    r.Int("c_id", t.c_id);
    r.Text("c_name", t.c_name);
    r.Text("c_class", t.c_class);
    r.Text("c_viceclass", t.c_viceclass);
    r.Text("c_valid_type", t.c_valid_type);
    r.Int("c_order", t.c_order);
    r.Int("c_all_order", t.c_all_order);
    r.Int("c_local", t.c_local);
    r.Text("c_valid_date", t.c_valid_date);
    r.Text("c_end_date", t.c_end_date);
    r.Int("c_room_number", t.c_room_number);
    r.Text("c_feature", t.c_feature);
    r.Text("c_exchange", t.c_exchange);
    r.Text("c_anniversary", t.c_anniversary);
}

// Shared by PicTheme_2 and PicTheme, which have the same columns.
void ReadTheme(const Row& r, ConfigParser::ThemeTempData& t) {
    r.Int("c_id", t.c_id);
    r.Text("c_theme", t.c_theme);
    r.Int("c_order", t.c_order);
    r.Text("c_pic", t.c_pic);
    r.Text("c_title_page", t.c_title_page);
    r.Text("c_title_word", t.c_title_word);
    r.Text("c_description", t.c_description);
    r.Text("c_valid_type", t.c_valid_type);
    r.Text("c_valid_date", t.c_valid_date);
    r.Text("c_end_date", t.c_end_date);
    r.Text("c_price_type", t.c_price_type);
}

// Every table of the document, read before anything is converted.
struct TableSet {
    // Each optional tells an absent table (none) from one that is present but has no rows.
    std::optional<std::vector<ConfigParser::PicTempData>> Picture, EventPicture;
    std::optional<std::vector<ConfigParser::GlobalTempData>> Global;
    std::optional<std::vector<ConfigParser::CoverTempData>> Cover;
    std::optional<std::vector<ConfigParser::DailyTempData>> Daily;
    std::optional<std::vector<ConfigParser::ThemeTempData>> PicTheme_2, PicTheme;
    std::optional<std::vector<ConfigParser::PacksTempData>> PicPacks;
    std::optional<std::vector<ConfigParser::DailyTaskTempData>> DailyTask;
    std::optional<std::vector<ConfigParser::RandomConfigTempData>> RandomConfig;
    std::optional<std::vector<ConfigParser::GuidePicTempData>> GuidePic;
    std::optional<std::vector<ConfigParser::UITheamTempData>> UiTheam;
    ConfigParser::Text Language;
};

// Reads by exact, case-sensitive keys. A type error in any of the tables throws from here, before
// Convert has built anything, so a caller never gets half a configuration.
TableSet ReadTableSet(const Json& doc) {
    if (!doc.is_object()) {
        throw TypeError("document is not an object");
    }
    TableSet s;
    s.Picture = ReadTable<ConfigParser::PicTempData>(doc, "Picture", ReadPic);
    s.EventPicture = ReadTable<ConfigParser::PicTempData>(doc, "EventPicture", ReadPic);
    s.Global = ReadTable<ConfigParser::GlobalTempData>(
        doc, "Global", [](const Row& r, ConfigParser::GlobalTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_data", t.c_data);
        });
    s.Cover = ReadTable<ConfigParser::CoverTempData>(
        doc, "Cover", [](const Row& r, ConfigParser::CoverTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_name", t.c_name);
            r.Text("c_title", t.c_title);
            r.Text("c_content", t.c_content);
        });
    s.Daily = ReadTable<ConfigParser::DailyTempData>(
        doc, "Daily", [](const Row& r, ConfigParser::DailyTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_name", t.c_name);
            r.Text("c_valid_date", t.c_valid_date);
            r.Int("c_local", t.c_local);
        });
    s.PicTheme_2 = ReadTable<ConfigParser::ThemeTempData>(doc, "PicTheme_2", ReadTheme);
    s.PicTheme = ReadTable<ConfigParser::ThemeTempData>(doc, "PicTheme", ReadTheme);
    s.PicPacks = ReadTable<ConfigParser::PacksTempData>(
        doc, "PicPacks", [](const Row& r, ConfigParser::PacksTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_packs", t.c_packs);
            r.Text("c_description", t.c_description);
            r.Text("c_pic", t.c_pic);
            r.Int("c_order", t.c_order);
            r.Text("c_title_page", t.c_title_page);
            r.Text("c_valid_type", t.c_valid_type);
            r.Text("c_valid_date", t.c_valid_date);
            r.Text("c_end_date", t.c_end_date);
            r.Text("c_price_type", t.c_price_type);
        });
    s.DailyTask = ReadTable<ConfigParser::DailyTaskTempData>(
        doc, "DailyTask", [](const Row& r, ConfigParser::DailyTaskTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_type", t.c_type);
            r.Text("c_desc", t.c_desc);
            r.Int("c_value", t.c_value);
            r.Text("c_level", t.c_level);
            r.Int("c_activity", t.c_activity);
            r.Text("c_reward", t.c_reward);
        });
    s.RandomConfig = ReadTable<ConfigParser::RandomConfigTempData>(
        doc, "RandomConfig", [](const Row& r, ConfigParser::RandomConfigTempData& t) {
            r.Int("c_id", t.c_id);
            r.Text("c_func", t.c_func);
            r.Int("c_rate", t.c_rate);
            r.Text("c_param1", t.c_param1);
            r.Text("c_param2", t.c_param2);
        });
    s.GuidePic = ReadTable<ConfigParser::GuidePicTempData>(
        doc, "GuidePic", [](const Row& r, ConfigParser::GuidePicTempData& t) {
            r.Text("c_class", t.c_class);
            r.Text("c_name", t.c_name);
        });
    s.UiTheam = ReadTable<ConfigParser::UITheamTempData>(
        doc, "UiTheam", [](const Row& r, ConfigParser::UITheamTempData& t) {
            r.Text("c_type", t.c_type);
            r.Text("c_valid_date", t.c_valid_date);
            r.Text("c_end_date", t.c_end_date);
            r.Text("c_banner", t.c_banner);
            r.Text("c_event_desc", t.c_event_desc);
            r.Text("c_background", t.c_background);
            r.Text("c_menu", t.c_menu);
            r.Text("c_frame", t.c_frame);
            r.Text("c_subscript", t.c_subscript);
            r.Text("c_pic_desc", t.c_pic_desc);
        });
    // Language is a single text and not an array of rows: it carries a packed table that
    // ParseLanguageConfig opens later. Here only its type is checked.
    const auto lang = doc.find("Language");
    if (lang != doc.end() && !lang->is_null()) {
        if (!lang->is_string()) {
            throw TypeError("Language is not a text");
        }
        s.Language = lang->get<std::string>();
    }
    return s;
}

// Gives an unset text as "". The shared static keeps the returned reference valid in that case;
// otherwise the reference points into t and lives only as long as t does.
const std::string& Str(const ConfigParser::Text& t) {
    static const std::string kEmpty;
    return t ? *t : kEmpty;
}

// A substring test, which lets one c_valid_type carry several markers: "date,pay" matches both
// "date" and "pay".
bool Contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// A name that becomes part of a path or URL; a bad one skips its row.
bool CheckId(const char* table, int32_t rowId, const ConfigParser::Text& id) {
    // An unset id is tested as the empty text. The result only tells the caller to skip the row;
    // the rest of the table is still converted.
    if (ContentId::IsValidId(Str(id))) {
        return true;
    }
    engine::Log::Error(
        Game::Format("ConfigParser: {0} row c_id = {1}: invalid id \"{2}\", row skipped", table,
                     rowId, Str(id)));
    return false;
}

// Reads a count of play days kept in a date column. Unset and unreadable texts both give the
// fallback: "7" gives 7, while "soon" gives 0 for a start, or kPlayDaysEndDefault for an end.
int32_t PlayDays(const ConfigParser::Text& t, int32_t fallback) {
    if (!t) {
        return fallback;
    }
    return ConfigParser::ParseInt(*t).value_or(fallback);
}

// Converts each row into its own shared PictureData. The object joins the output only at the end
// of the loop body, so a row rejected halfway leaves no trace there.
void ParsePicData(const std::vector<ConfigParser::PicTempData>& rows, TotalConfigData& out) {
    for (const auto& r : rows) {
        if (!CheckId("Picture", r.c_id, r.c_name)) {
            continue;
        }
        auto p = std::make_shared<PictureData>();
        p->c_id = r.c_id;
        p->nameID = Str(r.c_name);
        p->className = Str(r.c_class);
        p->c_valid_type = Str(r.c_valid_type);
        p->c_room_number = r.c_room_number;
        p->c_anniversary = Str(r.c_anniversary);
        p->c_order = r.c_order;
        p->c_all_order = r.c_all_order;
        // A non-empty result of Str proves that c_viceclass is set, which makes the dereference
        // valid. Empty names are dropped: "a,,b" gives two extra classes.
        if (!Str(r.c_viceclass).empty()) {
            p->extraClassNames = ConfigParser::Split(*r.c_viceclass, ',', false);
        }
        p->isLocal = r.c_local == 1;
        // The date marker is tested first, so a type holding both markers uses dates. A missing
        // start falls back to Epoch and a missing end to FarFuture, which leaves that side of the
        // period open. Without either marker the four limits keep the defaults of PictureData.
        if (Contains(p->c_valid_type, "date")) {
            p->validDate = DateTime::ParseOr(r.c_valid_date, DateTime::Epoch());
            p->endDate = DateTime::ParseOr(r.c_end_date, DateTime::FarFuture());
        } else if (Contains(p->c_valid_type, "playdays")) {
            p->validDateForPlayDays = PlayDays(r.c_valid_date, 0);
            p->endDateForPlayDays = PlayDays(r.c_end_date, ConfigParser::kPlayDaysEndDefault);
        }
        // Compared as a whole text, so a picture gets at most one feature and an unknown word
        // gives none.
        const std::string& feature = Str(r.c_feature);
        if (feature == "feature") {
            p->feature.push_back(FeatureType::feature);
        } else if (feature == "hot") {
            p->feature.push_back(FeatureType::hot);
        } else if (feature == "like") {
            p->feature.push_back(FeatureType::like);
        }
        // Prices are read only for types that contain "pay". The text "pencil,50|pencil,0|coin,3"
        // gives one price of 50: zero is not positive, and the third kind is not "pencil".
        if (Contains(p->c_valid_type, "pay")) {
            const std::string& exchange = Str(r.c_exchange);
            for (const auto& part : ConfigParser::Split(exchange, '|', false)) {
                // Empty pieces are kept so that positions hold: in "pencil,,5" the amount is the
                // empty second piece, and the price is skipped instead of being read as 5. Pieces
                // after the second are ignored.
                const auto pieces = ConfigParser::Split(part, ',', true);
                if (pieces.size() < 2 || pieces[0] != "pencil") {
                    continue;
                }
                // A price is a positive number of pencils: a negative one would pay the player
                // for unlocking.
                const auto n = ConfigParser::ParseInt(pieces[1]);
                if (!n || *n <= 0) {
                    continue;
                }
                p->PayInfoList.push_back(PicPayClass{PriceType::pencil, *n});
            }
            // A stated price that could not be read must not turn into no price, so the row is
            // dropped. A pay row with an empty c_exchange stays, with an empty price list.
            if (!exchange.empty() && p->PayInfoList.empty()) {
                engine::Log::Info(
                    Game::Format("ConfigParser: ParsePicData(): c_id = {0}, picture = {1}, "
                                 "c_exchange = {2} has no "
                                 "price, row rejected",
                                 r.c_id, p->nameID, exchange));
                continue;
            }
        }
        out.picDatas.push_back(std::move(p));
    }
}

// Appends the rows in table order. Unlike for pictures, c_valid_type must equal "date" or
// "playdays" exactly; with any other text the limits keep the defaults of ThemeConfig.
void ParseThemeConfig(const std::vector<ConfigParser::ThemeTempData>& rows, TotalConfigData& out) {
    for (const auto& r : rows) {
        ThemeConfig t;
        t.c_id = r.c_id;
        t.c_theme = Str(r.c_theme);
        t.c_order = r.c_order;
        t.c_title_page = Str(r.c_title_page);
        t.c_title_word = Str(r.c_title_word);
        t.c_description = Str(r.c_description);
        t.c_valid_type = Str(r.c_valid_type);
        if (t.c_valid_type == "date") {
            // An unreadable start falls back to FarFuture, not to Epoch as for a picture, so a
            // theme with a broken start date does not count as started.
            t.c_valid_date = DateTime::ParseOr(r.c_valid_date, DateTime::FarFuture());
            t.c_end_date = DateTime::ParseOr(r.c_end_date, DateTime::FarFuture());
        } else if (t.c_valid_type == "playdays") {
            t.c_valid_date_for_playDays = PlayDays(r.c_valid_date, 0);
            t.c_end_date_for_playDays = PlayDays(r.c_end_date, ConfigParser::kPlayDaysEndDefault);
        }
        t.c_price_type = PriceType::free;
        // Empty parts stay (they are positions in the theme's list), but no text is no list.
        if (!Str(r.c_pic).empty()) {
            t.c_pic = ConfigParser::Split(*r.c_pic, '|', true);
        }
        out.themeDatas.push_back(std::move(t));
    }
}

// Handles the validity columns by the same exact words and fallbacks as ParseThemeConfig; a change
// to one usually belongs in the other too.
void ParsePacksConfig(const std::vector<ConfigParser::PacksTempData>& rows, TotalConfigData& out) {
    for (const auto& r : rows) {
        PacksConfig p;
        p.c_id = r.c_id;
        p.c_packs = Str(r.c_packs);
        p.c_order = r.c_order;
        p.c_title_page = Str(r.c_title_page);
        p.c_description = Str(r.c_description);
        p.c_valid_type = Str(r.c_valid_type);
        if (p.c_valid_type == "date") {
            p.c_valid_date = DateTime::ParseOr(r.c_valid_date, DateTime::FarFuture());
            p.c_end_date = DateTime::ParseOr(r.c_end_date, DateTime::FarFuture());
        } else if (p.c_valid_type == "playdays") {
            p.c_valid_date_for_playDays = PlayDays(r.c_valid_date, 0);
            p.c_end_date_for_playDays = PlayDays(r.c_end_date, ConfigParser::kPlayDaysEndDefault);
        }
        // Any text containing "convertFree" selects that type. Every other text, and an unset one,
        // means free.
        p.c_price_type =
            Contains(Str(r.c_price_type), "convertFree") ? PriceType::convertFree : PriceType::free;
        // Empty parts are dropped here, unlike in a theme's list: "a||b" gives two pictures, and
        // an empty text gives none.
        p.c_pic = ConfigParser::Split(Str(r.c_pic), '|', false);
        out.packsDatas.push_back(std::move(p));
    }
}

// Maps the exact, case-sensitive word to the type. None stands for both an unset and an unknown
// word, and makes the caller drop the row. __GetDailyTaskType holds the reverse mapping, so a new
// type needs an entry in both.
std::optional<DailyMissionType> TaskType(const ConfigParser::Text& t) {
    const std::string& s = Str(t);
    if (!t)
        return std::nullopt;
    if (s == "login")
        return DailyMissionType::login;
    if (s == "piece")
        return DailyMissionType::piece;
    if (s == "color")
        return DailyMissionType::color;
    if (s == "picture")
        return DailyMissionType::picture;
    if (s == "classPicture")
        return DailyMissionType::classPicture;
    return std::nullopt;
}

// Same scheme as TaskType, but here the caller keeps the row and replaces none with easy.
// __GetDailyTaskLevel is the reverse.
std::optional<DailyMissionLevel> TaskLevel(const ConfigParser::Text& t) {
    const std::string& s = Str(t);
    if (!t)
        return std::nullopt;
    if (s == "login")
        return DailyMissionLevel::login;
    if (s == "easy")
        return DailyMissionLevel::easy;
    if (s == "normal")
        return DailyMissionLevel::normal;
    if (s == "hard")
        return DailyMissionLevel::hard;
    if (s == "challenge")
        return DailyMissionLevel::challenge;
    return std::nullopt;
}

// Reads one "kind,count" part, so "pencil,10" gives 10 pencils. It always returns a reward:
// whatever cannot be read is logged and gives a count of 0, which keeps the reward list aligned
// with the parts of the text. The row id and column serve only the log.
DailyTaskReward ParseSingleReward(const std::string& part, int32_t rowId, size_t column) {
    DailyTaskReward reward{TokenType::pencil, 0};
    const auto pieces = ConfigParser::Split(part, ',', true);
    // Exactly two pieces are required, so "pencil", "pencil,1,2" and the empty text all end here
    // with a count of 0.
    if (pieces.size() != 2) {
        engine::Log::Error(Game::Format(
            "GetTokenType => return default KeyPairValue, c_reward is {0}, in dailyTask.json, data "
            "id = {1}, column = {2}",
            part, rowId, column));
        return reward;
    }
    if (pieces[0] != "pencil") {
        engine::Log::Error(Game::Format(
            "GetTokenType => return default TokenType, c_reward is {0}, in dailyTask.json, data id "
            "= {1}, column = {2}",
            part, rowId, column));
    }
    // A reward is never negative: it would take pencils away.
    const auto n = ConfigParser::ParseInt(pieces[1]);
    if (!n || *n < 0) {
        engine::Log::Error(Game::Format(
            "GetTokenType => TryParse, c_reward is {0}, in dailyTask.json, data id = {1}, column = "
            "{2}",
            part, rowId, column));
    } else {
        reward.count = *n;
    }
    return reward;
}

// An unknown type drops the row, because there is no neutral type to give it. Errors in the level
// or the reward are logged and the task is kept.
void ParseDailyTaskConfig(const std::vector<ConfigParser::DailyTaskTempData>& rows,
                          TotalConfigData& out) {
    for (const auto& r : rows) {
        const auto type = TaskType(r.c_type);
        if (!type) {
            engine::Log::Info(
                Game::Format("Error:GetDailyTaskType() => return default value, c_type = {0}, in "
                             "dailyTask.json, "
                             "data id = {1} is error",
                             Str(r.c_type), r.c_id));
            continue;
        }
        DailyTaskConfig t;
        t.c_id = r.c_id;
        t.c_type = *type;
        t.c_desc = Str(r.c_desc);
        t.c_value = r.c_value;
        t.c_activity = r.c_activity;
        const auto level = TaskLevel(r.c_level);
        if (!level) {
            engine::Log::Error(
                Game::Format("GetDailyTaskLevel() => return default value, c_level = {0} in "
                             "dailyTask.json, data "
                             "id = {1} is error",
                             Str(r.c_level), r.c_id));
        }
        t.c_level = level.value_or(DailyMissionLevel::easy);
        // Login tasks get no rewards from this table; their c_reward is not even looked at, so
        // whatever it holds logs nothing.
        if (t.c_type != DailyMissionType::login) {
            if (!r.c_reward) {
                engine::Log::Error(Game::Format(
                    "GetDailyTaskReward => c_reward is null, in dailyTask.json, data id = {0}",
                    r.c_id));
            } else {
                // Empty parts are kept, so index i is the position in the text.
                // "pencil,5||pencil,2" gives three rewards with counts 5, 0 and 2, and an empty
                // c_reward gives one reward of 0.
                const auto parts = ConfigParser::Split(*r.c_reward, '|', true);
                for (size_t i = 0; i < parts.size(); ++i) {
                    t.c_reward.push_back(ParseSingleReward(parts[i], r.c_id, i));
                }
            }
        }
        out.dailyTaskDatas.push_back(std::move(t));
    }
}

// An unknown or unset word gives inVaild, and the row is kept: consumers of the list must expect
// that type.
RandomConfigType RandomType(const ConfigParser::Text& t) {
    const std::string& s = Str(t);
    if (s == "sale")
        return RandomConfigType::sale;
    if (s == "spin")
        return RandomConfigType::spin;
    if (s == "catSeek")
        return RandomConfigType::catSeek;
    if (s == "catCoin")
        return RandomConfigType::catCoin;
    return RandomConfigType::inVaild;
}

// An empty or unset parameter is a normal 0 and is not logged. Only a text that is present but
// unreadable is reported, and it gives 0 as well.
float RandomParam(const ConfigParser::Text& t, int32_t rowId, const char* column) {
    const std::string& s = Str(t);
    if (s.empty()) {
        return 0;
    }
    const auto v = ConfigParser::ParseFloat(s);
    if (!v) {
        engine::Log::Error(
            Game::Format("RandomConfig.json => id = {0} , {1} is wrong", rowId, column));
        return 0;
    }
    return *v;
}

// Unpacks the translations in three steps: Base64 text to zip bytes, zip to its first entry, entry
// to JSON. A step that fails ends the work without a log line or an exception, so the rest of the
// configuration loads without translations.
void ParseLanguageConfig(const ConfigParser::Text& text, TotalConfigData& out) {
    if (Str(text).empty()) {
        return;
    }
    const auto zipped = engine::Base64::Decode(*text);
    if (!zipped) {
        return;
    }
    const auto entry = engine::Zip::ReadFirstEntry(*zipped);
    if (!entry) {
        return;
    }
    // The view points into the buffer held by entry, which stays alive until the call returns.
    ConfigParser::ParseLanguageJson(
        std::string_view(reinterpret_cast<const char*>(entry->data()), entry->size()),
        out.languageDatas);
}

// Converts whichever tables are present; an absent one leaves its output at the default. Nothing
// here refuses the document for a bad value, since the helpers skip the row or substitute a
// default.
TotalConfigData Convert(const TableSet& s) {
    TotalConfigData out;
    if (s.Picture) {
        ParsePicData(*s.Picture, out);
    }
    if (s.Global) {
        for (const auto& r : *s.Global) {
            out.globalDatas.push_back(GlobalConfig{r.c_id, Str(r.c_data)});
        }
    }
    if (s.Cover) {
        for (const auto& r : *s.Cover) {
            if (!CheckId("Cover", r.c_id, r.c_name)) {
                continue;
            }
            out.coverDatas.push_back(
                CoverConfig{r.c_id, Str(r.c_name), Str(r.c_title), Str(r.c_content)});
        }
    }
    if (s.Daily) {
        for (const auto& r : *s.Daily) {
            if (!CheckId("Daily", r.c_id, r.c_name)) {
                continue;
            }
            auto d = std::make_shared<DailyConfig>();
            d->c_id = r.c_id;
            d->picNameID = Str(r.c_name);
            // A daily picture without a readable date is put in the far future, so it does not
            // land on any near day.
            d->date = DateTime::ParseOr(r.c_valid_date, DateTime::FarFuture());
            d->isLocal = r.c_local == 1;
            out.dailyDatas.push_back(std::move(d));
        }
    }
    // PicTheme_2 replaces PicTheme and the two are never merged. Mere presence decides: an empty
    // PicTheme_2 array still hides the rows of PicTheme.
    if (s.PicTheme_2) {
        ParseThemeConfig(*s.PicTheme_2, out);
    } else if (s.PicTheme) {
        ParseThemeConfig(*s.PicTheme, out);
    }
    if (s.PicPacks) {
        ParsePacksConfig(*s.PicPacks, out);
    }
    ParseLanguageConfig(s.Language, out);
    if (s.DailyTask) {
        ParseDailyTaskConfig(*s.DailyTask, out);
    }
    if (s.RandomConfig) {
        // Built aside and assigned in one step, so a table that is present but empty still assigns
        // a list, and an absent one does not touch randomDatas.
        std::vector<RandomConfig> list;
        for (const auto& r : *s.RandomConfig) {
            RandomConfig c;
            c.c_id = r.c_id;
            c.type = RandomType(r.c_func);
            c.c_rate = r.c_rate;
            c.c_param1 = RandomParam(r.c_param1, r.c_id, "c_param1");
            c.c_param2 = RandomParam(r.c_param2, r.c_id, "c_param2");
            list.push_back(c);
        }
        out.randomDatas = std::move(list);
    }
    if (s.GuidePic) {
        for (const auto& r : *s.GuidePic) {
            // This table has no c_id column, so the log shows -1 as the row id.
            if (!CheckId("GuidePic", -1, r.c_name)) {
                continue;
            }
            out.GuidePicDatas.push_back(GuidePicConfig{Str(r.c_class), Str(r.c_name)});
        }
    }
    if (s.UiTheam) {
        for (const auto& r : *s.UiTheam) {
            // The theme name names its bundle file and its server path.
            if (!CheckId("UiTheam", -1, r.c_type)) {
                continue;
            }
            UITheamConfig u;
            u.type = Str(r.c_type);
            u.banner = Str(r.c_banner);
            u.menu = Str(r.c_menu);
            u.event_desc = Str(r.c_event_desc);
            u.frame = Str(r.c_frame);
            u.subscript = Str(r.c_subscript);
            u.pic_desc = Str(r.c_pic_desc);
            u.valid_date = DateTime::ParseOr(r.c_valid_date, DateTime::FarFuture());
            u.end_date = DateTime::ParseOr(r.c_end_date, DateTime::FarFuture());
            // A missing or malformed colour gives opaque white.
            u.background = ConfigParser::GetColorFromStr(Str(r.c_background));
            out.UITheamDatas.push_back(std::move(u));
        }
    }
    return out;
}

// Drops a leading UTF-8 byte order mark, EF BB BF, and returns a view into the same text. Without
// this a text holding only the mark would not count as empty.
std::string_view StripBom(std::string_view text) {
    // The casts matter where char is signed: the byte EF would then be negative and never equal
    // 0xEF.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    return text;
}

}  // namespace

// Blank text and a bare JSON null give none without a log line. Any other failure is logged and
// gives none too, and no exception derived from std::exception gets out.
std::optional<TotalConfigData> ConfigParser::Parse(std::string_view json) {
    json = StripBom(json);
    if (engine::TrimSpace(json).empty()) {
        return std::nullopt;
    }
    try {
        // Measured on the raw text before the parse, so a document nested beyond the limit is
        // refused before a tree is built from it. The throw lands in the handler below and is
        // logged like any other error.
        if (JsonUtil::JsonHelper::NestingDepth(json) > JsonUtil::JsonHelper::kMaxDepth) {
            throw TypeError("nested too deeply");
        }
        const Json doc = Json::parse(json.begin(), json.end());
        if (doc.is_null()) {
            return std::nullopt;
        }
        // The tables own copies of their texts, so Convert does not depend on doc.
        const TableSet tables = ReadTableSet(doc);
        return Convert(tables);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ConfigParser: Parse<TotalConfigData>(): failed! ") +
                           e.what());
        return std::nullopt;
    }
}

// Unzips the first entry and parses it. On success jsonText receives the plain JSON as well,
// without a byte order mark, so the caller can use the text that produced the result.
std::optional<TotalConfigData> ConfigParser::ParseCompressdBytes(
    std::span<const uint8_t> srcBytes, std::optional<std::string>& jsonText) {
    // Cleared first, so that after any failure the caller cannot take an earlier text for the one
    // just read.
    jsonText.reset();
    const auto entry = engine::Zip::ReadFirstEntry(srcBytes);
    if (!entry) {
        engine::Log::Error("TotalConfigData 解压失败");
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(entry->data()), entry->size());
    auto result = Parse(text);
    if (result) {
        jsonText = std::string(StripBom(text));
    }
    return result;
}

// Appends the translation rows to result and keeps what is already there. It uses the same mark,
// blank and depth checks as Parse, but stays silent on failure. The table sits under its own
// "Language" key, here a real array of rows.
void ConfigParser::ParseLanguageJson(std::string_view jsonStr, std::vector<LanguageData>& result) {
    jsonStr = StripBom(jsonStr);
    if (engine::TrimSpace(jsonStr).empty()) {
        return;
    }
    try {
        if (JsonUtil::JsonHelper::NestingDepth(jsonStr) > JsonUtil::JsonHelper::kMaxDepth) {
            return;
        }
        const Json doc = Json::parse(jsonStr.begin(), jsonStr.end());
        if (!doc.is_object()) {
            return;
        }
        const auto rowsOpt =
            ReadTable<LanguageData>(doc, "Language", [](const Row& r, LanguageData& d) {
                Text t;
                auto get = [&](const char* key, std::string& field) {
                    // The lambda reuses one Text for all columns, and Row::Text does not touch it
                    // when a cell is missing. Without the reset such a column would repeat the
                    // previous one: a row without c_chs would show its English text there.
                    t.reset();
                    r.Text(key, t);
                    field = t.value_or(std::string());
                };
                get("c_id", d.id);
                get("c_english", d.c_english);
                get("c_chs", d.c_chinese_simple);
                get("c_cht", d.c_chinese_traditional);
                get("c_german", d.c_german);
                get("c_spanish", d.c_spanish);
                get("c_french", d.c_french);
                get("c_hindi", d.c_hindi);
                get("c_italian", d.c_italian);
                get("c_japanese", d.c_japanese);
                get("c_korean", d.c_korean);
                get("c_portuguese", d.c_portuguese);
                get("c_russian", d.c_russian);
                get("c_swedish", d.c_swedish);
                get("c_thai", d.c_thai);
                get("c_turkish", d.c_turkish);
                get("c_vietnamese", d.c_vietnamese);
            });
        if (rowsOpt) {
            // Runs only after every row has been read, so a type error in the last row adds none
            // of the earlier ones.
            result.insert(result.end(), rowsOpt->begin(), rowsOpt->end());
        }
    } catch (const std::exception&) {
        // An unreadable language table adds nothing; the caller sees the row count.
    }
}

// Reads "r,g,b" or "r,g,b,a" with components written on the scale 0 to 255: "255,0,51" gives red
// 1, green 0, blue 0.2 and alpha 1. With fewer than three parts, or an unreadable one among the
// first three, the result is white.
engine::Color ConfigParser::GetColorFromStr(std::string_view str) {
    const engine::Color white{1, 1, 1, 1};
    const auto parts = Split(str, ',', true);
    if (parts.size() < 3) {
        return white;
    }
    int32_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = ParseInt(parts[static_cast<size_t>(i)]);
        if (!v) {
            return white;
        }
        rgb[i] = *v;
    }
    float a = 1.0f;
    if (parts.size() > 3) {
        // An unreadable alpha keeps the colour opaque and does not discard the three components
        // already read. Parts after the fourth are ignored.
        if (const auto v = ParseInt(parts[3])) {
            a = static_cast<float>(*v) / 255.0f;
        }
    }
    return engine::Color(static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
                         static_cast<float>(rgb[2]) / 255.0f, a);
}

// Only the exact word "pencil" is a price; unset, empty and unknown texts all mean free.
PriceType ConfigParser::GetTypeByStr(const std::optional<std::string>& str) {
    return (str && *str == "pencil") ? PriceType::pencil : PriceType::free;
}

// Reverse of TaskType and must use the same words. End, which is no real task type, gives an empty
// text.
std::string ConfigParser::__GetDailyTaskType(DailyMissionType type) {
    switch (type) {
        case DailyMissionType::login:
            return "login";
        case DailyMissionType::piece:
            return "piece";
        case DailyMissionType::color:
            return "color";
        case DailyMissionType::picture:
            return "picture";
        case DailyMissionType::classPicture:
            return "classPicture";
        default:
            return "";
    }
}

// Reverse of TaskLevel; a value outside the enumeration gives an empty text.
std::string ConfigParser::__GetDailyTaskLevel(DailyMissionLevel level) {
    switch (level) {
        case DailyMissionLevel::login:
            return "login";
        case DailyMissionLevel::easy:
            return "easy";
        case DailyMissionLevel::normal:
            return "normal";
        case DailyMissionLevel::hard:
            return "hard";
        case DailyMissionLevel::challenge:
            return "challenge";
        default:
            return "";
    }
}

// Accepts a decimal int32_t with surrounding space and an optional sign, and nothing else: " +12 "
// gives 12, while "12x", "1.5", an empty text and 2147483648 give none. It never throws, so
// callers choose their own fallback.
std::optional<int32_t> ConfigParser::ParseInt(std::string_view text) {
    text = engine::TrimSpace(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. The check
    // that follows keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Reaching the end is part of the test, because from_chars stops at the first foreign
    // character and still reports success: "12x" would pass as 12.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Reads a decimal number with a point, whatever the locale of the device. Exponents are allowed,
// so "1e3" gives 1000; "0x10" stops at the x and gives none.
std::optional<float> ConfigParser::ParseFloat(std::string_view text) {
    text = engine::TrimSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan"; the finite test keeps them out of later arithmetic.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Cuts at every separator and trims nothing. With keepEmpty, "a||b" gives "a", "", "b", and an
// empty text gives one empty part; without it they give two parts and none. Callers that read by
// position need keepEmpty.
std::vector<std::string> ConfigParser::Split(std::string_view text, char sep, bool keepEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t pos = text.find(sep, start);
        const std::string_view part = text.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (keepEmpty || !part.empty()) {
            parts.emplace_back(part);
        }
        if (pos == std::string_view::npos) {
            break;
        }
        // After a trailing separator start equals the text's length, which substr allows. The next
        // round then yields one last empty part: "a," gives "a" and "" when empty parts are kept.
        start = pos + 1;
    }
    return parts;
}

}  // namespace Tintwork::FD
