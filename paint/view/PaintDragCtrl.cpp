/*
 * Turns pointer and touch input into movement and scaling of the picture. LateUpdate looks for a
 * pinch first, then handles press, drag and release; a fast release leaves a speed and direction
 * that Update spends over the following frames. The focus and reset tweens write the same
 * transform, so Update drops a fling while either runs. Scale changes go through ApplyScale, which
 * publishes them, and ClampPosition reads the scale, so the scale must be set before clamping.
 * Start records the initial pose that both tweens and DoReset depend on.
 */
#include "PaintDragCtrl.h"

#include <algorithm>
#include <cmath>

#include "PaintCameraCtrl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintTapLookup.h"

namespace Tintwork {

namespace {

// Fling tuning used unless the scene sets its own: a hard flick of about 2000 pixels a
// second on a phone is near the cap and coasts about half a second.
constexpr float kDefaultMoveDamping = 80.0f;
constexpr float kDefaultMaxMoveSpeed = 40.0f;
constexpr float kFlingStopSpeed = 0.001f;
// Whatever the pan limits allow, at least this share of the picture (or of the screen, when the
// picture is larger) stays on screen along each axis, so a hard fling cannot lose it.
constexpr float kVisibleShare = 0.25f;
// A wheel notch or a trackpad pinch arrives as one distance change of the synthetic touches;
// its zoom step uses this fixed frame time, so a notch zooms the same at any frame rate.
constexpr float kSyntheticPinchFrameTime = 1.0f / 60.0f;

// The largest offset of the picture's centre from the view's centre along one axis that keeps
// the visible share of the picture on screen.
float VisibleLimit(float viewHalf, float pictureHalf) {
    // With a view half of 5 and a picture half of 2 the limit is 5 + 2 - 1 = 6: the picture then
    // spans 4 to 8 and shows 1 unit, a quarter of its width, inside the edge at 5.
    return viewHalf + pictureHalf - kVisibleShare * 2.0f * std::min(viewHalf, pictureHalf);
}

}  // namespace

PaintDragCtrl::PaintDragCtrl() {
    moveInfo.moveDamping = kDefaultMoveDamping;
    moveInfo.maxMoveSpeed = kDefaultMaxMoveSpeed;
}

// ---- lifecycle ------------------------------------------------------------------------------

void PaintDragCtrl::Start() {
    // Must run before anything pans or zooms the picture, since this pose is what a reset returns
    // to and what focus targets are computed from.
    engine::Transform* t = transform();
    m_InitialPos = t->position();
    m_InitialScale = t->localScale();
    m_InitialLocalToWorldMatrix = t->localToWorldMatrix();
    NotifyZoomParams();
}

void PaintDragCtrl::OnDestroy() {
    KillTweens();
}

// ---- helpers --------------------------------------------------------------------------------

PaintController* PaintDragCtrl::controller() const {
    return gameObject()->GetComponent<PaintController>();
}

bool PaintDragCtrl::IsControllerReady() const {
    PaintController* pc = controller();
    return pc != nullptr && pc->CurrentState() == PaintController::State::Ready;
}

engine::Camera* PaintDragCtrl::camera() const {
    if (PaintCameraCtrl* ctrl = cameraCtrl.Get()) {
        if (engine::Camera* cam = ctrl->paintCamera()) {
            return cam;
        }
    }
    return engine::Camera::main();
}

float PaintDragCtrl::ScreenToWorld(float length) const {
    return ScreenToWorld(engine::Vector2(length, 0)).x;
}

engine::Vector3 PaintDragCtrl::ScreenToWorld(engine::Vector2 delta) const {
    engine::Camera* cam = camera();
    // Without a camera the movement is zero, so drags leave the picture in place and a release
    // cannot fling.
    if (cam == nullptr) {
        return {};
    }
    const CameraView view = PaintCameraCtrl::ViewOf(*cam);
    const engine::Vector3 at = transform()->position();
    return {GameUtil::ScreenSizeToWorldSize(delta.x, &view, at),
            GameUtil::ScreenSizeToWorldSize(delta.y, &view, at), 0};
}

// One axis stands for the whole scale, which relies on the picture being scaled uniformly.
float PaintDragCtrl::scale() const {
    return transform()->localScale().x;
}

void PaintDragCtrl::MoveBy(engine::Vector3 delta) {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + delta);
}

bool PaintDragCtrl::IsCanDrag() {
    return engine::Input::touchCount() < 2;
}
bool PaintDragCtrl::GetClickDown() {
    return engine::Input::GetPointerDown();
}
bool PaintDragCtrl::GetClickUp() {
    return engine::Input::GetPointerUp();
}
engine::Vector2 PaintDragCtrl::GetInputMousePosition() {
    return engine::Input::pointerPosition();
}
bool PaintDragCtrl::IsTouchMove(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Moved;
}

bool PaintDragCtrl::IsTouchAvailable(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
           touch.phase == engine::TouchPhase::Stationary;
}

bool PaintDragCtrl::IsTouchBegan(const engine::Touch& touch, bool ignoreOverInterface) {
    if (touch.phase != engine::TouchPhase::Began) {
        return false;
    }
    return !(ignoreOverInterface && engine::Input::IsTouchOverInterface(touch.fingerId));
}

bool PaintDragCtrl::IsMouseLeftButtonOnUI() const {
    // With exactly one touch the test is made for that finger; otherwise it falls back to the
    // general pointer.
    if (engine::Input::touchCount() == 1) {
        return engine::Input::IsTouchOverInterface(engine::Input::GetTouch(0).fingerId);
    }
    return engine::Input::IsPointerOverInterface();
}

// ---- zoom publishing and limits -------------------------------------------------------------

void PaintDragCtrl::NotifyZoomParams() {
    const float s = scale();
    // The shader global is set on every call, whether or not there are listeners for the event.
    engine::Shader::SetGlobalVector("_PaintScaleParams", engine::Vector4(scaleMin, scaleMax, s, 0));
    auto& event = GameResponse::Paint::onZoomChanged;
    if (event.HasListeners()) {
        event.Raise(ZoomChangedArgs{s, scaleMin, scaleMax});
    }
}

void PaintDragCtrl::ApplyScale(engine::Vector3 value) {
    transform()->SetLocalScale(value);
    NotifyZoomParams();
}

void PaintDragCtrl::ClampPosition() {
    if (!clampInfo) {
        return;
    }
    const float s = scale();
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    // Limits grow with the picture: the default 10 units at scale 1 become 30 at scale 3.
    float left = s * clampInfo->left;
    float right = s * clampInfo->right;
    float down = s * clampInfo->down;
    float up = s * clampInfo->up;
    // The limits alone let the picture's centre go as far as twice its half size: past the
    // screen's edge. Narrow them to what keeps part of the picture in view.
    if (engine::Camera* cam = camera()) {
        const engine::Vector3 lo = cam->ViewportToWorldPoint(engine::Vector3(0, 0, 0));
        const engine::Vector3 hi = cam->ViewportToWorldPoint(engine::Vector3(1, 1, 0));
        const engine::Vector2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
        const float pictureHalf = std::abs(s) * PaintTapLookup::kPlaneHalfSize;
        const float limitX = VisibleLimit(std::abs(hi.x - lo.x) * 0.5f, pictureHalf);
        const float limitY = VisibleLimit(std::abs(hi.y - lo.y) * 0.5f, pictureHalf);
        // Narrows only when the two ranges overlap. Disjoint ranges would leave left above right,
        // and std::clamp requires its low bound not to exceed its high one. With a centre of 0, a
        // view half of 3 and a picture half of 5, the visible limit is 6.5, so pan limits of -10
        // and 10 become -6.5 and 6.5.
        if (centre.x - limitX <= right && centre.x + limitX >= left) {
            left = std::max(left, centre.x - limitX);
            right = std::min(right, centre.x + limitX);
        }
        if (centre.y - limitY <= up && centre.y + limitY >= down) {
            down = std::max(down, centre.y - limitY);
            up = std::min(up, centre.y + limitY);
        }
    }
    p.x = std::clamp(p.x, left, right);
    p.y = std::clamp(p.y, down, up);
    t->SetPosition(p);
}

void PaintDragCtrl::SetResetViewButton(bool show) {
    m_IsResetViewButtonShow = show;
    auto& event = GameResponse::Paint::onNeedShowOrHideResetViewButton;
    if (event.HasListeners()) {
        event.Raise(NeedShowOrHideResetViewButtonArgs{show});
    }
}

void PaintDragCtrl::CheckResetViewButton() {
    // Comparing with the remembered state raises the event only when the threshold is crossed, not
    // every frame. A scale equal to the threshold counts as over.
    const bool over = scale() >= resetViewButtonInfo.scaleThreshold;
    if (over && !m_IsResetViewButtonShow) {
        SetResetViewButton(true);
    } else if (!over && m_IsResetViewButtonShow) {
        SetResetViewButton(false);
    }
}

// ---- per frame ------------------------------------------------------------------------------

void PaintDragCtrl::Update() {
    const float dt = engine::Time::deltaTime();
    // A tween sets the position itself, so a fling left running would add its own movement on top.
    if (m_IsFocusTweening || m_IsResetTweening) {
        m_Move = false;
    } else if (m_Move) {
        MoveBy(m_MoveDir * (m_MoveSpeed * dt));
        ClampPosition();
        // The move above uses the speed before damping. Under the default damping of 80, a fling
        // starting at 40 units a second travels about 40 x 40 / (2 x 80) = 10 units, unless the
        // clamp holds it earlier.
        m_MoveSpeed -= moveInfo.moveDamping * dt;
        if (m_MoveSpeed < kFlingStopSpeed) {
            m_Move = false;
        }
    }
    // Skipped during a reset: the scale may still be over the threshold, and the check would show
    // again the button that TweenResetView has just hidden.
    if (IsControllerReady() && !m_IsResetTweening) {
        CheckResetViewButton();
    }
}

void PaintDragCtrl::LateUpdate() {
    if (!IsControllerReady()) {
        // Forgets the press, so one begun before the controller left Ready cannot end as a tap or
        // fling afterwards.
        m_IsDown = false;
        return;
    }
    engine::Vector3 releaseDisplacement;
    // Runs before the drag code so that a second finger cancels the press in the same frame. After
    // a pinch, the remaining finger does not drag until a new press is registered; continuing from
    // the old m_LastPos would make the picture jump.
    CheckZoom();
    if (m_IsZooming || engine::Input::touchCount() > 1) {
        m_IsDown = false;
        m_Move = false;
        return;
    }
    const engine::Vector2 pointer = engine::Input::pointerPosition();
    // A press that starts on the interface never sets m_IsDown, so its later movement and release
    // are ignored here. A press on the picture also stops a running fling.
    if (engine::Input::GetPointerDown() && !IsMouseLeftButtonOnUI()) {
        m_IsDown = true;
        m_LastPos = pointer;
        m_DownStartPos = pointer;
        m_DownStartTime = static_cast<float>(engine::Time::time());
        m_Move = false;
    }
    if (!m_IsDown) {
        return;
    }
    bool released = false;
    // Tested after the press, so a press and release within one frame still count as a tap.
    if (engine::Input::GetPointerUp()) {
        m_IsDown = false;
        releaseDisplacement = ScreenToWorld(pointer - m_DownStartPos);
        released = true;
    }
    if (m_IsDown) {
        const engine::Vector2 delta = pointer - m_LastPos;
        // m_LastPos advances only when a step is applied, so slow movements add up until they pass
        // the threshold (about 0.7 pixels) instead of being lost.
        if (delta.SqrMagnitude() > kDragStepSqr) {
            MoveBy(ScreenToWorld(delta));
            ClampPosition();
            m_LastPos = pointer;
        }
    }
    if (!released) {
        return;
    }
    const float d = engine::Vector2::Distance(m_DownStartPos, pointer);
    // Only the two end points are compared, not the path between them. A tap ends here and never
    // flings.
    if (d < kTapDistance) {
        if (onPressUp) {
            onPressUp(pointer);
        }
        return;
    }
    const float w = ScreenToWorld(d);
    const float t = static_cast<float>(engine::Time::time()) - m_DownStartTime;
    // A displacement of zero has no direction to normalize, so it is left out.
    if (t < kFlingTime && !(releaseDisplacement == engine::Vector3{})) {
        // The speed is the average over the whole press. Moving 3 units in 0.1 s gives 30 units a
        // second, while 8 units in 0.1 s gives 80 and is capped at the default 40. The floor of
        // 0.001 s prevents division by zero.
        m_MoveSpeed = std::min(moveInfo.maxMoveSpeed, w / std::max(0.001f, t));
        m_MoveDir = releaseDisplacement.Normalized();
        m_Move = true;
    }
}

// ---- pinch ----------------------------------------------------------------------------------

void PaintDragCtrl::CheckZoom() {
    if (engine::Input::touchCount() != 2 || !IsTouchAvailable(engine::Input::GetTouch(0)) ||
        !IsTouchAvailable(engine::Input::GetTouch(1))) {
        m_IsZooming = false;
        return;
    }
    const engine::Touch& t0 = engine::Input::GetTouch(0);
    const engine::Touch& t1 = engine::Input::GetTouch(1);
    // A pinch starts only in a frame where one of the fingers lands off the interface. Two fingers
    // that both landed on the interface leave m_IsZooming false, and nothing zooms.
    if (IsTouchBegan(t0, true) || IsTouchBegan(t1, true)) {
        // Taking the current distance as the reference makes the change zero in this first frame,
        // so the picture does not jump when the second finger lands.
        m_LastDelta = t0.position - t1.position;
        m_LastCenter = (t0.position + t1.position) * 0.5f;
        OnZoomStart(t0.position, t1.position);
        m_IsZooming = true;
    } else if (!m_IsZooming) {
        return;
    }
    if (IsTouchMove(t0) || IsTouchMove(t1)) {
        const float m = (t0.position - t1.position).Magnitude();
        const float m0 = m_LastDelta.Magnitude();
        // Fingers moving in parallel keep their distance, so they do not zoom.
        if (!engine::Approximately(m - m0, 0.0f)) {
            OnZoom(m - m0);
        }
        m_LastDelta = t0.position - t1.position;
        m_LastCenter = (t0.position + t1.position) * 0.5f;
    }
}

void PaintDragCtrl::OnZoomStart(engine::Vector2 p1, engine::Vector2 p2) {
    const engine::Vector2 c = (p1 + p2) * 0.5f;
    engine::Camera* cam = camera();
    engine::Transform* t = transform();
    if (cam == nullptr) {
        m_ZoomStartPivotWorldPos = t->position();
    } else {
        // The distance along z from the camera to the picture puts the pivot on the picture's
        // plane.
        const float depth = t->position().z - cam->transform()->position().z;
        m_ZoomStartPivotWorldPos = cam->ScreenToWorldPoint(engine::Vector3(c.x, c.y, depth));
    }
    // The same point is kept in world and picture space, so OnZoom can tell how far scaling has
    // carried it away.
    m_ZoomStartPivotLocalPos = t->InverseTransformPoint(m_ZoomStartPivotWorldPos);
}

// Scales first, then shifts the picture so the pivot returns to its world position. With the
// picture at 0, scale 1 and the pivot at 2, scaling to 1.5 carries the pivot to 3; moving by -1
// brings it back to 2. The clamp comes last and may hold the pivot off its place near a limit.
void PaintDragCtrl::OnZoom(float delta) {
    _DoScale(delta);
    MoveBy(m_ZoomStartPivotWorldPos - transform()->TransformPoint(m_ZoomStartPivotLocalPos));
    ClampPosition();
}

void PaintDragCtrl::_DoScale(float delta) {
    // Fingers zoom with the frame time, so a finger movement spread over slower frames zooms
    // more; the wheel's synthetic touches move by whole notches, each a fixed step.
    const bool synthetic = engine::Input::touchCount() == 2 &&
                           engine::Input::GetTouch(0).source == engine::TouchSource::Pinch &&
                           engine::Input::GetTouch(1).source == engine::TouchSource::Pinch;
    const float frameTime = synthetic ? kSyntheticPinchFrameTime : engine::Time::deltaTime();
    // At the default speed of 0.5, fingers spreading by 120 pixels in a frame of 1/60 s add 0.5 x
    // 120 / 60 = 1 to the scale. Needs scaleMin no greater than scaleMax.
    const float s = std::clamp(scale() + scaleSpeed * delta * frameTime, scaleMin, scaleMax);
    ApplyScale(engine::Vector3(s, s, s));
}

// ---- animations -----------------------------------------------------------------------------

void PaintDragCtrl::TweenFocus(engine::Vector3 localFocusPos, float factor,
                               std::function<void()> onFinish) {
    const float s = engine::Lerp(10.0f, 1.0f, engine::Clamp01(factor / 50.0f));
    // Uses the initial matrix, not the current one, so the result does not depend on how the
    // picture is panned or zoomed now. For a picture that starts at the origin at scale 1, a point
    // at (2, 1) with factor 25 gives s = 5.5 and target (-11, -5.5); at that scale the point lies
    // at (11, 5.5) from the picture's centre and so lands on the origin.
    engine::Vector3 target =
        m_InitialPos - m_InitialLocalToWorldMatrix.MultiplyPoint3x4(localFocusPos);
    target.x *= s;
    target.y *= s;
    const engine::Vector3 startPos = transform()->position();
    const engine::Vector3 startScale = transform()->localScale();
    const engine::Vector3 endScale(s, s, s);
    // The earlier focus tween is stopped so that two of them do not write the transform together.
    if (m_FocusTween) {
        m_FocusTween->Kill(false);
    }
    m_IsFocusTweening = true;
    // The callbacks hold a weak reference and check it, because the component may be gone when
    // they run.
    engine::WeakRef<PaintDragCtrl> self(this);
    auto tween = engine::Tweens::Float(
        0.0f, 1.0f, kFocusDuration,
        [self, startPos, target, startScale, endScale](float t) {
            if (PaintDragCtrl* d = self.Get()) {
                d->transform()->SetPosition(engine::Vector3::Lerp(startPos, target, t));
                d->ApplyScale(engine::Vector3::Lerp(startScale, endScale, t));
                // Comes after the scale because the limits depend on it. Near an edge the clamp
                // may stop the picture short of the target.
                d->ClampPosition();
            }
        },
        this);
    tween->SetEase(engine::Ease::Linear);
    tween->OnComplete([self, onFinish = std::move(onFinish)] {
        if (PaintDragCtrl* d = self.Get()) {
            // State is cleared before onFinish is called, so that the callback sees the focus as
            // over and can start a new one without its flag and handle being wiped here.
            d->m_IsFocusTweening = false;
            d->m_FocusTween.reset();
        }
        if (onFinish) {
            onFinish();
        }
    });
    m_FocusTween = tween;
}

void PaintDragCtrl::TweenResetView(std::function<void()> onFinish) {
    // Raises the hide event even when the button is already hidden.
    SetResetViewButton(false);
    const engine::Vector3 startScale = transform()->localScale();
    const engine::Vector3 startPos = transform()->position();
    const engine::Vector3 endScale = m_InitialScale;
    const engine::Vector3 endPos = m_InitialPos;
    if (m_ResetTween) {
        m_ResetTween->Kill(false);
    }
    m_IsResetTweening = true;
    engine::WeakRef<PaintDragCtrl> self(this);
    auto tween = engine::Tweens::Float(
        0.0f, 1.0f, kResetDuration,
        [self, startPos, endPos, startScale, endScale](float t) {
            if (PaintDragCtrl* d = self.Get()) {
                // Unlike the focus, the way back is not clamped, so it ends on the initial pose
                // whatever the pan limits are.
                d->ApplyScale(engine::Vector3::Lerp(startScale, endScale, t));
                d->transform()->SetPosition(engine::Vector3::Lerp(startPos, endPos, t));
            }
        },
        this);
    tween->SetEase(engine::kDefaultEase);
    tween->OnComplete([self, onFinish = std::move(onFinish)] {
        if (PaintDragCtrl* d = self.Get()) {
            d->m_IsResetTweening = false;
            d->m_ResetTween.reset();
        }
        if (onFinish) {
            onFinish();
        }
    });
    m_ResetTween = tween;
}

// Wraps the caller's callback so the finishing flag is dropped just before it runs. The flag is
// set on top of the reset flag, so IsResetTweening is true as well during this animation.
void PaintDragCtrl::TweenFinish(std::function<void()> onFinish) {
    m_IsFinishTweening = true;
    engine::WeakRef<PaintDragCtrl> self(this);
    TweenResetView([self, onFinish = std::move(onFinish)] {
        if (PaintDragCtrl* d = self.Get()) {
            d->m_IsFinishTweening = false;
        }
        if (onFinish) {
            onFinish();
        }
    });
}

void PaintDragCtrl::KillTweens() {
    if (m_FocusTween && m_FocusTween->IsPlaying()) {
        m_FocusTween->Kill(false);
    }
    // The handle is dropped even when the tween is no longer playing.
    m_FocusTween.reset();
    if (m_ResetTween && m_ResetTween->IsPlaying()) {
        m_ResetTween->Kill(false);
    }
    m_ResetTween.reset();
}

void PaintDragCtrl::DoReset() {
    KillTweens();
    // Cleared here because it is otherwise the completion callbacks that do it. A focus or reset
    // flag left set would make Update cancel every fling, and a reset flag would also keep the
    // button check off.
    m_IsFocusTweening = false;
    m_IsResetTweening = false;
    m_IsFinishTweening = false;
    m_IsResetViewButtonShow = false;
    m_Move = false;
    transform()->SetPosition(m_InitialPos);
    // Goes through ApplyScale so that the shader and listeners learn of the restored zoom.
    ApplyScale(m_InitialScale);
}

}  // namespace Tintwork
