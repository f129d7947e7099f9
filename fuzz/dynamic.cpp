// The downloaded dynamic content: the event feed and the seasonal event (zips of JSON) and the
// feature list (gzip of CSV lines). The first byte chooses the reader.
//
// An accepted document is nested no deeper than the JSON reader's limit; the feature list holds
// each id once.
#include <cstdint>
#include <set>
#include <string>

#include "data/dynamic/DynamicDataParser.h"
#include "engine/codec/Zip.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/JsonHelper.h"

using JsonUtil::JsonHelper;
using Tintwork::FD::DynamicDataParser;

namespace {

void CheckDepthOfEntry(std::span<const uint8_t> zip) {
    const auto entry = engine::Zip::ReadFirstEntry(zip);
    FUZZ_CHECK(entry.has_value());
    const std::string_view text(reinterpret_cast<const char*>(entry->data()), entry->size());
    FUZZ_CHECK(JsonHelper::NestingDepth(text) <= JsonHelper::kMaxDepth);
}

void Events(std::span<const uint8_t> bytes) {
    const auto events = DynamicDataParser::ParseEventConfig(bytes);
    if (events) {
        CheckDepthOfEntry(bytes);
        for (const auto& e : events->configs) {
            FUZZ_CHECK(e.c_valid_date.year >= 1 && e.c_end_date.year >= 1);
        }
    }
}

void Seasonal(std::span<const uint8_t> bytes) {
    const auto season = DynamicDataParser::ParseChristmasTotalConfig(bytes);
    if (season) {
        CheckDepthOfEntry(bytes);
        for (const auto& pic : season->pics) {
            FUZZ_CHECK(pic != nullptr);
        }
    }
}

void Features(std::span<const uint8_t> bytes) {
    const auto ids = DynamicDataParser::ParseWebFeaturePictureConfig(bytes);
    if (ids) {
        const std::set<std::string> once(ids->begin(), ids->end());
        FUZZ_CHECK(once.size() == ids->size());
    }
}

void Names(std::string_view text) {
    const auto names = DynamicDataParser::SplitNames(text);
    FUZZ_CHECK(names.has_value() == !text.empty());
    if (names) {
        for (const auto& n : *names) {
            FUZZ_CHECK(!n.empty() && n.find('|') == std::string::npos);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rest = fuzzing::Bytes(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            Events(rest);
            break;
        case 1:
            Seasonal(rest);
            break;
        case 2:
            Features(rest);
            break;
        default:
            Names(fuzzing::Text(rest));
            break;
    }
    return 0;
}
