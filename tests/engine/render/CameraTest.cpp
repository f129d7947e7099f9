// Camera projections, rays against quads, layers, and the per-frame camera draw.

#include "support/RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"

namespace render_tests {
namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

// Compares axis by axis with an absolute tolerance, so a failure names the component that is off.
// A failure is reported at the line inside this helper and not at the caller's, which is why the
// tests that call it in loops open a SCOPED_TRACE first.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public RenderTest {
protected:
    // The camera sits at z = -10, so points on the z = 0 plane have depth 10, which is the z the
    // projection tests expect. The MainCamera tag is what lets Camera::main() find it. The
    // orthographic size is half the view height: 5 gives 10 world units from bottom to top.
    Camera* MakeCamera(bool ortho) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(5);
        return cam;
    }
};

TEST_F(CameraTest, OrthographicProjectionsWithOriginBottomLeft) {
    Camera* cam = MakeCamera(true);
    EXPECT_EQ(Camera::main(), cam);
    // The z of a screen point is the distance in front of the camera in world units, not a
    // normalised depth.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {32, 32, 10});
    // 5 world units up is the top edge; x spans the same because the screen is square.
    ExpectNear(cam->WorldToScreenPoint({-5, 5, 0}), {0, 64, 10});
    // Viewport coordinates run 0 to 1 over the 10 unit view: (2.5 + 5) / 10 = 0.75 and (-2.5 + 5)
    // / 10 = 0.25.
    ExpectNear(cam->WorldToViewportPoint({2.5f, -2.5f, 0}), {0.75f, 0.25f, 10});
    ExpectNear(cam->ScreenToWorldPoint({64, 0, 10}), {5, -5, 0});
}

// Checks that each pair of conversions undoes itself, for both projections, with the camera
// straight and turned. The points differ in depth because a perspective inverse has to use the z
// of its input to tell apart points on the same ray.
TEST_F(CameraTest, WorldScreenRoundTripsBothProjections) {
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 0}, {-3, 4, 2}, {0.25f, 0.5f, -5}};
    for (bool ortho : {true, false}) {
        for (bool turned : {false, true}) {
            SCOPED_TRACE(std::string(ortho ? "ortho" : "perspective") + (turned ? " turned" : ""));
            // Each combination starts from a fresh application, so the reset comes before the
            // screen size and the camera are set up. The screen is twice as wide as high here, so
            // x and y need different scales.
            engine::Application::ResetForTests();
            engine::Application::SetScreenSize(kScreen, kScreen / 2);
            Camera* cam = MakeCamera(ortho);
            if (turned) {
                cam->transform()->SetRotation(engine::Quaternion::Euler(10, 20, 30));
            }
            for (Vector3 p : points) {
                Vector3 s = cam->WorldToScreenPoint(p);
                ExpectNear(cam->ScreenToWorldPoint(s), p);
                Vector3 v = cam->WorldToViewportPoint(p);
                ExpectNear(cam->ViewportToWorldPoint(v), p);
            }
        }
    }
}

TEST_F(CameraTest, RayThroughScreenPointHitsQuadAtThatPoint) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "ortho" : "perspective");
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(kScreen, kScreen);
        Camera* cam = MakeCamera(ortho);
        // A 10 x 10 quad centred on the origin, scaled and moved.
        GameObject* pic = GameObject::Create("Picture");
        // With scale 2 and an offset of 1 in x, the quad covers x from -9 to 11 and y from -10 to
        // 10 in the world.
        pic->transform()->SetPosition({1, 0, 0});
        pic->transform()->SetLocalScale({2, 2, 1});
        const engine::Rect quad(-5, -5, 10, 10);
        const Vector3 target{3, -4, 0};
        Vector3 screen = cam->WorldToScreenPoint(target);
        engine::Ray ray = cam->ScreenPointToRay(screen);
        auto hit = engine::IntersectRayQuad(ray, pic->transform()->localToWorldMatrix(), quad);
        ASSERT_TRUE(hit.has_value());
        ExpectNear(hit->point, target);
        // Local (1, -2) on a quad spanning -5..5: uv (0.6, 0.3).
        EXPECT_NEAR(hit->uv.x, 0.6f, 1e-4f);
        // The world target goes back through the quad's matrix: ((3 - 1) / 2, -4 / 2) = (1, -2).
        // Then (1 + 5) / 10 = 0.6 and (-2 + 5) / 10 = 0.3.
        EXPECT_NEAR(hit->uv.y, 0.3f, 1e-4f);
        // Outside the quad and behind the ray: no hit.
        Vector3 off = cam->WorldToScreenPoint({30, 0, 0});
        EXPECT_FALSE(engine::IntersectRayQuad(cam->ScreenPointToRay(off),
                                              pic->transform()->localToWorldMatrix(), quad));
        // Starts at the camera's position but points along -z, so the quad's plane could only be
        // met at a negative distance.
        engine::Ray away{{0, 0, -10}, {0, 0, -1}};
        EXPECT_FALSE(engine::IntersectRayQuad(away, pic->transform()->localToWorldMatrix(), quad));
    }
}

// Unknown names give -1, and a mask holds bit 1 << layer for each name: layers 0 and 5 make 1 |
// 32. Renaming layer 5 is refused, while layer 9 takes a new name.
TEST_F(CameraTest, LayerNames) {
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "UI"}), 1 | 32);
    EXPECT_FALSE(engine::LayerMask::SetLayerName(5, "Mine"));
    EXPECT_TRUE(engine::LayerMask::SetLayerName(9, "Paint"));
    EXPECT_EQ(engine::LayerMask::LayerToName(9), "Paint");
}

TEST_F(CameraTest, FrameDrawsRenderersOfItsLayersInSortingOrderWithCallbacks) {
    Camera* cam = MakeCamera(true);
    engine::RenderTexture* target = engine::RenderTexture::Create(16, 16);
    cam->SetTargetTexture(target);
    cam->SetBackgroundColor(Color(0, 0, 1, 1));
    cam->SetCullingMask(engine::LayerMask::GetMask({"Default"}));

    // Gives each quad a material of its own, so setting _Color on one leaves the others alone. The
    // order of the calls matters, since quads with equal sorting order draw in the order they were
    // added.
    auto addQuad = [](const char* name, engine::Rect r, Color c, int order, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        engine::Material* mat = engine::Material::Create(engine::Shader::Find("Unlit/Texture"));
        mat->SetColor("_Color", c);
        mr->SetMaterial(mat);
        mr->SetMesh(engine::Mesh::CreateQuad(r));
        mr->SetSortingOrder(order);
        return mr;
    };
    // Red is created first but sorts above green; the UI quad is culled.
    engine::MeshRenderer* red = addQuad("red", {-5, -5, 10, 10}, Color(1, 0, 0, 1), 2, 0);
    addQuad("green", {-5, -5, 5, 10}, Color(0, 1, 0, 1), 1, 0);
    addQuad("ui", {-5, -5, 10, 10}, Color(1, 1, 1, 1), 9, engine::LayerMask::NameToLayer("UI"));
    addQuad("green-late", {0, -5, 5, 5}, Color(0, 1, 0, 1), 2, 0);  // same order: after red

    std::vector<std::string> calls;
    // The callbacks capture locals by reference, so they have to be removed before this function
    // returns. Their handles are kept for that.
    auto pre =
        Camera::onPreRender().Add([&](Camera* c) { calls.push_back(c == cam ? "pre" : "?"); });
    auto canvases = Camera::onRenderCanvases().Add([&](Camera*) { calls.push_back("canvases"); });
    auto post = Camera::onPostRender().Add([&](Camera*) { calls.push_back("post"); });
    Frames(1);
    Camera::onPreRender().Remove(pre);
    Camera::onRenderCanvases().Remove(canvases);
    Camera::onPostRender().Remove(post);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "canvases", "post"}));
    std::vector<Color32> px = ReadBack(target);
    // The 16 pixels span 10 units, 1.6 pixels each. Column 2, row 8 is about (-3.4, 0.3), where
    // red and green overlap.
    EXPECT_TRUE(Near(px[8 * 16 + 2], Color32{255, 0, 0, 255}));   // red over green
    EXPECT_TRUE(Near(px[2 * 16 + 12], Color32{0, 255, 0, 255}));  // green-late over red
    // Column 12, row 12 is about (2.8, 2.8), above green-late. The UI quad has the highest order,
    // so this pixel would be white if the culling mask let it through.
    EXPECT_TRUE(Near(px[12 * 16 + 12], Color32{255, 0, 0, 255}));

    // World bounds of the renderer.
    red->transform()->SetPosition({1, 2, 0});
    // The bounds follow the new position without another frame being drawn. Extents are half
    // sizes, so a 10 x 10 quad gives 5, 5 and no thickness.
    engine::Bounds b = red->bounds();
    ExpectNear(b.center, {1, 2, 0});
    ExpectNear(b.extents, {5, 5, 0});
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace render_tests
