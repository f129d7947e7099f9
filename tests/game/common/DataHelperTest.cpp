#include "game/common/DataHelper.h"

#include "data/DataManager.h"
#include "data/dynamic/DynamicDataManager.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tintwork::DataHelper;
using Tintwork::DynamicDataHelper;

class DataHelperTest : public testing_support::EngineTest {};

// Windows and the painting view ask before start-up has made the managers: every answer is
// neutral and no manager is created on the way.
TEST_F(DataHelperTest, WithoutManagersEveryAnswerIsNeutralAndNothingIsCreated) {
    EXPECT_EQ(DataHelper::GetAwardHintCount(), -1);
    EXPECT_EQ(DataHelper::GetPopVideoCount(), -1);
    EXPECT_FALSE(DataHelper::IsPictureHasPainted("animal_01"));
    EXPECT_FALSE(DataHelper::IsPictureHasFinished("animal_01"));
    EXPECT_FALSE(DataHelper::player_IsChristmasCollectionsHasGet("bell"));
    EXPECT_EQ(DataHelper::GetPicData("animal_01"), nullptr);
    EXPECT_EQ(DataHelper::GetDailyData("animal_01"), nullptr);
    EXPECT_EQ(DataHelper::GetGenericPicData("animal_01"), nullptr);
    EXPECT_EQ(DynamicDataHelper::GetChristmasConfig_FromPic("animal_01"), nullptr);
    EXPECT_EQ(DynamicDataHelper::GetChristmasPic("animal_01"), nullptr);
    EXPECT_EQ(Tintwork::FD::DataManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(Tintwork::FD::DynamicDataManager::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
