/*
 * Keeps a working copy of the configured packs and the record of the "new" tags opened today. Load
 * rebuilds both: first the packs with the position of the pencil pack, then the tag states for the
 * current day. The queries walk the pack list in configuration order, and those for the gallery
 * drop packs that are not valid now. Init connects the click event, whose handler adds a state and
 * saves it, which in turn makes IsPackHasNewFlag answer false.
 */
#include "PacksProxy.h"

#include "data/config/CollectionTables.h"
#include "data/config/DataExtension.h"
#include "DayTagStates.h"
#include "engine/core/Log.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponseArgs.h"
#include "runtime/Format.h"

#include <algorithm>

namespace Tintwork::FD {

PacksProxy::PacksProxy() : PacksProxy(Sources{}) {}

PacksProxy::PacksProxy(Sources sources) : m_sources(std::move(sources)) {}

PacksProxy::~PacksProxy() {
    if (m_listening) {
        UIResponse::onPackItemClick.Remove(this, &PacksProxy::_onPackItemClick);
    }
}

void PacksProxy::Init() {
    // A second registration would run the click handler twice per click.
    if (m_listening) {
        return;
    }
    UIResponse::onPackItemClick.AddWeak(this, &PacksProxy::_onPackItemClick);
    m_listening = true;
}

void PacksProxy::Load() {
    _LoadPacks();
    _LoadPacksState();
    m_IsDone = true;
}

void PacksProxy::_LoadPacks() {
    m_packs.clear();
    // The index points into m_packs, so it must go whenever the list is emptied.
    m_convertPackIndex.reset();
    const TotalConfigData* tables = m_sources.tables ? m_sources.tables() : nullptr;
    if (tables == nullptr) {
        return;
    }
    for (const PacksConfig& pack : tables->packsDatas) {
        if (FindPack(pack.c_packs) != nullptr) {
            // The name is the pack's class name in the catalogue: two packs cannot share it.
            engine::Log::Error(Game::Format(
                "PacksProxy: _LoadPacks(): pack name \"{0}\" appears twice, id {1} is skipped",
                pack.c_packs, pack.c_id));
            continue;
        }
        m_packs.emplace_back(pack.c_packs, pack);
        if (pack.c_price_type == PriceType::convertFree) {
            // A position is kept instead of a pointer because m_packs may move its elements while
            // it grows.
            m_convertPackIndex = m_packs.size() - 1;  // the last one wins
        }
    }
}

void PacksProxy::_LoadPacksState() {
    m_packs_state.clear();
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    // Without a date no key can be built, so the states stay empty and no tag counts as opened.
    if (!today) {
        return;
    }
    DayTagStates::Load(PREPACKSTATE, today->ToShortDateString(), &PackState::PackKey,
                       m_packs_state);
}

std::optional<std::string> PacksProxy::_GetPackStateKey(const std::string& name) const {
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    if (!today) {
        return std::nullopt;
    }
    return DayTagStates::StateKey(today->ToShortDateString(), name);
}

const PacksConfig* PacksProxy::FindPack(const std::string& name) const {
    for (const auto& [packName, pack] : m_packs) {
        if (packName == name) {
            return &pack;
        }
    }
    return nullptr;
}

const PacksConfig* PacksProxy::convertPack() const {
    return m_convertPackIndex ? &m_packs[*m_convertPackIndex].second : nullptr;
}

std::vector<PackClass> PacksProxy::GetAllPacksName() const {
    std::vector<std::pair<PackClass, int32_t>> valid;  // with the id for ties
    for (const auto& [name, pack] : m_packs) {
        if (DataExtension::IsValidPack(&pack)) {
            valid.push_back({PackClass{name, pack.c_title_page, pack.c_order}, pack.c_id});
        }
    }
    return CollectionTables::SortedByOrder(std::move(valid));
}

int PacksProxy::GetPackIndex(const std::string& name) const {
    return CollectionTables::IndexOfName(GetAllPacksName(), name);
}

std::vector<std::pair<std::string, std::vector<std::string>>> PacksProxy::GetAllPacksInfo() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    for (const auto& [name, pack] : m_packs) {
        if (DataExtension::IsValidPack(&pack)) {
            result.emplace_back(name, pack.c_pic);
        }
    }
    return result;
}

bool PacksProxy::IsPackType(const std::string& name) const {
    return FindPack(name) != nullptr;
}

// An opened tag is tested first and overrides both reasons for showing one: the pack being valid
// on this day, and a new picture inside it. The key contains the day, so yesterday's click does
// not hide today's tag.
bool PacksProxy::IsPackHasNewFlag(const std::string& packName) const {
    const auto key = _GetPackStateKey(packName);
    if (key && m_packs_state.count(*key) != 0) {
        return false;
    }
    const PacksConfig* pack = FindPack(packName);
    const auto today = m_sources.today ? m_sources.today() : std::nullopt;
    if (pack != nullptr && today && DataExtension::IsPackValideThisDay(pack, *today)) {
        return true;
    }
    return CollectionTables::HasNewPicture(m_sources.catalogue, packName);
}

std::vector<int32_t> PacksProxy::GetAllPacksId(bool needPay) const {
    std::vector<int32_t> ids;
    for (const auto& [name, pack] : m_packs) {
        // Relies on the numeric order of PriceType: convertFree itself and the values below it are
        // left out when needPay is set.
        if (!needPay || static_cast<int32_t>(pack.c_price_type) >
                            static_cast<int32_t>(PriceType::convertFree)) {
            ids.push_back(pack.c_id);
        }
    }
    return ids;
}

const PacksConfig* PacksProxy::GetPackConfig(int32_t id) const {
    for (const auto& entry : m_packs) {
        if (entry.second.c_id == id) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::vector<PicData> PacksProxy::GetPackPicData(int32_t id) const {
    std::vector<PicData> result;
    for (const auto& [name, pack] : m_packs) {
        if (pack.c_id == id) {
            for (const std::string& pic : pack.c_pic) {
                result.push_back(PicData{pic});
            }
            // Stops at the first pack with the id, as GetPackConfig does, so pictures of two packs
            // are not mixed.
            break;
        }
    }
    return result;
}

void PacksProxy::AddPicToConvertPack(const std::string& pic) {
    if (!m_convertPackIndex || pic.empty()) {
        return;
    }
    // Changes the entry in m_packs, which is what GetAllPacksInfo and GetPackPicData read. The
    // next Load rebuilds the list from the tables, so the catalogue has to add its pictures again
    // afterwards.
    m_packs[*m_convertPackIndex].second.AddPic(pic);
}

void PacksProxy::_onPackItemClick(PackItemClickArgs& args) {
    // A click on a cell without a visible tag must not use up the tag for the day.
    if (!args.tagNewActive) {
        return;
    }
    const auto key = _GetPackStateKey(args.packName);
    // Without a date nothing can be recorded; a state that exists already needs no second save.
    if (!key || m_packs_state.count(*key) != 0) {
        return;
    }
    m_packs_state.emplace(*key, PackState{*key, args.packName});
    DayTagStates::Save(PREPACKSTATE, m_packs_state);
}

}  // namespace Tintwork::FD
