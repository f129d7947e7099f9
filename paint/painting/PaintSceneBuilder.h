#pragma once
// The painting scene's objects, built in code: the picture object carrying the paint
// controller (identity transform: world origin, scale 1, no rotation; the view's focus, the
// labels and the pan limits rely on it) with the picture quad under its root, and the main
// camera (orthographic, at (0, 0, -10) looking at the origin along z, never moving).

#include "engine/render/Camera.h"

namespace Tintwork {

class PaintController;

class PaintSceneBuilder {
public:
    static constexpr float kCameraZ = -10.0f;
    // Half-height that makes the 10-unit quad fill a 9:16 screen's width.
    static constexpr float kOrthographicSize = 8.89f;

    // The camera tagged "MainCamera", or a new "Main Camera" when the scene has none.
    static engine::Camera* EnsureMainCamera();
    // The object "PaintController" with its child "PicRoot" (the quad spanning -5..5 with
    // its own material of the picture shader) and the controller; the controller is
    // initialised and bound to the main camera. None when the picture shader is missing.
    static PaintController* CreatePictureObject();
    // The view's components: the camera fit on the main camera, pan and zoom and the fill
    // reveal on the picture object (the controller binds them when the scene runs).
    static void AddViewComponents(PaintController* controller);
};

}  // namespace Tintwork
