/*
 * Supplies the seasonal event to the dynamic data base class: the download address, the checksum
 * that covers it and the parsing of its bytes. OnDone feeds the parsed records into indexes for
 * days, pictures and metadata, then sorts the day list and works out the two dates. The lookups
 * read those indexes, while the full day list comes from the inherited m_Data. No index entry is
 * removed or overwritten here, so record pointers taken from the day index stay valid for the life
 * of the proxy.
 */
#include "ChristmasDataProxy.h"

#include <algorithm>

#include "data/dynamic/DynamicDataParser.h"
#include "data/net/NetUrlDefine.h"

namespace Tintwork::FD {

Net::NetUrl ChristmasDataProxy::GetDataUrl() const {
    return Net::NetUrlDefine::GetChristmasConfigDataUrl();
}

bool ChristmasDataProxy::CheckNeedUpdate(const Game::ConfigMD5Info& oldMD5Info,
                                         const Game::ConfigMD5Info& newMD5Info) const {
    // Only this event's checksum counts, so a change to another configuration does not make this
    // one stale.
    return oldMD5Info.christmasConfigMD5.md5 != newMD5Info.christmasConfigMD5.md5;
}

bool ChristmasDataProxy::VerifyMD5(const Game::ConfigMD5Info*,
                                   const Game::ConfigMD5Info& newMD5Info,
                                   std::span<const uint8_t> bytes) const {
    return newMD5Info.christmasConfigMD5.CompareMD5(bytes);
}

void ChristmasDataProxy::UpdateMD5(Game::ConfigMD5Info& oldMD5Info,
                                   const Game::ConfigMD5Info& newMD5Info) {
    // Copies this one entry and leaves the other checksums in oldMD5Info as they were.
    oldMD5Info.christmasConfigMD5.CopyFrom(&newMD5Info.christmasConfigMD5);
}

std::optional<ChristmasConfigData> ChristmasDataProxy::ParseData(
    std::span<const uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    return DynamicDataParser::ParseChristmasTotalConfig(bytes);
}

void ChristmasDataProxy::OnDone(std::optional<ChristmasConfigData>& data) {
    if (data) {
        // Has to run before the sort below: m_ConfigOrder takes the ids in document order, and the
        // search by picture relies on it. An id is noted only when its insert succeeds, so a
        // repeated configID stands once in both containers.
        for (const auto& config : data->configs) {
            if (m_ChristmasConfigDic.try_emplace(config.configID, config).second) {
                m_ConfigOrder.push_back(config.configID);
            }
        }
        for (const auto& pic : data->pics) {
            if (pic) {
                m_ChristmasPicConfigDic.try_emplace(pic->picNameID, pic);
            }
        }
        for (const auto& meta : data->metaDatas) {
            m_ChristmasMetaDataDic.try_emplace(meta.c_id, meta);
        }
        // Sorts the caller's list in place, ties by id: (2, "b"), (1, "c"), (2, "a") becomes (1,
        // "c"), (2, "a"), (2, "b"). The indexes are not affected.
        std::stable_sort(data->configs.begin(), data->configs.end(),
                         [](const ChristmasConfig& a, const ChristmasConfig& b) {
                             if (a.c_order != b.c_order) {
                                 return a.c_order < b.c_order;
                             }
                             return a.configID < b.configID;
                         });
    }
    // Runs without data too, taking the dates from metadata indexed by earlier loads or else from
    // the fallbacks. It must follow the metadata loop, since MetaDate reads that index.
    m_StartDate = MetaDate(kStartDateMetaId, DateTime::FarFuture());
    m_EndDate = MetaDate(kEndDateMetaId, DateTime::Make(3108, 1, 1));
}

DateTime ChristmasDataProxy::MetaDate(int32_t id, DateTime fallback) const {
    const auto text = GetChristmasMetaDataStr(id);
    if (!text || text->empty()) {
        return fallback;
    }
    // Text that does not parse ends in the same fallback as a missing or empty one.
    return DateTime::Parse(*text).value_or(fallback);
}

std::optional<std::string> ChristmasDataProxy::GetChristmasMetaDataStr(int32_t id) const {
    const auto it = m_ChristmasMetaDataDic.find(id);
    if (it == m_ChristmasMetaDataDic.end()) {
        return std::nullopt;
    }
    return it->second.c_text;
}

const std::vector<ChristmasConfig>* ChristmasDataProxy::GetAllChristmasConfig() const {
    return m_Data ? &m_Data->configs : nullptr;
}

const ChristmasConfig* ChristmasDataProxy::GetChristmasConfig(const std::string& configID) const {
    if (configID.empty()) {
        return nullptr;
    }
    const auto it = m_ChristmasConfigDic.find(configID);
    return it == m_ChristmasConfigDic.end() ? nullptr : &it->second;
}

const ChristmasConfig* ChristmasDataProxy::GetChristmasConfig_FromPic(
    const std::string& picNameID) const {
    if (picNameID.empty()) {
        return nullptr;
    }
    for (const auto& id : m_ConfigOrder) {
        // at() finds every id, because an id enters m_ConfigOrder only together with its map entry
        // and entries are never erased.
        const ChristmasConfig& config = m_ChristmasConfigDic.at(id);
        if (config.picNameIDs && std::find(config.picNameIDs->begin(), config.picNameIDs->end(),
                                           picNameID) != config.picNameIDs->end()) {
            return &config;
        }
    }
    return nullptr;
}

std::shared_ptr<ChristmasPicConfig> ChristmasDataProxy::GetChristmasPic(
    const std::string& picNameID) const {
    if (picNameID.empty()) {
        return nullptr;
    }
    const auto it = m_ChristmasPicConfigDic.find(picNameID);
    return it == m_ChristmasPicConfigDic.end() ? nullptr : it->second;
}

bool ChristmasDataProxy::CanUnlockChristmasConfig(const std::string& configID) const {
    const ChristmasConfig* config = GetChristmasConfig(configID);
    if (config == nullptr) {
        return false;
    }
    // A day without keys needs nothing collected, so it is open even when no collections source is
    // set.
    if (!config->keys || config->keys->empty()) {
        return true;
    }
    const auto collected = m_Collections ? m_Collections() : std::nullopt;
    if (!collected || collected->empty()) {
        return false;
    }
    // With keys {"a", "b"}, a collection of {"a"} fails and {"b", "c", "a"} passes. Amounts are
    // not counted: one collected "a" satisfies a key listed twice.
    return std::all_of(config->keys->begin(), config->keys->end(), [&](const std::string& key) {
        return std::find(collected->begin(), collected->end(), key) != collected->end();
    });
}

}  // namespace Tintwork::FD
