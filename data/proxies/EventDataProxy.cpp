/*
 * Supplies the event feed to the dynamic data base class and splits the result in two. ParseData
 * drops the entries outside their dates and sorts the rest; OnDone then indexes all of them by id
 * and gathers the visible ones into a separate list. GetEventConfig therefore also finds hidden
 * events, which GetData leaves out.
 */
#include "EventDataProxy.h"

#include <algorithm>

#include "data/config/DataExtension.h"
#include "data/dynamic/DynamicDataParser.h"
#include "data/net/NetUrlDefine.h"

namespace Tintwork::FD {

namespace {
// Highest order first; ties by id, so equal orders come out the same way every time.
void SortByOrder(std::vector<Tintwork::EventConfig>& configs) {
    // Orders 5, 9, 5 with ids "b", "c", "a" come out as 9 "c", 5 "a", 5 "b".
    std::stable_sort(configs.begin(), configs.end(),
                     [](const Tintwork::EventConfig& a, const Tintwork::EventConfig& b) {
                         if (a.c_order != b.c_order) {
                             return a.c_order > b.c_order;
                         }
                         return a.c_Eventid < b.c_Eventid;
                     });
}
}  // namespace

Net::NetUrl EventDataProxy::GetDataUrl() const {
    return Net::NetUrlDefine::GetEventConfigDataUrl(m_DataName);
}

bool EventDataProxy::CheckNeedUpdate(const Game::ConfigMD5Info& oldMD5Info,
                                     const Game::ConfigMD5Info& newMD5Info) const {
    return oldMD5Info.eventConfigMD5.md5 != newMD5Info.eventConfigMD5.md5;
}

bool EventDataProxy::VerifyMD5(const Game::ConfigMD5Info*, const Game::ConfigMD5Info& newMD5Info,
                               std::span<const uint8_t> bytes) const {
    return newMD5Info.eventConfigMD5.CompareMD5(bytes);
}

void EventDataProxy::UpdateMD5(Game::ConfigMD5Info& oldMD5Info,
                               const Game::ConfigMD5Info& newMD5Info) {
    // Copies the event entry alone; the other checksums in oldMD5Info stay unchanged.
    oldMD5Info.eventConfigMD5.CopyFrom(&newMD5Info.eventConfigMD5);
}

std::optional<EventConfigData> EventDataProxy::ParseData(std::span<const uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    auto data = DynamicDataParser::ParseEventConfig(bytes);
    if (!data) {
        return std::nullopt;
    }
    auto& configs = data->configs;
    // Dates are tested here only, so an entry that runs out after parsing stays in the index and
    // in the visible list until later data replaces that list.
    configs.erase(std::remove_if(configs.begin(), configs.end(),
                                 [](const Tintwork::EventConfig& c) {
                                     return !DataExtension::IsDateValid(&c);
                                 }),
                  configs.end());
    SortByOrder(configs);
    return data;
}

void EventDataProxy::OnDone(std::optional<EventConfigData>& data) {
    // Returning early keeps the visible list of an earlier load. Data with entries but no visible
    // one goes on and replaces that list with an empty one.
    if (!data || data->configs.empty()) {
        return;
    }
    EventConfigData visible;
    for (const auto& config : data->configs) {
        // try_emplace leaves a known id untouched, so after a second load the index can hold an
        // older record than the visible list does for the same id.
        m_EventConfigDic.try_emplace(config.c_Eventid, config);
        if (config.c_isVisible) {
            visible.configs.push_back(config);
        }
    }
    SortByOrder(visible.configs);
    m_VisibleEventConfigData = std::move(visible);
}

const Tintwork::EventConfig* EventDataProxy::GetEventConfig(const std::string& eventId) const {
    if (eventId.empty()) {
        return nullptr;
    }
    const auto it = m_EventConfigDic.find(eventId);
    // The pointer leads into the map, whose entries are never erased or replaced here, so later
    // loads do not invalidate it.
    return it == m_EventConfigDic.end() ? nullptr : &it->second;
}

}  // namespace Tintwork::FD
