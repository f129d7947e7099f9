// The save points: the full save on going to the background runs its steps in order exactly
// once, a painting save writes the player save once outside a full save, and leaving a picture
// writes it only when something was painted.
#include "support/ConfigProxyFixture.h"

#include "data/DataManager.h"
#include "data/player/DataSaver.h"
#include "engine/core/Application.h"
#include "game/common/FileHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GameResponseArgs.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace config_test;
using Tintwork::FD::DataManager;
using Tintwork::FD::DataSaver;
using Step = DataSaver::SaveStep;

// The data manager and the saver are reached through Instance(), so the tests work on shared
// objects. Ready() has to run first in a test: it loads the data that the player save step writes.
class DataSaverTest : public ConfigTest {
protected:
    // A loaded data manager (offline) and the saver.
    DataSaver* Ready() {
        DataManager* manager = DataManager::Instance();
        // The offline services are in place before LoadData starts, so the load already runs with
        // them.
        manager->configProxy()->SetServices(Services(false));
        manager->LoadData(nullptr);
        // Loading advances with the frames. The limit of 40 turns a load that never ends into a
        // failed check below instead of a hanging test.
        for (int i = 0; i < 40 && !manager->isDone(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(manager->isDone());
        return DataSaver::Instance();
    }
    // Wraps every step so that its turn is recorded, keeping what it does.
    void Record(DataSaver* saver, std::vector<std::string>& order,
                std::function<void()> paintStep = {}) {
        // Running up to Step::Count wraps a newly added step as well, so it would show up in the
        // recorded order and fail the comparison there.
        for (int i = 0; i < static_cast<int>(Step::Count); ++i) {
            const auto step = static_cast<Step>(i);
            std::function<void()> inner;
            // PlayerSave gets its write spelled out here and PaintInProgress gets whatever the
            // test passes in. The wrappers of the other steps record their name and do nothing
            // more.
            if (step == Step::PlayerSave) {
                inner = [] { DataManager::Instance()->playerDataProxy()->WriteToFile(false); };
            } else if (step == Step::PaintInProgress) {
                inner = paintStep;
            }
            // The vector is captured by reference, so it has to live as long as saves can still
            // run. The step and its inner action are loop locals and are copied into the wrapper.
            saver->SetSaveStep(step, [&order, step, inner] {
                order.push_back(DataSaver::SaveStepName(step));
                if (inner) {
                    inner();
                }
            });
        }
    }
    static std::string PlayerSavePath() { return *Tintwork::FD::PlayerDataProxy::SaveFilePath(); }
};

// Outside a full save this event triggers a player save of its own. If it did so here as well, a
// second "PlayerSave" would appear right after "PaintInProgress", and the exact list below would
// not match.
TEST_F(DataSaverTest, GoingToTheBackgroundRunsEveryStepInOrderOnce) {
    DataSaver* saver = Ready();
    std::vector<std::string> order;
    // The painting save raises its event from inside the full save: ignored there.
    Record(saver, order, [] {
        Tintwork::AfterSavePaintedDataArgs args;
        Tintwork::GameResponse::Paint::onAfterSavePaintedData.Raise(args);
    });
    // The pause alone starts the save; the test never calls the saver directly.
    engine::Application::SetPaused(true);
    EXPECT_EQ(order, (std::vector<std::string>{"PaintInProgress", "PendingFileWrites", "PlayerSave",
                                               "ConfigMD5Record", "PictureStates", "LibraryState",
                                               "CheckPoint", "Preferences"}));
    EXPECT_FALSE(saver->isSaving());

    order.clear();
    engine::Application::SetPaused(false);
    EXPECT_TRUE(order.empty()) << "coming back saves nothing";
}

// Unlike the order test, this one leaves the steps as the saver set them up and looks at what they
// leave behind. Two steps have no action by default.
TEST_F(DataSaverTest, TheDefaultStepsStoreTheSaveTheRecordTheCheckpointAndThePreferences) {
    DataSaver* saver = Ready();
    EXPECT_FALSE(saver->HasSaveStep(Step::PaintInProgress)) << "no paint controller here";
    EXPECT_FALSE(saver->HasSaveStep(Step::PendingFileWrites));
    // With the old file gone, finding one after SaveData proves that this save wrote it.
    fs::remove(PlayerSavePath());
    const std::vector<uint8_t> picture = {1, 2};
    // This puts pic_7 into the picture record, and no write is asked for here. Below, the record
    // is read back from its file, so the entry must have been stored by then.
    DataManager::Instance()->configProxy()->OnPicUpdateSuccess("pic_7", Game::PicMD5Type::ImageData,
                                                               &picture);
    int checkpoints = 0;
    const auto id = Tintwork::GameResponse::Data::onSaveGameDataCheckPoint.Add(
        std::function<void(Tintwork::SaveGameDataCheckPointArgs&)>(
            [&checkpoints](Tintwork::SaveGameDataCheckPointArgs&) { ++checkpoints; }));
    Game::GamePrefs::SetString("pipeline_test_key", "kept");

    saver->SaveData();
    // The handler refers to the local counter, so it is removed before that goes out of scope.
    Tintwork::GameResponse::Data::onSaveGameDataCheckPoint.Remove(id);
    EXPECT_TRUE(fs::exists(PlayerSavePath()));
    const auto record = Game::FileHelper::LoadMD5Info(true);
    ASSERT_TRUE(record.has_value());
    EXPECT_NE(record->GetPicMD5("pic_7"), nullptr);
    EXPECT_EQ(checkpoints, 1);
    engine::PlayerPrefs::UseFolder(m_dir.Path());  // reread from storage
    EXPECT_EQ(Game::GamePrefs::GetString("pipeline_test_key"), "kept");
}

TEST_F(DataSaverTest, PaintingSavesAndLeavingAPictureWriteThePlayerSave) {
    DataSaver* saver = Ready();
    int writes = 0;
    // The counter takes the place of the real write, so each case measures how often the step is
    // run, not what lands on disk.
    saver->SetSaveStep(Step::PlayerSave, [&writes] { ++writes; });
    struct Case {
        const char* what;
        std::function<void()> raise;
        int writes;
    };
    const Case cases[] = {
        {"painting saved",
         [] {
             Tintwork::AfterSavePaintedDataArgs args;
             Tintwork::GameResponse::Paint::onAfterSavePaintedData.Raise(args);
         },
         1},
        {"left without painting",
         [] {
             Tintwork::ExitPaintArgs args;
             args.isPainted = false;
             Tintwork::GameResponse::Paint::onExitPaint.Raise(args);
         },
         0},
        {"left after painting",
         [] {
             Tintwork::ExitPaintArgs args;
             args.isPainted = true;
             Tintwork::GameResponse::Paint::onExitPaint.Raise(args);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writes = 0;
        c.raise();
        EXPECT_EQ(writes, c.writes);
    }
}

// Quitting raises a pause first, and that already runs the full save. "Preferences" is the last
// step, so finding it once means one pass reached the end and the quit added no second one.
TEST_F(DataSaverTest, QuittingSavesOnceWhetherOrNotAPauseCameFirst) {
    DataSaver* saver = Ready();
    std::vector<std::string> order;
    Record(saver, order);
    engine::Application::Quit();  // pause(true), then quit
    EXPECT_EQ(std::count(order.begin(), order.end(), "Preferences"), 1);
}

TEST_F(DataSaverTest, ItsSubscriptionsEndWithIt) {
    DataSaver* saver = Ready();
    int writes = 0;
    saver->SetSaveStep(Step::PlayerSave, [&writes] { ++writes; });
    // Destroying the game object also destroys the saver, so the pointer is not used after this.
    // The event raised below would cause one write if the subscription were still there.
    engine::DestroyImmediate(saver->gameObject());
    Tintwork::ExitPaintArgs args;
    args.isPainted = true;
    Tintwork::GameResponse::Paint::onExitPaint.Raise(args);
    EXPECT_EQ(writes, 0);
}

}  // namespace
