// Button helpers and state widgets: tints mirrored onto a button's other graphics, the
// two-state toggle look and its click check, the draggable button's own finger, the sprite
// state, the clipped progress bar's first value, the particle render order and the lines from a
// rectangle's corners to the screen border.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/GameUtil.h"
#include "support/EngineFixture.h"
#include "ui/framework/UIAnimationHelper.h"
#include "ui/framework/UIButtonHelpers.h"
#include "ui/framework/UIStateWidgets.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::PointerEventData;
using namespace Game::UI;

class HelperTest : public testing_support::EngineTest {
protected:
    // Builds a bare UI object. The false given to SetParent keeps the local position and scale, so
    // a child starts at its parent's origin.
    static engine::GameObject* Element(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) {
            go->transform()->SetParent(parent->transform(), false);
        }
        return go;
    }
    // The press position stays where the finger went down while the position moves on. The gap
    // between the two is the drag distance, so tests that drag pass both and tests that only click
    // can leave both at zero.
    static PointerEventData Pointer(int id, engine::Vector2 at = {}, engine::Vector2 press = {}) {
        PointerEventData e;
        e.pointerId = id;
        e.position = at;
        e.pressPosition = press;
        return e;
    }
};

TEST_F(HelperTest, TheButtonsTintReachesItsOtherActiveGraphics) {
    engine::GameObject* root = Element("Button");
    auto* own = root->AddComponent<engine::UIImage>();
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(own);
    engine::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.colorMultiplier = 1.5f;
    // With no fade the tint lands inside the pointer call, so it can be checked without stepping a
    // frame.
    colors.fadeDuration = 0;
    button->SetColors(colors);
    auto* icon = Element("Icon", root)->AddComponent<engine::UIImage>();
    engine::GameObject* hiddenObject = Element("Hidden", root);
    auto* hidden = hiddenObject->AddComponent<engine::UIImage>();
    hiddenObject->SetActive(false);
    auto* sync = root->AddComponent<UIButtonClickStateSync>();
    Frames(1);

    PointerEventData e = Pointer(0);
    sync->OnPointerDown(e);
    // Each channel of the pressed colour is multiplied, alpha too, and the result is not clamped
    // to 1: 0.5 x 1.5 = 0.75 and 1 x 1.5 = 1.5.
    EXPECT_EQ(icon->rendererColor(), (Color{0.75f, 0.75f, 0.75f, 1.5f}));
    EXPECT_EQ(hidden->rendererColor(), Color::White()) << "inactive graphics keep theirs";
    sync->OnPointerUp(e);
    // The default normal colour is white, so release gives 1.5 in every channel. This is also
    // where the fade below starts.
    EXPECT_EQ(icon->rendererColor(), (Color{1.5f, 1.5f, 1.5f, 1.5f}));

    // A fade runs on real time: it ends while the game is paused.
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    // Scaled time now stands still, so only a fade that counts unscaled time can get anywhere in
    // the frames below.
    engine::Time::SetTimeScale(0);
    sync->OnPointerDown(e);
    Frames(1, 0.05f);
    // Halfway through the 0.1 s fade from 1.5 down to 0.75, so red must still be above its target.
    EXPECT_GT(icon->rendererColor().r, 0.75f);
    // 0.15 s in total, past the end of the fade.
    Frames(2, 0.05f);
    EXPECT_NEAR(icon->rendererColor().r, 0.75f, 1e-5);

    // The graphic is left in its pressed tint on purpose: a release that still worked would fade
    // it back to 1.5 within the 0.15 s that follow.
    button->SetInteractable(false);
    sync->OnPointerUp(e);
    Frames(3, 0.05f);
    EXPECT_NEAR(icon->rendererColor().r, 0.75f, 1e-5) << "a disabled button tints nothing";
}

TEST_F(HelperTest, TheToggleLookShowsOneTargetAndHearsClicksOnlyWhenAsked) {
    engine::GameObject* root = Element("Toggle");
    auto* on = Element("On", root)->AddComponent<engine::UIImage>();
    auto* off = Element("Off", root)->AddComponent<engine::UIImage>();
    auto* title = Element("Title", root)->AddComponent<engine::UIText>();
    // Blue is neither of the two state colours, so a title that is still blue proves that no state
    // has been applied yet.
    title->SetColor({0, 0, 1, 1});
    auto* ctrl = root->AddComponent<UIButtonTargetEnableCtrl>();
    ctrl->enableTarget = engine::WeakRef<engine::Graphic>(on);
    ctrl->disableTarget = engine::WeakRef<engine::Graphic>(off);
    ctrl->titleInfo.titleLabel = engine::WeakRef<engine::UIText>(title);
    ctrl->titleInfo.enableTextColor = {0, 1, 0, 1};
    ctrl->titleInfo.disableTextColor = {1, 0, 0, 1};
    std::vector<bool> heard;
    ctrl->onStateChanged = [&](bool s) { heard.push_back(s); };
    Frames(1);

    // Both targets are active at this point. Setting the state it already holds must not hide one
    // of them, so the look first changes on a real change of state.
    ctrl->SetIsTargetEnable(false);  // already false: nothing changes
    EXPECT_TRUE(on->gameObject()->activeSelf());
    EXPECT_EQ(title->color(), (Color{0, 0, 1, 1}));
    ctrl->SetIsTargetEnable(true);
    EXPECT_TRUE(on->gameObject()->activeSelf());
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_EQ(title->color(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(heard.empty()) << "the property raises nothing";
    // Unlike the property, this flips the state, here from true to false, and passes the new value
    // to onStateChanged.
    ctrl->CheckState(true);
    EXPECT_FALSE(on->gameObject()->activeSelf());
    EXPECT_TRUE(off->gameObject()->activeSelf());
    EXPECT_EQ(title->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(heard, (std::vector<bool>{false}));

    EXPECT_EQ(root->GetComponent<UIClickListener>(), nullptr);
    // Click checking works through a listener component that is added to the same object on
    // demand. A click on it flips the state and reports it just as CheckState does.
    ctrl->SetCheckClick(true);
    auto* listener = root->GetComponent<UIClickListener>();
    ASSERT_NE(listener, nullptr);
    PointerEventData e = Pointer(0);
    listener->OnPointerClick(e);
    EXPECT_TRUE(ctrl->IsTargetEnable());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    ctrl->SetCheckClick(false);
    // The listener is looked for one frame later, which leaves room for a removal that completes
    // at the end of the frame.
    Frames(1);
    EXPECT_EQ(root->GetComponent<UIClickListener>(), nullptr);
}

// The button remembers which pointer pressed it and ignores the others until that one is released.
// A press that turned into a drag must not end in a click.
TEST_F(HelperTest, ADragButtonFollowsOnlyTheFingerThatPressedIt) {
    Tintwork::GameUtilServices services;
    services.uiCamera = [] {
        Tintwork::CameraView v;
        v.orthographicSize = 50;  // 100 world units over 100 pixels
        v.pixelWidth = 200;
        v.pixelHeight = 100;
        return std::optional<Tintwork::CameraView>(v);
    };
    // The services are static and shared by the whole process, so the test puts empty ones back at
    // its end.
    Tintwork::GameUtil::SetServices(services);
    engine::GameObject* go = Element("Drag");
    go->AddComponent<engine::UIImage>();
    auto* drag = go->AddComponent<DragButton>();
    int clicks = 0;
    drag->onClick().Add([&] { ++clicks; });
    go->transform()->SetPosition({5, 6, 0});
    Frames(1);

    PointerEventData first = Pointer(1, {100, 50}, {100, 50});
    drag->OnPointerDown(first);
    // Had this finger been followed, its drag of (50, 30) pixels would have put the button at (55,
    // 36).
    PointerEventData second = Pointer(2, {150, 80}, {100, 50});
    drag->OnPointerDown(second);
    drag->OnDrag(second);
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{5, 6, 0})) << "the second finger";
    // One pixel is one world unit with this camera, so a drag of (10, 20) from the press moves the
    // button from (5, 6) to (15, 26).
    PointerEventData moved = Pointer(1, {110, 70}, {100, 50});
    drag->OnDrag(moved);
    EXPECT_NEAR(go->transform()->position().x, 15, 1e-3);
    EXPECT_NEAR(go->transform()->position().y, 26, 1e-3);
    drag->OnPointerUp(moved);
    drag->OnPointerClick(moved);
    EXPECT_EQ(clicks, 0) << "a drag is not a click";

    // Position and press position are equal, so this press has no drag distance and counts as a
    // click.
    PointerEventData tap = Pointer(1, {110, 70}, {110, 70});
    drag->OnPointerDown(tap);
    drag->OnPointerUp(tap);
    drag->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);
    tap.button = PointerEventData::InputButton::Right;
    drag->OnPointerDown(tap);
    drag->OnPointerUp(tap);
    drag->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1) << "only the primary button clicks";
    Tintwork::GameUtil::SetServices({});
}

TEST_F(HelperTest, StateWidgetsApplyOnlyOnChange) {
    auto normal = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    auto selected = engine::Sprite::Create(nullptr, {0, 0, 2, 2});
    engine::GameObject* tab = Element("Tab");
    // The tab stays off until its sprite, scale and selected look are set, so the state component
    // first becomes active with all of them in place.
    tab->SetActive(false);
    auto* image = tab->AddComponent<engine::UIImage>();
    image->SetSprite(normal);
    tab->transform()->SetLocalScale({2, 2, 2});
    auto* state = tab->AddComponent<UISpriteState>();
    state->sprite_Selected = selected;
    state->scale_selected = {3, 3, 3};
    tab->SetActive(true);
    state->SetIsSelect(true);
    EXPECT_EQ(image->sprite(), selected);
    EXPECT_EQ(tab->transform()->localScale(), (engine::Vector3{3, 3, 3}));
    // The component was never told the normal look: it goes back to the sprite and the scale of 2
    // that the object had before it was selected.
    state->SetIsSelect(false);
    EXPECT_EQ(image->sprite(), normal);
    EXPECT_EQ(tab->transform()->localScale(), (engine::Vector3{2, 2, 2}));

    engine::GameObject* bar = Element("Bar");
    auto* start = Element("Start", bar)->transform();
    auto* end = Element("End", bar)->transform();
    auto* fg = Element("Fg", bar)->transform();
    start->SetPosition({-10, 0, 0});
    end->SetPosition({30, 0, 0});
    // A place no progress value can produce, so any write to the foreground shows.
    fg->SetPosition({99, 99, 0});
    auto* progress = bar->AddComponent<UIMaskClipProgressBar>();
    progress->foreground = engine::WeakRef<engine::Transform>(fg);
    progress->progressStartPos = engine::WeakRef<engine::Transform>(start);
    progress->progressEndPos = engine::WeakRef<engine::Transform>(end);
    progress->SetValue(0);  // a new bar holds -1: 0 is a change
    EXPECT_EQ(fg->position(), (engine::Vector3{-10, 0, 0}));
    // Moved away again, because a repeated write of the start position would otherwise go
    // unnoticed.
    fg->SetPosition({99, 99, 0});
    progress->SetValue(0);
    EXPECT_EQ(fg->position(), (engine::Vector3{99, 99, 0})) << "the same value does nothing";
    // Values above 1 are clamped, which puts the foreground exactly on the end marker.
    progress->SetValue(1.5f);
    EXPECT_FLOAT_EQ(progress->value(), 1.0f);
    EXPECT_EQ(fg->position(), (engine::Vector3{30, 0, 0}));
    // A quarter of the way from -10 to 30: -10 + 0.25 x 40 = 0.
    progress->SetValue(0.25f);
    EXPECT_EQ(fg->position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(HelperTest, RenderOrderReadsAndWritesTheParticlesOrder) {
    engine::GameObject* bare = Element("Bare");
    auto* none = bare->AddComponent<UIEffectRenderOrder>();
    // Without a particle system there is nothing to hold the order: the write is dropped and the
    // order reads 0.
    none->SetSortingOrder(7);
    EXPECT_EQ(none->sortingOrder(), 0);

    engine::GameObject* fx = Element("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // Set before the helper is added, so the 4 read below comes from the particle system and not
    // from a default of the helper.
    ps->SetSortingOrder(4);
    auto* order = fx->AddComponent<UIEffectRenderOrder>();
    EXPECT_EQ(order->sortingOrder(), 4);
    order->SetSortingOrder(12);
    EXPECT_EQ(ps->sortingOrder(), 12);
}

TEST_F(HelperTest, CornerLinesReachTheBorderOnTheCornersSide) {
    engine::Application::SetScreenSize(200, 100);
    engine::GameObject* camObject = engine::GameObject::Create("Cam");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(50);  // one world unit a pixel, origin at the screen's centre
    // Moved back from the z = 0 plane, so that the square lies in front of the camera.
    camObject->transform()->SetPosition({0, 0, -10});
    // A 20 x 20 square at the centre: each diagonal meets the top or bottom first (the screen
    // is wider than tall).
    const std::array<engine::Vector3, 4> corners = {
        engine::Vector3{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
    const auto lines = UIAnimationHelper::CalculateTweenLines(*cam, corners, 4);
    // Edge types in corner order, starting at the lower left: 2 is the bottom edge and 1 the top.
    const int edges[] = {2, 1, 1, 2};
    // The view reaches 100 units sideways but only 50 up and down, so a 45 degree line through
    // (-10, -10) leaves it at (-50, -50).
    const float xs[] = {-50, -50, 50, 50};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(lines[static_cast<size_t>(i)].isValid);
        EXPECT_EQ(lines[static_cast<size_t>(i)].edgeType, edges[i]);
        EXPECT_NEAR(lines[static_cast<size_t>(i)].point2_edge_world.x, xs[i], 1e-3);
        EXPECT_FLOAT_EQ(lines[static_cast<size_t>(i)].width, 4);
    }
    // The better point lies further in: its x is 2 units from the edge point's -50, which is half
    // the line's width of 4.
    EXPECT_NEAR(lines[0].CalculateBetterEdgePoint_world().x, -48, 1e-3);

    struct Edge {
        engine::Vector2 p;
        int type;
    };
    // Screen points in pixels: 3 is the left edge, 4 the right and 0 no edge. At a screen corner
    // the side edge wins over the bottom one, and a point 0.4 pixels off the bottom still counts
    // as on it.
    const Edge kEdges[] = {
        {{0, 0}, 3}, {{200, 0}, 4}, {{50, 0.4f}, 2}, {{50, 100}, 1}, {{50, 50}, 0}};
    for (const Edge& e : kEdges) {
        EXPECT_EQ(UIAnimationHelper::GetEdgePointType(e.p), e.type);
    }
}

}  // namespace
}  // namespace ui_tests
