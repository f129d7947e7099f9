/*
 * Checks the tutorial: which steps are done, when they are shown and completed, and what is
 * remembered between runs. GuideManager keeps its state in preferences, so a second manager that
 * calls Init stands for a later run of the game. Init has to come before any other call, because
 * it reads the stored steps and decides whether the player gets the tutorial at all. The fixture
 * gives each test its own preference folder and records every announced change of the shown step.
 */
#include "game/GuideManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/DataManager.h"
#include "data/player/PlayerDataProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "game/common/UIResponse.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Game::GamePrefs;
using Guide::GuideStepEnum;
using Tintwork::GuideManager;
using Tintwork::UIResponse;

// The six real steps. inVaild is left out, as it stands for "no step shown".
constexpr GuideStepEnum kSteps[] = {
    GuideStepEnum::fristEnterGame, GuideStepEnum::paintOneRoom, GuideStepEnum::completePaintOneRoom,
    GuideStepEnum::FinishPaint,    GuideStepEnum::useHelp,      GuideStepEnum::usePaintPot,
};

class GuideManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences go to a temporary folder, so the steps completed by one test are not found
        // by the next.
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        // With a new user, Init leaves all steps open, which most tests here need; those about the
        // first decision set the flag themselves.
        Game::GlobalData::isNewUser = true;
        m_hook = UIResponse::OnCurGuideChange.Add(
            [this](Tintwork::CurGuideArgs& a) { m_announced.push_back(a.curType); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it has to be gone before the fixture is.
        UIResponse::OnCurGuideChange.Remove(m_hook);
        Game::GlobalData::isNewUser = false;
        EngineTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }

    // A member, so the folder still exists while TearDown moves the preferences away from it.
    engine_test::TempFolder m_dir;
    engine::HandlerId m_hook = 0;
    std::vector<GuideStepEnum> m_announced;
};

// For each step this checks the whole chain: the status, the public field, the stored key and the
// value a later run reads.
TEST_F(GuideManagerTest, StepTableKeepsEachStepInItsPreference) {
    struct Case {
        GuideStepEnum step;
        const char* key;
        // A pointer to the member, so one loop can look at a different field of the manager for
        // each step.
        bool GuideManager::*field;
    };
    const Case cases[] = {
        {GuideStepEnum::fristEnterGame, "guide_entenGameFristTime", &GuideManager::guideEnterGame},
        {GuideStepEnum::paintOneRoom, "guide_PaintOne", &GuideManager::guidePaintOne},
        {GuideStepEnum::completePaintOneRoom, "guide_CompletePaintOne",
         &GuideManager::guideCompletePaintOne},
        {GuideStepEnum::FinishPaint, "guide_FinishPaint", &GuideManager::guideFinishPaint},
        {GuideStepEnum::useHelp, "guide_UseHelp", &GuideManager::guideUseHelp},
        {GuideStepEnum::usePaintPot, "guide_UsePaintPot", &GuideManager::guideUsePaintPot},
    };
    for (const Case& c : cases) {
        GuideManager guide;
        guide.Init();
        EXPECT_FALSE(guide.GetGuideStatus(c.step)) << c.key;
        // Tests and marks in one call: true the first time, when the step is still open, and false
        // from then on.
        EXPECT_TRUE(guide.CheckAndSetGuide(c.step)) << c.key;
        EXPECT_FALSE(guide.CheckAndSetGuide(c.step)) << c.key;  // once only
        EXPECT_TRUE(guide.*c.field) << c.key;
        EXPECT_EQ(GamePrefs::GetInt(c.key), 1) << c.key;
        // Only that step is done.
        for (GuideStepEnum other : kSteps) {
            // Would catch two steps that share a field in the table.
            if (other != c.step) {
                EXPECT_FALSE(guide.GetGuideStatus(other)) << c.key;
            }
        }
        // A later run reads it back.
        GuideManager again;
        again.Init();
        EXPECT_TRUE(again.GetGuideStatus(c.step)) << c.key;
        // Opens the step again for the next case. Its new manager reads all the keys in Init and
        // expects every other step to be undone.
        GamePrefs::SetInt(c.key, 0);
    }
    // inVaild and values outside the table are never done and store nothing.
    GuideManager guide;
    guide.Init();
    // For such values CheckAndSetGuide also says false, so a caller never takes them for a step
    // that is due.
    for (auto step : {GuideStepEnum::inVaild, static_cast<GuideStepEnum>(42)}) {
        guide.SetGuideStatus(step, true);
        EXPECT_FALSE(guide.GetGuideStatus(step));
        EXPECT_FALSE(guide.CheckAndSetGuide(step));
    }
    // The answer is the reverse of GetGuideStatus: true while the step is still open, false once
    // SetUseHelp has marked it.
    EXPECT_TRUE(guide.CheckUseHelp());
    guide.SetUseHelp();
    EXPECT_FALSE(guide.CheckUseHelp());
    EXPECT_TRUE(guide.CheckUsePaintPot());
    guide.SetUsePaintPot();
    EXPECT_FALSE(guide.CheckUsePaintPot());
}

// None of these starts skips the tutorial; the case that does needs a painted picture and has its
// own test below.
TEST_F(GuideManagerTest, FirstUseDecidesWhetherTheTutorialIsShown) {
    struct Case {
        const char* name;
        bool newUser;
        bool hadInit;
        bool expectDone;
    };
    const Case cases[] = {
        {"fresh installation", true, false, false},
        // Not new (active days counted before) but without pictures: a player who never
        // opened a picture in the first run keeps the tutorial.
        {"second run, nothing painted", false, false, false},
        {"decided before", false, true, false},
    };
    for (const Case& c : cases) {
        // Every case starts from empty preferences, then gets just the two inputs it is about.
        GamePrefs::DeleteAll();
        Game::GlobalData::isNewUser = c.newUser;
        GamePrefs::SetBool("guide_hadInitGuideKey", c.hadInit);
        GuideManager guide;
        guide.Init();
        for (GuideStepEnum step : kSteps) {
            EXPECT_EQ(guide.GetGuideStatus(step), c.expectDone) << c.name;
        }
        // Whatever the case, Init leaves the mark that the decision has been taken.
        EXPECT_TRUE(GamePrefs::GetBool("guide_hadInitGuideKey")) << c.name;
    }
}

// An installation played before the tutorial existed (not new, pictures in "my works") never
// sees it, and the decision is kept.
TEST_F(GuideManagerTest, APlayedInstallationSkipsTheTutorial) {
    // Has to be set before the save is loaded, so that loading looks in the temporary folder and
    // not in a real one.
    engine::Paths::SetPersistentDataPath(m_dir.Path());
    {
        engine::LogCapture quiet;
        Tintwork::FD::DataManager* manager = Tintwork::FD::DataManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->playerDataProxy()->Load();
        Tintwork::MyPictureInfo painted;
        // A single picture is enough to count as having played.
        painted.picNameID = "animal_01";
        // The picture is added to the loaded save in memory only. Init finds it there, so nothing
        // has to be written first.
        manager->playerDataProxy()->saveData()->myPictures->push_back(painted);
    }
    Game::GlobalData::isNewUser = false;
    GuideManager guide;
    guide.Init();
    for (GuideStepEnum step : kSteps) {
        EXPECT_TRUE(guide.GetGuideStatus(step));
    }
    EXPECT_TRUE(GamePrefs::GetBool("guide_hadInitGuideKey"));
    // A new user with pictures (a reinstall that kept its save) still gets the tutorial.
    GamePrefs::DeleteAll();
    // The preferences were just emptied, so Init has to decide again. The picture is still in the
    // save, which leaves this flag as the one thing that turns the result around.
    Game::GlobalData::isNewUser = true;
    GuideManager fresh;
    fresh.Init();
    EXPECT_FALSE(fresh.GetGuideStatus(GuideStepEnum::fristEnterGame));
    engine::Paths::SetPersistentDataPath({});
}

// Each step is shown and then taken away in different ways, with a counter in its completion
// callback. The table says for which steps a tap on any object also counts as completing them.
TEST_F(GuideManagerTest, HidingCompletesOnlyTheStepsThatAskForIt) {
    struct Case {
        GuideStepEnum shown;
        bool tapCompletes;  // OnUIClick(object)
    };
    const Case cases[] = {
        {GuideStepEnum::fristEnterGame, false},
        {GuideStepEnum::paintOneRoom, false},
        {GuideStepEnum::completePaintOneRoom, true},
        {GuideStepEnum::FinishPaint, true},
        {GuideStepEnum::useHelp, false},
        {GuideStepEnum::usePaintPot, false},
    };
    for (const Case& c : cases) {
        GuideManager guide;
        guide.Init();
        int completed = 0;
        guide.ShowGuideView(c.shown, engine::Vector3{}, [&] { ++completed; });
        EXPECT_EQ(guide.GetCurType(), c.shown);
        // The cast picks the overload that takes an object; the one used further down takes a
        // step. A null object is accepted and still hides the step.
        guide.OnUIClick(static_cast<engine::GameObject*>(nullptr));
        EXPECT_EQ(guide.GetCurType(), GuideStepEnum::inVaild);
        EXPECT_EQ(completed, c.tapCompletes ? 1 : 0) << static_cast<int>(c.shown);

        // A tap meant for the shown step completes it, once; one for another step does not.
        completed = 0;
        guide.ShowGuideView(c.shown, engine::Vector3{}, [&] { ++completed; });
        // The tap names a different step than the one shown, so the callback stays silent.
        guide.OnUIClick(GuideStepEnum::inVaild);
        EXPECT_EQ(completed, 0);
        guide.ShowGuideView(c.shown, engine::Vector3{}, [&] { ++completed; });
        guide.OnUIClick(c.shown);
        // The tap has already completed and hidden the step, so asking again for completion must
        // not run the callback a second time.
        guide.HideCurGuideView(true);
        EXPECT_EQ(completed, 1);
    }
    // Showing a step while one is shown hides the first without completing it.
    GuideManager guide;
    guide.Init();
    int first = 0;
    guide.ShowGuideView(GuideStepEnum::FinishPaint, engine::Vector3{}, [&] { ++first; });
    // A step may be shown without a callback.
    guide.ShowGuideView(GuideStepEnum::paintOneRoom, engine::Vector3{}, nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::paintOneRoom);
    // Every change of the shown step was announced, and only changes.
    m_announced.clear();
    // Setting the step that is already current announces nothing.
    guide.SetCurType(GuideStepEnum::paintOneRoom);
    EXPECT_TRUE(m_announced.empty());
    // Showing inVaild amounts to hiding: the current step goes away, with a single announcement.
    guide.ShowGuideView(GuideStepEnum::inVaild, engine::Vector3{}, nullptr);
    EXPECT_EQ(m_announced, (std::vector<GuideStepEnum>{GuideStepEnum::inVaild}));
}

// Checks the delayed hint in five parts: restart and firing, another step in the way, a destroyed
// button, and hiding while it waits. The waits are counted in frames, with 60 taken as one second.
TEST_F(GuideManagerTest, HintReminderWaitsTenSecondsOfGameTime) {
    testing_support::AnalyticsRecorder analytics;
    UIResponse::_gamePic = "animal_01";
    auto* button = engine::GameObject::Create("hint button");
    GuideManager guide;
    guide.Init();

    guide.StarTimerGuideUseHelp(button);
    Frames(60 * 6);
    // Twelve seconds will have passed since the first start after the next wait, but just six
    // since this one, so nothing may show yet. The five after that bring it to eleven, past the
    // ten.
    guide.StarTimerGuideUseHelp(button);  // starting again restarts the wait
    EXPECT_TRUE(guide.CheckIsWaitUseHelp());
    Frames(60 * 6);
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::inVaild);
    EXPECT_FALSE(guide.GetGuideStatus(GuideStepEnum::useHelp));
    Frames(60 * 5);
    EXPECT_FALSE(guide.CheckIsWaitUseHelp());
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::useHelp);
    // Showing the reminder already marks the step as done; the player does not have to use the
    // hint for that.
    EXPECT_TRUE(guide.GetGuideStatus(GuideStepEnum::useHelp));
    const auto sent = analytics.Of("new_guide");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Text("event_type"), "tips");
    EXPECT_EQ(sent[0].Int("event_id"), 1);
    EXPECT_EQ(sent[0].Text("pic_id"), "animal_01");
    // Clears the shown step, so that the next part starts with nothing on screen.
    guide.HideCurGuideView(false);

    // While another step is shown the reminder does nothing and leaves useHelp to come.
    guide.SetGuideStatus(GuideStepEnum::useHelp, false);
    guide.StarTimerGuideUseHelp(button);
    // Written to the field directly, so no show or hide call touches the waiting reminder; hiding
    // would stop it, as the last part shows.
    guide.curType = GuideStepEnum::paintOneRoom;
    Frames(60 * 11);
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::paintOneRoom);
    EXPECT_FALSE(guide.GetGuideStatus(GuideStepEnum::useHelp));
    guide.curType = GuideStepEnum::inVaild;

    // A button destroyed meanwhile: nothing happens.
    guide.StarTimerGuideUseHelp(button);
    // Destroyed while the reminder is waiting, so the wait runs out with its button gone. The step
    // stays open for another time.
    engine::DestroyImmediate(button);
    Frames(60 * 11);
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::inVaild);
    EXPECT_FALSE(guide.GetGuideStatus(GuideStepEnum::useHelp));

    // Hiding a step stops a pending reminder.
    auto* other = engine::GameObject::Create("hint button 2");
    guide.StarTimerGuideUseHelp(other);
    // Nothing is shown at this point, and the call still stops the reminder.
    guide.HideCurGuideView(false);
    EXPECT_FALSE(guide.CheckIsWaitUseHelp());
    Frames(60 * 11);
    EXPECT_EQ(guide.GetCurType(), GuideStepEnum::inVaild);
    // A static value, emptied so that later tests do not send this picture's name.
    UIResponse::_gamePic.clear();
}

TEST_F(GuideManagerTest, EventNumbersCountAcrossRuns) {
    testing_support::AnalyticsRecorder analytics;
    {
        // The inner block ends the first manager. The second can continue the numbering only from
        // the stored preference.
        GuideManager guide;
        guide.Init();
        guide.SendNewGuideEvent(Tintwork::StatisticsHelper::GuideEventType::enter, "p1");
        guide.SendNewGuideEvent(Tintwork::StatisticsHelper::GuideEventType::tap1, "p1");
    }
    GuideManager later;
    later.Init();
    later.SendNewGuideEvent(Tintwork::StatisticsHelper::GuideEventType::finish, "p2");
    const auto sent = analytics.Of("new_guide");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Int("event_id"), 1);
    EXPECT_EQ(sent[1].Int("event_id"), 2);
    // The numbers run 1, 2 and then 3, although a new manager sent the last event and the picture
    // had changed.
    EXPECT_EQ(sent[2].Int("event_id"), 3);
    EXPECT_EQ(sent[2].Text("event_type"), "finish");
    // The preference holds the last number used, not the next one.
    EXPECT_EQ(GamePrefs::GetInt("guide_CurEventIdx"), 3);
}

}  // namespace
