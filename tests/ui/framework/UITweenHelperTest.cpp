// Tween presets on a stepped clock: each preset's values at chosen times, popups also at time
// scale 0 (they run on unscaled time), the scaled presets standing still at time scale 0, the
// slides, and the token burst's count and clean-up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/EngineFixture.h"
#include "ui/framework/UITweenHelper.h"

namespace ui_tests {
namespace {

using engine::Ease;
using engine::EaseValue;
using engine::Vector3;
using Game::UI::UITweenHelper;

// A binary fraction, so whole steps add up exactly.
constexpr float kDt = 1.0f / 128;

// Gives the presets a scene to animate: a content object with a CanvasGroup for fades, and a
// separate mask image. RunTo moves the engine's clock, and m_at remembers how far it has gone.
// Tests that loop over cases call SetUp and TearDown themselves to give a case fresh objects, so
// whatever a preset changes has to be rebuilt in SetUp.
class TweenPresetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // RunTo counts from here. Without the reset, a second pass in the same test would find its
        // early times already behind it and step no frames.
        m_at = 0;
        // The width of 200 is the distance that the screen slides cover.
        engine::Application::SetScreenSize(200, 100);
        content = engine::GameObject::Create("Content");
        content->AddComponent<engine::RectTransform>();
        group = content->AddComponent<engine::CanvasGroup>();
        engine::GameObject* maskObject = engine::GameObject::Create("Mask");
        maskObject->AddComponent<engine::RectTransform>();
        mask = maskObject->AddComponent<engine::UIImage>();
        // The visible alpha from which the closing presets fade.
        mask->SetColor({0, 0, 0, 0.6f});
    }
    // Steps the clock to just past `seconds` since the preset started (frames of kDt, then the
    // rest), so a tween that ends at `seconds` has ended.
    void RunTo(double seconds) {
        // The time is absolute, not a further amount, so a time already passed does nothing. For
        // 0.1 the loop takes 12 frames of 1/128 (0.09375 s), and one short frame covers the
        // remaining 0.00625 s and the small margin.
        const double target = seconds + 1e-6;
        while (m_at + kDt <= target) {
            Frames(1, kDt);
            m_at += kDt;
        }
        if (target > m_at) {
            const float rest = static_cast<float>(target - m_at);
            Frames(1, rest);
            // Adds the rounded float that was really stepped, so m_at stays level with the
            // engine's clock.
            m_at += rest;
        }
    }
    float Scale() const { return content->transform()->localScale().x; }

    engine::GameObject* content = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::UIImage* mask = nullptr;

private:
    double m_at = 0;
};

struct Clock {
    const char* name;
    float timeScale;
};
const Clock kClocks[] = {{"running", 1.0f}, {"paused", 0.0f}};

// The popups run on unscaled time: the same values whether the game runs or is paused.
TEST_F(TweenPresetTest, PopupOpenScalesFadesAndCompletesOnEitherClock) {
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        SetUp();
        engine::Time::SetTimeScale(clock.timeScale);
        int done = 0;
        UITweenHelper::PopupOpen(content, mask, 0.6f, [&] { ++done; });
        // The start values are in place before any frame has run, so the popup is not seen at full
        // size first.
        EXPECT_FLOAT_EQ(Scale(), 0.7f);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        EXPECT_FLOAT_EQ(mask->color().a, 0.0f);
        RunTo(0.1f);
        // The scale runs for 0.25 s and the fades for 0.21 s, so at 0.1 s they stand at different
        // fractions, 0.4 and about 0.476. The tolerance takes up the margin that RunTo adds.
        EXPECT_NEAR(Scale(), 0.7f + 0.3f * EaseValue(Ease::OutBack, 0.1f / 0.25f), 1e-4);
        EXPECT_NEAR(group->alpha(), EaseValue(Ease::OutCubic, 0.1f / 0.21f), 1e-4);
        EXPECT_NEAR(mask->color().a, 0.6f * EaseValue(Ease::OutCubic, 0.1f / 0.21f), 1e-4);
        EXPECT_GT(Scale(), 0.7f + 0.3f * 0.4f) << "out-back runs ahead of a straight line";
        RunTo(0.21f);
        EXPECT_NEAR(group->alpha(), 1.0f, 1e-5);
        EXPECT_NEAR(mask->color().a, 0.6f, 1e-5);
        // The fades are over, but completion waits for the longer scale tween.
        EXPECT_EQ(done, 0);
        RunTo(0.25f);
        EXPECT_NEAR(Scale(), 1.0f, 1e-5);
        EXPECT_EQ(done, 1);
        RunTo(0.5f);
        EXPECT_EQ(done, 1) << "the completion runs once";
        TearDown();
    }
}

TEST_F(TweenPresetTest, PopupCloseShrinksFadesLateAndRestoresTheScale) {
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        SetUp();
        engine::Time::SetTimeScale(clock.timeScale);
        int done = 0;
        // Stored inside the callback: reading the scale after RunTo could not show whether it was
        // reset before or after the completion ran.
        float scaleAtDone = 0;
        UITweenHelper::PopupClose(content, mask, [&] {
            ++done;
            scaleAtDone = Scale();
        });
        RunTo(0.08f);
        EXPECT_NEAR(group->alpha(), 1.0f, 1e-5) << "the fade waits 0.08 s";
        EXPECT_NEAR(mask->color().a, 0.6f, 1e-5);
        EXPECT_GT(Scale(), 1.0f) << "in-back first swells";
        RunTo(0.16f);
        // The fade starts at 0.08 s and lasts 0.17 s, so it ends together with the 0.25 s shrink.
        // At 0.16 s it has run 0.08 of its 0.17 s, while the scale is at 0.64 of its way from 1
        // down to 0.85.
        EXPECT_NEAR(group->alpha(), 1.0f - EaseValue(Ease::InCubic, 0.08f / 0.17f), 1e-4);
        EXPECT_NEAR(Scale(), 1.0f - 0.15f * EaseValue(Ease::InBack, 0.16f / 0.25f), 1e-4);
        RunTo(0.25f);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(group->alpha(), 0.0f, 1e-5);
        EXPECT_NEAR(mask->color().a, 0.0f, 1e-5);
        EXPECT_FLOAT_EQ(scaleAtDone, 1.0f) << "reset before the completion";
        TearDown();
    }
}

TEST_F(TweenPresetTest, PopupOpen2OvershootsAndSettlesOnItsRestScale) {
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        SetUp();
        engine::Time::SetTimeScale(clock.timeScale);
        // Starts inactive to show that the preset itself switches the content on.
        content->SetActive(false);
        // An alpha unlike the expected 0.6, so a preset that faded back to the mask's earlier
        // value would be noticed.
        mask->SetColor({0, 0, 0, 0.2f});
        int done = 0;
        UITweenHelper::PopupOpen2(content, mask, [&] { ++done; });
        EXPECT_TRUE(content->activeSelf());
        // Width and height grow from nothing, while z keeps its value throughout.
        EXPECT_EQ(content->transform()->localScale(), (Vector3{0, 0, 1}));
        EXPECT_FLOAT_EQ(mask->color().a, 0.0f);
        // The peak comes at 0.25 s, and the last 0.05 s bring the scale back to rest.
        RunTo(0.25f);
        const Vector3 over = content->transform()->localScale();
        EXPECT_NEAR(over.x, 1.1f, 1e-5);
        EXPECT_NEAR(over.y, 1.1f, 1e-5);
        EXPECT_FLOAT_EQ(over.z, 1.0f);
        EXPECT_EQ(done, 0);
        RunTo(0.3f);
        EXPECT_EQ(content->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_NEAR(mask->color().a, 0.6f, 1e-5) << "fixed 0.6, not the window's alpha";
        EXPECT_EQ(done, 1);
        TearDown();
    }
}

// A closed popup is inactive at its rest scale, so the next open starts from the same size.
TEST_F(TweenPresetTest, PopupClose2HidesAtRestScaleAndTheNextOpenMatches) {
    engine::Time::SetTimeScale(0);
    // A rest scale other than 1 shows how the overshoot is worked out: it adds 0.1 to the rest
    // scale, so 1 peaks at 1.1 and 2 at 2.1, where a factor would give 2.2.
    content->transform()->SetLocalScale({2, 2, 1});
    int done = 0;
    UITweenHelper::PopupClose2(content, mask, [&] { ++done; });
    RunTo(0.05f);
    EXPECT_NEAR(Scale(), 2.1f, 1e-4);
    // During the first swell the mask has not begun to fade.
    EXPECT_NEAR(mask->color().a, 0.6f, 1e-5);
    RunTo(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(content->activeSelf());
    // The shrunken scale is undone once the content is hidden. Left in place, it would become the
    // rest scale of the next open.
    EXPECT_EQ(content->transform()->localScale(), (Vector3{2, 2, 1}));
    EXPECT_NEAR(mask->color().a, 0.0f, 1e-5);

    UITweenHelper::PopupOpen2(content, mask, [&] { ++done; });
    // Times still count from SetUp: the open began at 0.3 s, so its peak at 0.25 s falls at 0.55 s
    // and its end at 0.6 s.
    RunTo(0.55f);
    EXPECT_NEAR(Scale(), 2.1f, 1e-5);
    RunTo(0.6f);
    EXPECT_EQ(content->transform()->localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(done, 2);
}

// A popup's content destroyed mid-animation takes the sequence with it: no completion.
TEST_F(TweenPresetTest, ADestroyedPopupNeverCompletes) {
    int done = 0;
    UITweenHelper::PopupOpen(content, mask, 0.6f, [&] { ++done; });
    RunTo(0.1f);
    // Destroyed at 0.1 s of a 0.25 s animation; the run below goes well past the time at which it
    // would have completed.
    engine::Destroy(content);
    RunTo(0.5f);
    EXPECT_EQ(done, 0);
}

// A time in seconds since the preset started, and the value expected then.
struct Key {
    float at;
    float value;
};

// Emphasis presets at their key times, on scaled time.
TEST_F(TweenPresetTest, PunchScaleShakeAndRotateReachTheirKeys) {
    auto* rt = content->GetComponent<engine::RectTransform>();
    // One row per preset. The start and read members are plain function pointers, so the lambdas
    // put into read must capture nothing. The end is the time at which completion is due.
    struct Preset {
        const char* name;
        engine::SequencePtr (*start)(engine::RectTransform*, UITweenHelper::Callback);
        std::vector<Key> keys;
        float (*read)(engine::RectTransform*);
        float end;
    };
    auto scale = [](engine::RectTransform* t) { return t->localScale().x; };
    auto angle = [](engine::RectTransform* t) {
        // Folds an angle into the range above -180 up to 180, since a tilt of -20 may be reported
        // as 340. 340 becomes -20, and 540 (180 + 360) becomes 180.
        float z = std::fmod(t->localEulerAngles().z, 360.0f);
        return z > 180 ? z - 360 : (z <= -180 ? z + 360 : z);
    };
    const Preset presets[] = {
        {"punch scale",
         &UITweenHelper::DoPunchScale,
         {{0.25f, 1.2f},
          {0.4f, 1.1f},
          {0.55f, 1.15f},
          {0.6f, 1.15f},
          {0.65f, 1.15f},
          {0.8f, 1.05f},
          {0.95f, 1.1f},
          {1.1f, 1.0f}},
         scale,
         1.1f},
        {"shake",
         &UITweenHelper::DoShake,
         {{0.1f, 20}, {0.3f, -20}, {0.5f, 20}, {0.7f, -20}, {0.8f, 0}},
         angle,
         0.8f},
        // +180 then a further +360: half a turn from the start at 0.5 s and at the end.
        {"rotate",
         &UITweenHelper::DoRotate,
         {{0.25f, 180 * EaseValue(engine::kDefaultEase, 0.5f)}, {0.5f, 180}, {1.0f, 180}},
         angle,
         1.0f},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.name);
        SetUp();
        // SetUp has built a new content object, so the pointer fetched before the loop belongs to
        // the earlier scene.
        rt = content->GetComponent<engine::RectTransform>();
        int done = 0;
        p.start(rt, [&] { ++done; });
        for (const Key& k : p.keys) {
            RunTo(k.at);
            // Signs are dropped because a half turn may land on either side of the fold: 180.001
            // reads as -179.999. The price is that the shake's direction is not checked, just its
            // size.
            EXPECT_NEAR(std::fabs(p.read(rt)), std::fabs(k.value), 2e-3) << "at " << k.at;
            // The key at the end is left out, as completion is due at that very time. The margin
            // covers float rounding.
            if (k.at < p.end - 1e-3f) {
                EXPECT_EQ(done, 0) << "at " << k.at;
            }
        }
        EXPECT_EQ(done, 1);
        TearDown();
    }
}

TEST_F(TweenPresetTest, ScaledPresetsStandStillWhileThePauseLasts) {
    auto* rt = content->GetComponent<engine::RectTransform>();
    engine::Time::SetTimeScale(0);
    int done = 0;
    UITweenHelper::DoPunchScale(rt, [&] { ++done; });
    // The slide puts its object at the right edge on starting, even while paused; just the motion
    // waits.
    UITweenHelper::ScreenRightToCenter(mask->transform(), [&] { ++done; });
    RunTo(2.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(mask->transform()->localPosition().x, 200.0f);
    EXPECT_EQ(done, 0);
    engine::Time::SetTimeScale(1);
    // RunTo counts real steps, paused ones included. The 2 s so far did not move the scaled clock,
    // so this adds 1.2 s of it, enough for the 1.1 s punch.
    RunTo(3.2f);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(mask->transform()->localPosition().x, 0.0f);
}

// Without a window manager the slide spans the root canvas (here the screen, 200 wide).
TEST_F(TweenPresetTest, ScreenSlidesMoveOnlyXOverTheCanvasWidth) {
    engine::Transform* t = content->transform();
    // Three different non-zero values: x must be replaced by the slide's own start, 0, while y and
    // z must come through unchanged.
    t->SetLocalPosition({5, 7, 3});
    int done = 0;
    UITweenHelper::ScreenCenterToRight(t, [&] { ++done; });
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    RunTo(0.15f);
    EXPECT_NEAR(t->localPosition().x, 200 * EaseValue(engine::kDefaultEase, 0.5f), 1e-3);
    EXPECT_FLOAT_EQ(t->localPosition().y, 7);
    EXPECT_FLOAT_EQ(t->localPosition().z, 3);
    RunTo(0.3f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 200);
    EXPECT_EQ(done, 1);
    UITweenHelper::ScreenRightToCenter(t, [&] { ++done; });
    EXPECT_FLOAT_EQ(t->localPosition().x, 200);
    // The second slide began at 0.3 s and takes another 0.3 s.
    RunTo(0.6f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenPresetTest, ScaleEffectAndPathHopEndWhereTheyShould) {
    engine::Transform* t = content->transform();
    int done = 0;
    UITweenHelper::DoScaleEffect(t, 1.5f, [&] { ++done; });
    RunTo(0.2f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5);
    RunTo(0.4f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5);
    EXPECT_EQ(done, 1);

    // The three forms share a signature, so one table of function pointers can run them through
    // the same checks.
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        SetUp();
        t = content->transform();
        // Gives the fade something to act on; its alpha is read at the end.
        auto* image = content->AddComponent<engine::UIImage>();
        t->SetLocalPosition({0, 0, 0});
        decltype(&UITweenHelper::DoLocalPathToTargetPos) hop[] = {
            &UITweenHelper::DoLocalPathToTargetPos, &UITweenHelper::DoLocalPathToTargetPos1,
            &UITweenHelper::DoLocalPathToTargetPos2};
        done = 0;
        hop[form](t, {100, 50, 0}, Ease::Linear, [&] { ++done; });
        EXPECT_NEAR(Scale(), 0.5f, 1e-5) << "halved at once";
        RunTo(0.2f);
        EXPECT_NEAR(Scale(), 1.0f, 1e-5);
        // A distance is compared and not the exact position, because RunTo goes slightly past 0.2
        // s and the hop may just have begun.
        EXPECT_LT(engine::Vector3::Distance(t->localPosition(), Vector3{}), 1e-2f)
            << "the hop waits 0.2 s";
        RunTo(0.5f);
        const Vector3 mid = t->localPosition();
        // Midway it is enough that the object has left the start, so the check does not tie the
        // forms to one route. Their end values are shared.
        EXPECT_GT(mid.x, 0.0f);
        RunTo(1.0f);
        EXPECT_NEAR(t->localPosition().x, 100, 1e-3);
        EXPECT_NEAR(t->localPosition().y, 50, 1e-3);
        EXPECT_NEAR(Scale(), 0.8f, 1e-5);
        EXPECT_NEAR(image->color().a, 0.6f, 1e-5);
        EXPECT_EQ(done, 1);
        TearDown();
    }
}

TEST_F(TweenPresetTest, TokenBurstFliesAtMostTenAndCleansUp) {
    struct Case {
        int count;
        int flown;
    };
    // The burst is held between 1 and 10: a count of 0 still flies one token, and 25 flies ten.
    for (const Case c : {Case{0, 1}, Case{3, 3}, Case{25, 10}}) {
        SCOPED_TRACE(c.count);
        SetUp();
        engine::Tweens::SetRandomSource([] { return 0.75f; });  // offsets +40, +40
        content->SetLayer(5);  // a camera drawing only the interface layer still sees them
        int done = 0;
        UITweenHelper::PlayTokenAniWithVector2(content->transform(), {10, 20}, {-50, 60}, "",
                                               c.count, [&] { ++done; });
        // Read before any frame has run, so the tokens are made by the call itself.
        const auto kids = content->transform()->children();
        ASSERT_EQ(static_cast<int>(kids.size()), c.flown);
        for (engine::Transform* kid : kids) {
            EXPECT_EQ(kid->gameObject()->layer(), 5);
        }
        auto* first = kids[0]->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_EQ(first->anchoredPosition(), (engine::Vector2{10, 20}));
        RunTo(0.2f);
        // The tokens first spread from the start point by the random offset: 10 + 40 = 50 and 20 +
        // 40 = 60.
        EXPECT_NEAR(first->anchoredPosition().x, 50, 1e-3);
        EXPECT_NEAR(first->anchoredPosition().y, 60, 1e-3);
        RunTo(0.5f);
        // The flight's target has y = 60 as well, so x alone can show whether it has begun.
        EXPECT_NEAR(first->anchoredPosition().x, 50, 1e-3) << "the flight waits until 0.5 s";
        RunTo(1.0f);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(content->transform()->children().empty()) << "every token detached";
        TearDown();
    }
    // The source is set through a static call and would outlast this test, so the replacement is
    // taken out again.
    engine::Tweens::SetRandomSource(nullptr);

    SetUp();
    int done = 0;
    // The refused calls return null but still run the callback, within the call itself, as no
    // frame is stepped. Code waiting on the completion is therefore not left hanging. A count of
    // -1 is refused, unlike 0 above.
    EXPECT_EQ(UITweenHelper::PlayTokenAniWithVector2(nullptr, {}, {}, "", 3, [&] { ++done; }),
              nullptr);
    EXPECT_EQ(UITweenHelper::PlayTokenAniWithVector2(content->transform(), {}, {}, "", -1,
                                                     [&] { ++done; }),
              nullptr);
    EXPECT_EQ(done, 2) << "no parent or a negative count finishes at once";
}

}  // namespace
}  // namespace ui_tests
