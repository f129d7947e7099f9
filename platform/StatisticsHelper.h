#pragma once
// The analytics facade: every event of the game is a name and a table of named parameters
// (texts, integers and numbers, kept in the order they are added), handed to the native
// bridge's SendFlurryEvent; user properties go to its SendProperty. Enumeration values travel
// as their names. Without a bridge (before start-up, after shutdown) nothing is sent.
// Main thread only.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "data/config/ConfigRecords.h"
#include "game/common/GamePrefs.h"
#include "game/common/HubEnums.h"
#include "game/common/UIResponseArgs.h"
#include "platform/SDKDefine.h"

namespace Tintwork {

enum class ItemUseType { position = 0, bucket = 1, bucket_cancel = 2 };

class StatisticsHelper {
public:
    // Painting-screen features reported by "Image_click".
    enum class FeatureType {
        shrink = 0,         // the view was reset
        pos_btnClick = 1,   // the hint-video button
        pos = 2,            // a hint video paid out
        pos2_pop = 3,       // the paint-pot video offer was shown
        pos2_btnClick = 4,  // its button
        pos2 = 5,           // its video paid out
    };
    // How a player paints, judged from the share of painted areas in completed colours.
    enum class PaintHabit { color = 0, shape = 1, other = 2 };
    using PaintStartFrom = Tintwork::PaintStartFrom;
    enum class LibraryOp { click = 0, show = 1 };
    enum class PicClassType { common = 0, theme = 1, packs = 2 };
    enum class PicConvertType { show = 0, convert = 1, convert_sale = 2, pay = 3 };
    enum class PicDetailPanelBtnType { Open = 0, Continue, Restart, Close, Share, Delete };
    enum class CatSeekType { show = 0, click = 1, reward = 2 };
    enum class BottomMenuType { Gallery = 0, My = 1, Daily = 2 };
    enum class EnterType { app = 0, push = 1, back = 2 };
    enum class GuideEventType { enter = 0, tap1, tap2, finish, tips, bucket };
    enum class FestivalType { christmas = 0 };
    enum class FestivalOpType { enter = 0, click = 1, locked = 2, check = 3 };
    enum class DownloadType { Success = 0, Failed = 1, Abort = 2 };
    enum class TopBannerOpType { show = 0, click = 1 };
    enum class SettingType {
        auto_switch = 0,
        hide_colored,
        hide_number,
        shake_switch,
        tap_effect,
        music,
        menu,
        contact,
    };
    enum class SettingOp { On = 0, Off = 1 };

    // Today's category-show count: Key is the day text, "_" and the category name.
    struct LibraryState {
        std::string Key;
        int Num = 0;
    };

    using Value = SDK::EventValue;
    using Param = std::pair<std::string, Value>;
    using Params = SDK::EventParams;
    using PropertyType = SDK::SDKPropertyType;

    // Where events and properties go instead of the bridge (tests); none restores the bridge.
    using Sink = std::function<void(const std::string& eventName, const Params& params)>;
    static void SetSink(Sink sink);
    using PropertySink =
        std::function<void(const std::string& key, const std::string& value, PropertyType type)>;
    static void SetPropertySink(PropertySink sink);
    // The day the category-show limit counts in; none restores the device's local date.
    static void SetTodaySource(std::function<std::chrono::year_month_day()> source);

    // ---- events --------------------------------------------------------------------------
    // "enter": type, playDays.
    static void Send_Enter(EnterType type);
    // "leave_game": painted_time (the seconds as text), playDays.
    static void Send_ApplicationPause(long long seconds);
    // "image_paint" when a painting starts: pic_id, type (the class name), painting_start
    // (progress bucket), playDays, event_type (where it was started from) and event_id (the
    // picture's recorded list position).
    static void Send_PaintStart(std::string_view picNameID, std::string_view className,
                                float startProgress);
    // "image_paint" when a painting is left: pic_id, type, painting_start, painting_quit,
    // painted (buckets of start, end and their difference), painted_time, playDays, event_id.
    static void Send_PaintExit(std::string_view picNameID, std::string_view className,
                               float startProgress, float endProgress, float paintedProgress,
                               int paintTime);
    // "habit": pic_id, progress, type (the habit the value points to), playDays.
    static void Send_Habit(std::string_view picNameID, float progress, float habit);
    // "item_use": type, pic_id, roomId (left out when -1), playDays and eventId (the extra
    // setting "hintpostion", 0 without it).
    static void Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId);
    // "Image_click": type, pic_id, playDays.
    static void Send_ImageClick(FeatureType type, std::string_view picNameID);
    // "image_painting": pic_id, type, playDays; nothing for an empty picture id.
    static void Send_PicDetailPanel_BtnClick(std::string_view picNameID,
                                             PicDetailPanelBtnType type);
    // "library": type, pic_id (the class name), event_type, order (themes and packs only),
    // playDays; nothing for an empty class name.
    static void Send_Library(LibraryOp op, std::string_view className, PicClassType classType,
                             int index);
    // The "library" show event, at most three times a day per category.
    static void Send_Library_Show(std::string_view className, PicClassType classType, int index);
    // "pic_convert": pic_id, type, event_type and event_id (price kind and price; pencil
    // unlocks only), playDays.
    static void Send_Pic_Convert(std::string_view picNameID, PicConvertType type,
                                 PriceType priceType, int price);
    // "catSeek": type, playDays, event_id (pencils; rewards only).
    static void Send_CatSeek(CatSeekType type, int tokens);
    // "menu": type, playDays.
    static void Send_BottomMenu(BottomMenuType type);
    // "event_menu": eventId, playDays; nothing for an empty id.
    static void Send_EventMenu(std::string_view eventId);
    // "festival": eventId (the festival), type, pic_id (pictures tapped only), playDays.
    static void Send_Festival(FestivalType festival, FestivalOpType op, std::string_view picNameID);
    // "file_download", failures only: type, cdn, file_name, load_time, load_time_real (both
    // rounded to 2 decimals), retry_count, error (when there is one). No playDays.
    static void Send_Download(DownloadType type, std::string_view server, std::string_view fileName,
                              float seconds, float realSeconds, int retries,
                              std::string_view error);
    // "top_banner": type, pic_id, title, playDays; nothing when the id or the title is empty.
    static void Send_TopBanner(TopBannerOpType op, std::string_view picNameID,
                               std::string_view title);
    // "setting": type (on or off), event_type (the setting), playDays.
    static void Send_Setting(SettingOp op, SettingType type);
    // "new_guide": event_type, event_id, pic_id, playDays.
    static void Send_NewGuide(GuideEventType type, int index, std::string_view picNameID);
    // "daily_task": type, event_type, event_id and level (show and finish only), playdays.
    static void Send_DailyTaskRecord(const RecordDailyTaskArgs& record);

    // ---- user properties -------------------------------------------------------------------
    // "start_version": the version a new player first started ("unknown" when empty).
    static void Send_NewUserLogin(std::string_view version);
    // "last_version": the version a returning player had before ("unknown" when empty).
    static void Send_GameVersionUpdate(std::string_view lastVersion);
    // "game_account_id", set once per installation.
    static void Send_Game_Account_Id(std::string_view accountId);
    // "pencil_hold": {"pencils": balance}.
    static void Send_TokenPencilUpdate(int pencils);
    // The setting's name: {name: on}.
    static void Send_PlayerSettingChanged(FD::PlayerSettingType type, bool on);

    // ---- state -----------------------------------------------------------------------------
    // Where the next painting is started from, for its start event.
    static void SetPaintStartFromView(PaintStartFrom from);
    static PaintStartFrom paintStartFromView();
    // "gallery" -> Gallery, "mine" and "panel_mypainted" -> My, "panel_picturetypelist" ->
    // Library (any case); anything else, and no name, -> Gallery.
    static PaintStartFrom getPaintStartFromByViewName(std::string_view viewName);
    // The picture's position in the list it was entered from (preference "event_PaintPicIndex").
    static void RecordPaintPicIndex(int index);
    // Writes today's category-show counts to "PlayerLibraryState" when there are any.
    static void SaveLibraryState();
    // Forgets the counts read this run, so the next show reads the preference again (tests).
    static void ResetLibraryStateForTests();

    // Progress bucket: below 0.3 -> 0; 0.3 to 0.6 -> 1; above 0.6 and below 1 -> 2; 1 and above
    // (and not a number) -> 3.
    static int _CalcProgressNum123(float progress);
    // Up to 0.5 shape, above 0.8 color, between other.
    static PaintHabit HabitOf(float habit);

    // The names the values travel as.
    static const char* Name(ItemUseType v);
    static const char* Name(FeatureType v);
    static const char* Name(PaintHabit v);
    static const char* Name(PaintStartFrom v);
    static const char* Name(LibraryOp v);
    static const char* Name(PicClassType v);
    static const char* Name(PicConvertType v);
    static const char* Name(PicDetailPanelBtnType v);
    static const char* Name(CatSeekType v);
    static const char* Name(BottomMenuType v);
    static const char* Name(EnterType v);
    static const char* Name(GuideEventType v);
    static const char* Name(FestivalType v);
    static const char* Name(FestivalOpType v);
    static const char* Name(DownloadType v);
    static const char* Name(TopBannerOpType v);
    static const char* Name(SettingType v);
    static const char* Name(SettingOp v);
    static const char* Name(DailyTaskType v);
    static const char* Name(PriceType v);
    static const char* Name(FD::PlayerSettingType v);
};

}  // namespace Tintwork
