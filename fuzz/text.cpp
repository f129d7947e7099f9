// Dates of the configuration tables and the "{0}" text templates downloaded texts are used as.
// The first byte chooses the reader.
//
// A date that parses is a real calendar date and time, and its text parses back to it. A template
// never crashes the formatter, and one without braces is given back as it stands.
#include <cstdint>
#include <string>

#include "data/config/DateTime.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/Format.h"

using Tintwork::DateTime;

namespace {

void Date(std::string_view text) {
    const auto date = DateTime::Parse(text);
    if (!date) {
        return;
    }
    FUZZ_CHECK(DateTime::IsValidDate(date->year, date->month, date->day));
    FUZZ_CHECK(date->hour >= 0 && date->hour <= 23);
    FUZZ_CHECK(date->minute >= 0 && date->minute <= 59);
    FUZZ_CHECK(date->second >= 0 && date->second <= 59);
    const auto back = DateTime::Parse(date->ToString());
    FUZZ_CHECK(back.has_value() && *back == *date);
    const auto day = DateTime::Parse(date->ToShortDateString());
    FUZZ_CHECK(day.has_value() && *day == date->Date());
}

void Template(std::string_view pattern) {
    const std::string out =
        Game::Format(pattern, "text", -42, 7u, 3.25, 0.1f, true, int64_t{1} << 40);
    if (pattern.find_first_of("{}") == std::string_view::npos) {
        FUZZ_CHECK(out == pattern);
    }
    // No argument at all: every placeholder names a missing argument.
    (void)Game::FormatList(pattern, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest = fuzzing::Text(fuzzing::Bytes(data + 1, size - 1));
    if (data[0] % 2 == 0) {
        Date(rest);
    } else {
        Template(rest);
    }
    return 0;
}
