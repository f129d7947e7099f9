/*
 * Checks where row, column and grid groups put their children, how a size fitter resizes the
 * container, and how a rectangular mask limits drawing and touches. The placement tests are
 * tables: each case resets the application, builds a new parent, applies its settings and compares
 * the children with the listed coordinates. Those are measured from the parent's top-left corner
 * with y downwards, which TopLeft derives from the engine's y-up rectangles. Row and column cases
 * are laid out by running a frame, whereas grid cases call ApplyLayout directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace ui_tests {
namespace {

using engine::GridLayoutGroup;
using engine::TextAnchor;
using engine::Vector2;

class LayoutTest : public UiTest {
protected:
    // A 200x100 parent (covering the screen) with `n` children of the given sizes.
    engine::RectTransform* Parent(const std::vector<Vector2>& sizes) {
        engine::Canvas* canvas = MakeCanvas();
        auto* parent = MakeRect(canvas->transform(), "Group", {0, 0}, {200, 100});
        for (size_t i = 0; i < sizes.size(); ++i) {
            // Child i gets sizes[i]. All of them start at the same offset, so any spread seen
            // later comes from the group.
            MakeRect(parent, ("C" + std::to_string(i)).c_str(), {0, 0}, sizes[i]);
        }
        return parent;
    }
    // Top-left corner of a child, measured from the parent's top-left, y downwards.
    static Vector2 TopLeft(engine::RectTransform* parent, int i) {
        // The index goes into the plain child list, so inactive children count as well.
        auto* c = static_cast<engine::RectTransform*>(parent->children()[static_cast<size_t>(i)]);
        Vector3 corners[4];
        c->GetLocalCorners(corners);  // child-local; add the child's local position
        const engine::Vector3 lp = c->localPosition();
        const engine::Rect pr = parent->rect();
        // Both terms are in the parent's space. With a parent rectangle of -100..100 by -50..50, a
        // corner at (-95, 46) gives -95 + 100 = 5 across and 50 - 46 = 4 down. Adding the position
        // like this holds only for children that are not rotated or scaled.
        return {corners[1].x + lp.x - pr.xMin(), pr.yMax() - (corners[1].y + lp.y)};
    }
    using Vector3 = engine::Vector3;
};

TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceChildrenForEachSetting) {
    struct Case {
        const char* what;
        bool vertical;
        // The order is left, right, top, bottom: {0, 6, 0, 2} keeps 6 free on the right and 2 at
        // the bottom.
        engine::RectOffset padding;
        float spacing;
        TextAnchor align;
        // Each flag is applied to width and height alike.
        bool control, expand;
        // For the lower right row, the children are 30 + 50 = 80 wide together, so the first
        // starts at 200 - 6 - 80 = 114 and the second at 114 + 30 = 144. Across the row each child
        // is aligned by itself: the tops are 100 - 2 - 20 = 78 and 100 - 2 - 10 = 88.
        std::vector<Vector2> topLeft;
        // Without control the children keep their own sizes. In the controlled and expanded row,
        // padding and spacing leave 200 - 20 - 20 = 160 to share, so each child is 80 wide and the
        // second starts at 10 + 80 + 20 = 110.
        std::vector<Vector2> size;
    };
    // Children: 30x20, 50x10.
    const Case cases[] = {
        {"row, upper left",
         false,
         {5, 0, 4, 0},
         10,
         TextAnchor::UpperLeft,
         false,
         false,
         {{5, 4}, {45, 4}},
         {{30, 20}, {50, 10}}},
        {"row, middle centre",
         false,
         {},
         10,
         TextAnchor::MiddleCenter,
         false,
         false,
         {{55, 40}, {95, 45}},
         {{30, 20}, {50, 10}}},
        {"row, lower right",
         false,
         {0, 6, 0, 2},
         0,
         TextAnchor::LowerRight,
         false,
         false,
         {{114, 78}, {144, 88}},
         {{30, 20}, {50, 10}}},
        {"row, controlled and expanded",
         false,
         {10, 10, 10, 10},
         20,
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 10}, {110, 10}},
         {{80, 80}, {80, 80}}},
        {"column, upper left",
         true,
         {5, 0, 4, 0},
         10,
         TextAnchor::UpperLeft,
         false,
         false,
         {{5, 4}, {5, 34}},
         {{30, 20}, {50, 10}}},
        {"column, middle right",
         true,
         {},
         0,
         TextAnchor::MiddleRight,
         false,
         false,
         {{170, 35}, {150, 55}},
         {{30, 20}, {50, 10}}},
        {"column, controlled and expanded",
         true,
         {0, 0, 0, 0},
         10,
         TextAnchor::UpperLeft,
         true,
         true,
         {{0, 0}, {0, 55}},
         {{200, 45}, {200, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes before Parent, so it cannot touch the objects built for this case.
        engine::Application::ResetForTests();
        auto* parent = Parent({{30, 20}, {50, 10}});
        // The two branches give different pointer types with no conversion between them, so one is
        // cast to the shared base and the other then converts to it.
        engine::HorizontalOrVerticalLayoutGroup* g =
            c.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                             parent->gameObject()->AddComponent<engine::VerticalLayoutGroup>())
                       : parent->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        g->SetPadding(c.padding);
        g->SetSpacing(c.spacing);
        g->SetChildAlignment(c.align);
        g->SetChildControlWidth(c.control);
        g->SetChildControlHeight(c.control);
        g->SetChildForceExpandWidth(c.expand);
        g->SetChildForceExpandHeight(c.expand);
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            auto* child =
                static_cast<engine::RectTransform*>(parent->children()[static_cast<size_t>(i)]);
            EXPECT_NEAR(TopLeft(parent, i).x, c.topLeft[static_cast<size_t>(i)].x, 1e-3) << i;
            EXPECT_NEAR(TopLeft(parent, i).y, c.topLeft[static_cast<size_t>(i)].y, 1e-3) << i;
            EXPECT_EQ(child->size(), c.size[static_cast<size_t>(i)]) << i;
        }
    }
}

TEST_F(LayoutTest, GridPlacesCellsForEachCornerAxisAndConstraint) {
    struct Case {
        const char* what;
        // The corner decides where the first child goes within the block of cells, not where the
        // block sits. From the lower right with three columns, the first child is at {105, 40}
        // while the block still begins at {5, 5}.
        GridLayoutGroup::Corner corner;
        // Horizontal fills a row before starting the next, vertical a column: with two rows, the
        // second child goes below the first, at {5, 40}.
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // 0 leaves the constraint count unset, as in the flexible case.
        int count;
        // Alignment moves the block as a whole. Three columns and two rows take 140x65 of the
        // 190x90 inside the padding, so the centred block starts at 5 + 25 = 30 across and 5 +
        // 12.5 = 17.5 down.
        TextAnchor align;
        std::vector<Vector2> topLeft;  // of the five children
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    // Cells 40x30, spacing 10x5, padding 5 all round: 4 columns fit in the 190 inner width.
    const Case cases[] = {
        {"flexible rows from the upper left",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{5, 5}, {55, 5}, {105, 5}, {155, 5}, {5, 40}}},
        {"two columns",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         {{5, 5}, {55, 5}, {5, 40}, {55, 40}, {5, 75}}},
        {"columns first, two rows",
         C::UpperLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {{5, 5}, {5, 40}, {55, 5}, {55, 40}, {105, 5}}},
        {"from the lower right",
         C::LowerRight,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         {{105, 40}, {55, 40}, {5, 40}, {105, 5}, {55, 5}}},
        {"centred block",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         TextAnchor::MiddleCenter,
         {{30, 17.5f}, {80, 17.5f}, {130, 17.5f}, {30, 52.5f}, {80, 52.5f}}},
    };
    // Cells repeat every 40 + 10 = 50 across and 30 + 5 = 35 down. Four columns need 4 * 40 + 3 *
    // 10 = 190, which just fits, so the fifth child of the flexible case wraps to {5, 40}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Application::ResetForTests();
        auto* parent = Parent(std::vector<Vector2>(5, Vector2{7, 7}));
        auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetPadding({5, 5, 5, 5});
        g->SetCellSize({40, 30});
        g->SetSpacing({10, 5});
        g->SetStartCorner(c.corner);
        g->SetStartAxis(c.axis);
        g->SetConstraint(c.constraint);
        if (c.count > 0) {
            g->SetConstraintCount(c.count);
        }
        g->SetChildAlignment(c.align);
        g->ApplyLayout();
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(TopLeft(parent, i).x, c.topLeft[static_cast<size_t>(i)].x, 1e-3) << i;
            EXPECT_NEAR(TopLeft(parent, i).y, c.topLeft[static_cast<size_t>(i)].y, 1e-3) << i;
        }
    }
}

TEST_F(LayoutTest, InactiveChildrenAreSkippedAndAFitterSizesTheContent) {
    auto* parent = Parent(std::vector<Vector2>(7, Vector2{7, 7}));
    // The inactive child stays in the list but takes no cell, so those after it move up by one.
    parent->children()[1]->gameObject()->SetActive(false);
    auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({20, 10});
    g->SetSpacing({2, 3});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(4);
    auto* fit = parent->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // Only the height is fitted: two rows and a gap make 10 + 3 + 10 = 23 in place of the 100 it
    // began with, while the width stays as it was.
    fit->SetVerticalFit(true);
    Frames(1);
    // Six active children in four columns: two rows.
    EXPECT_FLOAT_EQ(parent->height(), 23.0f);
    EXPECT_FLOAT_EQ(parent->width(), 200.0f);
    // The second cell begins one cell and one gap along, 20 + 2 = 22, and the second row at 10 + 3
    // = 13.
    EXPECT_NEAR(TopLeft(parent, 2).x, 22.0f, 1e-3);  // the second cell
    EXPECT_NEAR(TopLeft(parent, 6).y, 13.0f, 1e-3);  // the sixth: second row
}

TEST_F(LayoutTest, RectMaskClipsDrawingAndTouchesUntilSwitchedOff) {
    engine::Canvas* canvas = MakeCanvas();
    // Area: x 50..150, y 25..75 on the 200x100 screen.
    auto* area = MakeRect(canvas->transform(), "Area", {0, 0}, {100, 50});
    auto* mask = area->gameObject()->AddComponent<engine::RectMask2D>();
    // The image covers x 10..190 and y 5..95, so it sticks out of the area on all sides. The
    // points {30, 50} and {100, 15} lie on the image but outside the area, and so tell whether
    // clipping is on.
    MakeImage(area, "Big", {0, 0}, {180, 90}, engine::Color(1, 0, 0, 1));
    auto draw = [&] {
        engine::GL::Clear(true, true, engine::Color(0, 0, 0, 1));
        Frames(1);
        return ReadScreen();
    };
    auto px = draw();
    EXPECT_EQ(Pixel(px, 100, 50), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 30, 50), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 100, 15), (engine::Color32{0, 0, 0, 255}));
    EXPECT_TRUE(mask->isClipping());
    // The area has no graphic of its own, so the single hit is the image.
    EXPECT_TRUE(engine::EventSystem::RaycastAll({100, 50}).size() == 1);
    EXPECT_TRUE(engine::EventSystem::RaycastAll({30, 50}).empty());

    mask->SetEnabled(false);  // switched off at run time
    // The state drops at once, before another frame is drawn; the pixels are checked after the
    // redraw.
    EXPECT_FALSE(mask->isClipping());
    px = draw();
    EXPECT_EQ(Pixel(px, 30, 50), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(engine::EventSystem::RaycastAll({30, 50}).size(), 1u);

    // Switching the mask back on has to restore clipping on the next frame, with no other set-up.
    mask->SetEnabled(true);
    px = draw();
    EXPECT_EQ(Pixel(px, 30, 50), (engine::Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui_tests
