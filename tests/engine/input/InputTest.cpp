/*
 * Feeds events to the input layer and checks what game code would read from it after a frame:
 * touches and their phases, the pointer, wheel, keys and the interface hit test. Events enter as
 * raw SDL events, through the Inject calls or through Enqueue, and wait in a queue until Frame
 * runs one engine frame. The getters then describe that frame, so the tests alternate between
 * queueing and Frame. Input is reached through static calls and its state outlives a test, so the
 * fixture resets it on both sides, and the tables that share one test body reset it again for each
 * row.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Shell.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::TouchSource;
using engine::Vector2;

class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Wipes keys, touches and queued events left by an earlier test before the shell hook goes
        // in; the tests that send events through onPlatformEvent depend on that hook.
        Input::Reset();
        Input::Install();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: input is cleared while the engine fixture is still up.
        Input::Reset();
        EngineTest::TearDown();
    }
    // Queued events become visible to the getters here, and the one-frame answers such as
    // GetPointerDown and GetKeyUp move on.
    static void Frame() { Frames(1); }

    // "B0 M1 S2"-style description of the touches of this frame: phase letter + finger id.
    static std::string Phases() {
        std::string out;
        for (const engine::Touch& t : Input::touches()) {
            // Indexed by the numeric value of the phase, so the order of the letters must match
            // the order of TouchPhase: value 0 prints B for began, value 4 prints C for canceled.
            // Reordering the enum, or adding to it, means changing this string too.
            const char* p = "BMSEC";
            if (!out.empty()) {
                out += ' ';
            }
            out += p[static_cast<int>(t.phase)];
            out += std::to_string(t.fingerId);
        }
        return out;
    }
};

// A left button event in SDL's own coordinates, rows counted from the top. The default which
// stands for a real mouse; SDL_TOUCH_MOUSEID marks an event SDL made up from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Takes SDL rows like MouseButton, and the same which marking.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 on both axes, not as pixels; y
// still runs downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// Fills in the keycode but no scancode, so keys must be recognised by sym. A nonzero repeat marks
// the system's auto-repeat of a key already held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// ---------------------------------------------------------------------------------------
// The one y flip: SDL rows count from the top, ours from the bottom.

TEST_F(InputTest, SdlPositionsAreFlippedOnceToBottomLeftPixels) {
    struct Case {
        const char* name;
        int width, height;
        SDL_Event event;
        Vector2 expected;
    };
    // The flip is height - 1 - row, so row 0 of 1152 becomes 1151 and row 50 of 200 becomes 149.
    // Fingers scale by size - 1, which keeps a fraction of 1 on the last pixel: 1 * 647 = 647. In
    // the 101 by 201 case, 0.5 * 100 = 50, and 0.25 * 200 = 50 from the top is 150 from the
    // bottom.
    const Case cases[] = {
        {"mouse on the top row", 648, 1152, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), {10, 1151}},
        {"mouse on the bottom row", 648, 1152, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 1151), {10, 0}},
        {"mouse on a small screen", 100, 200, MouseButton(SDL_MOUSEBUTTONDOWN, 30, 50), {30, 149}},
        {"finger at the top left", 648, 1152, Finger(SDL_FINGERDOWN, 7, 0, 0), {0, 1151}},
        {"finger at the bottom right", 648, 1152, Finger(SDL_FINGERDOWN, 7, 1, 1), {647, 0}},
        {"finger in the middle", 101, 201, Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {50, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the press of the row before, which would otherwise still be down and spoil the
        // count of one. The hook from SetUp has to survive this, since the event goes through it
        // below.
        Input::Reset();
        // Both the flip and the finger scaling depend on the screen size, so it is in place before
        // the event arrives.
        engine::Application::SetScreenSize(c.width, c.height);
        engine::GetShellHooks().onPlatformEvent(c.event);
        Frame();
        // Stops here on a wrong count, because GetTouch(0) without a touch returns a placeholder
        // and the position checks would then mislead.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, c.expected.x);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, c.expected.y);
        // The pointer follows the first touch with the same flip, never a second one.
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_FLOAT_EQ(Input::pointerPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(Input::pointerPosition().y, c.expected.y);
    }
}

// SDL can report one finger twice, as a finger and as a mouse with the id SDL_TOUCH_MOUSEID.
// Taking both would turn a single finger into two touches.
TEST_F(InputTest, MouseEventsSynthesisedFromTouchesAreDropped) {
    Input::HandlePlatformEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Input::HandlePlatformEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 324, 576, SDL_TOUCH_MOUSEID));
    Input::HandlePlatformEvent(MouseMotion(300, 500, SDL_TOUCH_MOUSEID));
    // Counted before the frame runs: the two mouse events are refused on arrival and never reach
    // the queue.
    EXPECT_EQ(Input::queuedEventCount(), 1u);
    Frame();
    EXPECT_EQ(Phases(), "B0");
    EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Finger);
}

// SDL's finger ids can be any number, so they are mapped to small ones: 9001 becomes 0 and 42
// becomes 1. Once 9001 has lifted, 0 is free again and goes to the next finger, here 5.
TEST_F(InputTest, PlatformFingersGetTheSmallestFreeIds) {
    Input::HandlePlatformEvent(Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f));
    Input::HandlePlatformEvent(Finger(SDL_FINGERDOWN, 42, 0.2f, 0.2f));
    Frame();
    EXPECT_EQ(Phases(), "B0 B1");
    Input::HandlePlatformEvent(Finger(SDL_FINGERUP, 9001, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(Phases(), "E0 S1");
    Input::HandlePlatformEvent(Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f));
    Frame();
    // A new touch joins the end of the list, so list order is order of arrival and not of id:
    // finger 1 comes first although 0 is smaller.
    EXPECT_EQ(Phases(), "S1 B0");
}

// ---------------------------------------------------------------------------------------
// Mouse as the first touch.

TEST_F(InputTest, MouseIsTheFirstTouchAndThePointer) {
    // A mouse that moves with no button down shifts the pointer but makes no touch.
    Input::InjectPointerMove({5, 5});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(5, 5));

    Input::InjectPointerDown({100, 200});
    Frame();
    EXPECT_EQ(Phases(), "B0");
    EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Mouse);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());

    Frame();
    EXPECT_EQ(Phases(), "S0");
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());

    // Two moves in one frame merge into one. The last position wins, and the delta is taken from
    // where the touch was a frame ago: (120, 230) - (100, 200) = (20, 30).
    Input::InjectPointerMove({110, 190});
    Input::InjectPointerMove({120, 230});
    Frame();
    EXPECT_EQ(Phases(), "M0");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 230));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 30));
    EXPECT_EQ(Input::pointerPosition(), Vector2(120, 230));

    // The release carries its own position, and the ended touch reports that one rather than the
    // last move.
    Input::InjectPointerUp({125, 235});
    Frame();
    EXPECT_EQ(Phases(), "E0");
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(125, 235));

    // An ended touch stays listed for exactly one frame, as does the pointer's up.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetPointerUp());
}

// With emulation off a mouse press creates no touch, yet code that reads the pointer works as
// before.
TEST_F(InputTest, MouseWithoutTouchEmulationDrivesOnlyThePointer) {
    Input::SetMouseIsTouch(false);
    Input::InjectPointerDown({10, 10});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetPointerDown());
}

// The pointer belongs to one finger from its down to its up. Another finger landing meanwhile
// gives no second pointer down and does not move it.
TEST_F(InputTest, FirstFingerDrivesThePointerAndTheSecondDoesNot) {
    Input::InjectFingerDown(0, {10, 10});
    Frame();
    Input::InjectFingerDown(1, {50, 50});
    Input::InjectFingerMove(0, {20, 20});
    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(20, 20));
    Input::InjectFingerMove(1, {60, 60});
    // Finger 1's move and finger 0's lift fall in the same frame; the pointer must end at the
    // lift, (25, 25), and not at (60, 60).
    Input::InjectFingerUp(0, {25, 25});
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(25, 25));
    // The finger left down does not take the pointer over.
    Input::InjectFingerMove(1, {70, 70});
    Frame();
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(25, 25));
}

// The pointer cannot report going up and going down in the same frame, so the takeover by finger 1
// slips to the next one. Unlike in the test above, this finger lands in the very frame of the lift
// instead of being down before it.
TEST_F(InputTest, FingerLandingAsThePointerLiftsTakesThePointerNextFrame) {
    Input::InjectFingerDown(0, {10, 10});
    Frame();
    Input::InjectFingerUp(0, {10, 10});
    Input::InjectFingerDown(1, {40, 40});
    Frame();
    EXPECT_EQ(Phases(), "E0 B1");
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerDown());
    // The pointer goes down at the finger's current place, (45, 45), not at (40, 40) where it
    // landed.
    Input::InjectFingerMove(1, {45, 45});
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(45, 45));
    Input::InjectFingerUp(1, {45, 45});
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
}

// ---------------------------------------------------------------------------------------
// Phases over frames.

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
    // One frame of a case: the events queued before it, and the touches expected after it in the
    // notation of Phases. No events means the frame runs on an empty queue.
    struct Step {
        std::vector<engine::InputEvent> events;
        const char* phases;
    };
    using T = engine::InputEvent::Type;
    // Position defaults to the origin for the cases that look at phases alone.
    auto ev = [](T type, int finger, float x = 0, float y = 0) {
        engine::InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = {x, y};
        return e;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A touch shows one phase per frame. An event that would need a second phase is held back, and
    // whatever is queued behind it waits too, so order is kept. In the last case down 0, up 0,
    // down 2 gives "B0" first, as up 0 is held and down 2 stands behind it; the next frame takes
    // both, "E0 B2". Two fingers are the limit: an ignored third one does not slip in when a place
    // frees, but must lift and land anew.
    const std::vector<Case> cases = {
        {"down, hold, move, up, gone",
         {{{ev(T::FingerDown, 0)}, "B0"},
          {{}, "S0"},
          {{ev(T::FingerMove, 0, 3, 4)}, "M0"},
          {{ev(T::FingerUp, 0, 3, 4)}, "E0"},
          {{}, ""}}},
        {"a tap inside one frame shows as began, then ended",
         {{{ev(T::FingerDown, 0), ev(T::FingerUp, 0)}, "B0"}, {{}, "E0"}, {{}, ""}}},
        {"a move in the first frame waits, keeping the first position",
         {{{ev(T::FingerDown, 0, 1, 1), ev(T::FingerMove, 0, 9, 9)}, "B0"}, {{}, "M0"}}},
        {"cancel", {{{ev(T::FingerDown, 4)}, "B4"}, {{ev(T::FingerCancel, 4)}, "C4"}, {{}, ""}}},
        {"a third finger is ignored until it lifts",
         {{{ev(T::FingerDown, 0), ev(T::FingerDown, 1), ev(T::FingerDown, 2)}, "B0 B1"},
          {{ev(T::FingerMove, 2, 5, 5)}, "S0 S1"},
          {{ev(T::FingerUp, 0)}, "E0 S1"},
          {{ev(T::FingerMove, 2, 6, 6)}, "S1"},
          {{ev(T::FingerUp, 2), ev(T::FingerDown, 2)}, "S1 B2"}}},
        {"a finger that lifts and comes back in one frame waits a frame",
         {{{ev(T::FingerDown, 0)}, "B0"},
          {{ev(T::FingerUp, 0), ev(T::FingerDown, 0)}, "E0"},
          {{}, "B0"}}},
        {"events of another finger wait behind a held-back one, in order",
         {{{ev(T::FingerDown, 0), ev(T::FingerUp, 0), ev(T::FingerDown, 2)}, "B0"}, {{}, "E0 B2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with fingers still down, which would show up in the first frame of the
        // next case.
        Input::Reset();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // The whole step is queued before its single frame, which is what makes the held-back
            // events visible in later steps.
            for (const auto& e : c.steps[i].events) {
                Input::Enqueue(e);
            }
            Frame();
            EXPECT_EQ(Phases(), c.steps[i].phases);
        }
    }
}

// Both events arrive before the first frame, but the touch begins at (1, 1) and the move shows a
// frame later with its full delta, 9 - 1 = 8 on each axis. A drag therefore starts where the
// finger landed.
TEST_F(InputTest, FirstFrameKeepsTheDownPositionAndTheMoveFollows) {
    Input::InjectFingerDown(0, {1, 1});
    Input::InjectFingerMove(0, {9, 9});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(9, 9));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 8));
}

// No touch exists here. GetTouch takes a list index and answers a bad one, negative included, with
// a placeholder of id -1; FindTouch takes a finger id and answers null, so its callers must check.
TEST_F(InputTest, OutOfRangeTouchIndexGivesACanceledNoTouch) {
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-3).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::FindTouch(0), nullptr);
}

// ---------------------------------------------------------------------------------------
// Wheel and trackpad pinch.

float FingerDistance() {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

// A wheel turn is played as two fingers on a horizontal line through the pointer. They begin 200
// apart, at 300 - 100 and 300 + 100, move by the wheel amount in the next frame, and lift when no
// more wheel comes.
TEST_F(InputTest, WheelBecomesATwoFingerPinchAboutThePointer) {
    Input::InjectPointerMove({300, 400});
    Input::InjectWheel(1);
    Frame();
    ASSERT_EQ(Phases(), "B0 B1");
    EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Pinch);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 400));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 400));
    // The raw wheel amount belongs to the frame the event arrived in; the pinch movement it causes
    // follows one frame later.
    EXPECT_FLOAT_EQ(Input::mouseWheelDelta(), 1);
    // The synthetic fingers do not press the pointer (that would be a tap).
    EXPECT_FALSE(Input::GetPointerDown());

    Frame();
    ASSERT_EQ(Phases(), "M0 M1");
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchStartDistance + Input::kWheelNotchPixels);
    // The notch is shared equally between the fingers, so the left one moves left by half of it.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, -Input::kWheelNotchPixels / 2);
    EXPECT_FLOAT_EQ(Input::mouseWheelDelta(), 0);
    // The midpoint stays on the pointer.
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f,
              Vector2(300, 400));

    Frame();
    EXPECT_EQ(Phases(), "E0 E1");
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The wheel amount of one frame moves the fingers in the next. Frame 1 begins the pinch with -2
// waiting, frame 2 applies the -2 while -50 waits, and frame 3 applies the -50, which stops at the
// minimum distance. The -1 left for frame 4 cannot move anything, so the pinch ends.
TEST_F(InputTest, WheelTowardsTheUserPinchesInAndKeepsAMinimumDistance) {
    Input::InjectWheel(-2);
    Frame();
    Input::InjectWheel(-50);
    Frame();
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchStartDistance - 2 * Input::kWheelNotchPixels);
    Input::InjectWheel(-1);
    Frame();
    EXPECT_EQ(Phases(), "M0 M1");
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchMinDistance);
    Frame();  // still at the minimum: nothing left to move, the pinch ends
    EXPECT_EQ(Phases(), "E0 E1");
}

// The second notch arrives while the first is being applied and extends the same pinch: begin, one
// notch, two notches, end. The fingers do not lift between notches.
TEST_F(InputTest, ContinuedWheelKeepsOnePinchGoing) {
    Input::InjectWheel(1);
    Frame();
    Input::InjectWheel(1);
    Frame();
    EXPECT_EQ(Phases(), "M0 M1");
    Frame();
    EXPECT_EQ(Phases(), "M0 M1");
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchStartDistance + 2 * Input::kWheelNotchPixels);
    Frame();
    EXPECT_EQ(Phases(), "E0 E1");
    // A wheel in the frame the pinch ends starts the next pinch one frame later.
    Input::InjectWheel(1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Phases(), "B0 B1");
}

// A real touch is down, so no synthetic fingers are added beside it; the wheel amount still
// reaches code that reads mouseWheelDelta.
TEST_F(InputTest, WheelWhileATouchIsDownOnlyCountsAsWheel) {
    Input::InjectPointerDown({10, 10});
    Frame();
    Input::InjectWheel(3);
    Frame();
    EXPECT_EQ(Phases(), "S0");
    EXPECT_FLOAT_EQ(Input::mouseWheelDelta(), 3);
}

// The synthetic fingers hold ids 0 and 1, so the mouse press waits until they are gone. Frame 2
// cancels them, and frame 3 begins the mouse touch under id 0. The press is late by a frame but
// not lost.
TEST_F(InputTest, RealTouchCancelsTheSyntheticPinch) {
    Input::InjectWheel(1);
    Frame();
    Input::InjectPointerDown({50, 60});
    Frame();
    EXPECT_EQ(Phases(), "C0 C1");
    EXPECT_FALSE(Input::GetPointerDown());
    Frame();
    EXPECT_EQ(Phases(), "B0");
    EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Mouse);
    EXPECT_TRUE(Input::GetPointerDown());
}

// A trackpad pinch is given in pixels of distance, not in notches, and does not count as wheel.
// The first frame begins the pinch and the second moves it.
TEST_F(InputTest, TrackpadPinchMovesBySomePixels) {
    Input::InjectPinch(-30);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchStartDistance - 30);
    EXPECT_FLOAT_EQ(Input::mouseWheelDelta(), 0);
}

TEST_F(InputTest, SdlWheelDirectionIsHonoured) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    // SDL marks wheel values with reversed direction this way, so the 2 has to be read as -2 and
    // the fingers must close instead of spread.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::HandlePlatformEvent(e);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseWheelDelta(), -2);
    Frame();
    EXPECT_FLOAT_EQ(FingerDistance(), Input::kPinchStartDistance - 2 * Input::kWheelNotchPixels);
}

// ---------------------------------------------------------------------------------------
// Keys.

TEST_F(InputTest, KeyGoesDownOnceAndIsHeldUntilReleased) {
    // GetKeyDown and GetKeyUp are true for the one frame of the change, GetKey for the whole hold.
    // Escape also answers as the back key.
    Input::HandlePlatformEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Escape));

    // Key repeat, from SDL and as a second down, counts nothing again.
    Input::HandlePlatformEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    Input::InjectKeyDown(Key::Escape);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Escape));

    Input::HandlePlatformEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

// As with touches, a key changes once per frame: the release is held over, so a quick tap is still
// seen as a press and then a release.
TEST_F(InputTest, KeyPressedAndReleasedInOneFrameIsSeenInBoth) {
    Input::InjectKeyDown(Key::Space);
    Input::InjectKeyUp(Key::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, SdlKeysAndNamesMapToKeys) {
    struct Case {
        SDL_Keycode sym;
        Key key;
        const char* name;
    };
    // The Android back button arrives as SDLK_AC_BACK and shares Escape with the keyboard, so one
    // check serves both. The names here must work in both directions, from name to key and back.
    const Case cases[] = {
        {SDLK_AC_BACK, Key::Escape, "escape"},
        {SDLK_RETURN, Key::Return, "return"},
        {SDLK_a, Key::A, "a"},
        {SDLK_z, Key::Z, "z"},
        {SDLK_7, Key::Num7, "7"},
        {SDLK_F12, Key::F12, "f12"},
        {SDLK_LEFT, Key::Left, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Input::HandlePlatformEvent(KeyEvent(SDL_KEYDOWN, c.sym));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_EQ(engine::KeyFromName(c.name), c.key);
        EXPECT_EQ(engine::KeyName(c.key), c.name);
    }
    // "Back" and "ESC" are accepted as input, while KeyName gives Escape the name "escape".
    // Function keys are bounded too: f0 and f13 are unknown rather than wrapped to a neighbour.
    EXPECT_EQ(engine::KeyFromName("Back"), Key::Escape);
    EXPECT_EQ(engine::KeyFromName("ESC"), Key::Escape);
    EXPECT_EQ(engine::KeyFromName("f13"), Key::Unknown);
    EXPECT_EQ(engine::KeyFromName("f0"), Key::Unknown);
    EXPECT_EQ(engine::KeyFromName(""), Key::Unknown);
    EXPECT_EQ(engine::KeyFromName("hyper"), Key::Unknown);
    EXPECT_FALSE(Input::GetKey(Key::Unknown));
    // A value outside the enum must read as not pressed, whatever number it was cast from.
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(9999)));
}

// After focus is lost the releases may go to another window, so keys and touches would stay stuck
// down. Touches are canceled, not ended, which lets code tell this from a lifted finger, while the
// pointer and the keys report a normal up.
TEST_F(InputTest, LosingFocusReleasesEverything) {
    Input::InjectKeyDown(Key::A);
    Input::InjectPointerDown({10, 10});
    Input::InjectFingerDown(5, {20, 20});
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandlePlatformEvent(e);
    Frame();
    EXPECT_EQ(Phases(), "C0 C5");
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

// ---------------------------------------------------------------------------------------
// Interface hit test.

TEST_F(InputTest, HitTestDefaultsToFalseAndAsksByPointerId) {
    Input::InjectPointerDown({10, 20});
    Input::InjectFingerDown(3, {30, 40});
    Frame();
    EXPECT_FALSE(Input::IsPointerOverInterface());
    EXPECT_FALSE(Input::IsTouchOverInterface(3));

    std::vector<std::pair<int, Vector2>> asked;
    Input::SetInterfaceHitTest([&](int id, Vector2 p) {
        asked.emplace_back(id, p);
        // Pointer and mouse are at x = 10, inside the strip; finger 3 at x = 30 is outside.
        return p.x < 20;  // an interface strip on the left
    });
    EXPECT_TRUE(Input::IsPointerOverInterface());
    EXPECT_FALSE(Input::IsTouchOverInterface(3));
    EXPECT_FALSE(Input::IsTouchOverInterface(8));  // no such finger: not asked
    ASSERT_EQ(asked.size(), 2u);
    // The pointer is asked about under its own id, not as touch 0, although the mouse is touch 0
    // as well.
    EXPECT_EQ(asked[0].first, Input::kPointerId);
    EXPECT_EQ(asked[0].second, Vector2(10, 20));
    EXPECT_EQ(asked[1].first, 3);
    EXPECT_EQ(asked[1].second, Vector2(30, 40));

    // The callback refers to the local list above and must not outlive it. A null callback brings
    // back the default answer of false.
    Input::SetInterfaceHitTest(nullptr);
    EXPECT_FALSE(Input::IsPointerOverInterface());
}

TEST_F(InputTest, InjectedFingerIdConflictsAreRefusedWithAWarning) {
    // Set up before the injections so that their warnings are captured.
    engine::LogCapture cap;
    Input::InjectPointerDown({1, 1});  // the mouse takes id 0
    Input::InjectFingerDown(0, {2, 2});
    Input::InjectFingerDown(-4, {2, 2});
    Frame();
    EXPECT_EQ(Phases(), "B0");
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "finger id 0 is already in use"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "injected finger id -4 is out of range"));
    // The refused finger's later events touch nothing.
    Input::InjectFingerUp(0, {2, 2});
    Frame();
    // The surviving touch is the mouse's. The up named id 0 as well but belonged to the refused
    // finger, so it must not lift the mouse.
    EXPECT_EQ(Phases(), "S0");
}

TEST_F(InputTest, ShellHookKeepsAHookThatWasThereAndFeedsTheQueue) {
    // Install ran in SetUp; the hook it left forwards to the input layer.
    ASSERT_TRUE(static_cast<bool>(engine::GetShellHooks().onPlatformEvent));
    engine::GetShellHooks().onPlatformEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_EQ(Input::queuedEventCount(), 1u);
    Input::Install();  // idempotent: the event is not queued twice
    engine::GetShellHooks().onPlatformEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    // Two installs and one event more give two in the queue; a hook chained to itself would have
    // made it three.
    EXPECT_EQ(Input::queuedEventCount(), 2u);
}

}  // namespace
