#pragma once
#include <cstdint>

namespace Tintwork {

// The languages of the language table, in column order.
enum class LanguageType : int32_t {
    english = 0,
    chinese_simple = 1,
    chinese_traditional = 2,
    german = 3,
    spanish = 4,
    french = 5,
    hindi = 6,
    italian = 7,
    japanese = 8,
    korean = 9,
    portuguese = 10,
    russian = 11,
    swedish = 12,
    thai = 13,
    turkish = 14,
    vietnamese = 15,
};

}  // namespace Tintwork
