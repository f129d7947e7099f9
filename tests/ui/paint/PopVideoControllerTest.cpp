// The paint-pot control on the painting screen: when it shows, the video offer's count-down,
// and what hides the offer, over the real window template and a scripted ad host.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PaintScreenTestSupport.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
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
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/AdManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdBridge.h"
#include "support/TempFolder.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/PaintScreenTemplates.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/PopVideoController_New.h"

namespace {

using Game::UI::PanelGame;
using Game::UI::PopVideoController_New;
using Game::UI::UIManager;
using Tintwork::GameResponse;
using Tintwork::PopVideoHideReason;
using Tintwork::SpecialPaintType;

// One colour of two areas, nothing painted.
class OneColour final : public Tintwork::IPaintRuntimeData {
public:
    // Areas 1 and 2 go into both lists of the group, in the group's own colour, so the picture has
    // two areas in total and two still to paint.
    OneColour() {
        group = std::make_shared<Tintwork::RuntimeRoomGroup>(1, engine::Color(0.9f, 0.3f, 0.3f, 1));
        for (int i = 1; i <= 2; ++i) {
            auto room = std::make_shared<Tintwork::RuntimeRoom>(i, group->color);
            group->allRooms.push_back(room);
            group->remainRooms.push_back(room);
        }
    }
    // The flag makes no difference in this class. A new list is built on each call, so a list kept
    // by a caller does not follow later changes to remainRooms.
    std::shared_ptr<const Tintwork::RuntimeRoomList> GetRemainRooms(bool) const override {
        return std::make_shared<Tintwork::RuntimeRoomList>(group->remainRooms);
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetRemainGroups(bool) const override {
        return std::make_shared<Tintwork::RuntimeRoomGroupList>(1, group);
    }
    // The answer is an empty list and not null, so a caller can loop over it as it would over a
    // filled one.
    std::shared_ptr<const Tintwork::RuntimeRoomList> GetFinishedRooms(bool) const override {
        return std::make_shared<Tintwork::RuntimeRoomList>();
    }
    std::shared_ptr<const Tintwork::RuntimeRoomGroupList> GetFinishedGroups(bool) const override {
        return std::make_shared<Tintwork::RuntimeRoomGroupList>();
    }
    float CalculateTotalPaintProgress() const override { return 0; }
    Tintwork::RuntimeRoomGroupPtr group;
};

// Each test opens the painting window and then drives the pot control by raising the game's
// events, while the fake bridge decides whether a video is ready.
class PopVideoControllerTest : public paint_screen_tests::PaintScreenTest {
protected:
    void SetUp() override {
        PaintScreenTest::SetUp();
        // The cooldown is static and would carry over from one test to the next, so it is set here
        // and put back to -1 in TearDown.
        Tintwork::AdManager::CooldownTime_Video = -1;
        // The fake goes in before this fixture asks for the ad manager, so that the manager works
        // with the fake from there on.
        m_ads = testing_support::FakeAdBridge::Install();
        Tintwork::AdManager::Instance();
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->transform()->SetParent(root->transform(), false);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The event outlives the fixture and the handler holds this, so the id is kept for
        // TearDown. A handler left behind would write into a destroyed hides.
        m_hides = Tintwork::UIResponse_KW::onPopVideoHide.Add(
            [this](Tintwork::PopVideoHideArgs& a) { hides.push_back(a.reason); });
    }
    void TearDown() override {
        Tintwork::UIResponse_KW::onPopVideoHide.Remove(m_hides);
        Tintwork::AdManager::CooldownTime_Video = -1;
        PaintScreenTest::TearDown();
    }

    // Null means the window did not open or has no pot controller, so tests assert on the result
    // before using it.
    PopVideoController_New* Open() {
        auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
        // The cast hands Set the interface pointer type and not OneColour*. It points into m_data,
        // which the fixture owns, so the window must not use it after the test.
        data->Set(PanelGame::kRuntimeDataKey, static_cast<Tintwork::IPaintRuntimeData*>(&m_data));
        m_panel = UIManager::Instance()->ShowWindow<PanelGame>(data);
        Frames(3);
        return m_panel != nullptr ? m_panel->m_PopVideoController.Get() : nullptr;
    }
    static void Count(int n) {
        Tintwork::PopVideoCountChangedArgs a;
        a.count_new = n;
        GameResponse::Data::onPopVideoCountChanged.Raise(a);
    }
    static void Mode(SpecialPaintType m) {
        Tintwork::PopVideoPaintStatusArgs a;
        a.status = m;
        GameResponse::Paint::onPopVideoPaintStatusChanged.Raise(a);
    }
    static void Guide(::Guide::GuideStepEnum step) {
        Tintwork::CurGuideArgs a;
        a.curType = step;
        Tintwork::UIResponse::OnCurGuideChange.Raise(a);
    }
    // The time in keep is spent only while the count-down runs. With startCounting false the offer
    // stays until a correct fill starts it.
    static void Offer(float keep, bool startCounting) {
        Tintwork::ADAwardHintShowArgs a;
        a.keepTime = keep;
        a.isStartCountTime = startCounting;
        GameResponse::Paint::onADAwardHintShow.Raise(a);
    }
    // Only the event is raised: m_data is not changed, so both its areas stay unpainted however
    // often this is called.
    void CorrectFill() {
        Tintwork::PaintRoomArgs a;
        a.result = Tintwork::PaintResultType::Success;
        a.runtimeData = &m_data;
        GameResponse::Paint::onPaintRoom.Raise(a);
    }
    // Changing the flag alone notifies nobody, so the manager is told to look at once, and one
    // frame follows before the test reads the control.
    static void Availability(bool ready, testing_support::FakeAdBridge* ads) {
        ads->videoReady = ready;
        Tintwork::AdManager::CheckVideoStateNow();
        Frames(1);
    }

    testing_support::FakeAdBridge* m_ads = nullptr;
    OneColour m_data;
    PanelGame* m_panel = nullptr;
    // Reasons in the order they were raised. Tests compare the whole list, so a second hide or a
    // missing one fails as well as a wrong reason.
    std::vector<PopVideoHideReason> hides;
    engine::HandlerId m_hides = 0;
};

// The rows share one fixture, so each sets every input again, the false and zero ones too.
// Otherwise the guide step of row five would still be on in row six.
TEST_F(PopVideoControllerTest, TheControlShowsOnceItsTutorialIsDoneAndThereIsSomethingToOffer) {
    const struct {
        const char* what;
        bool stepDone;
        bool guide;
        bool armed;
        int count;
        bool offer;
        bool video;
        bool shown;
        bool badge;
    } cases[] = {
        {"pots but the tutorial step not done", false, false, false, 3, false, true, false, true},
        {"nothing to offer", true, false, false, 0, false, true, false, false},
        {"pots left", true, false, false, 2, false, true, true, true},
        {"armed with none left", true, false, true, 0, false, true, true, false},
        {"during the pot step: no badge", true, true, false, 2, false, true, true, false},
        {"an offer that can be shown", true, false, false, 0, true, true, true, false},
        {"an offer without a video", true, false, false, 0, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, c.stepDone);
        m_ads->videoReady = c.video;
        PopVideoController_New* pot = Open();
        ASSERT_NE(pot, nullptr);
        Availability(c.video, m_ads);
        Count(c.count);
        Mode(c.armed ? SpecialPaintType::bucket : SpecialPaintType::none);
        // A row outside the pot step still raises the event, which takes back a step left by the
        // row before.
        Guide(c.guide ? ::Guide::GuideStepEnum::usePaintPot : ::Guide::GuideStepEnum::inVaild);
        if (c.offer) {
            Offer(5, false);
        }
        EXPECT_EQ(pot->rootObj->activeSelf(), c.shown);
        // activeSelf is an object's own flag, whatever its parents are. That is why the first row
        // can expect the badge on while the control around it is hidden.
        EXPECT_EQ(pot->countBg->activeSelf(), c.badge);
        // Only the sixth row gives true here. The seventh has an offer but no video, and with a
        // count of 0 and nothing armed the control stays hidden too.
        EXPECT_EQ(pot->IsAdBtnShown(), c.offer && c.video && !c.guide);
        // The window is closed so that the next row opens it afresh, without the offer this row
        // may have left on screen.
        UIManager::Instance()->HideWindow<PanelGame>(false);
        Frames(2);
    }
}

// An offer of 2 seconds is held still for 60 frames, started by one fill, and must then end on
// time although a second fill arrives half way.
TEST_F(PopVideoControllerTest, AnOfferThatDidNotCountWaitsForTheNextCorrectFill) {
    Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, true);
    PopVideoController_New* pot = Open();
    ASSERT_NE(pot, nullptr);
    Offer(2, false);
    ASSERT_TRUE(pot->IsAdBtnShown());
    // The count-down shows as aniRoot moving down, so its height tells whether time is being
    // spent: equal to start while waiting, lower once counting.
    const float start = pot->aniRoot->localPosition().y;
    Frames(60);
    EXPECT_FALSE(pot->IsCountingDown());
    EXPECT_FLOAT_EQ(pot->aniRoot->localPosition().y, start);

    CorrectFill();
    EXPECT_TRUE(pot->IsCountingDown());
    Frames(60);  // half way
    const char* dir = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    if (dir != nullptr) {
        // No camera clears the screen here: clear it, then draw one frame.
        engine::GL::Clear(true, true, Game::UI::UILook::GetColor("background"));
        Frames(1);
        engine::Screenshot::CaptureToPng(std::string(dir) + "/painting_pot_offer.png");
    }
    // Read after the optional capture, whose extra frame also moves the offer, so the later
    // comparison holds with or without it.
    const float halfway = pot->aniRoot->localPosition().y;
    EXPECT_LT(halfway, start);
    // Another correct fill does not start it again.
    CorrectFill();
    Frames(1);
    // A restarted count-down would put the offer back near its start, above halfway.
    EXPECT_LE(pot->aniRoot->localPosition().y, halfway);
    EXPECT_TRUE(hides.empty());
    // With 60 frames as half the time, the offer ends at 120, and this brings the count to at
    // least 131. Had the second fill restarted it, it would last until about 180 and still be
    // showing.
    Frames(70);
    EXPECT_FALSE(pot->IsAdBtnShown());
    EXPECT_EQ(hides, std::vector<PopVideoHideReason>{PopVideoHideReason::TimeEnd});
}

// Hides the same kind of offer in two ways, and only the loss of the video is reported through
// onPopVideoHide.
TEST_F(PopVideoControllerTest, LosingTheVideoHidesTheOfferWithAReasonAndHidingTheScreenWithNone) {
    Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, true);
    PopVideoController_New* pot = Open();
    ASSERT_NE(pot, nullptr);
    // Ten seconds is far longer than the few frames stepped here, so the time cannot run out and
    // add a TimeEnd.
    Offer(10, true);
    ASSERT_TRUE(pot->IsAdBtnShown());
    Availability(false, m_ads);
    EXPECT_FALSE(pot->IsAdBtnShown());
    EXPECT_EQ(hides, std::vector<PopVideoHideReason>{PopVideoHideReason::VideoInvalid});

    // The first hide is dropped from the list, and the video is made ready again because an offer
    // without one is not shown.
    hides.clear();
    Availability(true, m_ads);
    Offer(10, true);
    ASSERT_TRUE(pot->IsAdBtnShown());
    UIManager::Instance()->HideWindow<PanelGame>(false);
    Frames(2);
    EXPECT_FALSE(pot->IsAdBtnShown());
    EXPECT_TRUE(hides.empty());
}

// One button has three outcomes here: nothing with no pots and no offer, the ad click with an
// offer showing, and a request for the pot when some are left.
TEST_F(PopVideoControllerTest, ThePotButtonWithNoneLeftOpensTheVisibleOffer) {
    Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, true);
    int offers = 0;
    const auto ad = Tintwork::UIResponse_KW::onPopVideoAdClick.Add(
        [&offers](Tintwork::PopVideoClickAdArgs&) { ++offers; });
    std::vector<SpecialPaintType> requests;
    const auto use = Tintwork::UIResponse_KW::onPopVideoClick.Add(
        [&requests](Tintwork::PopVideoClickArgs& a) { requests.push_back(a.specialPaintType); });
    PopVideoController_New* pot = Open();
    ASSERT_NE(pot, nullptr);
    Count(0);
    pot->useBtn->Press();  // no offer on screen: nothing
    EXPECT_EQ(offers, 0);
    Offer(10, true);
    pot->useBtn->Press();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(pot->IsAdBtnShown());
    EXPECT_EQ(hides, std::vector<PopVideoHideReason>{PopVideoHideReason::BtnClick});
    Count(2);
    pot->useBtn->Press();
    // One entry in all also proves that the two presses made with a count of 0 asked for no pot.
    EXPECT_EQ(requests, std::vector<SpecialPaintType>{SpecialPaintType::bucket});
    // The handlers refer to locals of this test, which the static events would otherwise still
    // call after it ends.
    Tintwork::UIResponse_KW::onPopVideoAdClick.Remove(ad);
    Tintwork::UIResponse_KW::onPopVideoClick.Remove(use);
}

}  // namespace
