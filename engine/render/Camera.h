#pragma once
// A camera component: draws the mesh renderers of its layers into its target.
//
// Conventions: the camera looks along its transform's +z (a camera at (0,0,-10) with no
// rotation looks at the origin), y up. Screen points are pixels of the target with the
// origin at the bottom left and y up; a screen or viewport point's z is the distance in
// world units in front of the camera. Viewport points are 0..1 over the camera's rect.
//
// Each frame (Application::onRender), for every enabled camera on an active object, by
// depth and then creation order:
//   1. Camera::onPreRender(camera)
//   2. target made active (targetTexture, or the screen), viewport = pixelRect, clear by
//      clearFlags
//   3. mesh renderers in the culling mask, by sorting order then creation order
//   4. Camera::onRenderCanvases(camera): the canvas layer draws its camera-space canvases
//   5. Camera::onPostRender(camera)
// After the last camera the screen is made active again and Camera::onAfterAllCameras()
// is raised: screen-space overlay canvases draw there.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct QuadHit {
    Vector3 point;
    float distance = 0;
    // Position on the quad: (0,0) at corner 0, u along corner 0 -> 3, v along 0 -> 1.
    Vector2 uv;
};

// Hit of a ray with the parallelogram corner0, corner1 = corner0 + edgeV,
// corner3 = corner0 + edgeU (corners in order bottom-left, top-left, top-right,
// bottom-right for a quad facing the camera). Either side counts; hits behind the origin
// do not.
std::optional<QuadHit> IntersectRayQuad(const Ray& ray, Vector3 corner0, Vector3 corner1,
                                        Vector3 corner3);
// The quad is rect in the transform's local xy plane.
std::optional<QuadHit> IntersectRayQuad(const Ray& ray, const Matrix4x4& localToWorld, Rect rect);

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera" on an active object, or none.
    static Camera* main();
    // Enabled cameras on active objects, by depth then creation order.
    static std::vector<Camera*> allCameras();
    // The same into `out`, reusing its storage.
    static void allCameras(std::vector<Camera*>& out);

    static Event<Camera*>& onPreRender();
    static Event<Camera*>& onRenderCanvases();
    static Event<Camera*>& onPostRender();
    static Event<>& onAfterAllCameras();

    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool value) { m_orthographic = value; }
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_orthographicSize = halfHeight; }
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float value) { m_near = value; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float value) { m_far = value; }
    float depth() const { return m_depth; }
    void SetDepth(float value) { m_depth = value; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    RenderTexture* targetTexture() const { return m_target.Get(); }
    void SetTargetTexture(RenderTexture* target) { m_target = WeakRef<RenderTexture>(target); }
    // Normalised viewport rectangle of the target (default 0,0,1,1).
    Rect rect() const { return m_rect; }
    void SetRect(Rect r) { m_rect = r; }

    // Pixel rectangle of the target drawn into.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().Inverse(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Draws this camera now (the frame does it for every camera; tools may call it).
    void Render();

private:
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0, 0, 0, 0};
    int m_cullingMask = -1;
    WeakRef<RenderTexture> m_target;
    Rect m_rect{0, 0, 1, 1};
};

}  // namespace engine
