// The configuration choice for every network and storage situation, what is stored on the way
// and when, the update checks, and the time half of the proxy.
#include "support/ConfigProxyFixture.h"

#include "data/config/ConfigParser.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/FileHelper.h"
#include "runtime/ZipHelper.h"

#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace config_test;
using Tintwork::FD::ConfigProxy;
using Choice = ConfigProxy::Choice;
using Game::PicMD5Type;

// The served configuration carries version 5 for Older and 11 for every other value, so both sides
// of the built-in version get tried. Corrupt and ConfigFails let the list arrive and spoil only
// the second download, while ManifestFails stops before that download.
enum class Net { Offline, Newer, Older, ConfigFails, Corrupt, ManifestFails, Unchanged };

// One row of the decision table. Each source of tables names its single picture differently
// (builtin_pic, stored_pic, net_pic), so expectedPicture proves which tables were really parsed,
// independently of what choice() reports.
struct ChoiceCase {
    const char* name;
    std::optional<std::string> storedVersion;  // the stored tables' version, none: no file
    Net net;
    Choice expected;
    const char* expectedPicture;
    bool downloadStored;  // ConfigData.cfg holds the downloaded document afterwards
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ChoiceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the plain fixture here, because ConfigTest itself also serves the TEST_F
// tests further down, which have no parameter.
class ConfigChoiceTest : public ConfigTest, public testing::WithParamInterface<ChoiceCase> {};

// Prepares the stored files first, then the scripted answers, then runs one load and checks the
// choice, the files on disk, the in-memory records and the number of requests. The preparation
// must come before the load, since the load reads the stored files and asks the transport.
TEST_P(ConfigChoiceTest, ChoosesTheTablesByNetworkStorageAndVersion) {
    const ChoiceCase& c = GetParam();
    if (c.storedVersion) {
        ASSERT_TRUE(
            Game::FileHelper::SaveConfigDataStr(ConfigJson(*c.storedVersion, "stored_pic")));
    }
    // A download is used whatever its version, so 5 is served to show that even a number below the
    // built-in one wins once it has been fetched and verified.
    const std::string servedJson = ConfigJson(c.net == Net::Older ? "5" : "11", "net_pic");
    const auto served = Zipped(servedJson);
    // The digest covers the zipped bytes as they travel, not the JSON inside. It is taken before
    // any spoiling, so in the Corrupt case the list still announces the digest of the good file.
    const std::string digest = Md5(served);
    // With the same digest in the local record and in the list there is nothing to fetch. The row
    // must also name a stored version, because a missing stored copy would cause a download
    // despite equal digests.
    if (c.net == Net::Unchanged) {
        Game::ConfigMD5Info local;
        local.totalConfigMD5 = {digest, "ConfigData.json.bytes"};
        ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&local, true));
    }
    if (c.net == Net::ManifestFails) {
        // A list stored by an earlier run answers the update checks instead.
        Game::ConfigMD5Info backup;
        // The fields are picture name, picture digest and path, then the same pair for the icon.
        // The name pic_a is looked up at the end of the test to prove that this backup became the
        // server record.
        backup.picMD5s.push_back({"pic_a", "d1", "ImageDatas/pic_a.npic", "", ""});
        ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&backup, false));
        m_transport->Script(kManifestSuffix, {{"HTTP/1.1 500 Internal Server Error", {}, 500}});
    } else {
        m_transport->Script(
            kManifestSuffix,
            {{"", Manifest({{"ConfigData.json.bytes", digest}, {"ImageDatas/pic_a.npic", "d2"}})}});
    }
    if (c.net == Net::ConfigFails) {
        m_transport->Script(kConfigSuffix, {{"HTTP/1.1 404 Not Found", {}, 404}});
    } else if (c.net == Net::Corrupt) {
        // Works on a copy, so served and its digest keep describing the undamaged file. XOR with a
        // non-zero mask is certain to change the byte, and the length stays the same, so only the
        // content differs from what the list announces.
        auto spoiled = served;
        spoiled[spoiled.size() / 2] ^= 0x5A;
        m_transport->Script(kConfigSuffix, {{"", spoiled}});
    } else {
        m_transport->Script(kConfigSuffix, {{"", served}});
    }

    ConfigProxy proxy;
    proxy.SetServices(Services(c.net != Net::Offline));
    engine::LogCapture cap;
    LoadUntilDone(proxy);
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.choice(), c.expected);
    // An assertion rather than an expectation: the next line indexes the first picture, which
    // would be undefined on an empty list.
    ASSERT_EQ(proxy.configData().picDatas.size(), 1u);
    EXPECT_EQ(proxy.configData().picDatas[0]->nameID, c.expectedPicture);

    // The three outcomes exclude each other: the download replaced the file, the earlier file is
    // intact, or no file has appeared. The comparison is with the JSON text, because
    // LoadConfigDataStr returns the unpacked document.
    const auto stored = Game::FileHelper::LoadConfigDataStr();
    if (c.downloadStored) {
        EXPECT_EQ(stored.value_or(""), servedJson);
        EXPECT_EQ(proxy.localRecord().totalConfigMD5.md5, digest);
    } else if (c.storedVersion) {
        EXPECT_EQ(stored.value_or(""), ConfigJson(*c.storedVersion, "stored_pic"))
            << "a failed download never replaces the stored tables";
    } else {
        EXPECT_FALSE(stored.has_value());
    }
    // Neither case seeded a local record, so the digest starts empty and must stay so. Recording
    // the announced digest here would make the next start believe that it already has the new
    // tables.
    if (c.net == Net::ConfigFails || c.net == Net::Corrupt) {
        EXPECT_EQ(proxy.localRecord().totalConfigMD5.md5, "") << "tried again at the next start";
    }
    if (c.net == Net::Corrupt) {
        EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                                 "ConfigProxy: ProcessNetConfigData(): totalConfigMD5.CompareMD5() "
                                 "failed!"));
    }
    // The server's list is stored when it arrives; the local record only at save points.
    const bool listArrived = c.net != Net::Offline && c.net != Net::ManifestFails;
    EXPECT_EQ(proxy.isLoadMD5ConfigSuccess(), listArrived);
    // In the Unchanged case the test itself wrote this file, so its presence proves nothing there.
    // In the other cases the load must not create it, since WriteToFile has not been called.
    EXPECT_FALSE(fs::exists(CfgPath("cfgmd5_local.cfg")) && c.net != Net::Unchanged);
    if (listArrived) {
        const auto backup = Game::FileHelper::LoadMD5Info(false);
        ASSERT_TRUE(backup.has_value());
        EXPECT_EQ(backup->totalConfigMD5.md5, digest);
        EXPECT_EQ(backup->version, "3");
    }
    // Without a fresh list there is no current digest to compare a download with, so the
    // configuration is not even requested.
    if (c.net == Net::ManifestFails || c.net == Net::Offline) {
        EXPECT_EQ(m_transport->CountFor(kConfigSuffix), 0);
    }
    if (c.net == Net::ManifestFails) {
        ASSERT_NE(proxy.netRecord(), nullptr);
        EXPECT_NE(proxy.netRecord()->GetPicMD5("pic_a"), nullptr);
    }
    // Equal digests must save the request altogether; a download that is fetched and then thrown
    // away would also end in Choice::Stored, so the choice alone would not show it.
    if (c.net == Net::Unchanged) {
        EXPECT_EQ(m_transport->CountFor(kConfigSuffix), 0);
        EXPECT_TRUE(cap.Contains(engine::LogType::Log, "不需要更新 ConfigData.json"));
    }
}

// The offline rows fix the comparison around the built-in version: 12 and 10 win, 9 loses. The 9
// also shows that versions compare as numbers, since as text "9" would sort after "10". A stored
// version that is no number loses to a built-in one that is.
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, ConfigChoiceTest,
    testing::Values(ChoiceCase{"built-in only, offline", std::nullopt, Net::Offline,
                               Choice::BuiltIn, "builtin_pic", false},
                    ChoiceCase{"stored newer, offline", "12", Net::Offline, Choice::Stored,
                               "stored_pic", false},
                    ChoiceCase{"stored equal wins the tie", "10", Net::Offline, Choice::Stored,
                               "stored_pic", false},
                    ChoiceCase{"stored older, offline", "9", Net::Offline, Choice::BuiltIn,
                               "builtin_pic", false},
                    ChoiceCase{"stored without a number", "abc", Net::Offline, Choice::BuiltIn,
                               "builtin_pic", false},
                    ChoiceCase{"download newer", "12", Net::Newer, Choice::Downloaded, "net_pic",
                               true},
                    ChoiceCase{"download older is still used", std::nullopt, Net::Older,
                               Choice::Downloaded, "net_pic", true},
                    ChoiceCase{"download fails, stored used", "12", Net::ConfigFails,
                               Choice::Stored, "stored_pic", false},
                    ChoiceCase{"download fails, built-in used", std::nullopt, Net::ConfigFails,
                               Choice::BuiltIn, "builtin_pic", false},
                    ChoiceCase{"download corrupt", std::nullopt, Net::Corrupt, Choice::BuiltIn,
                               "builtin_pic", false},
                    ChoiceCase{"list fails, stored used", "11", Net::ManifestFails, Choice::Stored,
                               "stored_pic", false},
                    ChoiceCase{"digest unchanged, stored used", "11", Net::Unchanged,
                               Choice::Stored, "stored_pic", false}),
    [](const testing::TestParamInfo<ChoiceCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "built-in only,
        // offline" becomes "built_in_only__offline". Two rows must not differ in punctuation
        // alone, or their names would collide. The cast matters because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* p = param.param.name; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

using ConfigProxyTest = ConfigTest;

// The mirror image of the "stored without a number" row: when the built-in version cannot be read
// as a number, even a stored version of 1 is preferred.
TEST_F(ConfigProxyTest, BuiltInVersionWithoutANumberLetsAnyStoredTablesWin) {
    m_builtIn = ConfigJson("abc", "builtin_pic");
    ASSERT_TRUE(Game::FileHelper::SaveConfigDataStr(ConfigJson("1", "stored_pic")));
    ConfigProxy proxy;
    proxy.SetServices(Services(false));
    proxy.Load();
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.choice(), Choice::Stored);
}

TEST_F(ConfigProxyTest, AStoredCopyThatCannotBeReadFallsBackToBuiltIn) {
    // The percent sign is outside the base64 alphabet, so this text cannot be decoded. The file
    // exists, which separates this case from the one where nothing was stored.
    ASSERT_TRUE(Game::FileUtil::WriteAllText(CfgPath("ConfigData.cfg"), "%%% not base64"));
    ConfigProxy proxy;
    proxy.SetServices(Services(false));
    engine::LogCapture quiet;
    proxy.Load();
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.choice(), Choice::BuiltIn);
}

// The built-in document gets a second picture with c_local 0. A new user without a network gets
// one picture, because the remote one could not be loaded; anyone else sees both. A fresh proxy
// per pass keeps the first result from leaking into the second.
TEST_F(ConfigProxyTest, OfflineNewUserSeesOnlyPackedPictures) {
    nlohmann::json doc = nlohmann::json::parse(ConfigJson("10", "packed"));
    doc["Picture"].push_back({{"c_id", 2}, {"c_name", "remote"}, {"c_local", 0}});
    m_builtIn = doc.dump();
    for (const bool newUser : {true, false}) {
        m_newUser = newUser;
        ConfigProxy proxy;
        proxy.SetServices(Services(false));
        proxy.Load();
        ASSERT_TRUE(proxy.IsDone());
        EXPECT_EQ(proxy.configData().picDatas.size(), newUser ? 1u : 2u);
        EXPECT_EQ(proxy.configData().picDatas[0]->nameID, "packed");
    }
}

// Recording the digest after a failed store would make later starts skip a download whose result
// is not on disk. The order checked here is therefore store first, record second.
TEST_F(ConfigProxyTest, ADigestIsRecordedOnlyAfterTheConfigurationWasStored) {
    const auto served = Zipped(ConfigJson("11", "net_pic"));
    m_transport->Script(kManifestSuffix,
                        {{"", Manifest({{"ConfigData.json.bytes", Md5(served)}})}});
    m_transport->Script(kConfigSuffix, {{"", served}});
    // A folder where the stored copy goes: the store fails.
    fs::create_directories(CfgPath("ConfigData.cfg"));
    ConfigProxy proxy;
    proxy.SetServices(Services(true));
    engine::LogCapture cap;
    LoadUntilDone(proxy);
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.choice(), Choice::Downloaded) << "the good download still serves this run";
    EXPECT_EQ(proxy.localRecord().totalConfigMD5.md5, "");
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "ConfigProxy: the downloaded configuration could not be stored"));
    // The local record is a different file from the blocked one, so this write succeeds. Reading
    // it back shows that the empty digest also reaches the disk, and the next start will fetch
    // again.
    ASSERT_TRUE(proxy.WriteToFile());
    EXPECT_EQ(Game::FileHelper::LoadMD5Info(true)->totalConfigMD5.md5, "");
}

// Differs from the Unchanged row only in that no tables were stored. Equal digests say that the
// server has nothing new, but not that the local file still exists, so exactly one request is
// expected.
TEST_F(ConfigProxyTest, AMissingStoredCopyIsFetchedAgainThoughTheDigestIsUnchanged) {
    const auto served = Zipped(ConfigJson("11", "net_pic"));
    Game::ConfigMD5Info local;
    local.totalConfigMD5 = {Md5(served), "ConfigData.json.bytes"};
    ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&local, true));
    m_transport->Script(kManifestSuffix,
                        {{"", Manifest({{"ConfigData.json.bytes", Md5(served)}})}});
    m_transport->Script(kConfigSuffix, {{"", served}});
    ConfigProxy proxy;
    proxy.SetServices(Services(true));
    engine::LogCapture cap;
    LoadUntilDone(proxy);
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(m_transport->CountFor(kConfigSuffix), 1);
    EXPECT_EQ(proxy.choice(), Choice::Downloaded);
    EXPECT_TRUE(Game::FileHelper::LoadConfigDataStr().has_value());
}

// A server list that cannot be read is rejected whole: the list stored by an earlier run stays
// as it was and answers the update checks, and the configuration is not fetched against it.
TEST_F(ConfigProxyTest, ARejectedListNeverReplacesTheStoredOne) {
    // Wraps bad documents in valid gzip, so that they unpack correctly and are rejected for their
    // JSON or its structure. The plain page, the empty body and the shortened list cover failures
    // before that stage.
    auto gzip = [](const std::string& text) {
        return *ZipUtil::ZipHelper::GZipCompress(Bytes(text), 6);
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"an error page served with 200", Bytes("<html><body>Service unavailable</body></html>")},
        {"empty body", {}},
        {"cut short",
         [&] {
             auto b = Manifest({{"ConfigData.json.bytes", "x"}});
             b.resize(b.size() / 2);
             return b;
         }()},
        {"broken JSON", gzip("{\"version\": 4, \"files\": [")},
        {"files not a list", gzip("{\"version\": 4, \"files\": {\"file\": \"a\"}}")},
        {"digest not a text",
         gzip("{\"files\": [{\"file\": \"ConfigData.json.bytes\", \"md5\": 7}]}")},
        {"version not a number", gzip("{\"version\": \"4\", \"files\": []}")},
        {"null", gzip("null")},
        {"a list, not an object", gzip("[1, 2]")},
    };
    // Every pass stores the earlier list anew and uses a new proxy, so one case cannot influence
    // the next. The transport is shared and its counter keeps growing, which is why requests are
    // compared with the count taken before the load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::ConfigMD5Info stored;
        stored.version = "2";
        stored.picMD5s.push_back({"pic_a", "d1", "ImageDatas/pic_a.npic", "", ""});
        ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&stored, false));
        // The raw bytes are compared later, not just the parsed fields, so even a rewrite with
        // equivalent content would be noticed. A deleted file would read as an empty optional and
        // fail the comparison too.
        const auto before = engine::Files::ReadAll(CfgPath("cfgmd5_net_backup.cfg"));
        ASSERT_TRUE(before.has_value());
        m_transport->Script(kManifestSuffix, {{"", c.body}});
        const int configFetches = m_transport->CountFor(kConfigSuffix);
        ConfigProxy proxy;
        proxy.SetServices(Services(true));
        engine::LogCapture quiet;
        LoadUntilDone(proxy);
        ASSERT_TRUE(proxy.IsDone());
        EXPECT_FALSE(proxy.isLoadMD5ConfigSuccess());
        EXPECT_EQ(engine::Files::ReadAll(CfgPath("cfgmd5_net_backup.cfg")), before);
        ASSERT_NE(proxy.netRecord(), nullptr);
        // Version 2 belongs to the stored list alone; the served documents carry another version
        // or none, so a partly accepted list would show up here.
        EXPECT_EQ(proxy.netRecord()->version, "2");
        EXPECT_NE(proxy.netRecord()->GetPicMD5("pic_a"), nullptr);
        EXPECT_EQ(m_transport->CountFor(kConfigSuffix), configFetches);
    }
}

// The list names no configuration, so there is no digest to verify with. The old local digest must
// give way to the empty one, as it does not describe the tables that were just stored.
TEST_F(ConfigProxyTest, AListWithoutTheConfigurationAcceptsItUncheckedAndEmptiesTheDigest) {
    Game::ConfigMD5Info local;
    local.totalConfigMD5 = {"old-digest-old-digest-00==", "ConfigData.json.bytes"};
    ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&local, true));
    m_transport->Script(kManifestSuffix, {{"", Manifest({{"Event/Event.zip", "e"}})}});
    m_transport->Script(kConfigSuffix, {{"", Zipped(ConfigJson("11", "net_pic"))}});
    ConfigProxy proxy;
    proxy.SetServices(Services(true));
    LoadUntilDone(proxy);
    ASSERT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.choice(), Choice::Downloaded);
    EXPECT_EQ(proxy.localRecord().totalConfigMD5.md5, "");
}

TEST_F(ConfigProxyTest, ProgressRunsThroughBothDownloadsThenOne) {
    struct Case {
        bool unchanged;
    };
    // Both passes store tables and differ only in the local digest. Equal digests skip the second
    // download, and with it the part of the progress that belongs to it.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.unchanged ? "digest unchanged" : "configuration downloaded");
        const auto served = Zipped(ConfigJson("11", "net_pic"));
        Game::ConfigMD5Info local;
        local.totalConfigMD5 = {c.unchanged ? Md5(served) : "", ""};
        ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&local, true));
        ASSERT_TRUE(Game::FileHelper::SaveConfigDataStr(ConfigJson("11", "stored_pic")));
        m_transport->Script(kManifestSuffix,
                            {{"", Manifest({{"ConfigData.json.bytes", Md5(served)}})}});
        m_transport->Script(kConfigSuffix, {{"", served}});
        ConfigProxy proxy;
        proxy.SetServices(Services(true));
        std::vector<float> seen;
        proxy.onProgressCallback = [&seen](float p) { seen.push_back(p); };
        LoadUntilDone(proxy);
        ASSERT_TRUE(proxy.IsDone());
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 1.0f);
        bool sawConfigPhase = false;
        // Writing the bound as i + 1 avoids the wrap-around that size() - 1 would have on an empty
        // list. Progress may repeat a value but must not fall. Values above 0.5 and up to 0.9
        // appear only while the configuration is downloaded.
        for (size_t i = 0; i + 1 < seen.size(); ++i) {
            EXPECT_LE(seen[i], seen[i + 1]);
            sawConfigPhase = sawConfigPhase || (seen[i] > 0.5f && seen[i] <= 0.9f);
        }
        EXPECT_EQ(sawConfigPhase, !c.unchanged);
    }
}

// Offline the tables are chosen inside Load(), but the time answer is held back, so the two halves
// of the completion can be observed separately.
TEST_F(ConfigProxyTest, DoneOnlyWhenTheTablesAndTheTimeHaveArrived) {
    ConfigProxy proxy;
    proxy.SetServices(Services(false, /*holdTime=*/true));
    proxy.Load();
    EXPECT_TRUE(proxy.AreTablesChosen());
    EXPECT_FALSE(proxy.IsDone());
    EXPECT_TRUE(proxy.MoveNext()) << "a waiting job stays suspended";
    ASSERT_TRUE(m_pendingTime);
    // The clock is set before the held callback runs, so the answer and the later refreshes start
    // from the same moment. Calling the callback is enough to finish; no second Load() is needed.
    m_now = std::chrono::system_clock::from_time_t(1715000000 + 3600 * 5);
    m_pendingTime(m_now);
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_FALSE(proxy.MoveNext());
    EXPECT_EQ(proxy.currentDateTime(), proxy.currentDateTimeExactly().Date());
    const auto firstDay = proxy.currentDateTime();
    const auto firstExact = proxy.currentDateTimeExactly();

    // The exact time follows the service every 30 s of game time; the day stays.
    Frames(1);
    EXPECT_EQ(m_refreshStarts, 1);
    // Two days are added so that a day which wrongly followed the clock would be sure to change.
    // After 10 frames of one second the 30 s have not passed and the old time stands; 25 more make
    // 35, and the refresh shows.
    m_now += std::chrono::hours(48);
    Frames(10, 1.0f);
    EXPECT_EQ(proxy.currentDateTimeExactly(), firstExact);
    Frames(25, 1.0f);
    EXPECT_NE(proxy.currentDateTimeExactly(), firstExact);
    EXPECT_EQ(proxy.currentDateTime(), firstDay);
}

TEST_F(ConfigProxyTest, UpdateChecksCompareTheTwoRecords) {
    ConfigProxy proxy;
    Game::ConfigMD5Info local;
    // Each entry stands for one outcome: "same" agrees with the list in both digests, while
    // "changed" differs in the picture (old against new) but not in the icon.
    local.picMD5s = {{"same", "d", "", "i", ""}, {"changed", "old", "", "i", ""}};
    local.ABConfgMD5 = {{"a1", "ui_xmas.zipa"}};
    ASSERT_TRUE(Game::FileHelper::SaveMD5Info(&local, true));
    m_transport->Script(kManifestSuffix,
                        {{"", Manifest({{"ImageDatas/same.npic", "d"},
                                        {"Thumbnails/same.png", "i"},
                                        {"ImageDatas/changed.npic", "new"},
                                        {"Thumbnails/changed.png", "i"},
                                        {"ImageDatas/fresh.npic", "f"},
                                        {"AssetBundle/Android/ui_xmas.zipa", "a2"},
                                        {"AssetBundle/Android/ui_sea.zipa", "s"}})}});
    // The configuration download fails on purpose. The update checks need only the two records, so
    // they must work whichever tables were chosen.
    m_transport->Script(kConfigSuffix, {{"HTTP/1.1 404 Not Found", {}, 404}});

    // Without any server record nothing needs fetching.
    EXPECT_FALSE(proxy.CheckPicUpdate("changed", PicMD5Type::ImageData));
    proxy.SetServices(Services(true));
    engine::LogCapture quiet;
    LoadUntilDone(proxy);
    ASSERT_TRUE(proxy.IsDone());

    // Picture and icon are judged separately, so "changed" needs its picture but not its icon.
    // "fresh" is in the list but not in the local record, which counts as outdated.
    EXPECT_FALSE(proxy.CheckPicUpdate("", PicMD5Type::ImageData));
    EXPECT_FALSE(proxy.CheckPicUpdate("same", PicMD5Type::ImageData));
    EXPECT_TRUE(proxy.CheckPicUpdate("changed", PicMD5Type::ImageData));
    EXPECT_FALSE(proxy.CheckPicUpdate("changed", PicMD5Type::ImageIcon));
    EXPECT_TRUE(proxy.CheckPicUpdate("fresh", PicMD5Type::ImageData));
    EXPECT_TRUE(proxy.CheckPicUpdate("unlisted", PicMD5Type::ImageData))
        << "unknown locally: fetched, then its own digest is recorded";
    EXPECT_TRUE(proxy.CheckAbUpdate("ui_xmas.zipa"));
    // Bundles follow another rule than pictures: one that the server does not list is not fetched,
    // whereas an unlisted picture is.
    EXPECT_FALSE(proxy.CheckAbUpdate("ui_unlisted.zipa"));
    EXPECT_EQ(proxy.GetAssetBundleUpdateList(nullptr), std::nullopt);
    // Themes are matched to files such as ui_sea.zipa. Sea has no local entry, Xmas differs (a1
    // against a2) and Forest is not on the server, so two remain, in the order given.
    const std::vector<std::string> themes = {"Sea", "Xmas", "Forest"};
    EXPECT_EQ(proxy.GetAssetBundleUpdateList(&themes), (std::vector<std::string>{"Sea", "Xmas"}));

    // Without bytes the digest is taken from the server's list, here "new", so the same check now
    // reports nothing to do.
    proxy.OnPicUpdateSuccess("changed", PicMD5Type::ImageData, nullptr);
    EXPECT_FALSE(proxy.CheckPicUpdate("changed", PicMD5Type::ImageData));
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // The list has no digest for this picture, so it is computed from the bytes. Only the icon
    // half is filled; the picture half stays empty and would still be fetched.
    proxy.OnPicUpdateSuccess("unlisted", PicMD5Type::ImageIcon, &bytes);
    ASSERT_NE(proxy.localRecord().GetPicMD5("unlisted"), nullptr);
    EXPECT_EQ(proxy.localRecord().GetPicMD5("unlisted")->md5_icon, Md5(bytes));
    EXPECT_EQ(proxy.localRecord().GetPicMD5("unlisted")->md5, "");
    proxy.OnDowloadABSuccess("Xmas", nullptr);
    EXPECT_FALSE(proxy.CheckAbUpdate("ui_xmas.zipa"));

    // Recorded in memory; stored only when the saver asks.
    EXPECT_EQ(Game::FileHelper::LoadMD5Info(true)->GetPicMD5("unlisted"), nullptr);
    // Until this call the file still holds the seeded record, so ending the run earlier would only
    // cause the pictures to be fetched again.
    ASSERT_TRUE(proxy.WriteToFile());
    const auto stored = Game::FileHelper::LoadMD5Info(true);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetPicMD5("changed")->md5, "new");
    EXPECT_EQ(stored->GetABMD5("ui_xmas.zipa")->md5, "a2");
}

}  // namespace
