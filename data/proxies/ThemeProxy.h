#pragma once
// The configured picture themes: named picture collections shown in the gallery for a date
// window or a range of active days. Answers which themes are valid now, hands each valid
// theme's pictures to the catalogue, and decides whether a theme's cell shows the "new" tag;
// a tag the player opened stays hidden for the rest of that day (remembered in "PTHEMESTATE").
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"
#include "IPicCatalogue.h"
#include "runtime/JsonHelper.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tintwork {
struct ThemeItemClickArgs;
}

namespace Tintwork::FD {

class ThemeProxy : public DataProxy {
public:
    static constexpr const char* PRETHEMESTATE = "PTHEMESTATE";

    struct ThemeState {
        std::string ThemeKey;  // day text of the opening, "_", theme name
        std::string ThemeName;
    };

    struct Sources {
        // The configuration tables in use when Load runs.
        std::function<const TotalConfigData*()> tables;
        // Today at time of day zero (the configuration's current date); none before it is known.
        std::function<std::optional<DateTime>()> today;
        // Asked for the pictures of a theme; none: no picture has a new flag.
        const IPicCatalogue* catalogue = nullptr;
    };

    ThemeProxy();
    explicit ThemeProxy(Sources sources);
    ~ThemeProxy() override;

    // Listens for clicks on theme cells.
    void Init();
    void Load() override;
    void SetCatalogue(const IPicCatalogue* catalogue) { m_sources.catalogue = catalogue; }

    // One entry per theme valid now, highest order first (ties by id, then name).
    std::vector<ThemeClass> GetAllThemeName() const;
    // Position in GetAllThemeName; -1 for an empty name or a theme not valid now.
    int GetThemeIndex(const std::string& name) const;
    // Each valid theme's name with its picture list, in configuration order.
    std::vector<std::pair<std::string, std::vector<std::string>>> GetAllThemeInfo() const;
    // Configured, valid or not.
    bool IsThemeType(const std::string& name) const;
    bool IsThemeHasNewFlag(const std::string& themeName) const;
    // Ids of every configured theme in configuration order; with needPay only the priced ones.
    std::vector<int32_t> GetAllThemesId(bool needPay) const;
    // The first configured theme with that id, or none.
    const ThemeConfig* GetThemeConfig(int32_t id) const;
    // One record per picture name of the first theme with that id; empty when there is none.
    std::vector<PicData> GetThemePicData(int32_t id) const;

    // The click handler of theme cells.
    void _onThemeItemClick(ThemeItemClickArgs& args);

    const ThemeConfig* FindTheme(const std::string& name) const;

    // Every configured theme by name, in configuration order.
    std::vector<std::pair<std::string, ThemeConfig>> m_themes;
    std::map<std::string, ThemeState> m_themes_state;

private:
    void _LoadThemes();
    void _LoadThemeState();
    std::optional<std::string> _GetThemeStateKey(const std::string& themeName) const;

    Sources m_sources;
    bool m_listening = false;
};

JSONUTIL_FIELDS(ThemeProxy::ThemeState, ThemeKey, ThemeName)

}  // namespace Tintwork::FD
