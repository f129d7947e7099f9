/*
 * Splits a dotted version text into three integers and keeps the running app's own version in one
 * static value. Init asks the SDK bridge for the text, runs it through the parser and stores the
 * result; until it has run, the reference handed out by currentVersionNumbers holds no value.
 */
#include "game/common/GameVersion.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/SDKManager.h"

namespace Tintwork {

namespace {

// The number must fill the whole part: "12" gives 12, while "12b", an empty part and a value too
// large for int all give 0.
int PartValue(std::string_view part) {
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return ec == std::errc() && end == part.data() + part.size() ? value : 0;
}

}  // namespace

std::optional<std::array<int, 3>> GameVersion::ParseVersion(std::string_view text) {
    if (text.empty() || text.find("editor") != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        // Without a further dot the count is npos, which takes the rest of the text. Empty parts
        // are kept, so "1..3" still has three parts and reads as 1, 0, 3.
        parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() < 3) {
        return std::nullopt;
    }
    return std::array<int, 3>{PartValue(parts[0]), PartValue(parts[1]), PartValue(parts[2])};
}

void GameVersion::Init() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    m_CurrentVersionNumbers =
        bridge != nullptr ? ParseVersion(bridge->GetAppVersion()) : std::nullopt;
    if (!m_CurrentVersionNumbers) {
        m_CurrentVersionNumbers = std::array<int, 3>{0, 0, 0};
    }
}

const std::optional<std::array<int, 3>>& GameVersion::currentVersionNumbers() {
    return m_CurrentVersionNumbers;
}

VersionCompareResult GameVersion::CompareVersion(std::string_view text) {
    // The text is read, but the answer does not depend on it.
    (void)ParseVersion(text);
    return VersionCompareResult::Equal;
}

}  // namespace Tintwork
