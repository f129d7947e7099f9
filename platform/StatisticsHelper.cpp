#include "StatisticsHelper.h"

#include <cmath>

#include "game/common/ExtraConfigManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"

namespace Tintwork {

namespace {
StatisticsHelper::Sink& SinkSlot() {
    static StatisticsHelper::Sink sink;
    return sink;
}
StatisticsHelper::PropertySink& PropertySinkSlot() {
    static StatisticsHelper::PropertySink sink;
    return sink;
}

StatisticsHelper::PaintStartFrom& StartFromSlot() {
    static StatisticsHelper::PaintStartFrom from = StatisticsHelper::PaintStartFrom::Gallery;
    return from;
}

void SendProperty(const std::string& key, std::string_view value,
                  StatisticsHelper::PropertyType type) {
    const StatisticsHelper::PropertySink& sink = PropertySinkSlot();
    if (sink) {
        sink(key, std::string(value), type);
    }
}

// Builds one event's table in order and hands it over.
class EventBuilder {
public:
    explicit EventBuilder(const char* name) : m_name(name) {}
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
    EventBuilder& PlayDays() { return Int("playDays", Game::GlobalData::activeDayCount()); }
    void Send() {
        const StatisticsHelper::Sink& sink = SinkSlot();
        if (sink) {
            sink(m_name, m_params);
        }
    }

private:
    std::string m_name;
    StatisticsHelper::Params m_params;
};

int PaintPicIndex() {
    return Game::GamePrefs::GetInt(Game::PrefKeys::EventPaintPicIndex, 0);
}

}  // namespace

void StatisticsHelper::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
}

void StatisticsHelper::SetPropertySink(PropertySink sink) {
    PropertySinkSlot() = std::move(sink);
}

void StatisticsHelper::Send_NewUserLogin(std::string_view version) {
    SendProperty("start_version", version, PropertyType::SetUserProperty);
}

void StatisticsHelper::Send_Game_Account_Id(std::string_view accountId) {
    SendProperty("game_account_id", accountId, PropertyType::SetOnceProperty);
}

const char* StatisticsHelper::ItemUseTypeName(ItemUseType type) {
    switch (type) {
        case ItemUseType::position:
            return "position";
        case ItemUseType::bucket:
            return "bucket";
        case ItemUseType::bucket_cancel:
            return "bucket_cancel";
    }
    return "position";
}

const char* StatisticsHelper::FeatureTypeName(FeatureType type) {
    switch (type) {
        case FeatureType::shrink:
            return "shrink";
        case FeatureType::pos_btnClick:
            return "pos_btnClick";
        case FeatureType::pos:
            return "pos";
        case FeatureType::pos2_pop:
            return "pos2_pop";
        case FeatureType::pos2_btnClick:
            return "pos2_btnClick";
        case FeatureType::pos2:
            return "pos2";
    }
    return "shrink";
}

const char* StatisticsHelper::PaintHabitName(PaintHabit habit) {
    switch (habit) {
        case PaintHabit::color:
            return "color";
        case PaintHabit::shape:
            return "shape";
        case PaintHabit::other:
            return "other";
    }
    return "other";
}

const char* StatisticsHelper::PaintStartFromName(PaintStartFrom from) {
    switch (from) {
        case PaintStartFrom::Gallery:
            return "Gallery";
        case PaintStartFrom::Theme:
            return "Theme";
        case PaintStartFrom::Library:
            return "Library";
        case PaintStartFrom::My:
            return "My";
        case PaintStartFrom::Back:
            return "Back";
    }
    return "Gallery";
}

int StatisticsHelper::_CalcProgressNum123(float progress) {
    if (std::isnan(progress) || progress >= 1.0f) {
        return 3;
    }
    if (progress < 0.3f) {
        return 0;
    }
    if (progress <= 0.6f) {
        return 1;
    }
    return 2;
}

StatisticsHelper::PaintHabit StatisticsHelper::HabitOf(float habit) {
    if (habit <= 0.5f) {
        return PaintHabit::shape;
    }
    if (habit > 0.8f) {
        return PaintHabit::color;
    }
    return PaintHabit::other;
}

void StatisticsHelper::SetPaintStartFromView(PaintStartFrom from) {
    StartFromSlot() = from;
}

StatisticsHelper::PaintStartFrom StatisticsHelper::paintStartFromView() {
    return StartFromSlot();
}

void StatisticsHelper::RecordPaintPicIndex(int index) {
    Game::GamePrefs::SetInt(Game::PrefKeys::EventPaintPicIndex, index);
}

void StatisticsHelper::Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId) {
    EventBuilder event("item_use");
    event.Text("type", ItemUseTypeName(type)).Text("pic_id", picNameID);
    if (roomId != -1) {
        event.Int("roomId", roomId);
    }
    int eventId = 0;
    if (const ExtraConfigManager* config = ExtraConfigManager::InstanceNotAutoCreate()) {
        config->GetInt_NoSubKey("hintpostion", eventId);
    }
    event.PlayDays().Int("eventId", eventId).Send();
}

void StatisticsHelper::Send_ImageClick(FeatureType type, std::string_view picNameID) {
    EventBuilder("Image_click")
        .Text("type", FeatureTypeName(type))
        .Text("pic_id", picNameID)
        .PlayDays()
        .Send();
}

void StatisticsHelper::Send_PaintStart(std::string_view picNameID, std::string_view className,
                                       float startProgress) {
    EventBuilder("image_paint")
        .Text("pic_id", picNameID)
        .Text("type", className)
        .Int("painting_start", _CalcProgressNum123(startProgress))
        .PlayDays()
        .Text("event_type", PaintStartFromName(paintStartFromView()))
        .Int("event_id", PaintPicIndex())
        .Send();
}

void StatisticsHelper::Send_PaintExit(std::string_view picNameID, std::string_view className,
                                      float startProgress, float endProgress, float paintedProgress,
                                      int paintTime) {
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

void StatisticsHelper::Send_Habit(std::string_view picNameID, float progress, float habit) {
    EventBuilder("habit")
        .Text("pic_id", picNameID)
        .Number("progress", progress)
        .Text("type", PaintHabitName(HabitOf(habit)))
        .PlayDays()
        .Send();
}

}  // namespace Tintwork
