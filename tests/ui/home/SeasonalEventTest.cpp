// The seasonal event window with its day rows and picture cells, and the event reward popup,
// over the shipped templates, with the seasonal and event-feed files stored as a download
// leaves them and a player save written by the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/dynamic/DynamicDataManager.h"
#include "engine/codec/Zip.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "game/common/FileHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/root/GameDataSetup.h"
#include "support/ShotsFolder.h"
#include "ui/framework/Panel_Test.h"
#include "ui/home/ChristmasActivityBanner.h"
#include "ui/home/ChristmasRows.h"
#include "ui/home/Panel_ActivityReward.h"
#include "ui/home/Panel_Activity_Christmas.h"
#include "ui/home/Panel_activity.h"
#include "ui/home/Panel_menue1.h"
#include "ui/home/PictureItem.h"

namespace {

using Tintwork::ChristmasActivityData;
using Tintwork::ChristmasActivityStatus;
using Tintwork::ChristmasConfig;
using Tintwork::DataHelper;
using Tintwork::DateTime;
using Tintwork::UIResponse_KW;
using Tintwork::UI::ChristmasActivityItem;
using Tintwork::UI::ChristmasPictureItem;
using Tintwork::UI::Panel_Activity_Christmas;
using Tintwork::UI::Panel_ActivityReward;
using Tintwork::UI::Panel_ActivityTest;
using PicStatus = Tintwork::ChristmasActivityPictureStatus;
namespace Rows = Tintwork::ChristmasRows;

// ---- the day list, from the configurations alone -------------------------------------------

const DateTime kNow = DateTime::Make(2026, 12, 24, 12, 0, 0);
// The expected surplusTime values count from this moment, not from kNow, so each is 100 more than
// the distance from noon: midnight today lies 43200 s before kNow and gives -43100.
const DateTime kAppStart = DateTime::Make(2026, 12, 24, 11, 58, 20);  // 100 s before now

// Builds one configuration with at most one picture. The defaults give a configuration that does
// not end and asks for no keys.
ChristmasConfig Day(const std::string& id, const std::string& pic, DateTime valid,
                    DateTime end = DateTime::FarFuture(), std::vector<std::string> keys = {}) {
    ChristmasConfig c;
    c.configID = id;
    // An empty name leaves picNameIDs untouched, which is how the cases make a day without
    // pictures. Empty keys are left out in the same way.
    if (!pic.empty()) {
        c.picNameIDs = std::vector<std::string>{pic};
    }
    if (!keys.empty()) {
        c.keys = keys;
    }
    c.validDate = valid;
    c.endDate = end;
    return c;
}

// What a case expects of one row. The pictures are compared by name and in order; their lock
// states have a test of their own.
struct RowWant {
    std::string id;
    ChristmasActivityStatus status;
    std::vector<std::string> pictures;
    std::string title;
    int64_t surplusTime;
};

// Fixes both clocks and gives default facts for each picture, so the row tests need no player save
// and depend only on the configurations passed in.
std::vector<ChristmasActivityData> Parse(const std::vector<ChristmasConfig>& configs) {
    return Rows::Parse(configs, kNow, kAppStart,
                       [](const std::string&) { return Rows::PictureFacts{}; });
}

// Each case runs the same fixed noon against a few configurations. Together they pin down which
// configurations survive, how those of one day merge into a row, and where the coming-soon limit
// lies.
TEST(ChristmasRowsTest, TheRowsOfATableOfConfigurationsByDay) {
    const DateTime today = DateTime::Make(2026, 12, 24);
    const DateTime tomorrow = DateTime::Make(2026, 12, 25);           // 12 h from now
    // Used as an end date: a configuration that ended at 10:00 is over at noon although its day is
    // not.
    const DateTime morning = DateTime::Make(2026, 12, 24, 10, 0, 0);  // two hours ago
    // With inADay this brackets the limit from both sides: 86340 s ahead still makes a row, 86400
    // s ahead does not.
    const DateTime soon = DateTime::Make(2026, 12, 25, 11, 59, 0);    // 23 h 59 min ahead
    const DateTime inADay = DateTime::Make(2026, 12, 25, 12, 0, 0);   // exactly 24 h ahead
    const DateTime secondAgo = DateTime::Make(2026, 12, 24, 11, 59, 59);
    const std::string open = "1st Day - Dress up the courtyard";
    const std::string second = "2nd Day - Cat & Snowman";
    struct Case {
        const char* name;
        std::vector<ChristmasConfig> configs;
        std::vector<RowWant> rows;
    };
    // A row takes the id of the first configuration of its day that is still valid. With d1a over
    // the row is d1b; with both valid it is d1a and holds p1 and p2. The surplus of tomorrow's
    // midnight is 43200 + 100 = 43300, that of the day 23 h 59 min ahead 86340 + 100 = 86440.
    const std::vector<Case> cases = {
        {"the first configuration of a day has ended: its same-day follower stays",
         {Day("d1a", "p1", today, morning), Day("d1b", "p2", today), Day("d2", "p3", tomorrow)},
         {{"d1b", ChristmasActivityStatus::Open, {"p2"}, open, -43100},
          {"d2", ChristmasActivityStatus::CommingSoon, {"p3"}, second, 43300}}},
        {"all valid: one row per day, the day's pictures together",
         {Day("d1a", "p1", today), Day("d1b", "p2", today), Day("d2", "p3", tomorrow)},
         {{"d1a", ChristmasActivityStatus::Open, {"p1", "p2"}, open, -43100},
          {"d2", ChristmasActivityStatus::CommingSoon, {"p3"}, second, 43300}}},
        {"none: ended a second ago, or opening in exactly a day",
         {Day("gone", "p1", today, secondAgo), Day("far", "p2", inADay)},
         {}},
        {"a day opening in 23 h 59 min is coming soon; a day without pictures keeps its row",
         {Day("empty", "", today), Day("soon", "p2", soon)},
         {{"empty", ChristmasActivityStatus::Open, {}, open, -43100},
          {"soon", ChristmasActivityStatus::CommingSoon, {"p2"}, second, 86440}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = Parse(c.configs);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, c.rows[i].id);
            EXPECT_EQ(rows[i].activityStatus, c.rows[i].status);
            EXPECT_EQ(rows[i].title, c.rows[i].title);
            EXPECT_EQ(rows[i].surplusTime, c.rows[i].surplusTime);
            std::vector<std::string> pics;
            for (const auto& p : rows[i].pictures) {
                pics.push_back(p.picName);
            }
            EXPECT_EQ(pics, c.rows[i].pictures);
        }
    }
}

// Titles go by position among the rows that remain, not by date or by position in the
// configuration list.
TEST(ChristmasRowsTest, TitlesFollowTheRowPositionAndAnEighthRowStartsAgain) {
    std::vector<ChristmasConfig> configs;
    for (int d = 0; d < 8; ++d) {
        // December 10 to 17, one configuration per day, all before kNow, so each makes an open row
        // of its own.
        configs.push_back(Day("day" + std::to_string(d), "p", DateTime::Make(2026, 12, 10 + d)));
    }
    // A configuration of another day that is already over takes no title.
    configs.insert(configs.begin() + 1,
                   Day("over", "p", DateTime::Make(2026, 12, 1), DateTime::Make(2026, 12, 2)));
    const auto rows = Parse(configs);
    ASSERT_EQ(rows.size(), 8u);
    // The finished configuration stood at index 1 of the input. Had it used up a title, this row
    // would carry the third one.
    EXPECT_EQ(rows[1].title, "2nd Day - Cat & Snowman");
    EXPECT_EQ(rows[6].title, "the Last Day - the Big Day");
    // There are seven titles, and the row index is zero-based: row 7 wraps to the first title, and
    // the title bar sprite wraps with it.
    EXPECT_EQ(rows[7].title, "1st Day - Dress up the courtyard");
    EXPECT_EQ(Rows::TitleBarSprite(7), "christmas_titleBar1");
}

// The four combinations of the two facts show the precedence: a record wins whether or not the
// keys are there, and the keys count only without a record.
TEST(ChristmasRowsTest, APictureIsGetOnceRecordedElseUnlockableWithItsKeysElseLocked) {
    const ChristmasConfig c = Day("d1", "p1", kNow, DateTime::FarFuture(), {"bell", "star"});
    struct Case {
        bool recorded, canUnlock;
        PicStatus want;
    } cases[] = {{true, true, PicStatus::Get},
                 {true, false, PicStatus::Get},
                 {false, true, PicStatus::UnLock},
                 {false, false, PicStatus::Lock}};
    for (const Case& k : cases) {
        Tintwork::ChristmasActivityPicData pic;
        // The facts are given in the order recorded, canUnlock. ParsePicture fills pic and reports
        // through its result whether there was a picture to fill it from.
        ASSERT_TRUE(Rows::ParsePicture(c, {k.recorded, k.canUnlock}, pic));
        EXPECT_EQ(pic.picStatus, k.want);
        EXPECT_EQ(pic.unLockImgName, (std::vector<std::string>{"bell", "star"}));
        EXPECT_EQ(pic.configId, "d1");
    }
    Tintwork::ChristmasActivityPicData none;
    // A configuration without a picture is refused by the return value, so a caller has to check
    // it before using the output.
    EXPECT_FALSE(Rows::ParsePicture(Day("d2", "", kNow), {}, none));
}

// Labels show one unit and cut off the rest instead of rounding: 86399 s is a second short of a
// day and reads 23h, 3599 s reads 59m, and 0.4 s reads 0s.
TEST(ChristmasRowsTest, CountdownTexts) {
    const std::pair<double, const char*> cases[] = {{7200, "2h"}, {86399, "23h"}, {3599, "59m"},
                                                    {600, "10m"}, {59.5, "59s"},  {0.4, "0s"}};
    for (const auto& [seconds, want] : cases) {
        EXPECT_EQ(Rows::TimeLabel(seconds), want) << seconds;
    }
    // This form carries no unit. Five hours and ten seconds give the hours, 5, while one hour and
    // 25 minutes give the minutes part, 25.
    EXPECT_EQ(Rows::TimeLabelOfSpan(5 * 3600 + 10), "5");
    EXPECT_EQ(Rows::TimeLabelOfSpan(3600 + 25 * 60), "25");
    // A negative step has to borrow through day, month and year: one second before New Year is
    // 23:59:59 on December 31.
    EXPECT_EQ(Rows::AddSeconds(DateTime::Make(2027, 1, 1), -1),
              DateTime::Make(2026, 12, 31, 23, 59, 59));
}

// ---- the windows ---------------------------------------------------------------------------

class SeasonalEventTest : public home_tests::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        ScriptTextures();
        // The flag is static and outlives a test. One that stopped in the middle of an unlock
        // could leave it false, and the taps of the next test would do nothing.
        UIResponse_KW::IsCanClick = true;
    }
    // Handlers hold references to locals of the test body, which are gone by now. They are removed
    // before the base teardown, so an event raised there cannot reach them.
    void TearDown() override {
        for (auto& remove : unsubscribe) {
            remove();
        }
        HomeTest::TearDown();
    }

    // Packs the JSON as the single entry of a zip and saves it under the given name. A failed
    // ASSERT here leaves only this helper; the calling test is marked as failed but goes on.
    static void Store(const std::string& name, const std::string& entry, const std::string& json) {
        auto zip = engine::Zip::CreateSingleEntry(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()),
            entry, 6, 0);
        // Guards the dereference in the next line.
        ASSERT_TRUE(zip);
        ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData(name, *zip));
    }
    static std::string Date(const DateTime& t) { return t.ToString(); }
    // The seasonal event around the moment the game's clock gives now.
    void StoreSeason() {
        // All dates are offsets from one reading of the clock, so the window looks the same on
        // whatever day the test runs.
        const DateTime now = DataHelper::GetNowTimeExactly();
        // Three, two and one day back put the open configurations on different days, so each gets
        // a row. Five hours ahead is within the 24 h limit and makes the fourth row a coming-soon
        // one.
        const std::string past = Date(Rows::AddSeconds(now, -3 * 86400));
        const std::string past2 = Date(Rows::AddSeconds(now, -2 * 86400));
        const std::string past3 = Date(Rows::AddSeconds(now, -86400));
        const std::string soon = Date(Rows::AddSeconds(now, 5 * 3600));
        // Each day stands for one state: day_a asks for one key the player holds, day_b asks for
        // none, day_c asks for two of which gift is missing, and day_d has its key but is not open
        // yet. A bar in c_key separates several keys.
        Store("Christmas", "christmas.json",
              R"({"Christmas": [
          {"c_id": 1, "c_christmasId": "day_a", "c_pic_name": "xmas_a", "c_order": 1,
           "c_collection": "star", "c_key": "bell", "c_valid_date": ")" +
                  past + R"("},
          {"c_id": 2, "c_christmasId": "day_b", "c_pic_name": "xmas_b", "c_order": 2,
           "c_valid_date": ")" +
                  past2 + R"("},
          {"c_id": 3, "c_christmasId": "day_c", "c_pic_name": "xmas_c", "c_order": 3,
           "c_key": "gift|bell", "c_valid_date": ")" +
                  past3 + R"("},
          {"c_id": 4, "c_christmasId": "day_d", "c_pic_name": "xmas_d", "c_order": 4,
           "c_key": "star", "c_valid_date": ")" +
                  soon + R"("}],
          "ChristmasPicture": [{"c_id": 1, "c_name": "xmas_a", "c_class": "Christmas"},
                               {"c_id": 2, "c_name": "xmas_b", "c_class": "Christmas"},
                               {"c_id": 3, "c_name": "xmas_c", "c_class": "Christmas"},
                               {"c_id": 4, "c_name": "xmas_d", "c_class": "Christmas"}]})");
        // Loading comes after storing and connecting, and tests call this before they open the
        // window, so the rows are built from this data.
        auto* dynamic = Tintwork::FD::DynamicDataManager::Instance();
        Tintwork::GameDataSetup::ConnectDynamicContent(*dynamic);
        dynamic->christmasDataProxy().Load();
    }
    // ev1 has the higher c_order and is listed first. Its three pictures exercise the card stack,
    // and the single picture of ev2 the layout with one card.
    static void StoreEvents() {
        Store("Event", "Event.json", R"({"Event": [
          {"c_Eventid": "ev1", "c_order": 2, "c_title": "Winter prize", "c_content": "Three pictures",
           "c_title_pic": "ev1_title", "c_link": "https://example.org/ev1",
           "c_event_pic": "reward_1|reward_2|reward_3"},
          {"c_Eventid": "ev2", "c_order": 1, "c_title": "One more", "c_content": "One picture",
           "c_title_pic": "ev2_title", "c_link": "https://example.org/ev2",
           "c_event_pic": "reward_4"}]})");
        Tintwork::FD::DynamicDataManager::Instance()->eventDataProxy().Load();
    }
    // The player holds the items bell and star; day_b is already unlocked and started.
    void LoadPlayer() {
        // The saved progress on xmas_b makes it a started picture, so a tap on it can take the way
        // of continuing.
        LoadData({home_tests::Saved("xmas_b", 0.4f, false, 1700000000)});
        auto* save = Tintwork::FD::DataManager::Instance()->playerDataProxy()->saveData();
        // The items are booked under day_0, a day the seasonal file does not contain, so holding
        // them does not mark a listed day as unlocked. Star is added last and therefore leads the
        // strip.
        save->christmasData->AddCollections("day_0", std::vector<std::string>{"bell", "star"});
        save->christmasData->AddChristmasEventInfo("day_b");
    }
    // As after a restart: the player save read back from its file.
    static void ReloadPlayer() {
        // Checks made after this call show that a change had reached the file and was not just
        // held in memory.
        auto* proxy = Tintwork::FD::DataManager::Instance()->playerDataProxy();
        proxy->Load();
        ASSERT_NE(proxy->saveData(), nullptr);
    }
    // Adds a handler and queues its removal for TearDown. The event is captured by reference, so
    // it has to live until then; the ones passed in these tests are static.
    template <class Event, class F>
    void Listen(Event& event, F handler) {
        const auto id = event.Add(std::move(handler));
        unsubscribe.push_back([&event, id] { event.Remove(id); });
    }
    static Panel_Activity_Christmas* Season() {
        return Game::UI::UIManager::Instance()->GetWindow<Panel_Activity_Christmas>(false, false);
    }
    static Panel_ActivityReward* Reward() {
        return Game::UI::UIManager::Instance()->GetWindow<Panel_ActivityReward>(false, false);
    }
    // Finds a cell by picture name through the rows of the window, and gives null when no row has
    // it. The window must exist. Tests that show the window again look the cell up anew.
    static ChristmasPictureItem* Cell(const std::string& pic) {
        for (const auto& row : Season()->activityItems()) {
            for (const auto& cell : row.Get()->picItems()) {
                if (cell.Get()->data.picName == pic) {
                    return cell.Get();
                }
            }
        }
        return nullptr;
    }
    // Only the capture itself is checked, not the look of the image. A failure is recorded without
    // ending the test.
    static void Shot(const std::string& name) {
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(
            (testing_support::ShotsDir() / (name + ".png")).string()));
    }
    // Past the show animations, with every thumbnail asked for answered.
    void Settle() {
        // Two rounds of answers are needed: the first serves the thumbnails asked for while the
        // window is built, the second those asked for during the 45 frames of animation. The last
        // frames let the cells take them in.
        Frames(3);
        AnswerTextures();
        Frames(45);
        AnswerTextures();
        Frames(3);
    }

    std::vector<std::function<void()>> unsubscribe;
};

// The player save and the seasonal file are both in place before the window opens, since each lock
// state comes from the two together.
TEST_F(SeasonalEventTest, TheWindowListsTheOpenAndComingDaysWithTheirLockStates) {
    LoadPlayer();
    StoreSeason();
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    Panel_Activity_Christmas* window = Season();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
    // Newest collected item first in the strip.
    ASSERT_EQ(window->rewardItems().size(), 2u);
    EXPECT_EQ(window->rewardItems()[0].Get()->rewardId, "star");
    ASSERT_EQ(window->activityItems().size(), 4u);
    EXPECT_EQ(window->activityItems()[3].Get()->titleText(), "4th Day - the Warm fireplace");

    // The bell is held, so xmas_a can be unlocked. The record of day_b makes xmas_b Get with no
    // keys to show. For xmas_c the missing gift appears with the sprite gift_s next to the plain
    // bell. For xmas_d the held star gives UnLock, but the cell is not open.
    struct Want {
        const char* pic;
        bool open;
        PicStatus status;
        std::vector<std::string> keySprites;
    } wants[] = {{"xmas_a", true, PicStatus::UnLock, {"bell"}},
                 {"xmas_b", true, PicStatus::Get, {}},
                 {"xmas_c", true, PicStatus::Lock, {"gift_s", "bell"}},
                 {"xmas_d", false, PicStatus::UnLock, {}}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.pic);
        ChristmasPictureItem* cell = Cell(w.pic);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->IsOpen(), w.open);
        EXPECT_EQ(cell->data.picStatus, w.status);
        std::vector<std::string> sprites;
        // Key sprites are compared for open days only, so the empty list given for xmas_d says
        // nothing about that cell.
        if (w.open) {
            for (const auto& key : cell->keyItems()) {
                sprites.push_back(key.Get()->spriteName());
            }
            EXPECT_EQ(sprites, w.keySprites);
            EXPECT_EQ(cell->keysShown(), !w.keySprites.empty());
        }
    }
    // The coming-soon day counts down to its opening, five hours ahead.
    EXPECT_EQ(Cell("xmas_d")->timeLabel(), "4h");
    EXPECT_TRUE(window->activityItems()[3].Get()->timerRunning());
    Shot("season_window");
}

// Follows one unlock from the tap to the saved record. The tap locks further taps and starts the
// key flight; when it lands the day is recorded, the picture entered and taps released.
TEST_F(SeasonalEventTest, UnlockFliesTheKeysRecordsTheDayAndOpensThePictureOnce) {
    LoadPlayer();
    StoreSeason();
    std::vector<std::string> entered;
    Listen(UIResponse_KW::onActivityPictureEnter,
           [&](Tintwork::ActivityPictureEnterArgs& a) { entered.push_back(a.nameId); });
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    ChristmasPictureItem* cell = Cell("xmas_a");
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->data.picStatus, PicStatus::UnLock);

    cell->OnBtnClick();
    EXPECT_FALSE(UIResponse_KW::IsCanClick);
    // One flying key, because day_a asks for the bell alone.
    EXPECT_EQ(Season()->flyingCount(), 1);
    cell->OnBtnClick();  // a second tap while the first is handled does nothing
    EXPECT_EQ(Season()->flyingCount(), 1);
    // Ten frames stop in the middle of the flight for the picture. The 30 after that let it land
    // and the entry follow.
    Frames(10);
    Shot("season_unlocking");
    Frames(30);

    // One entry for two taps: the second was dropped by the lock and not queued.
    EXPECT_EQ(entered, (std::vector<std::string>{"xmas_a"}));
    EXPECT_TRUE(UIResponse_KW::IsCanClick);
    // The record is kept under the configuration id day_a, while the entry notice above carries
    // the picture name xmas_a.
    EXPECT_TRUE(DataHelper::player_IsChristmasEventHasGet("day_a"));
    // Entering hides the window without animation.
    EXPECT_FALSE(Season()->IsShown());
    ReloadPlayer();
    EXPECT_TRUE(DataHelper::player_IsChristmasEventHasGet("day_a"));

    // Shown again, the day's picture opens at once.
    Game::UI::UIManager::Instance()->ShowWindow<Panel_Activity_Christmas>(false);
    Settle();
    // The bell is still in the save, so the keys alone would give UnLock again. Get shows that the
    // record takes precedence.
    EXPECT_EQ(Cell("xmas_a")->data.picStatus, PicStatus::Get);
    EXPECT_FALSE(Cell("xmas_a")->keysShown());
}

// The same tap takes one of two ways, depending on whether anyone listens for the resume notice.
TEST_F(SeasonalEventTest, AStartedPictureOpensToContinue) {
    LoadPlayer();
    StoreSeason();
    std::vector<std::string> entered;
    std::vector<std::string> resumed;
    Listen(UIResponse_KW::onActivityPictureEnter,
           [&](Tintwork::ActivityPictureEnterArgs& a) { entered.push_back(a.nameId); });
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    // Without a listener of the resume notice the picture is entered: painting opens it with
    // its saved work.
    Cell("xmas_b")->OnBtnClick();
    // No frames run between tap and check: with no keys to fly, the notice is raised within the
    // click itself.
    EXPECT_EQ(entered, (std::vector<std::string>{"xmas_b"}));

    Game::UI::UIManager::Instance()->ShowWindow<Panel_Activity_Christmas>(false);
    Settle();
    // Added only now, since its mere presence changes what the tap does. The first half of the
    // test needs it absent.
    Listen(UIResponse_KW::onActivityPictureResume,
           [&](Tintwork::ActivityPictureResumeArgs& a) { resumed.push_back(a.nameId); });
    Cell("xmas_b")->OnBtnClick();
    EXPECT_EQ(resumed, (std::vector<std::string>{"xmas_b"}));
    // The count is still that of the first tap, so the resume notice replaces the entry and does
    // not come on top of it.
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_TRUE(UIResponse_KW::IsCanClick);
}

TEST_F(SeasonalEventTest, TappingAComingDayOrALockedPictureOpensNothing) {
    LoadPlayer();
    StoreSeason();
    std::vector<std::string> entered;
    Listen(UIResponse_KW::onActivityPictureEnter,
           [&](Tintwork::ActivityPictureEnterArgs& a) { entered.push_back(a.nameId); });
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    Cell("xmas_d")->OnBtnClick();
    Cell("xmas_c")->OnBtnClick();
    // An unlock enters its picture only after the key flight, so a check right after the taps
    // could miss an entry on its way.
    Frames(30);
    EXPECT_TRUE(entered.empty());
    // A refused tap must not leave a record either, or day_c would show as unlocked the next time.
    EXPECT_FALSE(DataHelper::player_IsChristmasEventHasGet("day_c"));
    // Taps work again once the locked picture's tip has had its turn.
    EXPECT_TRUE(UIResponse_KW::IsCanClick);
}

// The strip is filled from the player save and the day rows from the seasonal file, so leaving out
// StoreSeason empties only the rows.
TEST_F(SeasonalEventTest, WithoutSeasonalDataOnlyTheStripShows) {
    LoadPlayer();
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    ASSERT_NE(Season(), nullptr);
    EXPECT_EQ(Season()->rewardItems().size(), 2u);
    EXPECT_TRUE(Season()->activityItems().empty());
}

// A reward is paid once per event id, and the ids are part of the save. The test collects ev1,
// reads the save back and tries to collect it again.
TEST_F(SeasonalEventTest, TheRewardPopupPaysOnceAndNotAgainAfterARestart) {
    LoadPlayer();
    StoreEvents();
    int granted = 0;
    std::vector<std::string> grantedPics;
    Listen(Tintwork::GameResponse::Data::onCollectedEventPics,
           [&](Tintwork::CollectedEventPicsArgs& a) {
               // Counted apart from the names, because a second payment would deliver the same
               // list and could not be told from the first. The listener stays on through the
               // reload.
               ++granted;
               grantedPics = a.picNameIDs;
           });
    ASSERT_NE(Panel_ActivityReward::ShowFor("ev1"), nullptr);
    Settle();
    Panel_ActivityReward* popup = Reward();
    ASSERT_TRUE(popup->rewardFaceShown());
    EXPECT_FALSE(popup->repeatFaceShown());
    Shot("reward_popup");

    // The 40 frames cover both the payment and the closing of the popup, which the checks below
    // expect to be over.
    popup->OnGet();
    Frames(40);
    EXPECT_EQ(granted, 1);
    // The bar-separated c_event_pic is split into names, and their order is kept.
    EXPECT_EQ(grantedPics, (std::vector<std::string>{"reward_1", "reward_2", "reward_3"}));
    EXPECT_TRUE(DataHelper::IsEventIdHasCollected("ev1"));
    EXPECT_FALSE(popup->IsShown());

    ReloadPlayer();
    EXPECT_TRUE(DataHelper::IsEventIdHasCollected("ev1"));
    EXPECT_EQ(*DataHelper::GetAllCollectedEventPicIDs(),
              (std::vector<std::string>{"reward_1", "reward_2", "reward_3"}));
    ASSERT_NE(Panel_ActivityReward::ShowFor("ev1"), nullptr);
    Settle();
    // The popup still opens for a collected event but swaps its face. Exactly one of the two faces
    // is expected each time.
    EXPECT_TRUE(Reward()->repeatFaceShown());
    EXPECT_FALSE(Reward()->rewardFaceShown());
    Shot("reward_repeat");
    // A get that still arrives for the collected event pays nothing.
    Reward()->OnGet();
    Frames(40);
    EXPECT_EQ(granted, 1);
    // The repeated get must not add the id a second time either.
    EXPECT_EQ(DataHelper::GetAllCollectedEventIds()->size(), 1u);
    // An unknown event, or one the feed does not list, opens no popup.
    EXPECT_EQ(Panel_ActivityReward::ShowFor("nope"), nullptr);
}

TEST_F(SeasonalEventTest, RewardCardsStackAndFlipBySwipes) {
    LoadPlayer();
    StoreEvents();
    ASSERT_NE(Panel_ActivityReward::ShowFor("ev1"), nullptr);
    Settle();
    Panel_ActivityReward* popup = Reward();
    // Cards are looked up by itemIndex, so the test does not depend on the order in which the
    // popup holds them.
    auto card = [&](int index) -> Tintwork::PictureItem* {
        for (const auto& c : popup->picItems()) {
            if (c.Get()->itemIndex == index) {
                return c.Get();
            }
        }
        return nullptr;
    };
    ASSERT_EQ(popup->picItems().size(), 3u);
    // Each card behind the first lies 25 lower and is 0.025 smaller: card 2 is at 25 - 2 * 25 =
    // -25 with scale 1 - 2 * 0.025 = 0.95.
    const float ys[] = {25, 0, -25};
    const float scales[] = {1, 0.975f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(card(i)->rectTransform()->anchoredPosition().y, ys[i]);
        EXPECT_NEAR(card(i)->transform()->localScale().x, scales[i], 1e-5);
    }
    // Too short, too slow: nothing. Downward at the first card: nothing.
    popup->Swipe({0, 0}, {0, 59}, 0.2f);
    popup->Swipe({0, 0}, {0, 80}, 1.5f);
    popup->Swipe({0, 80}, {0, 0}, 0.2f);
    EXPECT_EQ(popup->curItemIndex(), 0);
    EXPECT_FALSE(popup->isFlipping());

    popup->Swipe({0, 0}, {0, 80}, 0.2f);
    // The index moves as soon as the swipe is accepted, while the cards still travel. isFlipping
    // is what holds back the next swipe until they arrive.
    EXPECT_EQ(popup->curItemIndex(), 1);
    EXPECT_TRUE(popup->isFlipping());
    popup->Swipe({0, 0}, {0, 80}, 0.2f);  // during the flip
    EXPECT_EQ(popup->curItemIndex(), 1);
    Frames(40);
    EXPECT_FALSE(popup->isFlipping());
    // The card flipped away is faded out and kept, so swiping back only has to bring it in again.
    EXPECT_NEAR(card(0)->canvasGroup()->alpha(), 0, 1e-4);
    // With card 1 in front each card has moved up one place, by 25. The scales grow one step too
    // but stop at 1, so card 0 keeps its size and does not reach 1.025.
    const float movedYs[] = {50, 25, 0};
    const float grownScales[] = {1, 1, 0.975f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(card(i)->rectTransform()->anchoredPosition().y, movedYs[i], 1e-3);
        EXPECT_NEAR(card(i)->transform()->localScale().x, grownScales[i], 1e-4);
    }
    // Downward is accepted now, because there is a card before the current one to return to.
    popup->Swipe({0, 80}, {0, 0}, 0.2f);
    Frames(40);
    EXPECT_EQ(popup->curItemIndex(), 0);
    EXPECT_NEAR(card(0)->canvasGroup()->alpha(), 1, 1e-4);
}

// The popup offers the ids of the event feed, the highest c_order first, and OnOk opens the reward
// of the id shown.
TEST_F(SeasonalEventTest, TheDeveloperPopupOpensTheRewardOfTheChosenEvent) {
    LoadPlayer();
    StoreEvents();
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Event reward"));
    Frames(40);
    auto* test = Game::UI::UIManager::Instance()->GetWindow<Panel_ActivityTest>(false, false);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->text(), "ev1");
    test->NextId();
    EXPECT_EQ(test->text(), "ev2");
    Shot("reward_test_popup");
    test->OnOk();
    Settle();
    ASSERT_NE(Reward(), nullptr);
    EXPECT_TRUE(Reward()->IsShown());
    ASSERT_EQ(Reward()->picItems().size(), 1u);
    // A lone card takes the same place as the first of three, and with nothing to spread the
    // spacing is 0.
    EXPECT_FLOAT_EQ(Reward()->picItems()[0].Get()->rectTransform()->anchoredPosition().y, 25);
    EXPECT_FLOAT_EQ(Reward()->space(), 0);
}

// Drives the banner through one new item: back to the start, slide out, flight, landing, slide in.
// The frame counts follow that sequence, so changing the length of one animation shifts the checks
// after it.
TEST_F(SeasonalEventTest, TheBannerSlidesOutFliesANewItemInFirstAndSlidesBack) {
    LoadPlayer();
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Seasonal event"));
    Settle();
    auto* banner = Tintwork::UI::ChristmasActivityBanner::Attach(Season()->transform());
    ASSERT_NE(banner, nullptr);
    // The test gives the window's notices by hand. This one fills the strip from the save, and the
    // matching hide notice comes at the end.
    banner->OnWindowBeforeShow(nullptr);
    Frames(1);
    ASSERT_EQ(banner->items().size(), 2u);
    EXPECT_EQ(banner->items()[0].Get()->rewardId, "star");
    EXPECT_FALSE(banner->isShow());
    // Kept to check later that the strip returns to exactly this resting place. Shown, its x is 0.
    const float hidden = banner->panelX();
    EXPECT_GT(hidden, 0);

    Tintwork::PaintCollectionNewItemArgs item;
    item.configID = "day_a";
    item.collectedItemName = "gift";
    item.itemScreenPos = {324, 600};
    Tintwork::GameResponse::Paint::onPaintCollectionNewItem.Raise(item);
    // The item takes the first slot at once but stays inactive until its flight begins, so the
    // others can make room while nothing is visible there yet.
    ASSERT_EQ(banner->items().size(), 3u);
    auto* gift = banner->items()[0].Get();
    EXPECT_EQ(gift->rewardId, "gift");
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    Frames(8);   // the strip returns to its start
    Frames(34);  // and slides out
    EXPECT_TRUE(banner->isShow());
    EXPECT_FLOAT_EQ(banner->panelX(), 0);
    Frames(20);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
    // Clipping is off during the flight, since the item starts at a screen position outside the
    // strip and would be cut away. It comes back on after the landing.
    EXPECT_FALSE(banner->clipEnabled());
    Shot("banner_flying");
    Frames(50);  // the flight lands
    EXPECT_TRUE(banner->clipEnabled());
    Frames(40);  // and the strip slides back
    EXPECT_FALSE(banner->isShow());
    EXPECT_FLOAT_EQ(banner->panelX(), hidden);
    // After the flight each item, the new one included, has to rest in the slot that matches its
    // index.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(banner->items()[i].Get()->transform()->localPosition().x,
                    banner->SlotPosition(i).x, 0.01f)
            << i;
    }
    // Once the window hides, painting adds nothing to the strip.
    banner->OnWindowBeforeHide(nullptr);
    Tintwork::GameResponse::Paint::onPaintCollectionNewItem.Raise(item);
    EXPECT_EQ(banner->items().size(), 3u);
}

// ---- the event feed page -------------------------------------------------------------------

class EventFeedTest : public SeasonalEventTest {
protected:
    // The loader, the clicked ids and both flags are static and would carry over into the next
    // test, so they are reset before the shared teardown.
    void TearDown() override {
        Tintwork::UI::Panel_activity::SetFeedLoader(nullptr);
        Tintwork::UIResponse::clickedFbEventIds.clear();
        Tintwork::UIResponse::isActivityLoadFinish = false;
        Tintwork::UIResponse::isGetActivityData = false;
        SeasonalEventTest::TearDown();
    }
    // A feed of n events "e1".."en", in that order.
    static void StoreFeed(int n) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 1; i <= n; ++i) {
            // A list of pairs that each start with a string becomes a JSON object. The falling
            // c_order, 99 for e1 and 98 for e2, puts the events in the order of their numbers, as
            // higher values are listed first.
            rows.push_back({{"c_Eventid", "e" + std::to_string(i)},
                            {"c_order", 100 - i},
                            {"c_title", "Event " + std::to_string(i)},
                            {"c_content", "The text of event " + std::to_string(i)},
                            {"c_title_pic", "title_" + std::to_string(i)},
                            {"c_link", "https://example.org/e" + std::to_string(i)}});
        }
        Store("Event", "Event.json", nlohmann::json{{"Event", rows}}.dump());
        Tintwork::FD::DynamicDataManager::Instance()->eventDataProxy().Load();
        // Replaces the download by a loader that reports completion before it returns, so the page
        // can use the stored feed without waiting.
        Tintwork::UI::Panel_activity::SetFeedLoader([](std::function<void()> done) { done(); });
    }
    // Shows the feed window without animation and gives its page, or null if the window did not
    // open. The three frames let the page build its rows.
    static Tintwork::UI::Panel_activity* Open() {
        auto* window =
            Game::UI::UIManager::Instance()->ShowWindow<Tintwork::UI::Panel_EventFeed>(false);
        Frames(3);
        return window != nullptr ? window->page() : nullptr;
    }
    // Collects the visible items in row order. Slots without an item and items switched off are
    // passed over.
    static std::vector<Tintwork::UI::ActivityItem*> Shown(Tintwork::UI::Panel_activity* page) {
        std::vector<Tintwork::UI::ActivityItem*> items;
        for (const auto& [r, row] : page->rows()) {
            for (const auto& item : row) {
                if (item.Get() != nullptr && item.Get()->gameObject()->activeSelf()) {
                    items.push_back(item.Get());
                }
            }
        }
        return items;
    }
    // A missing key reads as an empty list, so this also works before the page has stored
    // anything.
    static std::vector<std::string> StoredIds() {
        return nlohmann::json::parse(
                   Game::GamePrefs::GetString(Tintwork::UI::Panel_activity::kClickedIdsKey, "[]"))
            .get<std::vector<std::string>>();
    }
};

TEST_F(EventFeedTest, TheRowsListTheFeedAndOnlyTheFirstTwoCarryTheNewMark) {
    LoadPlayer();
    StoreFeed(5);
    std::vector<bool> badge;
    ASSERT_TRUE(Tintwork::UI::_Test::TestEntries::Run("Event feed"));
    Frames(3);
    auto* window =
        Game::UI::UIManager::Instance()->GetWindow<Tintwork::UI::Panel_EventFeed>(false, false);
    ASSERT_NE(window, nullptr);
    auto* page = window->page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->events().size(), 5u);
    const auto items = Shown(page);
    ASSERT_EQ(items.size(), 5u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->envetId, "e" + std::to_string(i + 1));
        EXPECT_EQ(items[i]->titleText(), "Event " + std::to_string(i + 1));
        // At most two events count as new. The older ones are stored right away as if clicked,
        // which is why the list below holds e3 to e5 although nobody tapped them.
        EXPECT_EQ(items[i]->newShown(), i < 2) << i;
        EXPECT_EQ(items[i]->link, "https://example.org/e" + std::to_string(i + 1));
    }
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"e3", "e4", "e5"}));
    AnswerTextures({"title_2"});
    Frames(2);
    Shot("event_feed");

    // Added after the page has loaded, so the list holds only the reports caused by the taps
    // below.
    Listen(Tintwork::UIResponse::isHaveDiffenerceActivity,
           [&](Tintwork::HaveDiffenerceActivityArgs& a) { badge.push_back(a.isHave); });
    std::vector<std::string> opened;
    Listen(Tintwork::UIResponse::OnClickFbActivityItem,
           [&](Tintwork::ClickFbActivityItemArgs& a) { opened.push_back(a.eventId); });
    items[0]->OnEnterClick();
    items[0]->OnEnterClick();  // within 2 s: once
    EXPECT_EQ(opened, (std::vector<std::string>{"e1"}));
    EXPECT_FALSE(items[0]->newShown());
    items[1]->OnEnterClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"e1", "e2"}));
    // One report per accepted tap: after e1 the mark on e2 remains, so true, and after e2 none is
    // left, so false.
    EXPECT_EQ(badge, (std::vector<bool>{true, false}));

    // The event tab stores the count; a later, longer feed clears the "looked" flag.
    Game::GamePrefs::SetBool(Tintwork::UI::Panel_activity::kHadClickNewKey, true);
    Tintwork::ClickBottomMenueArgs tab;
    tab.munueIndex = 3;
    Tintwork::UIResponse::onClickBottomMenue.Raise(tab);
    EXPECT_EQ(Game::GamePrefs::GetInt(Tintwork::UI::Panel_activity::kOldCountKey), 5);
    // The feed has not grown beyond the stored count, so the flag set above stays.
    EXPECT_TRUE(Game::GamePrefs::GetBool(Tintwork::UI::Panel_activity::kHadClickNewKey));
}

// The page keeps items only for rows near the visible part and hands those that drop out to rows
// that come in, so the number of objects stays small however long the feed is.
TEST_F(EventFeedTest, ALongFeedKeepsOnlyTheRowsAroundTheVisibleOnesAndReusesTheirItems) {
    LoadPlayer();
    StoreFeed(40);
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    // Rows are numbered from 1. At the top only rows 1 to 6 exist, as there is nothing above to
    // keep.
    ASSERT_EQ(page->rows().size(), 6u);
    auto* content = page->gameObject()->transform()->Find("scrollRect/content");
    ASSERT_NE(content, nullptr);
    auto* contentRt = dynamic_cast<engine::RectTransform*>(content);
    auto scrollTo = [&](float rows) {
        // The content is moved directly, which here stands for a drag, so the page has to be told
        // of the change by hand.
        contentRt->SetAnchoredPosition({0, page->rowPitch() * rows});
        page->OnScrollRectValueChange();
    };
    auto keys = [&] {
        std::vector<int> k;
        for (const auto& [r, row] : page->rows()) {
            k.push_back(r);
        }
        return k;
    };
    // The kept range runs from two rows above the first visible one to five below it: 11 - 2 = 9
    // up to 11 + 5 = 16.
    scrollTo(10.5f);  // first visible row index 11
    EXPECT_EQ(keys(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    for (const auto& [r, row] : page->rows()) {
        EXPECT_EQ(row[0].Get()->envetId, "e" + std::to_string(r)) << r;
    }
    // Six items of the first rows were taken again; only two more were made.
    EXPECT_EQ(content->childCount(), 8);
    scrollTo(8.5f);  // back by two rows
    // Two rows of scrolling move the range by one, which still covers row 9, now the first
    // visible, and one row above it. Row 16 drops out and its item serves row 8, so the child
    // count stays at 8.
    EXPECT_EQ(keys(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(content->childCount(), 8);
}

// Neither a feed nor a loader is set here. The rows that come with the prefab must not show as
// blank entries.
TEST_F(EventFeedTest, WithoutFeedDataEveryPrebuiltRowIsHidden) {
    LoadPlayer();
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->events().empty());
    EXPECT_TRUE(Shown(page).empty());
    EXPECT_FALSE(Tintwork::UIResponse::isGetActivityData);
}

TEST_F(EventFeedTest, TheLegacyMenuShowsTheEventBadgeAndItsEventTabCountsTheFeedAsSeen) {
    using Tab = Tintwork::UI::Panel_menue1::SelectType;
    LoadPlayer();
    StoreFeed(5);
    // Open() is not used because it runs frames. The menu has to exist before the page makes its
    // first report, or it would not hear of the new events.
    auto* window =
        Game::UI::UIManager::Instance()->ShowWindow<Tintwork::UI::Panel_EventFeed>(false);
    ASSERT_NE(window, nullptr);
    // Placed under the window, so the menu belongs to its hierarchy.
    engine::GameObject* go = engine::PrefabLoader::Instantiate(
        "UI/Prefabs/NewVersion/Legacy/Panel_menue1", window->transform());
    ASSERT_NE(go, nullptr);
    auto* menu = go->AddComponent<Tintwork::UI::Panel_menue1>();
    EXPECT_TRUE(menu->tabEnabledLook(Tab::Gallery));
    EXPECT_FALSE(menu->tabEnabledLook(Tab::Activity));
    Frames(3);
    // The page's first report reaches the menu, and the page hides itself.
    EXPECT_TRUE(menu->activityDotShown());
    EXPECT_FALSE(window->page()->gameObject()->activeSelf());
    Shot("legacy_menu");

    std::vector<int> tabs;
    Listen(Tintwork::UIResponse::onClickBottomMenue,
           [&](Tintwork::ClickBottomMenueArgs& a) { tabs.push_back(a.munueIndex); });
    menu->SelectItem(Tab::Activity, true, true);
    EXPECT_EQ(tabs, (std::vector<int>{3}));
    EXPECT_FALSE(menu->activityDotShown());
    EXPECT_TRUE(Game::GamePrefs::GetBool(Tintwork::UI::Panel_menue1::kHadClickNewActivity));
    // The page stores the count in answer to the tab notice, although its own object is hidden at
    // this point.
    EXPECT_EQ(Game::GamePrefs::GetInt(Tintwork::UI::Panel_activity::kOldCountKey), 5);
    EXPECT_TRUE(menu->tabEnabledLook(Tab::Activity));
    EXPECT_FALSE(menu->tabEnabledLook(Tab::Gallery));
    // Neither call may raise a notice: the first names the tab already selected, the second comes
    // while a page tween is running.
    menu->SelectItem(Tab::Activity, true, true);  // the same tab again
    Tintwork::UIResponse::isPlayTween = 1;        // a page tween runs
    menu->SelectItem(Tab::Mine, true, true);
    // Static as well, so it is put back at once. Left at 1 it would block the tab changes that
    // follow.
    Tintwork::UIResponse::isPlayTween = -1;
    EXPECT_EQ(tabs, (std::vector<int>{3}));
    // Pictures granted by an event reward bring the gallery back.
    Tintwork::CollectedEventPicsArgs granted;
    granted.picNameIDs = {"reward_1"};
    // Raised directly, without the reward popup. The menu listens for it and selects the gallery,
    // whose notice carries index 0.
    Tintwork::GameResponse::Data::onCollectedEventPics.Raise(granted);
    EXPECT_EQ(tabs, (std::vector<int>{3, 0}));
    EXPECT_EQ(menu->currentType(), Tab::Gallery);
}

}  // namespace
