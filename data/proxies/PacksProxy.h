#pragma once
// The configured picture packs: like themes, named picture collections shown for a date window
// or a range of active days, plus the pencil pack (price type convertFree) to which the
// catalogue adds every picture that can be unlocked with pencils. A "new" tag the player opened
// stays hidden for the rest of that day (remembered in "PREPACKSTATE").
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
struct PackItemClickArgs;
}

namespace Tintwork::FD {

class PacksProxy : public DataProxy {
public:
    static constexpr const char* PREPACKSTATE = "PREPACKSTATE";

    struct PackState {
        std::string PackKey;  // day text of the opening, "_", pack name
        std::string PackName;
    };

    struct Sources {
        // The configuration tables in use when Load runs.
        std::function<const TotalConfigData*()> tables;
        // Today at time of day zero (the configuration's current date); none before it is known.
        std::function<std::optional<DateTime>()> today;
        // Asked for the pictures of a pack; none: no picture has a new flag.
        const IPicCatalogue* catalogue = nullptr;
    };

    PacksProxy();
    explicit PacksProxy(Sources sources);
    ~PacksProxy() override;

    // Listens for clicks on pack cells.
    void Init();
    void Load() override;
    void SetCatalogue(const IPicCatalogue* catalogue) { m_sources.catalogue = catalogue; }

    // One entry per pack valid now, highest order first (ties by id, then name).
    std::vector<PackClass> GetAllPacksName() const;
    // Position in GetAllPacksName; -1 for an empty name or a pack not valid now.
    int GetPackIndex(const std::string& name) const;
    // Each valid pack's name with its picture list, in configuration order.
    std::vector<std::pair<std::string, std::vector<std::string>>> GetAllPacksInfo() const;
    // Configured, valid or not.
    bool IsPackType(const std::string& name) const;
    bool IsPackHasNewFlag(const std::string& packName) const;
    // Ids of every configured pack in configuration order; with needPay only those priced
    // above convertFree.
    std::vector<int32_t> GetAllPacksId(bool needPay) const;
    // The first configured pack with that id, or none.
    const PacksConfig* GetPackConfig(int32_t id) const;
    // One record per picture name of the first pack with that id; empty when there is none.
    std::vector<PicData> GetPackPicData(int32_t id) const;
    // Appends a picture to the pencil pack (no test for repetitions); nothing without a pencil
    // pack or for an empty name.
    void AddPicToConvertPack(const std::string& pic);

    // The pencil pack: the last convertFree pack in configuration order; none without one.
    const PacksConfig* convertPack() const;

    // The click handler of pack cells.
    void _onPackItemClick(PackItemClickArgs& args);

    const PacksConfig* FindPack(const std::string& name) const;

    // Every configured pack by name, in configuration order.
    std::vector<std::pair<std::string, PacksConfig>> m_packs;
    std::map<std::string, PackState> m_packs_state;

private:
    void _LoadPacks();
    void _LoadPacksState();
    std::optional<std::string> _GetPackStateKey(const std::string& name) const;

    Sources m_sources;
    std::optional<size_t> m_convertPackIndex;
    bool m_listening = false;
};

JSONUTIL_FIELDS(PacksProxy::PackState, PackKey, PackName)

}  // namespace Tintwork::FD
