// Global settings with their fallbacks, and the date and play-day rules of pictures, themes,
// packs, daily pictures and events.
#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "data/proxies/GlobalDataProxy.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Tintwork;
using Tintwork::FD::DataExtension;
using Tintwork::FD::GlobalDataProxy;

// The rows are pasted into the array as they are, so several need commas between them and an empty
// text gives an empty table. The parse result is dereferenced unchecked, so the rows must be valid
// JSON.
TotalConfigData Tables(const std::string& globals) {
    return *FD::ConfigParser::Parse(R"({"Global":[)" + globals + "]}");
}

TEST(GlobalDataProxy, LoadsFromTheTablesInUse) {
    const TotalConfigData tables = Tables(
        R"({"c_id":0,"c_data":"12"},{"c_id":1003,"c_data":"Hello,\\nline two\\\\x"},{"c_id":7,"c_data":"first"},{"c_id":7,"c_data":"second"})");
    GlobalDataProxy proxy([&] { return &tables; });
    EXPECT_FALSE(proxy.IsDone());
    // MoveNext is the reverse of IsDone: true while there is still something to wait for.
    EXPECT_TRUE(proxy.MoveNext());
    engine::LogCapture cap;
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_FALSE(proxy.MoveNext());
    // Four rows but three ids, because id 7 occurs twice.
    EXPECT_EQ(proxy.m_GlobalConfigDic.size(), 3u);
    EXPECT_EQ(proxy.GetGlobalConfig(7)->c_data, "first");  // the first row of an id wins
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "id 7 appears twice"));
    EXPECT_EQ(proxy.GetGlobalConfig(2001), nullptr);
    EXPECT_FALSE(proxy.GetGlobalConfigStr(2001));
    // After JSON decoding the text holds a backslash followed by n, and the proxy's text has a
    // real line break there. The double backslash before x is left as it is, so this is not a
    // general unescape.
    EXPECT_EQ(*proxy.GetGlobalConfigStr(1003), "Hello,\nline two\\\\x");
    EXPECT_EQ(proxy.GetGlobalConfigInt(0), 12);

    GlobalDataProxy none;  // no tables: an empty map, still done
    none.Load();
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(none.m_GlobalConfigDic.empty());
}

// Settings are judged when they are asked for, not at load. An unusable value gives the whole
// fallback, not a repaired mix.
TEST(GlobalDataProxy, RewardBoxesAndVideoCapFallBack) {
    struct Case {
        const char* row;  // nullptr: no row
        std::array<int32_t, 3> boxes;
        bool errorLine;
    };
    // The value must split into exactly three numbers, none negative. "10,x,30" does not keep its
    // good parts but gives 3, 5, 7. A missing row falls back silently; a row that is present but
    // unusable also writes an error line.
    const Case cases[] = {
        {nullptr, {3, 5, 7}, false},
        {R"({"c_id":2001,"c_data":"10,20,30"})", {10, 20, 30}, false},
        {R"({"c_id":2001,"c_data":"10,20"})", {3, 5, 7}, true},
        {R"({"c_id":2001,"c_data":"10,x,30"})", {3, 5, 7}, true},
        {R"({"c_id":2001,"c_data":"10,20,30,40"})", {3, 5, 7}, true},
        {R"({"c_id":2001,"c_data":"10,-20,30"})", {3, 5, 7}, true},
    };
    for (const auto& c : cases) {
        const TotalConfigData tables = Tables(c.row ? c.row : "");
        GlobalDataProxy proxy;
        proxy.LoadFrom(&tables);
        // The capture starts after LoadFrom, so the error line it finds was written by
        // GetRewardBoxPencils itself.
        engine::LogCapture cap;
        EXPECT_EQ(proxy.GetRewardBoxPencils(), c.boxes) << (c.row ? c.row : "none");
        EXPECT_EQ(cap.Contains(engine::LogType::Error, "Split GlobalConfig id = 2001, value = "),
                  c.errorLine);
    }
    for (const auto& [row, cap] :
         std::vector<std::pair<std::string, int32_t>>{{"", 4},
                                                      {R"({"c_id":2002,"c_data":"30"})", 30},
                                                      {R"({"c_id":2002,"c_data":"lots"})", 4},
                                                      {R"({"c_id":2002,"c_data":"-1"})", 4}}) {
        const TotalConfigData tables = Tables(row);
        GlobalDataProxy proxy;
        proxy.LoadFrom(&tables);
        // The argument is the fallback: 4 comes back when the row is missing, is not a number or
        // is negative, and 30 replaces it when the row is good.
        EXPECT_EQ(proxy.GetVideoPencilCap(4), cap) << row;
    }
}

TEST(GlobalDataProxy, VersionAndClasses) {
    // The version is the number in row 0. Text that is no number, or a table with other ids only,
    // gives no version rather than 0.
    EXPECT_EQ(GlobalDataProxy::GetConfigVersion(Tables(R"({"c_id":0,"c_data":"12"})")), 12);
    EXPECT_FALSE(GlobalDataProxy::GetConfigVersion(Tables(R"({"c_id":0,"c_data":"abc"})")));
    EXPECT_FALSE(GlobalDataProxy::GetConfigVersion(Tables(R"({"c_id":1,"c_data":"12"})")));
    const TotalConfigData tables = Tables(R"({"c_id":1,"c_data":"New Arrivals,,Animals"})");
    GlobalDataProxy proxy;
    proxy.LoadFrom(&tables);
    // Empty parts are kept, so "New Arrivals,,Animals" gives three classes with an empty one in
    // the middle.
    EXPECT_EQ(proxy.GetPictureClasses(), (std::vector<std::string>{"New Arrivals", "", "Animals"}));
}

// Drives the shared DataExtension rules through members the tests can change: the date, the
// active-day count and the id of one painted picture.
class DataExtensionTest : public testing::Test {
protected:
    void SetUp() override { SetToday(DateTime::Make(2020, 1, 1)); }
    void TearDown() override { DataExtension::ClearContext(); }
    // Leaving out activeDays sets the count back to 1, so tests of play-day rules must pass it
    // each time they move the date.
    void SetToday(DateTime today, int32_t activeDays = 1) {
        m_today = today;
        m_days = activeDays;
        // The callbacks read the members when asked. That is why a test can change m_painted later
        // without installing the context again.
        DataExtension::SetContext({[this] { return std::optional<DateTime>(m_today); },
                                   [this] { return m_days; },
                                   [this](const std::string& id) { return id == m_painted; }});
    }
    // Builds a picture named "p" from a piece of a row, so its fields pass through the real
    // parser. The shared pointer keeps the picture alive after the tables are gone.
    static std::shared_ptr<PictureData> Pic(const std::string& row) {
        auto t = FD::ConfigParser::Parse(R"({"Picture":[{"c_name":"p",)" + row + "}]}");
        return t->picDatas.at(0);
    }

    DateTime m_today;
    int32_t m_days = 1;
    std::string m_painted;
};

TEST_F(DataExtensionTest, PictureDateWindowIncludesBothEnds) {
    const auto p =
        Pic(R"("c_valid_type":"date","c_valid_date":"2020-01-01","c_end_date":"2020-01-31")");
    // The window runs from 1 to 31 January. Both ends are valid, the days just outside are not,
    // and the two checks agree on each of the four days.
    for (const auto& [day, valid] :
         std::vector<std::pair<DateTime, bool>>{{DateTime::Make(2019, 12, 31), false},
                                                {DateTime::Make(2020, 1, 1), true},
                                                {DateTime::Make(2020, 1, 31), true},
                                                {DateTime::Make(2020, 2, 1), false}}) {
        SetToday(day);
        EXPECT_EQ(DataExtension::IsDateValid(p.get()), valid) << day.ToString();
        EXPECT_EQ(DataExtension::IsDateValidNew(p.get()), valid) << day.ToString();
    }
    // A start with a time of day is not valid on its own day: today is at midnight.
    const auto late = Pic(R"("c_valid_type":"date","c_valid_date":"2020-01-01 08:00:00")");
    SetToday(DateTime::Make(2020, 1, 1));
    // Midnight on 1 January is earlier than the 08:00 start, so the picture only becomes valid on
    // 2 January.
    EXPECT_FALSE(DataExtension::IsDateValidNew(late.get()));
    SetToday(DateTime::Make(2020, 1, 2));
    EXPECT_TRUE(DataExtension::IsDateValidNew(late.get()));
}

TEST_F(DataExtensionTest, ValidityWordsOfPicturesAndThemes) {
    // For playdays the two date columns hold day numbers, here active days 3 to 5 with both ends
    // included.
    const auto playdays = Pic(R"("c_valid_type":"playdays","c_valid_date":"3","c_end_date":"5")");
    const auto neither = Pic(R"("c_valid_type":"always")");
    const auto dateMore = Pic(R"("c_valid_type":"datex","c_valid_date":"2019-01-01")");
    for (int day = 2; day <= 6; ++day) {
        // The calendar date stays put while the count runs from 2 to 6, so a change in the result
        // can only come from the active days.
        SetToday(DateTime::Make(2020, 1, 1), day);
        EXPECT_EQ(DataExtension::IsDateValidNew(playdays.get()), day >= 3 && day <= 5) << day;
        // A word that contains neither date nor playdays makes the picture invalid on all of these
        // days.
        EXPECT_FALSE(DataExtension::IsDateValidNew(neither.get()));
        EXPECT_TRUE(DataExtension::IsDateValidNew(dateMore.get()));  // pictures match parts
    }
    const auto t = FD::ConfigParser::Parse(R"({"PicTheme_2":[
        {"c_theme":"A","c_valid_type":"datex","c_valid_date":"2019-01-01","c_end_date":"2030-01-01"},
        {"c_theme":"B","c_valid_type":"date","c_valid_date":"2019-01-01","c_end_date":"2030-01-01"}],
      "PicPacks":[{"c_packs":"P","c_valid_type":"playdays","c_valid_date":"3","c_end_date":"5"}]})");
    // Day 3 is the first valid day of the pack; the two themes depend on the calendar date
    // instead.
    SetToday(DateTime::Make(2020, 1, 1), 3);
    EXPECT_FALSE(DataExtension::IsValidTheme(&t->themeDatas[0]));  // themes need the whole word
    EXPECT_TRUE(DataExtension::IsValidTheme(&t->themeDatas[1]));
    // The first-day check compares calendar days: 17:00 on 1 January 2019 still matches a start at
    // midnight. The next day fails although the theme itself stays valid until 2030.
    EXPECT_TRUE(
        DataExtension::IsThemeValideThisDay(&t->themeDatas[1], DateTime::Make(2019, 1, 1, 17)));
    EXPECT_FALSE(
        DataExtension::IsThemeValideThisDay(&t->themeDatas[1], DateTime::Make(2019, 1, 2)));
    for (int day = 2; day <= 6; ++day) {
        SetToday(DateTime::Make(2020, 1, 1), day);
        EXPECT_EQ(DataExtension::IsValidPack(&t->packsDatas[0]), day >= 3 && day <= 5) << day;
        // The pack is valid on days 3, 4 and 5, but only day 3 counts as its first.
        EXPECT_EQ(DataExtension::IsPackValideThisDay(&t->packsDatas[0], m_today), day == 3) << day;
    }
}

TEST_F(DataExtensionTest, FirstDayRules) {
    // The 10:00 start still matches 4 March asked at midnight, because this rule drops the time of
    // day, unlike the validity check.
    const auto dated = Pic(R"("c_valid_type":"date","c_valid_date":"2020-03-04 10:00:00")");
    const auto paid =
        Pic(R"("c_valid_type":"date,pay","c_valid_date":"2020-03-04","c_exchange":"pencil,5")");
    // The row carries no unlock date, so it is set by hand. For this paid picture that date
    // decides the first day: 4 March, its valid date, fails and 9 March passes.
    paid->unLockDate = DateTime::Make(2020, 3, 9);
    const auto days = Pic(R"("c_valid_type":"playdays","c_valid_date":"4")");
    EXPECT_TRUE(DataExtension::IsValideThisDay(dated.get(), DateTime::Make(2020, 3, 4)));
    EXPECT_FALSE(DataExtension::IsValideThisDay(dated.get(), DateTime::Make(2020, 3, 5)));
    EXPECT_FALSE(DataExtension::IsValideThisDay(paid.get(), DateTime::Make(2020, 3, 4)));
    EXPECT_TRUE(DataExtension::IsValideThisDay(paid.get(), DateTime::Make(2020, 3, 9, 23)));
    SetToday(DateTime::Make(2020, 1, 1), 4);
    // With playdays the date argument plays no part. 1999 passes because the active-day count
    // equals the starting day, 4.
    EXPECT_TRUE(DataExtension::IsValideThisDay(days.get(), DateTime::Make(1999, 1, 1)));
    // Naming the picture as painted turns the same question false, and another id turns it true
    // again.
    m_painted = "p";
    EXPECT_FALSE(DataExtension::IsValideThisDayNotPaint(days.get(), DateTime::Make(1999, 1, 1)));
    m_painted = "other";
    EXPECT_TRUE(DataExtension::IsValideThisDayNotPaint(days.get(), DateTime::Make(1999, 1, 1)));
}

// A daily picture is valid from its date on, an event between its two dates. Both are measured
// against today at midnight.
TEST_F(DataExtensionTest, DailyAndEventRules) {
    DailyConfig daily;
    daily.date = DateTime::Make(2020, 1, 1);
    EXPECT_TRUE(DataExtension::IsDateValid(&daily));
    daily.date = DateTime::Make(2020, 1, 2);
    EXPECT_FALSE(DataExtension::IsDateValid(&daily));
    EventConfig event;
    event.c_valid_date = DateTime::Make(2019, 12, 1);
    event.c_end_date = DateTime::Make(2020, 1, 1);
    EXPECT_TRUE(DataExtension::IsDateValid(&event));
    // One second before midnight is already too early, while an end at exactly today's midnight
    // was still valid above.
    event.c_end_date = DateTime::Make(2019, 12, 31, 23, 59, 59);
    EXPECT_FALSE(DataExtension::IsDateValid(&event));
}

TEST_F(DataExtensionTest, NoneArgumentsAndNoDataManagerAreFalse) {
    // IsDateValid has overloads for several pointer types, so a bare nullptr would be ambiguous
    // and the cast picks one.
    EXPECT_FALSE(DataExtension::IsDateValid(static_cast<const PictureData*>(nullptr)));
    EXPECT_FALSE(DataExtension::IsDateValidNew(nullptr));
    EXPECT_FALSE(DataExtension::IsValidTheme(nullptr));
    EXPECT_FALSE(DataExtension::IsValidPack(nullptr));
    EXPECT_FALSE(DataExtension::IsValideThisDay(nullptr, m_today));
    EXPECT_FALSE(DataExtension::IsValideThisDayNotPaint(nullptr, m_today));
    EXPECT_FALSE(DataExtension::IsDateValid(static_cast<const DailyConfig*>(nullptr)));
    EXPECT_FALSE(DataExtension::IsDateValid(static_cast<const EventConfig*>(nullptr)));
    // Without dates in the row the window is open, so this picture is valid today. It turns false
    // further down only because the context has been removed.
    const auto always = Pic(R"("c_valid_type":"date")");
    DailyConfig daily;
    daily.date = DateTime::Epoch();
    EXPECT_TRUE(DataExtension::IsDateValid(always.get()));
    // Without a context there is no today to compare with, and even a daily entry dated at the
    // epoch is refused.
    DataExtension::ClearContext();
    EXPECT_FALSE(DataExtension::IsDateValid(always.get()));
    EXPECT_FALSE(DataExtension::IsDateValid(&daily));
}

TEST(DataExtension, LanguageColumns) {
    LanguageData row;
    row.c_english = "en";
    row.c_chinese_simple = "zh";
    row.c_german = "de";
    row.c_hindi = "hi";
    row.c_vietnamese = "vi";
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, LanguageType::english), "en");
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, LanguageType::chinese_simple), "zh");
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, LanguageType::german), "de");
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, LanguageType::hindi), "hi");
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, LanguageType::vietnamese), "vi");
    // A language value outside the enum falls back to the English column.
    EXPECT_EQ(*DataExtension::GetLanguageText(&row, static_cast<LanguageType>(42)), "en");
    // Without a row there is no fallback text: the result is null and has to be checked before it
    // is read.
    EXPECT_EQ(DataExtension::GetLanguageText(nullptr, LanguageType::german), nullptr);
}

TEST(PictureData, PriceQueries) {
    auto t = FD::ConfigParser::Parse(R"({"Picture":[
        {"c_name":"paid","c_valid_type":"date,pay","c_exchange":"pencil,30"},{"c_name":"free","c_valid_type":"date"}]})");
    const auto& paid = *t->picDatas[0];
    const auto& free = *t->picDatas[1];
    ASSERT_NE(paid.GetPicPayInfo(PriceType::pencil), nullptr);
    // "pencil,30" splits into the price type and the amount.
    EXPECT_EQ(paid.GetPicPayInfo(PriceType::pencil)->tokenNum, 30);
    // Asking for a price type the picture does not have gives null, the same answer as for a
    // picture without any price.
    EXPECT_EQ(paid.GetPicPayInfo(PriceType::convertFree), nullptr);
    EXPECT_EQ(free.GetPicPayInfo(PriceType::pencil), nullptr);
    EXPECT_TRUE(paid.NeedPay());
    EXPECT_TRUE(paid.NeedPayWithToken());
    EXPECT_FALSE(free.NeedPay());
    // The check is shared by all pictures, not stored in this one. Once it reports "paid" as
    // bought, both payment questions turn false although the price is still in the row.
    PictureData::SetIsBoughtCheck([](const std::string& id) { return id == "paid"; });
    EXPECT_FALSE(paid.NeedPay());
    EXPECT_FALSE(paid.NeedPayWithToken());
    // An empty check restores the starting state, in which nothing counts as bought; otherwise the
    // lambda would stay active for later tests.
    PictureData::SetIsBoughtCheck({});
    EXPECT_TRUE(paid.IsEventPic() == false);
}

}  // namespace
