// The dynamic content manager passes the painting events to the feature list: entered classes,
// finished pictures, deletions, and a new group after each finished picture.
#include <gtest/gtest.h>

#include "support/DynamicContentFixture.h"
#include "support/FakeFeatureCatalogue.h"
#include "data/dynamic/DynamicDataManager.h"
#include "game/common/GameResponse.h"
#include "game/common/HubEvent.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"

namespace {

using namespace dynamic_test;
using Tintwork::FD::DynamicDataManager;
namespace Hub = Tintwork::Hub;

// Drives the manager through hub events alone, as the game does, and reads the results from its
// feature list. The data folder is temporary, so no stored list from elsewhere can affect the
// counts.
class DynamicDataManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_dir = MakeTempDir("dynmgr");
        UseDataFolder(m_dir);
        for (int i = 0; i < 5; ++i)
            m_catalogue.Add("done" + std::to_string(i), "animal", 100 + 20 * i);
        for (int i = 0; i < 6; ++i)
            m_catalogue.Add("cand" + std::to_string(i), "animal", 140 + i);
        for (int i = 0; i < 8; ++i)
            m_catalogue.Add("f" + std::to_string(i), "flower", 10, {FeatureType::feature});
    }
    // The folder is removed last, so it still exists while the engine part shuts down.
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(m_dir);
    }
    // The manager is given a pointer to a member of this fixture, so each test has to call this
    // before raising events.
    DynamicDataManager* Manager() {
        auto* manager = DynamicDataManager::Instance();
        manager->SetCatalogue(&m_catalogue);
        return manager;
    }
    // The catalogue is updated before the event is raised, so a handler that asks it already sees
    // the picture as finished.
    void Finish(const std::string& id) {
        m_catalogue.finished.insert(id);
        Hub::Raise(Tintwork::GameResponse::Paint::onFinishAllPaint,
                   Tintwork::FinishAllPaintArgs{id});
    }
    fs::path m_dir;
    FakeCatalogue m_catalogue;
};

TEST_F(DynamicDataManagerTest, PaintingEventsKeepTheRecommendationUpToDate) {
    auto* manager = Manager();
    auto& features = manager->webFeaturePicDataProxy();
    EXPECT_TRUE(manager->gameObject()->persistent());
    features.Load();  // no stored list, no manifest: done at once
    ASSERT_TRUE(features.IsDone());

    Tintwork::PaintInitFinishArgs init;
    init.picNameID = "done0";
    Hub::Raise(Tintwork::GameResponse::Paint::onPaintInitFinish, init);
    // An id missing from the catalogue has no class to count, so the counter stays at 1.
    init.picNameID = "unknown";
    Hub::Raise(Tintwork::GameResponse::Paint::onPaintInitFinish, init);
    EXPECT_EQ(features.EnterCount("animal"), 1);

    for (int i = 0; i < 4; ++i)
        Finish("done" + std::to_string(i));
    EXPECT_TRUE(features.mayLikePics().empty()) << "four finished pictures are not enough";
    // The fifth finished picture crosses the threshold. The six recommendations equal the number
    // of cand pictures, the animals left unfinished.
    Finish("done4");
    EXPECT_EQ(features.mayLikePics().size(), 6u);
    EXPECT_FALSE(features.GetCurGroupPicDatas().empty()) << "a new group after each finish";

    // Deleting a painted picture stops counting it; the recommendation stays as it was.
    Hub::Raise(Tintwork::UIResponse::onClickDeleteMyPaint,
               Tintwork::ClickDeleteMyPaintArgs{"done4"});
    // The count drops from 5 to 4, below the threshold, yet the recommendation is not withdrawn.
    EXPECT_EQ(features.finishedPics().size(), 4u);
    EXPECT_EQ(features.mayLikePics().size(), 6u);
}

// Load() is deliberately not called: the finished picture must still be recorded, while drawing a
// group has to wait for the list.
TEST_F(DynamicDataManagerTest, FinishingBeforeTheListHasLoadedOnlyRecords) {
    auto& features = Manager()->webFeaturePicDataProxy();
    Hub::Raise(Tintwork::UIResponse_KW::onHideColoredPictureClick,
               Tintwork::HideColoredPictureClickArgs{true});
    Finish("done0");
    EXPECT_EQ(features.finishedPics().size(), 1u);
    EXPECT_TRUE(features.GetCurGroupPicDatas().empty()) << "not done: no group is drawn";
}

}  // namespace
