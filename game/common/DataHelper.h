#pragma once
// The facade through which the interface, the game flow and the painting view reach the data
// layer. Each operation checks that the owning manager exists (without creating it), makes one
// call on the proper proxy, and otherwise answers a fixed neutral value (none, false, 0, -1, the
// empty text, the device's local time or white), so callers can ask before start-up has loaded
// the data or after the managers are gone. Pointers handed out belong to the proxies and stay
// valid until their lists change. Main thread only.
//
// The header is reached from every layer: it names the records it hands out and declares the
// rest, so including it pulls in no proxy, manager or save header.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "data/config/LanguageType.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace Tintwork {

struct ActivityRewardBox;
struct GameMission;
struct MyPictureInfo;
struct SalePictureInfo;
struct TokenPurchaseProductArgs;
namespace FD {
enum class PlayerSettingType : int32_t;
enum class UiTheamUIType : int32_t;
}  // namespace FD

class DataHelper {
public:
    // ---- player data (none / -1 / false / 0 without the data manager) ----------------------
    static int GetAwardHintCount();
    // Kept at 0 or more; raises the hint-count event when it changes.
    static void SetAwardHintCount(int count);
    static int GetPopVideoCount();
    // The pictures the lists show, newest first; none without the manager.
    static std::optional<std::vector<MyPictureInfo*>> GetAllMyPic();
    static MyPictureInfo* GetOnePicInMyPic(const std::string& picId);
    static bool IsPictureHasPainted(const std::string& picNameID);
    static bool IsPictureHasFinished(const std::string& picNameID);
    // Deletes the progress file and painted images always, then the save entry and the cached
    // textures where their managers exist.
    static void DeletePicSaveData(const std::string& picNameID);
    static bool IsEventIdHasCollected(const std::string& eventId);
    static std::optional<std::vector<std::string>> GetAllCollectedEventIds();
    static std::optional<std::vector<std::string>> GetAllCollectedEventPicIDs();
    static std::vector<std::string>* player_GetAllChristmasCollections();
    // False for an empty name.
    static bool player_IsChristmasCollectionsHasGet(const std::string& collectionName);
    static const std::vector<std::string>* player_GetChristmasCollections(
        const std::string& christmasConfigID);
    static bool player_IsChristmasEventHasGet(const std::string& christmasConfigID);
    static int GetADCatCount();
    static void ADCatCount_Add_One();

    // ---- daily tasks -------------------------------------------------------------------
    static std::optional<std::vector<GameMission*>> GetCurMission();
    static int GetMissionCount(DailyMissionType type);
    static int GetMissionIndexOfTaskType(int id);
    static std::optional<std::vector<ActivityRewardBox>>* GetActivityRewardList();
    static int GetCurActivity();
    static std::optional<std::vector<SalePictureInfo>>* GetSalePictureList();
    static const SalePictureInfo* GetSalePicture(const std::string& picName);

    // ---- settings: the default without the manager (on, except hide_colored) -------------
    static bool GetPlayerSetting(FD::PlayerSettingType settingType);
    static void SetPlayerSetting(FD::PlayerSettingType settingType, bool status);

    // ---- content -----------------------------------------------------------------------
    static std::string GetLocalizationText(const std::string& key);
    static LanguageType GetCurrentLanguage();
    // Today at 00:00 / the exact instant by the network clock; the device's local now without.
    static DateTime GetNowTime();
    static DateTime GetNowTimeExactly();
    // The entry's text with every backslash-n made a line break; empty for an entry without
    // text; none without the entry.
    static std::optional<std::string> GetGlobalConfigStr(int id);

    static int GetPicClassConfigIndex(const std::string& picClassName);
    static std::optional<std::vector<std::shared_ptr<PictureData>>> GetPicDatas(
        const std::string& picClassName);
    static std::vector<PictureClass>* GetAllPicClass();
    static PictureClass* GetPicClass(const std::string& picClassName);
    static PictureClass* GetPicClass(int index);
    static void SetPicClassLoadStatus(bool isLoaded, const std::string& picClassName);
    static std::shared_ptr<PictureData> GetPicData(const std::string& picNameID);
    static std::optional<std::vector<std::shared_ptr<PictureData>>> GetPicsNeedPayWithToken();
    static bool IsPictureHasNewFlag(const std::string& picNameID);
    static bool IsBuyPicByName(const std::string& picName);

    static bool IsThemeType(const std::string& name);
    static std::optional<std::vector<ThemeClass>> GetAllThemeClass();
    static int GetThemeIndex(const std::string& name);
    static const ThemeConfig* GetThemeConfig(int id);
    static std::optional<std::vector<PicData>> GetThemePicturesData(int themeId);
    static std::optional<std::vector<int32_t>> GetAllThemesConfigId(bool needPay);
    static bool IsThemeHasNewFlag(const std::string& themeName);

    static bool IsPackType(const std::string& name);
    static std::optional<std::vector<PackClass>> GetAllPacksClass();
    static int GetPackIndex(const std::string& name);
    static const PacksConfig* GetPackConfig(int id);
    static std::optional<std::vector<PicData>> GetPackPicturesData(int packId);
    static std::optional<std::vector<int32_t>> GetAllPacksConfigId(bool needPay);
    static bool IsPackHaseNewFlag(const std::string& packName);
    static bool IsBuyPackById(int id);
    static bool IsBuyThemeById(int id);

    static std::optional<std::string> GetGuidePic(const std::string& className);
    static std::optional<std::string> GetGuidePicDefault();
    static std::shared_ptr<const std::vector<CoverConfig>> GetTodayCoverList();
    static std::shared_ptr<DailyConfig> GetDailyData(const DateTime& date);
    static std::shared_ptr<DailyConfig> GetDailyData(const std::string& picNameID);
    static std::optional<DailyRangeInfo> GetDailyRange();
    static bool IsDailyPictureHasFinished(const DateTime& date);
    static std::shared_ptr<std::vector<RandomConfig>> GetRandomConfigs(RandomConfigType key,
                                                                       bool isClone);
    static std::optional<RandomConfig> RandomOneConfig(RandomConfigType key);

    // Any picture's common record: catalogue, else daily, else seasonal event; none otherwise.
    static std::shared_ptr<IPicData> GetGenericPicData(const std::string& picNameID);
    // Calls the action at once with true; loads nothing.
    static void LoadPicSaveDataIfNotExist(const std::string& picName,
                                          const std::function<void(bool)>& action);
    static void TestCmd_DelAllVykClientKey() {}

    // ---- pencil tokens -----------------------------------------------------------------
    static int GetToken(TokenType type);
    static bool SetToken(TokenType type, int num);
    static bool AddToken(TokenType type, int addNum);
    // Pays a one-time reward under its key: a key paid before pays nothing again and answers
    // true; false (nothing paid) when the payment could not be stored or there is no wallet.
    static bool AddTokenOnce(const std::string& grantKey, TokenType type, int addNum);
    static int GetToken(PriceType type);
    static bool SetToken(PriceType type, int num);
    static std::optional<std::string> GetTokenIconName(TokenType type);
    static std::string GetTokenShowStr(TokenType type);
    // Raises the unlock request for the wallet when it has subscribers.
    static void RequestTokenBuyProduct(const TokenPurchaseProductArgs& args);

    // ---- interface themes (neutral also when the theme proxy is missing) -------------------
    static bool IsInUITheam();
    static bool IsPicInUITheam(const std::string& uiTheamName);
    static std::optional<std::string> GetCurUiTheamName();
    static std::optional<std::string> GetCurUiTheamDes();
    static engine::Color GetCurUITheamBGColor();
    static engine::RectTransform* GetCurUITheamPrefabTrans(FD::UiTheamUIType type);
    static std::shared_ptr<engine::Sprite> GetCurUITheamSprite(FD::UiTheamUIType type);
    static engine::RectTransform* GetUITheamPrefabTrans(const std::string& uiTheamName,
                                                        FD::UiTheamUIType type);
    static std::shared_ptr<engine::Sprite> GetUITheamSprite(const std::string& uiTheamName,
                                                            FD::UiTheamUIType type);
    static std::optional<std::string> GetPicUiTheamDesEnter(const std::string& uiTheamName,
                                                            const std::string& picName);
    static std::optional<std::string> GetPicUiTheamDesFinish(const std::string& uiTheamName,
                                                             const std::string& picName);

    // ---- logic of its own --------------------------------------------------------------
    // The global click cool-down shared by thumbnails, "more" buttons and covers: false when
    // less than 0.5 s of game time passed since the last accepted click; otherwise records
    // this one and answers true.
    static bool CheckAndSetClickGolalCD();
    static constexpr float globalClickCD = 0.5f;
    // Decimal text below 1000; above, one decimal cut (never rounded up) with K, M or B.
    static std::string ConverIntToKMBStr(int num);
    // The picture's place in the gallery for analytics (row x 3 + column); -1 for an empty
    // text.
    static int GetPicIndexWithEvent(const std::string& picClassName, const std::string& picName);

    // For tests: forgets the last accepted click.
    static void ResetClickCoolDownForTests() { s_lastGlobalClickTime.reset(); }

private:
    static inline std::optional<double> s_lastGlobalClickTime;
};

class DynamicDataHelper {
public:
    // Neither load starts anything nor calls onFinish: their data are loaded nowhere.
    static void LoadEventData(const std::function<void()>& onFinish);
    static void LoadChristmasData(const std::function<void()>& onFinish);
    static const std::optional<EventConfigData>* GetAllEventConfig();
    static const EventConfig* GetEventConfig(const std::string& eventId);

    // Loads the feature list and calls onFinish when done; without the manager nothing runs.
    static void LoadWebFeaturePictureData(std::function<void()> onFinish);
    static std::optional<std::vector<std::shared_ptr<PictureData>>> GetCurGroupFeaturePicDatas();
    static std::optional<std::vector<std::shared_ptr<PictureData>>> GetNextGroupFeaturePicDatas();
    static void AddFeatureToPicture(const std::vector<std::string>& pics, FeatureType type);
    static void AddFeaturePicture(const std::string& picName);
    static int GetFeaturePicViewCount();
    static std::string GetSpecialClassName();

    // Start and end of the seasonal event; 3008-01-01 and 3108-01-01 without the manager.
    static std::pair<DateTime, DateTime> GetChristmasDateRange();
    static std::optional<std::string> GetChristmasMetaDataStr(int id);
    static const std::vector<ChristmasConfig>* GetAllChristmasConfig();
    static const ChristmasConfig* GetChristmasConfig(const std::string& configID);
    // The first event day listing the picture, or none (also without the dynamic manager).
    static const ChristmasConfig* GetChristmasConfig_FromPic(const std::string& picNameID);
    static std::shared_ptr<ChristmasPicConfig> GetChristmasPic(const std::string& picNameID);
    static bool CanUnlockChristmasConfig(const std::string& configID);
    static bool CheckPicIsChristmasPic(const std::string& picNameID);
};

}  // namespace Tintwork
