// The "Date" header of a web server's answer, which sets the game's clock.
//
// An accepted header names a real day with the right day name, and written back in the header's
// own form it is the input (names compared without case).
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "runtime/TimeCenter.h"

namespace {

std::string HeaderText(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                  kDays[weekday{day}.c_encoding()], static_cast<unsigned>(ymd.day()),
                  kMonths[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view header = fuzzing::Text(fuzzing::Bytes(data, size));
    const auto time = YTime::TimeCenter::_GetDateFromString(header);
    if (!time) {
        return 0;
    }
    FUZZ_CHECK(*time != YTime::TimeCenter::kUnset);
    const std::string back = HeaderText(*time);
    FUZZ_CHECK(Lower(back) == Lower(header));
    const auto again = YTime::TimeCenter::_GetDateFromString(back);
    FUZZ_CHECK(again.has_value() && *again == *time);
    return 0;
}
