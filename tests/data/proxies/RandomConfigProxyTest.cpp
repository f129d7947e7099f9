/*
 * Checks how weighted random rows are loaded, grouped by type and drawn. The fixture hands the
 * proxy a callback to its own tables, so a test can edit them and call Load() again to get the new
 * rows. RandomOneConfig() takes its number from the static DataRandom generator, which some tests
 * replace to fix the outcome of a draw. That generator outlives a single test, so it has to be set
 * back to null afterwards.
 */
#include "data/proxies/RandomConfigProxy.h"

#include <gtest/gtest.h>

#include <map>

#include "ContentTablesFixture.h"
#include "data/config/DataRandom.h"
#include "game/common/GameUtil.h"

namespace {

using Tintwork::RandomConfig;
using Tintwork::RandomConfigType;
using Tintwork::TotalConfigData;
using Tintwork::FD::DataRandom;
using Tintwork::FD::RandomConfigProxy;

RandomConfig Row(int32_t id, RandomConfigType type, int32_t rate) {
    RandomConfig r;
    r.c_id = id;
    r.type = type;
    r.c_rate = rate;
    return r;
}

class RandomConfigProxyTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early. Without it a generator whose lambda refers to
    // a finished test's locals would stay installed.
    void TearDown() override { DataRandom::SetGenerator(nullptr); }

    TotalConfigData m_tables = content_test::LoadTables();
    RandomConfigProxy m_proxy{[this] { return &m_tables; }};
};

TEST_F(RandomConfigProxyTest, RowsGroupedSortedAndBadRowsSkipped) {
    EXPECT_FALSE(m_proxy.randomConfig().has_value());
    engine::LogCapture cap;
    m_proxy.Load();
    EXPECT_TRUE(m_proxy.IsDone());
    ASSERT_TRUE(m_proxy.randomConfig().has_value());

    const auto sale = m_proxy.GetRandomConfigs(RandomConfigType::sale, false);
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->size(), 3u);
    // Rates are cumulative upper bounds in rising order, not single weights: 10, 30 and 100 give
    // the rows 10, 20 and 70 parts of 100.
    EXPECT_EQ((*sale)[0].c_rate, 10);
    EXPECT_EQ((*sale)[1].c_rate, 30);
    EXPECT_EQ((*sale)[2].c_rate, 100);
    EXPECT_FLOAT_EQ((*sale)[0].c_param1, 0.8f);
    EXPECT_FLOAT_EQ((*sale)[2].c_param2, 3.0f);

    // Missing c_rate (-1), a negative one and an unknown table name are unusable.
    const auto coins = m_proxy.GetRandomConfigs(RandomConfigType::catCoin, false);
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->size(), 1u);
    EXPECT_EQ((*coins)[0].c_id, 6);
    // A type with no usable row gives a null pointer, not an empty list, so callers must test it
    // before use.
    EXPECT_EQ(m_proxy.GetRandomConfigs(RandomConfigType::catSeek, false), nullptr);
    EXPECT_EQ(m_proxy.GetRandomConfigs(RandomConfigType::inVaild, false), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "RandomConfigProxy: Load(): row id = 5 has c_rate -1, skipped"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "RandomConfigProxy: Load(): row id = 7 has no known table type"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "RandomConfigProxy: Load(): row id = 8 has c_rate -4, skipped"));
}

TEST_F(RandomConfigProxyTest, CloneIsIndependentLiveListIsTheTable) {
    m_proxy.Load();
    auto copy = m_proxy.GetRandomConfigs(RandomConfigType::sale, true);
    copy->clear();
    EXPECT_EQ(m_proxy.GetRandomConfigs(RandomConfigType::sale, false)->size(), 3u);
    auto live = m_proxy.GetRandomConfigs(RandomConfigType::sale, false);
    // With false the caller holds the proxy's own list, so this removal lasts until the next
    // Load().
    live->pop_back();
    EXPECT_EQ(m_proxy.GetRandomConfigs(RandomConfigType::sale, false)->size(), 2u);
}

TEST_F(RandomConfigProxyTest, CumulativeRatesDecideTheRowOfEachDraw) {
    m_proxy.Load();
    int drawn = 0;
    int asked = 0;
    DataRandom::SetGenerator([&](int lo, int hi) {
        EXPECT_EQ(lo, 0);
        asked = hi;
        return drawn;
    });
    std::map<int32_t, int> hits;
    for (drawn = 0; drawn < 100; ++drawn) {
        const auto row = m_proxy.RandomOneConfig(RandomConfigType::sale);
        ASSERT_TRUE(row.has_value());
        ++hits[row->c_id];
        // The first row whose rate is greater than the number wins: 9 is below 10 and gives id 2,
        // 10 gives id 3, and 30 gives id 1.
        const int32_t expected = drawn < 10 ? 2 : drawn < 30 ? 3 : 1;
        EXPECT_EQ(row->c_id, expected) << "draw " << drawn;
    }
    // The upper bound passed to the generator is the last cumulative rate and is exclusive, so 0
    // to 99 covers every possible draw.
    EXPECT_EQ(asked, 100);
    EXPECT_EQ(hits, (std::map<int32_t, int>{{2, 10}, {3, 20}, {1, 70}}));
}

TEST_F(RandomConfigProxyTest, TablesWithoutWeightGiveNone) {
    m_proxy.Load();
    engine::LogCapture cap;
    // The only spin row has c_rate 0.
    EXPECT_FALSE(m_proxy.RandomOneConfig(RandomConfigType::spin).has_value());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "RandomOneConfig(): table 1 has no weight"));
    EXPECT_FALSE(m_proxy.RandomOneConfig(RandomConfigType::catSeek).has_value());

    // Rows of equal rate: only the first can be drawn; ties sort by id.
    m_tables.randomDatas = std::vector<RandomConfig>{Row(9, RandomConfigType::spin, 40),
                                                     Row(3, RandomConfigType::spin, 40)};
    m_proxy.Load();
    // Both rows end at 40, so id 3 covers 0 to 39 and id 9 is left with a share of 40 - 40 = 0.
    EXPECT_EQ(m_proxy.GetRandomConfigs(RandomConfigType::spin, false)->front().c_id, 3);
    Tintwork::GameUtil::SetRandomSeed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(m_proxy.RandomOneConfig(RandomConfigType::spin)->c_id, 3);
    }

    // No random table at all.
    m_tables.randomDatas.reset();
    m_proxy.Load();
    // A missing table still counts as loaded: the optional holds an empty map, unlike the unset
    // optional before the first Load().
    ASSERT_TRUE(m_proxy.randomConfig().has_value());
    EXPECT_TRUE(m_proxy.randomConfig()->empty());
    EXPECT_FALSE(m_proxy.RandomOneConfig(RandomConfigType::sale).has_value());
}

TEST(DataRandomTest, WeightedDrawsNeverDivideByZero) {
    struct Case {
        std::vector<int> weights;
        int expected;
    };
    // The installed generator always answers the top of its range.
    DataRandom::SetGenerator([](int, int hi) { return hi - 1; });
    // Weights of zero or less take no share, and -1 means that none is positive. For {2, 0, 5, -1}
    // the total is 7 and the answer 6; index 0 covers 0 to 1 and index 2 covers 2 to 6, so 2 is
    // expected.
    const Case cases[] = {
        {{}, -1}, {{0, 0}, -1}, {{-5, 0}, -1}, {{-5, 3, 0}, 1}, {{2, 0, 5, -1}, 2}, {{1}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataRandom::ByWeight(c.weights), c.expected);
    }
    // An answer outside the range is held inside it.
    DataRandom::SetGenerator([](int, int) { return 1000; });
    // The upper bound is exclusive, so 1000 is held to 2. An empty range such as 5 to 5 gives its
    // lower bound.
    EXPECT_EQ(DataRandom::Range(0, 3), 2);
    EXPECT_EQ(DataRandom::Range(5, 5), 5);
    // This test has no fixture to reset the generator, and the draws below need the seeded one.
    DataRandom::SetGenerator(nullptr);

    // The shared generator draws each positive weight in proportion.
    Tintwork::GameUtil::SetRandomSeed(11);
    engine::LogCapture quiet;
    int counts[3] = {0, 0, 0};
    const std::vector<int> weights = {1, 0, 3};
    for (int i = 0; i < 4000; ++i) {
        const int index = DataRandom::ByWeight(weights);
        // Stops before a -1 could index the array.
        ASSERT_GE(index, 0);
        ++counts[index];
    }
    EXPECT_EQ(counts[1], 0);
    // Weight 3 of a total of 4 gives 0.75. Over 4000 draws the standard deviation is about 0.007,
    // so the 0.05 margin is wide.
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.05);
}

}  // namespace
