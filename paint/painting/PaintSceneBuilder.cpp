/*
 * Assembles the painting scene in two steps. CreatePictureObject makes the picture object, its
 * quad and an initialised controller; AddViewComponents then attaches the camera, drag, animation,
 * listener, hint and collection parts. Both obtain the camera through EnsureMainCamera, which
 * creates one if needed. The second step takes the controller returned by the first and does
 * nothing when that is null.
 */
#include "PaintSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "paint/view/PaintCameraCtrl.h"
#include "PaintCollectionCtrl.h"
#include "PaintController.h"
#include "paint/view/PaintDragCtrl.h"
#include "PaintHint.h"
#include "PaintListener.h"
#include "paint/view/PaintRoomAnimation.h"

namespace Tintwork {

namespace {
constexpr const char* kPictureShader = "Tintwork/PicPaint";
}

engine::Camera* PaintSceneBuilder::EnsureMainCamera() {
    if (engine::Camera* camera = engine::Camera::main()) {
        return camera;
    }
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, kCameraZ});
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // On a 9:16 screen the visible half-width is 8.89 * 9 / 16, about 5.0, which matches the
    // quad's half size.
    camera->SetOrthographicSize(kOrthographicSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.96f, 0.94f, 0.98f, 1.0f});
    // The mask is inverted, so this camera draws the layers other than UI.
    camera->SetCullingMask(~engine::LayerMask::GetMask({"UI"}));
    return camera;
}

PaintController* PaintSceneBuilder::CreatePictureObject() {
    // Looked up before anything is created, so a missing shader leaves no half-built objects in
    // the scene.
    engine::Shader* shader = engine::Shader::Find(kPictureShader);
    if (shader == nullptr) {
        engine::Log::Error(std::string("PaintSceneBuilder: the picture shader ") + kPictureShader +
                           " is missing");
        return nullptr;
    }
    engine::Camera* camera = EnsureMainCamera();

    engine::GameObject* pictureObject = engine::GameObject::Create("PaintController");
    engine::GameObject* root = engine::GameObject::Create("PicRoot");
    root->transform()->SetParent(pictureObject->transform(), false);
    // The quad starts at minus half on both axes and is therefore centred on the root's origin.
    // PaintTapLookup maps taps with a fixed span of -5..5, so a change of size has to be made
    // there too.
    const float half = PaintController::m_RendererSize / 2;
    engine::MeshRenderer* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(
        engine::Mesh::CreateQuad(engine::Rect(-half, -half, PaintController::m_RendererSize,
                                              PaintController::m_RendererSize),
                                 "PicQuad"));
    renderer->SetMaterial(engine::Material::Create(shader, "PicPaint (picture)"));
    // Shown when a picture is opened.
    root->SetActive(false);

    PaintController* controller = pictureObject->AddComponent<PaintController>();
    // Init comes after both setters, so it runs with the root, renderer and camera already handed
    // over.
    controller->SetSceneObjects(root, renderer);
    controller->SetCamera(camera);
    controller->Init();
    return controller;
}

void PaintSceneBuilder::AddViewComponents(PaintController* controller) {
    if (controller == nullptr) {
        return;
    }
    engine::Camera* camera = EnsureMainCamera();
    // Get-or-add keeps a second call from stacking duplicate components on objects that already
    // carry them.
    PaintCameraCtrl* cameraCtrl = camera->gameObject()->GetOrAddComponent<PaintCameraCtrl>();
    engine::GameObject* pictureObject = controller->gameObject();
    PaintDragCtrl* drag = pictureObject->GetOrAddComponent<PaintDragCtrl>();
    drag->cameraCtrl = cameraCtrl;
    pictureObject->GetOrAddComponent<PaintRoomAnimation>();
    pictureObject->GetOrAddComponent<PaintListener>();
    pictureObject->GetOrAddComponent<PaintHint>();
    pictureObject->GetOrAddComponent<PaintCollectionCtrl>();
    // A paint-pot fill is paid from the player's paint-pot uses.
    controller->SetPopVideoCountSpender([] { PaintHint::AddPopVideoCount(-1); });
}

}  // namespace Tintwork
