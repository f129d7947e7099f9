/*
 * Exercises the calendar of daily pictures, from table rows to lookups by day and by picture. Load
 * drops days later than today along with repeated days and pictures, then keeps the rest in a
 * date-sorted list and two maps. The release rule is applied during Load, so a test that moves
 * today loads a new proxy afterwards. Today comes from the shared DataExtension context, which
 * must be installed before Load for anything to be released.
 */
#include "data/proxies/DailyDataProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"

namespace {

using Tintwork::DateTime;
using Tintwork::TotalConfigData;
using Tintwork::FD::DailyDataProxy;

class DailyDataProxyTest : public ::testing::Test {
protected:
    TotalConfigData m_tables = content_test::LoadTables();
    content_test::DateRules m_rules{DateTime::Make(2024, 6, 15)};
    // The callback reads m_tables, which is declared earlier and so outlives the proxy.
    DailyDataProxy m_proxy{[this] { return &m_tables; }};
};

TEST_F(DailyDataProxyTest, KeepsReleasedDaysOncePerDayAndPictureSortedByDate) {
    engine::LogCapture cap;
    m_proxy.Load();
    EXPECT_TRUE(m_proxy.IsDone());

    std::vector<std::string> order;
    for (const auto& entry : m_proxy.m_DailyDataList) {
        // The result runs in date order: 1, 10, 14 and 15 June, whatever the order of the rows.
        order.push_back(entry->picNameID);
    }
    // "2024-6-1" reads like "2024-06-01"; the future day, the repeated day and picture, and
    // the unreadable date (the far future) are left out.
    EXPECT_EQ(order, (std::vector<std::string>{"daily_c", "daily_a", "daily_d", "daily_b"}));
    // A rejected row enters neither map nor the list, so all three hold the same four entries.
    EXPECT_EQ(m_proxy.m_DailyDataDic_DateKey.size(), 4u);
    EXPECT_EQ(m_proxy.m_DailyDataDic_PicNameIDKey.size(), 4u);

    // daily_a already holds 10 June, so the later row for that day is dropped and the warning
    // names both the date and its key.
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning,
                             "DailyDataProxy: LoadDaily(): the same key in m_DailyDataDic_DateKey! "
                             "date = 2024-06-10 00:00:00, timestamp = " +
                                 std::to_string(DailyDataProxy::DayKey(2024, 6, 10))));
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning,
                             "DailyDataProxy: LoadDaily(): the same key in "
                             "m_DailyDataDic_PicNameIDKey! picNameID = daily_a"));
}

TEST_F(DailyDataProxyTest, LookupsByDayAndPicture) {
    m_proxy.Load();
    ASSERT_NE(m_proxy.GetDailyData(2024, 6, 10), nullptr);
    EXPECT_EQ(m_proxy.GetDailyData(2024, 6, 10)->picNameID, "daily_a");
    EXPECT_FALSE(m_proxy.GetDailyData(2024, 6, 10)->isLocal);
    // A day whose entry carries a time of day is still found by its date.
    ASSERT_NE(m_proxy.GetDailyData(2024, 6, 14), nullptr);
    EXPECT_EQ(m_proxy.GetDailyData(2024, 6, 14)->picNameID, "daily_d");
    // Pointer comparison: both maps lead to the same entry, not to two equal ones.
    EXPECT_EQ(m_proxy.GetDailyData("daily_b"), m_proxy.GetDailyData(2024, 6, 15));

    EXPECT_EQ(m_proxy.GetDailyData(2024, 6, 16), nullptr);  // tomorrow
    EXPECT_EQ(m_proxy.GetDailyData("daily_future"), nullptr);
    // This row lost its day to daily_a, and so its picture cannot be found by name either.
    EXPECT_EQ(m_proxy.GetDailyData("daily_dupday"), nullptr);
    EXPECT_EQ(m_proxy.GetDailyData(""), nullptr);
    // Impossible dates would roll over into the next month; they find nothing.
    EXPECT_EQ(m_proxy.GetDailyData(2024, 5, 32), nullptr);
    // Day 0 would roll back to 31 May. The check above matters more: 32 May would become 1 June, a
    // day that does have an entry.
    EXPECT_EQ(m_proxy.GetDailyData(2024, 6, 0), nullptr);

    const auto range = m_proxy.GetDailyRange();
    ASSERT_TRUE(range.has_value());
    // The range equals the first and last dates of the sorted list, so its end is the newest
    // released day.
    EXPECT_EQ(range->startDate, DateTime::Make(2024, 6, 1));
    EXPECT_EQ(range->endDate, DateTime::Make(2024, 6, 15));
}

TEST_F(DailyDataProxyTest, TomorrowsEntryAppearsAtTheNextStart) {
    // Moving today does not alter a calendar that is already loaded, so a second proxy is loaded
    // under the new date.
    m_rules.SetToday(DateTime::Make(2024, 6, 16));
    DailyDataProxy nextStart([this] { return &m_tables; });
    nextStart.Load();
    ASSERT_NE(nextStart.GetDailyData(2024, 6, 16), nullptr);
    EXPECT_EQ(nextStart.GetDailyData("daily_future")->c_id, 3);
}

TEST_F(DailyDataProxyTest, EmptyCalendars) {
    TotalConfigData single;
    auto entry = std::make_shared<Tintwork::DailyConfig>();
    entry->picNameID = "only";
    entry->date = DateTime::Make(2024, 3, 3);
    single.dailyDatas.push_back(entry);
    DailyDataProxy one([&] { return &single; });
    one.Load();
    ASSERT_TRUE(one.GetDailyRange().has_value());
    // With a single entry the range is still present, and both of its ends are that day.
    EXPECT_EQ(one.GetDailyRange()->startDate, one.GetDailyRange()->endDate);

    TotalConfigData none;
    DailyDataProxy empty([&] { return &none; });
    empty.Load();
    // Without entries there is no range at all, yet the load still counts as done.
    EXPECT_FALSE(empty.GetDailyRange().has_value());
    EXPECT_TRUE(empty.IsDone());

    // Before today is known nothing is released.
    Tintwork::FD::DataExtension::ClearContext();
    // m_rules is still alive, but DataExtension no longer asks it. Without a today even days long
    // past are withheld.
    DailyDataProxy early([this] { return &m_tables; });
    early.Load();
    EXPECT_TRUE(early.m_DailyDataList.empty());
}

}  // namespace
