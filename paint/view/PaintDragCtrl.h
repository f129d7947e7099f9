#pragma once
// Pan and zoom of the picture. One finger (or the mouse) drags the picture, a quick release
// after a fast drag flings it on, two fingers (or the wheel) pinch-zoom about the point under
// their midpoint, and a press released near where it began is a tap handed to the paint
// controller. The view changes by moving the picture object and scaling it uniformly; the
// camera never moves. The component also runs the zoom onto one area (focus) and the return
// to the initial view (reset), and publishes the zoom through the shader global
// "_PaintScaleParams" (min, max, current, 0) and the painting events.
//
// Input is only acted on while the paint controller on the same object is Ready. Screen
// lengths become world lengths through the main camera at the picture's world position.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "paint/painting/PaintControllerCompanions.h"

namespace engine {
class Camera;
class Tween;
struct Touch;
}  // namespace engine

namespace Tintwork {

class PaintCameraCtrl;
class PaintController;

class PaintDragCtrl : public engine::Component, public IPaintDragCtrl {
public:
    struct MoveInfo {
        float moveDamping = 0;   // world units per second lost per second
        float maxMoveSpeed = 0;  // world units per second
    };
    // Pan limits at scale 1, world units; they scale with the picture.
    struct ClampInfo {
        float left = -10;
        float right = 10;
        float up = 10;
        float down = -10;
    };
    struct ResetViewButtonInfo {
        float scaleThreshold = 3;
    };

    // A release closer than this to the press point is a tap (screen pixels).
    static constexpr float kTapDistance = 50.0f;
    // A drag step is applied once the pointer has moved more than this (square pixels).
    static constexpr float kDragStepSqr = 0.5f;
    // Only a release this soon after the press can fling (seconds).
    static constexpr float kFlingTime = 0.2f;
    static constexpr float kFocusDuration = 0.5f;
    static constexpr float kResetDuration = 0.4f;

    PaintDragCtrl();

    // ---- IPaintDragCtrl.
    void SetOnPressUp(std::function<void(engine::Vector2 screenPos)> handler) override {
        onPressUp = std::move(handler);
    }
    void TweenFocus(engine::Vector3 localPos, float radius) override {
        TweenFocus(localPos, radius, nullptr);
    }
    void TweenResetView() override { TweenResetView(nullptr); }
    void DoReset() override;
    bool IsFocusing() const override { return m_IsFocusTweening; }
    bool IsResetting() const override { return m_IsResetTweening; }

    // Animates to a view centred on a point of the picture (local space). factor is the
    // area's radius in pixels: 0 zooms to 10, 50 or more to 1, whatever the pinch limits.
    void TweenFocus(engine::Vector3 localFocusPos, float factor, std::function<void()> onFinish);
    // Animates back to the initial view; hides the reset-view button first.
    void TweenResetView(std::function<void()> onFinish);
    // The reset animation flagged as the finishing one.
    void TweenFinish(std::function<void()> onFinish);

    bool IsFocusTweening() const { return m_IsFocusTweening; }
    bool IsResetTweening() const { return m_IsResetTweening; }
    bool IsFinishTweening() const { return m_IsFinishTweening; }
    bool IsZooming() const { return m_IsZooming; }
    bool IsDown() const { return m_IsDown; }
    bool IsFlinging() const { return m_Move; }
    float moveSpeed() const { return m_MoveSpeed; }
    bool IsResetViewButtonShow() const { return m_IsResetViewButtonShow; }
    engine::Vector3 initialPos() const { return m_InitialPos; }
    engine::Vector3 initialScale() const { return m_InitialScale; }

    // Sets the local scale and publishes it.
    void ApplyScale(engine::Vector3 scale);
    // Keeps the picture's world position within the pan limits at its scale.
    void ClampPosition();
    void NotifyZoomParams();

    // Small input helpers.
    static bool IsCanDrag();
    static bool GetClickDown();
    static bool GetClickUp();
    static engine::Vector2 GetInputMousePosition();
    static bool IsTouchMove(const engine::Touch& touch);
    void OnZoomMove() {}
    void OnZoomEnd() {}

    MoveInfo moveInfo;
    // None: the picture is not clamped.
    std::optional<ClampInfo> clampInfo = ClampInfo{};
    ResetViewButtonInfo resetViewButtonInfo;
    // Whose camera places the pinch pivot; the scene's main camera when none.
    engine::WeakRef<PaintCameraCtrl> cameraCtrl;
    std::function<void(engine::Vector2 screenPos)> onPressUp;
    float scaleMin = 1;
    float scaleMax = 10;
    float scaleSpeed = 0.5f;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    PaintController* controller() const;
    bool IsControllerReady() const;
    engine::Camera* camera() const;
    float ScreenToWorld(float length) const;
    // A screen movement in world units (z 0), through one look at the camera.
    engine::Vector3 ScreenToWorld(engine::Vector2 delta) const;
    float scale() const;
    void MoveBy(engine::Vector3 delta);
    void CheckResetViewButton();
    void SetResetViewButton(bool show);
    bool IsMouseLeftButtonOnUI() const;
    static bool IsTouchAvailable(const engine::Touch& touch);
    static bool IsTouchBegan(const engine::Touch& touch, bool ignoreOverInterface);
    void CheckZoom();
    void OnZoomStart(engine::Vector2 p1, engine::Vector2 p2);
    void OnZoom(float delta);
    void _DoScale(float delta);
    void KillTweens();

    bool m_IsDown = false;
    engine::Vector2 m_LastPos;
    engine::Vector2 m_DownStartPos;
    float m_DownStartTime = 0;
    bool m_Move = false;
    float m_MoveSpeed = 0;
    engine::Vector3 m_MoveDir;
    engine::Vector3 m_InitialPos;
    engine::Vector3 m_InitialScale{1, 1, 1};
    engine::Matrix4x4 m_InitialLocalToWorldMatrix = engine::Matrix4x4::Identity();
    bool m_IsResetViewButtonShow = false;
    engine::Vector3 m_ZoomStartPivotWorldPos;
    engine::Vector3 m_ZoomStartPivotLocalPos;
    bool m_IsFocusTweening = false;
    bool m_IsFinishTweening = false;
    bool m_IsResetTweening = false;
    std::shared_ptr<engine::Tween> m_FocusTween;
    std::shared_ptr<engine::Tween> m_ResetTween;
    engine::Vector2 m_LastDelta;
    engine::Vector2 m_LastCenter;
    bool m_IsZooming = false;
};

}  // namespace Tintwork
