#pragma once
// The input layer: one snapshot of touches, the primary pointer, keys and the mouse wheel
// per frame, built in the input phase of Application::Frame (onInput) from a queue of events.
//
// Where events come from:
// - The window shell: SDL events arrive through ShellHooks::onPlatformEvent and are turned
//   into queue events here (HandlePlatformEvent). Tests and the headless script runner
//   inject the same queue events directly (Enqueue / Inject...).
//
// Coordinates: pixels of the drawable, origin at the bottom left, y up. SDL's top-down y is
// flipped here and nowhere else: a point SDL gives on pixel row r from the top (of a window
// whose drawable is H pixels high) is row H - 1 - r from the bottom. Window points are scaled to
// drawable pixels first (high-density displays). Injected events are already bottom-up.
//
// Touches: at most two, in the order they went down. Each frame a touch reports Began (its
// first frame), Moved (it moved this frame), Stationary, Ended or Canceled (its last frame;
// it is gone in the next one). A finger that comes while two touches are down is ignored until
// it lifts. Platform finger ids are mapped to the smallest free small id; injected touches keep
// the id they are given.
//
// Desktop (mouseIsTouch, on by default): the left mouse button is the first touch as well as
// the primary pointer. On a touch screen the primary pointer follows the first touch that went
// down while no pointer was held, so code that reads only the pointer (one-finger drag, tap)
// works with fingers too. A finger that lands in the frame the pointer was released begins at
// once and takes the pointer in the next frame (the pointer never goes up and down in one frame).
// SDL's mouse events synthesised from touches are dropped, so a finger is seen once, flipped once.
//
// Wheel and trackpad pinch: with no touch down, a wheel movement (or an SDL multigesture pinch
// from a trackpad) becomes a two-finger pinch about the pointer: two synthetic touches (source
// Pinch) begin kPinchStartDistance pixels apart, placed symmetrically left and right of the
// pointer; in the next frame they move apart (wheel away from the user: zoom in) or together by
// kWheelNotchPixels per notch (a trackpad pinch moves them by its own distance change in pixels);
// further wheel movement keeps them moving, frame by frame; the first frame without any ends
// them (Ended). Their distance never falls below kPinchMinDistance. A wheel movement while a
// real touch is down only shows in mouseWheelDelta. A real touch that goes down during the
// synthetic pinch cancels it (Canceled) and begins in the next frame.
//
// Ordering: events are applied in order. An event that would undo what happened this frame
// (the end of a touch that began this frame, a movement of a touch that began this frame, a
// button or key released in the frame it went down, or the reverse) waits for the next frame
// together with every event behind it, so a quick tap is never lost: it shows as Began, then
// Ended.
//
// Keys: "went down this frame" is true once per press (key repeat does not count again), "held"
// from that frame until the release. Escape is the back key. Losing the window focus releases
// held keys and the pointer and cancels every touch.
//
// Interface hit test: the canvas registers a function answering "is pointer id N at this
// screen position over an interface element?" (kPointerId for the primary pointer, a finger
// id for a touch). Without one every answer is false.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where a touch comes from.
enum class TouchSource { Finger, Mouse, Pinch };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchSource source = TouchSource::Finger;
};

// clang-format off
enum class Key {
    Unknown = 0,
    Escape,  // the back key
    Return, Space, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "escape" (also "back", "esc"), "return" ("enter"), "space", "backspace", "tab", "delete",
// "left", "right", "up", "down", "a".."z", "0".."9", "f1".."f12"; any case. Unknown otherwise.
Key KeyFromName(std::string_view name);
std::string KeyName(Key key);

struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        PointerDown,  // the left mouse button
        PointerMove,
        PointerUp,
        Wheel,  // amount: notches, positive away from the user
        Pinch,  // amount: change of the finger distance in pixels (trackpad pinch)
        KeyDown,
        KeyUp,
        FocusLost,
    };
    Type type = Type::PointerMove;
    // Finger events: the finger's id at its source.
    int64_t finger = 0;
    // Platform fingers get the smallest free id; injected fingers keep `finger` as their id.
    bool platformFinger = false;
    Vector2 position;  // pixels, bottom-left origin (finger and pointer events)
    float amount = 0;
    Key key = Key::Unknown;
};

class Input {
public:
    static constexpr int kMaxTouches = 2;
    static constexpr int kPointerId = -1;
    static constexpr float kPinchStartDistance = 200.0f;
    static constexpr float kWheelNotchPixels = 40.0f;
    static constexpr float kPinchMinDistance = 20.0f;

    // Subscribes the input phase to Application::onInput and the SDL translation to the window
    // shell's platform-event hook (keeping any hook already there). Idempotent; every other
    // call here installs too, so nothing is lost if nobody calls it first.
    static void Install();
    // Clears the snapshot, the queue, the hit test and the settings (tests).
    static void Reset();

    // ---- This frame's snapshot.
    static int touchCount();
    static const std::vector<Touch>& touches();
    // Index in [0, touchCount()); anything else gives a Canceled touch with id -1.
    static const Touch& GetTouch(int index);
    // The touch with this finger id, or none.
    static const Touch* FindTouch(int fingerId);

    // The primary pointer: went down / went up this frame, held, position.
    static bool GetPointerDown();
    static bool GetPointerUp();
    static bool GetPointer();
    static Vector2 pointerPosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Escape went down this frame.
    static bool GetBackKeyDown();

    // Wheel notches this frame, positive away from the user.
    static float mouseWheelDelta();

    // ---- Interface hit test.
    using InterfaceHitTest = std::function<bool(int pointerId, Vector2 screenPosition)>;
    // None restores the default (nothing is over the interface).
    static void SetInterfaceHitTest(InterfaceHitTest test);
    static bool IsPointerOverInterface();
    // False when no touch has this finger id.
    static bool IsTouchOverInterface(int fingerId);

    // ---- Settings.
    static void SetMouseIsTouch(bool on);
    static bool mouseIsTouch();

    // ---- The event queue (applied in the next input phase).
    static void Enqueue(const InputEvent& event);
    static void InjectFingerDown(int fingerId, Vector2 position);
    static void InjectFingerMove(int fingerId, Vector2 position);
    static void InjectFingerUp(int fingerId, Vector2 position);
    static void InjectFingerCancel(int fingerId);
    static void InjectPointerDown(Vector2 position);
    static void InjectPointerMove(Vector2 position);
    static void InjectPointerUp(Vector2 position);
    static void InjectWheel(float notches);
    static void InjectPinch(float distanceChangePixels);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static size_t queuedEventCount();

    // Turns one SDL event into queue events (the window shell calls this through its hook).
    static void HandlePlatformEvent(const SDL_Event& event);

    // The input phase: applies the queue to a new snapshot. Application::onInput runs it.
    static void BeginFrame();
};

}  // namespace engine
