#pragma once
// The typed records of the configuration document and of the content built on it: what the
// configuration parser produces (TotalConfigData and its rows), the records the dynamic-content
// readers fill, and a few list and view records of the catalogue and the interface.
//
// Texts that a table may leave out are empty strings here; where "none" and "empty" differ for
// a caller (extra classes, event picture lists) the field is optional.
#include "DateTime.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConfigEnums.h"

namespace Tintwork {

// Selects the content-server folder of a picture's files.
enum class PicDataType : int32_t { Normal = 0, Daily = 1, Christmas = 2 };

enum class PriceType : int32_t { free = 0, convertFree = 1, pencil = 4 };

enum class FeatureType : int32_t { feature = 0, hot = 1, like = 2, End = 3 };

enum class RandomConfigType : int32_t {
    inVaild = -1,
    sale = 0,
    spin = 1,
    catSeek = 2,
    catCoin = 3
};

// Every picture that can be painted.
class IPicData {
public:
    virtual ~IPicData() = default;
    virtual std::string GetPicNameID() const = 0;
    // Its picture data file is packed with the app.
    virtual bool GetIsLocal() const = 0;
    virtual PicDataType GetPicDataType() const = 0;
    virtual std::string GetClassName() const = 0;
    virtual bool IsEventPic() const = 0;
};

struct PicPayClass {
    PriceType type = PriceType::free;
    int32_t tokenNum = 0;  // pencils needed
};

class PictureData : public IPicData {
public:
    int32_t c_id = -1;
    int32_t c_order = -1;      // sort key of the catalogue lists, highest first
    int32_t c_all_order = -1;  // not read by anything
    int32_t c_room_number = 0;
    std::string nameID;
    std::string className;
    std::string c_valid_type;
    std::string c_anniversary;  // the interface theme the picture belongs to, or empty
    std::optional<std::vector<std::string>> extraClassNames;
    bool isLocal = true;
    // The earliest date until the validity words ask for dates.
    DateTime validDate;
    DateTime endDate;
    DateTime unLockDate;  // set by the catalogue, not by the parser
    int32_t validDateForPlayDays = 0;
    int32_t endDateForPlayDays = 0;
    std::vector<FeatureType> feature;
    std::vector<PicPayClass> PayInfoList;

    std::string GetPicNameID() const override { return nameID; }
    bool GetIsLocal() const override { return isLocal; }
    PicDataType GetPicDataType() const override { return PicDataType::Normal; }
    std::string GetClassName() const override { return className; }
    bool IsEventPic() const override { return className == "Special"; }

    // The first price entry of this type, or none.
    const PicPayClass* GetPicPayInfo(PriceType type) const;
    // Has a price and has not been bought.
    bool NeedPay() const;
    bool NeedPayWithToken() const;

    // Answers whether a picture has been bought; installed by the catalogue. Without it every
    // picture counts as not bought.
    static void SetIsBoughtCheck(std::function<bool(const std::string&)> check);
};

struct GlobalConfig {
    int32_t c_id = -1;
    std::string c_data;
};

struct CoverConfig {
    int32_t c_id = -1;
    std::string picNameID;
    std::string title;
    std::string content;
};

class DailyConfig : public IPicData {
public:
    int32_t c_id = -1;
    std::string picNameID;
    DateTime date = DateTime::FarFuture();  // the day the picture belongs to
    bool isLocal = true;

    std::string GetPicNameID() const override { return picNameID; }
    bool GetIsLocal() const override { return isLocal; }
    PicDataType GetPicDataType() const override { return PicDataType::Daily; }
    std::string GetClassName() const override { return "daily"; }
    bool IsEventPic() const override { return false; }
};

struct DailyRangeInfo {
    DateTime startDate;
    DateTime endDate;
};

struct ThemeConfig {
    int32_t c_id = -1;
    int32_t c_order = -1;
    std::string c_theme;  // the theme's name, also the class name of its pictures
    std::string c_title_page;
    std::string c_title_word;
    std::string c_description;
    std::string c_valid_type;
    int32_t c_valid_date_for_playDays = 0;
    int32_t c_end_date_for_playDays = 0;
    DateTime c_valid_date = DateTime::FarFuture();
    DateTime c_end_date = DateTime::FarFuture();
    PriceType c_price_type = PriceType::free;
    std::vector<std::string> c_pic;
};

struct PacksConfig {
    int32_t c_id = -1;
    int32_t c_order = -1;
    std::string c_packs;  // the pack's name, also the class name of its pictures
    std::string c_title_page;
    std::string c_description;
    std::string c_valid_type;
    int32_t c_valid_date_for_playDays = 0;
    int32_t c_end_date_for_playDays = 0;
    DateTime c_valid_date = DateTime::FarFuture();
    DateTime c_end_date = DateTime::FarFuture();
    PriceType c_price_type = PriceType::free;
    std::vector<std::string> c_pic;

    void AddPic(const std::string& pic) { c_pic.push_back(pic); }
};

struct DailyTaskConfig {
    int32_t c_id = -1;
    DailyMissionType c_type = DailyMissionType::login;
    std::string c_desc;
    int32_t c_value = -1;  // target amount
    DailyMissionLevel c_level = DailyMissionLevel::easy;
    int32_t c_activity = -1;
    std::vector<DailyTaskReward> c_reward;
};

struct RandomConfig {
    int32_t c_id = -1;
    RandomConfigType type = RandomConfigType::inVaild;
    int32_t c_rate = -1;  // cumulative weight
    float c_param1 = 0;
    float c_param2 = 0;
};

struct GuidePicConfig {
    std::string c_class;
    std::string c_name;  // picture id
};

struct UITheamConfig {
    std::string type;  // the interface theme's name
    DateTime valid_date = DateTime::FarFuture();
    DateTime end_date = DateTime::FarFuture();
    std::string banner;
    std::string event_desc;
    engine::Color background{1, 1, 1, 1};
    std::string menu;
    std::string frame;
    std::string subscript;
    std::string pic_desc;
};

struct LanguageData {
    std::string id;
    std::string c_english;
    std::string c_chinese_simple;
    std::string c_chinese_traditional;
    std::string c_german;
    std::string c_spanish;
    std::string c_french;
    std::string c_hindi;
    std::string c_italian;
    std::string c_japanese;
    std::string c_korean;
    std::string c_portuguese;
    std::string c_russian;
    std::string c_swedish;
    std::string c_thai;
    std::string c_turkish;
    std::string c_vietnamese;
};

// The configuration tables in use, chosen once at start-up.
struct TotalConfigData {
    std::vector<std::shared_ptr<PictureData>> picDatas;
    std::optional<std::vector<std::shared_ptr<PictureData>>> eventPicDatas;  // never filled
    std::vector<GlobalConfig> globalDatas;
    std::vector<CoverConfig> coverDatas;
    std::vector<std::shared_ptr<DailyConfig>> dailyDatas;
    std::vector<ThemeConfig> themeDatas;
    std::vector<PacksConfig> packsDatas;
    std::vector<DailyTaskConfig> dailyTaskDatas;
    std::optional<std::vector<RandomConfig>> randomDatas;  // none without a "RandomConfig" table
    std::vector<GuidePicConfig> GuidePicDatas;
    std::vector<UITheamConfig> UITheamDatas;
    std::vector<LanguageData> languageDatas;
};

// ---- Records of the catalogue and the interface ----

struct PictureClass {
    std::string name;
    bool isAll = false;
    bool isLoaded = true;
};

struct PicData {
    std::string name;  // picture id
};

struct UIPictureData {
    UIPictureData(std::shared_ptr<PictureData> picture, std::string className)
        : pictureData(std::move(picture)), uiPicClassName(std::move(className)) {}
    std::shared_ptr<PictureData> pictureData;
    std::string uiPicClassName;
};

struct ThemeClass {
    std::string name;
    std::string titleName;
    int32_t order = 0;
    PriceType priceType = PriceType::free;
};

struct PackClass {
    std::string name;
    std::string titleImageName;
    int32_t order = 0;
};

struct MainViewItemInfo {
    std::string nameId;
    bool isFb = false;
};

struct WebFeaturePicData {
    std::vector<std::string> picName;
};

// ---- Records of the dynamic content ----

struct EventConfig {
    std::string c_Eventid;
    int32_t c_order = -1;
    std::string c_type;
    DateTime c_valid_date = DateTime::Epoch();
    DateTime c_end_date = DateTime::FarFuture();
    std::string c_title;
    std::string c_content;
    std::string c_title_pic;
    std::string c_link;
    std::optional<std::vector<std::string>> c_event_pic;
    bool c_isVisible = true;
};

struct EventConfigData {
    std::vector<EventConfig> configs;
};

struct ChristmasConfig {
    int32_t c_id = -1;
    int32_t c_order = -1;
    std::string configID;
    std::optional<std::vector<std::string>> picNameIDs;
    std::string configClass;
    std::optional<std::vector<std::string>> collections;  // items collected while painting
    std::optional<std::vector<std::string>> keys;         // items needed to unlock
    DateTime validDate = DateTime::Epoch();
    DateTime endDate = DateTime::FarFuture();
};

class ChristmasPicConfig : public IPicData {
public:
    int32_t c_id = -1;
    int32_t c_order = -1;
    std::string picNameID;
    std::string picClassName;

    std::string GetPicNameID() const override { return picNameID; }
    bool GetIsLocal() const override { return false; }
    PicDataType GetPicDataType() const override { return PicDataType::Christmas; }
    std::string GetClassName() const override { return picClassName; }
    bool IsEventPic() const override { return false; }
};

struct ChristmasMetaData {
    int32_t c_id = -1;
    std::string c_text;
};

struct ChristmasConfigData {
    std::vector<ChristmasConfig> configs;
    std::vector<std::shared_ptr<ChristmasPicConfig>> pics;
    std::vector<ChristmasMetaData> metaDatas;
};

enum class ChristmasActivityStatus : int32_t { UnOpen = 0, CommingSoon = 1, Open = 2, Close = 3 };
enum class ChristmasActivityPictureStatus : int32_t { Lock = 0, UnLock = 1, Get = 2 };

struct ChristmasActivityPicData {
    std::string configId;
    std::string picName;
    std::vector<std::string> unLockImgName;
    ChristmasActivityPictureStatus picStatus = ChristmasActivityPictureStatus::Lock;
};

struct ChristmasActivityData {
    std::string id;
    std::string title;
    int64_t surplusTime = 0;  // seconds left
    ChristmasActivityStatus activityStatus = ChristmasActivityStatus::UnOpen;
    std::vector<ChristmasActivityPicData> pictures;
};

}  // namespace Tintwork
