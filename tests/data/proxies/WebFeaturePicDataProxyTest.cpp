// The feature row: the downloaded list read from its stored copy, the groups drawn from the
// marked pictures, and the may-like recommendation, over a fake catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/DynamicContentFixture.h"
#include "support/FakeFeatureCatalogue.h"
#include "data/dynamic/DynamicDataParser.h"
#include "data/proxies/WebFeaturePicDataProxy.h"
#include "engine/codec/Gzip.h"
#include "engine/core/Log.h"
#include "game/common/FileHelper.h"

namespace {

using namespace dynamic_test;
using Tintwork::FeatureType;
using Tintwork::PictureData;
using Tintwork::FD::DynamicDataParser;
using Tintwork::FD::WebFeaturePicDataProxy;
using PicturePtr = std::shared_ptr<PictureData>;
using dynamic_test::FakeCatalogue;

// Packs text the way the stored list is packed, for both the parser and LoadList. The result of
// Compress is dereferenced unchecked, so a failure to compress is not reported here.
std::vector<uint8_t> Gz(const std::string& text) {
    return *engine::Gzip::Compress(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

class WebFeaturePicDataProxyTest : public testing_support::EngineTest {
protected:
    // The data folder is redirected to a fresh temporary one before anything is loaded, so a list
    // stored by another run cannot be picked up. The fixed seed makes the random draws repeatable.
    void SetUp() override {
        EngineTest::SetUp();
        m_dir = MakeTempDir("feature");
        UseDataFolder(m_dir);
        m_proxy.SetCatalogue(&m_catalogue);
        m_proxy.SetRandomSeed(7);
    }
    void TearDown() override {
        // The path is reset before the folder is deleted, so the engine's teardown does not run
        // with a data path that no longer exists.
        engine::Paths::SetPersistentDataPath({});
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }
    // Loads the list from its stored copy (no manifest records: no download).
    void LoadList(const std::string& text) {
        // With empty text no copy is written, so Load finds no list and adds no hot marks from
        // one. Tests about catalogue marks or the recommendation use this form.
        if (!text.empty()) {
            ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("FeaturePicture", Gz(text)));
        }
        m_proxy.Load();
        ASSERT_TRUE(m_proxy.IsDone());
    }
    // Counts pictures, not marks: one with both feature and hot adds one to the count of either
    // type.
    static int CountOf(const std::vector<PicturePtr>& group, FeatureType type) {
        return static_cast<int>(std::count_if(group.begin(), group.end(), [type](const auto& p) {
            return std::find(p->feature.begin(), p->feature.end(), type) != p->feature.end();
        }));
    }
    // Returns a set so that comparisons ignore the order of a random draw. It also hides
    // duplicates, which is why some tests check the size as well.
    static std::set<std::string> Ids(const std::vector<PicturePtr>& list) {
        std::set<std::string> ids;
        for (const auto& p : list)
            ids.insert(p->nameID);
        return ids;
    }
    fs::path m_dir;
    // Declared before m_proxy, which holds its address: members are destroyed in reverse order, so
    // the catalogue outlives the proxy.
    FakeCatalogue m_catalogue;
    WebFeaturePicDataProxy m_proxy;
};

TEST(DynamicDataParserFeatureList, ReadsTwoIdsPerLineOnceEach) {
    // The first line is skipped as a header. The "short" line has too few fields and adds nothing,
    // the second a_1 is dropped as a duplicate, and the empty fields before 3 and d_1 do not shift
    // the ids. The result keeps the order of first appearance.
    const auto ids = DynamicDataParser::ParseWebFeaturePictureConfig(
        Gz("group,pictures\n1,\"a_1,b_1\"\nshort,\"x\"\r\n2,\"c_1,a_1\",extra,more\n,,3,,\"d_1,e_"
           "1\"\n"));
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (std::vector<std::string>{"a_1", "b_1", "c_1", "d_1", "e_1"}));
    // A header without rows is a valid, empty list. Empty text and bytes that are not gzip give no
    // list at all, so a caller can tell "nothing listed" from "unreadable".
    EXPECT_TRUE(DynamicDataParser::ParseWebFeaturePictureConfig(Gz("header only\n"))->empty());
    engine::LogCapture quiet;
    EXPECT_FALSE(DynamicDataParser::ParseWebFeaturePictureConfig(Gz("")));
    EXPECT_FALSE(DynamicDataParser::ParseWebFeaturePictureConfig(std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(WebFeaturePicDataProxyTest, BeforeTheFirstLoadTheRowIsEmpty) {
    m_catalogue.Add("f1", "animal", 10, {FeatureType::feature});
    EXPECT_TRUE(m_proxy.GetNextGroupPicDatas().empty());
    // Trimming before Load must not draw a group either, although the catalogue already holds a
    // marked picture.
    m_proxy.TrimPictures(true);
    EXPECT_TRUE(m_proxy.GetCurGroupPicDatas().empty());
}

TEST_F(WebFeaturePicDataProxyTest, MarksListedPicturesHotOnceAndIgnoresUnknownIds) {
    auto f1 = m_catalogue.Add("f1", "animal", 10, {FeatureType::feature});
    auto h1 = m_catalogue.Add("h1", "animal", 10, {FeatureType::hot});
    auto p1 = m_catalogue.Add("p1", "flower", 10);
    // h1 is hot already and must not get a second mark, p1 gets its first, and f1 keeps feature
    // with hot added behind it. "nope" is not in the catalogue and leaves no entry, hence three
    // pictures in the list.
    LoadList("header\n1,\"h1,p1\"\n2,\"nope,f1\"\n");
    EXPECT_EQ(h1->feature, (std::vector<FeatureType>{FeatureType::hot}));
    EXPECT_EQ(p1->feature, (std::vector<FeatureType>{FeatureType::hot}));
    EXPECT_EQ(f1->feature, (std::vector<FeatureType>{FeatureType::feature, FeatureType::hot}));
    EXPECT_EQ(m_proxy.allPics().size(), 3u);
    EXPECT_EQ(Ids(m_proxy.GetCurGroupPicDatas()), (std::set<std::string>{"f1", "h1", "p1"}))
        << "six or fewer: the whole list";
    EXPECT_TRUE(m_catalogue.loadedClasses["Features"]);
}

TEST_F(WebFeaturePicDataProxyTest, AGroupHoldsAtMostTwoOfEachMarkAndRotates) {
    for (int i = 0; i < 4; ++i)
        m_catalogue.Add("f" + std::to_string(i), "animal", 10, {FeatureType::feature});
    for (int i = 0; i < 3; ++i)
        m_catalogue.Add("l" + std::to_string(i), "animal", 10, {FeatureType::like});
    m_catalogue.Add("h0", "animal", 10);
    m_catalogue.Add("h1", "animal", 10);
    // The list makes h0 and h1 hot, giving 4 feature, 3 like and 2 hot pictures. Nine is more than
    // six, so a group is drawn by mark instead of returning the whole list.
    LoadList("header\n1,\"h0,h1\"\n");
    // Two of each mark fill the six places: like at 0 and 1, hot at 2 and 3, feature in the rest.
    // Three rounds need six like pictures where three exist, so the draw has to start over without
    // coming up short.
    for (int round = 0; round < 3; ++round) {
        const auto group = m_proxy.GetNextGroupPicDatas();
        ASSERT_EQ(group.size(), 6u);
        EXPECT_EQ(CountOf(group, FeatureType::like), 2);
        EXPECT_EQ(CountOf(group, FeatureType::feature), 2);
        EXPECT_EQ(Ids({group[2], group[3]}), (std::set<std::string>{"h0", "h1"}))
            << "the two hot pictures come back every time, after the like ones";
    }
}

TEST_F(WebFeaturePicDataProxyTest, GroupsComeFromUnfinishedPicturesUnlessAllAreFinished) {
    for (int i = 0; i < 8; ++i)
        m_catalogue.Add("f" + std::to_string(i), "animal", 10, {FeatureType::feature});
    // Six of the eight are finished. The two left, f6 and f7, form the whole choice and are both
    // returned.
    m_catalogue.finished = {"f0", "f1", "f2", "f3", "f4", "f5"};
    LoadList("");
    EXPECT_EQ(Ids(m_proxy.GetCurGroupPicDatas()), (std::set<std::string>{"f6", "f7"}));
    for (int i = 0; i < 8; ++i)
        m_catalogue.finished.insert("f" + std::to_string(i));
    // Draws again now that no unfinished picture is left, so all eight are candidates. That is
    // more than six, the limit of two per mark applies, and with feature the only mark the group
    // has two pictures.
    m_proxy.TrimPictures(true);
    EXPECT_EQ(m_proxy.GetCurGroupPicDatas().size(), 2u) << "two feature pictures from all eight";
}

// Five finished pictures of 100..180 areas: average 140, deviation 28, doubled to 56 and 112
// until six unfinished pictures of the entered class fall inside.
TEST_F(WebFeaturePicDataProxyTest, RecommendsPicturesNearTheFinishedAreaCounts) {
    for (int i = 0; i < 5; ++i) {
        m_catalogue.Add("done" + std::to_string(i), "animal", 100 + 20 * i);
        m_catalogue.mine.push_back("done" + std::to_string(i));
        m_catalogue.finished.insert("done" + std::to_string(i));
    }
    // The range 112 to 168 holds c140, c150, c160 and c120. The next, 84 to 196, adds none, and 28
    // to 252 adds c200 and c230 to make six. c400 stays outside.
    for (const auto& [id, rooms] : std::vector<std::pair<std::string, int>>{{"c140", 140},
                                                                            {"c150", 150},
                                                                            {"c160", 160},
                                                                            {"c120", 120},
                                                                            {"c200", 200},
                                                                            {"c230", 230},
                                                                            {"c400", 400}}) {
        m_catalogue.Add(id, "animal", rooms);
    }
    // Its 140 areas match the average exactly, so its absence from the result shows that the class
    // is checked and not just the size.
    m_catalogue.Add("other", "flower", 140);
    LoadList("");
    EXPECT_EQ(m_proxy.EnterCount("animal"), 5);
    EXPECT_EQ(Ids(m_proxy.mayLikePics()),
              (std::set<std::string>{"c140", "c150", "c160", "c120", "c200", "c230"}));
    EXPECT_EQ(CountOf(m_proxy.allPics(), FeatureType::like), 6);

    // One fewer finished picture: the recommendation is not recomputed.
    m_proxy.RemoveFinishedPicture("done4");
    // At one area from the average of 140, this picture would be inside the narrowest range if the
    // search ran again. Its absence shows that the earlier result was kept.
    m_catalogue.Add("c141", "animal", 141);
    m_proxy.CalculateMayLikePicture();
    EXPECT_EQ(m_proxy.mayLikePics().size(), 6u);
    EXPECT_FALSE(Ids(m_proxy.mayLikePics()).count("c141"));
}

// Equal area counts give a deviation of 0, which doubling cannot widen: the search ends.
TEST_F(WebFeaturePicDataProxyTest, AZeroDeviationEndsTheWidening) {
    for (int i = 0; i < 5; ++i) {
        m_catalogue.Add("done" + std::to_string(i), "animal", 100);
        m_catalogue.mine.push_back("done" + std::to_string(i));
        m_catalogue.finished.insert("done" + std::to_string(i));
    }
    m_catalogue.Add("same", "animal", 100);
    m_catalogue.Add("near", "animal", 101);
    LoadList("");
    // Even "same", exactly at the average, is not recommended. A loop that kept doubling until it
    // had six would never end here, since twice 0 is still 0.
    EXPECT_TRUE(m_proxy.mayLikePics().empty());
}

TEST_F(WebFeaturePicDataProxyTest, LargeAreaCountsDoNotOverflowTheSums) {
    // The zeros become 1 below. The sum, 2000000004, still fits in 32 bits, but the largest
    // distance from the average of about 400000000 is 1600000000, and its square of about 2.56e18
    // needs 64 bits.
    const int rooms[] = {0, 0, 0, 0, 2000000000};
    for (int i = 0; i < 5; ++i) {
        m_catalogue.Add("done" + std::to_string(i), "big", rooms[i] == 0 ? 1 : rooms[i]);
        m_catalogue.mine.push_back("done" + std::to_string(i));
        m_catalogue.finished.insert("done" + std::to_string(i));
    }
    // The deviation is about 800000000, so all six candidates near 400000000 fall inside the first
    // range. An overflowed sum would move the average or spoil the deviation and lose them.
    for (int i = 0; i < 6; ++i)
        m_catalogue.Add("cand" + std::to_string(i), "big", 400000000 + i);
    LoadList("");
    EXPECT_EQ(m_proxy.mayLikePics().size(), 6u);
}

}  // namespace
