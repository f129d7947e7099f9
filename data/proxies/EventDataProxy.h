#pragma once
// EventDataProxy: the downloaded event feed ("Event.zip", stored as "Event.cfgb"). Entries out
// of their validity dates are dropped at parse; the rest are ordered by their order number,
// highest first. Every entry seen is indexed by id (the first one per id wins, across loads);
// the visible ones of the last load with entries are what GetData answers.
#include <map>
#include <optional>
#include <string>

#include "data/dynamic/DynamicDataProxy.h"

namespace Tintwork::FD {

class EventDataProxy : public DynamicDataProxy<EventConfigData> {
public:
    const std::optional<EventConfigData>& GetData() const override {
        return m_VisibleEventConfigData;
    }
    // None for an empty id or one never seen.
    const Tintwork::EventConfig* GetEventConfig(const std::string& eventId) const;

    Net::NetUrl GetDataUrl() const override;
    std::string GetDataName() const override { return m_DataName; }

protected:
    bool CheckNeedUpdate(const Game::ConfigMD5Info& oldMD5Info,
                         const Game::ConfigMD5Info& newMD5Info) const override;
    bool VerifyMD5(const Game::ConfigMD5Info* oldMD5Info, const Game::ConfigMD5Info& newMD5Info,
                   std::span<const uint8_t> bytes) const override;
    void UpdateMD5(Game::ConfigMD5Info& oldMD5Info, const Game::ConfigMD5Info& newMD5Info) override;
    std::optional<EventConfigData> ParseData(std::span<const uint8_t> bytes) const override;
    void OnDone(std::optional<EventConfigData>& data) override;
    std::string ClassName() const override { return "EventDataProxy"; }

private:
    const std::string m_DataName = "Event";
    std::map<std::string, Tintwork::EventConfig> m_EventConfigDic;
    std::optional<EventConfigData> m_VisibleEventConfigData;
};

}  // namespace Tintwork::FD
