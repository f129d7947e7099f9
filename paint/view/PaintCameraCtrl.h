#pragma once
// The main camera's fit to the device screen. Layouts are designed for a 1080 x 1920 portrait
// screen; on a narrower (or taller) screen the orthographic half-height grows so the design
// keeps its full width. The camera is fitted once, when the component is created, and never
// moves or zooms afterwards: pan and zoom move the picture object instead.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/common/GameUtil.h"

namespace Tintwork {

class PaintCameraCtrl : public engine::Component {
public:
    engine::Camera* paintCamera() const { return m_Camera.Get(); }
    // The fitted half-height, taken when the component starts.
    float initialSize() const { return m_InitialSize; }

    // Widens the view of a screen narrower than the design aspect; leaves others alone.
    void AdaptScreen();
    void UpdateShaderParams() {}
    void ResetCamera() {}

    // The camera as the screen/world conversions see it.
    static CameraView ViewOf(const engine::Camera& camera);

    int designWidth = 1080;
    int designHeight = 1920;
    // Tuning values kept with the scene object; nothing reads them.
    float speed = 10;
    float min = 0.1f;
    float max = 10;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::WeakRef<engine::Camera> m_Camera;
    float m_InitialSize = 0;
};

}  // namespace Tintwork
