#pragma once
// Typed access to the host's preferences store, and the table of every preference key of the
// game. A bool is stored as the integer 1 or 0 and reads as true only when it equals exactly 1.
// Values are visible to later reads at once; Save makes them durable and reports a failed flush.
#include <cstdint>
#include <string>

namespace Game {

class GamePrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // false, with an error line, when the store could not be written
    static bool Save();
};

// Every preference key of the game, so that all readers and writers use the same text.
namespace PrefKeys {
// player settings (bool)
inline constexpr const char* IsAutoSwitchColor = "IsAutoSwitchColor";
inline constexpr const char* IsHideColoredPicture = "IsHideColoredPicture";
inline constexpr const char* IsHideFinishedColorBlock = "IsHideFinishedColorBlock";
inline constexpr const char* IsVibration = "IsVibration";
inline constexpr const char* IsPlayParticle = "IsPlayParticle";
inline constexpr const char* IsPlaySound = "IsPlaySound";
// save copies (text)
inline constexpr const char* PlayerSaveData = "__PlayerSaveData";
inline constexpr const char* SpeGlSaveData = "__SpeGlSaveData";
// global counters
inline constexpr const char* HasAlreadyGetHintAward_NewUser = "_hasAlreadyGetHintAward_NewUser";
inline constexpr const char* LastPaintingPicNameID_OnQuit = "_lastPaintingPicNameID_OnQuit";
inline constexpr const char* ActiveDayCount = "active_day_count";
inline constexpr const char* ActiveDateCount = "active_date_count";
inline constexpr const char* LastLoginTime = "last_login_time";
inline constexpr const char* LastOpenRewardTime = "last_openReward_time";
inline constexpr const char* LastLoginGameVersion = "last_Login_GameVersion";
inline constexpr const char* UserRegisterDate = "user_register_date";
inline constexpr const char* HideDebugFlag = "hide_debug_flag";
// game flow and rating
inline constexpr const char* FinishPicCount = "FinishPicCount";
inline constexpr const char* CommentStarCount = "CommentStarCount";
inline constexpr const char* EventHasSendAccountId = "event_HasSendAccountId";
// tutorial
inline constexpr const char* GuideHadInitGuideKey = "guide_hadInitGuideKey";
inline constexpr const char* GuideEnterGameFirstTime = "guide_entenGameFristTime";
inline constexpr const char* GuidePaintOne = "guide_PaintOne";
inline constexpr const char* GuideCompletePaintOne = "guide_CompletePaintOne";
inline constexpr const char* GuideFinishPaint = "guide_FinishPaint";
inline constexpr const char* GuideUseHelp = "guide_UseHelp";
inline constexpr const char* GuideUsePaintPot = "guide_UsePaintPot";
inline constexpr const char* GuideCurEventIdx = "guide_CurEventIdx";
// platform
inline constexpr const char* HadGetNewUserPic = "HadGetNewUserPic";
inline constexpr const char* AdBackDuration = "_AD_BackDuration";
inline constexpr int AdBackDurationDefault = 999999999;
inline constexpr const char* EventPaintPicIndex = "event_PaintPicIndex";
inline constexpr const char* PlayerLibraryState = "PlayerLibraryState";
// painting and screens
inline constexpr const char* PaintingPicture = "PaintingPicture";
inline constexpr const char* Filled = "Filled";
inline constexpr const char* IsRemindWatchAd = "IsRemindWatchAd";
inline constexpr const char* ClickedFBEventIds = "ClickedFBEventIds";
inline constexpr const char* OldActivityCount = "OldActivityCount";
inline constexpr const char* FBActivityCount = "FBActivityCount";
inline constexpr const char* IsHadClickNewActivity = "IsHadClickNewActivity";
inline constexpr const char* IsHadClickNewDaily = "IsHadClickNewDaily";
// catalogue state (text)
inline constexpr const char* ThemeState = "PTHEMESTATE";
inline constexpr const char* PackState = "PREPACKSTATE";
inline constexpr const char* PicMetaState = "_pic_meta_state";
inline constexpr const char* PicBoughtKey = "picBoughtKey";
}  // namespace PrefKeys

}  // namespace Game

namespace Tintwork::FD {

enum class PlayerSettingType : int32_t {
    auto_switch = 0,
    hide_colored = 1,
    hide_number = 2,
    shake_switch = 3,
    tap_effect = 4,
    music = 5,
};

// The preference key of a setting; "" for a value outside 0..5.
const char* PlayerSettingKey(PlayerSettingType type);
// The value of a setting whose key is missing: on for every setting but hide_colored.
bool PlayerSettingDefault(PlayerSettingType type);

}  // namespace Tintwork::FD
