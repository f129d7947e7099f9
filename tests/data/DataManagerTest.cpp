// The start-up load: the folders, the order of the proxies and the exact progress sequence the
// loading window sees, with proxies that finish at once and proxies that make it wait.
#include "support/ConfigProxyFixture.h"

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "game/common/PlayerSaveData.h"
#include "runtime/JsonHelper.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace config_test;
using Tintwork::FD::DataManager;
using Tintwork::FD::DataProxy;
using Slot = DataManager::Slot;

// Drives the manager's start-up load frame by frame and checks which progress values arrive, in
// which frame, and when the load counts as done. Each test gets the manager through the fixture,
// which hands the services to the config proxy before LoadData runs. The recorder notes each
// reported value with its frame, and the tests compare those notes with the sequence below.
// Proxies that stay unfinished until told otherwise go into their slots before LoadData, because
// installing is refused once loading has begun.
const std::vector<float> kOfflineSequence = {0.8f,  0.87f, 0.88f,  0.89f, 0.9f,  0.92f, 0.922f,
                                             0.93f, 0.94f, 0.952f, 0.96f, 0.98f, 0.99f, 1.0f};

// Load notes the frame but leaves the done flag alone, so the manager stays at this proxy's step
// until the test calls Finish.
class HeldProxy : public DataProxy {
public:
    void Load() override { loadedAtFrame = engine::Time::frameCount(); }
    void Finish() { m_IsDone = true; }
    // Stays -1 until Load is called, so a check for >= 0 shows that the load reached this proxy.
    int loadedAtFrame = -1;
};

class DataManagerTest : public ConfigTest {
protected:
    // Services go in before the caller can start LoadData. The default is the offline set.
    DataManager* Manager(bool online = false) {
        DataManager* manager = DataManager::Instance();
        manager->configProxy()->SetServices(Services(online));
        return manager;
    }
    struct Report {
        float value;
        int frame;
    };
    std::vector<Report> reports;
    // The callback holds a pointer to the fixture and appends to reports, so it must not outlive
    // the test. Callbacks from several Recorder() calls share that one list.
    std::function<void(float)> Recorder() {
        return [this](float p) { reports.push_back({p, engine::Time::frameCount()}); };
    }
    std::vector<float> Values() const {
        std::vector<float> v;
        for (const auto& r : reports) {
            v.push_back(r.value);
        }
        return v;
    }
};

TEST_F(DataManagerTest, CreatesEveryFolderAndStaysPersistent) {
    // Removed before Manager() runs, so finding it afterwards shows that start-up made it again.
    fs::remove_all(Game::PathDefine::NetConfigDataFolderPath());
    DataManager* manager = Manager();
    for (const auto& folder : Game::PathDefine::AllFolders()) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    EXPECT_TRUE(manager->gameObject()->persistent());
}

// A save or a download killed mid-write leaves its temporary file behind; the next start
// removes them from every folder the game writes into, and keeps the files themselves.
TEST_F(DataManagerTest, StartRemovesLeftoverTemporaryFilesInEveryFolder) {
    // The suffix carries a process id other than this test's own: pid 1234 gives ".tmp-101234-0",
    // like a file left by another run.
    const std::string stale = ".tmp-" + std::to_string(::getpid() + 100000) + "-0";
    const auto folders = Game::PathDefine::AllFolders();
    for (const auto& folder : folders) {
        // The leftovers must be on disk before Manager() is called, so the test makes the folders
        // itself.
        fs::create_directories(folder);
        std::ofstream(folder + "keep.bin") << "kept";
        std::ofstream(folder + "keep.bin" + stale) << "half";
    }
    Manager();
    for (const auto& folder : folders) {
        EXPECT_TRUE(fs::exists(folder + "keep.bin")) << folder;
        EXPECT_FALSE(fs::exists(folder + "keep.bin" + stale)) << folder;
        // Taken away again so that the test leaves no file of its own in the game's folders.
        fs::remove(folder + "keep.bin");
    }
}

TEST_F(DataManagerTest, OfflineProgressRunsTheFixedSequenceOverAtLeastThirteenFrames) {
    DataManager* manager = Manager();
    // Read before LoadData, because the first report comes inside that call and the frame count at
    // the end starts from here.
    const int start = engine::Time::frameCount();
    manager->LoadData(Recorder());
    ASSERT_FALSE(reports.empty()) << "the first step runs inside the call";
    EXPECT_EQ(reports[0].value, 0.8f);
    int doneFrame = -1;
    // The limit of 40 frames turns a stalled load into a failed check on doneFrame instead of an
    // endless loop.
    for (int i = 0; i < 40 && doneFrame < 0; ++i) {
        EXPECT_FALSE(manager->isDone());
        Frames(1);
        if (manager->isDone()) {
            doneFrame = engine::Time::frameCount();
        }
    }
    EXPECT_EQ(Values(), kOfflineSequence);
    ASSERT_GE(doneFrame, 0);
    EXPECT_EQ(reports.back().frame, doneFrame) << "done in the step that reports 1";
    // Fourteen values have thirteen gaps. The first value comes inside the call and each later one
    // needs at least one more frame, hence 13.
    EXPECT_GE(doneFrame - start, 13);
    // The proxies that exist were loaded from the chosen tables.
    EXPECT_TRUE(manager->playerDataProxy()->IsDone());
    EXPECT_NE(manager->playerDataProxy()->saveData(), nullptr);
    EXPECT_TRUE(manager->speGlDataProxy()->IsDone());
    EXPECT_EQ(manager->globalDataProxy()->GetGlobalConfigInt(0), 10);

    manager->LoadData(Recorder());  // a second call starts nothing
    // A restarted load would add its 0.8 inside the call and more values during these frames, so
    // an unchanged count shows that nothing ran.
    Frames(20);
    EXPECT_EQ(reports.size(), kOfflineSequence.size());
}

TEST_F(DataManagerTest, SavedDailyPicturesStayInThePlayersWorks) {
    // daily_01 is in the daily table only, builtin_pic in the picture table, gone_99 in neither.
    nlohmann::json doc = nlohmann::json::parse(m_builtIn);
    // In the JSON library a list of pairs that each begin with a string becomes an object, so this
    // array holds one row with four fields.
    doc["Daily"] = nlohmann::json::array(
        {{{"c_id", 1}, {"c_name", "daily_01"}, {"c_valid_date", "2024-05-01"}, {"c_local", 0}}});
    m_builtIn = doc.dump();
    DataManager* manager = Manager();
    Tintwork::PlayerSaveData save;
    for (const char* id : {"daily_01", "builtin_pic", "gone_99"}) {
        save.myPictures->push_back(
            Tintwork::MyPictureInfo{id, "Animals", 0.5f, false, 0, "1714800000", ""});
    }
    // The stream is a temporary that closes at the end of this statement, so the save is complete
    // on disk before LoadData reads it.
    std::ofstream(*Tintwork::FD::PlayerDataProxy::SaveFilePath())
        << *JsonUtil::JsonHelper::ToJson(save);
    manager->LoadData(nullptr);
    for (int i = 0; i < 40 && !manager->isDone(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(manager->isDone());
    // An id found in either table counts as known, so of the three saved pictures just the last is
    // hidden.
    EXPECT_EQ(manager->playerDataProxy()->GetHiddenPictureIds(),
              std::vector<std::string>{"gone_99"});
}

TEST_F(DataManagerTest, WaitsForEachProxyAndReportsOnlyAfterItAndOneFrame) {
    DataManager* manager = Manager();
    auto guide = std::make_unique<HeldProxy>();
    auto language = std::make_unique<HeldProxy>();
    // Ownership moves to the manager on install, so plain pointers are kept to finish the proxies
    // and read their frames later.
    HeldProxy* guideP = guide.get();
    HeldProxy* languageP = language.get();
    ASSERT_TRUE(manager->InstallProxy(Slot::GuidePicConfig, std::move(guide)));
    ASSERT_TRUE(manager->InstallProxy(Slot::Language, std::move(language)));
    EXPECT_FALSE(manager->InstallProxy(Slot::Config, std::make_unique<HeldProxy>()))
        << "a slot this class fills itself";

    manager->LoadData(Recorder());
    Frames(1);
    EXPECT_GE(guideP->loadedAtFrame, 0) << "guide pictures load without a report first";
    EXPECT_EQ(Values(), std::vector<float>{0.8f});
    // Five further frames without a new value show that the wait depends on the proxy and not on a
    // number of frames.
    Frames(5);
    EXPECT_EQ(Values(), std::vector<float>{0.8f}) << "held by the guide pictures";
    EXPECT_FALSE(manager->InstallProxy(Slot::Theme, std::make_unique<HeldProxy>()))
        << "too late once loading started";

    guideP->Finish();
    // If Finish comes at frame N, the wait sees it in N+1 and 0.87 is reported in N+2.
    const int finished = engine::Time::frameCount();
    Frames(1);  // the wait notices the proxy is done
    EXPECT_EQ(reports.size(), 1u);
    Frames(1);  // then one frame
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].value, 0.87f);
    EXPECT_EQ(reports[1].frame, finished + 2);

    // Eleven values lie between 0.87 and the final 1, from 0.88 to 0.99, so 20 frames are enough
    // to reach the language table and stop there.
    Frames(20);
    ASSERT_GE(languageP->loadedAtFrame, 0);
    EXPECT_EQ(reports.back().value, 0.99f);
    EXPECT_FALSE(manager->isDone()) << "the language table is the last one waited for";
    languageP->Finish();
    // One frame is enough here: the step that notices the finished language table also reports 1
    // and sets done.
    Frames(1);
    EXPECT_TRUE(manager->isDone());
    EXPECT_EQ(Values(), kOfflineSequence);
}

TEST_F(DataManagerTest, LoadsEverythingWithoutAProgressCallback) {
    DataManager* manager = Manager();
    // A null callback is allowed, so the steps have to advance without anyone listening.
    manager->LoadData(nullptr);
    for (int i = 0; i < 40 && !manager->isDone(); ++i) {
        Frames(1);
    }
    EXPECT_TRUE(manager->isDone());
    EXPECT_TRUE(manager->configProxy()->IsDone());
}

}  // namespace
