/*
 * Fits an orthographic camera to the device aspect and packs a camera's state into the CameraView
 * used by conversions. Awake finds the camera and fits it; Start then records the resulting size.
 */
#include "PaintCameraCtrl.h"

#include "engine/core/Application.h"

namespace Tintwork {

void PaintCameraCtrl::Awake() {
    m_Camera = engine::WeakRef<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
    AdaptScreen();
}

void PaintCameraCtrl::Start() {
    if (engine::Camera* camera = m_Camera.Get()) {
        m_InitialSize = camera->orthographicSize();
    }
}

// Multiplies the current size, so a second call on a narrow screen would widen the view again.
// With the 1080 x 1920 design (0.5625) on a 1080 x 2340 screen (about 0.4615), the factor is
// 1.21875, and a half-height of 9.6 becomes 11.7.
void PaintCameraCtrl::AdaptScreen() {
    engine::Camera* camera = m_Camera.Get();
    const int screenWidth = engine::Application::screenWidth();
    const int screenHeight = engine::Application::screenHeight();
    // A design or screen without a height has no aspect to fit to.
    if (camera == nullptr || designHeight <= 0 || screenHeight <= 0) {
        return;
    }
    const float designAspect = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (screenAspect > 0 && screenAspect < designAspect) {
        camera->SetOrthographicSize(designAspect / screenAspect * camera->orthographicSize());
    }
}

CameraView PaintCameraCtrl::ViewOf(const engine::Camera& camera) {
    CameraView view;
    view.position = camera.transform()->position();
    view.rotation = camera.transform()->rotation();
    view.orthographic = camera.orthographic();
    view.orthographicSize = camera.orthographicSize();
    view.fieldOfView = camera.fieldOfView();
    // Pixel size comes from the camera's own rectangle, not from the whole screen.
    const engine::Rect rect = camera.pixelRect();
    view.pixelWidth = rect.width;
    view.pixelHeight = rect.height;
    return view;
}

}  // namespace Tintwork
