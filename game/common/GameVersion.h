#pragma once
// App version texts read into numbers, and the version comparison of the version analytics.
//
// The comparison answers Equal for every version: the analytics of an app update are never
// sent (the "last_version" property stays unset), whatever the stored version says.
#include <array>
#include <optional>
#include <string_view>

namespace Tintwork {

enum class VersionCompareResult { Bigger = 0, Smaller = 1, Equal = 2 };

class GameVersion final {
public:
    GameVersion() = delete;

    // Major, minor and patch of a text "a.b.c[...]"; none for an empty text, a text that
    // contains "editor" or one with fewer than three parts. A part that is not an integer
    // counts as 0.
    static std::optional<std::array<int, 3>> ParseVersion(std::string_view text);
    // Reads the bridge's app version; three zeros when it cannot be read.
    static void Init();
    static const std::optional<std::array<int, 3>>& currentVersionNumbers();
    static VersionCompareResult CompareVersion(std::string_view text);

private:
    static inline std::optional<std::array<int, 3>> m_CurrentVersionNumbers;
};

}  // namespace Tintwork
