#pragma once
// ChristmasDataProxy: the downloaded seasonal event ("christmas.zip", stored as
// "Christmas.cfgb"): day records with their pictures, items and keys, the event pictures and
// numbered metadata texts (1 = start, 2 = end of the event). Indexes keep the first record per
// key across loads; the start and end dates are worked out at the end of every load, an event
// without readable dates never counting as started.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/dynamic/DynamicDataProxy.h"

namespace Tintwork::FD {

class ChristmasDataProxy : public DynamicDataProxy<ChristmasConfigData> {
public:
    static constexpr int32_t kStartDateMetaId = 1;
    static constexpr int32_t kEndDateMetaId = 2;

    // The event items the player has collected (the player save's list); none when unset.
    void SetCollectionsSource(std::function<std::optional<std::vector<std::string>>()> source) {
        m_Collections = std::move(source);
    }

    const DateTime& StartDate() const { return m_StartDate; }
    const DateTime& EndDate() const { return m_EndDate; }

    std::optional<std::string> GetChristmasMetaDataStr(int32_t id) const;
    // The day records ordered by their order number, ascending; none before data.
    const std::vector<ChristmasConfig>* GetAllChristmasConfig() const;
    const ChristmasConfig* GetChristmasConfig(const std::string& configID) const;
    // The first day record, in document order, that lists the picture.
    const ChristmasConfig* GetChristmasConfig_FromPic(const std::string& picNameID) const;
    std::shared_ptr<ChristmasPicConfig> GetChristmasPic(const std::string& picNameID) const;
    bool CanUnlockChristmasConfig(const std::string& configID) const;

    Net::NetUrl GetDataUrl() const override;
    std::string GetDataName() const override { return m_DataName; }

protected:
    bool CheckNeedUpdate(const Game::ConfigMD5Info& oldMD5Info,
                         const Game::ConfigMD5Info& newMD5Info) const override;
    bool VerifyMD5(const Game::ConfigMD5Info* oldMD5Info, const Game::ConfigMD5Info& newMD5Info,
                   std::span<const uint8_t> bytes) const override;
    void UpdateMD5(Game::ConfigMD5Info& oldMD5Info, const Game::ConfigMD5Info& newMD5Info) override;
    std::optional<ChristmasConfigData> ParseData(std::span<const uint8_t> bytes) const override;
    void OnDone(std::optional<ChristmasConfigData>& data) override;
    std::string ClassName() const override { return "ChristmasDataProxy"; }

private:
    DateTime MetaDate(int32_t id, DateTime fallback) const;

    const std::string m_DataName = "Christmas";
    std::map<std::string, ChristmasConfig> m_ChristmasConfigDic;
    std::vector<std::string> m_ConfigOrder;  // configIDs in the order the index received them
    std::map<std::string, std::shared_ptr<ChristmasPicConfig>> m_ChristmasPicConfigDic;
    std::map<int32_t, ChristmasMetaData> m_ChristmasMetaDataDic;
    DateTime m_StartDate{};
    DateTime m_EndDate{};
    std::function<std::optional<std::vector<std::string>>()> m_Collections;
};

}  // namespace Tintwork::FD
