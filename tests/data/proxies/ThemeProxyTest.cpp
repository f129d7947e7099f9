/*
 * Checks which themes are on show for a given day, in what order, and when a theme carries the new
 * tag. Config tables, adjustable date rules and a fake picture catalogue feed the proxy. Clicks
 * reach it as Hub events, and the themes opened that day are stored as JSON under the PTHEMESTATE
 * preference. Each test keeps its preferences in a temporary folder, so building a second proxy
 * within one test acts as the next start of the game.
 */
#include "data/proxies/ThemeProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"
#include "support/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponseArgs.h"
#include "game/common/UIResponse_KW.h"

namespace {

using Game::GamePrefs;
using Tintwork::DateTime;
using Tintwork::PriceType;
using Tintwork::ThemeItemClickArgs;
using Tintwork::TotalConfigData;
using Tintwork::UIResponse_KW;
using Tintwork::FD::ThemeProxy;

class ThemeProxyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseFolder(m_dir.Path()); }
    // Preferences must leave the folder before m_dir is destroyed, which happens after TearDown().
    void TearDown() override { engine::PlayerPrefs::UseFolder({}); }

    // The proxy borrows the tables, rules and catalogue from the fixture, so it must not outlive
    // the test. Tests that build a proxy directly skip Init() and raise no clicks.
    std::unique_ptr<ThemeProxy> Start() {
        auto proxy = std::make_unique<ThemeProxy>(
            ThemeProxy::Sources{[this] { return &m_tables; }, m_rules.TodaySource(), &m_catalogue});
        proxy->Init();
        engine::LogCapture quiet;
        proxy->Load();
        return proxy;
    }
    static std::vector<std::string> Names(const std::vector<Tintwork::ThemeClass>& list) {
        std::vector<std::string> names;
        for (const auto& c : list) {
            names.push_back(c.name);
        }
        return names;
    }

    engine_test::TempFolder m_dir;
    TotalConfigData m_tables = content_test::LoadTables();
    // Both values sit on a first day: Ocean starts on this date and Days starts on play day 3, so
    // both begin with a new tag.
    content_test::DateRules m_rules{DateTime::Make(2024, 6, 15), 3};
    content_test::FakeCatalogue m_catalogue;
};

TEST_F(ThemeProxyTest, ValidThemesByOrderAndTheirPictureLists) {
    engine::LogCapture cap;
    ThemeProxy proxy({[this] { return &m_tables; }, m_rules.TodaySource(), &m_catalogue});
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());
    // The second "Ocean" row cannot share the name.
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "ThemeProxy: _LoadThemes(): theme name \"Ocean\" appears twice, id 6 "
                             "is skipped"));
    // Loading drops only the repeated name. Themes that are over or have a malformed time type
    // stay in the table and are filtered out when the visible list is asked for.
    ASSERT_EQ(proxy.m_themes.size(), 5u);

    // "Old" is over, "Loose" is neither exactly "date" nor "playdays"; "Days" (play days 3..10)
    // ties with "Ocean" on order 5 and the lower id comes first.
    const auto all = proxy.GetAllThemeName();
    // Higher order comes first: Forest has 9, the other two have 5.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Forest", "Ocean", "Days"}));
    EXPECT_EQ(all[0].titleName, "forest_title");
    EXPECT_EQ(all[0].order, 9);
    EXPECT_EQ(all[1].priceType, PriceType::free);
    // The index is the position in the visible list, so a loaded theme that is not on show gives
    // -1, while IsThemeType() still knows its name.
    EXPECT_EQ(proxy.GetThemeIndex("Days"), 2);
    EXPECT_EQ(proxy.GetThemeIndex("Old"), -1);
    EXPECT_EQ(proxy.GetThemeIndex(""), -1);
    EXPECT_TRUE(proxy.IsThemeType("Old"));
    EXPECT_FALSE(proxy.IsThemeType("Nope"));

    // Empty parts of a theme's list stay in place.
    const auto info = proxy.GetAllThemeInfo();
    ASSERT_EQ(info.size(), 3u);
    // This list does not follow the order value: Ocean with 5 stands before Forest with 9.
    EXPECT_EQ(info[0].first, "Ocean");
    EXPECT_EQ(info[0].second, (std::vector<std::string>{"pic_1", "", "pic_2"}));
    EXPECT_EQ(info[1].first, "Forest");
    EXPECT_EQ(info[2].first, "Days");
    ASSERT_EQ(proxy.GetThemePicData(1).size(), 3u);
    EXPECT_EQ(proxy.GetThemePicData(1)[2].name, "pic_2");
    // Id 6 was skipped as a duplicate and 99 does not exist; both give an empty list.
    EXPECT_TRUE(proxy.GetThemePicData(6).empty());
    EXPECT_TRUE(proxy.GetThemePicData(99).empty());

    // Ids are not filtered by date, so themes that are not on show are listed too.
    EXPECT_EQ(proxy.GetAllThemesId(false), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(proxy.GetAllThemesId(true).empty());  // themes are always free

    // Outside its play days the theme drops out.
    m_rules.SetActiveDays(11);
    EXPECT_EQ(Names(proxy.GetAllThemeName()), (std::vector<std::string>{"Forest", "Ocean"}));
}

TEST_F(ThemeProxyTest, NewTagUntilOpenedForTheDay) {
    auto proxy = Start();
    // Ocean starts today; Days' first play day is today's active-day count.
    EXPECT_TRUE(proxy->IsThemeHasNewFlag("Ocean"));
    EXPECT_TRUE(proxy->IsThemeHasNewFlag("Days"));
    EXPECT_FALSE(proxy->IsThemeHasNewFlag("Forest"));

    // A click without the tag showing remembers nothing.
    Tintwork::Hub::Raise(UIResponse_KW::onThemeItemClick, ThemeItemClickArgs{"Ocean", false});
    EXPECT_TRUE(proxy->IsThemeHasNewFlag("Ocean"));
    EXPECT_FALSE(GamePrefs::HasKey("PTHEMESTATE"));

    Tintwork::Hub::Raise(UIResponse_KW::onThemeItemClick, ThemeItemClickArgs{"Ocean", true});
    EXPECT_FALSE(proxy->IsThemeHasNewFlag("Ocean"));
    // The click is written at once. The key joins the date, without leading zeros, to the theme
    // name, so it stops matching when the day changes.
    EXPECT_EQ(GamePrefs::GetString("PTHEMESTATE"),
              R"([{"ThemeKey":"2024-6-15_Ocean","ThemeName":"Ocean"}])");

    // The same day's next start still hides it.
    proxy.reset();
    auto again = Start();
    EXPECT_FALSE(again->IsThemeHasNewFlag("Ocean"));
}

TEST_F(ThemeProxyTest, NewTagFromThePicturesOfTheTheme) {
    m_catalogue.Add("pic_3", DateTime::Make(2024, 1, 1), DateTime::Make(2024, 12, 31));
    m_catalogue.AddToList("Forest", "pic_3");
    auto proxy = Start();
    EXPECT_FALSE(proxy->IsThemeHasNewFlag("Forest"));
    // Marked after loading on purpose: the flag changes without another Load(), so the proxy has
    // to ask the catalogue on each query.
    m_catalogue.SetNew("pic_3");
    EXPECT_TRUE(proxy->IsThemeHasNewFlag("Forest"));
}

TEST_F(ThemeProxyTest, StoredStatesOfEarlierDaysAreDropped) {
    const std::string stale = R"([{"ThemeKey":"2024-6-14_Ocean","ThemeName":"Ocean"}])";
    GamePrefs::SetString("PTHEMESTATE", stale);
    auto proxy = Start();
    EXPECT_TRUE(proxy->m_themes_state.empty());
    EXPECT_TRUE(proxy->IsThemeHasNewFlag("Ocean"));
    // Only stale states: the stored text is left as it was.
    EXPECT_EQ(GamePrefs::GetString("PTHEMESTATE"), stale);

    // A day text that merely begins like today's is another day.
    m_rules.SetToday(DateTime::Make(2024, 6, 1));
    const std::string laterDay = R"([{"ThemeKey":"2024-6-15_Ocean","ThemeName":"Ocean"}])";
    GamePrefs::SetString("PTHEMESTATE", laterDay);
    EXPECT_TRUE(Start()->m_themes_state.empty());

    // Mixed: today's states are kept (the first of a key wins) and written back without the
    // others.
    m_rules.SetToday(DateTime::Make(2024, 6, 15));
    // Of the three entries the first is from another day and the third repeats a key. One remains,
    // and its JSON is exactly the laterDay text checked at the end.
    GamePrefs::SetString("PTHEMESTATE", R"([{"ThemeKey":"2024-6-1_Forest","ThemeName":"Forest"},)"
                                        R"({"ThemeKey":"2024-6-15_Ocean","ThemeName":"Ocean"},)"
                                        R"({"ThemeKey":"2024-6-15_Ocean","ThemeName":"Twice"}])");
    auto today = Start();
    ASSERT_EQ(today->m_themes_state.size(), 1u);
    EXPECT_EQ(today->m_themes_state.begin()->second.ThemeName, "Ocean");
    EXPECT_FALSE(today->IsThemeHasNewFlag("Ocean"));
    EXPECT_EQ(GamePrefs::GetString("PTHEMESTATE"), laterDay);
}

TEST_F(ThemeProxyTest, UnreadableStatesAreLoggedAndTreatedAsNone) {
    // Three ways to fail: text that is not JSON, an object where a list is expected, and a number
    // where the key should be a string.
    for (const char* text : {"not json", R"({"ThemeKey":1})", R"([{"ThemeKey":7}])"}) {
        GamePrefs::SetString("PTHEMESTATE", text);
        ThemeProxy proxy({[this] { return &m_tables; }, m_rules.TodaySource(), &m_catalogue});
        engine::LogCapture cap;
        proxy.Load();
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "JsonHelper: ToObject()")) << text;
        EXPECT_TRUE(proxy.m_themes_state.empty());
        EXPECT_TRUE(proxy.IsDone());
        // Loading still completes, and the unreadable text is not overwritten by the empty state.
        EXPECT_EQ(GamePrefs::GetString("PTHEMESTATE"), text);
    }
}

}  // namespace
