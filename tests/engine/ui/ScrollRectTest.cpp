/*
 * Drives ScrollRect with injected fingers and checks where its content ends up, how often it
 * reports a change and which handlers run. MakeScroll builds a viewport with taller content and
 * counts the reports in the fixture's callbacks; Fling plays a press, a run of moves and a
 * release. The content's anchored y is the main measure: 0 shows its top, 220 its bottom, and
 * values outside that range are past an edge. A frame runs after each injected event, so that the
 * events are handled one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace ui_tests {
namespace {

using engine::ScrollRect;
using engine::Vector2;

// Takes over the drag handlers, notes them and still runs the base handling.
class LoggingScroll : public ScrollRect {
public:
    std::vector<std::string> log;
    // The entry is logged before the base runs, and the base call is what scrolls: without it the
    // log would still fill but the content would stay put.
    void OnBeginDrag(engine::PointerEventData& e) override {
        log.push_back("begin");
        ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        log.push_back("drag");
        ScrollRect::OnDrag(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        log.push_back("end");
        ScrollRect::OnEndDrag(e);
    }
};

class ScrollRectTest : public UiTest {
protected:
    // A 100x80 viewport in the middle of the 200x100 screen (x 50..150, y 10..90) holding a
    // 100x300 content whose top edge starts at the viewport's top; it may move up by 220.
    template <class S = ScrollRect>
    S* MakeScroll(ScrollRect::MovementType type) {
        engine::Canvas* canvas = MakeCanvas();
        auto* view = MakeImage(canvas->transform(), "View", {0, 0}, {100, 80});
        auto* content = MakeRect(view->transform(), "Content", {0, 0}, {100, 300});
        // With anchor and pivot at the top left, y is 0 when the tops meet and 300 - 80 = 220 when
        // the bottoms meet.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        MakeImage(content, "Item", {0, 0}, {80, 40});
        auto* s = view->gameObject()->AddComponent<S>();
        s->SetContent(content);
        s->SetHorizontal(false);
        s->SetMovementType(type);
        // The counter belongs to the fixture, not to the scroll area, so reports from several
        // areas in one test add up.
        s->onValueChanged().Add([this](Vector2) { ++callbacks; });
        return s;
    }
    // Drags from `from` by `step` per frame for `frames` frames, then lets go.
    void Fling(Vector2 from, Vector2 step, int frames) {
        // The press gets a frame of its own, so the first move is measured from a finger that is
        // already down. The release is at the last position and adds no travel.
        engine::Input::InjectFingerDown(0, from);
        Frames(1);
        Vector2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            engine::Input::InjectFingerMove(0, p);
            Frames(1);
        }
        engine::Input::InjectFingerUp(0, p);
        Frames(1);
    }
    int callbacks = 0;
};

TEST_F(ScrollRectTest, FlungContentSettlesInsideItsBoundsWithACallbackEveryMovingFrame) {
    struct Case {
        const char* what;
        ScrollRect::MovementType type;
        Vector2 step;
        float restY;  // where it must come to rest
    };
    const Case cases[] = {
        {"elastic, flung past the end", ScrollRect::MovementType::Elastic, {0, 12}, 220},
        {"clamped, flung past the end", ScrollRect::MovementType::Clamped, {0, 12}, 220},
        {"elastic, flung back from the middle past the start",
         ScrollRect::MovementType::Elastic,
         {0, -10},
         0},
        {"clamped, flung back from the middle past the start",
         ScrollRect::MovementType::Clamped,
         {0, -10},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the fixture's counter, so it starts again from zero for each.
        callbacks = 0;
        ScrollRect* s = MakeScroll(c.type);
        engine::RectTransform* content = s->content();
        // A backward fling needs room above: 0.5 puts y at 110, and 6 steps of -10 carry it
        // towards 0 for the coasting to finish.
        if (c.step.y < 0) {
            s->SetNormalizedPosition({0, 0.5f});
        }
        Frames(1);
        // The finger starts near the viewport's bottom (20) or top (80), both inside its y 10..90,
        // so the press lands on it and the travel points the right way.
        Fling({100, c.step.y > 0 ? 20.0f : 80.0f}, c.step, 6);
        EXPECT_GT(callbacks, 0);
        // Let it coast; count the frames in which the content moved.
        int moving = 0;
        float low = 1e9f, high = -1e9f;
        const int before = callbacks;
        Vector2 last = content->anchoredPosition();
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            const Vector2 now = content->anchoredPosition();
            // An exact compare: even the smallest move counts, because the callback count must
            // match the moving frames one for one.
            moving += now != last ? 1 : 0;
            last = now;
            low = std::min(low, now.y);
            high = std::max(high, now.y);
        }
        EXPECT_GT(moving, 3) << "the content coasts after the release";
        EXPECT_EQ(callbacks - before, moving);
        EXPECT_NEAR(content->anchoredPosition().y, c.restY, 0.01f);
        EXPECT_EQ(s->velocity(), Vector2{});
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "horizontal is off";
        if (c.type == ScrollRect::MovementType::Elastic) {
            // It went past the edge and sprang back.
            EXPECT_TRUE(c.restY > 0 ? high > 221.0f : low < -1.0f) << low << " " << high;
        } else {
            EXPECT_GE(low, -0.01f);
            EXPECT_LE(high, 220.01f);
        }
        // At rest: no more callbacks.
        const int settled = callbacks;
        Frames(10);
        EXPECT_EQ(callbacks, settled);
        // The normalised position runs the other way from y: 1 at the top (y 0), 0 at the bottom
        // (y 220).
        EXPECT_NEAR(s->verticalNormalizedPosition(), c.restY > 0 ? 0.0f : 1.0f, 1e-3);
        // Removes the whole tree, so the next case does not press on a leftover view in the same
        // place.
        engine::DestroyImmediate(s->transform()->root()->gameObject());
    }
}

TEST_F(ScrollRectTest, ElasticDragPastTheEdgeLagsBehindThePointer) {
    ScrollRect* s = MakeScroll(ScrollRect::MovementType::Elastic);
    engine::Input::InjectFingerDown(0, {100, 50});
    Frames(1);
    engine::Input::InjectFingerMove(0, {100, 30});
    Frames(1);
    engine::Input::InjectFingerMove(0, {100, 10});  // 40 below the start
    Frames(1);
    // Pulling down from the start edge takes y below 0; after the release the spring must bring it
    // back to 0.
    const float y = s->content()->anchoredPosition().y;
    EXPECT_LT(y, 0.0f);
    EXPECT_GT(y, -40.0f);
    engine::Input::InjectFingerUp(0, {100, 10});
    Frames(120);
    EXPECT_NEAR(s->content()->anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, OverridingHandlersStillRunTheBaseAndButtonsForwardDrags) {
    auto* s = MakeScroll<LoggingScroll>(ScrollRect::MovementType::Clamped);
    // Without inertia the content stops where the finger leaves it, so the final y can be checked
    // exactly.
    s->SetInertia(false);
    // A button on the content: pressing on it and dragging scrolls the area, no click.
    int clicks = 0;
    // The button's centre is 110 above the content's centre, thus 150 - 110 = 40 below its top at
    // screen y 90: right under the finger at (100, 50).
    auto* img = MakeImage(s->content(), "Button", {0, 110}, {80, 40});
    img->gameObject()->AddComponent<engine::Button>()->onClick().Add([&] { ++clicks; });
    Frames(1);
    engine::Input::InjectFingerDown(0, {100, 50});
    Frames(1);
    engine::Input::InjectFingerMove(0, {100, 65});
    Frames(1);
    engine::Input::InjectFingerMove(0, {100, 80});
    Frames(1);
    engine::Input::InjectFingerUp(0, {100, 80});
    Frames(1);
    // The move to 65 brings both the begin and the first drag, the move to 80 the second drag, and
    // the release the end.
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The drag starts where it passed the threshold (65), so the content follows by 15.
    EXPECT_NEAR(s->content()->anchoredPosition().y, 15.0f, 0.01f) << "the base moved it";
    EXPECT_EQ(clicks, 0);
    Frames(10);
    EXPECT_NEAR(s->content()->anchoredPosition().y, 15.0f, 0.01f) << "no inertia";
}

TEST_F(ScrollRectTest, DisabledAreaIgnoresDragsAndStopsCoasting) {
    ScrollRect* s = MakeScroll(ScrollRect::MovementType::Clamped);
    s->SetEnabled(false);
    Fling({100, 30}, {0, 10}, 4);
    EXPECT_FLOAT_EQ(s->content()->anchoredPosition().y, 0.0f);
    EXPECT_EQ(callbacks, 0);
    s->SetEnabled(true);
    Fling({100, 30}, {0, 10}, 4);
    Frames(2);
    const float y = s->content()->anchoredPosition().y;
    // The finger travels 40, and the drag starts after the first step at the earliest, so dragging
    // alone gives 30 at most; more than that takes coasting.
    EXPECT_GT(y, 30.0f);
    // The area must still be coasting here, or the standstill checked below would prove nothing.
    ASSERT_NE(s->velocity(), Vector2{});
    s->SetEnabled(false);
    Frames(20);
    EXPECT_FLOAT_EQ(s->content()->anchoredPosition().y, y);
    s->SetEnabled(true);
    Frames(5);
    EXPECT_FLOAT_EQ(s->content()->anchoredPosition().y, y) << "re-enabling does not resume";
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    ScrollRect* s = MakeScroll(ScrollRect::MovementType::Clamped);
    Frames(1);
    // 0.25 from the bottom is y = (1 - 0.25) * 220 = 165.
    s->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(s->content()->anchoredPosition().y, 165.0f, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.25f, 1e-4);
    Frames(1);
    // Setting the position is reported once, and neither frame adds a report of its own.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ScrollRectTest, ACopyScrollsItsOwnContent) {
    ScrollRect* s = MakeScroll(ScrollRect::MovementType::Clamped);
    engine::GameObject* copy = engine::Instantiate(s->gameObject());
    copy->transform()->SetParent(s->transform()->parent(), false);
    auto* sc = copy->GetComponent<ScrollRect>();
    ASSERT_NE(sc, nullptr);
    // The copied reference must lead to the copy's own child; if it still led to the original's
    // content, dragging the copy would scroll the original.
    EXPECT_EQ(sc->content(), copy->transform()->children()[0]);
    // The copy draws (and is hit) after the original: a drag moves the copy's content only.
    Fling({100, 30}, {0, 10}, 4);
    EXPECT_GT(sc->content()->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(s->content()->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace ui_tests
