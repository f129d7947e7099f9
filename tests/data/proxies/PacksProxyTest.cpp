/*
 * Checks which packs are offered, which pictures they hold, which pack collects the pencil
 * pictures and when a pack shows its "new" tag. The fixture supplies tables, date rules and a fake
 * catalogue through sources that point at its members. Clicks reach the proxy through the hub, and
 * the tags seen on a day are kept in the preferences under PREPACKSTATE, keyed by date and pack
 * name, so a second proxy can pick them up.
 */
#include "data/proxies/PacksProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"
#include "support/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponseArgs.h"

namespace {

using Game::GamePrefs;
using Tintwork::DateTime;
using Tintwork::PackItemClickArgs;
using Tintwork::PriceType;
using Tintwork::TotalConfigData;
using Tintwork::UIResponse;
using Tintwork::FD::PacksProxy;

class PacksProxyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseFolder(m_dir.Path()); }
    // Preferences let go of the folder before m_dir is destroyed, which happens after TearDown.
    void TearDown() override { engine::PlayerPrefs::UseFolder({}); }

    std::unique_ptr<PacksProxy> Start() {
        auto proxy = std::make_unique<PacksProxy>(
            PacksProxy::Sources{[this] { return &m_tables; }, m_rules.TodaySource(), &m_catalogue});
        proxy->Init();
        engine::LogCapture quiet;
        proxy->Load();
        return proxy;
    }

    engine_test::TempFolder m_dir;
    TotalConfigData m_tables = content_test::LoadTables();
    content_test::DateRules m_rules{DateTime::Make(2024, 6, 15), 3};
    content_test::FakeCatalogue m_catalogue;
};

TEST_F(PacksProxyTest, ValidPacksAndTheirPictureLists) {
    auto proxy = Start();
    EXPECT_TRUE(proxy->IsDone());
    const auto all = proxy->GetAllPacksName();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Bundle");
    EXPECT_EQ(all[0].titleImageName, "bundle_title");
    EXPECT_EQ(all[1].name, "Pencil");
    EXPECT_EQ(all[2].name, "PencilOld");
    EXPECT_EQ(proxy->GetPackIndex("PencilOld"), 2);
    // "Later" starts on play day 20.
    EXPECT_EQ(proxy->GetPackIndex("Later"), -1);
    // Asks only whether the name exists in the tables, so a pack that has not started yet still
    // counts.
    EXPECT_TRUE(proxy->IsPackType("Later"));
    // The rules are applied at each query, not frozen by Load: "Later" now takes index 0 and
    // pushes the others back by one without a reload.
    m_rules.SetActiveDays(20);
    EXPECT_EQ(proxy->GetPackIndex("Later"), 0);

    // Empty parts of a pack's list are dropped.
    const auto info = proxy->GetAllPacksInfo();
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[1].first, "Bundle");
    EXPECT_EQ(info[1].second, (std::vector<std::string>{"pic_2", "pic_3"}));
    ASSERT_EQ(proxy->GetPackPicData(12).size(), 2u);
    EXPECT_TRUE(proxy->GetPackPicData(99).empty());

    EXPECT_EQ(proxy->GetAllPacksId(false), (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_TRUE(proxy->GetAllPacksId(true).empty());
}

TEST_F(PacksProxyTest, TheLastConvertFreePackReceivesThePencilPictures) {
    auto proxy = Start();
    ASSERT_NE(proxy->convertPack(), nullptr);
    EXPECT_EQ(proxy->convertPack()->c_packs, "Pencil");
    EXPECT_EQ(proxy->convertPack()->c_price_type, PriceType::convertFree);
    proxy->AddPicToConvertPack("pic_4");  // already configured there: listed twice
    proxy->AddPicToConvertPack("pic_7");
    proxy->AddPicToConvertPack("");
    EXPECT_EQ(proxy->convertPack()->c_pic, (std::vector<std::string>{"pic_4", "pic_4", "pic_7"}));
    // Index 2 here, but 1 in GetAllPacksName: the two lists are ordered differently, so an index
    // from GetPackIndex does not fit this one.
    EXPECT_EQ(proxy->GetAllPacksInfo()[2].second, proxy->convertPack()->c_pic);
    EXPECT_EQ(proxy->FindPack("PencilOld")->c_pic, (std::vector<std::string>{"pic_1"}));

    // The higher position goes first, so that the erase does not shift the lower one. The rows
    // left include no convertFree pack.
    m_tables.packsDatas.erase(m_tables.packsDatas.begin() + 2);
    m_tables.packsDatas.erase(m_tables.packsDatas.begin());
    auto without = Start();
    EXPECT_EQ(without->convertPack(), nullptr);
    without->AddPicToConvertPack("pic_7");  // nothing to add to
    EXPECT_EQ(without->FindPack("Bundle")->c_pic.size(), 2u);
}

TEST_F(PacksProxyTest, NewTagStatesPerDay) {
    m_catalogue.Add("pic_4", DateTime::Make(2024, 1, 1), DateTime::Make(2024, 12, 31));
    m_catalogue.AddToList("Pencil", "pic_4");
    m_catalogue.SetNew("pic_4");
    // A record from the day before. The date is part of the key, so loading drops it and Bundle
    // may show its tag again on the 15th.
    GamePrefs::SetString("PREPACKSTATE", R"([{"PackKey":"2024-6-14_Bundle","PackName":"Bundle"}])");
    auto proxy = Start();
    EXPECT_TRUE(proxy->m_packs_state.empty());
    EXPECT_TRUE(proxy->IsPackHasNewFlag("Bundle"));  // starts today
    EXPECT_TRUE(proxy->IsPackHasNewFlag("Pencil"));  // holds a new picture
    EXPECT_FALSE(proxy->IsPackHasNewFlag("PencilOld"));

    Tintwork::Hub::Raise(UIResponse::onPackItemClick, PackItemClickArgs{"Bundle", true});
    Tintwork::Hub::Raise(UIResponse::onPackItemClick, PackItemClickArgs{"Pencil", true});
    // A repeated click adds no second record, as the stored list below shows.
    Tintwork::Hub::Raise(UIResponse::onPackItemClick, PackItemClickArgs{"Bundle", true});
    EXPECT_FALSE(proxy->IsPackHasNewFlag("Bundle"));
    EXPECT_FALSE(proxy->IsPackHasNewFlag("Pencil"));
    EXPECT_EQ(GamePrefs::GetString("PREPACKSTATE"),
              R"([{"PackKey":"2024-6-15_Bundle","PackName":"Bundle"},)"
              R"({"PackKey":"2024-6-15_Pencil","PackName":"Pencil"}])");

    // The next day the tags can show again.
    proxy.reset();
    m_rules.SetToday(DateTime::Make(2024, 6, 16));
    auto nextDay = Start();
    EXPECT_TRUE(nextDay->m_packs_state.empty());
    EXPECT_TRUE(nextDay->IsPackHasNewFlag("Pencil"));
    // Bundle was new through its start day, the 15th, which has passed; Pencil still holds a
    // picture the catalogue reports as new.
    EXPECT_FALSE(nextDay->IsPackHasNewFlag("Bundle"));

    GamePrefs::SetString("PREPACKSTATE", "[{");
    engine::LogCapture cap;
    // Load alone reads the stored states, and cut-off JSON ends in an error line and an empty
    // state list.
    PacksProxy broken({[this] { return &m_tables; }, m_rules.TodaySource(), &m_catalogue});
    broken.Load();
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "JsonHelper: ToObject()"));
    EXPECT_TRUE(broken.m_packs_state.empty());
}

}  // namespace
