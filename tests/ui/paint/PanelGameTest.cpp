// The painting screen over a hand-made painting in progress: the real window template, the
// window manager and the hub, with the paint events raised as the painting engine raises them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/player/PlayerDataProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GuideManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/PlayerSaveData.h"
#include "game/common/UIResponse.h"
#include "support/EngineFixture.h"
#include "support/ShotsFolder.h"
#include "support/TempFolder.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/home/ChristmasActivityBanner.h"
#include "ui/home/Panel_Activity_Christmas.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/PaintScreenTemplates.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/PopVideoController_New.h"

namespace {

using Game::UI::GameScrollViewItem;
using Game::UI::PanelGame;
using Game::UI::UIManager;
using Tintwork::GameResponse;
using Tintwork::PaintResultType;
using Tintwork::RuntimeRoom;
using Tintwork::RuntimeRoomGroup;
using Tintwork::UIResponse;

// Runs PanelGame over groups of areas that the test changes itself: FakeRuntimeData is updated
// first, then the matching event is raised on GameResponse, and the panel's swatches, texts,
// notices and stored keys are checked after some frames. The panel receives a plain pointer to the
// data, which therefore has to outlive the time the panel is shown. Player settings and the record
// are singletons or stored keys, so tests set them before calling Open. Frames run at 60 a second
// unless a test says otherwise, which is how the waits turn into frame counts.
constexpr const char* kPic = "animal_01";

// A painting in progress: colour groups of areas, painted one by one; the group objects are
// live, as the painting engine's are.
class FakeRuntimeData final : public Tintwork::IPaintRuntimeData {
public:
    Tintwork::RuntimeRoomGroupList groups;

    // The first areas - remaining rooms count as painted: AddGroup(c, 500, 1) puts 499 in
    // paintedRooms and one in remainRooms. Group ids count from 1 in the order of the calls, and
    // room ids run on across the groups.
    void AddGroup(engine::Color c, int areas, int remaining) {
        auto g = std::make_shared<RuntimeRoomGroup>(static_cast<int>(groups.size()) + 1, c);
        for (int i = 0; i < areas; ++i) {
            auto room = std::make_shared<RuntimeRoom>(m_nextRoom++, c);
            g->allRooms.push_back(room);
            (i < areas - remaining ? g->paintedRooms : g->remainRooms).push_back(room);
        }
        groups.push_back(g);
    }
    // Paints one area of group id; true when that completed the group.
    bool PaintOne(int id) {
        // Group ids start at 1 and the list at 0. The group must exist and still have an area
        // left, because the next lines take the last entry of remainRooms without looking.
        RuntimeRoomGroup& g = *groups[static_cast<size_t>(id - 1)];
        g.paintedRooms.push_back(g.remainRooms.back());
        g.remainRooms.pop_back();
        return g.remainRooms.empty();
    }

    std::shared_ptr<const Tintwork::RuntimeRoomList> GetRemainRooms(bool) const override {
        return Rooms(true);
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetRemainGroups(bool) const override {
        return Groups(false);
    }
    std::shared_ptr<const Tintwork::RuntimeRoomList> GetFinishedRooms(bool) const override {
        return Rooms(false);
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetFinishedGroups(bool) const override {
        return Groups(true);
    }
    float CalculateTotalPaintProgress() const override {
        const size_t all = Rooms(true)->size() + Rooms(false)->size();
        const size_t left = Rooms(true)->size();
        if (all == 0) {
            return 0;
        }
        const float p = static_cast<float>(all - left) / static_cast<float>(all);
        // While an area is left the result stays at 0.998 or below, so a nearly finished picture
        // does not pass for a finished one: 1 of 2000 left would be 0.9995 and gives 0.998. With 2
        // of 502 left it is 500 / 502, about 0.996, and the cap does not apply.
        return left > 0 ? std::min(p, 0.998f) : 1.0f;
    }

private:
    std::shared_ptr<const Tintwork::RuntimeRoomList> Rooms(bool remaining) const {
        auto out = std::make_shared<Tintwork::RuntimeRoomList>();
        for (const auto& g : groups) {
            const auto& list = remaining ? g->remainRooms : g->paintedRooms;
            out->insert(out->end(), list.begin(), list.end());
        }
        return out;
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> Groups(bool finished) const {
        auto out = std::make_shared<Tintwork::RuntimeRoomGroupList>();
        for (const auto& g : groups) {
            // Compares two yes-or-no values, so one loop serves both lists: with finished true it
            // picks the groups without remaining areas, with false the others.
            if (g->remainRooms.empty() == finished) {
                out->push_back(g);
            }
        }
        return out;
    }
    int m_nextRoom = 1;
};

class PanelGameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        // The off-screen target has the size given to Application above, so screen positions and
        // screenshots share the same pixels. If this fails, the test body does not run.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(648, 1152));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        // Saved data and preferences go to the test's own temporary folder, so a run neither reads
        // nor changes those of a real player.
        engine::Paths::SetPersistentDataPath(m_folder.Path());
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        // Templates, colours and the painting screen's parts are registered before a window is
        // opened, because ShowWindow builds the panel from them.
        Game::UI::UIFrameworkTemplates::Register();
        Game::UI::UILook::Register();
        Game::UI::PaintScreenTemplates::Register();
        MakeRoot();
        UIResponse::_gamePic = kPic;
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        EngineTest::TearDown();
        engine::TemplateJson::SetColorNames(nullptr);
        // The global paths are reset while m_folder still exists, as the fixture's members are
        // destroyed after TearDown. The next test then does not start on this one's folder.
        engine::Paths::SetPackagePath({});
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        UIResponse::_gamePic.clear();
    }

    static void MakeRoot() {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        // The rect transform is added before transform() is asked for on the next line, so the
        // object that is parented already has its final kind of transform.
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->transform()->SetParent(root->transform(), false);
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
    }

    // The player's record and settings (the painting screen reads both through the facade).
    static Tintwork::FD::PlayerDataProxy* UseRecord() {
        engine::LogCapture quiet;
        Tintwork::FD::DataManager* manager = Tintwork::FD::DataManager::Instance();
        // Loads the record on each call. Tests that change a setting or add to the record do so
        // before Open, since the panel takes them up when it is shown.
        manager->playerDataProxy()->Load();
        return manager->playerDataProxy();
    }
    static void SetSetting(const char* key, bool on) { Game::GamePrefs::SetInt(key, on ? 1 : 0); }

    // Does not check the panel for null; that is left to the caller. The three frames let the
    // window finish building before a test reads its swatches.
    PanelGame* Open(FakeRuntimeData& data) {
        auto context = std::make_shared<Game::UI::UIWindowContextData>("painting");
        context->Set(PanelGame::kRuntimeDataKey, static_cast<Tintwork::IPaintRuntimeData*>(&data));
        PanelGame* panel = UIManager::Instance()->ShowWindow<PanelGame>(context);
        Frames(3);
        return panel;
    }

    // Raises the event and nothing more: the data keeps its counts even for Success. Use Paint
    // when the fill should also reduce what is left.
    static void RaisePaint(FakeRuntimeData& data, PaintResultType result, int group = 0) {
        Tintwork::PaintRoomArgs args;
        args.result = result;
        args.groupID = group;
        args.runtimeData = &data;
        GameResponse::Paint::onPaintRoom.Raise(args);
    }
    // Paints one area of the group as the engine reports it: the result, then the group's end.
    static void Paint(FakeRuntimeData& data, int group) {
        // The area moves to the painted list before the events go out, so the panel reads the new
        // counts while handling them. The end of the group is reported after the result, and only
        // if this was its last area.
        const bool done = data.PaintOne(group);
        RaisePaint(data, PaintResultType::Success, group);
        if (done) {
            Tintwork::FinishRoomGroupArgs args;
            args.groupID = group;
            args.runtimeData = &data;
            GameResponse::Paint::onFinishRoomGroup.Raise(args);
        }
    }

    static bool Active(const engine::Component* c) {
        // A missing component counts as not visible, and so does one whose parent is switched off.
        return c != nullptr && c->gameObject()->activeInHierarchy();
    }
    static std::string NoticeText(PanelGame* p) {
        // A hidden bubble can still hold its last text, so a fixed word is returned in its place
        // and tests can compare the notice in one step.
        return Active(p->noticeImg.Get()) ? p->noticeText->text() : std::string("(hidden)");
    }

    engine_test::TempFolder m_folder;
};

const engine::Color kColours[] = {
    {1, 0.9f, 0.6f, 1}, {0.2f, 0.3f, 0.7f, 1}, {0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.7f, 0.4f, 1}};

// Each pair is the number of areas and how many of them remain: {{3, 0}, {2, 0}} is a picture of
// two finished colours. The four sample colours repeat from the fifth group on.
FakeRuntimeData Picture(const std::vector<std::pair<int, int>>& areasAndRemaining) {
    FakeRuntimeData data;
    for (size_t i = 0; i < areasAndRemaining.size(); ++i) {
        data.AddGroup(kColours[i % 4], areasAndRemaining[i].first, areasAndRemaining[i].second);
    }
    return data;
}

TEST_F(PanelGameTest, AFinishedPictureOpensWithoutSelectionHintOrPotAndSaysCompleted) {
    Tintwork::FD::PlayerDataProxy* record = UseRecord();
    Tintwork::MyPictureInfo info;
    info.picNameID = kPic;
    info.isFinished = true;
    info.paintProgress = 1;
    // The record has to be in place before Open. It carries the same name as _gamePic, which is
    // how the open picture and its record belong together.
    record->saveData()->AddPic(info);
    FakeRuntimeData data = Picture({{3, 0}, {2, 0}});

    PanelGame* panel = Open(data);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isFinish());
    EXPECT_EQ(panel->selectedItem(), nullptr);
    // Group ids start at 1, so 0 means that no colour is chosen.
    EXPECT_EQ(panel->colorBlock(), 0);
    EXPECT_FALSE(Active(panel->m_helpTool.Get()));
    EXPECT_FALSE(Active(panel->m_PopVideoController.Get()));
    EXPECT_EQ(panel->finishedPercentText->text(), "100");
    // The bubble keeps the text: no timer hides it.
    Frames(240);
    EXPECT_EQ(NoticeText(panel), "Completed!");
}

TEST_F(PanelGameTest, OnlyTheFirstCorrectFillAfterEachShowWritesTheResumeKey) {
    const struct {
        PaintResultType result;
        bool writes;
    } cases[] = {{PaintResultType::WrongColor, false},
                 {PaintResultType::AlreadyPaint, false},
                 {PaintResultType::Success, true}};
    FakeRuntimeData data = Picture({{4, 4}, {2, 2}});
    PanelGame* panel = Open(data);
    ASSERT_NE(panel, nullptr);
    // The order of the cases matters: the first Success uses up the one write of this show, so the
    // results that must not write come before it. The key is deleted ahead of each case so that a
    // value from earlier cannot pass for a new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        Game::GamePrefs::DeleteKey(Game::PrefKeys::PaintingPicture);
        RaisePaint(data, c.result, 1);
        EXPECT_EQ(Game::GamePrefs::HasKey(Game::PrefKeys::PaintingPicture), c.writes);
    }
    EXPECT_EQ(Game::GamePrefs::GetString(Game::PrefKeys::PaintingPicture), kPic);
    // Written once per show: a later success after the key went away does not write it.
    Game::GamePrefs::DeleteKey(Game::PrefKeys::PaintingPicture);
    RaisePaint(data, PaintResultType::Success, 1);
    EXPECT_FALSE(Game::GamePrefs::HasKey(Game::PrefKeys::PaintingPicture));

    // Hiding deletes it; the next show writes it again at its first correct fill.
    Game::GamePrefs::SetString(Game::PrefKeys::PaintingPicture, kPic);
    UIManager::Instance()->HideWindow<PanelGame>(false);
    Frames(2);
    EXPECT_FALSE(Game::GamePrefs::HasKey(Game::PrefKeys::PaintingPicture));
    panel = Open(data);
    RaisePaint(data, PaintResultType::Success, 1);
    EXPECT_EQ(Game::GamePrefs::GetString(Game::PrefKeys::PaintingPicture), kPic);
}

TEST_F(PanelGameTest, BackActsUntilThePreFinishEventAndThenNeverAgain) {
    FakeRuntimeData data = Picture({{2, 2}});
    int backs = 0;
    const auto id = UIResponse::onClickBackMenue.Add([&backs](Tintwork::ClickBackMenueArgs& a) {
        EXPECT_TRUE(a.isFinsh);
        ++backs;
    });
    PanelGame* panel = Open(data);
    Tintwork::PreFinishAllPaintArgs pre;
    pre.picNameID = kPic;
    // Both areas are still unpainted here, so it is the event that blocks going back and not the
    // state of the picture. The direct call and the Escape key are both tried, as they are
    // separate ways in.
    GameResponse::Paint::onPreFinishAllPaint.Raise(pre);
    panel->OnClickBack();
    engine::Input::InjectKeyDown(engine::Key::Escape);
    // The key is held through one frame before it is let go, so that the screen gets an update in
    // which to see the press.
    Frames(1);
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(Active(panel->backbtnImgBg.Get()));

    // A new show gives the back button back.
    UIManager::Instance()->HideWindow<PanelGame>(false);
    Frames(2);
    panel = Open(data);
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Frames(30);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(panel->IsShown());
    // The handler refers to the local counter, so it is removed before the test returns; the event
    // itself outlives the test.
    UIResponse::onClickBackMenue.Remove(id);
}

TEST_F(PanelGameTest, TheLocateButtonCoolsDownForOneAndAHalfSeconds) {
    const struct {
        float apart;
        int resets;
    } cases[] = {{1.0f, 1}, {2.0f, 2}};
    FakeRuntimeData data = Picture({{2, 2}});
    PanelGame* panel = Open(data);
    int resets = 0;
    const auto id =
        UIResponse::onClickResetEvent.Add([&resets](Tintwork::ClickResetEventArgs&) { ++resets; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        // 120 frames are 2 s, longer than the 1.5 s cooldown, so the second case does not inherit
        // the wait of the first.
        Frames(120);  // well past any earlier tap
        resets = 0;
        panel->OnClickLocate();
        // 60 frames lie inside the cooldown, so the second tap is dropped and the count stays 1.
        // After 120 frames it counts again and makes 2.
        Frames(static_cast<int>(c.apart * 60));
        panel->OnClickLocate();
        EXPECT_EQ(resets, c.resets);
    }
    UIResponse::onClickResetEvent.Remove(id);
}

TEST_F(PanelGameTest, ASecondWrongFillKeepsTheNoticeForTwoSecondsAfterIt) {
    FakeRuntimeData data = Picture({{2, 2}, {2, 2}});
    PanelGame* panel = Open(data);
    RaisePaint(data, PaintResultType::WrongColor, 2);
    EXPECT_EQ(NoticeText(panel), "Wrong area!");
    Frames(90);  // 1.5 s
    RaisePaint(data, PaintResultType::WrongColor, 2);
    Frames(90);  // 3 s after the first, 1.5 s after the second
    EXPECT_EQ(NoticeText(panel), "Wrong area!");
    // 90 + 40 = 130 frames since the second wrong fill are about 2.2 s, just past the 2 s. Had the
    // first timer kept running, the notice would have been gone at the check before.
    Frames(40);
    EXPECT_EQ(NoticeText(panel), "(hidden)");
}

TEST_F(PanelGameTest, AResumedPictureShowsItsFinishedColoursAtOnceOrLeavesThemOut) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "finished colours hidden" : "finished colours shown");
        // Set before Open, as the swatches are built and laid out when the panel is shown.
        SetSetting(Game::PrefKeys::IsHideFinishedColorBlock, hide);
        UseRecord();
        FakeRuntimeData data = Picture({{3, 0}, {3, 2}, {2, 0}, {4, 4}});
        PanelGame* panel = Open(data);
        ASSERT_EQ(panel->items().size(), 4u);
        const auto& items = panel->items();
        // Colours 1 and 3 have no areas left; these are their indexes. Hiding affects just whether
        // the swatch is active: it stays in items() and keeps its finished state.
        for (int i : {0, 2}) {
            GameScrollViewItem* s = items[static_cast<size_t>(i)];
            EXPECT_TRUE(s->isFinish());
            EXPECT_EQ(s->gameObject()->activeSelf(), !hide);
            EXPECT_TRUE(s->finishImg->gameObject()->activeSelf());
            EXPECT_FALSE(s->lb_id->gameObject()->activeSelf());
        }
        EXPECT_FALSE(items[1]->isFinish());
        EXPECT_EQ(panel->colorBlock(), 2);
        // The same measures as in the layout rules: swatches 150 wide with 34 between them, the
        // first centre at 109. With finished colours hidden, colours 2 and 4 stand at 109 and 293
        // in a strip 402 wide; with them shown, they stand at 293 and 661.
        const float step = 150 + 34;
        const float first = 34 + 75;
        auto x = [&](int i) {
            return items[static_cast<size_t>(i)]->rectTransform()->anchoredPosition().x;
        };
        if (hide) {
            EXPECT_FLOAT_EQ(x(1), first);
            EXPECT_FLOAT_EQ(x(3), first + step);
            EXPECT_FLOAT_EQ(panel->content->sizeDelta().x, 34 + 2 * step);
        } else {
            EXPECT_FLOAT_EQ(x(1), first + step);
            EXPECT_FLOAT_EQ(x(3), first + 3 * step);
        }
        UIManager::Instance()->HideWindow<PanelGame>(false);
        Frames(2);
        // Hiding empties the list, so the next round builds its swatches anew under the other
        // setting.
        EXPECT_TRUE(panel->items().empty());
    }
}

TEST_F(PanelGameTest, ALargeColourWithOneAreaLeftStaysAColourToPaint) {
    FakeRuntimeData data = Picture({{500, 1}, {2, 1}});
    PanelGame* panel = Open(data);
    ASSERT_EQ(panel->items().size(), 2u);
    GameScrollViewItem* large = panel->items()[0];
    EXPECT_FALSE(large->isFinish());
    EXPECT_TRUE(large->lb_id->gameObject()->activeSelf());
    EXPECT_EQ(panel->colorBlock(), 1);
    // 499 of 500 is 0.998, which would round to 100; the figure is held at 99 as long as an area
    // is left.
    EXPECT_EQ(large->lb_id->text(), "99%");
    // Two of 502 areas left: the overall figure does not claim the picture is done.
    EXPECT_EQ(panel->finishedPercentText->text(), "99");

    // Completing colour 2 moves the selection back to the large colour, not past it.
    panel->SelectItem(panel->items()[1]);
    // Nothing unfinished comes after colour 2, so the search turns back and finds colour 1 with
    // its one area. That colour is judged by the areas it has left, not by its rounded percentage.
    Paint(data, 2);
    Frames(90);
    EXPECT_EQ(panel->colorBlock(), 1);
    // Its last area completes it; nothing is left, so the selection stays.
    Paint(data, 1);
    Frames(90);
    EXPECT_TRUE(large->isFinish());
    EXPECT_EQ(panel->colorBlock(), 1);
}

TEST_F(PanelGameTest, CompletingAColourMovesTheSelectionOnlyWithAutoSwitch) {
    for (const bool autoSwitch : {true, false}) {
        SCOPED_TRACE(autoSwitch ? "auto switch" : "no auto switch");
        SetSetting(Game::PrefKeys::IsAutoSwitchColor, autoSwitch);
        // With finished colours hidden, the swatch of colour 1 would leave the strip and the
        // checks on its badge below would have nothing to look at.
        SetSetting(Game::PrefKeys::IsHideFinishedColorBlock, false);  // the badge stays
        UseRecord();
        FakeRuntimeData data = Picture({{1, 1}, {2, 2}, {2, 2}});
        PanelGame* panel = Open(data);
        EXPECT_EQ(panel->colorBlock(), 1);
        Paint(data, 1);
        // Read before a frame has passed: the ring is full as soon as the events are handled and
        // does not wait for the finish animation.
        EXPECT_FLOAT_EQ(panel->items()[0]->ProgressFillAmount(), 1.0f);
        Frames(90);  // the finish animation, then the move
        EXPECT_EQ(panel->colorBlock(), autoSwitch ? 2 : 1);
        // The coloured block has faded out by the end of the animation; 0.01 allows for a small
        // remainder in the alpha.
        EXPECT_FALSE(panel->items()[0]->img_block->color().a > 0.01f);
        EXPECT_TRUE(panel->items()[0]->progressImgSmall->gameObject()->activeSelf());
        UIManager::Instance()->HideWindow<PanelGame>(false);
        Frames(2);
    }
}

TEST_F(PanelGameTest, TheHintNeedsAChosenColour) {
    FakeRuntimeData data = Picture({{2, 0}});
    int hints = 0;
    const auto id =
        UIResponse::onClickHelpGame.Add([&hints](Tintwork::ClickHelpGameArgs&) { ++hints; });
    int adHints = 0;
    const auto adId = UIResponse::OnClickHelpAdHint.Add(
        [&adHints](Tintwork::ClickHelpGameAdHintArgs&) { ++adHints; });
    PanelGame* panel = Open(data);  // every colour finished: nothing selected
    ASSERT_EQ(panel->selectedItem(), nullptr);
    // Three hints are available, so it is the missing colour alone that stops the request. The
    // video offer is stopped for the same reason.
    panel->OnHelpUse(3);
    panel->OnHelpAd();
    EXPECT_EQ(hints + adHints, 0);
    EXPECT_EQ(NoticeText(panel), "Please choose one number first.");

    FakeRuntimeData open = Picture({{2, 2}});
    // The first panel is hidden while its data is still in scope, and the screen then opens afresh
    // over a picture with a colour to choose.
    UIManager::Instance()->HideWindow<PanelGame>(false);
    Frames(2);
    panel = Open(open);
    panel->OnHelpUse(3);
    EXPECT_EQ(hints, 1);
    // No hints left: the video offer instead, asked for even when no video can be shown.
    panel->OnHelpUse(0);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(adHints, 1);
    UIResponse::onClickHelpGame.Remove(id);
    UIResponse::OnClickHelpAdHint.Remove(adId);
}

TEST_F(PanelGameTest, AnItemCollectedWhilePaintingSlidesTheSeasonalStripOutAndLandsFirst) {
    Tintwork::FD::PlayerDataProxy* record = UseRecord();
    // One item is collected beforehand, so the new one has something to be placed in front of.
    record->saveData()->christmasData->AddCollections("day_0", std::vector<std::string>{"bell"});
    // A player past the first tutorial step, so the screenshot shows the screen itself.
    Tintwork::GuideManager::Instance().CheckAndSetFristEnterGame();
    FakeRuntimeData data = Picture({{3, 3}});
    PanelGame* panel = Open(data);
    ASSERT_NE(panel, nullptr);
    // The strip is part of the screen's own template.
    auto* banner =
        panel->gameObject()->GetComponentInChildren<Tintwork::UI::ChristmasActivityBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->window(), panel);
    ASSERT_EQ(banner->items().size(), 1u);
    EXPECT_FALSE(banner->isShow());
    // The resting place is read from the strip and not fixed in the test. Positive means off to
    // the side, as 0 is the place when fully out, and the strip has to come back to exactly this
    // value.
    const float hidden = banner->panelX();
    EXPECT_GT(hidden, 0);

    Tintwork::PaintCollectionNewItemArgs item;
    item.configID = "day_a";
    item.collectedItemName = "gift";
    // 324 is the middle of the 648 pixel wide screen, so the item has a visible way to travel to
    // its slot.
    item.itemScreenPos = {324, 600};
    GameResponse::Paint::onPaintCollectionNewItem.Raise(item);
    // The list grows while the event is handled, before the strip moves; the frames after this are
    // just the animation catching up.
    ASSERT_EQ(banner->items().size(), 2u);
    EXPECT_EQ(banner->items()[0].Get()->rewardId, "gift");
    EXPECT_EQ(banner->items()[1].Get()->rewardId, "bell");
    // 42 frames are 0.7 s, enough for the strip to be fully out. The next 20 frames show the item
    // switched on, and 90 more cover its landing and the way back.
    Frames(42);  // the strip returns to its start and slides out
    EXPECT_TRUE(banner->isShow());
    EXPECT_FLOAT_EQ(banner->panelX(), 0);
    EXPECT_TRUE(engine::Screenshot::CaptureToPng(
        (testing_support::ShotsDir() / "paint_seasonal_strip.png").string()));
    Frames(20);
    EXPECT_TRUE(banner->items()[0].Get()->gameObject()->activeSelf());
    Frames(90);  // the item lands and the strip slides back
    EXPECT_FALSE(banner->isShow());
    EXPECT_FLOAT_EQ(banner->panelX(), hidden);
    // The item has to end in slot 0 and not where its flight stopped; the small tolerance allows
    // for rounding in the animation.
    EXPECT_NEAR(banner->items()[0].Get()->transform()->localPosition().x, banner->SlotPosition(0).x,
                0.01f);

    // A hidden painting screen takes no more items.
    UIManager::Instance()->HideWindow<PanelGame>(false);
    Frames(2);
    GameResponse::Paint::onPaintCollectionNewItem.Raise(item);
    EXPECT_EQ(banner->items().size(), 2u);
}

}  // namespace
