// The daily-tasks page over the shipped templates, with the real player data, wallet and window
// manager on a headless 648 x 1152 screen: the day's tasks, their progress and the reward boxes
// as a stepped day shows them; collecting a task once, twice and when it is not finished;
// the reminder box (shown only for what was received) and the reward wheel with its spin,
// multiplier and video. Writes PNG frames for a person to look at (HUEBERRY_UI_FRAMES_DIR,
// else a folder in the temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/player/PlayerDataProxy.h"
#include "data/player/SpeGlDataProxy.h"
#include "data/proxies/LanguageProxy.h"
#include "data/proxies/RandomConfigProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/MissionServices.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse_KW.h"
#include "platform/AdManager.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"
#include "support/FakeAdBridge.h"
#include "support/TempFolder.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIShaderEffects.h"
#include "ui/home/DailyTaskAttentionBox.h"
#include "ui/home/Panel_DailyTask.h"
#include "ui/home/Panel_DailyTaskADTip.h"

namespace {

using namespace Tintwork;
using engine::GameObject;
using engine::PrefabLoader;
using Level = DailyMissionLevel;
using Type = DailyMissionType;
using Tintwork::UI::DailyTaskAttentionBox;
using Tintwork::UI::Panel_DailyTask;
using Tintwork::UI::Panel_DailyTaskADTip;

DailyTaskConfig Def(int id, Type type, Level level, int target, int activity, int pencils) {
    DailyTaskConfig config;
    config.c_id = id;
    config.c_type = type;
    config.c_desc = "task_" + std::to_string(id);
    config.c_value = target;
    config.c_level = level;
    config.c_activity = activity;
    config.c_reward = {DailyTaskReward{TokenType::pencil, pencils}};
    return config;
}

class DailyTaskPageTest : public testing_support::EngineTest {
protected:
    static constexpr int kW = 648;
    static constexpr int kH = 1152;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(folder);
        }
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        Game::UI::UIFrameworkTemplates::Register();
        Panel_DailyTask::RegisterTemplate();
        GameUtil::SetRandomSeed(41);
        AdManager::CooldownTime_Video = -1;
        bridge = testing_support::FakeAdBridge::Install();

        MissionServices s;
        s.now = [this] { return now; };
        s.definitionsByLevel =
            [this]() -> std::optional<std::map<Level, std::vector<DailyTaskConfig>>> {
            return definitions;
        };
        s.pictureClassNames = [] { return std::vector<std::string>{"Animals"}; };
        s.unfinishedPictureCount = [](const std::string&) -> std::optional<int> { return 9; };
        s.globalConfigStr = [](int) -> std::optional<std::string> { return std::nullopt; };
        s.saleRows = [] { return std::vector<RandomConfig>{}; };
        s.pencilPictures = [] {
            return std::vector<std::string>{"p1", "p2", "p3", "p4", "p5", "p6", "p7"};
        };
        s.recordDailyTask = [](const RecordDailyTaskArgs&) {};
        PlayerMissionData::SetServices(std::move(s));

        FD::DataManager* manager = FD::DataManager::Instance();
        ASSERT_NE(manager, nullptr);
        {
            engine::LogCapture quiet;
            manager->playerDataProxy()->Load();
            manager->speGlDataProxy()->Load();
        }
        m_tables.randomDatas = spinRows;
        auto tables = [this]() -> const TotalConfigData* { return &m_tables; };
        auto random = std::make_unique<FD::RandomConfigProxy>(tables);
        random->Load();
        ASSERT_TRUE(manager->InstallProxy(FD::DataManager::Slot::RandomConfig, std::move(random)));
        FD::LanguageProxy::Sources languageSources;
        languageSources.tables = tables;
        languageSources.resourceText = [](const std::string&) { return std::nullopt; };
        languageSources.systemLanguage = [] { return SystemLanguage::English; };
        auto language = std::make_unique<FD::LanguageProxy>(languageSources);
        language->Load();
        ASSERT_TRUE(manager->InstallProxy(FD::DataManager::Slot::Language, std::move(language)));
        ASSERT_NE(Game::UI::UIManager::Instance(), nullptr);
        Frames(1);
    }
    void TearDown() override {
        PlayerMissionData::SetServices({});
        EngineTest::TearDown();
        engine::TemplateJson::SetColorNames(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    static PlayerMissionData& Missions() {
        return *FD::DataManager::Instance()->playerDataProxy()->missionData();
    }
    // Starts the task day at `now` (the day check of start-up: the login task counts once).
    void StartDay() {
        Missions().endTime = PlayerMissionData::kNoDayText;
        Missions().OnDataInitFinish();
    }
    Panel_DailyTask* OpenPage() {
        auto* ui = Game::UI::UIManager::Instance();
        Panel_DailyTask* page =
            Panel_DailyTask::Create(ui->GetTargetWindowRoot(Game::UI::UIWindowType::Normal));
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Init();
            page->OnBeforeShow();
        }
        Frames(2);
        return page;
    }
    static std::string TextOf(GameObject* root, const char* path) {
        GameObject* go = root ? PrefabLoader::FindChild(root, path) : nullptr;
        auto* text = go ? go->GetComponent<engine::UIText>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static GameObject* Row(Panel_DailyTask* page, int taskId) {
        for (const auto& r : page->rows()) {
            if (r.taskId == taskId) {
                return r.go;
            }
        }
        return nullptr;
    }
    static int Pencils() { return DataHelper::GetToken(TokenType::pencil); }
    static bool BoxShown() {
        return Game::UI::UIManager::Instance()->IsWindowShown<DailyTaskAttentionBox>();
    }
    static DailyTaskAttentionBox* Box() {
        return Game::UI::UIManager::Instance()->GetWindow<DailyTaskAttentionBox>(false, false);
    }
    static Panel_DailyTaskADTip* Wheel() {
        return Game::UI::UIManager::Instance()->GetWindow<Panel_DailyTaskADTip>(false, false);
    }
    void Shot(const std::string& name) {
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        const std::filesystem::path dir =
            env ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / (name + ".png")).string()));
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    DateTime now = DateTime::Make(2026, 12, 29, 10, 0, 0);
    std::map<Level, std::vector<DailyTaskConfig>> definitions = {
        {Level::login, {Def(1, Type::login, Level::login, 1, 10, 1)}},
        {Level::easy, {Def(11, Type::piece, Level::easy, 3, 20, 2)}},
        {Level::normal, {Def(21, Type::piece, Level::normal, 6, 30, 3)}},
        {Level::hard, {Def(31, Type::picture, Level::hard, 1, 40, 4)}},
        {Level::challenge, {Def(41, Type::color, Level::challenge, 2, 50, 5)}},
    };
    std::vector<RandomConfig> spinRows = {
        RandomConfig{1, RandomConfigType::spin, 50, 2, 0},
        RandomConfig{2, RandomConfigType::spin, 80, 3, 0},
        RandomConfig{3, RandomConfigType::spin, 100, 5, 0},
    };
    testing_support::FakeAdBridge* bridge = nullptr;
    engine_test::TempFolder m_dir;
    TotalConfigData m_tables;
};

// A day with one area painted: four shown tasks (one per type), ordered by progress then id,
// each with its fill, counts, level and rewards; the boxes at their places on an empty bar.
// The next day shows the new day's counts.
TEST_F(DailyTaskPageTest, TasksProgressAndBoxesOfASteppedDay) {
    StartDay();
    Missions().AddFinishBlockCount(1);
    Panel_DailyTask* page = OpenPage();
    ASSERT_NE(page, nullptr);

    struct Shown {
        int id;
        float y;
        float fill;
        const char* progress;
        const char* level;
        bool ready;
    };
    const std::vector<Shown> table = {
        {1, -130, 1, "1/1", "1/1", true},
        {11, -370, 1.0f / 3, "1/3", "1/2", false},
        {31, -610, 0, "0/1", "1/1", false},
        {41, -850, 0, "0/2", "1/1", false},
    };
    ASSERT_EQ(page->rows().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const Shown& want = table[i];
        SCOPED_TRACE("task " + std::to_string(want.id));
        EXPECT_EQ(page->rows()[i].taskId, want.id);
        GameObject* row = page->rows()[i].go;
        EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y, want.y);
        EXPECT_NEAR(UI::BarValue(PrefabLoader::FindChild(row, "Bar")), want.fill, 1e-5f);
        EXPECT_EQ(TextOf(row, "Progress"), want.progress);
        EXPECT_EQ(TextOf(row, "Level"), want.level);
        EXPECT_EQ(TextOf(row, "Title"), "task_" + std::to_string(want.id));
        const engine::Color button =
            PrefabLoader::FindChild(row, "Button")->GetComponent<engine::UIImage>()->color();
        EXPECT_EQ(button == Game::UI::UILook::GetColor("primary"), want.ready);
    }
    // Rewards: activity points first, then pencils; the login task adds the sale notice.
    GameObject* login = Row(page, 1);
    EXPECT_EQ(TextOf(login, "Rewards/Slot0/Count"), "x10");
    EXPECT_EQ(TextOf(login, "Rewards/Slot1/Count"), "x1");
    EXPECT_TRUE(PrefabLoader::FindChild(login, "Rewards/Slot2/Long")->activeSelf());
    EXPECT_FALSE(PrefabLoader::FindChild(login, "Rewards/Slot2/Count")->activeSelf());
    EXPECT_FALSE(PrefabLoader::FindChild(Row(page, 11), "Rewards/Slot2")->activeSelf());

    ASSERT_EQ(page->milestones().size(), 3u);
    const float xs[] = {-253, 101.2f, 430};
    for (size_t i = 0; i < 3; ++i) {
        const auto& m = page->milestones()[i];
        EXPECT_NEAR(m.go->GetComponent<engine::RectTransform>()->anchoredPosition().x, xs[i],
                    0.01f);
        EXPECT_FALSE(m.clickable);
        EXPECT_FALSE(m.collected);
    }
    EXPECT_EQ(page->barValue(), 0);
    EXPECT_EQ(TextOf(page->gameObject(), "Header/Activity/Card/Value"), "0/100");
    EXPECT_FALSE(PrefabLoader::FindChild(page->gameObject(), "Tasks/Empty")->activeSelf());
    Shot("daily_page");

    // The next day: new tasks, nothing counted but the login.
    now = now.AddDays(1);
    StartDay();
    page->ReLoadData();
    ASSERT_EQ(page->rows().size(), 4u);
    EXPECT_EQ(TextOf(Row(page, 11), "Progress"), "0/3");
    EXPECT_EQ(TextOf(Row(page, 1), "Progress"), "1/1");
}

// Collecting a finished task pays it once: stars and pencils fly in and the numbers reach
// their new values when they land; the row gives way to the next task of its type. The same
// collect again, or one of a task not finished, pays nothing and opens no empty box.
TEST_F(DailyTaskPageTest, CollectOnceTwiceAndRefused) {
    StartDay();
    for (int i = 0; i < 3; ++i) {
        Missions().AddFinishBlockCount(1);
    }
    Panel_DailyTask* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const int before = Pencils();
    EXPECT_EQ(page->shownTokenCount(), before);
    testing_support::AnalyticsRecorder analytics;

    page->ClickRow(11);
    ASSERT_EQ(analytics.Of("daily_task", "finish").size(), 1u);
    EXPECT_EQ(analytics.Of("daily_task", "finish")[0].Int("event_id"), 11);
    EXPECT_EQ(Pencils(), before + 2) << "paid at once";
    EXPECT_EQ(DataHelper::GetCurActivity(), 20);
    EXPECT_TRUE(page->FlyInsRunning());
    EXPECT_EQ(page->shownActivity(), 0) << "the bar waits for the stars";
    EXPECT_FALSE(BoxShown());
    Frames(12);
    Shot("daily_collect_flying");
    // Leaving the page meanwhile lands every fly-in at once.
    GameObject* viewObject = GameObject::Create("PageView");
    auto* view = viewObject->AddComponent<Game::UI::PageView>();
    page->ListenToPageView(view);
    view->OnBeforeScrollToPage.Raise(Game::UI::ScrollToPageArgs{});
    EXPECT_FALSE(page->FlyInsRunning());
    EXPECT_EQ(page->shownActivity(), 20);
    EXPECT_EQ(page->shownTokenCount(), before + 2);
    Seconds(1.2f);
    EXPECT_FALSE(page->FlyInsRunning());
    EXPECT_EQ(page->shownActivity(), 20);
    EXPECT_EQ(page->shownTokenCount(), before + 2);
    EXPECT_EQ(TextOf(page->gameObject(), "Header/Activity/Card/Value"), "20/100");
    Seconds(1);
    EXPECT_NEAR(page->barValue(), 0.2f, 1e-4f);
    EXPECT_EQ(Row(page, 11), nullptr) << "the next piece task took its place";
    ASSERT_NE(Row(page, 21), nullptr);
    EXPECT_EQ(TextOf(Row(page, 21), "Progress"), "3/6") << "the areas count for every piece task";
    Shot("daily_collect_done");

    // Twice: the row is gone, and the event itself is refused by the data.
    page->ClickRow(11);
    TaskCompleteArgs again{11};
    UIResponse_KW::onTaskComplete.Raise(again);
    Frames(2);
    EXPECT_EQ(Pencils(), before + 2);
    EXPECT_FALSE(BoxShown()) << "a refused collect opens no empty reminder";
    EXPECT_FALSE(page->FlyInsRunning());

    // Not finished: the button does nothing, and a forced event is refused.
    page->ClickRow(31);
    TaskCompleteArgs early{31};
    UIResponse_KW::onTaskComplete.Raise(early);
    Frames(2);
    EXPECT_EQ(Pencils(), before + 2);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(analytics.Of("daily_task", "finish").size(), 1u) << "refusals are not finishes";
    // A refused answer re-enables the rows: the finished login task still collects.
    page->ClickRow(1);
    Frames(2);
    EXPECT_EQ(Pencils(), before + 3);
}

// The reminder box shows what was received, and only that: the login task's points with the
// sale of the day; closing it flies the points into the bar.
TEST_F(DailyTaskPageTest, ReminderShowsWhatWasReceived) {
    StartDay();
    Panel_DailyTask* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ClickRow(1);
    Seconds(0.5f);
    ASSERT_TRUE(BoxShown());
    DailyTaskAttentionBox* box = Box();
    ASSERT_NE(box, nullptr);
    const auto* sales = DataHelper::GetSalePictureList();
    ASSERT_TRUE(sales && sales->has_value() && !(*sales)->empty());
    ASSERT_EQ(box->items().size(), 2u) << "activity and sale";
    EXPECT_EQ(TextOf(box->items()[0].gameObject(), "Count"), "x10");
    EXPECT_EQ(TextOf(box->items()[1].gameObject(), "Count"),
              "x" + std::to_string((*sales)->size()));
    EXPECT_TRUE(box->descriptionShown());
    EXPECT_EQ(box->received().m_activity, 10);
    Shot("daily_reminder_login");

    box->OnClickBgMask();
    Seconds(0.5f);
    EXPECT_FALSE(BoxShown());
    Seconds(1.5f);
    EXPECT_EQ(page->shownActivity(), 10);
    // A refused payload handed to the box directly shows no empty box.
    auto refused = std::make_shared<Game::UI::UIWindowContextData>("TaskAttentionContent");
    refused->Set("contentData", CollectActivityRewardBoxArgs{});
    refused->Set("saleCount", 0);
    Game::UI::UIManager::Instance()->ShowWindow<DailyTaskAttentionBox>(refused);
    Seconds(0.5f);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(Box()->items().empty());
}

// A box opened by the bar spins the wheel to a drawn slot and keeps a multiplier above 1; one
// claim pays the box once, the reminder shows its pencils, and closing flies them in. A box
// not yet open is refused and shows nothing. The multi claim waits for the spin and a video.
TEST_F(DailyTaskPageTest, WheelSpinClaimsAndRefusedBox) {
    StartDay();
    for (int i = 0; i < 3; ++i) {
        Missions().AddFinishBlockCount(1);
    }
    Panel_DailyTask* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ClickRow(1);
    Seconds(0.5f);
    Box()->OnClickBgMask();
    page->ClickRow(11);
    Seconds(3);
    ASSERT_EQ(page->shownActivity(), 30);
    ASSERT_TRUE(page->milestones()[0].clickable) << "25 points open the first box";
    EXPECT_FALSE(page->milestones()[1].clickable);

    page->ClickMilestone(2);
    Frames(2);
    EXPECT_EQ(Wheel(), nullptr) << "a box not yet open has no wheel";

    page->ClickMilestone(1);
    Frames(2);
    Panel_DailyTaskADTip* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->inAnimation());
    EXPECT_FALSE(wheel->multiButtonEnabled()) << "not while the wheel turns";
    auto* gray = PrefabLoader::FindChild(wheel->gameObject(), "rootPanel/multBtn")
                     ->GetComponent<Game::UI::UIGray>();
    ASSERT_NE(gray, nullptr);
    EXPECT_TRUE(gray->useGray());
    const std::array<int, 8> weights = {50, 30, 20, 0, 0, 0, 0, 0};
    EXPECT_EQ(wheel->wheel().weights, weights);
    EXPECT_EQ(TextOf(wheel->gameObject(), "rootPanel/turnplate/turnplateTexts/Slot2/Label"), "x5");
    EXPECT_EQ(TextOf(wheel->gameObject(), "rootPanel/turnplate/turnplateTexts/Slot5/Label"), "x1");
    const int drawn = wheel->randomMultiples();
    EXPECT_TRUE(drawn == 2 || drawn == 3 || drawn == 5) << drawn;
    EXPECT_EQ((*DataHelper::GetActivityRewardList())->at(0).multiple, drawn) << "kept with the box";
    Seconds(1.5f);
    Shot("daily_wheel_spinning");
    Seconds(3);
    EXPECT_FALSE(wheel->inAnimation());
    EXPECT_TRUE(wheel->multiButtonEnabled());
    EXPECT_FALSE(gray->useGray());
    int slot = -1;
    for (int i = 0; i < 8; ++i) {
        if (wheel->wheel().multipliers[static_cast<size_t>(i)] == drawn) {
            slot = i;
        }
    }
    EXPECT_NEAR(std::fmod(wheel->wheelAngle() + 360.0f, 360.0f), slot * 45.0f, 0.5f);
    Shot("daily_wheel_result");

    const int before = Pencils();
    wheel->OnOneClaim();
    Seconds(0.6f);
    EXPECT_EQ(Pencils(), before + 3) << "one claim pays the box once";
    ASSERT_TRUE(BoxShown());
    ASSERT_EQ(Box()->items().size(), 1u);
    EXPECT_EQ(TextOf(Box()->items()[0].gameObject(), "Count"), "x3");
    EXPECT_TRUE(page->milestones()[0].collected);
    Shot("daily_reminder_box");
    Box()->OnClickBgMask();
    Seconds(2);
    EXPECT_EQ(page->shownTokenCount(), before + 3);

    // The same box again: refused by the data, no reminder.
    ActivityRewardArgs again{1, 1};
    UIResponse_KW::onActivityReward.Raise(again);
    Frames(2);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Pencils(), before + 3);
}

// The multi claim plays a video and pays the box times the wheel's result; without a video it
// only tells why, and the box stays collectable.
TEST_F(DailyTaskPageTest, MultiClaimAfterAVideo) {
    StartDay();
    Missions().activity = 30;
    for (auto& b : *Missions().rewardBoxList) {
        if (b.targetActivity <= 30) {
            b.status = RewardBoxStatus::UnGet;
        }
    }
    (*Missions().rewardBoxList)[0].multiple = 3;  // drawn before and saved
    Panel_DailyTask* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ClickMilestone(1);
    Frames(2);
    Panel_DailyTaskADTip* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->randomMultiples(), 3) << "a kept result is shown again";
    EXPECT_FALSE(wheel->inAnimation()) << "no turns for a kept result";
    EXPECT_NEAR(wheel->wheelAngle(), 45, 0.5f);

    bridge->videoReady = false;
    AdManager::CheckVideoStateNow();
    Frames(1);
    EXPECT_FALSE(wheel->multiButtonEnabled());
    const int before = Pencils();
    wheel->OnMultiClaim();
    Frames(2);
    EXPECT_EQ(bridge->videoRequests, 0);
    EXPECT_EQ(Pencils(), before);
    EXPECT_TRUE(wheel->IsShown()) << "the box stays collectable";

    bridge->videoReady = true;
    AdManager::CheckVideoStateNow();
    Frames(1);
    EXPECT_TRUE(wheel->multiButtonEnabled());
    wheel->OnMultiClaim();
    EXPECT_EQ(bridge->videoRequests, 1);
    testing_support::AnalyticsRecorder analytics;
    bridge->Complete();
    Seconds(0.6f);
    EXPECT_EQ(Pencils(), before + 9) << "3 pencils x3";
    EXPECT_EQ(analytics.Of("daily_task", "activie_rv").size(), 1u);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(TextOf(Box()->items()[0].gameObject(), "Count"), "x9");
}

}  // namespace
