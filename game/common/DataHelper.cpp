/*
 * Gives the rest of the game one static entry to player data, catalogue, themes, packs, tokens and
 * dynamic content. Small lookup functions walk from a manager singleton to the proxy that holds
 * the data and give null when a link is missing; the methods test that result and fall back to a
 * neutral answer such as none, false, 0 or -1. The data stays in the proxies, so pointers returned
 * here refer to their objects. A few methods add logic of their own: picture positions, short
 * number texts, theme texts and the click cooldown, which remembers the last accepted click.
 */
#include "DataHelper.h"

#include "data/DataManager.h"
#include "data/cache/DataCacheManager.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/player/PlayerDataProxy.h"
#include "data/player/SpeGlDataProxy.h"
#include "data/proxies/CoverDataProxy.h"
#include "data/proxies/DailyDataProxy.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/proxies/GuidePicConfigProxy.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/PacksProxy.h"
#include "data/proxies/PicDataProxy.h"
#include "data/proxies/RandomConfigProxy.h"
#include "data/proxies/ThemeProxy.h"
#include "data/proxies/UITheamDataProxy.h"
#include "data/proxies/WebFeaturePicDataProxy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/FileHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse.h"
#include "runtime/Format.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Tintwork {

namespace {

// Can be null, for example when the data layer is not up, so the lookups built on it test the
// pointer before going further.
FD::DataManager* Manager() {
    return FD::DataManager::InstanceNotAutoCreate();
}

// Dynamic content hangs on a second singleton, separate from the data manager, so one of the two
// can be present while the other is missing.
FD::DynamicDataManager* DynamicManager() {
    return FD::DynamicDataManager::InstanceNotAutoCreate();
}

FD::PlayerDataProxy* PlayerProxy() {
    FD::DataManager* manager = Manager();
    return manager != nullptr ? manager->playerDataProxy() : nullptr;
}

FD::SpeGlDataProxy* Wallet() {
    FD::DataManager* manager = Manager();
    return manager != nullptr ? manager->speGlDataProxy() : nullptr;
}

// Three links have to exist here: the manager, its player proxy and the proxy's mission data. A
// break at any of them gives null, which the daily task methods turn into none or 0.
PlayerMissionData* Missions() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->missionData() : nullptr;
}

// Fetches a proxy by slot and checks its real type. The dynamic_cast gives null both for an empty
// slot and for a slot holding another proxy type, so a wrong pairing of slot and type shows up as
// missing data rather than as a bad pointer.
template <typename ProxyT>
ProxyT* ProxyIn(FD::DataManager::Slot slot) {
    FD::DataManager* manager = Manager();
    return manager != nullptr ? dynamic_cast<ProxyT*>(manager->GetProxy(slot)) : nullptr;
}

FD::PicDataProxy* Catalogue() {
    return ProxyIn<FD::PicDataProxy>(FD::DataManager::Slot::PicData);
}
FD::ThemeProxy* Themes() {
    return ProxyIn<FD::ThemeProxy>(FD::DataManager::Slot::Theme);
}
FD::PacksProxy* Packs() {
    return ProxyIn<FD::PacksProxy>(FD::DataManager::Slot::Packs);
}
FD::DailyDataProxy* Calendar() {
    return ProxyIn<FD::DailyDataProxy>(FD::DataManager::Slot::DailyData);
}
FD::LanguageProxy* Language() {
    return ProxyIn<FD::LanguageProxy>(FD::DataManager::Slot::Language);
}
FD::UITheamDataProxy* UiThemes() {
    return ProxyIn<FD::UITheamDataProxy>(FD::DataManager::Slot::UITheamData);
}
FD::RandomConfigProxy* RandomTables() {
    return ProxyIn<FD::RandomConfigProxy>(FD::DataManager::Slot::RandomConfig);
}

// The fallback clock for GetNowTime and GetNowTimeExactly, in the device's time zone. The C
// calendar structure counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0
// becomes January 2025.
DateTime LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
}

// Wraps a plain value so that it can share a conditional expression with std::nullopt; the two
// have no common type otherwise. It also keeps two answers apart: an empty list means the proxy
// had nothing, while none means there was no proxy to ask.
template <typename T>
std::optional<T> Some(T value) {
    return std::optional<T>(std::move(value));
}

// The 1-based place of the picture in a list, -1 when it is not there.
template <typename List, typename Id>
int PlaceIn(const List& list, const std::string& picName, Id id) {
    // The first match wins, so for the ids a, b, b a search for b gives 2. The id function turns
    // an entry into its name, which lets one loop serve pictures, themes and packs.
    for (size_t i = 0; i < list.size(); ++i) {
        if (id(list[i]) == picName) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

// The place of a picture within the list that the catalogue returns for the class name. Theme and
// pack names are looked up through the same list, since GetPicIndexWithEvent uses this for them as
// well.
int PlaceInClass(const std::string& picClassName, const std::string& picName) {
    const auto pics = DataHelper::GetPicDatas(picClassName);
    if (!pics) {
        return -1;
    }
    return PlaceIn(*pics, picName, [](const std::shared_ptr<PictureData>& pic) {
        // A null entry reads as an empty id. It can't match, because GetPicIndexWithEvent turns
        // away an empty picture name before it searches.
        return pic ? pic->nameID : std::string();
    });
}

}  // namespace

// ---- player data ---------------------------------------------------------------------------

int DataHelper::GetAwardHintCount() {
    // Without player data the answer is -1, which a caller can tell apart from a real count of 0.
    // GetPopVideoCount does the same, but GetADCatCount answers 0.
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->HintCount() : -1;
}

// Without player data the new count is dropped silently; the caller gets no sign that it was not
// stored.
void DataHelper::SetAwardHintCount(int count) {
    if (FD::PlayerDataProxy* proxy = PlayerProxy()) {
        proxy->HintCount(count);
    }
}

int DataHelper::GetPopVideoCount() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->PopVideoCount() : -1;
}

std::optional<std::vector<MyPictureInfo*>> DataHelper::GetAllMyPic() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    // The proxy can exist before its save data does, so both are tested. None therefore means that
    // the data is not there yet, while an empty list means that the player has no pictures.
    if (proxy == nullptr || proxy->saveData() == nullptr) {
        return std::nullopt;
    }
    return proxy->GetAllMyPic();
}

MyPictureInfo* DataHelper::GetOnePicInMyPic(const std::string& picId) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetOneOfMyPic(picId) : nullptr;
}

bool DataHelper::IsPictureHasPainted(const std::string& picNameID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsPictureHasPainted(picNameID);
}

bool DataHelper::IsPictureHasFinished(const std::string& picNameID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsPictureHasFinished(picNameID);
}

// Removes a picture's saved work from three places: the files on the device, the record in the
// player data and the cached texture. The last two steps have separate checks, so missing player
// data does not stop the cached texture from being dropped.
void DataHelper::DeletePicSaveData(const std::string& picNameID) {
    Game::FileHelper::DeletePicSaveDataAndTex(picNameID);
    if (FD::PlayerDataProxy* proxy = PlayerProxy()) {
        proxy->DeletePicSaveData(picNameID);
    }
    if (DataCacheManager* cache = DataCacheManager::InstanceNotAutoCreate()) {
        cache->RemoveTextureCache(picNameID);
    }
}

bool DataHelper::IsEventIdHasCollected(const std::string& eventId) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsEventIdHasCollected(eventId);
}

std::optional<std::vector<std::string>> DataHelper::GetAllCollectedEventIds() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetAllCollectedEventIds() : std::nullopt;
}

std::optional<std::vector<std::string>> DataHelper::GetAllCollectedEventPicIDs() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetAllCollectedEventPicIDs() : std::nullopt;
}

std::vector<std::string>* DataHelper::player_GetAllChristmasCollections() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetAllChristmasCollections() : nullptr;
}

bool DataHelper::player_IsChristmasCollectionsHasGet(const std::string& collectionName) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    // An empty name is answered with false here, before the proxy is asked.
    return proxy != nullptr && !collectionName.empty() &&
           proxy->IsChristmasCollectionsHasGet(collectionName);
}

const std::vector<std::string>* DataHelper::player_GetChristmasCollections(
    const std::string& christmasConfigID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetChristmasCollections(christmasConfigID) : nullptr;
}

bool DataHelper::player_IsChristmasEventHasGet(const std::string& christmasConfigID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsChristmasEventHasGet(christmasConfigID);
}

int DataHelper::GetADCatCount() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->ADCatCount() : 0;
}

void DataHelper::ADCatCount_Add_One() {
    if (FD::PlayerDataProxy* proxy = PlayerProxy()) {
        // One overload reads the count and the other stores it, so 4 becomes 5. Without player
        // data the event is not counted.
        proxy->ADCatCount(proxy->ADCatCount() + 1);
    }
}

// ---- daily tasks ---------------------------------------------------------------------------

std::optional<std::vector<GameMission*>> DataHelper::GetCurMission() {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? Some(missions->GetCurMission()) : std::nullopt;
}

int DataHelper::GetMissionCount(DailyMissionType type) {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? missions->GetMissionCount(type) : 0;
}

int DataHelper::GetMissionIndexOfTaskType(int id) {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? missions->GetMissionIndexOfTaskType(id) : 0;
}

// There are two levels of absence: a null pointer means there is no mission data, an empty
// optional means the mission data has no list. The pointer leads to the mission data's own object,
// so a change made through it is a change to that data, and it must not be kept longer than that
// data lives. GetSalePictureList follows the same pattern.
std::optional<std::vector<ActivityRewardBox>>* DataHelper::GetActivityRewardList() {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? &missions->GetActivityRewardList() : nullptr;
}

int DataHelper::GetCurActivity() {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? missions->GetCurActivity() : 0;
}

std::optional<std::vector<SalePictureInfo>>* DataHelper::GetSalePictureList() {
    PlayerMissionData* missions = Missions();
    return missions != nullptr ? &missions->GetSalePictureList() : nullptr;
}

// Goes to the player proxy directly, not through the mission data as GetSalePictureList does.
const SalePictureInfo* DataHelper::GetSalePicture(const std::string& picName) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->GetSalePicture(picName) : nullptr;
}

// ---- settings ------------------------------------------------------------------------------

bool DataHelper::GetPlayerSetting(FD::PlayerSettingType settingType) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    // The default depends on the setting, so it comes from the proxy's static function, which
    // needs no instance. Returning plain false would switch off settings whose default is on.
    return proxy != nullptr ? proxy->GetPlayerSetting(settingType)
                            : FD::PlayerDataProxy::GetPlayerSettingDefaultStatus(settingType);
}

// Without player data the choice is lost, and GetPlayerSetting goes on answering with the default.
void DataHelper::SetPlayerSetting(FD::PlayerSettingType settingType, bool status) {
    if (FD::PlayerDataProxy* proxy = PlayerProxy()) {
        proxy->SetPlayerSetting(settingType, status);
    }
}

// ---- content -------------------------------------------------------------------------------

std::string DataHelper::GetLocalizationText(const std::string& key) {
    FD::LanguageProxy* proxy = Language();
    // There are two ways to miss: no language proxy gives an empty text, while a key the table
    // lacks comes back as the key itself. PicUiTheamDes has to test for both.
    return proxy != nullptr ? proxy->GetText(key) : std::string();
}

LanguageType DataHelper::GetCurrentLanguage() {
    FD::LanguageProxy* proxy = Language();
    // Without the proxy this is the zero value of the enumeration, not the language of the device.
    return proxy != nullptr ? proxy->currentLanguage() : LanguageType{};
}

// The time comes from the configuration proxy when there is one, otherwise from the device clock.
// Code that compares dates should use this rather than the device clock, or it may disagree with
// the rest of the game.
DateTime DataHelper::GetNowTime() {
    FD::DataManager* manager = Manager();
    return manager != nullptr && manager->configProxy() != nullptr
               ? manager->configProxy()->currentDateTime()
               : LocalNow();
}

// Differs from GetNowTime only while the configuration proxy exists; the fallback is the same for
// both.
DateTime DataHelper::GetNowTimeExactly() {
    FD::DataManager* manager = Manager();
    return manager != nullptr && manager->configProxy() != nullptr
               ? manager->configProxy()->currentDateTimeExactly()
               : LocalNow();
}

std::optional<std::string> DataHelper::GetGlobalConfigStr(int id) {
    FD::DataManager* manager = Manager();
    FD::GlobalDataProxy* proxy = manager != nullptr ? manager->globalDataProxy() : nullptr;
    return proxy != nullptr ? proxy->GetGlobalConfigStr(id) : std::nullopt;
}

int DataHelper::GetPicClassConfigIndex(const std::string& picClassName) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? proxy->GetPicClassConfigIndex(picClassName) : -1;
}

std::optional<std::vector<std::shared_ptr<PictureData>>> DataHelper::GetPicDatas(
    const std::string& picClassName) {
    FD::PicDataProxy* proxy = Catalogue();
    // The result is a separate vector, but its shared pointers lead to the picture records
    // themselves, so an edit to a record is seen by others who hold it.
    return proxy != nullptr ? Some(proxy->GetPicDatas(picClassName)) : std::nullopt;
}

// Points at the proxy's own vector, not at a copy, so changes to it affect the catalogue.
std::vector<PictureClass>* DataHelper::GetAllPicClass() {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? &proxy->GetAllPicClass() : nullptr;
}

PictureClass* DataHelper::GetPicClass(const std::string& picClassName) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? proxy->GetPicClass(picClassName) : nullptr;
}

PictureClass* DataHelper::GetPicClass(int index) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? proxy->GetPicClass(index) : nullptr;
}

void DataHelper::SetPicClassLoadStatus(bool isLoaded, const std::string& picClassName) {
    if (FD::PicDataProxy* proxy = Catalogue()) {
        proxy->SetPicClassLoadStatus(isLoaded, picClassName);
    }
}

std::shared_ptr<PictureData> DataHelper::GetPicData(const std::string& picNameID) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? proxy->GetPicData(picNameID) : nullptr;
}

std::optional<std::vector<std::shared_ptr<PictureData>>> DataHelper::GetPicsNeedPayWithToken() {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr ? Some(proxy->GetPicsNeedPayWithToken()) : std::nullopt;
}

bool DataHelper::IsPictureHasNewFlag(const std::string& picNameID) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr && proxy->IsPicHasNewFlag(picNameID);
}

// Single pictures are checked through the catalogue, whereas IsBuyPackById and IsBuyThemeById ask
// the wallet proxy.
bool DataHelper::IsBuyPicByName(const std::string& picName) {
    FD::PicDataProxy* proxy = Catalogue();
    return proxy != nullptr && proxy->IsBoughtPicByPicName(picName);
}

bool DataHelper::IsThemeType(const std::string& name) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr && proxy->IsThemeType(name);
}

std::optional<std::vector<ThemeClass>> DataHelper::GetAllThemeClass() {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr ? Some(proxy->GetAllThemeName()) : std::nullopt;
}

// The index as the theme proxy defines it. GetPicIndexWithEvent does not use it but counts the
// place in GetAllThemeClass, so the two numbers should not be mixed.
int DataHelper::GetThemeIndex(const std::string& name) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr ? proxy->GetThemeIndex(name) : -1;
}

const ThemeConfig* DataHelper::GetThemeConfig(int id) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr ? proxy->GetThemeConfig(id) : nullptr;
}

std::optional<std::vector<PicData>> DataHelper::GetThemePicturesData(int themeId) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr ? Some(proxy->GetThemePicData(themeId)) : std::nullopt;
}

std::optional<std::vector<int32_t>> DataHelper::GetAllThemesConfigId(bool needPay) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr ? Some(proxy->GetAllThemesId(needPay)) : std::nullopt;
}

bool DataHelper::IsThemeHasNewFlag(const std::string& themeName) {
    FD::ThemeProxy* proxy = Themes();
    return proxy != nullptr && proxy->IsThemeHasNewFlag(themeName);
}

bool DataHelper::IsPackType(const std::string& name) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr && proxy->IsPackType(name);
}

std::optional<std::vector<PackClass>> DataHelper::GetAllPacksClass() {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr ? Some(proxy->GetAllPacksName()) : std::nullopt;
}

int DataHelper::GetPackIndex(const std::string& name) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr ? proxy->GetPackIndex(name) : -1;
}

const PacksConfig* DataHelper::GetPackConfig(int id) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr ? proxy->GetPackConfig(id) : nullptr;
}

std::optional<std::vector<PicData>> DataHelper::GetPackPicturesData(int packId) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr ? Some(proxy->GetPackPicData(packId)) : std::nullopt;
}

std::optional<std::vector<int32_t>> DataHelper::GetAllPacksConfigId(bool needPay) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr ? Some(proxy->GetAllPacksId(needPay)) : std::nullopt;
}

bool DataHelper::IsPackHaseNewFlag(const std::string& packName) {
    FD::PacksProxy* proxy = Packs();
    return proxy != nullptr && proxy->IsPackHasNewFlag(packName);
}

bool DataHelper::IsBuyPackById(int id) {
    FD::SpeGlDataProxy* wallet = Wallet();
    return wallet != nullptr && wallet->IsGetPackById(id);
}

bool DataHelper::IsBuyThemeById(int id) {
    FD::SpeGlDataProxy* wallet = Wallet();
    return wallet != nullptr && wallet->IsGetThemeById(id);
}

std::optional<std::string> DataHelper::GetGuidePic(const std::string& className) {
    auto* proxy = ProxyIn<FD::GuidePicConfigProxy>(FD::DataManager::Slot::GuidePicConfig);
    return proxy != nullptr ? proxy->GetGuidePic(className) : std::nullopt;
}

std::optional<std::string> DataHelper::GetGuidePicDefault() {
    auto* proxy = ProxyIn<FD::GuidePicConfigProxy>(FD::DataManager::Slot::GuidePicConfig);
    return proxy != nullptr ? proxy->GetGuidePicDefault() : std::nullopt;
}

std::shared_ptr<const std::vector<CoverConfig>> DataHelper::GetTodayCoverList() {
    auto* proxy = ProxyIn<FD::CoverDataProxy>(FD::DataManager::Slot::CoverData);
    return proxy != nullptr ? proxy->GetTodayCoverList() : nullptr;
}

std::shared_ptr<DailyConfig> DataHelper::GetDailyData(const DateTime& date) {
    FD::DailyDataProxy* proxy = Calendar();
    // Only year, month and day are passed on, so 08:00 and 23:59 of one day find the same entry.
    return proxy != nullptr ? proxy->GetDailyData(date.year, date.month, date.day) : nullptr;
}

std::shared_ptr<DailyConfig> DataHelper::GetDailyData(const std::string& picNameID) {
    FD::DailyDataProxy* proxy = Calendar();
    return proxy != nullptr ? proxy->GetDailyData(picNameID) : nullptr;
}

std::optional<DailyRangeInfo> DataHelper::GetDailyRange() {
    FD::DailyDataProxy* proxy = Calendar();
    return proxy != nullptr ? proxy->GetDailyRange() : std::nullopt;
}

// Joins two sources: the calendar gives the picture of the day, the player data tells whether it
// is finished. A day without an entry counts as not finished, and the null test has to come first
// because the entry is used to get the id.
bool DataHelper::IsDailyPictureHasFinished(const DateTime& date) {
    const auto daily = GetDailyData(date);
    return daily != nullptr && IsPictureHasFinished(daily->GetPicNameID());
}

std::shared_ptr<std::vector<RandomConfig>> DataHelper::GetRandomConfigs(RandomConfigType key,
                                                                        bool isClone) {
    FD::RandomConfigProxy* proxy = RandomTables();
    return proxy != nullptr ? proxy->GetRandomConfigs(key, isClone) : nullptr;
}

std::optional<RandomConfig> DataHelper::RandomOneConfig(RandomConfigType key) {
    FD::RandomConfigProxy* proxy = RandomTables();
    return proxy != nullptr ? proxy->RandomOneConfig(key) : std::nullopt;
}

// Searches the catalogue, then the calendar, then the Christmas pictures, and returns the first
// hit. The order matters for an id known to more than one of them: the earlier source decides
// which record, and so which picture type, the caller sees. Null means that none of the three
// knows the id.
std::shared_ptr<IPicData> DataHelper::GetGenericPicData(const std::string& picNameID) {
    if (auto pic = GetPicData(picNameID)) {
        return pic;
    }
    if (auto daily = GetDailyData(picNameID)) {
        return daily;
    }
    return DynamicDataHelper::GetChristmasPic(picNameID);
}

void DataHelper::LoadPicSaveDataIfNotExist(const std::string& picName,
                                           const std::function<void(bool)>& action) {
    if (action) {
        action(true);
    }
}

// ---- pencil tokens -------------------------------------------------------------------------

int DataHelper::GetToken(TokenType type) {
    FD::SpeGlDataProxy* wallet = Wallet();
    // No wallet reads as 0, the same as an empty one, so this answer alone can't tell the two
    // apart.
    return wallet != nullptr ? wallet->GetToken(type) : 0;
}

bool DataHelper::SetToken(TokenType type, int num) {
    FD::SpeGlDataProxy* wallet = Wallet();
    return wallet != nullptr && wallet->SetToken(type, num);
}

bool DataHelper::AddToken(TokenType type, int addNum) {
    FD::SpeGlDataProxy* wallet = Wallet();
    return wallet != nullptr && wallet->AddToken(type, addNum);
}

// The wallet gets the grant key together with the amount. False can mean that there is no wallet
// or that the wallet turned the grant down, so a caller should not take it as proof of an earlier
// grant.
bool DataHelper::AddTokenOnce(const std::string& grantKey, TokenType type, int addNum) {
    FD::SpeGlDataProxy* wallet = Wallet();
    return wallet != nullptr && wallet->AddTokenOnce(grantKey, type, addNum);
}

// Pencil is the one price type with a token balance here; other types read as 0.
int DataHelper::GetToken(PriceType type) {
    return type == PriceType::pencil ? GetToken(TokenType::pencil) : 0;
}

bool DataHelper::SetToken(PriceType type, int num) {
    // The type is tested first, so for another price type the wallet is not touched and the answer
    // is false.
    return type == PriceType::pencil && SetToken(TokenType::pencil, num);
}

std::optional<std::string> DataHelper::GetTokenIconName(TokenType type) {
    return type == TokenType::pencil ? std::optional<std::string>("pencil_coin") : std::nullopt;
}

std::string DataHelper::GetTokenShowStr(TokenType type) {
    // A balance of 12345 shows as 12.3K, and a missing wallet shows as 0 because GetToken falls
    // back to that.
    return ConverIntToKMBStr(GetToken(type));
}

void DataHelper::RequestTokenBuyProduct(const TokenPurchaseProductArgs& args) {
    // With no listener the request ends here, before the log line, so a logged request had at
    // least one listener. No tokens are taken in this method; the purchase is left to whoever
    // handles the event.
    if (UIResponse::onTokenPurchaseProduct.Count() == 0) {
        return;
    }
    engine::Log::Info(
        Game::Format("======请求兑换 type:{0}, id:{1}, nameId:{2}, TokenType:{3}, price:{4}",
                     static_cast<int>(args.type), args.id, args.nameId,
                     static_cast<int>(args.tokenType), args.tokenNum));
    Hub::Raise(UIResponse::onTokenPurchaseProduct, args);
}

// ---- interface themes ----------------------------------------------------------------------

bool DataHelper::IsInUITheam() {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr && proxy->IsInUITheam();
}

bool DataHelper::IsPicInUITheam(const std::string& uiTheamName) {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr && proxy->IsPicInUITheam(uiTheamName);
}

std::optional<std::string> DataHelper::GetCurUiTheamName() {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetCurUiTheamName() : std::nullopt;
}

std::optional<std::string> DataHelper::GetCurUiTheamDes() {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetCurUiTheamDes() : std::nullopt;
}

engine::Color DataHelper::GetCurUITheamBGColor() {
    FD::UITheamDataProxy* proxy = UiThemes();
    // White is the neutral colour when there is no theme proxy to ask.
    return proxy != nullptr ? proxy->GetCurUITheamBGColor() : engine::Color::White();
}

engine::RectTransform* DataHelper::GetCurUITheamPrefabTrans(FD::UiTheamUIType type) {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetCurUITheamPrefabTrans(type) : nullptr;
}

std::shared_ptr<engine::Sprite> DataHelper::GetCurUITheamSprite(FD::UiTheamUIType type) {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetCurUITheamSprite(type) : nullptr;
}

engine::RectTransform* DataHelper::GetUITheamPrefabTrans(const std::string& uiTheamName,
                                                         FD::UiTheamUIType type) {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetUITheamPrefabTrans(uiTheamName, type) : nullptr;
}

std::shared_ptr<engine::Sprite> DataHelper::GetUITheamSprite(const std::string& uiTheamName,
                                                             FD::UiTheamUIType type) {
    FD::UITheamDataProxy* proxy = UiThemes();
    return proxy != nullptr ? proxy->GetUITheamSprite(uiTheamName, type) : nullptr;
}

namespace {

// The localised text of theme_picture_when; none when a part is empty or the key has no text.
std::optional<std::string> PicUiTheamDes(const std::string& uiTheamName, const std::string& picName,
                                         const char* when) {
    // An empty part would build a key such as _cat_enter, which names no theme, so the table is
    // not asked.
    if (uiTheamName.empty() || picName.empty()) {
        return std::nullopt;
    }
    // Theme winter, picture cat and the moment enter give the key winter_cat_enter. The table
    // entries have to follow this pattern, including the order of the parts.
    const std::string key = uiTheamName + "_" + picName + "_" + when;
    std::string text = DataHelper::GetLocalizationText(key);
    // The language table answers a key it does not have with the key itself.
    if (text.empty() || text == key) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::string> DataHelper::GetPicUiTheamDesEnter(const std::string& uiTheamName,
                                                             const std::string& picName) {
    return PicUiTheamDes(uiTheamName, picName, "enter");
}

std::optional<std::string> DataHelper::GetPicUiTheamDesFinish(const std::string& uiTheamName,
                                                              const std::string& picName) {
    return PicUiTheamDes(uiTheamName, picName, "finish");
}

// ---- logic of its own ----------------------------------------------------------------------

bool DataHelper::CheckAndSetClickGolalCD() {
    const double now = engine::Time::time();
    // The first click passes because no time is stored yet. After that a click passes once
    // globalClickCD has gone by; a gap of exactly that length is enough.
    if (s_lastGlobalClickTime && now - *s_lastGlobalClickTime < globalClickCD) {
        return false;
    }
    // Only an accepted click moves the stored time. A refused one leaves it alone, so fast tapping
    // does not prolong the wait. As the test also starts the cooldown, call this once per click
    // and keep the result.
    s_lastGlobalClickTime = now;
    return true;
}

std::string DataHelper::ConverIntToKMBStr(int num) {
    const std::string plain = std::to_string(num);
    const size_t length = plain.size();
    // For positive numbers the count of digits picks the unit: up to 3 digits stay plain, 4 to 6
    // give K, 7 to 9 give M and 10 give B. So 999 stays 999 and 1000 becomes 1.0K.
    if (length < 4) {
        return plain;
    }
    // The value is cut to one decimal before it is formatted, so it never rounds up.
    int64_t unit = 1000;
    char suffix = 'K';
    if (length >= 10) {
        unit = 1000000000;
        suffix = 'B';
    } else if (length >= 7) {
        unit = 1000000;
        suffix = 'M';
    }
    // Dividing by a tenth of the unit keeps one decimal in integer arithmetic. For 12345 the unit
    // is 1000, 12345 / 100 is 123 and the text is 12.3K; 999999 gives 9999 and so 999.9K, not
    // 1000.0K.
    const int64_t tenths = static_cast<int64_t>(num) / (unit / 10);
    char text[32];
    // The sign is written separately and both parts use the absolute value, because the remainder
    // of a negative number is negative too. For -1234 the tenths are -12 and the text is -1.2K;
    // without this the decimal would carry a second minus.
    std::snprintf(text, sizeof(text), "%s%lld.%lld%c", tenths < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(tenths) / 10),
                  static_cast<long long>(std::llabs(tenths) % 10), suffix);
    return text;
}

// Turns a picture's place into one running number, with three numbers to a row: row times 3 plus
// the place in the class list. The class name is tried as the player's own pictures, then as the
// web feature class, then as a theme, then as a pack and last as an ordinary class, so the order
// decides for a name that fits more than one.
int DataHelper::GetPicIndexWithEvent(const std::string& picClassName, const std::string& picName) {
    if (picClassName.empty() || picName.empty()) {
        return -1;
    }
    if (picClassName == "myPaint") {
        const auto mine = GetAllMyPic();
        const int column = mine
                               ? PlaceIn(*mine, picName,
                                         [](const MyPictureInfo* pic) {
                                             return pic != nullptr ? pic->picNameID : std::string();
                                         })
                               : -1;
        // The player's own pictures have the fixed row 2, so the third of them gets 2 * 3 + 3 = 9.
        return 2 * 3 + column;
    }
    if (picClassName == FD::WebFeaturePicDataProxy::PictureTypeName) {
        // None means that the dynamic data manager is missing; the configured position below is
        // then used, as it is when the picture is not in the current group.
        if (const auto features = DynamicDataHelper::GetCurGroupFeaturePicDatas()) {
            const int place =
                PlaceIn(*features, picName, [](const std::shared_ptr<PictureData>& p) {
                    return p ? p->nameID : std::string();
                });
            if (place > 0) {
                // Feature pictures get the middle number of each group of three: places 1, 2 and 3
                // become 2, 5 and 8.
                return place * 3 - 1;
            }
        }
        // Works from the class's configured index instead of the picture's place: index 5 gives (5
        // - 2) * 3 - 1 = 8.
        return (GetPicClassConfigIndex(picClassName) - 2) * 3 - 1;
    }
    int row = 0;
    if (IsThemeType(picClassName)) {
        const auto themes = GetAllThemeClass();
        // The row is the 1-based place of the theme in the full theme list, found by name. Packs
        // are counted the same way in their own list.
        row = themes ? PlaceIn(*themes, picClassName, [](const ThemeClass& c) { return c.name; })
                     : -1;
    } else if (IsPackType(picClassName)) {
        const auto packs = GetAllPacksClass();
        row = packs ? PlaceIn(*packs, picClassName, [](const PackClass& c) { return c.name; }) : -1;
    } else {
        // Ordinary classes take their row from the catalogue's configuration, less 2, so index 5
        // stands for row 3.
        row = GetPicClassConfigIndex(picClassName) - 2;
    }
    // The second theme and its fourth picture give 2 * 3 + 4 = 10. The place is not limited to 3,
    // so a long class runs on into the numbers of the following rows.
    return row * 3 + PlaceInClass(picClassName, picName);
}

// ---- dynamic content -----------------------------------------------------------------------

void DynamicDataHelper::LoadEventData(const std::function<void()>& onFinish) {}

void DynamicDataHelper::LoadChristmasData(const std::function<void()>& onFinish) {}

const std::optional<EventConfigData>* DynamicDataHelper::GetAllEventConfig() {
    FD::DynamicDataManager* manager = DynamicManager();
    // Null means that there is no manager, while a pointer to an empty optional means that the
    // manager is there without event data. Callers have to test both before reading.
    return manager != nullptr ? &manager->eventDataProxy().GetData() : nullptr;
}

const EventConfig* DynamicDataHelper::GetEventConfig(const std::string& eventId) {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->eventDataProxy().GetEventConfig(eventId) : nullptr;
}

void DynamicDataHelper::LoadWebFeaturePictureData(std::function<void()> onFinish) {
    // Without the manager the callback is dropped and does not run, so a caller should not leave
    // the interface waiting for it alone.
    if (FD::DynamicDataManager* manager = DynamicManager()) {
        manager->webFeaturePicDataProxy().LoadWithFinishCallback(std::move(onFinish));
    }
}

// The pictures of the group now on show, which GetPicIndexWithEvent searches for a feature
// picture's place. An empty list comes from the proxy; none means that there is no manager.
std::optional<std::vector<std::shared_ptr<PictureData>>>
DynamicDataHelper::GetCurGroupFeaturePicDatas() {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? Some(manager->webFeaturePicDataProxy().GetCurGroupPicDatas())
                              : std::nullopt;
}

std::optional<std::vector<std::shared_ptr<PictureData>>>
DynamicDataHelper::GetNextGroupFeaturePicDatas() {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? Some(manager->webFeaturePicDataProxy().GetNextGroupPicDatas())
                              : std::nullopt;
}

void DynamicDataHelper::AddFeatureToPicture(const std::vector<std::string>& pics,
                                            FeatureType type) {
    if (FD::DynamicDataManager* manager = DynamicManager()) {
        manager->webFeaturePicDataProxy().AddFeatureToPicture(pics, type);
    }
}

void DynamicDataHelper::AddFeaturePicture(const std::string& picName) {
    if (FD::DynamicDataManager* manager = DynamicManager()) {
        manager->webFeaturePicDataProxy().AddPicture(picName);
    }
}

int DynamicDataHelper::GetFeaturePicViewCount() {
    return FD::WebFeaturePicDataProxy::PicCountOfSingleFeatureType * 3;
}

std::string DynamicDataHelper::GetSpecialClassName() {
    // This is the constant that GetPicIndexWithEvent compares with, so a picture opened under this
    // class name takes the feature branch there.
    return FD::WebFeaturePicDataProxy::PictureTypeName;
}

std::pair<DateTime, DateTime> DynamicDataHelper::GetChristmasDateRange() {
    FD::DynamicDataManager* manager = DynamicManager();
    if (manager == nullptr) {
        // Without the manager the range lies about a thousand years ahead, so a present date falls
        // before its start and a test against the range finds the event closed. Callers get a
        // valid pair of dates and need no special case.
        return {DateTime::Make(3008, 1, 1), DateTime::Make(3108, 1, 1)};
    }
    const auto& proxy = manager->christmasDataProxy();
    return {proxy.StartDate(), proxy.EndDate()};
}

std::optional<std::string> DynamicDataHelper::GetChristmasMetaDataStr(int id) {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasMetaDataStr(id)
                              : std::nullopt;
}

const std::vector<ChristmasConfig>* DynamicDataHelper::GetAllChristmasConfig() {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->christmasDataProxy().GetAllChristmasConfig() : nullptr;
}

const ChristmasConfig* DynamicDataHelper::GetChristmasConfig(const std::string& configID) {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasConfig(configID)
                              : nullptr;
}

const ChristmasConfig* DynamicDataHelper::GetChristmasConfig_FromPic(const std::string& picNameID) {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasConfig_FromPic(picNameID)
                              : nullptr;
}

// Also the last source that GetGenericPicData tries, after the catalogue and the calendar.
std::shared_ptr<ChristmasPicConfig> DynamicDataHelper::GetChristmasPic(
    const std::string& picNameID) {
    FD::DynamicDataManager* manager = DynamicManager();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasPic(picNameID) : nullptr;
}

bool DynamicDataHelper::CanUnlockChristmasConfig(const std::string& configID) {
    FD::DynamicDataManager* manager = DynamicManager();
    // The proxy decides whether the entry can be unlocked; with no manager the answer is false, so
    // it stays locked.
    return manager != nullptr && manager->christmasDataProxy().CanUnlockChristmasConfig(configID);
}

// Asks the general lookup and then the record's own type. An id that the catalogue or the calendar
// also knows is judged by that earlier record, even when a Christmas picture has the same id; an
// unknown id gives false.
bool DynamicDataHelper::CheckPicIsChristmasPic(const std::string& picNameID) {
    const auto pic = DataHelper::GetGenericPicData(picNameID);
    return pic != nullptr && pic->GetPicDataType() == PicDataType::Christmas;
}

}  // namespace Tintwork
