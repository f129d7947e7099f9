#pragma once
// Analytics events of the painting: each sender builds the event name and its parameter table
// and hands them to the native bridge's sink. Without a sink (desktop, tests) nothing is sent.
// Parameters keep the order in which they are added; enumeration values travel as their names.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/common/HubEnums.h"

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

    // A text, an integer or a number.
    using Value = std::variant<std::string, long long, double>;
    using Param = std::pair<std::string, Value>;
    using Params = std::vector<Param>;
    using Sink = std::function<void(const std::string& eventName, const Params& params)>;

    static void SetSink(Sink sink);

    // User properties: key, value and how the host applies them.
    enum class PropertyType { SetUserProperty = 0, SetAddedProperty = 1, SetOnceProperty = 2 };
    using PropertySink =
        std::function<void(const std::string& key, const std::string& value, PropertyType type)>;
    static void SetPropertySink(PropertySink sink);
    // "start_version": the version a new player first started.
    static void Send_NewUserLogin(std::string_view version);
    // "game_account_id", set once per installation.
    static void Send_Game_Account_Id(std::string_view accountId);

    // "item_use": type, pic_id, roomId (left out when -1), playDays and eventId (the extra
    // setting "hintpostion", 0 without it).
    static void Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId);
    // "Image_click": type, pic_id, playDays.
    static void Send_ImageClick(FeatureType type, std::string_view picNameID);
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

    // Where the next painting is started from, for its start event.
    static void SetPaintStartFromView(PaintStartFrom from);
    static PaintStartFrom paintStartFromView();
    // The picture's position in the list it was entered from (preference "event_PaintPicIndex").
    static void RecordPaintPicIndex(int index);

    // Progress bucket: below 0.3 -> 0; 0.3 to 0.6 -> 1; above 0.6 and below 1 -> 2; 1 and above
    // (and not a number) -> 3.
    static int _CalcProgressNum123(float progress);
    // Up to 0.5 shape, above 0.8 color, between other.
    static PaintHabit HabitOf(float habit);

    static const char* ItemUseTypeName(ItemUseType type);
    static const char* FeatureTypeName(FeatureType type);
    static const char* PaintHabitName(PaintHabit habit);
    static const char* PaintStartFromName(PaintStartFrom from);
};

}  // namespace Tintwork
