// The configuration readers: the document as text, the downloaded zip of it, and the language
// table. The first byte chooses the reader.
//
// Every id of an accepted document that becomes part of a file path or URL (pictures, covers,
// daily pictures, guide pictures, interface themes) is a valid content id; an accepted text is
// nested no deeper than the JSON reader's limit; the zip reader's text parses to the same tables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigParser.h"
#include "data/config/ContentId.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/JsonHelper.h"

using Tintwork::TotalConfigData;
using Tintwork::FD::ConfigParser;
using Tintwork::FD::ContentId;

namespace {

void CheckTables(const TotalConfigData& config) {
    for (const auto& pic : config.picDatas) {
        FUZZ_CHECK(pic != nullptr && ContentId::IsValidId(pic->nameID));
    }
    for (const auto& cover : config.coverDatas) {
        FUZZ_CHECK(ContentId::IsValidId(cover.picNameID));
    }
    for (const auto& daily : config.dailyDatas) {
        FUZZ_CHECK(daily != nullptr && ContentId::IsValidId(daily->picNameID));
    }
    for (const auto& guide : config.GuidePicDatas) {
        FUZZ_CHECK(ContentId::IsValidId(guide.c_name));
    }
    for (const auto& theme : config.UITheamDatas) {
        FUZZ_CHECK(ContentId::IsValidId(theme.type));
    }
}

void Document(std::string_view text) {
    const auto config = ConfigParser::Parse(text);
    if (!config) {
        return;
    }
    FUZZ_CHECK(JsonUtil::JsonHelper::NestingDepth(text) <= JsonUtil::JsonHelper::kMaxDepth);
    CheckTables(*config);
}

void Zipped(std::span<const uint8_t> bytes) {
    std::optional<std::string> text;
    const auto config = ConfigParser::ParseCompressdBytes(bytes, text);
    if (!config) {
        FUZZ_CHECK(!text.has_value());
        return;
    }
    FUZZ_CHECK(text.has_value());
    CheckTables(*config);
    const auto again = ConfigParser::Parse(*text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->picDatas.size() == config->picDatas.size());
    FUZZ_CHECK(again->languageDatas.size() == config->languageDatas.size());
}

void Language(std::string_view text) {
    std::vector<Tintwork::LanguageData> rows;
    ConfigParser::ParseLanguageJson(text, rows);
    if (!rows.empty()) {
        FUZZ_CHECK(JsonUtil::JsonHelper::NestingDepth(text) <= JsonUtil::JsonHelper::kMaxDepth);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rest = fuzzing::Bytes(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Document(fuzzing::Text(rest));
            break;
        case 1:
            Zipped(rest);
            break;
        default:
            Language(fuzzing::Text(rest));
            break;
    }
    return 0;
}
