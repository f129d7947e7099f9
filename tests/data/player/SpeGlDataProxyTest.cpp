/*
 * Tests the wallet through the proxy's public calls, with its file and its preferences copy both
 * kept in a temporary folder. The fixture points the global paths and preferences at that folder,
 * and a fresh proxy from Loaded stands in for a restart, reading back what an earlier one stored.
 * Balance changes and payments are observed through global events, whose handlers fill counters in
 * the fixture. Disk trouble is produced by injected I/O faults, by removing the wallet's folder,
 * or by killing a writing child process. Tests that arm faults must reset them before checking the
 * disk.
 */
#include "data/player/SpeGlDataProxy.h"

#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/FileUtil.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse.h"
#include "support/KillRound.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Tintwork;
using Tintwork::FD::SpeGlDataProxy;

// A fixture that cannot be read gives an empty string, so the trouble shows in the comparisons of
// the test that uses it, not here.
std::string Fixture(const std::string& name) {
    return engine::Files::ReadText(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/save/" + name)
        .value_or("");
}

// A catalogue that unlocks each (type, id, picture) once.
class FakeCatalogue : public FD::ITokenUnlockCatalogue {
public:
    bool AddBoughtPics(ProductType type, int id, const std::string& nameId) override {
        // Counted before the insert, so a refused repeat counts too. The unlock test relies on
        // this: its four calls include the second request for pic_1.
        ++calls;
        // The insert reports false when the same triple is already present, which is how a
        // repeated unlock is refused.
        return unlocked.insert({static_cast<int>(type), id, nameId}).second;
    }
    std::set<std::tuple<int, int, std::string>> unlocked;
    int calls = 0;
};

class SpeGlDataProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::SpeGlFloderPath());
        // Both handlers capture this fixture, so their ids are kept for removal in TearDown.
        m_changeId =
            GameResponse::Data::onTokenNumChange.Add([this](TokenNumChangeArgs&) { ++changes; });
        m_paidId = GameResponse::Common::onTokenPaySuccess.Add(
            [this](TokenPaySuccessArgs& a) { paid.push_back(a); });
    }
    // The events outlive the fixture. A handler left behind would write into a destroyed object
    // when a later test raises the event. The paths are cleared so that no later test inherits
    // this folder.
    void TearDown() override {
        GameResponse::Data::onTokenNumChange.Remove(m_changeId);
        GameResponse::Common::onTokenPaySuccess.Remove(m_paidId);
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    std::string WalletPath() const { return *SpeGlDataProxy::WalletFilePath(); }
    // Decodes the stored wallet for comparison as text. The marker returned for undecodable
    // content differs from any wallet JSON, so a file stored in another form shows up in the
    // failed comparison.
    std::string WalletJson() const {
        const auto bytes = engine::Base64::Decode(engine::Files::ReadText(WalletPath()).value());
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<not base64>";
    }
    // The catalogue is set and Init is run before Load, so the proxy is complete when it reads the
    // stores. The proxy holds a plain pointer to the fixture's catalogue, while the caller owns
    // the proxy.
    std::unique_ptr<SpeGlDataProxy> Loaded() {
        auto proxy = std::make_unique<SpeGlDataProxy>();
        proxy->SetCatalogue(&catalogue);
        proxy->Init();
        proxy->Load();
        return proxy;
    }

    engine_test::TempFolder m_dir;
    FakeCatalogue catalogue;
    // Tests set this back to 0 after preparing a balance, so that only the calls under test are
    // counted.
    int changes = 0;
    std::vector<TokenPaySuccessArgs> paid;
    engine::HandlerId m_changeId = 0;
    engine::HandlerId m_paidId = 0;
};

// With neither a file nor a copy present, loading alone must finish and write the default record
// to both stores.
TEST_F(SpeGlDataProxyTest, FreshInstallWritesTheDefaultRecord) {
    auto proxy = Loaded();
    EXPECT_TRUE(proxy->IsDone());
    EXPECT_EQ(proxy->GetToken(TokenType::pencil), 0);
    // Compared as exact text, so field order matters. GlGrants is absent here: the list of reward
    // keys appears in the JSON only once there is one to store.
    const std::string json = R"({"GlV":"1.0","GlPacks":0,"GlTheme":0,"GlPic":[],"GlToken1":0})";
    EXPECT_EQ(WalletJson(), json);
    EXPECT_EQ(engine::PlayerPrefs::GetString("__SpeGlSaveData"), json);
    // Flushed at once: a restart of the store still has the copy.
    engine::PlayerPrefs::UseFolder(m_dir.Path());
    EXPECT_EQ(engine::PlayerPrefs::GetString("__SpeGlSaveData"), json);
}

// Shows the order of the sources: the wallet file, as Base64 or as plain JSON, then the
// preferences copy, then an empty record with balance 0.
TEST_F(SpeGlDataProxyTest, LoadFallbacks) {
    const std::string json = Fixture("wallet.json");
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> backup;
        int balance;
    };
    for (const Case& c : {
             Case{"Base64 file", Fixture("poar.tzl"), std::nullopt, 12},
             Case{"plain JSON file", json, std::nullopt, 12},
             Case{"damaged file, good copy", std::string("@@@"), json, 12},
             Case{"damaged file, damaged copy", std::string("@@@"), std::string("{x"), 0},
             Case{"no file, good copy", std::nullopt, json, 12},
         }) {
        SCOPED_TRACE(c.name);
        // Loading can write both stores, so both are cleared; otherwise a case could pass on the
        // data of the one before it.
        fs::remove(WalletPath());
        engine::PlayerPrefs::DeleteAll();
        if (c.file) {
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before the proxy loads it.
            std::ofstream(WalletPath()) << *c.file;
        }
        if (c.backup) {
            engine::PlayerPrefs::SetString("__SpeGlSaveData", *c.backup);
        }
        engine::LogCapture quiet;
        auto proxy = Loaded();
        EXPECT_EQ(proxy->GetToken(TokenType::pencil), c.balance);
        if (c.balance == 12) {
            // Pack bits 0 and 31: the set is negative and still reads as bought.
            EXPECT_TRUE(proxy->IsGetPackById(31));
            EXPECT_TRUE(proxy->IsGetPackById(0));
            EXPECT_FALSE(proxy->IsGetPackById(1));
            // With bit 31 set the signed value is below zero, so this holds only if the check is
            // for non-zero rather than greater than zero.
            EXPECT_TRUE(proxy->IsBuyPack());
            EXPECT_TRUE(proxy->IsGetThemeById(2));
            EXPECT_TRUE(proxy->IsGetPicByNameId("pic_9"));
        }
    }
}

// The copies of unreadable wallet files beside the wallet, by name.
std::vector<std::string> AsideCopies(const std::string& wallet) {
    // Only the start of the name is matched, because the part after the hyphen differs from copy
    // to copy.
    const std::string prefix = fs::path(wallet).filename().string() + ".unreadable-";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(wallet).parent_path())) {
        if (e.path().filename().string().starts_with(prefix)) {
            names.push_back(e.path().string());
        }
    }
    return names;
}

TEST_F(SpeGlDataProxyTest, ADamagedWalletFileIsKeptAsideBeforeItIsReplaced) {
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> backup;
        int balance;
    };
    for (const Case& c : {
             // Without the copy, the new empty wallet saved at once would erase these bytes.
             Case{"damaged file, no copy", "{\"GlToken1\":41", std::nullopt, 0},
             Case{"damaged file, good copy", "@@@", Fixture("wallet.json"), 12},
         }) {
        SCOPED_TRACE(c.name);
        // The whole folder goes, not just the wallet, because a copy set aside in the first case
        // would be counted again in the second.
        fs::remove_all(fs::path(WalletPath()).parent_path());
        Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::SpeGlFloderPath());
        engine::PlayerPrefs::DeleteAll();
        std::ofstream(WalletPath()) << c.file;
        if (c.backup) {
            engine::PlayerPrefs::SetString("__SpeGlSaveData", *c.backup);
        }
        engine::LogCapture cap;
        auto proxy = Loaded();
        EXPECT_EQ(proxy->GetToken(TokenType::pencil), c.balance);
        EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "kept the unreadable file"));
        auto aside = AsideCopies(WalletPath());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::Files::ReadText(aside[0]), c.file);

        // A second save after the recovery: 0 + 3 gives 3 without a preferences copy, 12 + 3 gives
        // 15 with one. It must not set anything aside again, as the wallet file is now readable.
        ASSERT_TRUE(proxy->AddToken(TokenType::pencil, 3));
        EXPECT_NE(WalletJson().find("\"GlToken1\":" + std::to_string(c.balance + 3)),
                  std::string::npos)
            << WalletJson();
        EXPECT_EQ(AsideCopies(WalletPath()), aside) << "one copy, made once";
        EXPECT_EQ(engine::Files::ReadText(aside[0]), c.file);
    }
}

// If the unreadable bytes cannot be copied, the wallet must not be overwritten. The proxy still
// loads with an empty balance and makes the copy at the next save that can succeed.
TEST_F(SpeGlDataProxyTest, ADamagedWalletFileStaysUntilItsCopyCanBeMade) {
    std::ofstream(WalletPath()) << "{\"GlToken1\":41";
    engine::LogCapture cap;
    engine::IoFaults::FailAt(1, ENOSPC, true);  // no copy and no write can be made
    auto proxy = Loaded();
    // The faults end before the checks, which need to read the disk themselves.
    engine::IoFaults::Reset();
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "cannot keep the unreadable file"));
    EXPECT_EQ(engine::Files::ReadText(WalletPath()), "{\"GlToken1\":41");
    EXPECT_TRUE(AsideCopies(WalletPath()).empty());

    ASSERT_TRUE(proxy->AddToken(TokenType::pencil, 2));  // the disk is back: copy, then save
    const auto aside = AsideCopies(WalletPath());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Files::ReadText(aside[0]), "{\"GlToken1\":41");
    // The balance is 0 + 2. The 41 in the damaged text is not salvaged; it survives only in the
    // copy set aside.
    EXPECT_NE(WalletJson().find("\"GlToken1\":2"), std::string::npos) << WalletJson();
}

// Loading and saving without a change must reproduce the same bytes, which guards field order,
// number format and encoding. The file holds Base64, while the preferences copy holds the plain
// JSON.
TEST_F(SpeGlDataProxyTest, SavedFileRoundTripsByteForByte) {
    std::ofstream(WalletPath()) << Fixture("poar.tzl");
    auto proxy = Loaded();
    ASSERT_TRUE(proxy->SaveSG());
    EXPECT_EQ(engine::Files::ReadText(WalletPath()).value(), Fixture("poar.tzl"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("__SpeGlSaveData"), Fixture("wallet.json"));
}

TEST_F(SpeGlDataProxyTest, EarnAndSpendTable) {
    struct Case {
        int balance;
        int add;
        bool accepted;
        int after;
    };
    // 3 - 5 would go below zero and is refused, while 5 - 5 may reach exactly 0. Adding 0 counts
    // as an accepted change and is announced. INT32_MAX + 1 is refused instead of wrapping round
    // to a negative balance.
    for (const Case& c : {Case{3, -5, false, 3}, Case{5, -5, true, 0}, Case{0, 7, true, 7},
                          Case{2, 0, true, 2}, Case{INT32_MAX, 1, false, INT32_MAX}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.add));
        auto proxy = Loaded();
        ASSERT_TRUE(proxy->SetToken(TokenType::pencil, c.balance));
        changes = 0;
        EXPECT_EQ(proxy->AddToken(TokenType::pencil, c.add), c.accepted);
        EXPECT_EQ(proxy->GetToken(TokenType::pencil), c.after);
        EXPECT_EQ(changes, c.accepted ? 1 : 0);
        // Saved when accepted: a fresh load sees the balance.
        EXPECT_EQ(Loaded()->GetToken(TokenType::pencil), c.after);
    }
    auto proxy = Loaded();
    // A negative balance and an unknown token type are refused, and reading the unknown type gives
    // 0.
    EXPECT_FALSE(proxy->SetToken(TokenType::pencil, -1));
    EXPECT_FALSE(proxy->SetToken(static_cast<TokenType>(3), 5));
    EXPECT_EQ(proxy->GetToken(static_cast<TokenType>(3)), 0);
}

TEST_F(SpeGlDataProxyTest, ABalanceThatCannotBeSavedIsRefusedAndTheOldOneStands) {
    auto proxy = Loaded();
    ASSERT_TRUE(proxy->SetToken(TokenType::pencil, 5));
    changes = 0;
    // A full disk (every file call fails from then on), and one failing call: the wallet
    // file's open, while the preference copy is still written.
    for (const bool everyCallAfter : {true, false}) {
        SCOPED_TRACE(everyCallAfter ? "full disk" : "the wallet file alone fails");
        {
            engine::LogCapture quiet;
            engine::IoFaults::Reset();
            engine::IoFaults::FailAt(1, ENOSPC, everyCallAfter);
            EXPECT_FALSE(proxy->AddToken(TokenType::pencil, 4));
            // Armed afresh for the second call, since a single fault is used up by the AddToken
            // above.
            engine::IoFaults::Reset();
            engine::IoFaults::FailAt(1, ENOSPC, everyCallAfter);
            EXPECT_FALSE(proxy->SetToken(TokenType::pencil, 20));
            engine::IoFaults::Reset();
        }
        // The new balance is taken back in memory as well, so the running game and a fresh load
        // agree on 5.
        EXPECT_EQ(proxy->GetToken(TokenType::pencil), 5);
        EXPECT_EQ(changes, 0) << "no change is announced";
        EXPECT_EQ(Loaded()->GetToken(TokenType::pencil), 5);
    }
    // Once the disk takes writes again, the next change saves.
    EXPECT_TRUE(proxy->AddToken(TokenType::pencil, 4));
    EXPECT_EQ(Loaded()->GetToken(TokenType::pencil), 9);
}

// The rows run in order on one proxy, so each starts from the balance the previous one left: 30,
// 20, 20, 6, 6, 6, 0. Reordering them changes the expected results.
TEST_F(SpeGlDataProxyTest, UnlockRequestsAreCheckedBeforeTheyAreCharged) {
    auto proxy = Loaded();
    ASSERT_TRUE(proxy->SetToken(TokenType::pencil, 30));
    SalePictureInfo sale{"pic_sale", 0.9f};
    struct Case {
        const char* name;
        TokenPurchaseProductArgs request;
        bool paid;
        int balanceAfter;
    };
    // The sale row asks for 14, as 15 times 0.9 is about 13.5, which takes the balance from 20 to
    // 6. The repeated pic_1 is affordable but costs nothing, because the catalogue refuses it.
    const Case cases[] = {
        {"picture", {ProductType::pic, 0, 10, TokenType::pencil, "pic_1", false}, true, 20},
        {"already unlocked",
         {ProductType::pic, 0, 10, TokenType::pencil, "pic_1", false},
         false,
         20},
        {"sale price",
         {ProductType::pic, 0, sale.GetSalePrice(15), TokenType::pencil, "pic_sale", true},
         true,
         6},
        {"too expensive", {ProductType::pic, 0, 7, TokenType::pencil, "pic_2", false}, false, 6},
        {"price 0", {ProductType::pic, 0, 0, TokenType::pencil, "pic_3", false}, false, 6},
        {"pack 31", {ProductType::pack, 31, 6, TokenType::pencil, "", false}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paid.clear();
        // A copy that the handlers may alter, leaving the table row intact for the checks below.
        TokenPurchaseProductArgs request = c.request;
        // The request reaches the proxy through the event, not by a direct call. Only one proxy
        // exists at this point, so no second one can charge for the same request.
        UIResponse::onTokenPurchaseProduct.Raise(request);
        EXPECT_EQ(paid.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(paid[0].nameId, c.request.nameId);
            EXPECT_EQ(paid[0].isSale, c.request.isSale);
        }
        EXPECT_EQ(proxy->GetToken(TokenType::pencil), c.balanceAfter);
    }
    // The refused requests never reached the catalogue with a balance too small or price 0.
    EXPECT_EQ(catalogue.calls, 4);
    auto reloaded = Loaded();
    EXPECT_TRUE(reloaded->IsGetPicByNameId("pic_sale"));
    EXPECT_TRUE(reloaded->IsGetPackById(31));
    // Pack 31 is the sign bit of the set, so the stored number is negative and must survive the
    // trip through JSON.
    EXPECT_LT(reloaded->saveData()->GlPacks, 0);
    EXPECT_FALSE(reloaded->IsGetPicByNameId("pic_2"));
}

// The packs and themes are bits of one 32-bit number, and shifting by 32 or by -1 is undefined in
// C++. Ids are therefore checked on reading as well as on adding.
TEST_F(SpeGlDataProxyTest, IdsOutsideTheBitSetAreNeverRecorded) {
    SpeGlSaveData record;
    engine::LogCapture cap;
    EXPECT_FALSE(record.AddPackById(32));
    EXPECT_FALSE(record.AddThemeById(-1));
    EXPECT_FALSE(record.IsGetPackById(32));
    EXPECT_FALSE(record.IsGetThemeById(-1));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "outside 0..31"));
    EXPECT_TRUE(record.AddThemeById(0));
    // Adding returns true only for something new, so a repeat is false, as is an empty picture
    // name.
    EXPECT_FALSE(record.AddThemeById(0));
    EXPECT_FALSE(record.AddPicByNameId(""));
}

}  // namespace

namespace {

// A one-time reward is paid once under its key, across a reload; when the wallet cannot be
// stored the payment is undone and can be made later.
TEST_F(SpeGlDataProxyTest, OneTimeRewardsArePaidOnceAndOnlyWhenStored) {
    auto proxy = Loaded();
    changes = 0;
    EXPECT_TRUE(proxy->AddTokenOnce("task:day1:21:0", TokenType::pencil, 3));
    // True means the reward is stored under this key, not that it was paid just now. The balance
    // stays 3 and only one change is announced.
    EXPECT_TRUE(proxy->AddTokenOnce("task:day1:21:0", TokenType::pencil, 3));
    EXPECT_EQ(proxy->GetToken(TokenType::pencil), 3);
    EXPECT_EQ(changes, 1);
    // The key is kept in the same record as the balance, so one write stores both and a reload
    // cannot see one without the other.
    EXPECT_EQ(WalletJson(), R"({"GlV":"1.0","GlPacks":0,"GlTheme":0,"GlPic":[],"GlToken1":3,)"
                            R"("GlGrants":["task:day1:21:0"]})");
    auto reloaded = Loaded();
    EXPECT_TRUE(reloaded->AddTokenOnce("task:day1:21:0", TokenType::pencil, 3));
    EXPECT_EQ(reloaded->GetToken(TokenType::pencil), 3);

    // The wallet's folder is gone: nothing can be stored, so nothing is paid.
    fs::remove_all(Game::PathDefine::SpeGlFloderPath());
    {
        engine::LogCapture log;
        EXPECT_FALSE(reloaded->AddTokenOnce("box:day1:1:0", TokenType::pencil, 5));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "box:day1:1:0"));
    }
    EXPECT_EQ(reloaded->GetToken(TokenType::pencil), 3);
    Game::FileUtil::CreateDirectoryIfNeed(Game::PathDefine::SpeGlFloderPath());
    // The failed attempt must have taken back its key along with the tokens. Had the key stayed,
    // this call would return true without paying, and the balance would be 3 instead of 3 + 5 = 8.
    EXPECT_TRUE(reloaded->AddTokenOnce("box:day1:1:0", TokenType::pencil, 5));
    EXPECT_EQ(Loaded()->GetToken(TokenType::pencil), 8);

    // An empty key and a negative amount are refused, leaving the balance alone.
    EXPECT_FALSE(reloaded->AddTokenOnce("", TokenType::pencil, 1));
    EXPECT_FALSE(reloaded->AddTokenOnce("negative", TokenType::pencil, -1));
    EXPECT_EQ(reloaded->GetToken(TokenType::pencil), 8);
}

// The record keeps the most recent keys only.
TEST(SpeGlSaveDataGrants, OldestKeysLeaveBeyondTheCap) {
    SpeGlSaveData record;
    // Three keys more than the cap, so k0, k1 and k2 drop out and k3 becomes the oldest one kept.
    // The last key added has the number kMaxGrants + 2.
    for (size_t i = 0; i < SpeGlSaveData::kMaxGrants + 3; ++i) {
        record.AddGrant("k" + std::to_string(i));
    }
    EXPECT_EQ(record.GlGrants->size(), SpeGlSaveData::kMaxGrants);
    EXPECT_FALSE(record.HasGrant("k2"));
    EXPECT_TRUE(record.HasGrant("k3"));
    EXPECT_TRUE(record.HasGrant("k" + std::to_string(SpeGlSaveData::kMaxGrants + 2)));
}

// ---- the wallet and the preferences store under kills -----------------------------------------

// Every balance change writes the wallet file, then its copy into the preferences store. Killed
// at random points, each file reads whole: the balance is the last one stored or the next, the
// copy never ahead of the file, and neither file needs setting aside as unreadable.
TEST_F(SpeGlDataProxyTest, KilledWhileStoringTheWalletAndItsCopyBothFilesReadWhole) {
    std::mt19937 rng(4617);
    constexpr int kKills = 200;
    int lastSeen = 0;
    // Puts a readable wallet file on disk before the first kill, so that even round 0 can expect
    // to load from the file.
    ASSERT_TRUE(Loaded()->SetToken(TokenType::pencil, 0));
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::unique_ptr<SpeGlDataProxy> writer;  // the child's
        const auto round_ = testing_support::KillWhileStoring(
            rng, lastSeen,
            [&] {
                // The child opens the preferences from disk for itself before it builds its proxy.
                engine::PlayerPrefs::UseFolder(m_dir.Path());
                writer = Loaded();
            },
            [&](int g) { return writer->SetToken(TokenType::pencil, g); });
        ASSERT_TRUE(round_.killed);
        const int lastAcked = round_.lastAcked;

        // A kill in the middle of a write can leave a temporary file behind, so these are cleared
        // before the wallet is loaded.
        engine::Files::RemoveStaleTemporaries(WalletPath());
        // Reopened because the child changed the store on disk, and what this process had loaded
        // earlier is out of date.
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        engine::LogCapture cap;
        auto proxy = Loaded();
        // Without this check, a torn wallet file could go unnoticed, hidden by a good copy in the
        // preferences.
        EXPECT_TRUE(cap.Contains(engine::LogType::Log, "wallet loaded from its file"));
        const int found = proxy->GetToken(TokenType::pencil);
        // The kill may fall after the file was stored but before the store was acknowledged. With
        // 7 acknowledged, both 7 and 8 are correct.
        EXPECT_TRUE(found == lastAcked || found == lastAcked + 1)
            << "found " << found << ", acknowledged " << lastAcked;
        const auto copy = JsonUtil::JsonHelper::TryToObject<SpeGlSaveData>(
            engine::PlayerPrefs::GetString(SpeGlDataProxy::kSpeGlSaveDataBackupKey, ""));
        ASSERT_TRUE(copy.has_value()) << "the copy in the preferences store reads";
        EXPECT_TRUE(copy->GlToken1 == lastAcked || copy->GlToken1 == lastAcked + 1)
            << "copy " << copy->GlToken1 << ", acknowledged " << lastAcked;
        EXPECT_LE(copy->GlToken1, found) << "the copy is written after the file";
        for (const auto& entry : fs::recursive_directory_iterator(m_dir.Path())) {
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
                << entry.path();
        }
        // The balance found can be one ahead of the acknowledged one, and the next round has to
        // count on from what is really on disk.
        lastSeen = std::max(found, lastAcked);
    }
    // With 200 kills the final balance must exceed 40. If the kills mostly landed before anything
    // was stored, the checks above would pass without testing much.
    EXPECT_GT(lastSeen, kKills / 5) << "balances were stored between the kills";
}

}  // namespace
