/*
 * Exercises the draw of today's covers: which rows qualify, how the generator picks among them and
 * how many a draw may hold. The proxy takes its rows from the tables at Load and judges their
 * pictures through the catalogue and the pinned date when drawing. Tests that change coverDatas
 * therefore do so before Load. GetTodayCoverList keeps its first result, while
 * CreateTodayCoverList takes a count and returns a list by value.
 */
#include "data/proxies/CoverDataProxy.h"

#include <gtest/gtest.h>

#include <set>

#include "ContentTablesFixture.h"
#include "data/config/DataRandom.h"

namespace {

using Tintwork::CoverConfig;
using Tintwork::DateTime;
using Tintwork::TotalConfigData;
using Tintwork::FD::CoverDataProxy;
using Tintwork::FD::DataRandom;

// A set drops repeats, so a set as large as the list proves that the drawn pictures are distinct.
std::set<std::string> Pictures(const std::vector<CoverConfig>& covers) {
    std::set<std::string> ids;
    for (const auto& c : covers) {
        ids.insert(c.picNameID);
    }
    return ids;
}

class CoverDataProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto open = DateTime::Make(2024, 1, 1);
        const auto close = DateTime::Make(2024, 12, 31);
        for (const char* id : {"pic_1", "pic_2", "pic_3", "pic_4", "pic_5"}) {
            m_catalogue.Add(id, open, close);
        }
        m_catalogue.Add("pic_special", open, close, "Special");
        // The window closes on 14 June, one day before the pinned 15 June.
        m_catalogue.Add("pic_expired", DateTime::Make(2023, 1, 1), DateTime::Make(2024, 6, 14));
    }
    // The generator is shared by the whole process. Left installed, it would refer to locals of a
    // finished test.
    void TearDown() override { DataRandom::SetGenerator(nullptr); }

    TotalConfigData m_tables = content_test::LoadTables();
    content_test::DateRules m_rules{DateTime::Make(2024, 6, 15)};
    content_test::FakeCatalogue m_catalogue;
    // The proxy points at m_tables and m_catalogue. Declared last, it is destroyed first, so both
    // outlive it.
    CoverDataProxy m_proxy{[this] { return &m_tables; }, &m_catalogue};
};

TEST_F(CoverDataProxyTest, DrawsFourDistinctQualifyingCoversOncePerRun) {
    m_proxy.Load();
    // Load keeps all eight rows; the six that qualify are sorted out only when drawing.
    ASSERT_EQ(m_proxy.m_CoverConfigList.size(), 8u);
    const auto first = m_proxy.GetTodayCoverList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 4u);
    const auto ids = Pictures(*first);
    EXPECT_EQ(ids.size(), 4u);
    // Neither the expired nor the missing picture's cover can be drawn.
    EXPECT_EQ(ids.count("pic_expired"), 0u);
    EXPECT_EQ(ids.count("pic_missing"), 0u);
    // Compares pointers: the second call must hand back the very same list, not an equal new draw.
    EXPECT_EQ(m_proxy.GetTodayCoverList(), first);
}

TEST_F(CoverDataProxyTest, TheGeneratorPicksAmongTheRemainingCandidates) {
    m_proxy.Load();
    // Candidates in table order: pic_1, pic_2, pic_3, pic_special, pic_4, pic_5.
    std::vector<int> asked;
    // The upper bound is exclusive and shrinks as covers are taken. With a lower bound of 0, the
    // first call gets 6 and returns index 5, pic_5; the next gets 5 and returns index 4, pic_4.
    // Four draws leave pic_1 and pic_2 untouched.
    DataRandom::SetGenerator([&](int lo, int hi) {
        asked.push_back(hi);
        return hi - 1 - lo;  // always the last remaining one
    });
    const auto drawn = m_proxy.CreateTodayCoverList(4);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].picNameID, "pic_5");
    EXPECT_EQ(drawn[1].picNameID, "pic_4");
    // An event picture inside its window is a candidate like any other.
    EXPECT_EQ(drawn[2].picNameID, "pic_special");
    EXPECT_EQ(drawn[3].picNameID, "pic_3");
    EXPECT_EQ(asked, (std::vector<int>{6, 5, 4, 3}));
}

TEST_F(CoverDataProxyTest, FewCandidatesAreAllDrawn) {
    // Three rows, of which the expired one drops out. The draw then holds two covers and does not
    // repeat any to reach four.
    m_tables.coverDatas = {CoverConfig{1, "pic_1", "a", "b"}, CoverConfig{2, "pic_expired", "", ""},
                           CoverConfig{3, "pic_2", "", ""}};
    m_proxy.Load();
    const auto list = m_proxy.GetTodayCoverList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Pictures(*list), (std::set<std::string>{"pic_1", "pic_2"}));

    // The draw never holds more covers than the catalogue has pictures outside the events.
    content_test::FakeCatalogue small;
    small.Add("pic_1", DateTime::Make(2024, 1, 1), DateTime::Make(2024, 12, 31));
    small.Add("pic_special", DateTime::Make(2024, 1, 1), DateTime::Make(2024, 12, 31), "Special");
    m_tables.coverDatas = {CoverConfig{1, "pic_1", "", ""}, CoverConfig{2, "pic_special", "", ""}};
    // Both rows qualify, but only one picture in this catalogue is outside the events, so a
    // request for four is cut to one.
    CoverDataProxy capped([this] { return &m_tables; }, &small);
    capped.Load();
    EXPECT_EQ(capped.CreateTodayCoverList(4).size(), 1u);
}

TEST_F(CoverDataProxyTest, NoCoversGiveNoneAndNoQualifyingCoverAnEmptyList) {
    // Having no rows at all gives null, while rows that all fail to qualify give a list that is
    // present but empty. Callers have to handle both.
    TotalConfigData empty;
    CoverDataProxy none([&] { return &empty; }, &m_catalogue);
    none.Load();
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.GetTodayCoverList(), nullptr);

    m_tables.coverDatas = {CoverConfig{5, "pic_missing", "", ""}};
    m_proxy.Load();
    const auto list = m_proxy.GetTodayCoverList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
}

}  // namespace
