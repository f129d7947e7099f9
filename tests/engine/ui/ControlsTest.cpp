/*
 * Drives buttons, toggles and sliders through injected finger events and checks the tints, click
 * counts, values and fill rectangles that result. The interaction tests build a canvas through the
 * shared fixture, inject a press, move or release, and run frames to have it handled. Positions
 * given to the builders are offsets from the screen centre while finger positions are screen
 * pixels, so a control at offset {0, 0} is touched at {100, 50}. The callbacks write into counters
 * and lists that are locals of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Vector2;

::testing::AssertionResult ColorNear(Color a, Color b, float tol = 0.01f) {
    // Alpha is compared as well, because the multiplier scales it too: a pressed alpha of 1
    // arrives as 1.5.
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult lets EXPECT_TRUE print both colours on a mismatch instead of a
    // bare false.
    return ::testing::AssertionFailure()
           << "got (" << a.r << "," << a.g << "," << a.b << "," << a.a << ") want (" << b.r << ","
           << b.g << "," << b.b << "," << b.a << ")";
}

// Overrides pointer down and counts it, still calling the base so the tint follows.
class CountingButton : public engine::Button {
public:
    int downs = 0;
    void OnPointerDown(engine::PointerEventData& e) override {
        ++downs;
        Button::OnPointerDown(e);
    }
};

class ControlsTest : public UiTest {
protected:
    // Highlighted and normal are equal, so a test that expects the normal tint after a release
    // gets the same answer whether or not the button still counts as highlighted. The multiplier
    // makes an unscaled colour show up: a disabled channel of 0.4 has to arrive as 0.6.
    engine::ColorBlock Colors() {
        engine::ColorBlock c;
        c.normalColor = Color(1, 1, 1, 1);
        c.highlightedColor = Color(1, 1, 1, 1);
        c.pressedColor = Color(0.5f, 0.25f, 0.25f, 1);
        c.disabledColor = Color(0.4f, 0.4f, 0.4f, 0.5f);
        c.colorMultiplier = 1.5f;
        c.fadeDuration = 0.2f;
        return c;
    }
    // B must be Button or derive from it; passing CountingButton gives a test access to the extra
    // counter. The listener keeps the clicks pointer, so the integer must outlive any click that
    // can reach the button.
    template <class B = engine::Button>
    B* MakeButton(engine::Transform* parent, const char* name, Vector2 pos, int* clicks) {
        auto* img = MakeImage(parent, name, pos, {60, 40});
        // The button sits on the image's own object and picks that image as its target graphic
        // without being told; the press test asserts this before it reads tints.
        auto* b = img->gameObject()->AddComponent<B>();
        b->SetColors(Colors());
        b->onClick().Add([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(ControlsTest, PressTintsWithTheMultiplierAndFadesOnRealTimeOnly) {
    engine::Canvas* canvas = MakeCanvas();
    int clicks = 0;
    auto* button = MakeButton<CountingButton>(canvas->transform(), "B", {0, 0}, &clicks);
    engine::Graphic* g = button->targetGraphic();
    ASSERT_EQ(g, button->GetComponent<engine::UIImage>());
    Frames(1);
    // Normal colour times the multiplier (channels above 1 are kept until drawing).
    EXPECT_TRUE(ColorNear(g->rendererColor(), Color(1.5f, 1.5f, 1.5f, 1.5f)));

    engine::Time::SetTimeScale(0);  // a paused game must still show presses
    // The fade takes 0.2 s. The first frame handles the press and starts it, the second brings it
    // half-way, where green is about (1.5 + 0.375) / 2 = 0.94, and the third ends it.
    engine::Input::InjectFingerDown(0, {100, 50});
    Frames(1, 0.1f);
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    Frames(1, 0.1f);
    // Half-way: between the normal and pressed tints.
    const Color mid = g->rendererColor();
    EXPECT_LT(mid.g, 1.4f);
    EXPECT_GT(mid.g, 0.4f);
    Frames(1, 0.1f);
    EXPECT_TRUE(ColorNear(g->rendererColor(), Color(0.75f, 0.375f, 0.375f, 1.5f)));
    EXPECT_EQ(clicks, 0) << "no click before the release";

    // The finger lifts slightly away from where it went down but still inside the 60x40 button, so
    // this counts as a click.
    engine::Input::InjectFingerUp(0, {102, 51});
    Frames(3, 0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ColorNear(g->rendererColor(), Color(1.5f, 1.5f, 1.5f, 1.5f)));
    // The time scale is static state and not part of this scene, so it is put back for the tests
    // that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(ControlsTest, ClickOnlyWhenReleasedOverThePressedButton) {
    engine::Canvas* canvas = MakeCanvas();
    int clicksA = 0, clicksB = 0;
    MakeButton(canvas->transform(), "A", {-50, 0}, &clicksA);
    MakeButton(canvas->transform(), "B", {50, 0}, &clicksB);
    // A covers x 20..80 and B covers x 120..180, both over y 30..70, so {100, 95} misses both. The
    // fields a and b are the clicks expected on each button.
    struct Case {
        const char* what;
        Vector2 down, up;
        int a, b;
    };
    const Case cases[] = {
        {"press and release on A", {50, 50}, {52, 50}, 1, 0},
        {"press on A, release on B", {50, 50}, {150, 50}, 0, 0},
        {"press on B, release on A", {150, 50}, {50, 50}, 0, 0},
        {"press on A, release outside", {50, 50}, {100, 95}, 0, 0},
        {"press outside, release on A", {100, 95}, {50, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one pair of buttons, so the counts restart here. Each case also ends
        // with the finger up, which leaves the next press a fresh start.
        clicksA = clicksB = 0;
        engine::Input::InjectFingerDown(0, c.down);
        Frames(1);
        // The move gets a frame of its own, so the finger is already at its new place when the
        // release is handled.
        engine::Input::InjectFingerMove(0, c.up);
        Frames(1);
        engine::Input::InjectFingerUp(0, c.up);
        Frames(1);
        EXPECT_EQ(clicksA, c.a) << c.what;
        EXPECT_EQ(clicksB, c.b) << c.what;
    }
}

TEST_F(ControlsTest, DisabledButtonShowsTheDisabledTintAndNeverClicks) {
    engine::Canvas* canvas = MakeCanvas();
    int clicks = 0;
    auto* button = MakeButton(canvas->transform(), "B", {0, 0}, &clicks);
    auto tap = [&] {
        engine::Input::InjectFingerDown(0, {100, 50});
        Frames(1);
        engine::Input::InjectFingerUp(0, {100, 50});
        Frames(1);
    };
    button->SetInteractable(false);
    // The frames let the fade finish. The tint is then 0.4 * 1.5 = 0.6 with an alpha of 0.5 * 1.5
    // = 0.75.
    Frames(20);
    EXPECT_TRUE(
        ColorNear(button->targetGraphic()->rendererColor(), Color(0.6f, 0.6f, 0.6f, 0.75f)));
    tap();
    // A press made from code is refused too, so the count covers both the tap and this call.
    button->Press();
    EXPECT_EQ(clicks, 0);

    // An enclosing group that is not interactable disables it as well.
    button->SetInteractable(true);
    // The button's own flag is on again by now, so the Disabled state below can only come from the
    // group.
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    tap();
    EXPECT_EQ(clicks, 0);

    // The button recovers together with the group; nothing has to be set on the button itself.
    group->SetInteractable(true);
    tap();
    EXPECT_EQ(clicks, 1);
    // A press held while the button becomes disabled gives no click on release.
    engine::Input::InjectFingerDown(0, {100, 50});
    Frames(1);
    // The flag changes after the press was handled and before the release is, so the state at the
    // release decides, not the one at the press.
    button->SetInteractable(false);
    engine::Input::InjectFingerUp(0, {100, 50});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
    engine::Canvas* canvas = MakeCanvas();
    auto* groupGo = MakeRect(canvas->transform(), "Group", {0, 0}, {200, 100});
    auto* group = groupGo->gameObject()->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 2; ++i) {
        auto* img =
            MakeImage(groupGo, i == 0 ? "T0" : "T1", {i == 0 ? -50.0f : 50.0f, 0}, {60, 40});
        auto* check = MakeImage(img->transform(), "Check", {0, 0}, {20, 20});
        auto* t = img->gameObject()->AddComponent<engine::Toggle>();
        t->SetGraphic(check);
        // The index is captured by value because the loop variable is gone when the callback runs.
        // The list is captured by reference so both toggles write to one ordered log.
        t->onValueChanged().Add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
        toggles.push_back(t);
    }
    // The first toggle goes on before it joins the group, so the group takes over a toggle that is
    // already on.
    toggles[0]->SetIsOn(true);
    for (auto* t : toggles) {
        t->SetGroup(group);
    }
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->rendererColor().a, 1.0f);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->rendererColor().a, 0.0f);
    // The point tapped below, {150, 50}, is the centre of the second toggle, where its smaller
    // check image lies too. The click has to reach the toggle whichever of the two images is hit.
    auto tap = [&](Vector2 p) {
        engine::Input::InjectFingerDown(0, p);
        Frames(1);
        engine::Input::InjectFingerUp(0, p);
        Frames(1);
    };
    tap({150, 50});  // the second one on turns the first off
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->rendererColor().a, 0.0f);
    tap({150, 50});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->SetAllowSwitchOff(true);
    tap({150, 50});
    EXPECT_FALSE(toggles[1]->isOn());
    // The order matters: the old toggle reports 0off before the new one reports 1on. The refused
    // tap leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0on", "0off", "1on", "1off"}));
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndMovesItsFill) {
    engine::Canvas* canvas = MakeCanvas();
    auto* bg = MakeImage(canvas->transform(), "Slider", {0, 0}, {100, 20});
    auto* fill = MakeRect(bg->transform(), "Fill", {0, 0}, {0, 0});
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);
    std::vector<float> values;
    slider->onValueChanged().Add([&](float v) { values.push_back(v); });
    // The bar spans x 50..150, so x 75 gives (75 - 50) / 100 = 0.25, and the fill's right anchor
    // takes the same number.
    engine::Input::InjectFingerDown(0, {75, 50});  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-4);
    // The finger leaves the bar here, but the slider that was pressed keeps following it: (170 -
    // 50) / 100 = 1.2 is held at 1.
    engine::Input::InjectFingerMove(0, {170, 50});  // past the end: clamped
    Frames(1);
    engine::Input::InjectFingerUp(0, {170, 50});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.back(), 1.0f);
    // In this direction the fill is tied to the right edge, so its left anchor is 1 - 0.25 = 0.75.
    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    slider->SetValue(0.25f);
    EXPECT_NEAR(fill->anchorMin().x, 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    // Taken after the last real change. Neither the NaN, which is ignored and leaves 0.25 in
    // place, nor the silent set may add an entry.
    const size_t n = values.size();
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(values.size(), n);
}

// Instantiate has to redirect references that point inside the copied object to the matching parts
// of the copy. If a copy kept the source's pointers, switching the copied toggle on would light
// the original's check mark, and moving the copied slider would stretch the original's fill.
TEST_F(ControlsTest, CopiesReferToTheirOwnGraphicsAndRectangles) {
    engine::Canvas* canvas = MakeCanvas();
    auto* box = MakeImage(canvas->transform(), "Box", {-50, 0}, {60, 40});
    auto* check = MakeImage(box->transform(), "Check", {0, 0}, {20, 20});
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetGraphic(check);
    auto* bar = MakeImage(canvas->transform(), "Bar", {0, 30}, {100, 20});
    auto* fill = MakeRect(bar->transform(), "Fill", {0, 0}, {0, 0});
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);

    engine::GameObject* boxCopy = engine::Instantiate(box->gameObject());
    engine::GameObject* barCopy = engine::Instantiate(bar->gameObject());
    auto* toggleCopy = boxCopy->GetComponent<engine::Toggle>();
    auto* sliderCopy = barCopy->GetComponent<engine::Slider>();
    ASSERT_NE(toggleCopy, nullptr);
    ASSERT_NE(sliderCopy, nullptr);
    // Check and Fill are the only children of their objects, so child 0 of each copy is the
    // counterpart of the referenced part.
    EXPECT_EQ(toggleCopy->graphic(),
              boxCopy->transform()->children()[0]->gameObject()->GetComponent<engine::Graphic>());
    EXPECT_EQ(toggleCopy->targetGraphic(), boxCopy->GetComponent<engine::Graphic>());
    EXPECT_EQ(sliderCopy->fillRect(), barCopy->transform()->children()[0]);
    toggleCopy->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->rendererColor().a, 0.0f) << "the original's check mark is untouched";
    sliderCopy->SetValue(0.5f);
    // The original slider still has its starting value of 0, so its fill must still end at anchor
    // 0.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.0f);
}

}  // namespace
}  // namespace ui_tests
