/*
 * Runs the picture catalogue together with a real player save and wallet: which pictures are
 * listed, how class lists are sorted, how "new" flags age, and how pencil unlocks are charged and
 * stored. A GameRun stands for one start of the game; it parses the tables, sets the date rules
 * shared by DataExtension, loads the other proxies and the catalogue last. What a run stores in
 * the test's folder is read by the next one, so tests can cross from one day to the next. The date
 * rules are shared, so the run built last sets them.
 */
#include "data/proxies/PicDataProxy.h"

#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/player/PlayerDataProxy.h"
#include "data/player/SpeGlDataProxy.h"
#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/FileUtil.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tintwork;
using Tintwork::FD::PicDataProxy;

std::string FixtureText() {
    return engine::Files::ReadText(std::string(HUEBERRY_TEST_FIXTURES_DIR) +
                                   "/data/catalogue_config.json")
        .value_or("");
}

std::vector<std::string> Names(const PicDataProxy::PicList& list) {
    std::vector<std::string> names;
    for (const auto& pic : list) {
        names.push_back(pic->nameID);
    }
    return names;
}

// The theme and pack proxies as the catalogue sees them, read from the same tables: valid
// collections by the date rules, the pencil pack growing as pencil pictures are added.
class FakeCollections : public FD::IThemePicSource, public FD::IPackPicSource {
public:
    // Keeps the address of the tables and reads them at each call, so rows changed before the
    // catalogue loads, or pictures added to a pack, show up without a refresh. The tables must
    // outlive this object.
    explicit FakeCollections(TotalConfigData* tables) : m_tables(tables) {}

    std::vector<FD::PicCollectionInfo> GetAllThemeInfo() const override {
        std::vector<FD::PicCollectionInfo> infos;
        for (const auto& theme : m_tables->themeDatas) {
            if (FD::DataExtension::IsValidTheme(&theme)) {
                infos.push_back({theme.c_theme, theme.c_pic});
            }
        }
        return infos;
    }
    // Ignores the dates: a theme outside its window is still a theme name, though GetAllThemeInfo
    // leaves it out.
    bool IsThemeType(const std::string& name) const override {
        for (const auto& theme : m_tables->themeDatas) {
            if (theme.c_theme == name) {
                return true;
            }
        }
        return false;
    }
    std::vector<int32_t> GetAllThemesId(bool needPay) const override {
        std::vector<int32_t> ids;
        for (const auto& theme : m_tables->themeDatas) {
            // With needPay the ids are narrowed to those a test has put in paidThemes; otherwise
            // each theme in the tables counts, valid today or not.
            if (!needPay || paidThemes.count(theme.c_id) != 0) {
                ids.push_back(theme.c_id);
            }
        }
        return ids;
    }
    std::vector<PicData> GetThemePicData(int32_t id) const override {
        for (const auto& theme : m_tables->themeDatas) {
            if (theme.c_id == id) {
                return ToPicData(theme.c_pic);
            }
        }
        // An unknown id gives an empty list, which the catalogue answers by refusing the purchase,
        // as theme 9 shows further down.
        return {};
    }

    std::vector<FD::PicCollectionInfo> GetAllPacksInfo() const override {
        std::vector<FD::PicCollectionInfo> infos;
        for (const auto& pack : m_tables->packsDatas) {
            if (FD::DataExtension::IsValidPack(&pack)) {
                infos.push_back({pack.c_packs, pack.c_pic});
            }
        }
        return infos;
    }
    bool IsPackType(const std::string& name) const override {
        for (const auto& pack : m_tables->packsDatas) {
            if (pack.c_packs == name) {
                return true;
            }
        }
        return false;
    }
    std::vector<int32_t> GetAllPacksId(bool needPay) const override {
        std::vector<int32_t> ids;
        for (const auto& pack : m_tables->packsDatas) {
            if (!needPay || paidPacks.count(pack.c_id) != 0) {
                ids.push_back(pack.c_id);
            }
        }
        return ids;
    }
    std::vector<PicData> GetPackPicData(int32_t id) const override {
        for (const auto& pack : m_tables->packsDatas) {
            if (pack.c_id == id) {
                return ToPicData(pack.c_pic);
            }
        }
        return {};
    }
    void AddPicToConvertPack(const std::string& pic) override {
        for (auto& pack : m_tables->packsDatas) {
            // Writes into the table row itself, so a later GetAllPacksInfo returns the grown list.
            // Each convertFree pack receives the picture; an empty name is ignored.
            if (pack.c_price_type == PriceType::convertFree && !pic.empty()) {
                pack.AddPic(pic);
            }
        }
    }

    // Ids a test declares to be paid. They belong to one run, so a run that should rebuild
    // purchases has to set them again before its catalogue loads.
    std::set<int32_t> paidThemes;
    std::set<int32_t> paidPacks;

private:
    static std::vector<PicData> ToPicData(const std::vector<std::string>& names) {
        std::vector<PicData> pics;
        for (const auto& name : names) {
            pics.push_back(PicData{name});
        }
        return pics;
    }
    TotalConfigData* m_tables;
};

// One run of the game on a given day: fresh tables, proxies loaded in the pipeline's order.
// The preferences store and the player's files live in the test's folder across runs.
struct GameRun {
    // Declared before the members that refer to it, and so destroyed after them. Pointers and
    // callbacks below hold addresses inside this object, so a GameRun must not be copied or moved.
    TotalConfigData tables;
    FD::GlobalDataProxy globals;
    FD::PlayerDataProxy player;
    FD::SpeGlDataProxy wallet;
    FakeCollections collections{&tables};
    PicDataProxy catalogue;
    // Read through a callback when the lists are sorted, so a test can set it after the run has
    // started.
    std::optional<std::string> deepLink;

    // beforeLoad is the place for changes that the catalogue must see while loading, such as
    // painted pictures, paid ids or edited rows: it runs when the player, wallet and sources are
    // ready but the catalogue has not loaded.
    GameRun(DateTime today, int32_t activeDays, const std::string& configText = FixtureText(),
            const std::function<void(GameRun&)>& beforeLoad = {}) {
        tables = *FD::ConfigParser::Parse(configText);
        // Set ahead of the proxies because validity checks go through it. The last callback asks
        // the player at the time of the check, so it may be given before the player is loaded.
        FD::DataExtension::SetContext(
            {[today] { return std::optional<DateTime>(today); },
             [activeDays] { return activeDays; },
             [this](const std::string& id) { return player.IsPictureHasPainted(id); }});
        globals.LoadFrom(&tables);
        FD::PlayerDataServices services;
        services.today = [today] { return today; };
        player.SetServices(services);
        player.Load();
        // Wallet and catalogue need each other: a purchase asks the catalogue to record the
        // unlock, and the catalogue rebuilds its bought pictures from the wallet. So the wallet
        // gets the address now, and loads before the catalogue does.
        wallet.SetCatalogue(&catalogue);
        wallet.Init();
        wallet.Load();
        FD::PicDataSources sources;
        sources.config = [this] { return &tables; };
        sources.today = [today] { return today; };
        sources.activeDayCount = [activeDays] { return activeDays; };
        sources.globals = &globals;
        sources.player = &player;
        sources.wallet = &wallet;
        sources.themes = &collections;
        sources.packs = &collections;
        sources.deepLinkPic = [this] { return deepLink; };
        catalogue.SetSources(sources);
        catalogue.Init();
        if (beforeLoad) {
            beforeLoad(*this);
        }
        catalogue.Load();
    }
    // The catalogue is declared after the wallet and destroyed before it, so the wallet's pointer
    // is cleared first.
    ~GameRun() { wallet.SetCatalogue(nullptr); }

    // Changes the save in memory; a later run sees it once the save has been written to file. With
    // finished false the picture counts as started, which already makes it painted for the date
    // rules.
    void Paint(const std::string& id, bool finished) {
        MyPictureInfo info;
        info.picNameID = id;
        info.isFinished = finished;
        player.saveData()->AddPic(info);
    }
    // Goes through the wallet's own purchase handler, so the result covers both the record in the
    // catalogue and the charge. Single pictures are named by nameId, themes and packs by id, with
    // the other argument left at "" or 0.
    bool Buy(ProductType type, int id, const std::string& nameId, int price) {
        TokenPurchaseProductArgs args;
        args.type = type;
        args.id = id;
        args.nameId = nameId;
        args.tokenType = TokenType::pencil;
        args.tokenNum = price;
        return wallet._OnTokenPurchaseProduct(&args);
    }
};

// Neighbouring days, used with active day counts 7 and 8 so that calendar and play days advance
// together.
constexpr DateTime kDay1 = DateTime::Make(2024, 5, 10);
constexpr DateTime kDay2 = DateTime::Make(2024, 5, 11);

class PicDataProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::PlayerSaveFolderPath());
        Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::SpeGlFloderPath());
    }
    // Faults are lifted first, so that a test that stopped halfway does not pass them on. The
    // context is cleared because its callbacks capture a GameRun that no longer exists.
    void TearDown() override {
        engine::IoFaults::Reset();
        FD::DataExtension::ClearContext();
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    engine_test::TempFolder m_dir;
    engine::LogCapture m_log;
};

TEST_F(PicDataProxyTest, BuildsTheCatalogueAndEveryClassList) {
    GameRun run(kDay1, 7);
    auto& cat = run.catalogue;
    EXPECT_TRUE(cat.IsDone());

    // Released by date or by play day; the duplicate row, the expired, future and never-valid
    // pictures and the event pictures stay out.
    EXPECT_EQ(cat.GetTotalPicCount(false), 9);
    EXPECT_EQ(cat.GetTotalPicCount(true), 10);
    for (const char* out : {"date_future", "date_expired", "play_future", "never"}) {
        EXPECT_EQ(cat.GetPicData(out), nullptr) << out;
    }
    ASSERT_NE(cat.GetPicData("xmas_1"), nullptr);
    EXPECT_EQ(cat.GetPicData("date_old")->className, "Animals") << "the first row wins";
    EXPECT_EQ(cat.GetPicData(""), nullptr);
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error,
                               "PicDataProxy: LoadPics(): the same picNameID in "
                               "m_AllPicDataDic!, picNameID = date_old"));
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error,
                               "PicDataProxy: LoadPics(): the same picNameID in "
                               "m_EventPicDataDic!, picNameID = xmas_1"));

    using L = std::vector<std::string>;
    // Sorted: new today first (date_new and play_today share the day, the order decides),
    // then the later unlock date, then the higher order.
    EXPECT_EQ(Names(cat.GetPicDatas("New Arrivals")),
              (L{"date_new", "play_today", "play_past", "odd_class", "pay_pic2", "pay_pic",
                 "date_old", "date_old_low", "play_zero"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Features")), (L{"date_new"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Animals")),
              (L{"date_new", "play_today", "play_past", "pay_pic", "date_old", "date_old_low",
                 "play_zero"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Flowers")), (L{"pay_pic2", "date_old_low"}));
    // A class that is not configured still gets its own list, and its pictures appear under
    // "Others" as well.
    EXPECT_EQ(Names(cat.GetPicDatas("Vehicles")), (L{"odd_class"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Others")), (L{"odd_class"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Ocean")), (L{"odd_class", "pay_pic", "date_old"}));
    EXPECT_TRUE(cat.GetPicDatas("Winter").empty()) << "an expired theme has no list";
    // The pencil pack: its configured picture, then every pencil picture, each once.
    EXPECT_EQ(Names(cat.GetPicDatas("PencilPack")), (L{"pay_pic2", "pay_pic"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Starter")), (L{"date_new", "play_zero"}));
    EXPECT_TRUE(cat.GetPicDatas("Special").empty());
    EXPECT_TRUE(cat.GetPicDatas("").empty());
    EXPECT_TRUE(cat.GetPicDatas("nothing").empty());

    // Classes in the configured order, one "Theme" and one "Packs", "Animals" listed once,
    // "Vehicles" (not configured) without an entry; "Features" starts not loaded.
    std::vector<std::string> classes;
    for (const auto& c : cat.GetAllPicClass()) {
        classes.push_back(c.name);
        // Classes are ready from the start, except "Features", which waits for
        // SetPicClassLoadStatus.
        EXPECT_EQ(c.isLoaded, c.name != "Features") << c.name;
        EXPECT_FALSE(c.isAll);
    }
    EXPECT_EQ(classes,
              (L{"New Arrivals", "Features", "Animals", "Flowers", "Theme", "Packs", "Others"}));
    // Positions count from 0 over the seven classes above, so 7 is the first one outside and gives
    // null, like a negative index.
    EXPECT_EQ(cat.GetPicClass(2)->name, "Animals");
    EXPECT_EQ(cat.GetPicClass(-1), nullptr);
    EXPECT_EQ(cat.GetPicClass(7), nullptr);
    EXPECT_EQ(cat.GetPicClass("Vehicles"), nullptr);
    EXPECT_EQ(cat.GetPicClassConfigIndex("Animals"), 2);
    EXPECT_EQ(cat.GetPicClassConfigIndex("Vehicles"), -1);
    EXPECT_EQ(cat.GetPicClassConfigIndex(""), -1);
    EXPECT_TRUE(cat.IsInConfig("Others"));
    EXPECT_FALSE(cat.IsInConfig("Vehicles"));

    // Pencil pictures not unlocked, in catalogue order.
    EXPECT_EQ(Names(cat.GetPicsNeedPayWithToken()), (L{"pay_pic", "pay_pic2"}));
}

TEST_F(PicDataProxyTest, PlayDayPicturesGetTheirReleaseDay) {
    GameRun run(kDay1, 7);
    auto& cat = run.catalogue;
    // First play day 0: 1990-01-01 and listed with the play-days pictures.
    EXPECT_EQ(cat.GetPicData("play_zero")->unLockDate, DateTime::Make(1990, 1, 1));
    // Released today.
    EXPECT_EQ(cat.GetPicData("play_today")->unLockDate, kDay1);
    // Released on day 5, two days ago: stored with the player save.
    EXPECT_EQ(cat.GetPicData("play_past")->unLockDate, DateTime::Make(2024, 5, 8));
    // Kept as text with the time set to midnight. Writing it down fixes the day, so it need not be
    // derived from the play-day count again.
    EXPECT_EQ(run.player.GetPlayDaysPictureUnLockDate("play_past"), "2024-05-08 00:00:00");
    EXPECT_TRUE(run.player.GetPlayDaysPictureUnLockDate("play_zero").has_value());
    EXPECT_TRUE(run.player.GetPlayDaysPictureUnLockDate("play_today").has_value());
    // A picture still waiting for its day gets no record.
    EXPECT_FALSE(run.player.GetPlayDaysPictureUnLockDate("play_future").has_value());
    ASSERT_TRUE(run.player.WriteToFile(false));

    // The next day (active day 8): today's picture keeps the day stored for it instead of
    // moving to the new today minus one.
    GameRun next(kDay2, 8);
    EXPECT_EQ(next.catalogue.GetPicData("play_today")->unLockDate, kDay1);
    EXPECT_EQ(next.catalogue.GetPicData("play_past")->unLockDate, DateTime::Make(2024, 5, 8));
}

TEST_F(PicDataProxyTest, PaintedPicturesOutsideTheirWindowStayInTheCatalogue) {
    // Painted before the catalogue loads, because the date window is applied at that point; being
    // painted is what lets the expired picture through.
    GameRun run(kDay1, 7, FixtureText(), [](GameRun& r) { r.Paint("date_expired", false); });
    ASSERT_NE(run.catalogue.GetPicData("date_expired"), nullptr);
    EXPECT_EQ(Names(run.catalogue.GetPicDatas("Flowers")).front(), "pay_pic2");
    EXPECT_EQ(Names(run.catalogue.GetPicDatas("Flowers")).size(), 3u);
}

TEST_F(PicDataProxyTest, NewFlagsAcrossDays) {
    {
        // The braces end this run before the next one starts, so the second run has just the
        // stored states to go by.
        GameRun run(kDay1, 7);
        auto& cat = run.catalogue;
        EXPECT_TRUE(cat.IsPicHasNewFlag("date_new"));
        EXPECT_TRUE(cat.IsPicHasNewFlag("play_today"));
        EXPECT_FALSE(cat.IsPicHasNewFlag("date_old"));
        EXPECT_EQ(cat.GetPicMetaState("date_old"), nullptr) << "clearing creates no state";
        EXPECT_FALSE(cat.IsPicHasNewFlag(""));

        // Opening a picture clears its flag.
        Hub::Raise(GameResponse::Paint::onPaintInitFinish, PaintInitFinishArgs{"play_today"});
        EXPECT_FALSE(cat.IsPicHasNewFlag("play_today"));
        // Code 1 is a flag on show, 2 a flag used up; date_old, which was not new, has no state.
        // Keeping 2 instead of deleting the state is what stops the flag from returning on the
        // same day.
        EXPECT_EQ(cat.GetPicMetaState("play_today")->newFlagCode, 2);
        cat.WriteToFile();
        EXPECT_EQ(Game::GamePrefs::GetString("_pic_meta_state"),
                  R"([{"picNameID":"date_new","newFlagCode":1},)"
                  R"({"picNameID":"play_today","newFlagCode":2}])");
    }
    {
        // Same day again: a cleared flag never comes back, the unopened one stays.
        GameRun again(kDay1, 7);
        EXPECT_TRUE(again.catalogue.IsPicHasNewFlag("date_new"));
        EXPECT_FALSE(again.catalogue.IsPicHasNewFlag("play_today"));
    }
    // The next day the unopened flag is cleared (code 2) rather than removed.
    GameRun next(kDay2, 8);
    EXPECT_FALSE(next.catalogue.IsPicHasNewFlag("date_new"));
    EXPECT_EQ(next.catalogue.GetPicMetaState("date_new")->newFlagCode, 2);
    // And a painted picture is not new on its day.
    GameRun painted(kDay1, 7, FixtureText(), [](GameRun& r) { r.Paint("date_new", false); });
    // Elsewhere date_new heads this list; once started, it gives up that place although today is
    // its release day.
    EXPECT_EQ(Names(painted.catalogue.GetPicDatas("New Arrivals")).front(), "play_today");
}

TEST_F(PicDataProxyTest, UnreadableStoredStatesAreReportedAndIgnored) {
    // Broken values go in before the run, since the catalogue reads both keys while loading. Each
    // is reported and treated as empty, so the count of 9 and the new flag are the same as on a
    // first start.
    Game::GamePrefs::SetString("_pic_meta_state", "[{\"picNameID\":");
    Game::GamePrefs::SetString("picBoughtKey", "not a list");
    GameRun run(kDay1, 7);
    EXPECT_TRUE(run.catalogue.IsDone());
    EXPECT_EQ(run.catalogue.GetTotalPicCount(false), 9);
    EXPECT_TRUE(run.catalogue.IsPicHasNewFlag("date_new"));
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error, "parse error"));
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error, "\"picBoughtKey\" is not a readable list"));
}

TEST_F(PicDataProxyTest, UnlockingPicturesWithPencils) {
    // The stored list only adds dates to purchases the wallet holds. "ghost" is in the list but
    // not in the wallet, so it does not count as bought and is not carried over.
    Game::GamePrefs::SetString("picBoughtKey",
                               R"([{"picNameId":"ghost","picBoughtDate":638507520000000000}])");
    {
        GameRun run(kDay1, 7);
        auto& cat = run.catalogue;
        EXPECT_FALSE(cat.IsBoughtPicByPicName("ghost")) << "the wallet does not hold it";
        ASSERT_TRUE(run.wallet.SetToken(TokenType::pencil, 100));

        EXPECT_TRUE(run.Buy(ProductType::pic, 0, "pay_pic", 30));
        EXPECT_EQ(run.wallet.GetToken(TokenType::pencil), 70);
        EXPECT_TRUE(cat.IsBoughtPicByPicName("pay_pic"));
        EXPECT_EQ(cat.GetPicData("pay_pic")->unLockDate, kDay1);
        EXPECT_EQ(Names(cat.GetPicsNeedPayWithToken()), (std::vector<std::string>{"pay_pic2"}));
        EXPECT_FALSE(cat.GetPicData("pay_pic")->NeedPayWithToken());
        // Dates are stored as ticks, here 638508960000000000 for May 10, 2024.
        const int64_t ticks = PicDataProxy::ToTicks(kDay1);
        EXPECT_EQ(Game::GamePrefs::GetString("picBoughtKey"),
                  R"([{"picNameId":"pay_pic","picBoughtDate":)" + std::to_string(ticks) + "}]")
            << "the ghost record is gone";
        EXPECT_TRUE(m_log.Contains(engine::LogType::Log, "pic :pay_pic, "));

        // Refused again: nothing is charged.
        EXPECT_FALSE(run.Buy(ProductType::pic, 0, "pay_pic", 30));
        EXPECT_FALSE(cat.AddBoughtPics(ProductType::pic, 0, ""));
        EXPECT_EQ(run.wallet.GetToken(TokenType::pencil), 70);

        // The lists take the new date at the next sort: unlocked today makes a "date,pay"
        // picture new today; its higher order puts it before date_new.
        Hub::Raise(GameResponse::Mission::onCreateSalcPicture, CreateSalePicArgs{});
        EXPECT_EQ(Names(cat.GetPicDatas("New Arrivals"))[0], "pay_pic");
        EXPECT_EQ(Names(cat.GetPicDatas("New Arrivals"))[1], "date_new");
    }
    // Next run: the wallet's record with the stored date.
    GameRun next(kDay2, 8);
    EXPECT_TRUE(next.catalogue.IsBoughtPicByPicName("pay_pic"));
    // Still the day of purchase: taken from the stored record, not from the day of this run.
    EXPECT_EQ(next.catalogue.GetPicData("pay_pic")->unLockDate, kDay1);
    EXPECT_FALSE(next.catalogue.IsBoughtPicByPicName("pay_pic2"));
}

TEST_F(PicDataProxyTest, UnlockingThemesAndPacks) {
    GameRun run(kDay1, 7);
    auto& cat = run.catalogue;
    run.collections.paidThemes = {1};
    run.collections.paidPacks = {2};
    ASSERT_TRUE(run.wallet.SetToken(TokenType::pencil, 500));
    // Bought first so that theme 1, which names pay_pic too, meets a picture that is already
    // unlocked.
    ASSERT_TRUE(run.Buy(ProductType::pic, 0, "pay_pic", 30));

    // The theme records each picture not yet unlocked and skips pay_pic without failing.
    EXPECT_TRUE(run.Buy(ProductType::theme, 1, "", 50));
    // missing_pic is named by the theme but has no place in the catalogue; it is recorded all the
    // same.
    for (const char* id : {"date_old", "pay_pic", "missing_pic", "odd_class"}) {
        EXPECT_TRUE(cat.IsBoughtPicByPicName(id)) << id;
    }
    // pay_pic counts once, although it was bought both alone and within the theme.
    EXPECT_EQ(cat.GetBoughtPics().size(), 4u);
    EXPECT_EQ(cat.GetPicData("odd_class")->unLockDate, kDay1);
    EXPECT_FALSE(run.Buy(ProductType::theme, 1, "", 50)) << "the wallet holds it";
    // 500 - 30 - 50 = 420: the refused second purchase costs nothing.
    EXPECT_EQ(run.wallet.GetToken(TokenType::pencil), 420);

    // A theme without pictures is refused with the error line and charges nothing.
    EXPECT_FALSE(run.Buy(ProductType::theme, 9, "", 50));
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error, "没有找到购买类型为theme,id为9的图集"));
    EXPECT_TRUE(run.Buy(ProductType::pack, 2, "", 40));
    EXPECT_EQ(run.wallet.GetToken(TokenType::pencil), 380);
    ASSERT_TRUE(run.player.WriteToFile(false));

    // Next run: pictures, theme and pack rebuilt from the wallet, with their stored dates.
    GameRun next(kDay2, 8, FixtureText(), [](GameRun& r) {
        r.collections.paidThemes = {1};
        r.collections.paidPacks = {2};
    });
    for (const char* id :
         {"pay_pic", "date_old", "missing_pic", "odd_class", "date_new", "play_zero"}) {
        EXPECT_TRUE(next.catalogue.IsBoughtPicByPicName(id)) << id;
    }
    EXPECT_EQ(next.catalogue.GetPicData("date_old")->unLockDate, kDay1);
    EXPECT_FALSE(next.catalogue.IsBoughtPicByPicName("pay_pic2"));
}

TEST_F(PicDataProxyTest, AnUnlockThatCannotBeStoredUnlocksNothingAndChargesNothing) {
    GameRun run(kDay1, 7);
    ASSERT_TRUE(run.wallet.SetToken(TokenType::pencil, 100));
    // Taken before the failure, because the refused unlock has to leave the stored list, the
    // unlock date and the balance as they were.
    const std::string before = Game::GamePrefs::GetString("picBoughtKey");
    const DateTime dateBefore = run.catalogue.GetPicData("pay_pic2")->unLockDate;
    // ENOSPC, a full disk, hits the write of the purchase record. The wallet charges only when the
    // catalogue could store the unlock, so 100 stays 100.
    engine::IoFaults::FailAt(1, ENOSPC, true);
    EXPECT_FALSE(run.Buy(ProductType::pic, 0, "pay_pic2", 20));
    engine::IoFaults::Reset();
    EXPECT_FALSE(run.catalogue.IsBoughtPicByPicName("pay_pic2"));
    EXPECT_EQ(run.catalogue.GetPicData("pay_pic2")->unLockDate, dateBefore);
    EXPECT_EQ(Game::GamePrefs::GetString("picBoughtKey"), before);
    EXPECT_EQ(run.wallet.GetToken(TokenType::pencil), 100);
    EXPECT_TRUE(m_log.Contains(engine::LogType::Error, "could not be stored"));
    // Once the store works again the same unlock goes through.
    EXPECT_TRUE(run.Buy(ProductType::pic, 0, "pay_pic2", 20));
}

TEST_F(PicDataProxyTest, SaleOfTheDayAndDeepLinkMoveAheadAtEverySort) {
    GameRun run(kDay1, 7);
    auto& cat = run.catalogue;
    int reloads = 0;
    // The handler refers to the local counter, so it is removed by this id before the counter goes
    // out of scope.
    const auto id =
        UIResponse::ReLoadDataGalleryList.Add(std::function<void(ReLoadDataGalleryListArgs&)>(
            [&](ReLoadDataGalleryListArgs&) { ++reloads; }));
    run.player.missionData()->salePicList =
        std::vector<SalePictureInfo>{SalePictureInfo{"date_old_low", 0.5f}};
    run.deepLink = "play_zero";
    // One event leads to one new sort and one reload notice. Sale and deep link are set
    // beforehand, since the sort picks them up.
    Hub::Raise(GameResponse::Mission::onCreateSalcPicture, CreateSalePicArgs{});
    UIResponse::ReLoadDataGalleryList.Remove(id);
    EXPECT_EQ(reloads, 1);
    // The deep-link picture heads "New Arrivals"; the sale comes right after the new ones.
    EXPECT_EQ(
        Names(cat.GetPicDatas("New Arrivals")),
        (std::vector<std::string>{"play_zero", "date_new", "play_today", "date_old_low",
                                  "play_past", "odd_class", "pay_pic2", "pay_pic", "date_old"}));
    // Other lists get the sale but not the deep link.
    EXPECT_EQ(Names(cat.GetPicDatas("Flowers")),
              (std::vector<std::string>{"date_old_low", "pay_pic2"}));
    // play_zero heads "New Arrivals" through the deep link but keeps its last place here.
    EXPECT_EQ(Names(cat.GetPicDatas("Animals")).back(), "play_zero");
}

TEST_F(PicDataProxyTest, HideColouredPicturesFiltersTheGalleryLists) {
    GameRun run(kDay1, 7);
    auto& cat = run.catalogue;
    run.Paint("pay_pic2", true);
    run.Paint("date_old_low", true);
    run.Paint("date_new", true);
    run.Paint("play_zero", false);
    // Both flower pictures are finished, so hiding them would leave the list empty. In that case
    // the gallery list is returned whole, in contrast to GetUnFinishedPicDatas, which does return
    // nothing.
    const std::vector<std::string> flowers{"pay_pic2", "date_old_low"};
    EXPECT_EQ(Names(cat.GetPicDatas("Flowers")), flowers) << "setting off by default";
    run.player.SetPlayerSetting(FD::PlayerSettingType::hide_colored, true);
    EXPECT_EQ(Names(cat.GetPicDatas("Flowers")), flowers) << "all finished: all shown";
    // date_new is finished and hidden; play_zero is started but not finished, and stays.
    EXPECT_EQ(Names(cat.GetPicDatas("Starter")), (std::vector<std::string>{"play_zero"}));
    EXPECT_EQ(Names(cat.GetPicDatas("Features")), (std::vector<std::string>{"date_new"}));
    EXPECT_TRUE(cat.GetUnFinishedPicDatas("Flowers").empty());
    EXPECT_TRUE(cat.GetUnFinishedPicDatas("nothing").empty());
}

TEST_F(PicDataProxyTest, ClassLoadStatus) {
    GameRun run(kDay1, 7);
    std::vector<std::string> raised;
    const auto id =
        GameResponse::Common::onFinishLoadPicClass.Add(std::function<void(FinishLoadPicClassArgs&)>(
            [&](FinishLoadPicClassArgs& a) { raised.push_back(a.picClassName); }));
    // Of the three calls just the first raises the event: no name and a name outside the
    // configured classes are both ignored.
    run.catalogue.SetPicClassLoadStatus(true, std::string("Features"));
    run.catalogue.SetPicClassLoadStatus(true, std::nullopt);
    run.catalogue.SetPicClassLoadStatus(true, std::string("Vehicles"));
    GameResponse::Common::onFinishLoadPicClass.Remove(id);
    EXPECT_TRUE(run.catalogue.GetPicClass("Features")->isLoaded);
    EXPECT_EQ(raised, (std::vector<std::string>{"Features"}));
}

TEST_F(PicDataProxyTest, ThemesSharingAPictureAndMissingTables) {
    // Two valid themes naming one picture: listed in both, one "Theme" entry.
    GameRun two(kDay1, 7, FixtureText(), [](GameRun& r) {
        // A copy of a valid theme, so its dates are valid too; the new id and name make it a theme
        // of its own.
        ThemeConfig second = r.tables.themeDatas[0];
        second.c_id = 3;
        second.c_theme = "Forest";
        second.c_pic = {"date_old"};
        r.tables.themeDatas.push_back(second);
    });
    EXPECT_EQ(Names(two.catalogue.GetPicDatas("Forest")), (std::vector<std::string>{"date_old"}));
    EXPECT_EQ(Names(two.catalogue.GetPicDatas("Ocean")).back(), "date_old");
    int themes = 0;
    for (const auto& c : two.catalogue.GetAllPicClass()) {
        themes += c.name == "Theme";
    }
    EXPECT_EQ(themes, 1);

    // Without the class-order setting: no classes, every query still answers.
    GameRun noOrder(kDay1, 7, FixtureText(), [](GameRun& r) {
        r.tables.globalDatas.clear();
        // Clearing the rows is not enough, because the globals were loaded from them earlier;
        // loading again drops the class order.
        r.globals.LoadFrom(&r.tables);
    });
    EXPECT_TRUE(noOrder.catalogue.GetAllPicClass().empty());
    EXPECT_NE(noOrder.catalogue.GetPicData("date_old"), nullptr);
    EXPECT_EQ(Names(noOrder.catalogue.GetPicDatas("Others")).size(), 9u)
        << "no class is configured, so every picture is an other";

    // Without pictures: nothing listed, no sorting, still done.
    GameRun empty(kDay1, 7, R"({"Global":[{"c_id":1,"c_data":"New Arrivals"}]})");
    EXPECT_TRUE(empty.catalogue.IsDone());
    EXPECT_EQ(empty.catalogue.GetTotalPicCount(true), 0);
    EXPECT_TRUE(empty.catalogue.GetAllPicClass().empty());
    EXPECT_EQ(empty.catalogue._GetPicNameById(1), std::nullopt);
    EXPECT_EQ(two.catalogue._GetPicNameById(6), "pay_pic");
    EXPECT_EQ(two.catalogue._GetPicNameById(99), std::nullopt);
    EXPECT_TRUE(m_log.Contains(engine::LogType::Log, "没有找到id:99的图片配置"));
}

TEST_F(PicDataProxyTest, TicksRoundTripTheCalendar) {
    struct Case {
        DateTime time;
        int64_t ticks;
    };
    // Ticks are steps of 100 nanoseconds from the start of year 1, so a second is 10,000,000 and a
    // day 864,000,000,000. May 10, 2024 is 739015 days after the start: 739015 x 864,000,000,000 =
    // 638508960000000000. The last case is the highest value with whole seconds.
    const Case cases[] = {
        {DateTime::Make(1, 1, 1), 0},
        {DateTime::Make(1970, 1, 1), 621355968000000000LL},
        {DateTime::Make(2024, 5, 10), 638508960000000000LL},
        {DateTime::Make(2024, 2, 29, 23, 59, 59), 638448479990000000LL},
        {DateTime::Make(9999, 12, 31, 23, 59, 59), 3155378975990000000LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PicDataProxy::ToTicks(c.time), c.ticks) << c.time.ToString();
        EXPECT_EQ(PicDataProxy::FromTicks(c.ticks), c.time) << c.time.ToString();
    }
    // Values before year 1 or after year 9999 have no date and give no value instead of wrapping
    // around.
    EXPECT_EQ(PicDataProxy::FromTicks(-1), std::nullopt);
    EXPECT_EQ(PicDataProxy::FromTicks(INT64_MAX), std::nullopt);
}

}  // namespace
