#pragma once
// Readers of the downloaded dynamic content files: the event feed and the seasonal event (a zip
// whose first named entry is a JSON document) and the feature list (gzip of text lines). Each
// answers none for bytes it cannot read; the JSON readers also write an error line then.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigRecords.h"

namespace Tintwork::FD {

class DynamicDataParser {
public:
    static std::optional<EventConfigData> ParseEventConfig(std::span<const uint8_t> srcBytes);
    static std::optional<ChristmasConfigData> ParseChristmasTotalConfig(
        std::span<const uint8_t> srcBytes);
    // The picture ids of the feature list, each once, in order of first appearance.
    static std::optional<std::vector<std::string>> ParseWebFeaturePictureConfig(
        std::span<const uint8_t> srcBytes);

    // The non-empty parts of a "|"-separated text; none for an empty text.
    static std::optional<std::vector<std::string>> SplitNames(std::string_view text);
};

}  // namespace Tintwork::FD
