// The scroll view base: one-row and one-column layout, direction hooks from value changes,
// drags shared between a sideways strip and the list around it, and the mouse wheel.

#include <gtest/gtest.h>

#include "ListViewTestSupport.h"
#include "engine/core/Log.h"

namespace list_tests {
namespace {

using Game::UI::ScrollView;

class ScrollViewTest : public ListViewTest {};

TEST_F(ScrollViewTest, LayoutPlacesChildrenFromTheTopLeftWithPaddingAndSpace) {
    struct Case {
        const char* what;
        bool vertical;
        // Expected top-left corner of each child; y is negative because it runs down from the
        // content's top edge.
        std::vector<Vector2> expected;
        float contentExtent;
    };
    // Children 50, 70 and 30 along the axis; padding left 10, top 20, right 5, bottom 30;
    // space 8.
    const Case cases[] = {
        {"column", true, {{10, -20}, {10, -78}, {10, -156}}, 216},  // |-194 + 8 - 30|
        {"row", false, {{10, -20}, {68, -20}, {146, -20}}, 181},    // 184 - 8 + 5
    };
    // In the column, y goes from -20 to -20 - 50 - 8 = -78, then to -78 - 70 - 8 = -156. In the
    // row, x goes from 10 to 10 + 50 + 8 = 68, then to 68 + 70 + 8 = 146. The space after the last
    // child is taken off again before the closing padding is added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* view =
            MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {300, 300}, c.vertical);
        // The order is left, right, top, bottom, not clockwise.
        view->SetPadding({10, 5, 20, 30});
        view->SetSpace({8, 8});
        view->Init();
        const float sizes[] = {50, 70, 30};
        for (float s : sizes) {
            // The children start at a wrong position and with a centred pivot, so the checks pass
            // only if Layout sets both itself.
            RectTransform* child = MakeRect(view->content(), "Child", {3, 3}, {s, s});
            child->SetPivot({0.5f, 0.5f});
        }
        view->Layout();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view->ChildAt(i)->anchoredPosition(), c.expected[static_cast<size_t>(i)]);
            EXPECT_EQ(view->ChildAt(i)->pivot(), (Vector2{0, 1}));
        }
        const RectTransform* content = view->content();
        EXPECT_FLOAT_EQ(c.vertical ? content->height() : content->width(), c.contentExtent);
        EXPECT_EQ(content->pivot(), (Vector2{0, 1}));
        EXPECT_EQ(content->anchoredPosition(), Vector2{});
        // Removed at once and not at the end of a frame, so that the next case starts without this
        // view on the canvas.
        engine::DestroyImmediate(view->gameObject());
    }
}

TEST_F(ScrollViewTest, AnEmptyLayoutKeepsTheContentSize) {
    ScrollView* view = MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {300, 300}, true);
    view->Init();
    // A height used nowhere else in the setup: finding it again shows that Layout leaves the size
    // alone when there are no children, instead of shrinking the content to its padding.
    view->content()->SetHeight(444);
    view->Layout();
    EXPECT_FLOAT_EQ(view->content()->height(), 444);
}

TEST_F(ScrollViewTest, AddChildNumbersTheCellAndNamesItAfterItsItem) {
    ScrollView* view = MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {300, 300}, true);
    view->Init();
    GameObject* tpl = MakeTemplate<Game::UI::ScrollViewItem>("Row", {300, 60});
    tpl->SetName("Row");
    // Names and item indices part ways here. The copies are named from logic index 3, giving 3 and
    // 4, but the second AddChild also asks for a layout, which sets the first index back to 0. So
    // b keeps the 4 in its name while its item index reads 1.
    view->SetFirstChildLogicIndex(3);
    GameObject* a = view->AddChild(tpl, std::any(7), false);
    GameObject* b = view->AddChild(tpl, {}, true);
    EXPECT_EQ(a->GetName(), "Row(Clone)3");  // its name when it was set up, plus the item
    EXPECT_EQ(b->GetName(), "Row(Clone)4");
    EXPECT_EQ(b->GetComponent<Game::UI::ScrollViewItem>()->itemIndex(), 1);
    // any_cast throws if the stored type is not exactly int, so this checks the type of the item's
    // data as well as its value.
    EXPECT_EQ(std::any_cast<int>(a->GetComponent<Game::UI::ScrollViewItem>()->data()), 7);
    EXPECT_TRUE(a->activeSelf()) << "copies of an inactive template are shown";
    EXPECT_EQ(view->firstChildLogicIndex(), 0) << "Layout starts from the first item again";
    EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{0, -60}));
}

TEST_F(ScrollViewTest, OnlyMovesOfMoreThanATenthRaiseADirection) {
    ScrollView* view = MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {300, 300}, true);
    // Without limits the content stays where the test puts it; an elastic or clamped view would
    // pull it back and raise changes of its own.
    view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    view->Init();
    view->Init();  // a second Init subscribes nothing more
    int ups = 0, downs = 0, changes = 0;
    view->OnScrollUp.Add([&](Vector2, Vector2) { ++ups; });
    view->OnScrollDown.Add([&](Vector2, Vector2) { ++downs; });
    view->OnValueChanged.Add([&](Vector2, Vector2) { ++changes; });
    // Lets the view settle first. This frame must not raise a change, since the first case already
    // expects a total of exactly one.
    Frames(1);
    struct Case {
        const char* what;
        float y;
        int ups, downs, changes;
    };
    const Case cases[] = {
        {"up by exactly 0.1", 0.1f, 0, 0, 1},
        {"up by 0.2", 0.3f, 1, 0, 2},
        {"down by 0.05", 0.25f, 1, 0, 3},
        {"down by 5", -4.75f, 1, 1, 4},
    };
    // The counters are never reset, so the expected numbers are running totals. Each case moves
    // from the position of the one before: 0.1 to 0.3 is 0.2 up and counts, 0.3 to 0.25 is only
    // 0.05 down and raises no direction, yet OnValueChanged hears every move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->content()->SetAnchoredPosition({0, c.y});
        Frames(1);
        EXPECT_EQ(ups, c.ups);
        EXPECT_EQ(downs, c.downs);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(ScrollViewTest, BothDirectionsLogOnceAndStillWork) {
    // Opened before Init because that is where the error is logged. Two Init calls must still
    // leave one line.
    engine::LogCapture log;
    ScrollView* view = MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {300, 300}, true);
    view->SetHorizontal(true);
    view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    view->Init();
    view->Init();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error,
                     "ScrollView can't have double direction, please set single direction"));
    int ups = 0, lefts = 0;
    view->OnScrollUp.Add([&](Vector2, Vector2) { ++ups; });
    view->OnScrollLeft.Add([&](Vector2, Vector2) { ++lefts; });
    Frames(1);
    // One diagonal move has to raise both hooks: x falling means left, y rising means up.
    view->content()->SetAnchoredPosition({-5, 5});
    Frames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(lefts, 1);
}

// A vertical list whose first row is a sideways strip.
class NestedScrollTest : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        list = MakeView<ScrollView>(canvas->transform(), "List", {0, 0}, {600, 1000}, true);
        list->Init();
        list->content()->SetHeight(3000);
        strip = MakeView<ScrollView>(list->content(), "Strip", {0, 0}, {600, 300}, false);
        strip->Init();
        strip->content()->SetWidth(3000);
        list->Layout();
        // Set again because Layout has just fitted the content to its only child, the strip. With
        // 3000 of content in a view 1000 high, the list can scroll from 0 to 2000.
        list->content()->SetHeight(3000);
        list->OnTouchScrollBegin.Add([&](Vector2) { ++listBegins; });
        list->OnTouchScrollEnd.Add([&](Vector2, Vector2) { ++listEnds; });
        Frames(1);
        stripCentre = ScreenCentre(dynamic_cast<RectTransform*>(strip->transform()));
    }
    ScrollView* list = nullptr;
    ScrollView* strip = nullptr;
    // In screen coordinates. It goes stale whenever the list scrolls, because the strip moves
    // along with the list's content.
    Vector2 stripCentre;
    int listBegins = 0;
    int listEnds = 0;
};

TEST_F(NestedScrollTest, EachViewTakesTheDragsAlongItsOwnAxis) {
    struct Case {
        const char* what;
        Vector2 by;  // finger movement in 10 steps
        bool listMoves, stripMoves;
    };
    const Case cases[] = {
        {"up over the strip: the list scrolls", {0, 200}, true, false},
        {"sideways: the strip scrolls", {-200, 0}, false, true},
        {"as much up as sideways: counts as sideways", {-200, 200}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->content()->SetAnchoredPosition({0, 0});
        strip->content()->SetAnchoredPosition({0, 0});
        // Putting the content back is not enough: a drag leaves speed behind, and the glide would
        // move the content again in the next frame and spoil the following case.
        list->StopMovement();
        strip->StopMovement();
        Frames(1);
        stripCentre = ScreenCentre(dynamic_cast<RectTransform*>(strip->transform()));
        listBegins = listEnds = 0;
        Drag(stripCentre, stripCentre + c.by, 10);
        // Only whether the content has left zero is compared, not how far it went.
        EXPECT_EQ(list->content()->anchoredPosition().y != 0, c.listMoves)
            << list->content()->anchoredPosition().y;
        EXPECT_EQ(strip->content()->anchoredPosition().x != 0, c.stripMoves)
            << strip->content()->anchoredPosition().x;
        // The list hears one begin and one end in all three cases, also when the strip is the view
        // that moves.
        EXPECT_EQ(listBegins, 1) << "the strip passes its drag begin on";
        EXPECT_EQ(listEnds, 1);
    }
}

TEST_F(NestedScrollTest, WithoutPassingTouchesOnTheListHearsNoBeginOrEnd) {
    // A sideways drag is used because the strip handles it itself, so the list could learn of it
    // only by being told.
    strip->SetTransmitTouchEvent(false);
    Drag(stripCentre, stripCentre + Vector2{-200, 0}, 10);
    EXPECT_EQ(listBegins, 0);
    EXPECT_EQ(listEnds, 0);
}

TEST_F(NestedScrollTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    struct Case {
        const char* what;
        Vector2 at;
        float notches;
        float listY;
    };
    const Vector2 belowStrip = stripCentre - Vector2{0, 400};
    const Case cases[] = {
        {"towards the user: later rows", belowStrip, -2, 240},
        {"over the strip: the list still scrolls", stripCentre, -1, 360},
        {"away: earlier rows", belowStrip, 1, 240},
        {"away past the top: stops at the top", belowStrip, 5, 0},
        {"towards the user past the end: stops at the end", belowStrip, -100, 2000},
    };
    // The position carries over from case to case, at 120 units a notch: 0, 240, 360, 240. Five
    // notches back would give 240 - 600 = -360 and stop at 0; a hundred forward would give 12000
    // and stop at 3000 - 1000 = 2000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Input::InjectPointerMove(c.at);
        // The pointer gets a frame of its own, so that the view under it is known before the wheel
        // turns.
        Frames(1);
        engine::Input::InjectWheel(c.notches);
        Frames(2);
        EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, c.listY);
        EXPECT_FLOAT_EQ(strip->content()->anchoredPosition().x, 0);
    }
}

}  // namespace
}  // namespace list_tests
