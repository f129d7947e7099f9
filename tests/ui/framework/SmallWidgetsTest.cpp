// Small widgets on a stepped clock: the 2 s refusal of repeated taps, the switch with its
// sliding knob, and the screen-adaptation lengths and components.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "runtime/ScreenAdaptScaler.h"
#include "support/EngineFixture.h"
#include "ui/framework/RadioButton.h"
#include "ui/framework/ScreenAdaptUtil.h"
#include "ui/framework/UIClickInterval.h"

namespace ui_tests {
namespace {

using Game::UI::RadioButton;
using Game::UI::ScreenAdaptUtil;
using Game::UI::UIClickInterval;

class WidgetTest : public testing_support::EngineTest {};

// Taps at these game times against one guard: accepted ones restart the 2 s window, refused
// ones do not; exactly 2 s after the last accepted tap is accepted.
TEST_F(WidgetTest, RepeatedTapsWithinTwoSecondsAreRefused) {
    struct Tap {
        float at;
        bool accepted;
    };
    // The tap at 2.0 is the telling one: it is 2 s after the accepted tap at 0 but only 0.1 s
    // after the refused one at 1.9, so it would fail if refused taps restarted the window. The tap
    // at 4.5 comes 2.5 s after the one at 2.0.
    const Tap taps[] = {{0.0f, true}, {0.5f, false}, {1.9f, false},
                        {2.0f, true}, {3.0f, false}, {4.5f, true}};
    // The first tap comes at time 0, so a guard that has accepted nothing yet must not be mistaken
    // for one that accepted a tap at 0.
    UIClickInterval guard;
    float now = 0;
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.at);
        // The margin of half a step absorbs rounding in the sum. Without it, a now of 1.9999 would
        // run one more frame and place the tap at 2.1 instead of 2.0.
        while (now + 0.05f < t.at) {
            Frames(1, 0.1f);
            now += 0.1f;
        }
        EXPECT_NEAR(engine::Time::time(), t.at, 1e-4);
        EXPECT_EQ(guard.TryAccept(), t.accepted);
    }
}

// The window is measured on the scaled clock: a paused game refuses every repeat.
TEST_F(WidgetTest, TheTapWindowDoesNotPassWhileThePauseLasts) {
    UIClickInterval guard;
    UIClickInterval other;
    Frames(1, 0.5f);
    EXPECT_TRUE(guard.TryAccept());
    engine::Time::SetTimeScale(0);
    // Ten frames of 0.5 s would be 5 s, well past the window, but at time scale 0 the game clock
    // stays at 0.5.
    Frames(10, 0.5f);
    EXPECT_FALSE(guard.TryAccept());
    EXPECT_TRUE(other.TryAccept()) << "each button keeps its own time";
    engine::Time::SetTimeScale(1);
    // Four frames of 0.5 s bring the clock to exactly 2 s after the accepted tap, which is just
    // enough.
    Frames(4, 0.5f);
    EXPECT_TRUE(guard.TryAccept());
    // No time passes between the two accepted taps, so only Reset can have let the second one
    // through.
    guard.Reset();
    EXPECT_TRUE(guard.TryAccept());
}

class RadioButtonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Switch");
        // The object stays inactive until all fields are filled. On an active object the
        // components would wake as they are added, when RadioButton has no image, button or knob
        // yet.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        bg = root->AddComponent<engine::UIImage>();
        button = root->AddComponent<engine::Button>();
        engine::GameObject* knobObject = engine::GameObject::Create("Knob");
        knob = knobObject->AddComponent<engine::RectTransform>();
        knob->SetParent(root->transform(), false);
        radio = root->AddComponent<RadioButton>();
        // The switch refers to its parts weakly and does not own them; they live and die with
        // their scene objects.
        radio->img_bg = engine::WeakRef<engine::UIImage>(bg);
        radio->btn = engine::WeakRef<engine::Button>(button);
        radio->radio = engine::WeakRef<engine::RectTransform>(knob);
        radio->pos_open = {30, 0};
        radio->pos_close = {-30, 0};
        radio->color_open = {0, 1, 0, 1};
        radio->color_close = {0.5f, 0.5f, 0.5f, 1};
        // Every call of the handler is recorded, so the tests can check how often it ran and in
        // what order, not just the last value.
        radio->clickHandler = [this](bool on) { heard.push_back(on); };
        root->SetActive(true);
    }
    engine::UIImage* bg = nullptr;
    engine::Button* button = nullptr;
    engine::RectTransform* knob = nullptr;
    RadioButton* radio = nullptr;
    std::vector<bool> heard;
};

TEST_F(RadioButtonTest, SetStatusPlacesKnobAndColourWithoutTheHandler) {
    radio->SetStatus(true);
    EXPECT_EQ(knob->anchoredPosition(), (engine::Vector2{30, 0}));
    EXPECT_EQ(bg->color(), (engine::Color{0, 1, 0, 1}));
    radio->SetStatus(false);
    EXPECT_EQ(knob->anchoredPosition(), (engine::Vector2{-30, 0}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(RadioButtonTest, AnAnimatedTapIgnoresASecondTapUntilTheKnobArrives) {
    // Starts the knob at -30, which gives the halfway checks below a known end to compare with.
    radio->SetStatus(false);
    button->Press();
    // The status flips as soon as the button is pressed; the knob, the colour and the handler's
    // call are complete only when the slide ends.
    EXPECT_TRUE(radio->status());
    EXPECT_FALSE(radio->isCanClick());
    // Half of the 0.2 s slide, so the knob must lie strictly between its two ends.
    Frames(1, 0.1f);
    EXPECT_GT(knob->anchoredPosition().x, -30.0f);
    EXPECT_LT(knob->anchoredPosition().x, 30.0f);
    button->Press();  // during the 0.2 s: ignored
    EXPECT_TRUE(radio->status());
    EXPECT_TRUE(heard.empty()) << "told only when the knob arrives";
    Frames(1, 0.1f);
    EXPECT_EQ(knob->anchoredPosition(), (engine::Vector2{30, 0}));
    EXPECT_EQ(bg->color(), (engine::Color{0, 1, 0, 1}));
    // Exactly one entry shows that the tap during the slide was dropped and not queued for later.
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(radio->isCanClick());
    button->Press();
    Frames(2, 0.1f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(knob->anchoredPosition(), (engine::Vector2{-30, 0}));
}

TEST_F(RadioButtonTest, WithoutTheEffectATapSwitchesAtOnce) {
    radio->isMoveEffect = false;
    // No status was set before, so this also shows that a new switch starts off. No frame runs in
    // this test: position and handler must be done inside Press.
    button->Press();
    EXPECT_EQ(knob->anchoredPosition(), (engine::Vector2{30, 0}));
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    button->Press();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// One screen size with the results expected on it. The height conversion changes a length only on
// screens narrower than 9:16, the width conversion only on wider ones.
struct AspectCase {
    const char* name;
    int w, h;
    float fromHeight100;
    // From the integer overload, which does not cut off the fraction: 121.875 on the 1080 x 2340
    // screen becomes 122.
    int fromHeightInt;
    float fromWidth100;
    float scalerMatch;  // UIAdaptor against a 1080 x 1920 reference
    // The screen's aspect divided by 1920 / 1080, at most 1. The design screen gives 0.5625 /
    // 1.7778 = 0.3164; the landscape one would give 1.33 and is held at 1.
    float adaptScale;   // ScreenAdaptScaler with its 1920 x 1080 design
};

const AspectCase kAspects[] = {
    // Narrower than the design: heights grow.
    {"1080x2340", 1080, 2340, 100 * 0.5625f / (1080.0f / 2340), 122, 100, 0,
     (1080.0f / 2340) / (1920.0f / 1080)},
    {"design", 1080, 1920, 100, 100, 100, 1, 0.31640625f},
    // Wider than the design: widths grow.
    {"1536x2048", 1536, 2048, 100, 100, 100 * (1920.0f / 1080) / (2048.0f / 1536), 1, 0.421875f},
    {"landscape 2560x1080", 2560, 1080, 100, 100, 100 * (1920.0f / 1080) / (1080.0f / 2560), 1, 1},
};

TEST_F(WidgetTest, DesignLengthsAndScalersFollowTheScreenAspect) {
    for (const AspectCase& c : kAspects) {
        SCOPED_TRACE(c.name);
        engine::Application::SetScreenSize(c.w, c.h);
        EXPECT_NEAR(ScreenAdaptUtil::LengthFromHeight(100.0f), c.fromHeight100, 1e-3);
        EXPECT_EQ(ScreenAdaptUtil::LengthFromHeight(100), c.fromHeightInt);
        EXPECT_NEAR(ScreenAdaptUtil::LengthFromWidth(100.0f), c.fromWidth100, 1e-3);

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        // Starts halfway, a value no case expects, so the check proves that the adaptor wrote the
        // match itself. It must do so while being added, since no frame runs in between.
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<Game::UI::UIAdaptor>();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.scalerMatch);

        engine::GameObject* wide = engine::GameObject::Create("Wide");
        wide->AddComponent<Game::ScreenAdaptScaler>();
        Frames(1);
        EXPECT_NEAR(wide->transform()->localScale().x, c.adaptScale, 1e-5);
        engine::Destroy(canvas);
        engine::Destroy(wide);
        // Destroy takes effect with the frame, so this one clears the old objects away before the
        // next screen size is set.
        Frames(1);
    }
}

TEST_F(WidgetTest, TheAdaptorFollowsAScreenThatChanges) {
    engine::Application::SetScreenSize(1080, 1920);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    canvas->AddComponent<Game::UI::UIAdaptor>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
    // The aspect falls from 0.5625 to 0.45, narrower than the reference, so the match turns from
    // height (1) to width (0). The adaptor notices the new size in the next frame.
    engine::Application::SetScreenSize(1080, 2400);
    Frames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0);
}

TEST_F(WidgetTest, AnAdaptedPositionKeepsItsDesignPosition) {
    engine::Application::SetScreenSize(1080, 2340);
    engine::GameObject* go = engine::GameObject::Create("Badge");
    // Kept inactive so that the position and adaptX are in place before the component wakes and
    // takes the current position as its design position.
    go->SetActive(false);
    go->transform()->SetLocalPosition({40, 100, 5});
    auto* adapt = go->AddComponent<Game::UI::UIAdaptPosFromDesign>();
    adapt->adaptX = true;
    go->SetActive(true);
    const engine::Vector3 p = go->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 40) << "not wider than the design";
    EXPECT_NEAR(p.y, ScreenAdaptUtil::LengthFromHeight(100.0f), 1e-4);
    EXPECT_FLOAT_EQ(p.z, 5);
    // Adapting twice must not add up: 100 becomes 121.875 each time, whereas starting from the
    // adapted value would give about 148.5.
    adapt->AdaptPos();
    EXPECT_NEAR(go->transform()->localPosition().y, ScreenAdaptUtil::LengthFromHeight(100.0f), 1e-4)
        << "adapts from the design position, not again from the adapted one";
    // With adaptY off, y is left as it was last set, so the 7 survives. The flag was never
    // switched on above, yet y was adapted, so it is on by default.
    adapt->adaptY = false;
    go->transform()->SetLocalPosition({40, 7, 5});
    adapt->AdaptPos();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 7);
}

}  // namespace
}  // namespace ui_tests
