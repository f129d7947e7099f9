#pragma once
// TouchDetector: follows one finger at a time and reports it to listeners as a begin, a stay
// in every later frame it stays down (moved or not) and an end, each with a TouchInfo of the
// current, previous and first positions (screen pixels, origin bottom left).
//
// A touch is taken up only in its first frame (phase Began); with ignoredOnUI set, one that
// begins over an interface element is never followed, so the scene behind the interface
// hears only the touches meant for it. While one finger is followed the others are ignored;
// a finger still in its first frame when the followed one ends is taken up in that same frame.
// Disabling the component stops following without an end report; destroying it drops every
// listener. ForceEndTouch from inside an end listener does nothing.
//
// main() is the process-wide detector made by CreateMain() on a hidden, persistent object
// "[TouchDetector]"; it reads none once that detector is destroyed, and CreateMain() then
// makes a new one.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace Game {

struct TouchInfo {
    engine::Vector2 currentPoint;
    engine::Vector2 previousPoint;
    bool isFirstPoint = false;
    engine::Vector2 firstPoint;
    bool isMoved = false;

    TouchInfo() = default;
    // isMoved: false in the first frame; otherwise whether the point moved more than a hair
    // (squared distance above 0.001) since the previous frame.
    TouchInfo(engine::Vector2 currentPoint, engine::Vector2 previousPoint, bool isFirstPoint,
              engine::Vector2 firstPoint);
};

using TouchDelegate = engine::Event<const TouchInfo&>;

class TouchDetector : public engine::Component {
public:
    // A touch that begins over an interface element is not followed.
    bool ignoredOnUI = true;

    TouchDelegate onTouchBegin;
    TouchDelegate onTouchStay;
    TouchDelegate onTouchEnd;

    static TouchDetector* main();
    // Makes the process-wide detector when there is none; returns it either way.
    static TouchDetector* CreateMain();

    // The followed touch's positions and true; zeros and false when no touch is followed.
    bool GetTouchInfo(TouchInfo& touchInfo) const;
    // Ends the followed touch now (with its end report), unless the end report is running.
    void ForceEndTouch();

    bool hasTouched() const { return m_HasTouched; }
    const engine::Touch& currentTouch() const { return m_currentTouch; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateTouch();
    void ReportTouch();
    void CallTouchEnd();
    TouchInfo MakeInfo() const;

    bool m_HasTouched = false;
    engine::Touch m_currentTouch;
    bool m_IsFirstPos = true;
    engine::Vector2 m_FirstPos;
    engine::Vector2 m_PreviousPos;
    engine::Vector2 m_CurrentPos;
    bool m_IsInCallingEnd = false;

    static engine::WeakRef<TouchDetector> _main;
};

}  // namespace Game
