/*
 * Turns game happenings into named analytics events and user properties. An event method names its
 * enum values, builds an ordered parameter list with EventBuilder and passes it to Deliver, which
 * picks the installed sink or else an existing bridge; properties take the same choice through
 * SendProperty. All static methods share one State object, which holds the sinks, the date source,
 * the place painting was started from and the daily counts that limit library show events. Those
 * counts are read from the preferences on first use and written back only by SaveLibraryState.
 */
#include "platform/StatisticsHelper.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GlobalData.h"
#include "platform/SDKManager.h"

namespace Tintwork {

namespace {

using S = StatisticsHelper;

struct State {
    S::Sink sink;
    S::PropertySink propertySink;
    // Replaces the local calendar date when set; TodayText falls back to the real date when it is
    // empty.
    std::function<std::chrono::year_month_day()> today;
    S::PaintStartFrom startFrom = S::PaintStartFrom::Gallery;
    // None until the first show of the run reads the preference.
    std::optional<std::map<std::string, S::LibraryState>> libraryState;
};

// Built at the first call, so use from another file's static initialisation does not depend on
// link order.
State& St() {
    static State state;
    return state;
}

// A sink takes the event instead of the bridge, not in addition to it. The bridge is looked up
// without creating one, and with neither present the event is dropped silently.
void Deliver(const std::string& name, const S::Params& params) {
    if (St().sink) {
        St().sink(name, params);
    } else if (SDK::SDKManager* bridge = SDK::SDKManager::InstanceNotAutoCreate()) {
        bridge->SendFlurryEvent(name, params);
    }
}

void SendProperty(const std::string& key, std::string_view value, S::PropertyType type) {
    if (St().propertySink) {
        St().propertySink(key, std::string(value), type);
    } else if (SDK::SDKManager* bridge = SDK::SDKManager::InstanceNotAutoCreate()) {
        bridge->SendProperty(key, std::string(value), type);
    }
}

// Builds one event's table in order and hands it over.
class EventBuilder {
public:
    explicit EventBuilder(const char* name) : m_name(name) {}
    // The add methods return the builder for chaining, and the parameters keep the order of the
    // calls.
    EventBuilder& Text(const char* key, std::string_view value) {
        m_params.emplace_back(key, std::string(value));
        return *this;
    }
    EventBuilder& Int(const char* key, long long value) {
        m_params.emplace_back(key, value);
        return *this;
    }
    EventBuilder& Number(const char* key, double value) {
        m_params.emplace_back(key, value);
        return *this;
    }
    // A float travels as the shortest decimal that reads back as it (0.3f as 0.3, not as
    // 0.30000001192092896).
    EventBuilder& Number(const char* key, float value) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        // Starts as the plainly widened value, which stays in use if the text form cannot be made.
        // The final call passes a double and so picks the other overload, not this one again.
        double shortest = value;
        if (ec == std::errc()) {
            std::from_chars(text, end, shortest);
        }
        return Number(key, shortest);
    }
    // Adds the active day count as it is at the moment of the call.
    EventBuilder& PlayDays() { return Int("playDays", Game::GlobalData::activeDayCount()); }
    void Send() { Deliver(m_name, m_params); }

private:
    std::string m_name;
    S::Params m_params;
};

int PaintPicIndex() {
    return Game::GamePrefs::GetInt(Game::PrefKeys::EventPaintPicIndex, 0);
}

// Looks a name up by the enum's numeric value, so each table must list its names in the order of
// the enumerators. A value outside the table gives the first name; a negative one becomes a huge
// index by the cast and ends there too.
template <class E, size_t N>
const char* Pick(E value, const char* const (&names)[N]) {
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : names[0];
}

std::string TodayText() {
    return Game::GlobalData::FormatDate(St().today ? St().today() : Game::GlobalData::LocalToday());
}

// Puts the date in front of the name, so the counts start afresh on a new day even while the game
// keeps running.
std::string LibraryKey(std::string_view name) {
    return TodayText() + "_" + std::string(name);
}

std::map<std::string, S::LibraryState>& LoadLibraryState() {
    std::optional<std::map<std::string, S::LibraryState>>& slot = St().libraryState;
    if (slot) {
        return *slot;
    }
    // Filled with an empty map before anything is read, so the preference is read once in a run,
    // even when it is empty or broken.
    slot.emplace();
    const std::string text = Game::GamePrefs::GetString(Game::PrefKeys::PlayerLibraryState, "");
    if (text.empty()) {
        return *slot;
    }
    const std::string today = TodayText();
    try {
        const nlohmann::json list = nlohmann::json::parse(text);
        for (const nlohmann::json& entry : list) {
            S::LibraryState state{entry.at("Key").get<std::string>(), entry.at("Num").get<int>()};
            // Keys carry their date, so entries from other days are left behind here and
            // yesterday's counts do not limit today's events.
            if (state.Key.find(today) != std::string::npos) {
                slot->emplace(state.Key, state);  // the first of a repeated key wins
            }
        }
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("StatisticsHelper: PlayerLibraryState unreadable: ") +
                           ex.what());
        // A failure halfway through would leave some entries in the map; all are dropped, so a
        // broken text counts as no text.
        slot->clear();
    }
    return *slot;
}

// Says whether one more show event may go out today. An empty name is refused before the
// preference is even loaded.
bool CheckLibraryState(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    const std::map<std::string, S::LibraryState>& counts = LoadLibraryState();
    if (counts.empty()) {
        return true;
    }
    auto it = counts.find(LibraryKey(name));
    // Together with AddLibraryState this allows three events per name and day: with no entry, with
    // 1 and with 2. The third raises the count to 3, and from then on the answer is false.
    return it == counts.end() || it->second.Num <= 2;
}

void AddLibraryState(std::string_view name) {
    std::map<std::string, S::LibraryState>& counts = LoadLibraryState();
    const std::string key = LibraryKey(name);
    auto it = counts.find(key);
    if (it == counts.end()) {
        counts.emplace(key, S::LibraryState{key, 1});
    } else if (it->second.Num <= 2) {
        // Stops counting at 3, which is already enough to block further events.
        ++it->second.Num;
    }
}

std::string OneMemberJson(const std::string& key, const nlohmann::json& value) {
    nlohmann::json object = nlohmann::json::object();
    object[key] = value;
    // This dump throws on invalid UTF-8. The callers pass fixed names with a number or a bool, so
    // a caller with free text would need the replace handler.
    return object.dump();
}

}  // namespace

// ---- names -----------------------------------------------------------------------------------

const char* S::Name(ItemUseType v) {
    static constexpr const char* kNames[] = {"position", "bucket", "bucket_cancel"};
    return Pick(v, kNames);
}
const char* S::Name(FeatureType v) {
    static constexpr const char* kNames[] = {"shrink",   "pos_btnClick",  "pos",
                                             "pos2_pop", "pos2_btnClick", "pos2"};
    return Pick(v, kNames);
}
const char* S::Name(PaintHabit v) {
    static constexpr const char* kNames[] = {"color", "shape", "other"};
    return Pick(v, kNames);
}
const char* S::Name(PaintStartFrom v) {
    static constexpr const char* kNames[] = {"Gallery", "Theme", "Library", "My", "Back"};
    return Pick(v, kNames);
}
const char* S::Name(LibraryOp v) {
    static constexpr const char* kNames[] = {"click", "show"};
    return Pick(v, kNames);
}
const char* S::Name(PicClassType v) {
    static constexpr const char* kNames[] = {"common", "theme", "packs"};
    return Pick(v, kNames);
}
const char* S::Name(PicConvertType v) {
    static constexpr const char* kNames[] = {"show", "convert", "convert_sale", "pay"};
    return Pick(v, kNames);
}
const char* S::Name(PicDetailPanelBtnType v) {
    static constexpr const char* kNames[] = {"Open",  "Continue", "Restart",
                                             "Close", "Share",    "Delete"};
    return Pick(v, kNames);
}
const char* S::Name(CatSeekType v) {
    static constexpr const char* kNames[] = {"show", "click", "reward"};
    return Pick(v, kNames);
}
const char* S::Name(BottomMenuType v) {
    static constexpr const char* kNames[] = {"Gallery", "My", "Daily"};
    return Pick(v, kNames);
}
const char* S::Name(EnterType v) {
    static constexpr const char* kNames[] = {"app", "push", "back"};
    return Pick(v, kNames);
}
const char* S::Name(GuideEventType v) {
    static constexpr const char* kNames[] = {"enter", "tap1", "tap2", "finish", "tips", "bucket"};
    return Pick(v, kNames);
}
const char* S::Name(FestivalType v) {
    static constexpr const char* kNames[] = {"christmas"};
    return Pick(v, kNames);
}
const char* S::Name(FestivalOpType v) {
    static constexpr const char* kNames[] = {"enter", "click", "locked", "check"};
    return Pick(v, kNames);
}
const char* S::Name(DownloadType v) {
    static constexpr const char* kNames[] = {"Success", "Failed", "Abort"};
    return Pick(v, kNames);
}
const char* S::Name(TopBannerOpType v) {
    static constexpr const char* kNames[] = {"show", "click"};
    return Pick(v, kNames);
}
const char* S::Name(SettingType v) {
    static constexpr const char* kNames[] = {"auto_switch",  "hide_colored", "hide_number",
                                             "shake_switch", "tap_effect",   "music",
                                             "menu",         "contact"};
    return Pick(v, kNames);
}
const char* S::Name(SettingOp v) {
    static constexpr const char* kNames[] = {"On", "Off"};
    return Pick(v, kNames);
}
const char* S::Name(DailyTaskType v) {
    static constexpr const char* kNames[] = {"show", "finish", "active", "activie_rv"};
    return Pick(v, kNames);
}
// Chosen by enumerator and not by position, so this one does not depend on the enum's order; an
// unknown value still answers "free".
const char* S::Name(PriceType v) {
    switch (v) {
        case PriceType::free:
            return "free";
        case PriceType::convertFree:
            return "convertFree";
        case PriceType::pencil:
            return "pencil";
    }
    return "free";
}
const char* S::Name(FD::PlayerSettingType v) {
    static constexpr const char* kNames[] = {"auto_switch",  "hide_colored", "hide_number",
                                             "shake_switch", "tap_effect",   "music"};
    return Pick(v, kNames);
}

// ---- setup and state -------------------------------------------------------------------------

void S::SetSink(Sink sink) {
    St().sink = std::move(sink);
}

void S::SetPropertySink(PropertySink sink) {
    St().propertySink = std::move(sink);
}

void S::SetTodaySource(std::function<std::chrono::year_month_day()> source) {
    St().today = std::move(source);
}

void S::SetPaintStartFromView(PaintStartFrom from) {
    St().startFrom = from;
}

S::PaintStartFrom S::paintStartFromView() {
    return St().startFrom;
}

S::PaintStartFrom S::getPaintStartFromByViewName(std::string_view viewName) {
    std::string name;
    for (char c : viewName) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char above 127 can have.
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Matching ignores case: "Panel_MyPainted" gives My. Theme and Back are not produced by this
    // function, and an unknown or empty name gives Gallery.
    if (name == "mine" || name == "panel_mypainted") {
        return PaintStartFrom::My;
    }
    if (name == "panel_picturetypelist") {
        return PaintStartFrom::Library;
    }
    return PaintStartFrom::Gallery;
}

void S::RecordPaintPicIndex(int index) {
    // Kept in the preferences, from where both paint events read it back as "event_id".
    Game::GamePrefs::SetInt(Game::PrefKeys::EventPaintPicIndex, index);
}

void S::SaveLibraryState() {
    const std::optional<std::map<std::string, LibraryState>>& counts = St().libraryState;
    // Without counts in memory the stored text is left alone. Old entries in it do no harm, since
    // loading filters by date.
    if (!counts || counts->empty()) {
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [key, state] : *counts) {
        list.push_back({{"Key", state.Key}, {"Num", state.Num}});
    }
    Game::GamePrefs::SetString(
        Game::PrefKeys::PlayerLibraryState,
        list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    Game::GamePrefs::Save();
}

void S::ResetLibraryStateForTests() {
    // Makes the next use read the preference again, as a new run would.
    St().libraryState.reset();
}

int S::_CalcProgressNum123(float progress) {
    // NaN is caught by name, because it fails the comparisons below and would otherwise come out
    // as 2.
    if (std::isnan(progress) || progress >= 1.0f) {
        return 3;
    }
    // Both inner borders belong to step 1: 0.29 gives 0, 0.3 and 0.6 give 1, 0.61 gives 2, and 1
    // or more gives 3.
    if (progress < 0.3f) {
        return 0;
    }
    if (progress <= 0.6f) {
        return 1;
    }
    return 2;
}

S::PaintHabit S::HabitOf(float habit) {
    // Values above 0.5 and up to 0.8 are "other": 0.5 is still shape, 0.8 is other, 0.81 is color.
    if (habit <= 0.5f) {
        return PaintHabit::shape;
    }
    if (habit > 0.8f) {
        return PaintHabit::color;
    }
    return PaintHabit::other;
}

// ---- events ----------------------------------------------------------------------------------

void S::Send_Enter(EnterType type) {
    EventBuilder("enter").Text("type", Name(type)).PlayDays().Send();
}

void S::Send_ApplicationPause(long long seconds) {
    // The seconds travel as text here, while Send_PaintExit sends its "painted_time" as a number.
    EventBuilder("leave_game").Text("painted_time", std::to_string(seconds)).PlayDays().Send();
}

void S::Send_PaintStart(std::string_view picNameID, std::string_view className,
                        float startProgress) {
    // Start and exit share the event name "image_paint". They carry the same "event_id" as long as
    // RecordPaintPicIndex is not called between them, and only the exit has the "painting_quit"
    // and "painted" steps.
    EventBuilder("image_paint")
        .Text("pic_id", picNameID)
        .Text("type", className)
        .Int("painting_start", _CalcProgressNum123(startProgress))
        .PlayDays()
        .Text("event_type", Name(paintStartFromView()))
        .Int("event_id", PaintPicIndex())
        .Send();
}

void S::Send_PaintExit(std::string_view picNameID, std::string_view className, float startProgress,
                       float endProgress, float paintedProgress, int paintTime) {
    EventBuilder("image_paint")
        .Text("pic_id", picNameID)
        .Text("type", className)
        .Int("painting_start", _CalcProgressNum123(startProgress))
        .Int("painting_quit", _CalcProgressNum123(endProgress))
        .Int("painted", _CalcProgressNum123(paintedProgress))
        .Int("painted_time", paintTime)
        .PlayDays()
        .Int("event_id", PaintPicIndex())
        .Send();
}

void S::Send_Habit(std::string_view picNameID, float progress, float habit) {
    // Progress is sent as the fraction itself, not as a step from 0 to 3 as in the paint events.
    EventBuilder("habit")
        .Text("pic_id", picNameID)
        .Number("progress", progress)
        .Text("type", Name(HabitOf(habit)))
        .PlayDays()
        .Send();
}

void S::Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId) {
    EventBuilder event("item_use");
    event.Text("type", Name(type)).Text("pic_id", picNameID);
    // -1 means that there is no room; the parameter is then left out instead of being sent as -1.
    if (roomId != -1) {
        event.Int("roomId", roomId);
    }
    // Stays 0 when no config instance exists; sending an event does not create one.
    int eventId = 0;
    if (const ExtraConfigManager* config = ExtraConfigManager::InstanceNotAutoCreate()) {
        config->GetInt_NoSubKey("hintpostion", eventId);
    }
    event.PlayDays().Int("eventId", eventId).Send();
}

void S::Send_ImageClick(FeatureType type, std::string_view picNameID) {
    EventBuilder("Image_click")
        .Text("type", Name(type))
        .Text("pic_id", picNameID)
        .PlayDays()
        .Send();
}

void S::Send_PicDetailPanel_BtnClick(std::string_view picNameID, PicDetailPanelBtnType type) {
    if (picNameID.empty()) {
        return;
    }
    EventBuilder("image_painting")
        .Text("pic_id", picNameID)
        .Text("type", Name(type))
        .PlayDays()
        .Send();
}

void S::Send_Library(LibraryOp op, std::string_view className, PicClassType classType, int index) {
    // An event without a class name is dropped. The name travels under "pic_id", although it is a
    // class and not a picture.
    if (className.empty()) {
        return;
    }
    EventBuilder event("library");
    event.Text("type", Name(op)).Text("pic_id", className).Text("event_type", Name(classType));
    // Only themes and packs have an order; for a common class the index is ignored.
    if (classType == PicClassType::theme || classType == PicClassType::packs) {
        event.Int("order", index);
    }
    event.PlayDays().Send();
}

void S::Send_Library_Show(std::string_view className, PicClassType classType, int index) {
    // The check comes before the event and the count after it, so the count covers events passed
    // on. The check also refuses an empty name, which keeps such a key out of the counts.
    if (!CheckLibraryState(className)) {
        return;
    }
    Send_Library(LibraryOp::show, className, classType, index);
    AddLibraryState(className);
}

void S::Send_Pic_Convert(std::string_view picNameID, PicConvertType type, PriceType priceType,
                         int price) {
    EventBuilder event("pic_convert");
    event.Text("pic_id", picNameID).Text("type", Name(type));
    // Price type and price go along only for the two conversions; for show and pay both arguments
    // are ignored.
    if (type == PicConvertType::convert || type == PicConvertType::convert_sale) {
        event.Text("event_type", Name(priceType)).Int("event_id", price);
    }
    event.PlayDays().Send();
}

void S::Send_CatSeek(CatSeekType type, int tokens) {
    EventBuilder event("catSeek");
    event.Text("type", Name(type)).PlayDays();
    // The token count belongs to a reward only and is ignored for show and click.
    if (type == CatSeekType::reward) {
        event.Int("event_id", tokens);
    }
    event.Send();
}

void S::Send_BottomMenu(BottomMenuType type) {
    EventBuilder("menu").Text("type", Name(type)).PlayDays().Send();
}

void S::Send_EventMenu(std::string_view eventId) {
    if (eventId.empty()) {
        return;
    }
    EventBuilder("event_menu").Text("eventId", eventId).PlayDays().Send();
}

void S::Send_Festival(FestivalType festival, FestivalOpType op, std::string_view picNameID) {
    EventBuilder event("festival");
    event.Text("eventId", Name(festival)).Text("type", Name(op));
    // Entering the festival is not tied to a picture, so an id given with it is ignored; the other
    // operations send one when there is one.
    if (op != FestivalOpType::enter && !picNameID.empty()) {
        event.Text("pic_id", picNameID);
    }
    event.PlayDays().Send();
}

void S::Send_Download(DownloadType type, std::string_view server, std::string_view fileName,
                      float seconds, float realSeconds, int retries, std::string_view error) {
    // Only failures are reported; a success or an abort ends here.
    if (type != DownloadType::Failed) {
        return;
    }
    const auto round2 = [](float value) {
        // Rounds to two decimals, in double: 1.234 becomes 123.4, then 123, then 1.23. The double
        // result selects the double form of Number, which sends it unchanged.
        return std::round(static_cast<double>(value) * 100.0) / 100.0;
    };
    EventBuilder event("file_download");
    event.Text("type", Name(type))
        .Text("cdn", server)
        .Text("file_name", fileName)
        .Number("load_time", round2(seconds))
        .Number("load_time_real", round2(realSeconds))
        .Int("retry_count", retries);
    // The error parameter is present only when there is a text for it.
    if (!error.empty()) {
        event.Text("error", error);
    }
    event.Send();
}

void S::Send_TopBanner(TopBannerOpType op, std::string_view picNameID, std::string_view title) {
    // Both the picture and the title are required; if either is empty, no event goes out.
    if (picNameID.empty() || title.empty()) {
        return;
    }
    EventBuilder("top_banner")
        .Text("type", Name(op))
        .Text("pic_id", picNameID)
        .Text("title", title)
        .PlayDays()
        .Send();
}

void S::Send_Setting(SettingOp op, SettingType type) {
    // "type" carries On or Off, and "event_type" says which setting was switched.
    EventBuilder("setting").Text("type", Name(op)).Text("event_type", Name(type)).PlayDays().Send();
}

void S::Send_NewGuide(GuideEventType type, int index, std::string_view picNameID) {
    EventBuilder("new_guide")
        .Text("event_type", Name(type))
        .Int("event_id", index)
        .Text("pic_id", picNameID)
        .PlayDays()
        .Send();
}

void S::Send_DailyTaskRecord(const RecordDailyTaskArgs& record) {
    EventBuilder event("daily_task");
    event.Text("type", Name(record.m_type));
    // Only show and finish describe a single task, so the other kinds go out without its type, id
    // and level.
    if (record.m_type == DailyTaskType::show || record.m_type == DailyTaskType::finish) {
        event.Text("event_type", record.m_eventType)
            .Int("event_id", record.m_eventId)
            .Text("level", record.m_level);
    }
    // The day count is the one in the record, not the global one that PlayDays adds.
    event.Int("playdays", record.m_activityDays).Send();
}

// ---- user properties -------------------------------------------------------------------------

void S::Send_NewUserLogin(std::string_view version) {
    // An empty version is replaced because the iOS bridge drops a user property with an empty
    // value; "unknown" still gets through.
    SendProperty("start_version", version.empty() ? "unknown" : version,
                 PropertyType::SetUserProperty);
}

void S::Send_GameVersionUpdate(std::string_view lastVersion) {
    SendProperty("last_version", lastVersion.empty() ? "unknown" : lastVersion,
                 PropertyType::SetUserProperty);
}

void S::Send_Game_Account_Id(std::string_view accountId) {
    SendProperty("game_account_id", accountId, PropertyType::SetOnceProperty);
}

void S::Send_TokenPencilUpdate(int pencils) {
    // The value is itself a JSON text: 5 pencils are sent as {"pencils":5}.
    SendProperty("pencil_hold", OneMemberJson("pencils", pencils),
                 PropertyType::SetUserPropertySpecial);
}

void S::Send_PlayerSettingChanged(FD::PlayerSettingType type, bool on) {
    const std::string name = Name(type);
    // The setting's name serves twice, as the property key and as the member inside: music
    // switched on gives key "music" with value {"music":true}.
    SendProperty(name, OneMemberJson(name, on), PropertyType::SetUserPropertySpecial);
}

}  // namespace Tintwork
