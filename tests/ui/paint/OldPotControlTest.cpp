// The older paint-pot button inside a small window of its own: when it may show and hide, its
// scale in and out with the taps it takes, the timer, and the bar's frame animation over the
// time count, on a stepped clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/common/GamePrefs.h"
#include "support/TempFolder.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/WindowTestSupport.h"
#include "ui/paint/PaintScreenTemplates.h"
#include "ui/paint/PopVideoController.h"

namespace {

using Game::UI::FrameAnimationPlayer;
using Game::UI::PopVideoController;

// A plain window whose template carries the control (tests/fixtures/ui/.../OldPotHost.json).
class OldPotHost : public window_tests::LoggingWindow {};

// A null texture is enough because the tests tell sprites apart by pointer. Each call makes a new
// sprite, so two calls with one name still give two different sprites.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    return engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, {}, name);
}

class OldPotControlTest : public window_tests::WindowTest {
protected:
    // The preferences move to the test's folder before the flag is written, so the flag lands
    // there. It is set to true because Show is refused while it is false; the test of that refusal
    // clears it itself.
    void SetUp() override {
        WindowTest::SetUp();
        engine::PlayerPrefs::UseFolder(m_prefs.Path());
        Game::UI::PaintScreenTemplates::Register();
        Game::UI::UIWindowRegistry::Register<OldPotHost>("UI/Prefabs/_Test/OldPotHost");
        Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, true);
    }
    // The base class tears down first, while the preferences still point at the test's folder. The
    // fixture's folder member outlives this method.
    void TearDown() override {
        WindowTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
    }

    // Shows the host window and gives the control its sprites and handlers.
    PopVideoController* Open() {
        m_host = Manager()->ShowWindow<OldPotHost>(false);
        if (m_host == nullptr) {
            return nullptr;
        }
        // The control is already inactive here, since initialising the window hides it, so the
        // search has to take in inactive objects too.
        PopVideoController* pot = m_host->GetComponentInChildren<PopVideoController>(true);
        if (pot == nullptr) {
            return nullptr;
        }
        Prepare(pot);
        return pot;
    }
    // Shared by Open and by the test that builds a control without a window. The handlers capture
    // the fixture, so the control may call them only while the fixture lives.
    void Prepare(PopVideoController* pot) {
        origin = MakeSprite("origin");
        pot->sprite_icon_origin = origin;
        if (FrameAnimationPlayer* frames = FramesOf(pot)) {
            // Four frames make one pass of the bar's animation, and the step sizes and frame
            // counts expected below are built on that number.
            frames->imgFrames = {MakeSprite("f0"), MakeSprite("f1"), MakeSprite("f2"),
                                 MakeSprite("f3")};
        }
        pot->BtnHandler = [this] { ++taps; };
        pot->TimeEndHandler = [this] { ++timeEnds; };
    }
    // The animation player sits on the same object as the bar. The result is null when the control
    // has no bar.
    static FrameAnimationPlayer* FramesOf(PopVideoController* pot) {
        return pot->ani ? pot->ani->gameObject()->GetComponent<FrameAnimationPlayer>() : nullptr;
    }
    static float Scale(PopVideoController* pot) { return pot->transform()->localScale().x; }
    static float BarY(PopVideoController* pot) { return pot->ani->localPosition().y; }
    static bool Active(PopVideoController* pot) { return pot->gameObject()->activeSelf(); }
    // Whether a press of the control's button reached BtnHandler.
    bool TapReaches(PopVideoController* pot) {
        // Press goes straight to the button without a pointer, and the handler must run inside
        // that call to be counted. A tap that gets through stays in the total, so only the
        // difference is compared.
        const int before = taps;
        pot->gameObject()->GetComponent<engine::Button>()->Press();
        return taps > before;
    }

    engine_test::TempFolder m_prefs;
    OldPotHost* m_host = nullptr;
    std::shared_ptr<engine::Sprite> origin;
    int taps = 0;
    int timeEnds = 0;
};

TEST_F(OldPotControlTest, TheTemplateBindsItsPartsAndTheWindowKeepsItHidden) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->icon->gameObject()->GetName(), "Icon");
    EXPECT_EQ(pot->ani->gameObject()->GetName(), "Bar");
    EXPECT_EQ(pot->ad->GetName(), "Video");
    EXPECT_EQ(pot->Count, 3);
    EXPECT_FLOAT_EQ(pot->timeCount(), 10);
    // The template has no button: the control made its own.
    EXPECT_NE(pot->gameObject()->GetComponent<engine::Button>(), nullptr);
    // Initialising the window hid it, reset and all.
    EXPECT_FALSE(Active(pot));
    // 24 is the bar's height at rest. A full run takes it down to -100, a drop of 124.
    EXPECT_FLOAT_EQ(BarY(pot), 24);

    // Hiding the window takes a control shown with the tutorial away too.
    pot->Show(false, {}, true);
    ASSERT_TRUE(Active(pot));
    Manager()->HideWindow<OldPotHost>(false);
    Frames(1);
    EXPECT_FALSE(Active(pot));
    EXPECT_FALSE(pot->isShowWithGuide);
    EXPECT_TRUE(pot->ad->activeSelf());
}

TEST_F(OldPotControlTest, ShowWaitsForThePotStepAndIsRefusedWhenActive) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    int finished = 0;
    // With the preference off, Show does nothing at all: the control stays inactive, the callback
    // does not run and a press has no effect.
    Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, false);
    pot->Show(false, [&] { ++finished; });
    EXPECT_FALSE(Active(pot));
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TapReaches(pot));

    Game::GamePrefs::SetBool(Game::PrefKeys::GuideUsePaintPot, true);
    pot->Show(false, [&] { ++finished; });
    EXPECT_TRUE(Active(pot));
    // A show without animation runs its callback before returning; no frame passes in between.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TapReaches(pot));

    // A second show changes nothing: not the guide flag, not the video mark.
    pot->Show(
        false, [&] { ++finished; }, true);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(pot->isShowWithGuide);
    EXPECT_TRUE(pot->ad->activeSelf());
}

TEST_F(OldPotControlTest, TheVideoMarkShowsUnlessShownWithTheGuide) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    for (const bool withGuide : {false, true}) {
        SCOPED_TRACE(withGuide ? "with the guide" : "without the guide");
        pot->Show(false, {}, withGuide);
        EXPECT_EQ(pot->isShowWithGuide, withGuide);
        EXPECT_EQ(pot->ad->activeSelf(), !withGuide);
        // The hide is forced because an unforced one is refused after a show with the guide. It
        // takes effect at once, so the next turn's Show finds the control inactive and is
        // accepted.
        pot->Hide(true, false);
        EXPECT_TRUE(pot->ad->activeSelf());
    }
    pot->Show(false);
    // Changing the flag on a visible control updates the video mark at once, without another show.
    pot->SetIsShowWithGuide(true);
    EXPECT_FALSE(pot->ad->activeSelf());
    pot->Hide(false, false);  // shown with the guide now: refused
    EXPECT_TRUE(Active(pot));
    pot->SetIsShowWithGuide(false);
    EXPECT_TRUE(pot->ad->activeSelf());
    // The mark goes off here although the guide flag is false, so this call overrides what the
    // flag would give.
    pot->ForceSetAdActive(false);
    EXPECT_FALSE(pot->ad->activeSelf());
}

TEST_F(OldPotControlTest, TheAnimatedShowSwellsAndSettlesAndTakesTapsOnlyAtTheEnd) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    int finished = 0;
    pot->Show(true, [&] { ++finished; });
    ASSERT_TRUE(Active(pot));
    EXPECT_FLOAT_EQ(Scale(pot), 0.1f);
    EXPECT_FALSE(TapReaches(pot));

    // At 0.05 s a frame the swell from 0.1 to 2.0 takes four frames, 0.2 s. The settling to 1.0 is
    // still under way one frame later and done after three.
    const float dt = 0.05f;
    Frames(2, dt);  // half of the swell
    // 1.9 is the distance from 0.1 to 2.0. Two of the four frames are half the time, and the
    // default ease turns that into the share of the distance covered.
    EXPECT_NEAR(Scale(pot), 0.1f + 1.9f * engine::EaseValue(engine::kDefaultEase, 0.5f), 1e-3);
    Frames(2, dt);
    EXPECT_NEAR(Scale(pot), 2.0f, 1e-3);
    EXPECT_FALSE(TapReaches(pot));
    Frames(1, dt);
    EXPECT_GT(Scale(pot), 1.0f);
    EXPECT_LT(Scale(pot), 2.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TapReaches(pot));
    Frames(2, dt);
    EXPECT_FLOAT_EQ(Scale(pot), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TapReaches(pot));
}

TEST_F(OldPotControlTest, HideIsRefusedOnlyWhenNotForcedAndShownWithTheGuide) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    // The table holds every pairing of the two flags; the hide goes through when it is forced or
    // the guide flag is off.
    const struct {
        bool withGuide;
        bool forced;
        bool hidden;
    } cases[] = {
        {false, false, true},
        {false, true, true},
        {true, false, false},
        {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.withGuide ? "with the guide" : "without the guide") +
                     (c.forced ? ", forced" : ""));
        pot->Show(false, {}, c.withGuide);
        int finished = 0;
        pot->Hide(c.forced, false, [&] { ++finished; });
        EXPECT_EQ(Active(pot), !c.hidden);
        EXPECT_EQ(finished, c.hidden ? 1 : 0);
        EXPECT_EQ(TapReaches(pot), !c.hidden);
        // Clears away the control that the refused case left visible, as the next Show would
        // otherwise be ignored. For the other cases it meets a hidden control and does nothing.
        pot->Hide(true, false);
    }
    // Hiding a hidden control runs nothing.
    int finished = 0;
    pot->Hide(true, false, [&] { ++finished; });
    EXPECT_EQ(finished, 0);
}

TEST_F(OldPotControlTest, AForcedHideStopsEverythingAndResetsTheIconAndTheBar) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    pot->Show(false, {}, true);
    pot->OpenTimer();
    pot->PlayAni();
    // 0.75 s is well short of the time count of 10, so the timer and the animation are both still
    // running when the hide comes.
    Frames(3, 0.25f);
    // A different sprite makes the icon's reset visible in the check further down.
    pot->icon->SetSprite(MakeSprite("other"));
    ASSERT_LT(BarY(pot), 24.0f);
    ASSERT_TRUE(pot->isPlayingAni());

    int finished = 0;
    pot->Hide(true, true, [&] { ++finished; });
    // Taps stop as soon as the hide begins, while the control is still active and on screen.
    EXPECT_FALSE(TapReaches(pot));
    Frames(4, 0.05f);
    // The hide first swells from 1.0 to 1.5 over 0.2 s and then shrinks; the control stays active
    // until the shrink is done.
    EXPECT_NEAR(Scale(pot), 1.5f, 1e-3);
    EXPECT_TRUE(Active(pot));
    Frames(5, 0.05f);  // past the shrink to 0.1
    EXPECT_FALSE(Active(pot));
    EXPECT_EQ(finished, 1);
    // The scale returns to 1 once the control is hidden, so the shrunken size does not carry over.
    EXPECT_FLOAT_EQ(Scale(pot), 1.0f);
    EXPECT_FLOAT_EQ(BarY(pot), 24.0f);
    EXPECT_EQ(pot->icon->sprite(), origin);
    EXPECT_FALSE(pot->isTimerRunning());
    EXPECT_FALSE(pot->isPlayingAni());
    EXPECT_FALSE(FramesOf(pot)->isPlaying());
    EXPECT_FALSE(pot->isShowWithGuide);
    EXPECT_TRUE(pot->ad->activeSelf());
    // A hide cuts the timer and the animation short without reporting the end of the time.
    EXPECT_EQ(timeEnds, 0);
}

TEST_F(OldPotControlTest, TheTimerEndsOnceAtTheTimeCount) {
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    pot->Show(false);
    pot->SetTimeCount(2);
    {
        engine::LogCapture log;
        // All three values are refused and the count stays 2, but the three calls together log a
        // single error.
        pot->SetTimeCount(0);
        pot->SetTimeCount(0.000005f);
        pot->SetTimeCount(-3);
        EXPECT_FLOAT_EQ(pot->timeCount(), 2);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    }
    pot->OpenTimer();
    Frames(4, 0.25f);
    // Had this call restarted the timer, the end would come four frames late. As it is, 4 + 3
    // frames make 1.75 s and the eighth reaches 2 s; quarters add up exactly in floating point.
    pot->OpenTimer();  // running: not started again
    Frames(3, 0.25f);
    EXPECT_EQ(timeEnds, 0);
    EXPECT_TRUE(pot->isTimerRunning());
    Frames(1, 0.25f);
    EXPECT_EQ(timeEnds, 1);
    EXPECT_FALSE(pot->isTimerRunning());
    Frames(20, 0.25f);
    EXPECT_EQ(timeEnds, 1);

    // A closed timer never ends; an opened one starts again from 0.
    pot->OpenTimer();
    Frames(4, 0.25f);
    pot->CloseTimer();
    Frames(8, 0.25f);
    EXPECT_EQ(timeEnds, 1);
    // The second that ran before the close is not kept. If it were, the end would come on the
    // fourth frame, not the eighth.
    pot->OpenTimer();
    Frames(7, 0.25f);
    EXPECT_EQ(timeEnds, 1);
    Frames(1, 0.25f);
    EXPECT_EQ(timeEnds, 2);
}

TEST_F(OldPotControlTest, TheBarDropsItsHeightOverThePassesThatFillTheTimeCount) {
    // The passes are the time count divided by the length of a pass (4 x interval), rounded up and
    // at least one: 2.5 / 1 gives 3 and 0.25 / 0.5 gives 1. A pass of no length logs the error and
    // plays once.
    const struct {
        const char* what;
        float interval;  // seconds per animation frame; 4 frames a pass
        float timeCount;
        int passes;
        const char* error;
    } cases[] = {
        {"ten passes of 1 s", 0.25f, 10, 10, nullptr},
        {"a part pass counts whole", 0.25f, 2.5f, 3, nullptr},
        {"one short pass", 0.125f, 0.25f, 1, nullptr},
        {"passes of no time", 0, 10, 1,
         "PopVideoController => __ReadyPlay , AnimationSinglePlayTime is 0 "},
    };
    PopVideoController* pot = Open();
    ASSERT_NE(pot, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pot->Show(false);
        FrameAnimationPlayer* frames = FramesOf(pot);
        frames->SetInterval(c.interval);
        pot->SetTimeCount(c.timeCount);
        timeEnds = 0;
        // Opened after the setters, so it counts just what PlayAni and the frames after it log.
        engine::LogCapture log;
        pot->PlayAni();
        EXPECT_EQ(pot->playCount(), c.passes);
        if (c.error != nullptr) {
            ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
            EXPECT_EQ(log.Entries()[0].message, c.error);
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        }
        // The whole drop is spread evenly over the frames of all passes: 124 / 40 = 3.1 for ten
        // passes, 124 / 4 = 31 for one.
        const float step = 124.0f / static_cast<float>(4 * c.passes);
        EXPECT_FLOAT_EQ(pot->frameOffsetY(), step);
        // The first frame shows at once and lowers the bar a step.
        EXPECT_NEAR(BarY(pot), 24 - step, 1e-3);
        const float dt = c.interval > 0 ? c.interval : 0.1f;  // one animation frame a frame
        const int animationFrames = 4 * c.passes;
        // PlayAni has already shown the first frame, so all but the last have now been seen. For
        // ten passes that is 38 more frames and a height of 24 - 3.1 x 39 = -96.9.
        Frames(animationFrames - 2, dt);
        EXPECT_NEAR(BarY(pot), 24 - step * static_cast<float>(animationFrames - 1), 1e-3);
        pot->PlayAni();  // playing: no new start
        Frames(1, dt);
        EXPECT_NEAR(BarY(pot), -100, 1e-3);
        // The last frame is on show but its own time has still to pass, so the end comes one frame
        // later.
        EXPECT_EQ(timeEnds, 0);
        Frames(1, dt);  // the last pass ends
        EXPECT_EQ(timeEnds, 1);
        EXPECT_FALSE(pot->isPlayingAni());
        EXPECT_NEAR(BarY(pot), -100, 1e-3);
        Frames(4, dt);
        EXPECT_EQ(timeEnds, 1);
        // Puts the bar back to 24 for the next case; the end of the animation leaves it at -100.
        pot->Hide(true, false);
    }
}

// SetTimeCount refuses 0, so the value has to come in through the template. The control is built
// from text, with no window around it.
TEST_F(OldPotControlTest, ATimeCountOfZeroFromTheTemplatePlaysOnePass) {
    static constexpr const char* kPot = R"({
      "name": "Pot",
      "components": [
        {"type": "RectTransform"},
        {"type": "PopVideoController", "properties": {"ani": {"ref": "bar"}, "_timeCount": 0}}
      ],
      "children": [{
        "name": "Bar",
        "components": [
          {"type": "RectTransform", "id": "bar"},
          {"type": "Image"},
          {"type": "FrameAnimationPlayer", "properties": {"Fps": 4, "loopType": "StraightLoop"}}
        ]
      }]
    })";
    engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(kPot, "Pot");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* copy = engine::PrefabLoader::Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    auto* pot = copy->GetComponent<PopVideoController>();
    ASSERT_NE(pot, nullptr);
    Prepare(pot);
    EXPECT_FLOAT_EQ(pot->timeCount(), 0);
    {
        engine::LogCapture log;
        pot->PlayAni();
        ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
        EXPECT_EQ(log.Entries()[0].message, "PopVideoController => __ReadyPlay , _timeCount is 0 ");
    }
    EXPECT_EQ(pot->playCount(), 1);
    // At 4 frames a second one pass is 4 x 0.25 s, and its four steps are 124 / 4 = 31 each. The
    // template gives the bar no position, yet it ends at -100, so the control sets the heights
    // itself.
    EXPECT_FLOAT_EQ(pot->frameOffsetY(), 31);
    Frames(4, 0.25f);
    EXPECT_EQ(timeEnds, 1);
    EXPECT_NEAR(BarY(pot), -100, 1e-3);

    // A negative time count is refused by the template reader.
    engine::LogCapture log;
    std::string bad = kPot;
    const std::string zero = "\"_timeCount\": 0";
    // The text searched for has to match the spelling in kPot exactly; if find came back
    // empty-handed, replace would throw.
    bad.replace(bad.find(zero), zero.size(), "\"_timeCount\": -1");
    EXPECT_EQ(engine::PrefabLoader::LoadFromText(bad, "BadPot"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "_timeCount must not be negative"));
}

}  // namespace
