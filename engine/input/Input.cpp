/*
 * Turns SDL events and injected events into a snapshot of touches, pointer, keys and wheel that
 * stays steady between frames. Events are only queued when they arrive; BeginFrame, run by
 * Application::onInput, first clears what lasted one frame, then applies the queue in order until
 * an event answers Defer. That event stays at the front and is tried again next frame, so a key
 * pressed and released between two frames is still seen going down in one and up in the next. The
 * mouse, the wheel and a trackpad pinch can also appear as touches. All state sits in one static
 * InputState without a lock, so events, frames and queries belong on one thread.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Shell.h"

namespace engine {
namespace {

// Who a touch belongs to, so later events of the same finger find it.
struct TouchOwner {
    TouchSource source = TouchSource::Finger;
    int64_t key = 0;        // finger id at its source; pinch finger 0 or 1
    // Part of the identity, so that SDL's finger 3 and an injected finger 3 are two different
    // touches.
    bool platform = false;  // a platform finger (mapped id) or an injected one
    bool operator==(const TouchOwner&) const = default;
};

// The two-finger pinch made up from the wheel or a trackpad. The centre is fixed when it starts;
// later only the distance between its two touches changes.
struct PinchState {
    bool active = false;
    Vector2 center;
    float distance = 0;
    float pending = 0;  // distance change not applied yet
};

// The held flags last from press to release, while the down and up flags are true for one frame.
// The touches and owners vectors must grow and shrink together, because the same index links them.
// pointerDriver has a value exactly while pointerHeld is true.
struct InputState {
    bool installed = false;
    std::deque<InputEvent> queue;

    std::vector<Touch> touches;
    std::vector<TouchOwner> owners;  // parallel to touches

    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition;
    std::optional<TouchOwner> pointerDriver;  // the touch the pointer follows (a mouse too)
    std::optional<TouchOwner> pointerClaim;   // a finger that takes the pointer next frame

    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyUp{};

    float wheel = 0;
    PinchState pinch;

    Input::InterfaceHitTest hitTest;
    bool mouseIsTouch = true;
};

InputState& S() {
    // Built on first use, so static initialisers elsewhere may call Input in any order.
    static InputState s;
    return s;
}

// Queries go through here, so the first use of Input also hooks it up to the application and the
// platform events.
InputState& Installed() {
    Input::Install();
    return S();
}

// A touch that ended or was cancelled stays in the list until the next BeginFrame so that the
// frame can see it, but it takes no more events.
bool IsLive(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// The outcome of applying one queued event.
enum class Applied { Done, Defer };

// Also finds a touch that ended this frame, so callers check IsLive before changing it.
std::optional<size_t> FindOwner(const InputState& s, const TouchOwner& owner) {
    for (size_t i = 0; i < s.owners.size(); ++i) {
        if (s.owners[i] == owner) {
            return i;
        }
    }
    return std::nullopt;
}

bool IdInUse(const InputState& s, int id) {
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [id](const Touch& t) { return t.fingerId == id; });
}

// Ids of touches that ended this frame still count as taken. With 0 and 2 in use the answer is 1.
int SmallestFreeId(const InputState& s) {
    int id = 0;
    while (IdInUse(s, id)) {
        ++id;
    }
    return id;
}

size_t LiveCount(const InputState& s) {
    return static_cast<size_t>(std::count_if(s.touches.begin(), s.touches.end(), IsLive));
}

// Puts the two touches level with the centre, half the distance to each side: centre (400, 300)
// and distance 200 give (300, 300) and (500, 300).
void PlacePinchTouches(InputState& s, TouchPhase phase) {
    for (size_t i = 0; i < s.touches.size(); ++i) {
        if (s.owners[i].source != TouchSource::Pinch) {
            continue;
        }
        const float side = s.owners[i].key == 0 ? -0.5f : 0.5f;
        Vector2 p = s.pinch.center + Vector2(side * s.pinch.distance, 0);
        Touch& t = s.touches[i];
        // A beginning touch was pushed with a placeholder position, so a delta taken from there
        // would report a jump that never happened.
        if (phase != TouchPhase::Began) {
            t.deltaPosition += p - t.position;
        }
        t.position = p;
        t.phase = phase;
    }
}

// Lets AdmitTouch hold off the cancel, so that a pinch touch shows its Began phase for a whole
// frame first.
bool PinchTouchesBeganThisFrame(const InputState& s) {
    for (size_t i = 0; i < s.touches.size(); ++i) {
        if (s.owners[i].source == TouchSource::Pinch && s.touches[i].phase == TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

// Only marks the touches; BeginFrame removes them next frame. With active off, AdvancePinch leaves
// them alone, so their Canceled phase is not overwritten.
void CancelPinch(InputState& s) {
    for (size_t i = 0; i < s.touches.size(); ++i) {
        if (s.owners[i].source == TouchSource::Pinch && IsLive(s.touches[i])) {
            s.touches[i].phase = TouchPhase::Canceled;
        }
    }
    s.pinch.active = false;
}

// Whether a new touch can begin now, must wait a frame, or finds no room (then the finger is
// ignored: its later events find no touch of theirs).
enum class Admission { Admit, Defer, NoRoom };

Admission AdmitTouch(InputState& s) {
    if (s.pinch.active) {
        // A real finger takes over from the synthetic pinch; its touches make room next frame.
        if (!PinchTouchesBeganThisFrame(s)) {
            CancelPinch(s);
        }
        return Admission::Defer;
    }
    // Touches that ended this frame still fill places in the list. If the list is full but one of
    // them has ended, the new touch waits a frame for its place; if all are live, waiting would
    // not help.
    if (s.touches.size() < static_cast<size_t>(Input::kMaxTouches)) {
        return Admission::Admit;
    }
    return LiveCount(s) < static_cast<size_t>(Input::kMaxTouches) ? Admission::Defer
                                                                  : Admission::NoRoom;
}

// The one place that adds a touch, and it adds the owner in the same step to keep the two vectors
// parallel.
void PushTouch(InputState& s, const TouchOwner& owner, int id, Vector2 position) {
    Touch t;
    t.fingerId = id;
    t.position = position;
    t.phase = TouchPhase::Began;
    t.source = owner.source;
    s.touches.push_back(t);
    s.owners.push_back(owner);
}

void PressPointer(InputState& s, Vector2 position, const TouchOwner& driver) {
    s.pointerHeld = true;
    s.pointerDown = true;
    s.pointerPosition = position;
    s.pointerDriver = driver;
}

// The position stays where the pointer was let go, so it can still be read after the release.
void ReleasePointer(InputState& s, Vector2 position) {
    s.pointerHeld = false;
    s.pointerUp = true;
    s.pointerPosition = position;
    s.pointerDriver.reset();
}

// Grows or shrinks the pinch, or starts one. A positive amount moves the two touches apart. While
// a real touch is live the amount is dropped, not saved for later.
Applied ApplyPinchDelta(InputState& s, float pixels) {
    if (s.pinch.active) {
        // Several wheel events in one frame add up here and become a single move at the next
        // frame.
        s.pinch.pending += pixels;
        return Applied::Done;
    }
    if (!s.touches.empty()) {
        // Touches that end this frame are gone in the next one; a live touch means a real
        // gesture is going on and the wheel does not pinch.
        return LiveCount(s) == 0 ? Applied::Defer : Applied::Done;
    }
    s.pinch.active = true;
    s.pinch.center = s.pointerPosition;
    s.pinch.distance = Input::kPinchStartDistance;
    // The first amount is not applied yet, because the Began frame shows the starting distance.
    // One event of 40 pixels gives Began in frame 1, Moved in frame 2 with each touch going 20
    // pixels outward, Ended in frame 3, and no touches in frame 4.
    s.pinch.pending = pixels;
    for (int64_t k = 0; k < 2; ++k) {
        TouchOwner owner{TouchSource::Pinch, k, false};
        PushTouch(s, owner, SmallestFreeId(s), Vector2{});
    }
    PlacePinchTouches(s, TouchPhase::Began);
    return Applied::Done;
}

// The pinch's step at the start of a frame: move by what the wheel asked for, or end.
void AdvancePinch(InputState& s) {
    if (!s.pinch.active) {
        return;
    }
    // The minimum keeps the two touches from meeting or changing sides however far the wheel is
    // turned.
    const float next = std::max(Input::kPinchMinDistance, s.pinch.distance + s.pinch.pending);
    s.pinch.pending = 0;
    // The distance stays the same when no amount came in since the last step, when the amounts
    // cancelled out, or when the pinch is already at its minimum and is asked to shrink. Each of
    // these ends the gesture.
    if (next == s.pinch.distance) {
        PlacePinchTouches(s, TouchPhase::Ended);
        s.pinch.active = false;
        return;
    }
    s.pinch.distance = next;
    PlacePinchTouches(s, TouchPhase::Moved);
}

Applied ApplyFingerDown(InputState& s, const InputEvent& e) {
    TouchOwner owner{TouchSource::Finger, e.finger, e.platformFinger};
    if (auto i = FindOwner(s, owner)) {
        if (!IsLive(s.touches[*i])) {
            return Applied::Defer;  // the same finger again in the frame it lifted
        }
        return Applied::Done;  // already down: a repeated down changes nothing
    }
    int id = 0;
    // Injected fingers keep the id the caller chose, so that id must be valid and free. Platform
    // fingers get a small id further down.
    if (!e.platformFinger) {
        // The upper limit also makes the cast to int below exact.
        if (e.finger < 0 || e.finger > 1000000) {
            Log::Warning("Input: injected finger id " + std::to_string(e.finger) +
                         " is out of range; the touch is ignored");
            return Applied::Done;
        }
        id = static_cast<int>(e.finger);
        for (const Touch& t : s.touches) {
            // The same injected finger was dealt with above, so a match here is a touch of another
            // owner, such as a mouse or platform touch that was given this id.
            if (t.fingerId == id) {
                if (!IsLive(t)) {
                    // The id comes free when the ended touch is removed at the next frame.
                    return Applied::Defer;
                }
                Log::Warning("Input: finger id " + std::to_string(id) +
                             " is already in use; the new touch is ignored");
                return Applied::Done;
            }
        }
    }
    // A finger that lands in the frame the pointer was released takes the pointer in the next
    // frame, so the pointer never goes up and down in one frame and the touch is not held back.
    const bool drivesPointer = !s.pointerHeld && !s.pointerUp;
    const bool claimsPointer = !s.pointerHeld && s.pointerUp;
    // Asked only after the id checks, because it can cancel a running pinch, which a finger that
    // is ignored for its id must not do.
    switch (AdmitTouch(s)) {
        case Admission::Defer:
            return Applied::Defer;
        case Admission::NoRoom:
            return Applied::Done;
        case Admission::Admit:
            break;
    }
    if (e.platformFinger) {
        // The first finger on an empty screen gets 0 and the second gets 1, whatever large ids the
        // platform uses.
        id = SmallestFreeId(s);
    }
    PushTouch(s, owner, id, e.position);
    if (drivesPointer) {
        PressPointer(s, e.position, owner);
    } else if (claimsPointer) {
        // If several fingers land in this frame, the last one holds the claim. BeginFrame settles
        // it.
        s.pointerClaim = owner;
    }
    return Applied::Done;
}

// Also serves the mouse's touch. A finger that was never admitted, or has already ended, is simply
// ignored.
Applied ApplyFingerMove(InputState& s, const TouchOwner& owner, Vector2 position) {
    auto i = FindOwner(s, owner);
    if (!i || !IsLive(s.touches[*i])) {
        return Applied::Done;
    }
    Touch& t = s.touches[*i];
    if (t.phase == TouchPhase::Began) {
        return Applied::Defer;  // the first frame keeps the position the touch began at
    }
    // Added up, since several moves can fall in one frame: from x 10 to 15 and then to 12 gives a
    // delta of 5 - 3 = 2, the whole way from where the frame started.
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = TouchPhase::Moved;
    // Other fingers move their own touch only; the pointer stays with the one that pressed it.
    if (s.pointerDriver == owner) {
        s.pointerPosition = position;
    }
    return Applied::Done;
}

// Ends or cancels a touch. A cancel brings no position, so the touch stays at its last known
// place.
Applied ApplyFingerEnd(InputState& s, const TouchOwner& owner, std::optional<Vector2> position,
                       TouchPhase phase) {
    auto i = FindOwner(s, owner);
    if (!i || !IsLive(s.touches[*i])) {
        return Applied::Done;
    }
    Touch& t = s.touches[*i];
    if (t.phase == TouchPhase::Began) {
        // Ending it now would overwrite Began, and the frame would never see the touch start.
        return Applied::Defer;
    }
    if (position) {
        t.deltaPosition += *position - t.position;
        t.position = *position;
    }
    t.phase = phase;
    if (s.pointerDriver == owner) {
        // A cancelled finger releases the pointer too, so pointerUp alone does not tell a lift
        // from a cancel.
        ReleasePointer(s, t.position);
    }
    return Applied::Done;
}

// All mouse events share this owner, so there is at most one mouse touch, and moves and releases
// find it without an id.
const TouchOwner kMouseOwner{TouchSource::Mouse, 0, true};

// A press while the pointer is held, perhaps by a finger, is dropped. A press in the frame of a
// release waits, so that both can be seen.
Applied ApplyPointerDown(InputState& s, const InputEvent& e) {
    if (s.pointerHeld) {
        return Applied::Done;
    }
    if (s.pointerUp) {
        return Applied::Defer;
    }
    bool addTouch = false;
    // With the setting off, AdmitTouch is not asked, so a mouse press leaves a running pinch
    // alone.
    if (s.mouseIsTouch) {
        switch (AdmitTouch(s)) {
            case Admission::Defer:
                return Applied::Defer;
            case Admission::NoRoom:
                // The pointer is still pressed when no touch fits; only the extra touch is left
                // out.
                break;
            case Admission::Admit:
                addTouch = true;
                break;
        }
    }
    if (addTouch) {
        PushTouch(s, kMouseOwner, SmallestFreeId(s), e.position);
    }
    PressPointer(s, e.position, kMouseOwner);
    return Applied::Done;
}

Applied ApplyPointerMove(InputState& s, const InputEvent& e) {
    if (auto i = FindOwner(s, kMouseOwner); i && s.touches[*i].phase == TouchPhase::Began) {
        return Applied::Defer;
    }
    // The mouse moves the pointer when nothing is held or when the mouse itself holds it. While a
    // finger drives the pointer, mouse moves leave it where it is.
    if (!s.pointerHeld || s.pointerDriver == kMouseOwner) {
        // Holds the press position for its whole frame, also when the press added no touch.
        if (s.pointerDown) {
            return Applied::Defer;
        }
        s.pointerPosition = e.position;
    }
    // The result can be dropped: the only case that defers, a touch that began this frame, was
    // handled above.
    ApplyFingerMove(s, kMouseOwner, e.position);
    return Applied::Done;
}

Applied ApplyPointerUp(InputState& s, const InputEvent& e) {
    // Drops the release of a press that was itself dropped because a finger held the pointer;
    // otherwise it would let go for that finger.
    if (!s.pointerHeld || s.pointerDriver != kMouseOwner) {
        return Applied::Done;
    }
    // This covers the mouse's touch as well, since touch and pointer go down in the same call:
    // once pointerDown is clear, the touch is past its Began frame.
    if (s.pointerDown) {
        return Applied::Defer;
    }
    // There is no touch when the press found no room or the mouse was not set to act as a touch.
    if (auto i = FindOwner(s, kMouseOwner); i && IsLive(s.touches[*i])) {
        Touch& t = s.touches[*i];
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        t.phase = TouchPhase::Ended;
    }
    ReleasePointer(s, e.position);
    return Applied::Done;
}

size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

// Key::Unknown and Key::Count are no keys. Index the key arrays only after this check.
bool ValidKey(Key key) {
    return key > Key::Unknown && key < Key::Count;
}

// Down, up and down again in one queue take three frames: the up waits until keyDown is cleared,
// and the second down waits until keyUp is cleared.
Applied ApplyKey(InputState& s, Key key, bool down) {
    if (!ValidKey(key)) {
        return Applied::Done;
    }
    const size_t k = KeyIndex(key);
    if (down) {
        if (s.keyHeld[k]) {
            return Applied::Done;  // key repeat
        }
        if (s.keyUp[k]) {
            return Applied::Defer;
        }
        s.keyHeld[k] = true;
        s.keyDown[k] = true;
    } else {
        if (!s.keyHeld[k]) {
            return Applied::Done;
        }
        if (s.keyDown[k]) {
            return Applied::Defer;
        }
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
    }
    return Applied::Done;
}

// Lets go of everything, since releases that happen while another window has the focus may not
// reach this one. It first waits until nothing went down in this frame, so that each press is seen
// before it is taken back.
Applied ApplyFocusLost(InputState& s) {
    const bool beganThisFrame = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
        return t.phase == TouchPhase::Began;
    });
    const bool keyWentDown =
        std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; });
    if (beganThisFrame || s.pointerDown || keyWentDown) {
        return Applied::Defer;
    }
    for (Touch& t : s.touches) {
        if (IsLive(t)) {
            t.phase = TouchPhase::Canceled;
        }
    }
    // Otherwise AdvancePinch would go on placing the cancelled touches.
    s.pinch.active = false;
    if (s.pointerHeld) {
        ReleasePointer(s, s.pointerPosition);
    }
    for (size_t k = 0; k < s.keyHeld.size(); ++k) {
        if (s.keyHeld[k]) {
            s.keyHeld[k] = false;
            // Reported as a normal key up, so code that pairs downs with ups stays in balance.
            s.keyUp[k] = true;
        }
    }
    return Applied::Done;
}

// Applies one event to the snapshot. Done means it is finished, even if it was ignored; Defer
// means it must come back unchanged next frame.
Applied Apply(InputState& s, const InputEvent& e) {
    using T = InputEvent::Type;
    const TouchOwner finger{TouchSource::Finger, e.finger, e.platformFinger};
    switch (e.type) {
        case T::FingerDown:
            return ApplyFingerDown(s, e);
        case T::FingerMove:
            return ApplyFingerMove(s, finger, e.position);
        case T::FingerUp:
            return ApplyFingerEnd(s, finger, e.position, TouchPhase::Ended);
        case T::FingerCancel:
            return ApplyFingerEnd(s, finger, std::nullopt, TouchPhase::Canceled);
        case T::PointerDown:
            return ApplyPointerDown(s, e);
        case T::PointerMove:
            return ApplyPointerMove(s, e);
        case T::PointerUp:
            return ApplyPointerUp(s, e);
        case T::Wheel: {
            // A NaN or an infinity would stay in the pinch distance and spoil each later step; a
            // zero would start a pinch that does nothing.
            if (!std::isfinite(e.amount) || e.amount == 0) {
                return Applied::Done;
            }
            Applied a = ApplyPinchDelta(s, e.amount * Input::kWheelNotchPixels);
            // The wheel is counted only once the pinch step has accepted the event. Counting
            // before a Defer would count the same notch again next frame. A notch whose pinch is
            // dropped because of a live touch still counts here.
            if (a == Applied::Done) {
                s.wheel += e.amount;
            }
            return a;
        }
        case T::Pinch:
            if (!std::isfinite(e.amount) || e.amount == 0) {
                return Applied::Done;
            }
            return ApplyPinchDelta(s, e.amount);
        case T::KeyDown:
            return ApplyKey(s, e.key, true);
        case T::KeyUp:
            return ApplyKey(s, e.key, false);
        case T::FocusLost:
            return ApplyFocusLost(s);
    }
    return Applied::Done;
}

// Drawable pixels per window point, and the drawable size, for the window of an SDL event.
struct WindowScale {
    // A scale of 1 stands when the window is not known, so its points are taken as pixels.
    float sx = 1, sy = 1;
    int width = 0, height = 0;
};

// SDL gives mouse positions in window points, which can be larger than pixels: a 1600 pixel
// drawable in an 800 point window gives a scale of 2.
WindowScale ScaleFor(uint32_t windowId) {
    WindowScale w;
    w.width = Application::screenWidth();
    w.height = Application::screenHeight();
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // A window of zero size would divide by zero.
        if (ww > 0 && wh > 0) {
            w.sx = static_cast<float>(w.width) / static_cast<float>(ww);
            w.sy = static_cast<float>(w.height) / static_cast<float>(wh);
        }
    }
    return w;
}

// The one y flip of the system: SDL's rows count from the top.
Vector2 FromWindowPoint(const WindowScale& w, float x, float y) {
    // With a height of 1200 and a scale of 2, the window's y of 100 becomes 1199 - 200 = 999, and
    // its y of 0 becomes the top row, 1199.
    return {x * w.sx, static_cast<float>(w.height - 1) - y * w.sy};
}

// SDL's finger positions run from 0 to 1 over the window. At 800 by 600, (1, 0) becomes (799,
// 599), the top right pixel. The max keeps an empty drawable from giving -1.
Vector2 FromNormalized(const WindowScale& w, float nx, float ny) {
    const float maxX = static_cast<float>(std::max(0, w.width - 1));
    const float maxY = static_cast<float>(std::max(0, w.height - 1));
    return {nx * maxX, maxY - ny * maxY};
}

bool IsTrackpad(SDL_TouchID touchId) {
    // SDL keeps its touch devices only while video runs (events built by tests come without).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touchId);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// The ranges rely on Key listing its letters, digits and function keys without gaps and in the
// same order as SDL.
Key KeyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_ESCAPE:
        // The system back button counts as Escape, which is what GetBackKeyDown asks for.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

void Push(InputState& s, InputEvent e) {
    s.queue.push_back(std::move(e));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Key names.

Key KeyFromName(std::string_view name) {
    std::string n;
    for (char c : name) {
        // Names match in any letter case. tolower is undefined for negative values, which a plain
        // char can hold, hence the cast to unsigned char.
        n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    }
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
    }
    // No name in the table below starts with f, so a failed number can answer Unknown at once.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int v = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (n[i] < '0' || n[i] > '9') {
                return Key::Unknown;
            }
            v = v * 10 + (n[i] - '0');
        }
        // "f1" to "f12" pass. "f0" and "f13" are out of range, and "f01" is refused so that each
        // function key has a single spelling.
        if (v >= 1 && v <= 12 && n[1] != '0') {
            return static_cast<Key>(static_cast<int>(Key::F1) + (v - 1));
        }
        return Key::Unknown;
    }
    struct Named {
        const char* name;
        Key key;
    };
    // Several names may lead to one key. KeyName answers only one of them, and that one must stay
    // in this table so that a written name can be read back.
    static const Named kNames[] = {
        {"escape", Key::Escape},       {"esc", Key::Escape},   {"back", Key::Escape},
        {"return", Key::Return},       {"enter", Key::Return}, {"space", Key::Space},
        {"backspace", Key::Backspace}, {"tab", Key::Tab},      {"delete", Key::Delete},
        {"left", Key::Left},           {"right", Key::Right},  {"up", Key::Up},
        {"down", Key::Down},
    };
    for (const Named& k : kNames) {
        if (n == k.name) {
            return k.key;
        }
    }
    return Key::Unknown;
}

std::string KeyName(Key key) {
    if (key >= Key::A && key <= Key::Z) {
        return std::string(
            1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A))));
    }
    if (key >= Key::Num0 && key <= Key::Num9) {
        return std::string(
            1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Num0))));
    }
    if (key >= Key::F1 && key <= Key::F12) {
        std::string name = std::to_string(static_cast<int>(key) - static_cast<int>(Key::F1) + 1);
        return name.insert(0, 1, 'f');
    }
    switch (key) {
        case Key::Escape:
            return "escape";
        case Key::Return:
            return "return";
        case Key::Space:
            return "space";
        case Key::Backspace:
            return "backspace";
        case Key::Tab:
            return "tab";
        case Key::Delete:
            return "delete";
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        default:
            return "unknown";
    }
}

// ---------------------------------------------------------------------------------------
// Installation and the input phase.

void Input::Install() {
    InputState& s = S();
    // A second run would add BeginFrame again, clearing the one-frame flags twice per frame, and
    // would queue each platform event twice.
    if (s.installed) {
        return;
    }
    s.installed = true;
    Application::onInput().Add(&Input::BeginFrame);
    ShellHooks& hooks = GetShellHooks();
    auto previous = hooks.onPlatformEvent;
    hooks.onPlatformEvent = [previous](const SDL_Event& e) {
        // The handler that was there before still gets each event, ahead of this one.
        if (previous) {
            previous(e);
        }
        Input::HandlePlatformEvent(e);
    };
}

// Drops touches, keys, queued events and the hit test, and puts the mouse setting back to its
// default. The installed flag is kept because the callbacks stay registered; without it the next
// query would register them again.
void Input::Reset() {
    InputState& s = S();
    const bool installed = s.installed;
    s = InputState{};
    s.installed = installed;
}

// The order matters: ended touches go first so their ids and places are free, then phases and
// one-frame flags are cleared, and only then can waiting events go on. A finger's down, move and
// up queued together give Began in this frame, the move and Ended in the next, and no touch in the
// one after.
void Input::BeginFrame() {
    InputState& s = S();
    // Touches that ended last frame are gone now; the rest start the frame at rest.
    for (size_t i = s.touches.size(); i-- > 0;) {
        if (!IsLive(s.touches[i])) {
            // The loop runs from the back, so erasing does not shift entries still to be looked
            // at. Both vectors lose the same index.
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.owners.erase(s.owners.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& t : s.touches) {
        // Leaving Began is what lets the touch's deferred moves and its end go through from now
        // on.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    s.pointerDown = false;
    s.pointerUp = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.wheel = 0;

    if (s.pointerClaim && !s.pointerHeld) {
        // The claiming finger may be gone by now, for instance after a reset of its touch, so it
        // is looked up again and must be live.
        if (auto i = FindOwner(s, *s.pointerClaim); i && IsLive(s.touches[*i])) {
            PressPointer(s, s.touches[*i].position, *s.pointerClaim);
        }
    }
    // A claim is good for one frame, whether it was used or not.
    s.pointerClaim.reset();

    // Runs before the queue, so it uses only the amounts applied in earlier frames; a wheel event
    // applied below moves the pinch next frame.
    AdvancePinch(s);

    // Events are applied in order; the first one that must wait a frame holds back the rest.
    while (!s.queue.empty()) {
        // A deferred event runs again from the start, so a handler must not leave half of its
        // effect behind when it answers Defer.
        if (Apply(s, s.queue.front()) == Applied::Defer) {
            break;
        }
        s.queue.pop_front();
    }
}

// ---------------------------------------------------------------------------------------
// Snapshot.

int Input::touchCount() {
    // Includes touches that ended or were cancelled this frame, so a count above zero does not
    // mean that a finger is down.
    return static_cast<int>(Installed().touches.size());
}

// A reference to the state itself: it changes at the next BeginFrame, so copy a touch that must be
// kept longer.
const std::vector<Touch>& Input::touches() {
    return Installed().touches;
}

const Touch& Input::GetTouch(int index) {
    // Given for an index out of range: id -1 and Canceled, so a loop that runs too far reads a
    // touch that is not live.
    static const Touch kNone{-1, {}, {}, TouchPhase::Canceled, TouchSource::Finger};
    const InputState& s = Installed();
    if (index < 0 || static_cast<size_t>(index) >= s.touches.size()) {
        return kNone;
    }
    return s.touches[static_cast<size_t>(index)];
}

// Null when no touch has this id. The pointer is good until the touch list next changes.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& t : Installed().touches) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

bool Input::GetPointerDown() {
    return Installed().pointerDown;
}
bool Input::GetPointerUp() {
    return Installed().pointerUp;
}
bool Input::GetPointer() {
    return Installed().pointerHeld;
}
Vector2 Input::pointerPosition() {
    return Installed().pointerPosition;
}

bool Input::GetKeyDown(Key key) {
    // Checked first, so an unknown key answers false and never reaches the array.
    return ValidKey(key) && Installed().keyDown[KeyIndex(key)];
}
bool Input::GetKey(Key key) {
    return ValidKey(key) && Installed().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && Installed().keyUp[KeyIndex(key)];
}
bool Input::GetBackKeyDown() {
    return GetKeyDown(Key::Escape);
}

float Input::mouseWheelDelta() {
    return Installed().wheel;
}

// ---------------------------------------------------------------------------------------
// Interface hit test.

void Input::SetInterfaceHitTest(InterfaceHitTest test) {
    Installed().hitTest = std::move(test);
}

bool Input::IsPointerOverInterface() {
    const InputState& s = Installed();
    // With no test set, nothing counts as over the interface. kPointerId tells the test that the
    // pointer is asking and not a finger.
    return s.hitTest && s.hitTest(kPointerId, s.pointerPosition);
}

bool Input::IsTouchOverInterface(int fingerId) {
    const InputState& s = Installed();
    // A touch is still found in the frame it ends, so a release over a button can be tested; an id
    // with no touch answers false.
    const Touch* t = FindTouch(fingerId);
    return t && s.hitTest && s.hitTest(fingerId, t->position);
}

// Takes effect at the next press. A mouse touch already down goes on and ends as usual, because
// move and release look for the touch and not for this setting.
void Input::SetMouseIsTouch(bool on) {
    Installed().mouseIsTouch = on;
}
bool Input::mouseIsTouch() {
    return Installed().mouseIsTouch;
}

// ---------------------------------------------------------------------------------------
// Queue.

void Input::Enqueue(const InputEvent& event) {
    // Nothing changes until a BeginFrame applies the event, so a query right after an injection
    // still gives the old state.
    Push(Installed(), event);
}

namespace {
InputEvent Make(InputEvent::Type type, Vector2 position = {}) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}
InputEvent MakeFinger(InputEvent::Type type, int fingerId, Vector2 position) {
    InputEvent e = Make(type, position);
    // platformFinger is not set here; only HandlePlatformEvent marks a finger as the platform's.
    e.finger = fingerId;
    return e;
}
}  // namespace

void Input::InjectFingerDown(int fingerId, Vector2 position) {
    Enqueue(MakeFinger(InputEvent::Type::FingerDown, fingerId, position));
}
void Input::InjectFingerMove(int fingerId, Vector2 position) {
    Enqueue(MakeFinger(InputEvent::Type::FingerMove, fingerId, position));
}
void Input::InjectFingerUp(int fingerId, Vector2 position) {
    Enqueue(MakeFinger(InputEvent::Type::FingerUp, fingerId, position));
}
void Input::InjectFingerCancel(int fingerId) {
    Enqueue(MakeFinger(InputEvent::Type::FingerCancel, fingerId, {}));
}
void Input::InjectPointerDown(Vector2 position) {
    Enqueue(Make(InputEvent::Type::PointerDown, position));
}
void Input::InjectPointerMove(Vector2 position) {
    Enqueue(Make(InputEvent::Type::PointerMove, position));
}
void Input::InjectPointerUp(Vector2 position) {
    Enqueue(Make(InputEvent::Type::PointerUp, position));
}
// Counts in notches. Apply turns them into pixels for the pinch and also adds them to
// mouseWheelDelta.
void Input::InjectWheel(float notches) {
    InputEvent e = Make(InputEvent::Type::Wheel);
    e.amount = notches;
    Enqueue(e);
}
// Already in pixels, and not seen by mouseWheelDelta.
void Input::InjectPinch(float distanceChangePixels) {
    InputEvent e = Make(InputEvent::Type::Pinch);
    e.amount = distanceChangePixels;
    Enqueue(e);
}
void Input::InjectKeyDown(Key key) {
    InputEvent e = Make(InputEvent::Type::KeyDown);
    e.key = key;
    Enqueue(e);
}
void Input::InjectKeyUp(Key key) {
    InputEvent e = Make(InputEvent::Type::KeyUp);
    e.key = key;
    Enqueue(e);
}
// If this is not zero right after BeginFrame, an event is waiting for a later frame, so a test can
// step frames until it reaches zero.
size_t Input::queuedEventCount() {
    return Installed().queue.size();
}

// ---------------------------------------------------------------------------------------
// SDL translation.

void Input::HandlePlatformEvent(const SDL_Event& event) {
    InputState& s = Installed();
    using T = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;  // the finger itself arrives as a finger event
            }
            WindowScale w = ScaleFor(event.motion.windowID);
            Push(s, Make(T::PointerMove, FromWindowPoint(w, static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y))));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button acts as the pointer; other buttons are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            WindowScale w = ScaleFor(event.button.windowID);
            Push(s, Make(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                         FromWindowPoint(w, static_cast<float>(event.button.x),
                                         static_cast<float>(event.button.y))));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // preciseY carries the fractions of smooth scrolling; the whole-step value is used
            // when it is zero.
            float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY
                                                         : static_cast<float>(event.wheel.y);
            // SDL marks reversed ("natural") scrolling this way; turning the sign back gives the
            // same direction on each system.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            InputEvent e = Make(T::Wheel);
            e.amount = notches;
            Push(s, e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A trackpad's fingers are not on the screen; its pinch comes as a multigesture.
            if (IsTrackpad(event.tfinger.touchId)) {
                return;
            }
            WindowScale w = ScaleFor(event.tfinger.windowID);
            InputEvent e = Make(event.type == SDL_FINGERDOWN     ? T::FingerDown
                                : event.type == SDL_FINGERMOTION ? T::FingerMove
                                                                 : T::FingerUp,
                                FromNormalized(w, event.tfinger.x, event.tfinger.y));
            // SDL's own id is kept only to recognise the finger again; game code sees the small id
            // given in ApplyFingerDown.
            e.finger = static_cast<int64_t>(event.tfinger.fingerId);
            e.platformFinger = true;
            Push(s, e);
            return;
        }
        case SDL_MULTIGESTURE: {
            // On a touch screen the fingers themselves are the pinch; only a trackpad's
            // gesture is turned into one. Its distance is normalised to the pad; one pad
            // height is taken as one drawable height.
            if (!IsTrackpad(event.mgesture.touchId)) {
                return;
            }
            InputEvent e = Make(T::Pinch);
            // A spread of 0.1 on a drawable 1080 pixels high becomes 108 pixels.
            e.amount = event.mgesture.dDist * static_cast<float>(Application::screenHeight());
            Push(s, e);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                return;
            }
            Key key = KeyFromSdl(event.key.keysym.sym);
            // Keys without a Key value never enter the queue.
            if (key == Key::Unknown) {
                return;
            }
            InputEvent e = Make(event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
            e.key = key;
            Push(s, e);
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Queued like the rest, so events that came before the loss of focus are applied
                // first.
                Push(s, Make(T::FocusLost));
            }
            return;
        default:
            return;
    }
}

}  // namespace engine
