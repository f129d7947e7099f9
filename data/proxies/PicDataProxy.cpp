/*
 * Builds the picture catalogue and keeps the player's unlocks and "new" flags beside it. Load
 * reads the class order, collects the unlocks, sorts each usable picture into the class lists,
 * adds themes and packs, orders the lists and derives the class entries and flags from them.
 * Pictures are shared objects, so an unlock date set here shows in every list that holds the
 * picture. Later events only clear a flag or order the lists again, while AddBoughtPics records a
 * new unlock and takes it back if it cannot be stored.
 */
#include "PicDataProxy.h"

#include "data/config/DataExtension.h"
#include "GlobalDataProxy.h"
#include "data/player/PlayerDataProxy.h"
#include "engine/core/Log.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GlobalData.h"
#include "game/common/UIResponse.h"
#include "runtime/Debuger.h"
#include "runtime/Format.h"
#include "runtime/JsonHelper.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>

namespace Tintwork::FD {

JSONUTIL_FIELDS(PicDataProxy::PicMetaState, picNameID, newFlagCode)
JSONUTIL_FIELDS(PicDataProxy::PicBoughtInfo, picNameId, picBoughtDate)

using JsonUtil::JsonHelper;

namespace {

// Ticks are steps of 100 nanoseconds, so a day has 864,000,000,000 of them. The unlock dates are
// stored in this unit.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last representable tick.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

const char* ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::theme:
            return "theme";
        case ProductType::pack:
            return "pack";
        case ProductType::pic:
            return "pic";
    }
    return "unknown";
}

// Goes through ticks so that month and year boundaries need no special care. A result outside the
// years 1 to 9999 leaves the time unchanged.
DateTime AddDays(const DateTime& time, int64_t days) {
    const auto moved = PicDataProxy::FromTicks(PicDataProxy::ToTicks(time) + days * kTicksPerDay);
    return moved.value_or(time);
}

// The keys of the gallery order, computed once per sort: the rules that decide them read
// today's date, the player's paintings and the sale, which do not change during a sort.
struct SortKey {
    bool isNew = false;
    bool onSale = false;
    DateTime unLockDate;
    int32_t order = 0;
    // Points at the nameID inside the picture, so the picture must outlive the key and must not be
    // renamed during the sort.
    const std::string* id = nullptr;
};

// Strict weak ordering; the name id breaks every tie so that equal pictures keep one order.
bool SortsBefore(const SortKey& x, const SortKey& y) {
    // Earlier rules outweigh later ones completely: a new picture with order 1 stands before a
    // picture on sale with order 99, and among equals a later unlock date comes first, then the
    // higher order.
    if (x.isNew != y.isNew) {
        return x.isNew;
    }
    if (x.onSale != y.onSale) {
        return x.onSale;
    }
    if (x.unLockDate != y.unLockDate) {
        return x.unLockDate > y.unLockDate;
    }
    if (x.order != y.order) {
        return x.order > y.order;
    }
    return *x.id < *y.id;
}

}  // namespace

// ---- PicDic --------------------------------------------------------------------------------

std::shared_ptr<PictureData> PicDataProxy::PicDic::Find(const std::string& id) const {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : items[it->second];
}

bool PicDataProxy::PicDic::Add(const std::shared_ptr<PictureData>& pic) {
    // The index takes the position the picture is about to get, so it must be filled before the
    // push. The first picture of an id stays; a second one is refused and changes nothing.
    if (!index.emplace(pic->nameID, items.size()).second) {
        return false;
    }
    items.push_back(pic);
    return true;
}

void PicDataProxy::PicDic::Clear() {
    items.clear();
    index.clear();
}

// ---- life cycle ----------------------------------------------------------------------------

PicDataProxy::PicDataProxy(PicDataSources sources) : m_sources(std::move(sources)) {}

PicDataProxy::~PicDataProxy() {
    // The installed check captures this object, so it must not stay behind after destruction. An
    // instance on which Init never ran leaves the shared check alone.
    if (m_installedBoughtCheck) {
        PictureData::SetIsBoughtCheck({});
    }
}

void PicDataProxy::Init() {
    GameResponse::Paint::onPaintInitFinish.AddWeak(
        this, [this](PaintInitFinishArgs& args) { OnPaintInitFinish(args); });
    GameResponse::Mission::onCreateSalcPicture.AddWeak(
        this, [this](CreateSalePicArgs& args) { OnCreateSalePic(args); });
    // The check is static and therefore serves every PictureData, not only those of this
    // catalogue.
    PictureData::SetIsBoughtCheck(
        [this](const std::string& name) { return IsBoughtPicByPicName(name); });
    m_installedBoughtCheck = true;
}

// Each list goes together with its index; clearing only one of the two would leave positions that
// point at nothing or at the wrong record.
void PicDataProxy::Clear() {
    m_PicClassList.clear();
    m_PicClassMap.clear();
    m_AllPicDataDic.Clear();
    m_EventPicDataDic.Clear();
    m_PicStateDic.clear();
    m_PicStateIndex.clear();
    m_BoughtPics.clear();
    m_BoughtIndex.clear();
    m_configPicClass.clear();
}

// The order matters. The class names come first because IsInConfig decides what goes to the
// "others" list, the class entries need the finished class lists, and the flags need the loaded
// pictures. Clear makes a repeated Load start from nothing.
void PicDataProxy::Load() {
    Clear();
    _LoadConfigPicClass();
    LoadPics();
    LoadPicClasses();
    LoadPicMetaStates();
    m_IsDone = true;
}

// Gives a date without a time of day when the device clock is used, because the unlock dates are
// compared by day. The tm fields count years from 1900 and months from 0, hence the two additions.
DateTime PicDataProxy::Today() const {
    if (m_sources.today) {
        return m_sources.today();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int32_t PicDataProxy::ActiveDayCount() const {
    return m_sources.activeDayCount ? m_sources.activeDayCount()
                                    : Game::GlobalData::activeDayCount();
}

const TotalConfigData* PicDataProxy::Config() const {
    return m_sources.config ? m_sources.config() : nullptr;
}

// ---- loading -------------------------------------------------------------------------------

void PicDataProxy::_LoadConfigPicClass() {
    if (m_sources.globals == nullptr) {
        return;
    }
    const GlobalConfig* row = m_sources.globals->GetGlobalConfig(GlobalDataProxy::kIdClasses);
    if (row == nullptr || row->c_data.empty()) {
        return;
    }
    // No trimming, empty pieces kept: the configured text is the order as written.
    size_t start = 0;
    while (true) {
        const size_t comma = row->c_data.find(',', start);
        // Without a further comma the length becomes huge and substr stops at the end of the text.
        // "a,,b" gives "a", "" and "b"; a comma at the end adds an empty last piece.
        m_configPicClass.push_back(row->c_data.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

// Joins two sources: the wallet names the pictures, packs and themes the player owns, and the
// stored list adds the day of each unlock. Names that appear only in the stored list are dropped.
// Themes and packs are resolved to their present pictures, so a picture added to an owned pack
// later is unlocked as well.
void PicDataProxy::LoadBoughtRecords() {
    // The stored list only supplies unlock dates; the wallet decides what is unlocked.
    std::unordered_map<std::string, int64_t> storedDates;
    const std::string stored = Game::GamePrefs::GetString(PICBOUGHTKEY);
    if (!stored.empty()) {
        try {
            if (const auto list = JsonHelper::ToObject<std::vector<PicBoughtInfo>>(stored)) {
                for (const auto& info : *list) {
                    // For a repeated name the first stored date stays.
                    storedDates.emplace(info.picNameId, info.picBoughtDate);
                }
            }
        } catch (const std::exception& e) {
            // An unreadable text costs only the dates; the unlocks themselves are still built from
            // the wallet below.
            engine::Log::Error(std::string("PicDataProxy: \"picBoughtKey\" is not a readable "
                                           "list; the stored unlock dates are ignored: ") +
                               e.what());
        }
    }
    const SpeGlDataProxy* wallet = m_sources.wallet;
    if (wallet == nullptr) {
        return;
    }
    const auto add = [&](const std::string& name) {
        const auto it = storedDates.find(name);
        // 0 stands for "no date recorded", which LoadPics recognises. A picture owned both singly
        // and through a pack is recorded once, since _BoughtPics_Add refuses the second entry.
        _BoughtPics_Add(PicBoughtInfo{name, it == storedDates.end() ? 0 : it->second});
    };
    if (wallet->IsBuyPic()) {
        if (const TotalConfigData* config = Config()) {
            for (const auto& pic : config->picDatas) {
                if (pic && wallet->IsGetPicByNameId(pic->nameID)) {
                    add(pic->nameID);
                }
            }
        }
    }
    if (wallet->IsBuyPack() && m_sources.packs != nullptr) {
        // Asks only for packs priced above convertFree, so the pencil pack does not unlock its
        // pictures as a whole.
        for (const int32_t id : m_sources.packs->GetAllPacksId(true)) {
            if (wallet->IsGetPackById(id)) {
                for (const auto& pic : m_sources.packs->GetPackPicData(id)) {
                    add(pic.name);
                }
            }
        }
    }
    if (wallet->IsBuyTheme() && m_sources.themes != nullptr) {
        for (const int32_t id : m_sources.themes->GetAllThemesId(true)) {
            if (wallet->IsGetThemeById(id)) {
                for (const auto& pic : m_sources.themes->GetThemePicData(id)) {
                    add(pic.name);
                }
            }
        }
    }
}

void PicDataProxy::LoadPics() {
    // Must come before the loop, which takes each unlocked picture's date from these records. It
    // also runs when the configuration has no pictures.
    LoadBoughtRecords();
    const TotalConfigData* config = Config();
    if (config == nullptr || config->picDatas.empty()) {
        return;
    }
    const DateTime today = Today();
    for (const auto& pic : config->picDatas) {
        if (!pic) {
            continue;
        }
        // Event pictures are kept apart: they skip the date test, enter no class list here and are
        // found only by id or through AddEventPicToAll.
        if (pic->className == kSpecialClassName) {
            if (!m_EventPicDataDic.Add(pic)) {
                engine::Log::Error(Game::Format(
                    "PicDataProxy: LoadPics(): the same picNameID in m_EventPicDataDic!, "
                    "picNameID = {0}",
                    pic->nameID));
            }
            continue;
        }
        const bool painted =
            m_sources.player != nullptr && m_sources.player->IsPictureHasPainted(pic->nameID);
        // A picture that fails the date test stays in the catalogue if the player has painted it,
        // so that a started work does not vanish.
        if (!DataExtension::IsDateValidNew(pic.get()) && !painted) {
            continue;
        }
        const auto bought = m_BoughtIndex.find(pic->nameID);
        if (bought != m_BoughtIndex.end()) {
            // 0 means that no date was recorded; the picture then keeps the date it has.
            const int64_t ticks = m_BoughtPics[bought->second].picBoughtDate;
            // A stored date outside the calendar is treated as not recorded.
            if (const auto date = ticks != 0 ? FromTicks(ticks) : std::nullopt) {
                pic->unLockDate = *date;
            }
        }
        _DealPicType(pic, today);
    }
    // Has to wait until the loop is done: _DealPicType adds the pencil-priced pictures to the
    // pencil pack, and the lists built here look up names among the loaded pictures. Sorting comes
    // last so that these lists are ordered too.
    LoadThemeAndPackLists();
    _DealPicSortInClass();
}

void PicDataProxy::_DealPicType(const std::shared_ptr<PictureData>& pic, const DateTime& today) {
    // A repeated id stops here, before it can reach a class list, the pencil pack or the player's
    // records.
    if (!m_AllPicDataDic.Add(pic)) {
        engine::Log::Error(Game::Format(
            "PicDataProxy: LoadPics(): the same picNameID in m_AllPicDataDic!, picNameID = {0}",
            pic->nameID));
        return;
    }
    // A default DateTime means "not set". A date already put in by LoadPics for an unlocked
    // picture thus survives the rules below.
    const bool unset = pic->unLockDate == DateTime{};
    // Tests for a part of the text, not for equality. A text that names both kinds is handled as
    // "date".
    if (Contains(pic->c_valid_type, "date")) {
        if (unset) {
            pic->unLockDate = pic->validDate;
        }
        _AddPicToClassMap(NewArrivalsClassName, pic);
    } else if (Contains(pic->c_valid_type, "playdays")) {
        const int32_t first = pic->validDateForPlayDays;
        const int32_t days = ActiveDayCount();
        PlayerDataProxy* player = m_sources.player;
        // Day 0 means available from the start, and a day equal to the active day count means
        // released today. A picture whose day is still ahead matches neither this nor the next
        // branch: it gets no date and no place among the new arrivals, but goes on to the class
        // lists below.
        if (first == 0 || first == days) {
            if (player != nullptr) {
                player->AddPlayDaysPicture(pic->nameID, pic->className);
            }
            if (unset) {
                // The fixed early date puts pictures that were there from the start behind those
                // with a later unlock date.
                pic->unLockDate = first == 0 ? DateTime::Make(1990, 1, 1) : today;
            }
            _AddPicToClassMap(NewArrivalsClassName, pic);
        } else if (first < days) {
            if (unset) {
                std::optional<DateTime> stored;
                if (player != nullptr) {
                    // A date stored earlier goes before the calculation, because active days need
                    // not follow each other: the calculated date would shift each time the player
                    // skips a day.
                    if (const auto text = player->GetPlayDaysPictureUnLockDate(pic->nameID)) {
                        stored = DateTime::Parse(*text);
                    }
                }
                if (stored) {
                    pic->unLockDate = *stored;
                } else {
                    // The day on which the picture was released to this player.
                    pic->unLockDate = AddDays(today, static_cast<int64_t>(first) - days);
                    if (player != nullptr) {
                        player->AddOrSetPlayDaysPictureUnLockDate(pic->nameID, pic->className,
                                                                  pic->unLockDate);
                    }
                }
            }
            _AddPicToClassMap(NewArrivalsClassName, pic);
        }
    }
    if (!pic->feature.empty()) {
        _AddPicToClassMap(kFeaturesClassName, pic);
    }
    _AddPicToClassMap(pic->className, pic);
    // A class without a place in the configured order has no entry of its own in the class list;
    // the additional list keeps its pictures reachable.
    if (!IsInConfig(pic->className)) {
        _AddPicToClassMap(kOthersClassName, pic);
    }
    if (pic->extraClassNames) {
        for (const auto& extra : *pic->extraClassNames) {
            _AddPicToClassMap(extra, pic);
        }
    }
    // This call fills the pencil pack, so it depends on the packs having been loaded before the
    // catalogue.
    if (pic->GetPicPayInfo(PriceType::pencil) != nullptr && m_sources.packs != nullptr) {
        m_sources.packs->AddPicToConvertPack(pic->nameID);
    }
}

void PicDataProxy::_AddPicToClassMap(const std::string& className,
                                     const std::shared_ptr<PictureData>& pic) {
    // Without this test the access below would create a class with an empty name.
    if (className.empty()) {
        return;
    }
    m_PicClassMap[className].push_back(pic);
}

void PicDataProxy::LoadThemeAndPackLists() {
    // A collection lists each of its pictures once: the pencil pack may name a picture in its
    // own configured list and again as a pencil-priced picture.
    const auto addAll = [this](const std::vector<PicCollectionInfo>& infos) {
        for (const auto& info : infos) {
            if (info.name.empty()) {
                continue;
            }
            PicList& list = m_PicClassMap[info.name];
            std::unordered_map<const PictureData*, bool> listed;
            // The name may also be an ordinary class whose list is already filled; its pictures
            // are marked first so that the collection does not repeat them.
            for (const auto& pic : list) {
                listed.emplace(pic.get(), true);
            }
            for (const auto& name : info.pics) {
                // Searches the ordinary pictures only. Names that are unknown, filtered out by
                // date or belong to event pictures are passed over.
                const auto pic = m_AllPicDataDic.Find(name);
                if (pic && listed.emplace(pic.get(), true).second) {
                    list.push_back(pic);
                }
            }
            // The access above creates the entry even when no picture is found. Removing it keeps
            // empty collections out of the map.
            if (list.empty()) {
                m_PicClassMap.erase(info.name);
            }
        }
    };
    if (m_sources.themes != nullptr) {
        addAll(m_sources.themes->GetAllThemeInfo());
    }
    if (m_sources.packs != nullptr) {
        addAll(m_sources.packs->GetAllPacksInfo());
    }
}

// Sorts every class list by the same keys. Each key is calculated once per picture, however many
// lists hold it, and the entries carry pointers to the keys. That works because an unordered_map
// never moves its elements, even when it grows.
void PicDataProxy::_DealPicSortInClass() {
    const DateTime today = Today();
    std::unordered_map<const PictureData*, SortKey> keys;
    keys.reserve(m_AllPicDataDic.items.size());
    const auto keyOf = [&](const std::shared_ptr<PictureData>& pic) -> const SortKey& {
        auto [it, added] = keys.try_emplace(pic.get());
        if (added) {
            SortKey& key = it->second;
            key.isNew = DataExtension::IsValideThisDayNotPaint(pic.get(), today);
            key.onSale = m_sources.player != nullptr &&
                         m_sources.player->GetSalePicture(pic->nameID) != nullptr;
            key.unLockDate = pic->unLockDate;
            key.order = pic->c_order;
            key.id = &pic->nameID;
        }
        return it->second;
    };
    // Fills the keys for the ordinary pictures in advance. An event picture that AddEventPicToAll
    // put into a list gets its key on first use in the loop below.
    for (const auto& pic : m_AllPicDataDic.items) {
        keyOf(pic);
    }
    struct Entry {
        const SortKey* key;
        std::shared_ptr<PictureData> pic;
    };
    std::vector<Entry> entries;
    for (auto& [name, list] : m_PicClassMap) {
        entries.clear();
        entries.reserve(list.size());
        for (auto& pic : list) {
            // The key must be fetched before the move in the next statement, which leaves pic
            // empty.
            const SortKey* key = &keyOf(pic);
            entries.push_back(Entry{key, std::move(pic)});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return SortsBefore(*a.key, *b.key); });
        for (size_t i = 0; i < entries.size(); ++i) {
            // Puts the pictures back into the slots emptied above; the list keeps its length.
            list[i] = std::move(entries[i].pic);
        }
    }
    // Comes after the sort, which would otherwise undo it, and before the event, so that listeners
    // see the final order. During Load the event is raised before LoadPicClasses fills
    // m_PicClassList.
    DealDeepLinkPic();
    if (UIResponse::ReLoadDataGalleryList.Count() > 0) {
        Hub::Raise(UIResponse::ReLoadDataGalleryList, ReLoadDataGalleryListArgs{});
    }
}

// Affects only the new arrivals. An id that is missing from that list changes nothing, and the
// next sort applies the move again as long as the source still names the picture.
void PicDataProxy::DealDeepLinkPic() {
    if (!m_sources.deepLinkPic) {
        return;
    }
    const auto id = m_sources.deepLinkPic();
    if (!id || id->empty()) {
        return;
    }
    const auto it = m_PicClassMap.find(NewArrivalsClassName);
    if (it == m_PicClassMap.end() || it->second.empty()) {
        return;
    }
    PicList& list = it->second;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& pic) { return pic->nameID == *id; });
    if (found != list.end()) {
        // Brings the picture to the front and keeps the order of the rest: with c found, a, b, c,
        // d becomes c, a, b, d.
        std::rotate(list.begin(), found, found + 1);
    }
}

// Walks the configured order; the theme and pack names in it are placeholders, replaced on the
// spot by the collections valid now.
void PicDataProxy::LoadPicClasses() {
    for (const auto& name : m_configPicClass) {
        if (name == kThemeClassName) {
            if (m_sources.themes != nullptr) {
                for (const auto& theme : m_sources.themes->GetAllThemeInfo()) {
                    AddPicClassType(theme.name);
                }
            }
        } else if (name == kPacksClassName) {
            if (m_sources.packs != nullptr) {
                for (const auto& pack : m_sources.packs->GetAllPacksInfo()) {
                    AddPicClassType(pack.name);
                }
            }
        } else {
            AddPicClassType(name);
        }
    }
}

void PicDataProxy::AddPicClassType(const std::string& name) {
    const auto it = m_PicClassMap.find(name);
    // A class without pictures gets no entry, so the player is not offered an empty page.
    if (name.empty() || it == m_PicClassMap.end() || it->second.empty()) {
        return;
    }
    PictureClass picClass;
    picClass.name = name;
    // The features class starts as not loaded and waits for SetPicClassLoadStatus; every other
    // class is ready at once.
    picClass.isLoaded = name != kFeaturesClassName;
    if (m_sources.themes != nullptr && m_sources.themes->IsThemeType(name)) {
        // All themes share one entry under the common name, as do all packs below. The first
        // collection with pictures creates it, and for the others the test at the end finds it
        // present.
        picClass.name = kThemeClassName;
    } else if (m_sources.packs != nullptr && m_sources.packs->IsPackType(name)) {
        picClass.name = kPacksClassName;
    }
    if (GetPicClass(picClass.name) == nullptr) {
        m_PicClassList.push_back(std::move(picClass));
    }
}

// Brings back the stored flags, then compares them with today's pictures. States of pictures that
// are no longer in the catalogue are kept, so a picture that returns does not get its tag a second
// time.
void PicDataProxy::LoadPicMetaStates() {
    const std::string stored = Game::GamePrefs::GetString(kPicMetaStateKey);
    if (!stored.empty()) {
        try {
            if (const auto list = JsonHelper::ToObject<std::vector<PicMetaState>>(stored)) {
                for (const auto& state : *list) {
                    // The index is tried first, so a repeated id in the stored text is dropped and
                    // the positions stay correct.
                    if (m_PicStateIndex.emplace(state.picNameID, m_PicStateDic.size()).second) {
                        m_PicStateDic.push_back(state);
                    }
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            // Starts again with no states; list and index have to be emptied together.
            m_PicStateDic.clear();
            m_PicStateIndex.clear();
        }
    }
    const DateTime today = Today();
    for (const auto& pic : m_AllPicDataDic.items) {
        if (DataExtension::IsValideThisDayNotPaint(pic.get(), today)) {
            TryAddNewFlag(pic->nameID);
        } else {
            TryClearNewFlag(pic->nameID);
        }
    }
}

// ---- queries -------------------------------------------------------------------------------

std::shared_ptr<PictureData> PicDataProxy::GetPicData(const std::string& picNameID) const {
    if (picNameID.empty()) {
        return nullptr;
    }
    if (auto pic = m_AllPicDataDic.Find(picNameID)) {
        return pic;
    }
    // Searched second, so an ordinary picture wins when both tables know the id.
    return m_EventPicDataDic.Find(picNameID);
}

// Returns a copy of the list, which callers may filter or reorder without touching the catalogue;
// the pictures in it are still shared.
PicDataProxy::PicList PicDataProxy::__GetPicDatas(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    const auto it = m_PicClassMap.find(name);
    return it == m_PicClassMap.end() ? PicList{} : it->second;
}

bool PicDataProxy::IsPictureHasFinished(const std::string& picNameID) const {
    return m_sources.player != nullptr && m_sources.player->IsPictureHasFinished(picNameID);
}

PicDataProxy::PicList PicDataProxy::GetPicDatas(const std::string& picClassName) const {
    PicList list = __GetPicDatas(picClassName);
    // The features class is always shown in full, whatever the player's setting to hide coloured
    // pictures says.
    if (picClassName == kFeaturesClassName || m_sources.player == nullptr ||
        !m_sources.player->GetPlayerSetting(PlayerSettingType::hide_colored)) {
        return list;
    }
    PicList unfinished;
    for (const auto& pic : list) {
        if (!IsPictureHasFinished(pic->nameID)) {
            unfinished.push_back(pic);
        }
    }
    // Hiding every picture would leave an empty class: show them all instead.
    return unfinished.empty() ? list : unfinished;
}

// Unlike GetPicDatas, this ignores the player's setting, filters the features class too and may
// return an empty list when everything is finished.
PicDataProxy::PicList PicDataProxy::GetUnFinishedPicDatas(const std::string& picClassName) const {
    PicList unfinished;
    for (const auto& pic : __GetPicDatas(picClassName)) {
        if (!IsPictureHasFinished(pic->nameID)) {
            unfinished.push_back(pic);
        }
    }
    return unfinished;
}

// The pointer leads into m_PicClassList and holds only until that list is filled again; do not
// keep it across a Load.
PictureClass* PicDataProxy::GetPicClass(const std::string& name) {
    const auto it = std::find_if(m_PicClassList.begin(), m_PicClassList.end(),
                                 [&](const PictureClass& c) { return c.name == name; });
    return it == m_PicClassList.end() ? nullptr : &*it;
}

PictureClass* PicDataProxy::GetPicClass(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_PicClassList.size()) {
        return nullptr;
    }
    return &m_PicClassList[static_cast<size_t>(index)];
}

void PicDataProxy::SetPicClassLoadStatus(bool isLoaded,
                                         const std::optional<std::string>& picClassName) {
    if (!picClassName) {
        return;
    }
    PictureClass* picClass = GetPicClass(*picClassName);
    if (picClass == nullptr) {
        return;
    }
    // The event follows every call for a known class, even when the status was already the same.
    picClass->isLoaded = isLoaded;
    if (GameResponse::Common::onFinishLoadPicClass.Count() > 0) {
        Hub::Raise(GameResponse::Common::onFinishLoadPicClass,
                   FinishLoadPicClassArgs{picClass->name});
    }
}

// Counts positions in the configured text, including empty pieces and the theme and pack
// placeholders. The result is therefore not an index for GetPicClass. For a repeated name the
// first position counts.
int PicDataProxy::GetPicClassConfigIndex(const std::string& picClassName) const {
    if (picClassName.empty()) {
        return -1;
    }
    const auto it = std::find(m_configPicClass.begin(), m_configPicClass.end(), picClassName);
    return it == m_configPicClass.end() ? -1 : static_cast<int>(it - m_configPicClass.begin());
}

bool PicDataProxy::IsInConfig(const std::string& classType) const {
    return std::find(m_configPicClass.begin(), m_configPicClass.end(), classType) !=
           m_configPicClass.end();
}

int PicDataProxy::GetTotalPicCount(bool includeEventPic) const {
    size_t count = m_AllPicDataDic.items.size();
    if (includeEventPic) {
        count += m_EventPicDataDic.items.size();
    }
    return static_cast<int>(count);
}

const PicDataProxy::PicMetaState* PicDataProxy::GetPicMetaState(
    const std::string& picNameID) const {
    const auto it = m_PicStateIndex.find(picNameID);
    return it == m_PicStateIndex.end() ? nullptr : &m_PicStateDic[it->second];
}

bool PicDataProxy::IsPicHasNewFlag(const std::string& picNameID) const {
    if (picNameID.empty()) {
        return false;
    }
    const PicMetaState* state = GetPicMetaState(picNameID);
    return state != nullptr && state->newFlagCode == kNewFlagCode_HasNewFlag;
}

PicDataProxy::PicList PicDataProxy::GetPicsNeedPayWithToken() const {
    // PictureData::NeedPayWithToken with this catalogue's own unlock records, so the answer
    // does not depend on which catalogue installed the shared bought check.
    PicList list;
    for (const auto& pic : m_AllPicDataDic.items) {
        // Pictures without any price, already unlocked, or priced only in other ways are left out.
        if (!pic->PayInfoList.empty() && !IsBoughtPicByPicName(pic->nameID) &&
            (pic->GetPicPayInfo(PriceType::convertFree) != nullptr ||
             pic->GetPicPayInfo(PriceType::pencil) != nullptr)) {
            list.push_back(pic);
        }
    }
    return list;
}

// ---- unlocks -------------------------------------------------------------------------------

bool PicDataProxy::IsBoughtPicByPicName(const std::string& picName) const {
    return m_BoughtIndex.count(picName) != 0;
}

bool PicDataProxy::_BoughtPics_Add(const PicBoughtInfo& info) {
    // An empty name (a theme list keeps empty parts) unlocks nothing.
    if (info.picNameId.empty() ||
        !m_BoughtIndex.emplace(info.picNameId, m_BoughtPics.size()).second) {
        return false;
    }
    // The index entry made above already holds this position, so the push must follow directly.
    m_BoughtPics.push_back(info);
    return true;
}

// Hands the whole list over as text; AddBoughtPics then calls Save to have it stored and to learn
// whether that worked.
void PicDataProxy::WriteBoughtPics() const {
    Game::GamePrefs::SetString(PICBOUGHTKEY, JsonHelper::ToJson(m_BoughtPics).value_or("[]"));
}

// Returns true only after the unlock has been stored. Themes and packs are first turned into
// picture names, and from there all three kinds share one path. Names unlocked before are passed
// over, so a pack whose pictures were all bought singly still gives true although nothing is
// added.
bool PicDataProxy::AddBoughtPics(ProductType product, int id, const std::string& nameId) {
    std::optional<std::vector<std::string>> names;
    switch (product) {
        case ProductType::theme:
            // A theme the wallet already holds is refused, so it is not bought twice; the pack
            // case does the same.
            if ((m_sources.wallet != nullptr && m_sources.wallet->IsGetThemeById(id)) ||
                m_sources.themes == nullptr) {
                return false;
            }
            names.emplace();
            for (const auto& pic : m_sources.themes->GetThemePicData(id)) {
                names->push_back(pic.name);
            }
            break;
        case ProductType::pack:
            if ((m_sources.wallet != nullptr && m_sources.wallet->IsGetPackById(id)) ||
                m_sources.packs == nullptr) {
                return false;
            }
            names.emplace();
            for (const auto& pic : m_sources.packs->GetPackPicData(id)) {
                names->push_back(pic.name);
            }
            break;
        case ProductType::pic:
            if (nameId.empty() || IsBoughtPicByPicName(nameId)) {
                return false;
            }
            names.emplace(1, nameId);
            break;
        default:
            return false;
    }
    if (!names) {
        return false;
    }
    // An id that matches no collection, or one without pictures, ends here before anything has
    // changed.
    if (names->empty()) {
        ::Debuger::LogError(
            Game::Format("没有找到购买类型为{0},id为{1}的图集", ProductTypeName(product), id));
        return false;
    }

    const DateTime today = Today();
    const int64_t ticks = ToTicks(today);
    // Kept for the undo below, together with the old unlock dates collected in the loop.
    const std::string previousRecords = Game::GamePrefs::GetString(PICBOUGHTKEY);
    std::vector<std::string> added;
    std::vector<std::pair<std::shared_ptr<PictureData>, DateTime>> previousDates;
    for (const auto& name : *names) {
        if (!_BoughtPics_Add(PicBoughtInfo{name, ticks})) {
            continue;
        }
        added.push_back(name);
        if (auto pic = GetPicData(name)) {
            // The old date has to be saved before it is overwritten. Event pictures are covered as
            // well, since GetPicData finds both kinds.
            previousDates.emplace_back(pic, pic->unLockDate);
            pic->unLockDate = today;
        }
    }
    WriteBoughtPics();
    if (!Game::GamePrefs::Save()) {
        // Not stored means not unlocked: undo everything so the wallet charges nothing.
        for (auto it = added.rbegin(); it != added.rend(); ++it) {
            // The new records are the last ones in m_BoughtPics, so going backwards each pop
            // removes exactly the record whose index entry was just erased. If x and y were added
            // at positions 4 and 5, y goes first and then x, and positions 0 to 3 stay valid.
            m_BoughtIndex.erase(*it);
            m_BoughtPics.pop_back();
        }
        for (auto& [pic, date] : previousDates) {
            pic->unLockDate = date;
        }
        // Without this the new list would remain in the preferences and could be written by a
        // later save.
        Game::GamePrefs::SetString(PICBOUGHTKEY, previousRecords);
        engine::Log::Error(
            Game::Format("PicDataProxy: the unlock of {0} {1} {2} could not be stored; nothing "
                         "was unlocked",
                         ProductTypeName(product), id, nameId));
        return false;
    }
    std::string summary = std::string(ProductTypeName(product)) + " :";
    for (const auto& name : added) {
        summary += name + ", ";
    }
    ::Debuger::Log(summary);
    return true;
}

// ---- new flags -----------------------------------------------------------------------------

void PicDataProxy::TryAddNewFlag(const std::string& id) {
    auto [it, created] = m_PicStateIndex.emplace(id, m_PicStateDic.size());
    if (created) {
        m_PicStateDic.push_back(PicMetaState{id, kNewFlagCode_None});
    }
    PicMetaState& state = m_PicStateDic[it->second];
    if (state.newFlagCode == kNewFlagCode_None) {
        state.newFlagCode = kNewFlagCode_HasNewFlag;
    }
}

// Changes only a flag that is showing. A state of "none" stays as it is and can still get its tag
// later, and an unknown id creates no state.
void PicDataProxy::TryClearNewFlag(const std::string& id) {
    if (id.empty()) {
        return;
    }
    const auto it = m_PicStateIndex.find(id);
    if (it == m_PicStateIndex.end()) {
        return;
    }
    PicMetaState& state = m_PicStateDic[it->second];
    if (state.newFlagCode == kNewFlagCode_HasNewFlag) {
        state.newFlagCode = kNewFlagCode_HasClearNewFlag;
    }
}

void PicDataProxy::WriteToFile() {
    // With no states the text stored earlier is left as it is.
    if (m_PicStateDic.empty()) {
        return;
    }
    if (const auto text = JsonHelper::ToJson(m_PicStateDic)) {
        Game::GamePrefs::SetString(kPicMetaStateKey, *text);
    }
}

// ---- event pictures ------------------------------------------------------------------------

void PicDataProxy::AddEventPicToAll(const std::string& picNameID, bool doSort) {
    // Needs an existing "all" list and does not create one. The picture joins that list alone: it
    // does not enter m_AllPicDataDic, and the next Load removes it unless it is added again.
    const TotalConfigData* config = Config();
    if (picNameID.empty() || config == nullptr || !config->eventPicDatas ||
        config->eventPicDatas->empty()) {
        return;
    }
    const auto& table = *config->eventPicDatas;
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& pic) {
        return pic && pic->nameID == picNameID;
    });
    const auto all = m_PicClassMap.find(kAllClassName);
    if (found == table.end() || all == m_PicClassMap.end()) {
        return;
    }
    PicList& list = all->second;
    if (std::any_of(list.begin(), list.end(),
                    [&](const auto& pic) { return pic->nameID == picNameID; })) {
        return;
    }
    list.push_back(*found);
    // Uses the order meant for the "all" list, highest first and then by name id. A later
    // _DealPicSortInClass puts this list back into the common gallery order.
    if (doSort) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            if (a->c_all_order != b->c_all_order) {
                return a->c_all_order > b->c_all_order;
            }
            return a->nameID < b->nameID;
        });
    }
}

std::optional<std::string> PicDataProxy::_GetPicNameById(int32_t id) const {
    const TotalConfigData* config = Config();
    if (config == nullptr || config->picDatas.empty()) {
        return std::nullopt;
    }
    // Searches the configuration, not the catalogue, so it also finds pictures that were left out
    // because of their date. An empty slot in the table is skipped.
    for (const auto& pic : config->picDatas) {
        if (pic && pic->c_id == id) {
            return pic->nameID;
        }
    }
    engine::Log::Info(Game::Format("没有找到id:{0}的图片配置", id));
    return std::nullopt;
}

// ---- event handlers ------------------------------------------------------------------------

void PicDataProxy::OnPaintInitFinish(const PaintInitFinishArgs& args) {
    TryClearNewFlag(args.picNameID);
}

void PicDataProxy::OnCreateSalePic(const CreateSalePicArgs&) {
    // A new sale changes one of the sort keys, so the lists must be ordered again; their contents
    // stay the same.
    _DealPicSortInClass();
}

// ---- ticks ---------------------------------------------------------------------------------

int64_t PicDataProxy::ToTicks(const DateTime& time) {
    using namespace std::chrono;
    const sys_days day{year{time.year} / month{static_cast<unsigned>(time.month)} /
                       std::chrono::day{static_cast<unsigned>(time.day)}};
    const sys_days origin{year{1} / January / 1};
    // Counts whole days from 1 January of year 1, which is day 0. 2 January of that year at 01:00
    // gives 864,000,000,000 + 36,000,000,000 = 900,000,000,000 ticks.
    const int64_t days = (day - origin).count();
    const int64_t seconds = int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
    return days * kTicksPerDay + seconds * kTicksPerSecond;
}

std::optional<DateTime> PicDataProxy::FromTicks(int64_t ticks) {
    using namespace std::chrono;
    // Stored numbers may be anything, so values before year 1 or after the end of 9999 give none
    // instead of a date that cannot be represented.
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    const int64_t days = ticks / kTicksPerDay;
    // Parts of a second are dropped. A remainder of 3723 seconds becomes 01:02:03: 3723 / 3600 =
    // 1, 62 % 60 = 2 and 3723 % 60 = 3.
    const int64_t seconds = (ticks % kTicksPerDay) / kTicksPerSecond;
    const year_month_day date{sys_days{year{1} / January / 1} + std::chrono::days{days}};
    return DateTime::Make(static_cast<int32_t>(date.year()),
                          static_cast<int32_t>(static_cast<unsigned>(date.month())),
                          static_cast<int32_t>(static_cast<unsigned>(date.day())),
                          static_cast<int32_t>(seconds / 3600),
                          static_cast<int32_t>(seconds / 60 % 60),
                          static_cast<int32_t>(seconds % 60));
}

}  // namespace Tintwork::FD
