/*
 * Checks how a rectangle's place and size follow from its parent, anchors, pivot, anchored
 * position and size delta, and how points convert between local, world and screen space. A table
 * of layouts drives one parameterised test; the other tests cover resizing, reparenting, copying
 * and a canvas seen through a camera. MakeParent supplies a root rectangle whose pivot is at the
 * world origin, which lets the expected numbers be worked out by hand. A child's local position is
 * measured from the parent's pivot, not from its corner or centre.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace ui_tests {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The new rectangle has no parent, so its size is the size delta itself. The pivot decides where
// local zero lies: with (0.5, 0.5) a 200 x 100 parent spans x -100..100, y -50..50, and with (1,
// 1) it spans x -200..0, y -100..0.
RectTransform* MakeParent(Vector2 size, Vector2 pivot) {
    auto* p = engine::GameObject::Create("Parent")->AddComponent<RectTransform>();
    p->SetPivot(pivot);
    p->SetSizeDelta(size);
    p->SetLocalPosition({0, 0, 0});
    return p;
}

// Size is the anchor span times the parent size, plus sizeDelta. Position is the point at the
// pivot's fraction between the anchors, plus anchoredPosition. In "topLeftPinned" the anchors meet
// at (-100, 50), and adding (8, -6) gives (-92, 44).
struct LayoutCase {
    const char* name;
    Vector2 parentPivot;
    // With anchors apart, sizeDelta is added to the span and may be negative: "stretchXPivotLeft"
    // spans 200, and -10 makes it 190 wide. Its pivot is at the left end, so x is -100 + 5 = -95.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // In "halfSpanPivotQuarter" the anchors enclose x -50..50, y -25..25. The pivot lies a quarter
    // along and three quarters up: -50 + 25 = -25 and -25 + 37.5 = 12.5.
    Vector2 wantLocal;  // local position xy in the parent
    Vector2 wantSize;
};

class RectLayoutTest : public UiTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangle) {
    const LayoutCase& c = GetParam();
    RectTransform* parent = MakeParent({200, 100}, c.parentPivot);
    auto* rt = engine::GameObject::Create("Child")->AddComponent<RectTransform>();
    // Parented first, since anchors are fractions of the parent and have no meaning for the layout
    // without one. The false keeps local values rather than the world position.
    rt->SetParent(parent, false);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    EXPECT_NEAR(rt->localPosition().x, c.wantLocal.x, 1e-4f);
    EXPECT_NEAR(rt->localPosition().y, c.wantLocal.y, 1e-4f);
    EXPECT_NEAR(rt->width(), c.wantSize.x, 1e-4f);
    EXPECT_NEAR(rt->height(), c.wantSize.y, 1e-4f);
    Rect r = rt->rect();
    // rect() is in the child's own space with the pivot at zero, so its lower corner is minus
    // pivot times size. A 100 wide rectangle with pivot x 0.25 starts at -25.
    EXPECT_NEAR(r.x, -c.pivot.x * c.wantSize.x, 1e-4f);
    EXPECT_NEAR(r.y, -c.pivot.y * c.wantSize.y, 1e-4f);
    // Round trip: the local position set directly gives back the same anchored position.
    rt->SetLocalPosition(rt->localPosition() + Vector3(3, -2, 0));
    // The anchors have not moved, so a shift of the local position shows up unchanged in the
    // anchored position.
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x + 3, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y - 2, 1e-4f);
}

// Parent 200 x 100.
INSTANTIATE_TEST_SUITE_P(Table, RectLayoutTest,
                         testing::Values(LayoutCase{"centre",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {10, 5},
                                                    {40, 20},
                                                    {10, 5},
                                                    {40, 20}},
                                         LayoutCase{"topLeftPinned",
                                                    {0.5f, 0.5f},
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {8, -6},
                                                    {30, 10},
                                                    {-92, 44},
                                                    {30, 10}},
                                         LayoutCase{"stretchBoth",
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -10},
                                                    {0, 0},
                                                    {180, 90}},
                                         LayoutCase{"stretchXPivotLeft",
                                                    {0.5f, 0.5f},
                                                    {0, 0.5f},
                                                    {1, 0.5f},
                                                    {0, 0.5f},
                                                    {5, 0},
                                                    {-10, 30},
                                                    {-95, 0},
                                                    {190, 30}},
                                         LayoutCase{"parentPivotBottomLeft",
                                                    {0, 0},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {10, 10},
                                                    {100, 50},
                                                    {10, 10}},
                                         LayoutCase{"parentPivotTopRightAnchorsBottomRight",
                                                    {1, 1},
                                                    {1, 0},
                                                    {1, 0},
                                                    {1, 0},
                                                    {-4, 4},
                                                    {20, 20},
                                                    {-4, -96},
                                                    {20, 20}},
                                         LayoutCase{"halfSpanPivotQuarter",
                                                    {0.5f, 0.5f},
                                                    {0.25f, 0.25f},
                                                    {0.75f, 0.75f},
                                                    {0.25f, 0.75f},
                                                    {0, 0},
                                                    {0, 0},
                                                    {-25, 12.5f},
                                                    {100, 50}}),
                         [](const testing::TestParamInfo<LayoutCase>& i) {
                             // GoogleTest builds the test name from this, so the names in the
                             // table must be unique and hold letters, digits or underscores, with
                             // no spaces.
                             return std::string(i.param.name);
                         });

TEST_F(UiTest, ChildrenFollowTheParentAndOffsetsAndAxisSetters) {
    RectTransform* parent = MakeParent({200, 100}, {0.5f, 0.5f});
    auto* child = engine::GameObject::Create("C")->AddComponent<RectTransform>();
    child->SetParent(parent, false);
    child->StretchOverParent();
    EXPECT_EQ(child->size(), (Vector2{200, 100}));
    parent->SetSizeDelta({300, 50});
    // No setter is called on the child here: it follows the parent because its anchors span the
    // whole of it.
    EXPECT_EQ(child->size(), (Vector2{300, 50}));
    child->SetOffsetMin({10, 5});
    child->SetOffsetMax({-20, -5});
    // Offsets are measured from the anchor corners: 300 - 10 - 20 = 270 and 50 - 5 - 5 = 40. The
    // child now spans x -140..130, so its centre is at -5.
    EXPECT_EQ(child->size(), (Vector2{270, 40}));
    EXPECT_NEAR(child->localPosition().x, -5, 1e-4f);
    // One axis at a time, anchors kept.
    child->SetWidth(100);
    EXPECT_NEAR(child->width(), 100, 1e-4f);
    EXPECT_NEAR(child->height(), 40, 1e-4f);
    EXPECT_EQ(child->anchorMin(), (Vector2{0, 0}));
    // Anchors still span the 300 wide parent, so a width of 100 is stored as 100 - 300 = -200.
    EXPECT_NEAR(child->sizeDelta().x, -200, 1e-4f);
    // Pinned to the top edge.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    Vector3 w[4];
    child->GetWorldCorners(w);
    // Corners run clockwise from the bottom-left, so w[1] is the top-left and w[0] the
    // bottom-left. An inset of 5 and a size of 20 put the edges at y 20 and 0. The parent is
    // unscaled at the origin, so world and local heights agree.
    EXPECT_NEAR(w[1].y, 25 - 5, 1e-4f);  // parent top at +25
    EXPECT_NEAR(w[0].y, 25 - 25, 1e-4f);
}

TEST_F(UiTest, WorldCornersOrderAndConversionsWithRotationAndScale) {
    RectTransform* parent = MakeParent({200, 100}, {0.5f, 0.5f});
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* rt = engine::GameObject::Create("R")->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta({20, 10});
    // The pivot moves to the bottom-left corner and stays on the parent's centre, so the rectangle
    // starts at world (100, 50) and grows right and up. The parent's scale of 2 turns 20 x 10 into
    // 40 x 20.
    rt->SetPivot({0, 0});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_EQ(c[0], (Vector3{100, 50, 0}));  // bottom-left
    EXPECT_EQ(c[1], (Vector3{100, 70, 0}));  // top-left
    EXPECT_EQ(c[2], (Vector3{140, 70, 0}));  // top-right
    EXPECT_EQ(c[3], (Vector3{140, 50, 0}));  // bottom-right
    Vector2 local;
    // Without a camera, screen and world coordinates coincide here. The point is (20, 10) from the
    // pivot, and dividing by the scale of 2 gives local (10, 5).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {120, 60}, nullptr, &local));
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 5, 1e-4f);
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {139, 69}, nullptr));
    // The right edge is at x = 140, so 139 is inside and 141 just outside.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {141, 60}, nullptr));
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->GetWorldCorners(c);
    // The corner was 40 to the right of the pivot at (100, 50); a quarter turn anticlockwise puts
    // it 40 above, at (100, 90).
    EXPECT_NEAR(c[3].x, 100, 1e-3f);  // bottom-right turned to straight above the pivot
    EXPECT_NEAR(c[3].y, 90, 1e-3f);
}

TEST_F(UiTest, ReparentingKeepsAnchoredPositionOrWorldPosition) {
    RectTransform* a = MakeParent({100, 100}, {0.5f, 0.5f});
    // With pivot (0, 0) this parent spans x 0..300, y 0..200 in its own space, so its top-left
    // corner is (0, 200).
    RectTransform* b = MakeParent({300, 200}, {0, 0});
    b->SetLocalPosition({1000, 0, 0});
    auto* rt = engine::GameObject::Create("R")->AddComponent<RectTransform>();
    rt->SetParent(a, false);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition({10, -10});
    // Local values kept: anchored to the new parent's top-left corner.
    rt->SetParent(b, false);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, -10}));
    // The same (10, -10) now counts from the corner (0, 200), which gives (10, 190). The world
    // position jumps, as the parent stands at x = 1000.
    EXPECT_NEAR(rt->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(rt->localPosition().y, 190, 1e-4f);
    // World kept: same world point, anchored position follows.
    Vector3 before = rt->position();
    rt->SetParent(a, true);
    EXPECT_NEAR(rt->position().x, before.x, 1e-3f);
    EXPECT_NEAR(rt->position().y, before.y, 1e-3f);
    // The anchor corner of a is at x = -50, so the anchored position is the world x minus -50:
    // 1010 becomes 1060.
    EXPECT_NEAR(rt->anchoredPosition().x, before.x + 50, 1e-3f);
}

TEST_F(UiTest, AddingARectTransformKeepsThePlacementAndCopiesWithInstantiate) {
    engine::GameObject* go = engine::GameObject::Create("Plain");
    go->transform()->SetLocalPosition({7, 8, 9});
    auto* rt = go->AddComponent<RectTransform>();
    // The rectangle takes over as the object's transform and keeps the old position. With no
    // parent, the anchored position is simply x and y, while z stays in the local position.
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(rt->localPosition(), (Vector3{7, 8, 9}));
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{7, 8}));
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetSizeDelta({-4, 30});
    rt->SetPivot({0.25f, 1});
    engine::GameObject* copy = engine::Instantiate(go);
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    // The cast shows that the copy got a rectangle and not a plain transform. ASSERT stops the
    // test here on null, before the pointer is used below.
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->anchorMax(), (Vector2{1, 0}));
    EXPECT_EQ(crt->sizeDelta(), (Vector2{-4, 30}));
    EXPECT_EQ(crt->pivot(), (Vector2{0.25f, 1}));
    EXPECT_EQ(crt->anchoredPosition(), rt->anchoredPosition());
}

TEST_F(UiTest, CameraModeConversionsGoThroughTheCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the view height, so the view is 10 units high. On a screen 100
    // px high one canvas unit is 0.1 world units, which is the scale expected below.
    cam->SetOrthographicSize(5);
    camGo->transform()->SetPosition({0, 0, -10});
    engine::Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    // The camera settings above take effect on the canvas rectangle in an update, so one is forced
    // before its size, position and scale are read.
    engine::Canvas::ForceUpdateCanvases();
    RectTransform* crt = canvas->rectTransform();
    EXPECT_EQ(crt->size(), (Vector2{200, 100}));
    // The camera stands at z = -10 and the plane is 10 in front of it, so the canvas lies at z =
    // 0.
    EXPECT_NEAR(crt->position().z, 0, 1e-4f);
    EXPECT_NEAR(crt->lossyScale().x, 10.0f / 100.0f, 1e-5f);
    auto* rt = MakeRect(crt, "R", {50, 25}, {20, 20});
    // The element's pivot is at canvas (50, 25): screen (150, 75).
    Vector2 sp = RectTransform::WorldToScreenPoint(cam, rt->position());
    EXPECT_NEAR(sp.x, 150, 1e-2f);
    EXPECT_NEAR(sp.y, 75, 1e-2f);
    Vector3 world;
    // The reverse of the conversion above: the same pixel must lead back to the world position of
    // the pivot.
    ASSERT_TRUE(RectTransform::ScreenPointToWorldPointInRectangle(rt, {150, 75}, cam, &world));
    EXPECT_NEAR(world.x, rt->position().x, 1e-3f);
    EXPECT_NEAR(world.y, rt->position().y, 1e-3f);
    // The element is 20 px square around (150, 75), so it covers x 140..160, y 65..85. The two
    // points lie just inside its corner and just past its right edge.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {159, 84}, cam));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {161, 75}, cam));
}

}  // namespace
}  // namespace ui_tests
