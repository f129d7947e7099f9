/*
 * Checks how a touch detector follows one finger at a time, by injecting finger events and
 * stepping frames by hand. The fixture listens to begin, stay and end and stores each report with
 * the number of its frame; the list is then compared as a short string. Events are injected first
 * and seen by the detector in the next frame. The frame counter is not set back within a test, so
 * numbers run on even after the input or the report list is cleared.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "runtime/TouchDetector.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using Game::TouchDetector;
using Game::TouchInfo;

// Holds the touch info by value, so a later check sees what was reported at that moment and not
// the detector's current state.
struct Report {
    char kind;  // 'b'egin, 's'tay, 'e'nd
    TouchInfo info;
    int frame;
};

class TouchDetectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        detector = engine::GameObject::Create("detector")->AddComponent<TouchDetector>();
        detector->onTouchBegin.Add([this](const TouchInfo& i) {
            reports.push_back({'b', i, frame});
        });
        detector->onTouchStay.Add([this](const TouchInfo& i) {
            reports.push_back({'s', i, frame});
        });
        detector->onTouchEnd.Add([this](const TouchInfo& i) {
            reports.push_back({'e', i, frame});
        });
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    void Frame() {
        // Raised before the step, so reports made during the first frame carry 1. A report made
        // between frames carries the number of the last frame stepped.
        ++frame;
        Frames(1);
    }
    // "b1 s2 e3": kind and frame of every report.
    std::string Kinds() const {
        std::string out;
        for (const Report& r : reports) {
            if (!out.empty()) {
                out += ' ';
            }
            // Adding a char to a std::string puts the character in front, so 'b' in frame 1 gives
            // "b1" and no integer sum.
            out += r.kind + std::to_string(r.frame);
        }
        return out;
    }

    TouchDetector* detector = nullptr;
    std::vector<Report> reports;
    int frame = 0;
};

TEST(TouchInfoTest, MovedOnlyAfterTheFirstFrameAndBeyondAHair) {
    struct Case {
        const char* name;
        Vector2 current, previous;
        bool first;
        bool moved;
    };
    // The threshold applies to the squared distance and lies between 0.0009 and 0.0016, so a step
    // of 0.03 counts as still and one of 0.04 as moved. The first-frame flag wins over distance:
    // 10 units still give no movement.
    const Case cases[] = {
        {"first frame never moved", {10, 0}, {0, 0}, true, false},
        {"still", {5, 5}, {5, 5}, false, false},
        {"a hair (0.0009 squared)", {0.03f, 0}, {0, 0}, false, false},
        {"just beyond (0.0016 squared)", {0.04f, 0}, {0, 0}, false, true},
        {"a real move", {3, 4}, {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchInfo info(c.current, c.previous, c.first, {1, 2});
        EXPECT_EQ(info.isMoved, c.moved);
        EXPECT_EQ(info.firstPoint, Vector2(1, 2));
    }
}

TEST_F(TouchDetectorTest, OneFrameTapBeginsAndEndsAsFirstPoint) {
    // Down and up arrive before the same frame, yet the tap is spread over two: begin in frame 1,
    // end in frame 2, and nothing in frame 3. With no stay between them, the end still counts as
    // the first point.
    Input::InjectFingerDown(0, {10, 20});
    Input::InjectFingerUp(0, {10, 20});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Kinds(), "b1 e2");
    EXPECT_TRUE(reports[0].info.isFirstPoint);
    EXPECT_TRUE(reports[1].info.isFirstPoint);
    EXPECT_EQ(reports[1].info.currentPoint, Vector2(10, 20));
    EXPECT_EQ(reports[1].info.firstPoint, Vector2(10, 20));
}

TEST_F(TouchDetectorTest, HeldStillGivesOneBeginAndStaysWithoutMovement) {
    Input::InjectFingerDown(0, {50, 60});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Kinds(), "b1 s2 s3");
    EXPECT_FALSE(reports[1].info.isMoved);
    EXPECT_FALSE(reports[2].info.isMoved);

    Input::InjectFingerMove(0, {70, 60});
    Frame();
    ASSERT_EQ(reports.size(), 4u);
    // The step from x 50 to x 70 is measured against the previous frame, while the first point
    // stays where the finger went down.
    EXPECT_TRUE(reports[3].info.isMoved);
    EXPECT_EQ(reports[3].info.currentPoint, Vector2(70, 60));
    EXPECT_EQ(reports[3].info.previousPoint, Vector2(50, 60));
    EXPECT_EQ(reports[3].info.firstPoint, Vector2(50, 60));

    TouchInfo info;
    EXPECT_TRUE(detector->GetTouchInfo(info));
    EXPECT_EQ(info.currentPoint, Vector2(70, 60));

    Input::InjectFingerUp(0, {90, 60});
    Frame();
    // The end carries the last frame's positions, not the lift point.
    EXPECT_EQ(reports.back().kind, 'e');
    EXPECT_EQ(reports.back().info.currentPoint, Vector2(70, 60));
    // With no touch followed, the call returns false and also resets its argument, so the old 70,
    // 60 does not linger in it.
    EXPECT_FALSE(detector->GetTouchInfo(info));
    EXPECT_EQ(info.currentPoint, Vector2());
    EXPECT_EQ(info.firstPoint, Vector2());
    EXPECT_FALSE(info.isFirstPoint);
}

TEST_F(TouchDetectorTest, TouchOverTheInterfaceIsNeverFollowed) {
    // The interface test counts when the finger goes down: at y 1100 it is over the bar, so moving
    // to y 500 later does not start a touch. Finger 0 being down does not keep finger 1 from being
    // followed either.
    Input::SetInterfaceHitTest([](int, Vector2 p) { return p.y > 1000; });  // a top bar
    Input::InjectFingerDown(0, {10, 1100});
    Frame();
    Input::InjectFingerMove(0, {10, 500});  // sliding off the bar changes nothing
    Frame();
    EXPECT_EQ(Kinds(), "");
    Input::InjectFingerDown(1, {20, 300});
    Frame();
    EXPECT_EQ(Kinds(), "b3");
    EXPECT_EQ(detector->currentTouch().fingerId, 1);

    // With the switch off the interface does not matter.
    Input::Reset();
    reports.clear();
    Input::SetInterfaceHitTest([](int, Vector2) { return true; });
    detector->ignoredOnUI = false;
    // Ending a touch can add an end report, so the list is cleared once more afterwards.
    detector->ForceEndTouch();
    reports.clear();
    Input::InjectFingerDown(0, {10, 1100});
    Frame();
    // The hit test now says yes everywhere, so this begin can only come from the switch being off.
    EXPECT_EQ(Kinds(), "b4");
}

TEST_F(TouchDetectorTest, SecondFingerWaitsAndIsTakenUpInTheFrameTheFirstEnds) {
    Input::InjectFingerDown(0, {1, 1});
    Frame();
    Input::InjectFingerDown(1, {2, 2});  // goes down while 0 is followed: ignored
    Frame();
    Input::InjectFingerUp(0, {1, 1});
    Frame();
    Frame();
    EXPECT_EQ(Kinds(), "b1 s2 e3");  // finger 1 is no longer in its first frame

    reports.clear();
    // Four frames have passed, so this part starts in frame 5.
    Input::Reset();
    Input::InjectFingerDown(0, {1, 1});
    Frame();
    Input::InjectFingerUp(0, {1, 1});
    // Unlike above, finger 1 goes down in the very frame in which finger 0 ends, so it is still in
    // its first frame when the detector becomes free.
    Input::InjectFingerDown(1, {2, 2});
    Frame();
    // Finger 0 ends and finger 1 begins in one frame: both reported in it.
    EXPECT_EQ(Kinds(), "b5 e6 b6");
    EXPECT_EQ(detector->currentTouch().fingerId, 1);
    EXPECT_EQ(reports.back().info.firstPoint, Vector2(2, 2));
}

TEST_F(TouchDetectorTest, ForceEndReportsOnceAndDoesNothingInsideAnEndListener) {
    int nested = 0;
    detector->onTouchEnd.Add([&](const TouchInfo&) {
        ++nested;
        // If this call reported another end, the listener would run again and nested would go
        // above 1.
        detector->ForceEndTouch();
    });
    Input::InjectFingerDown(0, {5, 5});
    Frame();
    detector->ForceEndTouch();
    // The forced end happens between frames, so it carries frame 1.
    EXPECT_EQ(Kinds(), "b1 e1");
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(detector->hasTouched());
    detector->ForceEndTouch();  // nothing followed: no second end
    Frame();                    // the finger still down is not taken up again
    EXPECT_EQ(Kinds(), "b1 e1");
}

TEST_F(TouchDetectorTest, DisablingStopsFollowingWithoutAnEnd) {
    Input::InjectFingerDown(0, {5, 5});
    Frame();
    detector->SetEnabled(false);
    EXPECT_FALSE(detector->hasTouched());
    TouchInfo info;
    EXPECT_FALSE(detector->GetTouchInfo(info));
    // The finger is lifted while the detector is disabled, so enabling it again finds nothing to
    // report and the begin stays without an end.
    Input::InjectFingerUp(0, {5, 5});
    Frame();
    detector->SetEnabled(true);
    Frame();
    EXPECT_EQ(Kinds(), "b1");
}

TEST_F(TouchDetectorTest, EndListenerThatDisablesStopsTheTakeOverInThatFrame) {
    // The input below is the take-over case, which would give "b1 e2 b2". Disabling from the end
    // listener has to be noticed before the detector looks for a new finger.
    detector->onTouchEnd.Add([&](const TouchInfo&) { detector->SetEnabled(false); });
    Input::InjectFingerDown(0, {1, 1});
    Frame();
    Input::InjectFingerUp(0, {1, 1});
    Input::InjectFingerDown(1, {2, 2});
    Frame();
    EXPECT_EQ(Kinds(), "b1 e2");
    EXPECT_FALSE(detector->hasTouched());
}

TEST_F(TouchDetectorTest, NoListenersNoReportsButTheTouchIsStillFollowed) {
    // This second detector has no listeners, so its state can only be read by polling; following
    // must not depend on somebody listening.
    TouchDetector* quiet = engine::GameObject::Create("quiet")->AddComponent<TouchDetector>();
    Input::InjectPointerDown({30, 40});  // the mouse is the first touch
    Frame();
    TouchInfo info;
    EXPECT_TRUE(quiet->GetTouchInfo(info));
    EXPECT_TRUE(info.isFirstPoint);
    EXPECT_EQ(info.currentPoint, Vector2(30, 40));
}

TEST_F(TouchDetectorTest, DestroyDropsEveryListener) {
    engine::DestroyImmediate(detector);
    EXPECT_EQ(detector->onTouchBegin.Count(), 0u);
    EXPECT_EQ(detector->onTouchStay.Count(), 0u);
    EXPECT_EQ(detector->onTouchEnd.Count(), 0u);
}

TEST_F(TouchDetectorTest, CreateMainMakesOneHiddenPersistentDetector) {
    EXPECT_EQ(TouchDetector::main(), nullptr);
    TouchDetector* main = TouchDetector::CreateMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TouchDetector::main(), main);
    // A second call returns the existing detector and does not make another.
    EXPECT_EQ(TouchDetector::CreateMain(), main);
    EXPECT_EQ(main->gameObject()->GetName(), "[TouchDetector]");
    EXPECT_TRUE(main->gameObject()->hidden());
    EXPECT_TRUE(main->gameObject()->persistent());
    EXPECT_TRUE(main->ignoredOnUI);

    // Once destroyed, main reads none instead of pointing at freed memory.
    engine::Destroy(main->gameObject());
    Frame();
    EXPECT_EQ(TouchDetector::main(), nullptr);
}

}  // namespace
