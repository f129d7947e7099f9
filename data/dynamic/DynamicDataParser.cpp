/*
 * Turns downloaded bytes into typed records. The two JSON readers share one path: ReadZippedJson
 * unpacks and parses, Table finds a named array, and the small column helpers fill a record from
 * each row. Those helpers throw on a wrong type, and the reader's catch turns that into one log
 * line and no result. The feature list reader uses no JSON: it unpacks gzip and walks the text
 * line by line.
 */
#include "DynamicDataParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "data/config/ConfigParser.h"
#include "engine/core/Log.h"
#include "runtime/JsonHelper.h"
#include "runtime/ZipHelper.h"

namespace Tintwork::FD {

namespace {

using Json = nlohmann::json;

// Reads a whole zip's first named entry as a JSON document; none for an unreadable archive.
// A document that does not parse throws, so the caller can log its own line.
std::optional<Json> ReadZippedJson(std::span<const uint8_t> srcBytes) {
    const auto entry = ZipUtil::ZipHelper::ZipDecompress(srcBytes);
    if (!entry) {
        return std::nullopt;
    }
    // As deep as any other reader of outside JSON accepts, no deeper: copying or writing a
    // deeper document recurses once per level.
    const std::string_view text(reinterpret_cast<const char*>(entry->data()), entry->size());
    // The depth is measured on the raw text, before Json::parse builds anything from it.
    if (JsonUtil::JsonHelper::NestingDepth(text) > JsonUtil::JsonHelper::kMaxDepth) {
        throw std::runtime_error("the document is nested too deeply");
    }
    return Json::parse(entry->begin(), entry->end());
}

// A key that is missing or null takes the default; one of the wrong type is an error.
std::string Text(const Json& row, const char* key) {
    // find on a value that is not an object returns end(), so a row that is, say, a bare number
    // reads as all defaults instead of failing.
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return {};
    }
    return it->get<std::string>();
}
std::optional<std::string> OptionalText(const Json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}
// The type is checked by hand because get<int32_t> would quietly convert a fraction or a boolean:
// 1.5 would become 1. The range check also has to come before get, which narrows a large number
// without complaint.
int32_t Int(const Json& row, const char* key, int32_t fallback) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_number_integer()) {
        throw Json::type_error::create(302, std::string(key) + " is not an integer", &*it);
    }
    JsonUtil::RequireNumberFits<Json, int32_t>(*it, key);
    return it->get<int32_t>();
}
// The pointer leads into doc and is good only while doc lives. A missing or null table gives
// nullptr, which each reader treats in its own way; a value of another type throws.
const Json* Table(const Json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_array()) {
        throw Json::type_error::create(302, std::string(key) + " is not an array", &*it);
    }
    return &*it;
}
// A missing column, a null one and an empty text all come out as none.
std::optional<std::vector<std::string>> Names(const Json& row, const char* key) {
    const auto text = OptionalText(row, key);
    return text ? DynamicDataParser::SplitNames(*text) : std::nullopt;
}

}  // namespace

// Empty parts are dropped: "a||b" gives "a" and "b".
std::optional<std::vector<std::string>> DynamicDataParser::SplitNames(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return ConfigParser::Split(text, '|', false);
}

std::optional<EventConfigData> DynamicDataParser::ParseEventConfig(
    std::span<const uint8_t> srcBytes) {
    try {
        const auto doc = ReadZippedJson(srcBytes);
        if (!doc || !doc->is_object()) {
            return std::nullopt;
        }
        // Here the table is required: without "Event" the result is none, with no error line,
        // whereas an empty array gives a value with no rows.
        const Json* rows = Table(*doc, "Event");
        if (rows == nullptr) {
            return std::nullopt;
        }
        EventConfigData data;
        // Reading is all or nothing: one column of the wrong type in any row throws, and the rows
        // gathered so far are lost with data.
        for (const Json& row : *rows) {
            Tintwork::EventConfig config;
            config.c_Eventid = Text(row, "c_Eventid");
            config.c_order = Int(row, "c_order", -1);
            config.c_type = Text(row, "c_type");
            // A missing or unreadable start date falls back to 1970 and an end date to 3008, so a
            // row without dates spans that whole range.
            config.c_valid_date =
                DateTime::ParseOr(OptionalText(row, "c_valid_date"), DateTime::Epoch());
            config.c_end_date =
                DateTime::ParseOr(OptionalText(row, "c_end_date"), DateTime::FarFuture());
            config.c_title = Text(row, "c_title");
            config.c_content = Text(row, "c_content");
            config.c_title_pic = Text(row, "c_title_pic");
            config.c_link = Text(row, "c_link");
            config.c_event_pic = Names(row, "c_event_pic");
            // A row without this column is visible; any number other than 1 hides it.
            config.c_isVisible = Int(row, "c_isVisible", 1) == 1;
            data.configs.push_back(std::move(config));
        }
        return data;
    } catch (const std::exception&) {
        // Reached for text that is not JSON, for too deep a document and for a column or table of
        // the wrong type.
        engine::Log::Error("DynamicDataParser: ParseEventConfig<EventConfigData>(): failed!");
        return std::nullopt;
    }
}

// Each of the three tables is optional, unlike "Event" above: a document with none of them still
// gives a value, with empty lists.
std::optional<ChristmasConfigData> DynamicDataParser::ParseChristmasTotalConfig(
    std::span<const uint8_t> srcBytes) {
    try {
        const auto doc = ReadZippedJson(srcBytes);
        if (!doc || !doc->is_object()) {
            return std::nullopt;
        }
        ChristmasConfigData data;
        if (const Json* rows = Table(*doc, "Christmas")) {
            for (const Json& row : *rows) {
                ChristmasConfig config;
                config.c_id = Int(row, "c_id", -1);
                // Several fields are named differently from their columns; the column names are
                // the file's format and must stay as they are.
                config.configID = Text(row, "c_christmasId");
                config.picNameIDs = Names(row, "c_pic_name");
                config.configClass = Text(row, "c_class");
                config.c_order = Int(row, "c_order", -1);
                config.collections = Names(row, "c_collection");
                config.keys = Names(row, "c_key");
                config.validDate =
                    DateTime::ParseOr(OptionalText(row, "c_valid_date"), DateTime::Epoch());
                config.endDate =
                    DateTime::ParseOr(OptionalText(row, "c_end_date"), DateTime::FarFuture());
                data.configs.push_back(std::move(config));
            }
        }
        if (const Json* rows = Table(*doc, "ChristmasPicture")) {
            for (const Json& row : *rows) {
                auto pic = std::make_shared<ChristmasPicConfig>();
                pic->c_id = Int(row, "c_id", -1);
                pic->picNameID = Text(row, "c_name");
                pic->picClassName = Text(row, "c_class");
                pic->c_order = Int(row, "c_order", -1);
                data.pics.push_back(std::move(pic));
            }
        }
        if (const Json* rows = Table(*doc, "ChristmasGlobal")) {
            for (const Json& row : *rows) {
                ChristmasMetaData meta;
                meta.c_id = Int(row, "c_id", -1);
                meta.c_text = Text(row, "c_text");
                data.metaDatas.push_back(std::move(meta));
            }
        }
        return data;
    } catch (const std::exception&) {
        engine::Log::Error(
            "DynamicDataParser: ParseChristmasTotalConfig<ChristmasConfigData>(): failed!");
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> DynamicDataParser::ParseWebFeaturePictureConfig(
    std::span<const uint8_t> srcBytes) {
    const auto raw = ZipUtil::ZipHelper::GZipDecompress(srcBytes);
    // Empty content counts as unreadable and gives none, while a text with only a header line
    // gives an empty list.
    if (!raw || raw->empty()) {
        return std::nullopt;
    }
    const std::string text(raw->begin(), raw->end());
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;  // a long list must not cost a search per line
    auto add = [&ids, &seen](std::string id) {
        // insert copies id, so it is still whole when it is moved into ids on the next line.
        if (seen.insert(id).second) {
            ids.push_back(std::move(id));
        }
    };
    size_t lineStart = text.find('\n');  // the first line is a header
    // lineStart stands on a line break at the top of each pass. For "h\nab\ncd" it is 1, then 4,
    // giving "ab" and "cd"; the last line has no break, so lineEnd becomes the text size and the
    // loop ends.
    while (lineStart != std::string::npos && lineStart < text.size()) {
        ++lineStart;
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        // Files with Windows line ends leave a '\r' here, which would otherwise be taken for the
        // closing character of the last field.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string> fields = ConfigParser::Split(line, ',', false);
        // The two ids share one bracketed column that the comma split cuts in half. With one
        // enclosing character on each side, 7,[a,b] splits into "7", "[a" and "b]"; dropping the
        // first character of one and the last of the other leaves "a" and "b".
        if (fields.size() >= 3) {
            add(fields[1].substr(1));
            add(fields[2].substr(0, fields[2].size() - 1));
        }
        lineStart = lineEnd < text.size() ? lineEnd : std::string::npos;
    }
    return ids;
}

}  // namespace Tintwork::FD
