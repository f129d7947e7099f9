/*
 * Holds the configured themes in table order and answers queries from that list, testing validity
 * at the time of each call instead of storing it. The opened tags live in m_themes_state under a
 * key made of the day and the theme name: a click adds an entry and saves the map, Load reads it
 * back, and IsThemeHasNewFlag looks it up. Clicks are recorded only after Init has registered the
 * handler.
 */
#include "ThemeProxy.h"

#include "data/config/CollectionTables.h"
#include "data/config/DataExtension.h"
#include "DayTagStates.h"
#include "engine/core/Log.h"
#include "game/common/UIResponseArgs.h"
#include "game/common/UIResponse_KW.h"
#include "runtime/Format.h"

#include <algorithm>

namespace Tintwork::FD {

ThemeProxy::ThemeProxy() : ThemeProxy(Sources{}) {}

ThemeProxy::ThemeProxy(Sources sources) : m_sources(std::move(sources)) {}

ThemeProxy::~ThemeProxy() {
    if (m_listening) {
        UIResponse_KW::onThemeItemClick.Remove(this, &ThemeProxy::_onThemeItemClick);
    }
}

void ThemeProxy::Init() {
    // A repeated Init must not register the handler again; the same flag tells the destructor
    // whether there is a handler to remove.
    if (m_listening) {
        return;
    }
    UIResponse_KW::onThemeItemClick.AddWeak(this, &ThemeProxy::_onThemeItemClick);
    m_listening = true;
}

void ThemeProxy::Load() {
    _LoadThemes();
    _LoadThemeState();
    m_IsDone = true;
}

void ThemeProxy::_LoadThemes() {
    // Pointers handed out by FindTheme and GetThemeConfig point into this list, so they end with
    // the next Load.
    m_themes.clear();
    const TotalConfigData* tables = m_sources.tables ? m_sources.tables() : nullptr;
    if (tables == nullptr) {
        return;
    }
    for (const ThemeConfig& theme : tables->themeDatas) {
        // FindTheme searches the themes taken so far, so the first row with a name wins.
        if (FindTheme(theme.c_theme) != nullptr) {
            // The name is the theme's class name in the catalogue: two themes cannot share it.
            engine::Log::Error(Game::Format(
                "ThemeProxy: _LoadThemes(): theme name \"{0}\" appears twice, id {1} is skipped",
                theme.c_theme, theme.c_id));
            continue;
        }
        m_themes.emplace_back(theme.c_theme, theme);
    }
}

void ThemeProxy::_LoadThemeState() {
    m_themes_state.clear();
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    // Without a known day no key can be built, so the states stay empty.
    if (!today) {
        return;
    }
    DayTagStates::Load(PRETHEMESTATE, today->ToShortDateString(), &ThemeState::ThemeKey,
                       m_themes_state);
}

std::optional<std::string> ThemeProxy::_GetThemeStateKey(const std::string& themeName) const {
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    if (!today) {
        return std::nullopt;
    }
    // With the day in the key, yesterday's entry no longer matches once the date changes, and the
    // tag can show again without anything being cleared.
    return DayTagStates::StateKey(today->ToShortDateString(), themeName);
}

const ThemeConfig* ThemeProxy::FindTheme(const std::string& name) const {
    for (const auto& [themeName, theme] : m_themes) {
        if (themeName == name) {
            return &theme;
        }
    }
    return nullptr;
}

std::vector<ThemeClass> ThemeProxy::GetAllThemeName() const {
    // ThemeClass carries no id, so the id travels beside it until the sort is done.
    std::vector<std::pair<ThemeClass, int32_t>> valid;  // with the id for ties
    for (const auto& [name, theme] : m_themes) {
        if (DataExtension::IsValidTheme(&theme)) {
            valid.push_back(
                {ThemeClass{name, theme.c_title_page, theme.c_order, theme.c_price_type},
                 theme.c_id});
        }
    }
    return CollectionTables::SortedByOrder(std::move(valid));
}

int ThemeProxy::GetThemeIndex(const std::string& name) const {
    // The sorted list is rebuilt for each call, so an index holds only while the same themes stay
    // valid.
    return CollectionTables::IndexOfName(GetAllThemeName(), name);
}

std::vector<std::pair<std::string, std::vector<std::string>>> ThemeProxy::GetAllThemeInfo() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    for (const auto& [name, theme] : m_themes) {
        if (DataExtension::IsValidTheme(&theme)) {
            result.emplace_back(name, theme.c_pic);
        }
    }
    return result;
}

bool ThemeProxy::IsThemeType(const std::string& name) const {
    return FindTheme(name) != nullptr;
}

bool ThemeProxy::IsThemeHasNewFlag(const std::string& themeName) const {
    const auto key = _GetThemeStateKey(themeName);
    // An opened tag outranks both reasons below for showing it.
    if (key && m_themes_state.count(*key) != 0) {
        return false;
    }
    const ThemeConfig* theme = FindTheme(themeName);
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    // Without a known day this test is skipped and the pictures alone decide.
    if (theme != nullptr && today && DataExtension::IsThemeValideThisDay(theme, *today)) {
        return true;
    }
    return CollectionTables::HasNewPicture(m_sources.catalogue, themeName);
}

std::vector<int32_t> ThemeProxy::GetAllThemesId(bool needPay) const {
    std::vector<int32_t> ids;
    for (const auto& [name, theme] : m_themes) {
        if (!needPay || theme.c_price_type != PriceType::free) {
            ids.push_back(theme.c_id);
        }
    }
    return ids;
}

const ThemeConfig* ThemeProxy::GetThemeConfig(int32_t id) const {
    // Load rejects repeated names but not repeated ids, so the first match in table order is the
    // answer.
    for (const auto& entry : m_themes) {
        if (entry.second.c_id == id) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::vector<PicData> ThemeProxy::GetThemePicData(int32_t id) const {
    std::vector<PicData> result;
    for (const auto& [name, theme] : m_themes) {
        if (theme.c_id == id) {
            for (const std::string& pic : theme.c_pic) {
                result.push_back(PicData{pic});
            }
            break;
        }
    }
    return result;
}

void ThemeProxy::_onThemeItemClick(ThemeItemClickArgs& args) {
    // A click on a cell whose tag was not showing opens nothing new and leaves no state.
    if (!args.tagNewActive) {
        return;
    }
    const auto key = _GetThemeStateKey(args.themeName);
    // The first click of the day stores the state; later ones return here and skip the save.
    if (!key || m_themes_state.count(*key) != 0) {
        return;
    }
    m_themes_state.emplace(*key, ThemeState{*key, args.themeName});
    DayTagStates::Save(PRETHEMESTATE, m_themes_state);
}

}  // namespace Tintwork::FD
