// The analytics events of the painting: names, parameters in order, enumeration names and the
// progress buckets.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "platform/StatisticsHelper.h"
#include "support/AnalyticsRecorder.h"

namespace Tintwork {
namespace {

using S = StatisticsHelper;
using Keys = std::vector<std::string>;

class StatisticsHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseFolder(dir.Path());
        Game::GlobalData::activeDayCount(4);
        S::SetPaintStartFromView(S::PaintStartFrom::Gallery);
    }
    void TearDown() override {
        S::SetPaintStartFromView(S::PaintStartFrom::Gallery);
        engine::PlayerPrefs::UseFolder({});
    }
    engine_test::TempFolder dir;
    testing_support::AnalyticsRecorder analytics;
};

TEST_F(StatisticsHelperTest, EventsCarryTheirParametersInOrder) {
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* name;
        Keys keys;
        const char* type;
    };
    const std::vector<Case> cases = {
        {"hint",
         [] { S::Send_ItemUse(ItemUseType::position, "p1", 7); },
         "item_use",
         {"type", "pic_id", "roomId", "playDays", "eventId"},
         "position"},
        {"pot off",
         [] { S::Send_ItemUse(ItemUseType::bucket_cancel, "p1", -1); },
         "item_use",
         {"type", "pic_id", "playDays", "eventId"},
         "bucket_cancel"},
        {"click",
         [] { S::Send_ImageClick(S::FeatureType::pos2_btnClick, "p1"); },
         "Image_click",
         {"type", "pic_id", "playDays"},
         "pos2_btnClick"},
        {"start",
         [] { S::Send_PaintStart("p1", "animal", 0.45f); },
         "image_paint",
         {"pic_id", "type", "painting_start", "playDays", "event_type", "event_id"},
         "animal"},
        {"exit",
         [] { S::Send_PaintExit("p1", "animal", 0.45f, 0.95f, 0.5f, 61); },
         "image_paint",
         {"pic_id", "type", "painting_start", "painting_quit", "painted", "painted_time",
          "playDays", "event_id"},
         "animal"},
        {"habit",
         [] { S::Send_Habit("p1", 0.3f, 0.9f); },
         "habit",
         {"pic_id", "progress", "type", "playDays"},
         "color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analytics.events.clear();
        c.send();
        ASSERT_EQ(analytics.events.size(), 1u);
        const auto& e = analytics.events[0];
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.Keys(), c.keys);
        EXPECT_EQ(e.Text("type"), c.type);
        EXPECT_EQ(e.Text("pic_id"), "p1");
        EXPECT_EQ(e.Int("playDays"), 4);
    }
}

TEST_F(StatisticsHelperTest, PaintStartAndExitValues) {
    S::SetPaintStartFromView(S::PaintStartFrom::My);
    S::RecordPaintPicIndex(12);
    S::Send_PaintStart("p1", "animal", 0.45f);
    S::Send_PaintExit("p1", "animal", 0.45f, 0.95f, 0.5f, 61);
    S::Send_PaintExit("p1", "animal", 0.2f, 1.0f, 0.8f, 5);
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[0].Text("event_type"), "My");
    EXPECT_EQ(analytics.events[0].Int("event_id"), 12);
    EXPECT_EQ(analytics.events[0].Int("painting_start"), 1);
    const auto& exit = analytics.events[1];
    EXPECT_EQ(exit.Int("painting_start"), 1);
    EXPECT_EQ(exit.Int("painting_quit"), 2);
    EXPECT_EQ(exit.Int("painted"), 1);
    EXPECT_EQ(exit.Int("painted_time"), 61);
    EXPECT_EQ(analytics.events[2].Int("painting_quit"), 3) << "a finished picture";
}

TEST_F(StatisticsHelperTest, ProgressBucketsAndHabitTypes) {
    struct Bucket {
        float p;
        int bucket;
    };
    for (const Bucket& b :
         {Bucket{0, 0}, Bucket{0.29f, 0}, Bucket{0.3f, 1}, Bucket{0.6f, 1}, Bucket{0.61f, 2},
          Bucket{0.998f, 2}, Bucket{1, 3}, Bucket{1.5f, 3}, Bucket{std::nanf(""), 3}}) {
        EXPECT_EQ(S::_CalcProgressNum123(b.p), b.bucket) << b.p;
    }
    struct Habit {
        float value;
        const char* type;
    };
    for (const Habit& h : {Habit{0, "shape"}, Habit{0.5f, "shape"}, Habit{0.51f, "other"},
                           Habit{0.8f, "other"}, Habit{0.81f, "color"}, Habit{1, "color"}}) {
        analytics.events.clear();
        S::Send_Habit("p1", 0.1f, h.value);
        EXPECT_EQ(analytics.events.at(0).Text("type"), h.type) << h.value;
    }
}

TEST_F(StatisticsHelperTest, WithoutSinkNothingIsSent) {
    S::SetSink(nullptr);
    S::Send_ImageClick(S::FeatureType::pos, "p1");
    EXPECT_TRUE(analytics.events.empty());
}

}  // namespace
}  // namespace Tintwork
