/*
 * Turns a camera's transform and lens settings into matrices, converts points between world,
 * viewport and screen space, and draws the scene with them. The conversions all build on
 * pixelRect, worldToCameraMatrix and the lens fields, so screen functions go through their
 * viewport counterparts. RenderAllCameras collects the enabled cameras by depth and calls Render
 * on each. Render works on the shared current matrices, which it saves first and restores before
 * the post-render event. The ray functions at the top stand alone and use no camera state.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderInternal.h"

namespace engine {

// Intersects the ray with the quad's plane, then expresses the hit as c0 + u * eU + v * eV and
// accepts it when both factors lie within 0 to 1.
std::optional<QuadHit> IntersectRayQuad(const Ray& ray, Vector3 c0, Vector3 c1, Vector3 c3) {
    const Vector3 eU = c3 - c0;
    const Vector3 eV = c1 - c0;
    const Vector3 n = Vector3::Cross(eU, eV);
    const float denom = Vector3::Dot(n, ray.direction);
    if (std::fabs(denom) < 1e-12f) {
        return std::nullopt;  // parallel to the quad
    }
    const float t = Vector3::Dot(n, c0 - ray.origin) / denom;
    if (t < 0) {
        return std::nullopt;
    }
    const Vector3 p = ray.GetPoint(t);
    const Vector3 d = p - c0;
    // Solves two equations from the dot products, so the edges need not be perpendicular. With eU
    // = (2,0,0), eV = (0,1,0) and d = (1,0.5,0): uu = 4, vv = 1, uv = 0, du = 2, dv = 0.5, det =
    // 4, which gives u = 0.5 and v = 0.5.
    const float uu = Vector3::Dot(eU, eU), vv = Vector3::Dot(eV, eV), uv = Vector3::Dot(eU, eV);
    const float du = Vector3::Dot(d, eU), dv = Vector3::Dot(d, eV);
    const float det = uu * vv - uv * uv;
    if (std::fabs(det) < 1e-20f) {
        return std::nullopt;  // degenerate quad
    }
    const float u = (vv * du - uv * dv) / det;
    const float v = (uu * dv - uv * du) / det;
    // The small margin accepts hits on the border that rounding pushes just outside, so the
    // returned uv can lie slightly below 0 or above 1.
    constexpr float kEps = 1e-6f;
    if (u < -kEps || u > 1 + kEps || v < -kEps || v > 1 + kEps) {
        return std::nullopt;
    }
    return QuadHit{p, t, {u, v}};
}

// Passes the lower left, upper left and lower right corners in that order, so u runs along the
// rectangle's width and v along its height.
std::optional<QuadHit> IntersectRayQuad(const Ray& ray, const Matrix4x4& m, Rect r) {
    return IntersectRayQuad(ray, m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}),
                            m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
                            m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0}));
}

// One event shared by all cameras, created on first use; handlers tell cameras apart by the
// argument.
Event<Camera*>& Camera::onPreRender() {
    static Event<Camera*> e;
    return e;
}
Event<Camera*>& Camera::onRenderCanvases() {
    static Event<Camera*> e;
    return e;
}
Event<Camera*>& Camera::onPostRender() {
    static Event<Camera*> e;
    return e;
}
Event<>& Camera::onAfterAllCameras() {
    static Event<> e;
    return e;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    allCameras(cams);
    return cams;
}

// The static list keeps its capacity between calls, so repeated calls need not allocate for it
// again.
void Camera::allCameras(std::vector<Camera*>& out) {
    static std::vector<Camera*> found;
    Scene::FindObjectsOfType(found);
    out.clear();
    for (Camera* c : found) {
        if (c->enabled()) {
            out.push_back(c);
        }
    }
    // By depth, keeping creation order among equals; an insertion sort, since there are few
    // cameras and std::stable_sort would take a scratch buffer each frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        // The strict comparison keeps equal depths in their found order: depths 1, 0, 1 become 0,
        // 1, 1 with the two 1s unswapped.
        for (; j > 0 && out[j - 1]->depth() > c->depth(); --j) {
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

// Takes the first match in the order found; depth plays no part.
Camera* Camera::main() {
    for (Camera* c : Scene::FindObjectsOfType<Camera>()) {
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

// Scales the normalised rect by the target's size, or the screen's when there is no target: (0.5,
// 0, 0.5, 1) on 1920x1080 gives (960, 0, 960, 1080).
Rect Camera::pixelRect() const {
    RenderTexture* t = targetTexture();
    const float w = static_cast<float>(t ? t->width() : Application::screenWidth());
    const float h = static_cast<float>(t ? t->height() : Application::screenHeight());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// A rect without height answers 1, which avoids a division by zero in the matrices built from it.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (m_orthographic) {
        // The orthographic size is half the visible height: size 5 with aspect 2 shows an area 20
        // units wide and 10 high.
        const float h = m_orthographicSize;
        const float w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, m_near, m_far);
    }
    return Matrix4x4::Perspective(m_fieldOfView, aspect(), m_near, m_far);
}

// The pose is built with scale one, so scaling the camera's object does not distort the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z (GL); the camera itself looks along its +z.
    Matrix4x4 pose =
        Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One());
    return Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 c = worldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = projectionMatrix() * c;
    // Avoids dividing by zero for points level with the camera in perspective. Points behind it
    // still get x and y values, so callers must check that z is positive.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -c.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

// Inverse of ViewportToScreenPoint; a rect with no width or height gives 0 on that axis instead of
// dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes WorldToViewportPoint for a point vp.z units ahead. The field of view is vertical: at 60
// degrees and distance 10 the top edge lies tan(30) * 10, about 5.77 units, above the centre.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float nx = vp.x * 2 - 1;
    const float ny = vp.y * 2 - 1;
    const float dist = vp.z;
    Vector3 local;
    if (m_orthographic) {
        local = {nx * m_orthographicSize * aspect(), ny * m_orthographicSize, -dist};
    } else {
        const float t = std::tan(m_fieldOfView * kDeg2Rad * 0.5f);
        local = {nx * t * aspect() * dist, ny * t * dist, -dist};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Ignores vp.z and starts on the near plane, so hit distances count from there and not from the
// camera. In perspective the near distance must not be 0, since the direction runs from the
// camera's position to that starting point.
Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, m_near});
    Vector3 dir = m_orthographic ? transform()->rotation() * Vector3{0, 0, 1}
                                 : (origin - transform()->position()).Normalized();
    return {origin, dir.Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    onPreRender().Raise(this);
    if (!IsAlive() || !gameObject()->activeInHierarchy()) {
        return;  // a callback may switch the camera off
    }
    RenderTexture::SetActive(targetTexture());
    Rect px = pixelRect();
    GL::Viewport(px);
    // glClear ignores the viewport but obeys the scissor box, so a camera covering part of the
    // target needs the scissor to leave the rest untouched.
    const bool partial = px.x != 0 || px.y != 0 || m_rect.width < 1 || m_rect.height < 1;
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y),
                  static_cast<GLsizei>(px.width), static_cast<GLsizei>(px.height));
    }
    if (m_clearFlags != CameraClearFlags::Nothing) {
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        // glClear also obeys the write masks, so a mask left off by an earlier draw would stop the
        // clear.
        glDepthMask(GL_TRUE);
        if (m_clearFlags == CameraClearFlags::SolidColor) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(m_background.r, m_background.g, m_background.b, m_background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    if (partial) {
        glDisable(GL_SCISSOR_TEST);
    }

    struct Item {
        MeshRenderer* renderer;
        size_t order;
    };
    std::vector<Item> items;
    size_t order = 0;
    for (MeshRenderer* r : Scene::FindObjectsOfType<MeshRenderer>()) {
        // Each mask bit stands for one layer, so mask 5 draws layers 0 and 2. The & 31 keeps the
        // shift within the width of an int.
        if (r->enabled() && r->material() && r->mesh() &&
            (m_cullingMask & (1 << (r->gameObject()->layer() & 31)))) {
            items.push_back({r, order++});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    });

    // This is a reference to shared state, so the assignments below take effect for later draws,
    // and the copy is needed to put the caller's matrices back.
    auto& matrices = render_internal::CurrentMatrices();
    const render_internal::DrawMatrices saved = matrices;
    matrices.projection = projectionMatrix();
    matrices.view = worldToCameraMatrix();
    for (const Item& item : items) {
        matrices.model = item.renderer->transform()->localToWorldMatrix();
        Material* mat = item.renderer->material();
        for (int p = 0; p < mat->passCount(); ++p) {
            if (mat->BindPass(p)) {
                item.renderer->mesh()->Draw();
            }
        }
    }
    // Raised before the restore, so handlers draw with this camera's projection and view; the
    // post-render handlers already see the caller's matrices.
    onRenderCanvases().Raise(this);
    matrices = saved;
    onPostRender().Raise(this);
}

namespace render_internal {

void RenderAllCameras() {
    if (!GraphicsDevice::IsReady()) {
        return;
    }
    // The shells and tests own the screen size; the headless target follows it.
    if (Application::screenWidth() != GraphicsDevice::screenWidth() ||
        Application::screenHeight() != GraphicsDevice::screenHeight()) {
        GraphicsDevice::SetScreenSize(Application::screenWidth(), Application::screenHeight());
    }
    static std::vector<Camera*> cameras;
    Camera::allCameras(cameras);
    for (Camera* cam : cameras) {
        // Checked again for each camera, because handlers run by an earlier one may have destroyed
        // or disabled it since the list was built.
        if (cam->IsAlive() && cam->enabled() && cam->gameObject()->activeInHierarchy()) {
            cam->Render();
        }
    }
    RenderTexture::SetActive(nullptr);
    Camera::onAfterAllCameras().Raise();
}

}  // namespace render_internal
}  // namespace engine
