// The analytics events of the painting: names, parameters in order, enumeration names and the
// progress buckets.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "platform/SDKManager.h"
#include "platform/SDK_Desktop.h"
#include "platform/StatisticsHelper.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

using S = StatisticsHelper;
using Keys = std::vector<std::string>;

// Events are sent through static functions and read back from the recorder, so the fixture pins
// the inputs that are not arguments: the preference folder, the day count and the view a painting
// starts from. A test that changes the start view relies on the cleanup here to keep it from
// leaking into the next test.
class StatisticsHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseFolder(dir.Path());
        // This 4 is the playDays value that the tests of this fixture expect. Changing it means
        // changing the expected JSON texts as well.
        Game::GlobalData::activeDayCount(4);
        S::SetPaintStartFromView(S::PaintStartFrom::Gallery);
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the preferences leave
    // the temporary folder while it still exists.
    void TearDown() override {
        S::SetPaintStartFromView(S::PaintStartFrom::Gallery);
        engine::PlayerPrefs::UseFolder({});
    }
    engine_test::TempFolder dir;
    testing_support::AnalyticsRecorder analytics;
};

// The key lists are compared as whole ordered vectors, so an added, missing or reordered parameter
// fails the row even when the values checked below are right.
TEST_F(StatisticsHelperTest, EventsCarryTheirParametersInOrder) {
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* name;
        Keys keys;
        const char* type;
    };
    // In the two item_use rows, room 7 comes with a roomId key and room -1 with none. The habit
    // row passes no type at all: its expected "color" is worked out from the value 0.9.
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
        // The recorder keeps collecting across rows, so it is emptied here to make the size check
        // and events[0] speak of the current row only.
        analytics.events.clear();
        c.send();
        // A fatal check, because the next line indexes the list. With no event recorded, the test
        // must stop here and not read past the end.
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
    // The start view and the picture index are not passed to Send_PaintStart. They are held
    // between calls and come out as event_type "My" and event_id 12, so both must be recorded
    // before the start is sent.
    S::SetPaintStartFromView(S::PaintStartFrom::My);
    S::RecordPaintPicIndex(12);
    S::Send_PaintStart("p1", "animal", 0.45f);
    S::Send_PaintExit("p1", "animal", 0.45f, 0.95f, 0.5f, 61);
    S::Send_PaintExit("p1", "animal", 0.2f, 1.0f, 0.8f, 5);
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[0].Text("event_type"), "My");
    EXPECT_EQ(analytics.events[0].Int("event_id"), 12);
    // Progress is sent as a bucket number and not as the fraction: 0.45 lies between 0.3 and 0.6,
    // which gives 1.
    EXPECT_EQ(analytics.events[0].Int("painting_start"), 1);
    const auto& exit = analytics.events[1];
    EXPECT_EQ(exit.Int("painting_start"), 1);
    // The quit value 0.95 lies above 0.6 and below 1, so it gives bucket 2. The painted share 0.5
    // goes through the same buckets and gives 1, while the time 61 is sent unchanged.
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
    // Both 0.3 and 0.6 belong to bucket 1. Bucket 3 needs a full 1, so 0.998 is still 2, and
    // values above 1 stay in 3. NaN is expected in 3 too: every "less than" test on it is false,
    // so a chain of upper limits falls through to the last bucket.
    for (const Bucket& b :
         {Bucket{0, 0}, Bucket{0.29f, 0}, Bucket{0.3f, 1}, Bucket{0.6f, 1}, Bucket{0.61f, 2},
          Bucket{0.998f, 2}, Bucket{1, 3}, Bucket{1.5f, 3}, Bucket{std::nanf(""), 3}}) {
        EXPECT_EQ(S::_CalcProgressNum123(b.p), b.bucket) << b.p;
    }
    struct Habit {
        float value;
        const char* type;
    };
    // The upper limits are inclusive: 0.5 is still "shape" and 0.8 still "other", and a step of
    // 0.01 beyond each gives the next type. The progress argument stays at 0.1 throughout, so only
    // the last argument can change the type.
    for (const Habit& h : {Habit{0, "shape"}, Habit{0.5f, "shape"}, Habit{0.51f, "other"},
                           Habit{0.8f, "other"}, Habit{0.81f, "color"}, Habit{1, "color"}}) {
        analytics.events.clear();
        S::Send_Habit("p1", 0.1f, h.value);
        // at() throws when nothing was recorded, which fails the test instead of reading an
        // element that does not exist.
        EXPECT_EQ(analytics.events.at(0).Text("type"), h.type) << h.value;
    }
}

// Every event of the catalogue: its name and the JSON text of its table, with the parameters
// in the order the host receives them.
TEST_F(StatisticsHelperTest, EveryEventHasTheCataloguesNameAndTable) {
    // The two image_paint rows depend on this stored state: index 5 appears as event_id in both,
    // and Theme as event_type in the start event only.
    S::RecordPaintPicIndex(5);
    S::SetPaintStartFromView(S::PaintStartFrom::Theme);
    // The calls are stored as functions and run one by one in the loop below, so each row's event
    // can be told apart and the table can be built without sending anything.
    struct Case {
        std::function<void()> send;
        const char* name;
        const char* json;  // nullptr: nothing is sent
    };
    using P = S::PicClassType;
    // The two records differ only in their type. The show event carries event_type, event_id and
    // level, while activie_rv drops all three. Both take their day from the record's 9, not from
    // the fixture's 4, and under the key "playdays" in lower case.
    RecordDailyTaskArgs shown{DailyTaskType::show, "paint", 3, "2", 9};
    RecordDailyTaskArgs active{DailyTaskType::activie_rv, "paint", 3, "2", 9};
    // Many rows pass a value that must not appear. A common library click drops its order 3, while
    // theme and packs send it, even as 0. Only convert_sale carries the price, only the catSeek
    // reward its number, and an empty festival picture or download error leaves its key out. Load
    // times are rounded to two decimals: 1.2345 becomes 1.23 and 0.006 becomes 0.01. An empty id
    // or title sends nothing, and neither does a download that succeeded or was aborted.
    const std::vector<Case> cases = {
        {[] { S::Send_Enter(S::EnterType::push); }, "enter", R"({"type":"push","playDays":4})"},
        {[] { S::Send_ApplicationPause(125); }, "leave_game",
         R"({"painted_time":"125","playDays":4})"},
        {[] { S::Send_PaintStart("p1", "animal", 0.45f); }, "image_paint",
         R"({"pic_id":"p1","type":"animal","painting_start":1,"playDays":4,"event_type":"Theme","event_id":5})"},
        {[] { S::Send_PaintExit("p1", "animal", 0.45f, 1.0f, 0.55f, 61); }, "image_paint",
         R"({"pic_id":"p1","type":"animal","painting_start":1,"painting_quit":3,"painted":1,"painted_time":61,"playDays":4,"event_id":5})"},
        {[] { S::Send_Habit("p1", 0.5f, 0.6f); }, "habit",
         R"({"pic_id":"p1","progress":0.5,"type":"other","playDays":4})"},
        {[] { S::Send_Habit("p1", 0.3f, 0.9f); }, "habit",
         R"({"pic_id":"p1","progress":0.3,"type":"color","playDays":4})"},
        {[] { S::Send_ItemUse(ItemUseType::position, "p1", 12); }, "item_use",
         R"({"type":"position","pic_id":"p1","roomId":12,"playDays":4,"eventId":0})"},
        {[] { S::Send_ImageClick(S::FeatureType::pos2_pop, "p1"); }, "Image_click",
         R"({"type":"pos2_pop","pic_id":"p1","playDays":4})"},
        {[] { S::Send_PicDetailPanel_BtnClick("p1", S::PicDetailPanelBtnType::Restart); },
         "image_painting", R"({"pic_id":"p1","type":"Restart","playDays":4})"},
        {[] { S::Send_PicDetailPanel_BtnClick("", S::PicDetailPanelBtnType::Open); },
         "image_painting", nullptr},
        {[] { S::Send_Library(S::LibraryOp::click, "Animal", P::common, 3); }, "library",
         R"({"type":"click","pic_id":"Animal","event_type":"common","playDays":4})"},
        {[] { S::Send_Library(S::LibraryOp::click, "Spring", P::theme, 3); }, "library",
         R"({"type":"click","pic_id":"Spring","event_type":"theme","order":3,"playDays":4})"},
        {[] { S::Send_Library(S::LibraryOp::click, "Pack1", P::packs, 0); }, "library",
         R"({"type":"click","pic_id":"Pack1","event_type":"packs","order":0,"playDays":4})"},
        {[] { S::Send_Library(S::LibraryOp::click, "", P::packs, 0); }, "library", nullptr},
        {[] { S::Send_Pic_Convert("p1", S::PicConvertType::show, PriceType::pencil, 30); },
         "pic_convert", R"({"pic_id":"p1","type":"show","playDays":4})"},
        {[] { S::Send_Pic_Convert("p1", S::PicConvertType::convert_sale, PriceType::pencil, 15); },
         "pic_convert",
         R"({"pic_id":"p1","type":"convert_sale","event_type":"pencil","event_id":15,"playDays":4})"},
        {[] { S::Send_Pic_Convert("p1", S::PicConvertType::pay, PriceType::pencil, 30); },
         "pic_convert", R"({"pic_id":"p1","type":"pay","playDays":4})"},
        {[] { S::Send_CatSeek(S::CatSeekType::click, 5); }, "catSeek",
         R"({"type":"click","playDays":4})"},
        {[] { S::Send_CatSeek(S::CatSeekType::reward, 5); }, "catSeek",
         R"({"type":"reward","playDays":4,"event_id":5})"},
        {[] { S::Send_BottomMenu(S::BottomMenuType::Daily); }, "menu",
         R"({"type":"Daily","playDays":4})"},
        {[] { S::Send_EventMenu("ev7"); }, "event_menu", R"({"eventId":"ev7","playDays":4})"},
        {[] { S::Send_EventMenu(""); }, "event_menu", nullptr},
        {[] { S::Send_Festival(S::FestivalType::christmas, S::FestivalOpType::enter, "p1"); },
         "festival", R"({"eventId":"christmas","type":"enter","playDays":4})"},
        {[] { S::Send_Festival(S::FestivalType::christmas, S::FestivalOpType::locked, "p1"); },
         "festival", R"({"eventId":"christmas","type":"locked","pic_id":"p1","playDays":4})"},
        {[] { S::Send_Festival(S::FestivalType::christmas, S::FestivalOpType::check, ""); },
         "festival", R"({"eventId":"christmas","type":"check","playDays":4})"},
        {[] { S::Send_Download(S::DownloadType::Failed, "cdn1", "a.zip", 1.2345f, 0.006f, 2, ""); },
         "file_download",
         R"({"type":"Failed","cdn":"cdn1","file_name":"a.zip","load_time":1.23,"load_time_real":0.01,"retry_count":2})"},
        {[] { S::Send_Download(S::DownloadType::Failed, "cdn1", "a.zip", 2, 3, 0, "timeout"); },
         "file_download",
         R"({"type":"Failed","cdn":"cdn1","file_name":"a.zip","load_time":2.0,"load_time_real":3.0,"retry_count":0,"error":"timeout"})"},
        {[] { S::Send_Download(S::DownloadType::Success, "cdn1", "a.zip", 1, 1, 0, ""); },
         "file_download", nullptr},
        {[] { S::Send_Download(S::DownloadType::Abort, "cdn1", "a.zip", 1, 1, 0, "x"); },
         "file_download", nullptr},
        {[] { S::Send_TopBanner(S::TopBannerOpType::click, "p1", "Hello"); }, "top_banner",
         R"({"type":"click","pic_id":"p1","title":"Hello","playDays":4})"},
        {[] { S::Send_TopBanner(S::TopBannerOpType::click, "p1", ""); }, "top_banner", nullptr},
        {[] { S::Send_Setting(S::SettingOp::Off, S::SettingType::shake_switch); }, "setting",
         R"({"type":"Off","event_type":"shake_switch","playDays":4})"},
        {[] { S::Send_Setting(S::SettingOp::On, S::SettingType::contact); }, "setting",
         R"({"type":"On","event_type":"contact","playDays":4})"},
        {[] { S::Send_NewGuide(S::GuideEventType::tap2, 2, "p1"); }, "new_guide",
         R"({"event_type":"tap2","event_id":2,"pic_id":"p1","playDays":4})"},
        {[&] { S::Send_DailyTaskRecord(shown); }, "daily_task",
         R"({"type":"show","event_type":"paint","event_id":3,"level":"2","playdays":9})"},
        {[&] { S::Send_DailyTaskRecord(active); }, "daily_task",
         R"({"type":"activie_rv","playdays":9})"},
    };
    for (const Case& c : cases) {
        // The rows have no label of their own, so the event name and expected JSON identify a
        // failing one. The null check is needed because building a string from a null pointer is
        // undefined.
        SCOPED_TRACE(c.name + std::string(" ") + (c.json ? c.json : "(none)"));
        analytics.events.clear();
        c.send();
        // For these rows an empty recorder is the whole expectation. The continue keeps them away
        // from events[0], which does not exist.
        if (c.json == nullptr) {
            EXPECT_TRUE(analytics.events.empty());
            continue;
        }
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, c.name);
        // Comparing the text checks the order of the keys and the kind of each value together: a
        // load time of 2 must read 2.0, a retry count of 0 stays 0, and the leave_game time is the
        // string "125".
        EXPECT_EQ(SDK::EventParamsToJson(analytics.events[0].params), c.json);
    }
}

TEST_F(StatisticsHelperTest, UserPropertiesCarryTheirKeysValuesAndKinds) {
    // The defaulted comparison lets the whole list be checked at once, so a property that is
    // missing, doubled or out of order fails as well.
    struct Sent {
        std::string key, value;
        S::PropertyType kind;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    // The sink takes the properties in place of the bridge and writes into the local list by
    // reference.
    S::SetPropertySink([&](const std::string& k, const std::string& v, S::PropertyType t) {
        sent.push_back({k, v, t});
    });
    using K = S::PropertyType;
    S::Send_NewUserLogin("1.2.0");
    S::Send_NewUserLogin("");
    S::Send_GameVersionUpdate("1.1.0");
    S::Send_GameVersionUpdate("");
    S::Send_Game_Account_Id("dev-1");
    S::Send_TokenPencilUpdate(42);
    S::Send_PlayerSettingChanged(FD::PlayerSettingType::tap_effect, false);
    // The sink is stored statically and refers to the local list, so it has to be removed before
    // this function returns.
    S::SetPropertySink(nullptr);
    // An empty version is sent as "unknown" and is not skipped. The account id is the one property
    // of the set-once kind. The pencil count and the setting travel as small JSON objects in text
    // form, under the special kind.
    EXPECT_EQ(sent, (std::vector<Sent>{
                        {"start_version", "1.2.0", K::SetUserProperty},
                        {"start_version", "unknown", K::SetUserProperty},
                        {"last_version", "1.1.0", K::SetUserProperty},
                        {"last_version", "unknown", K::SetUserProperty},
                        {"game_account_id", "dev-1", K::SetOnceProperty},
                        {"pencil_hold", R"({"pencils":42})", K::SetUserPropertySpecial},
                        {"tap_effect", R"({"tap_effect":false})", K::SetUserPropertySpecial},
                    }));
}

// The rows mix capitals and lower case, and cover the two fallbacks: an empty name and a view
// without a start value of its own, such as panel_daily, both give Gallery.
TEST_F(StatisticsHelperTest, StartViewFollowsTheViewName) {
    const std::map<std::string, S::PaintStartFrom> cases = {
        {"", S::PaintStartFrom::Gallery},
        {"Gallery", S::PaintStartFrom::Gallery},
        {"MINE", S::PaintStartFrom::My},
        {"Panel_MyPainted", S::PaintStartFrom::My},
        {"panel_picturetypelist", S::PaintStartFrom::Library},
        {"panel_daily", S::PaintStartFrom::Gallery},
    };
    for (const auto& [name, from] : cases) {
        EXPECT_EQ(S::getPaintStartFromByViewName(name), from) << name;
    }
}

// The show counts are static and belong to a date, so this fixture supplies a date the test can
// move and clears the counts before and after each test.
class LibraryShowTest : public StatisticsHelperTest {
protected:
    void SetUp() override {
        // The base goes first because it switches the preferences to the temporary folder. Counts
        // read back after the reset then come from there and not from an earlier store.
        StatisticsHelperTest::SetUp();
        S::ResetLibraryStateForTests();
        // The source reads the member on every call, so assigning a new date in the middle of a
        // test takes effect at once.
        S::SetTodaySource([this] { return today; });
    }
    void TearDown() override {
        // The source holds a pointer to this fixture, so it is removed before the fixture goes
        // away. The base is undone last, in the reverse order of the setup.
        S::SetTodaySource(nullptr);
        S::ResetLibraryStateForTests();
        StatisticsHelperTest::TearDown();
    }
    // This is a running total over the whole test, as nothing clears the recorder between the
    // steps of the daily limit test.
    size_t Shows() const { return analytics.Of("library", "show").size(); }

    std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::month{12},
                                      std::chrono::day{28}};
};

TEST_F(LibraryShowTest, ACategoryIsShownAtMostThreeTimesADay) {
    // Five calls send three events. Spring has a count of its own and adds one, and the empty name
    // adds none, which makes 3 + 1 + 0 = 4.
    for (int i = 0; i < 5; ++i) {
        S::Send_Library_Show("Animal", S::PicClassType::common, 0);
    }
    S::Send_Library_Show("Spring", S::PicClassType::theme, 2);
    S::Send_Library_Show("", S::PicClassType::common, 0);
    EXPECT_EQ(Shows(), 4u);
    EXPECT_EQ(analytics.events.back().Int("order"), 2);

    // The counts survive a restart through the preference, for today only.
    S::SaveLibraryState();
    // The date is part of each key, and the number is that of the shows sent, not of the calls:
    // five calls for Animal are stored as 3.
    EXPECT_EQ(Game::GamePrefs::GetString(Game::PrefKeys::PlayerLibraryState),
              R"([{"Key":"2026-12-28_Animal","Num":3},{"Key":"2026-12-28_Spring","Num":1}])");
    // The reset plays the part of a restart: it forgets the counts in memory but leaves the stored
    // preference. Animal comes back with 3 and stays silent, Spring comes back with 1 and may
    // send, so the total goes from 4 to 5.
    S::ResetLibraryStateForTests();
    S::Send_Library_Show("Animal", S::PicClassType::common, 0);
    S::Send_Library_Show("Spring", S::PicClassType::theme, 2);
    EXPECT_EQ(Shows(), 5u);

    today = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                        std::chrono::day{29}};
    // The stored entries carry the 28th in their keys, so on the 29th they no longer count for
    // Animal. It starts from zero and the total becomes 6.
    S::ResetLibraryStateForTests();
    S::Send_Library_Show("Animal", S::PicClassType::common, 0);
    EXPECT_EQ(Shows(), 6u) << "a new day counts again";
}

TEST_F(LibraryShowTest, UnreadableStoredCountsAreLoggedAndForgotten) {
    // Three ways to be unreadable: text that is not JSON, an array whose entry has a number as its
    // key and no Num, and an object where an array is expected.
    for (const char* stored : {"{not json", R"([{"Key":1}])", R"({"Key":"x"})"}) {
        SCOPED_TRACE(stored);
        Game::GamePrefs::SetString(Game::PrefKeys::PlayerLibraryState, stored);
        // The bad text is stored before the reset, because the counts are read from the preference
        // again after it.
        S::ResetLibraryStateForTests();
        analytics.events.clear();
        // A fresh capture in each round means that every bad text has to cause its own error line.
        engine::LogCapture cap;
        S::Send_Library_Show("Animal", S::PicClassType::common, 0);
        // Bad stored counts must not block the event: counting starts from nothing and the show is
        // sent.
        EXPECT_EQ(Shows(), 1u);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "PlayerLibraryState unreadable"));
    }
}

// Without a test sink the events reach the bridge: on the desktop, its JSON lines file.
class StatisticsToBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPersistentDataPath(dir.Path());
        engine::PlayerPrefs::UseFolder(dir.Path() / "prefs");
        // This fixture does not share the day count of the others: the 2 set here is the playDays
        // in the expected menu line.
        Game::GlobalData::activeDayCount(2);
    }
    void TearDown() override {
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        EngineTest::TearDown();
    }
    engine_test::TempFolder dir;
};

TEST_F(StatisticsToBridgeTest, EventsAndPropertiesReachTheDesktopBridge) {
    S::Send_BottomMenu(S::BottomMenuType::My);  // no bridge yet: nothing
    EXPECT_FALSE(std::filesystem::exists(SDK::SDK_Desktop::AnalyticsLogPath()));
    // Asking for the instance brings the bridge into being. The event sent before it is dropped
    // and not queued, which is why the file ends with one menu line although two were sent.
    ASSERT_NE(SDK::SDKManager::Instance(), nullptr);
    S::Send_BottomMenu(S::BottomMenuType::My);
    S::Send_TokenPencilUpdate(7);
    // The file is read while the bridge is still alive, so each line has to be written out by the
    // time its send call returns.
    std::ifstream in(SDK::SDK_Desktop::AnalyticsLogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Event parameters are nested as a JSON object. A property value is already text, so it is
    // written as a string and its inner quotes are escaped.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"event":"menu","params":{"type":"My","playDays":2}})",
            R"({"property":"pencil_hold","value":"{\"pencils\":7}","kind":"SetUserPropertySpecial"})"}));
}

}  // namespace
}  // namespace Tintwork
