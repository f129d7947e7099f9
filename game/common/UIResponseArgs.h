#pragma once
// Payload records of the interface events (`UIResponse`, `UIResponse_KW`) and the small
// records of the same family. Fields a raiser does not set keep their defaults: false, 0,
// the first enumerator, empty texts, no callback, no object.
//
// Callbacks inside a record (`onPlayVideo`, `onResultReply`, `onFinish`) may be empty; a
// handler calls one only when it is set. Scene objects are held by weak handle because a
// record may be kept (see `UIResponse::clickPaintedArgs`) after the object is gone.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "HubEnums.h"

namespace engine {
class GameObject;
}

namespace Tintwork {

struct EventConfig;
namespace UI {
class ChristmasPictureItem;
}

// What a picture cell of a list tells the hub when it is tapped; thumbnails implement it.
class IPictureCell {
public:
    virtual ~IPictureCell() = default;
    virtual engine::Vector3 GetImageWorldPosition() const = 0;
    virtual std::string GetPicNameID() const = 0;
    virtual engine::GameObject* GetCellGameObject() const = 0;
};

// ---- UIResponse --------------------------------------------------------------------------

struct ClickBackMenueArgs {
    bool isFinsh = false;
    bool picName = false;
};

struct ClickColorBlockArgs {
    bool isRepeat = false;
    int groudId = 0;
};

struct ClickColorBlock_OrginArgs {
    int groudId = 0;
    bool isRefreshItemPos = false;
    bool isInit = false;
};

struct EnterTintworkArgs {
    enum class EnterGameType {
        Normal = 0,
        Recover = 1,  // resume from local data only
        NewUserEnter = 2,
    };
    std::string nameId;  // the picture id
    bool isTopBanner = false;
    bool canShowInterstitialAD = true;
    PaintStartFrom paintStartFrom = PaintStartFrom::Gallery;
    EnterGameType enterGameType = EnterGameType::Normal;
    std::string picClassName;
};

struct ClickMenueArgs {
    std::string msg;
    std::string menueName;
};

struct ClickRePaintArgs {
    bool isInGame = false;
    std::string nameId;
};

struct RefreshViewDataArgs {
    RefreshViewName refreshViewName = RefreshViewName::topbanner;
};

struct ClickHelpGameArgs {
    bool inGuide = false;
    int groupId = 0;
    std::function<void(bool)> onPlayVideo;
};

struct ClickHelpGameAdHintArgs {
    int groupId = 0;
    std::function<void(bool)> onPlayVideo;
};

// The record of the last tapped picture. Built from the tapped cell, or without one.
struct ClickPaintedArgs {
    ClickPaintedArgs() = default;
    // With a cell: its image's world position, its picture id and its scene object.
    // fromViewName is always the given name; activityType stays normal.
    ClickPaintedArgs(const IPictureCell* cell, std::string viewName);

    engine::Vector3 pos;
    std::string nameId;
    engine::WeakRef<engine::GameObject> go;
    ActivityType activityType = ActivityType::normal;
    std::string fromViewName;
};

struct ClickChooseMenueArgs {
    std::string chooseMsg;
};

struct UIDataInitFinishArgs {};

struct ClickBottomMenueArgs {
    int munueIndex = 0;
};

struct ClickDetailBtnArgs {
    std::string picName;
    ClickDetailBtnName clickDetailBtnName = ClickDetailBtnName::clickClose;
};

struct ClickFinshBtnArgs {
    std::string picNameID;
    ClickFinshBtnName clickFinshBtnName = ClickFinshBtnName::clickSave;
};

struct ClickDeleteMyPaintArgs {
    std::string picName;
};

struct ClickResetEventArgs {};

// The hearer answers through onResultReply, which may be empty.
struct LoadingViewClickBackBtnArgs {
    std::string picNameID;
    std::function<void(bool)> onResultReply;
};

struct EnterGameLoadPicFaildArgs {};

struct LoadingPicArgs {};

struct ClickRetryBtnArgs {
    ClickRetryBtnName clickRetryBtnName = ClickRetryBtnName::tryAgain;
};

// The replay of a picture ended (or could not play).
struct PaintPlaybackHelperPlayFinishArgs {
    std::string picId;
};

struct ClickMyViewMenuArgs {
    int lastIndex = 0;
    int nowIndex = 0;
};

struct ClickFbActivityItemArgs {
    std::string eventId;
};

struct HaveDiffenerceActivityArgs {
    bool isHave = false;
};

struct HaveDiffenerceDailyPicArgs {
    bool isHave = false;
};

struct ClickPictureArgs {
    std::string picName;
    bool isTopBanner = false;
    std::string topBannerTitle;
};

struct DetailViewShowArgs {
    std::string picName;
    bool isTopBanner = false;
    std::string topBannerTitle;
};

struct PackItemClickArgs {
    std::string packName;
    bool tagNewActive = false;
};

struct TokenPurchaseProductArgs {
    ProductType type = ProductType::theme;
    int id = 0;
    int tokenNum = 0;
    TokenType tokenType = TokenType::pencil;
    std::string nameId;
    bool isSale = false;
};

struct ReLoadDataGalleryListArgs {};

struct CurGuideArgs {
    Guide::GuideStepEnum curType = Guide::GuideStepEnum::inVaild;
};

struct RefreshAlldataArgs {
    std::string nameId;
};

// A value record.
struct ScrollRectValueChangeArgs {
    float value = 0;
    float scrollviewValue = 0;
    std::string childName;
};

struct PreDataInitStart {};

struct HideFinishedImg {
    bool isHide = false;
};

struct ClickSettingEventsArgs {
    SettingType settingType = SettingType::hideFinishedPic;
    bool switchStatus = false;
};

// ---- UIResponse_KW -----------------------------------------------------------------------

struct PopVideoClickAdArgs {
    std::function<void(bool)> onPlayVideo;
};

struct PopVideoClickArgs {
    SpecialPaintType specialPaintType = SpecialPaintType::none;
};

struct PopVideoHideArgs {
    PopVideoHideReason reason = PopVideoHideReason::None;
};

struct PopVideoTimerEndArgs {
    int unUseCount = 0;
};

// activityReward is lent for the raise; it belongs to the event feed's data.
struct ActivityRewardGetBtnClickArgs {
    const EventConfig* activityReward = nullptr;
};

struct ActivityPictureEnterArgs {
    std::string nameId;
    engine::Vector3 pos;
    engine::WeakRef<engine::GameObject> go;
    ActivityPictureType picType = ActivityPictureType::Christmas;
};

struct ActivityPictureResumeArgs {
    std::string nameId;
    engine::Vector3 pos;
    engine::WeakRef<engine::GameObject> go;
    ActivityPictureType picType = ActivityPictureType::Christmas;
};

struct FinishLoadChristmasActivityConfigArgs {
    bool isFinish = false;
};

struct DoUnLockActivityPictureAnimationArgs {
    engine::WeakRef<UI::ChristmasPictureItem> item;
    std::function<void()> onFinish;
};

struct UnLockActivityPictureArgs {
    std::string nameId;
    std::string configId;
    ActivityPictureType picType = ActivityPictureType::Christmas;
};

struct HideColoredPictureClickArgs {
    bool isHide = false;
};

struct HideColoredBlockClickArgs {
    bool isHide = false;
};

struct ThemeItemClickArgs {
    std::string themeName;
    bool tagNewActive = false;
};

struct PicClassItemClickArgs {
    std::string picClassName;
};

struct BottomMenuClickArgs {
    int menuIndex = 0;
};

struct TaskCompleteArgs {
    int taskId = 0;
};

struct ActivityRewardArgs {
    int activityValue = 0;
    int multiples = 0;
};

// ---- Records of the family that are not payloads -----------------------------------------

// The seasonal event the home screen shows (held in `UIResponse::activityClass`).
struct ActivityClass {
    ActivityName activityName = ActivityName::christmas;
};

// Show data of the unlock tip popup.
struct Panel_UnLockPictureTip_ShowData {
    std::vector<std::string> unLockImgName;
};

// One daily-task analytics record.
struct RecordDailyTaskArgs {
    DailyTaskType m_type = DailyTaskType::show;
    std::string m_eventType;
    int m_eventId = 0;
    std::string m_level;
    int m_activityDays = 0;
};

}  // namespace Tintwork
