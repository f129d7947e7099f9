/*
 * Indexes the global configuration rows by id and reads their text as strings, numbers or lists.
 * LoadFrom rebuilds the index, and the typed getters go through GetGlobalConfig, adding their own
 * handling of missing or malformed values. GetConfigVersion works on the tables it is given and
 * needs no loaded proxy.
 */
#include "GlobalDataProxy.h"

#include "data/config/ConfigParser.h"
#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Tintwork::FD {

GlobalDataProxy::GlobalDataProxy(std::function<const TotalConfigData*()> source)
    : m_source(std::move(source)) {}

void GlobalDataProxy::Load() {
    LoadFrom(m_source ? m_source() : nullptr);
}

void GlobalDataProxy::LoadFrom(const TotalConfigData* tables) {
    // Clearing ends the life of every row, so a pointer from GetGlobalConfig must not be kept
    // across a load.
    m_GlobalConfigDic.clear();
    if (tables != nullptr) {
        for (const auto& row : tables->globalDatas) {
            // The first row of an id wins, as for every other table keyed by id.
            const auto [it, added] = m_GlobalConfigDic.emplace(row.c_id, row);
            if (!added) {
                engine::Log::Warning(Game::Format(
                    "GlobalDataProxy: Load(): id {0} appears twice, the first row is kept",
                    row.c_id));
            }
        }
    }
    m_IsDone = true;
}

const GlobalConfig* GlobalDataProxy::GetGlobalConfig(int32_t id) const {
    const auto it = m_GlobalConfigDic.find(id);
    return it == m_GlobalConfigDic.end() ? nullptr : &it->second;
}

std::string GlobalDataProxy::ExpandLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Turns the two characters backslash and n into one line break, so the four characters a,
        // \, n, b become three. The length test keeps a backslash at the end of the text as it is,
        // and the extra ++i skips the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<std::string> GlobalDataProxy::GetGlobalConfigStr(int32_t id) const {
    const GlobalConfig* row = GetGlobalConfig(id);
    if (row == nullptr) {
        return std::nullopt;
    }
    return ExpandLineBreaks(row->c_data);
}

std::optional<int32_t> GlobalDataProxy::GetGlobalConfigInt(int32_t id) const {
    const GlobalConfig* row = GetGlobalConfig(id);
    if (row == nullptr) {
        return std::nullopt;
    }
    // Parses the stored text directly, without the line break expansion that the string getter
    // applies.
    return ConfigParser::ParseInt(row->c_data);
}

std::array<int32_t, 3> GlobalDataProxy::GetRewardBoxPencils() const {
    const GlobalConfig* row = GetGlobalConfig(kIdRewardBoxes);
    if (row == nullptr) {
        return kDefaultRewardBoxes;
    }
    const auto parts = ConfigParser::Split(row->c_data, ',', true);
    std::array<int32_t, 3> boxes{};
    // All three amounts count or none do: "5,10,15" gives {5, 10, 15}, while "5,10" and "5,-1,15"
    // give the defaults. The ok flag ends the loop at the first bad part, so a half-filled array
    // is never returned.
    bool ok = parts.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) {
        const auto v = ConfigParser::ParseInt(parts[i]);
        ok = v.has_value() && *v >= 0;
        if (ok) {
            boxes[i] = *v;
        }
    }
    if (!ok) {
        engine::Log::Error("Split GlobalConfig id = 2001, value = " + row->c_data);
        return kDefaultRewardBoxes;
    }
    return boxes;
}

int32_t GlobalDataProxy::GetVideoPencilCap(int32_t fallback) const {
    const auto v = GetGlobalConfigInt(kIdVideoPencilCap);
    // Zero is a valid cap and is returned as such; a missing row, unreadable text or a negative
    // number gives the fallback.
    return (v && *v >= 0) ? *v : fallback;
}

std::vector<std::string> GlobalDataProxy::GetPictureClasses() const {
    const GlobalConfig* row = GetGlobalConfig(kIdClasses);
    if (row == nullptr || row->c_data.empty()) {
        return {};
    }
    return ConfigParser::Split(row->c_data, ',', true);
}

std::optional<int32_t> GlobalDataProxy::GetConfigVersion(const TotalConfigData& tables) {
    for (const auto& row : tables.globalDatas) {
        if (row.c_id == kIdVersion) {
            // Stops at the first row with the id, matching the rule in LoadFrom. If its text is no
            // number, later rows are not tried.
            return ConfigParser::ParseInt(row.c_data);
        }
    }
    return std::nullopt;
}

}  // namespace Tintwork::FD
