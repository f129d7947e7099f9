/*
 * Turns the polled touch list into begin, stay and end events for a single finger. Each Update
 * first runs UpdateTouch, which refreshes, ends or takes up a touch, and then ReportTouch, which
 * raises begin or stay from the stored positions. The end event is raised earlier, inside
 * UpdateTouch or ForceEndTouch, so one frame can carry the end of one touch and the begin of
 * another. m_HasTouched tells whether the stored touch and positions are in use.
 */
#include "runtime/TouchDetector.h"

namespace Game {

engine::WeakRef<TouchDetector> TouchDetector::_main;

// A step of 1 pixel gives 1 > 0.001 and counts as moved; a step of 0.03 gives 0.0009 and does not.
TouchInfo::TouchInfo(engine::Vector2 currentPoint_, engine::Vector2 previousPoint_,
                     bool isFirstPoint_, engine::Vector2 firstPoint_)
    : currentPoint(currentPoint_),
      previousPoint(previousPoint_),
      isFirstPoint(isFirstPoint_),
      firstPoint(firstPoint_),
      isMoved(!isFirstPoint_ && (currentPoint_ - previousPoint_).SqrMagnitude() > 0.001f) {}

TouchDetector* TouchDetector::main() {
    return _main.Get();
}

TouchDetector* TouchDetector::CreateMain() {
    if (TouchDetector* live = _main.Get()) {
        return live;
    }
    engine::GameObject* go = engine::GameObject::Create("[TouchDetector]");
    TouchDetector* detector = go->AddComponent<TouchDetector>();
    _main = detector;
    go->SetHidden(true);
    go->SetPersistent(true);
    return detector;
}

TouchInfo TouchDetector::MakeInfo() const {
    return TouchInfo(m_CurrentPos, m_PreviousPos, m_IsFirstPos, m_FirstPos);
}

bool TouchDetector::GetTouchInfo(TouchInfo& touchInfo) const {
    if (!m_HasTouched) {
        touchInfo = TouchInfo(engine::Vector2{}, engine::Vector2{}, false, engine::Vector2{});
        return false;
    }
    touchInfo = MakeInfo();
    return true;
}

void TouchDetector::ForceEndTouch() {
    if (!m_HasTouched || m_IsInCallingEnd) {
        return;
    }
    // The report must come before the reset: CallTouchEnd returns early once m_HasTouched is
    // false, and MakeInfo reads the stored positions.
    CallTouchEnd();
    m_CurrentPos = engine::Vector2{};
    m_HasTouched = false;
}

void TouchDetector::Update() {
    UpdateTouch();
    ReportTouch();
}

void TouchDetector::UpdateTouch() {
    using engine::Input;
    using engine::TouchPhase;
    if (m_HasTouched) {
        // Assumed ended until the finger is found in a live phase, so a finger that vanished from
        // the list ends as well.
        bool ended = true;
        if (Input::touchCount() > 0) {
            if (const engine::Touch* found = Input::FindTouch(m_currentTouch.fingerId)) {
                m_currentTouch = *found;
                ended = found->phase != TouchPhase::Began && found->phase != TouchPhase::Moved &&
                        found->phase != TouchPhase::Stationary;
            }
        }
        if (!ended) {
            m_IsFirstPos = false;
            // Must run before m_CurrentPos is overwritten: going from x = 10 to x = 14 leaves
            // previous 10, current 14.
            m_PreviousPos = m_CurrentPos;
            m_CurrentPos = m_currentTouch.position;
            return;
        }
        // The positions were not refreshed in this frame, so the end report carries those of the
        // last live frame. A touch that ends in the frame after its begin is therefore reported
        // with isFirstPoint still true.
        CallTouchEnd();
        m_CurrentPos = engine::Vector2{};
        m_HasTouched = false;
    }
    // An end listener may have switched the component off; then nothing is taken up.
    if (!isActiveAndEnabled()) {
        return;
    }
    for (const engine::Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) {
            continue;
        }
        // Tested only at the begin: a followed finger that later slides over the interface stays
        // followed.
        if (ignoredOnUI && Input::IsTouchOverInterface(t.fingerId)) {
            continue;
        }
        m_currentTouch = t;
        m_HasTouched = true;
        m_IsFirstPos = true;
        m_CurrentPos = t.position;
        m_PreviousPos = t.position;
        m_FirstPos = t.position;
        return;
    }
}

void TouchDetector::ReportTouch() {
    if (!m_HasTouched || (!onTouchBegin.HasListeners() && !onTouchStay.HasListeners())) {
        return;
    }
    // A snapshot, so a listener that ends the touch does not change the info being delivered.
    const TouchInfo info = MakeInfo();
    if (info.isFirstPoint) {
        // Without a begin listener the first frame goes unreported; it is not passed to the stay
        // listeners instead.
        if (onTouchBegin.HasListeners()) {
            onTouchBegin.Raise(info);
        }
    } else if (onTouchStay.HasListeners()) {
        onTouchStay.Raise(info);
    }
}

void TouchDetector::CallTouchEnd() {
    if (!onTouchEnd.HasListeners() || m_IsInCallingEnd || !m_HasTouched) {
        return;
    }
    // While this is set, ForceEndTouch called from a listener returns at once instead of raising
    // the end again.
    m_IsInCallingEnd = true;
    // The event contains a throwing listener, so the flag is always cleared.
    onTouchEnd.Raise(MakeInfo());
    m_IsInCallingEnd = false;
}

void TouchDetector::OnDisable() {
    m_CurrentPos = engine::Vector2{};
    m_HasTouched = false;
}

void TouchDetector::OnDestroy() {
    onTouchBegin.Clear();
    onTouchStay.Clear();
    onTouchEnd.Clear();
}

}  // namespace Game
