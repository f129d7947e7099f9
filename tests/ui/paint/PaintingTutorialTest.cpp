// The tutorial on the painting screen: which step shows when, where its pointer goes, what
// dismisses it, and the tutorial overlay itself, over the real window templates, a picture of
// a few colours and a stand-in for the painting engine's area positions. Writes a screenshot
// of each step (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PaintScreenTestSupport.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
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
#include "engine/ui/UIText.h"
#include "game/GuideManager.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/painting/PaintUtil.h"
#include "platform/AdManager.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"
#include "support/FakeAdBridge.h"
#include "support/ShotsFolder.h"
#include "support/TempFolder.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/PaintScreenTemplates.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/Panel_Guide.h"
#include "ui/paint/PopVideoController_New.h"

namespace {

using Game::UI::PanelGame;
using Game::UI::UIManager;
using Guide::GuideStepEnum;
using Tintwork::GameResponse;
using Tintwork::GuideManager;
using Tintwork::UI::Panel_Guide;

// Drives the tutorial from outside, by opening the painting screen over a Picture, raising paint
// events, pressing buttons and stepping frames, then reads the shown step from GuideManager and
// the window from UIManager. Picture answers both as the painting's data and as the source of area
// positions, so the pointer's expected place follows from an area id. The fixture and PaintUtil
// keep plain pointers to a Picture that is local to the test, so it has to live as long as the
// screen is shown. Which steps are done is kept in the GuideManager singleton and carries over
// between tests, so a test calls StepsToCome before it opens anything.
constexpr GuideStepEnum kSteps[] = {
    GuideStepEnum::fristEnterGame, GuideStepEnum::paintOneRoom, GuideStepEnum::completePaintOneRoom,
    GuideStepEnum::FinishPaint,    GuideStepEnum::useHelp,      GuideStepEnum::usePaintPot,
};

// A picture of colours given by their areas' pixel counts; area ids count up from 1 across
// the colours. Every area has a centre on screen at (100 + 10 * id, 600).
class Picture final : public Tintwork::IPaintRuntimeData,
                      public Tintwork::IPaintRoomPositionSource {
public:
    // Takes one inner list per colour and one number per area. {{5, 40, 40, 12}, {90, 3}} gives
    // colour 1 the areas 1 to 4 and colour 2 the areas 5 and 6.
    explicit Picture(const std::vector<std::vector<int>>& colours) {
        int id = 0;
        data.width = 1000;
        data.height = 1000;
        for (size_t g = 0; g < colours.size(); ++g) {
            auto group = std::make_shared<Tintwork::RuntimeRoomGroup>(
                static_cast<int>(g + 1), engine::Color(0.2f + 0.2f * g, 0.6f, 0.8f - 0.2f * g, 1));
            for (int pixels : colours[g]) {
                ++id;
                auto room = std::make_shared<Tintwork::RuntimeRoom>(id, group->color);
                // The same room object goes into both lists. Paint later removes it from
                // remainRooms alone, so allRooms keeps the colour's full count, which the test of
                // 30 and 31 areas depends on.
                group->allRooms.push_back(room);
                group->remainRooms.push_back(room);
                auto area = std::make_shared<Tintwork::Room>();
                area->roomID = id;
                area->groupID = group->groupID;
                // The size of an area is just the number of its cells. The cells all hold index 0,
                // so the areas have no shape or place of their own; the centre set next is what
                // tells them apart on screen.
                area->grids.assign(static_cast<size_t>(pixels), 0);
                // With a width of 1000, index id is column id of row 0 as long as ids stay below
                // 1000. GridPosToScreenPos then gets the id back as its column.
                area->centerGrid = id;  // grid (id, 0)
                data.rooms.push_back(area);
            }
            groups.push_back(group);
        }
        // Runs once, after the last area has been added, so that it works on the complete list of
        // rooms.
        data.ProcessData();
    }
    // Area 2 is at (120, 600) and area 5 at (150, 600). Tests compare the pointer with this
    // instead of repeating the numbers.
    static engine::Vector2 ScreenOf(int id) { return {100.0f + 10.0f * id, 600.0f}; }

    // Paints the area: it leaves its colour's remaining list.
    void Paint(int id) {
        // The caller gives just the area id, so all groups are searched. An id that is unknown or
        // already painted changes nothing, and a group that runs empty stays in the list.
        for (auto& g : groups) {
            std::erase_if(g->remainRooms, [id](const auto& r) { return r->roomID == id; });
        }
    }

    std::shared_ptr<const Tintwork::RuntimeRoomList> GetRemainRooms(bool) const override {
        // Builds a new list on each call, so a list handed out earlier does not shrink when Paint
        // runs.
        auto all = std::make_shared<Tintwork::RuntimeRoomList>();
        for (const auto& g : groups) {
            all->insert(all->end(), g->remainRooms.begin(), g->remainRooms.end());
        }
        return all;
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetRemainGroups(bool) const override {
        // Returns all the groups, even one with no areas left. The list is a copy but the group
        // objects are shared, so a reader that keeps it still sees later calls of Paint.
        return std::make_shared<Tintwork::RuntimeRoomGroupList>(groups);
    }
    std::shared_ptr<const Tintwork::RuntimeRoomList> GetFinishedRooms(bool) const override {
        // Painted areas are not reported here: they just drop out of the remaining lists. A test
        // that needs finished colours cannot use this class for them.
        return std::make_shared<Tintwork::RuntimeRoomList>();
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetFinishedGroups(bool) const override {
        return std::make_shared<Tintwork::RuntimeRoomGroupList>();
    }
    float CalculateTotalPaintProgress() const override { return 0; }

    const Tintwork::PaintTextureData* GetCurrentPaintTextureData() const override { return &data; }
    engine::Vector3 GridPosToWorldPos(int, int) const override { return {}; }
    // Ignores the row, because the centres all lie in row 0, and treats the column as the area id.
    engine::Vector2 GridPosToScreenPos(int gx, int) const override { return ScreenOf(gx); }

    Tintwork::PaintTextureData data;
    Tintwork::RuntimeRoomGroupList groups;
};

class PaintingTutorialTest : public paint_screen_tests::PaintScreenTest {
protected:
    void SetUp() override {
        PaintScreenTest::SetUp();
        // The fake bridge is installed before AdManager is first asked for here, and both come
        // before the window manager, so the screen's ad code finds them in place.
        m_ads = testing_support::FakeAdBridge::Install();
        Tintwork::AdManager::Instance();
        UIManager::Instance();
        Tintwork::UIResponse::_gamePic = "animal_01";
    }
    void TearDown() override {
        // The test body has returned by now and its local Picture is gone. The source is cleared
        // first, so that neither hiding the step nor the base teardown can ask a dead object for
        // positions.
        Tintwork::PaintUtil::SetSource(nullptr);
        GuideManager::Instance().HideCurGuideView(false);
        PaintScreenTest::TearDown();
        Tintwork::UIResponse::_gamePic.clear();
    }

    // Every step done but the ones listed.
    static void StepsToCome(const std::vector<GuideStepEnum>& open) {
        GuideManager& guide = GuideManager::Instance();
        // Takes down a step that is still showing before the flags are rewritten, so that the test
        // starts with none shown.
        guide.HideCurGuideView(false);
        for (GuideStepEnum s : kSteps) {
            // The flag is true for a step that is not in the list. StepsToCome({usePaintPot})
            // marks the other five as done, and an empty list marks all six, which is a player who
            // has seen everything.
            guide.SetGuideStatus(s, std::find(open.begin(), open.end(), s) == open.end());
        }
    }

    void Open(Picture& picture) {
        // Set before the window is shown, because showing it can already bring a step whose
        // pointer needs an area's position.
        Tintwork::PaintUtil::SetSource(&picture);
        m_picture = &picture;
        auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
        // Hands over the interface pointer and not a Picture pointer. Picture has two bases, so
        // the cast also makes clear which one the panel is given.
        data->Set(PanelGame::kRuntimeDataKey, static_cast<Tintwork::IPaintRuntimeData*>(&picture));
        m_panel = UIManager::Instance()->ShowWindow<PanelGame>(data);
        // A fatal assertion in a helper ends the helper and not the test that called it. After
        // such a failure the test body goes on with a null m_panel.
        ASSERT_NE(m_panel, nullptr);
        Frames(3);
    }
    void Fill(int id, Tintwork::PaintResultType result) {
        // The area is taken out before the event is raised, so listeners count what is left after
        // the fill. Other results leave the picture as it was: a wrong fill of area 4 keeps area 4
        // to be painted.
        if (result == Tintwork::PaintResultType::Success) {
            m_picture->Paint(id);
        }
        Tintwork::PaintRoomArgs a;
        a.result = result;
        a.runtimeData = m_picture;
        GameResponse::Paint::onPaintRoom.Raise(a);
        Frames(1);
    }
    static GuideStepEnum Shown() { return GuideManager::Instance().GetCurType(); }
    static Panel_Guide* Overlay() {
        return UIManager::Instance()->GetWindow<Panel_Guide>(false, false);
    }
    static engine::Vector2 OnScreen(engine::Transform* t) {
        // Goes through the UI camera, so that an overlay element and a point from
        // Picture::ScreenOf can be compared in the same screen pixels.
        auto* camera =
            UIManager::Instance()->uiCamera()->gameObject()->GetComponent<engine::Camera>();
        return engine::RectTransform::WorldToScreenPoint(camera, t->position());
    }
    static void Shot(const std::string& name) {
        // The order matters: clear, draw one frame over the cleared target, then capture. That
        // frame also moves time on, so a Shot counts as one frame wherever a test adds up a delay.
        engine::GL::Clear(true, true, Game::UI::UILook::GetColor("background"));
        Frames(1);
        engine::Screenshot::CaptureToPng((testing_support::ShotsDir() / (name + ".png")).string());
    }
    std::vector<std::string> SentTypes() const {
        std::vector<std::string> types;
        for (const auto& e : m_analytics.Of("new_guide")) {
            // An event without a type becomes "?" instead of being left out, so a comparison with
            // the expected list fails on it.
            types.push_back(e.Text("event_type").value_or("?"));
        }
        return types;
    }

    testing_support::AnalyticsRecorder m_analytics;
    testing_support::FakeAdBridge* m_ads = nullptr;
    PanelGame* m_panel = nullptr;
    Picture* m_picture = nullptr;
};

TEST_F(PaintingTutorialTest, ANewPlayersFirstPaintingWelcomesThenPointsAtTheLargestArea) {
    StepsToCome({std::begin(kSteps), std::end(kSteps)});
    // Colour 1: areas 1..4; areas 2 and 3 are the largest, 2 is found first.
    Picture picture({{5, 40, 40, 12}, {90, 3}});
    // Area 5, with 90 pixels, is the largest in the picture but belongs to colour 2. Pointing at
    // area 2 therefore shows that the search stays within the first colour, and that of the two
    // areas with 40 pixels the earlier one wins.
    Open(picture);
    ASSERT_EQ(Shown(), GuideStepEnum::fristEnterGame);
    Panel_Guide* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->IsShown());
    // The welcome: a background to tap, the tap hint, no pointer, a panel 140 taller than
    // its text.
    ASSERT_NE(overlay->background(), nullptr);
    EXPECT_TRUE(overlay->background()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(overlay->tapHint()->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->fingerHolder()->gameObject()->activeSelf());
    const float h = overlay->explanation()->preferredHeight();
    // Without this check an unmeasured text of height 0 would still satisfy the sum on the next
    // line.
    EXPECT_GT(h, 40);
    EXPECT_FLOAT_EQ(overlay->textPanel()->sizeDelta().y, h + 140);
    EXPECT_FLOAT_EQ(overlay->textPanel()->anchoredPosition().y, -264);
    Shot("guide_1_welcome");

    // A tap anywhere continues to the first colour's largest area.
    overlay->background()->Press();
    Frames(2);
    ASSERT_EQ(Shown(), GuideStepEnum::paintOneRoom);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_FALSE(overlay->background()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(overlay->tapHint()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->textPanel()->sizeDelta().y,
                    overlay->explanation()->preferredHeight() + 80);
    ASSERT_TRUE(overlay->fingerHolder()->gameObject()->activeInHierarchy());
    const engine::Vector2 at = OnScreen(overlay->fingerHolder());
    // Area 2 is expected at (120, 600); one pixel of tolerance absorbs the way through world space
    // and back.
    EXPECT_NEAR(at.x, Picture::ScreenOf(2).x, 1.0f);
    EXPECT_NEAR(at.y, Picture::ScreenOf(2).y, 1.0f);
    // A target in the left half has the pointer come from the right, so it stays on screen.
    EXPECT_FLOAT_EQ(overlay->finger()->localScale().x, -1);
    // The pointer bobs over the area.
    const float y0 = overlay->finger()->localPosition().y;
    // 12 frames are 0.2 s. The check asks just for a lower position, so the height and speed of
    // the bobbing can change without breaking it.
    Frames(12);
    EXPECT_LT(overlay->finger()->localPosition().y, y0);
    Shot("guide_2_paint_one");

    // A wrong fill hides the step without the praise; the step stays done.
    Fill(1, Tintwork::PaintResultType::WrongColor);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    EXPECT_TRUE(GuideManager::Instance().GetGuideStatus(GuideStepEnum::paintOneRoom));

    // The first correct fill brings the praise with its celebration; a tap on the selected
    // swatch completes it.
    Fill(2, Tintwork::PaintResultType::Success);
    ASSERT_EQ(Shown(), GuideStepEnum::completePaintOneRoom);
    EXPECT_TRUE(overlay->celebration()->gameObject()->activeSelf());
    Frames(40);
    Shot("guide_3_complete_one");
    // Selects the swatch that is selected already. The praise ends on this call too, not just on a
    // change of colour.
    m_panel->SelectItem(m_panel->selectedItem());
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    Frames(2);
    EXPECT_FALSE(overlay->IsShown());
    // A second correct fill shows nothing new.
    Fill(3, Tintwork::PaintResultType::Success);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    // Compares the whole list, so an event sent twice, or one sent by the second correct fill,
    // fails here.
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"enter", "tap1", "tap2"}));
}

TEST_F(PaintingTutorialTest, APlayerWhoIsNotNewSeesNoStep) {
    StepsToCome({});
    Picture picture({{5, 40}, {9}});
    Open(picture);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    Fill(2, Tintwork::PaintResultType::Success);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(PaintingTutorialTest, ThePotStepComesThirtySecondsAfterShowForAColourOfMoreThanThirtyAreas) {
    const struct {
        int areas;
        bool shown;
    } cases[] = {{31, true}, {30, false}};
    // The two cases lie on either side of the limit: 31 areas bring the step, while exactly 30 do
    // not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areas);
        StepsToCome({GuideStepEnum::usePaintPot});
        Picture picture({std::vector<int>(static_cast<size_t>(c.areas), 10), {4, 4}});
        Open(picture);
        // Choosing colours during the first 30 s never brings the step.
        m_panel->SelectItem(m_panel->items()[1]);
        // Ends on colour 1 again, since its number of areas is the one under test; colour 2 has
        // just two areas and would not qualify.
        m_panel->SelectItem(m_panel->items()[0]);
        // 285 frames of 0.1 s are 28.5 s, still short of the 30 s. The 20 frames after the check
        // bring the total to about 30.5 s, just past it.
        Frames(285, 0.1f);
        EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
        Frames(20, 0.1f);
        EXPECT_EQ(Shown(), c.shown ? GuideStepEnum::usePaintPot : GuideStepEnum::inVaild);
        EXPECT_EQ(GuideManager::Instance().GetGuideStatus(GuideStepEnum::usePaintPot), c.shown);
        if (c.shown) {
            Panel_Guide* overlay = Overlay();
            ASSERT_NE(overlay, nullptr);
            const engine::Vector2 pointer = OnScreen(overlay->fingerHolder());
            // The expected place is read from the pot's own icon, so moving the button in the
            // template does not break the test.
            const engine::Vector2 pot =
                OnScreen(m_panel->m_PopVideoController->useIcon->transform());
            EXPECT_NEAR(pointer.x, pot.x, 1.0f);
            EXPECT_NEAR(pointer.y, pot.y, 1.0f);
            EXPECT_FLOAT_EQ(overlay->finger()->localScale().x, 1);
            Frames(30);
            Shot("guide_4_paint_pot");
            // Using the pot completes the step.
            Tintwork::PopVideoCountChangedArgs count;
            count.count_new = 2;
            GameResponse::Data::onPopVideoCountChanged.Raise(count);
            std::vector<Tintwork::SpecialPaintType> modes;
            const auto use = Tintwork::UIResponse_KW::onPopVideoClick.Add(
                [&modes](Tintwork::PopVideoClickArgs& a) { modes.push_back(a.specialPaintType); });
            m_panel->m_PopVideoController->useBtn->Press();
            Tintwork::UIResponse_KW::onPopVideoClick.Remove(use);
            // Two pots are in hand, so a press could also arm the ordinary bucket. The guide mode
            // is expected because the tutorial step goes first.
            EXPECT_EQ(modes, std::vector<Tintwork::SpecialPaintType>{
                                 Tintwork::SpecialPaintType::bucket_guide});
            EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
        }
        // The window is hidden before this round's Picture goes out of scope, as the screen was
        // given a plain pointer to it.
        UIManager::Instance()->HideWindow<PanelGame>(false);
        Frames(2);
    }
}

TEST_F(PaintingTutorialTest, AWrongFillDuringTheHintReminderKeepsItAndTheShownStep) {
    StepsToCome({GuideStepEnum::completePaintOneRoom, GuideStepEnum::useHelp});
    Picture picture({{10, 10}, {10, 10, 10}});
    Open(picture);
    GuideManager& guide = GuideManager::Instance();
    // Colour 1 opens with both its areas, 1 and 2, still to paint, which is one too many for the
    // reminder.
    EXPECT_FALSE(guide.CheckIsWaitUseHelp());
    // One area left of the colour: the reminder starts, beside the praise.
    Fill(1, Tintwork::PaintResultType::Success);
    ASSERT_EQ(Shown(), GuideStepEnum::completePaintOneRoom);
    ASSERT_TRUE(guide.CheckIsWaitUseHelp());
    // Area 4 belongs to colour 2 (areas 3 to 5), so it is a wrong area while colour 1 is selected.
    Fill(4, Tintwork::PaintResultType::WrongColor);
    EXPECT_TRUE(guide.CheckIsWaitUseHelp());
    EXPECT_EQ(Shown(), GuideStepEnum::completePaintOneRoom);

    // Without a reminder a wrong fill hides the step.
    guide.StopTimerGuideUseHelp();
    Fill(4, Tintwork::PaintResultType::WrongColor);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);

    // Choosing the colour again restarts the reminder; after 10 s it points at the hint.
    m_panel->SelectItem(m_panel->selectedItem());
    // Colour 1 still has just area 2 left, because the wrong fills removed nothing, so selecting
    // it meets the reminder's condition again.
    ASSERT_TRUE(guide.CheckIsWaitUseHelp());
    // 105 frames of 0.1 s are 10.5 s, just past the 10 s wait.
    Frames(105, 0.1f);
    ASSERT_EQ(Shown(), GuideStepEnum::useHelp);
    Frames(30);
    Shot("guide_5_use_hint");
    // While the step shows the hint is free; using it completes the step.
    std::vector<bool> inGuide;
    const auto hint = Tintwork::UIResponse::onClickHelpGame.Add(
        [&inGuide](Tintwork::ClickHelpGameArgs& a) { inGuide.push_back(a.inGuide); });
    m_panel->m_helpTool->Press();
    Tintwork::UIResponse::onClickHelpGame.Remove(hint);
    EXPECT_EQ(inGuide, std::vector<bool>{true});
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    EXPECT_FALSE(guide.CheckUseHelp());
}

TEST_F(PaintingTutorialTest, TheOverlayPlacesItsPanelPerStepAndHidesThePraiseAfterThreeSeconds) {
    StepsToCome({});
    GuideManager& guide = GuideManager::Instance();
    int completed = 0;
    // Calls the manager directly, without a painting screen and with all steps marked as done. The
    // step shows all the same, so the done flags do not hold back a direct call.
    guide.ShowGuideView(GuideStepEnum::FinishPaint, engine::Vector3{}, [&] { ++completed; });
    Panel_Guide* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->textPanel()->anchoredPosition().y, -334);
    EXPECT_FALSE(overlay->fingerHolder()->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->background()->gameObject()->activeSelf());
    Frames(30);
    Shot("guide_6_finish_paint");
    // Shown again before the wait ends: the 3 s start again.
    Frames(100);
    guide.ShowGuideView(GuideStepEnum::FinishPaint, engine::Vector3{}, [&] { ++completed; });
    // 3 s are 180 frames. By the end of this wait more than 280 have passed since the first show
    // but 150 since the second, so the step still shows only if the wait was restarted. The 40
    // frames that follow make 190 and end it.
    Frames(150);
    EXPECT_EQ(Shown(), GuideStepEnum::FinishPaint);
    EXPECT_EQ(completed, 0);
    Frames(40);
    EXPECT_EQ(Shown(), GuideStepEnum::inVaild);
    // One call for two shows: the callback given first was replaced by the second and does not run
    // as well.
    EXPECT_EQ(completed, 1);

    // A pointer step, then one without: the pointer hides and its bobbing stops.
    guide.ShowGuideView(GuideStepEnum::useHelp, engine::Vector3{100, 100, 0}, nullptr);
    Frames(5);
    EXPECT_TRUE(overlay->fingerHolder()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->textPanel()->anchoredPosition().y, -264);
    // The zero position is what leaves the pointer out here. The same step has a pointer in the
    // first test, where it is given an area's place.
    guide.ShowGuideView(GuideStepEnum::paintOneRoom, engine::Vector3{}, nullptr);
    Frames(2);
    EXPECT_FALSE(overlay->fingerHolder()->gameObject()->activeSelf());
    const float y = overlay->finger()->localPosition().y;
    Frames(10);
    EXPECT_FLOAT_EQ(overlay->finger()->localPosition().y, y);
}

}  // namespace
