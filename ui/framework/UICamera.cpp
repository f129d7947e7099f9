/*
 * Ties one camera's render events to an optional off-screen texture. Before the render it tells
 * its listeners and points the camera at the texture; after the render it hands the result first
 * to listeners, then to the shaders. Switching the mode off keeps the texture for the next time,
 * and it is destroyed together with the component.
 */
#include "ui/framework/UICamera.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Game::UI {

void UICamera::Awake() {
    if (!m_CurrentCamera) {
        m_CurrentCamera = GetComponent<engine::Camera>();
    }
    m_ShaderID_PostprocessRT = engine::Shader::PropertyToID(kPostprocessTexName);
    // Both events are static and shared by all cameras, so each handler has to compare its
    // argument with m_CurrentCamera before it does anything.
    engine::Camera::onPreRender().AddWeak(this, &UICamera::HandlePreRender);
    engine::Camera::onPostRender().AddWeak(this, &UICamera::HandlePostRender);
}

void UICamera::Start() {
    RefreshScreenSize();
}

void UICamera::RefreshScreenSize() {
    m_LastScreenWidth = engine::Application::screenWidth();
    m_LastScreenHeight = engine::Application::screenHeight();
}

void UICamera::HandlePreRender(engine::Camera* camera) {
    if (camera == nullptr || camera != m_CurrentCamera.Get() || !isActiveAndEnabled()) {
        return;
    }
    onPreRenderCallback.Raise(this);
    if (!m_UsePostprocessRT) {
        return;
    }
    // The reference is weak, so a texture destroyed elsewhere also lands here and is made again at
    // the size the screen has now.
    if (!m_CameraRT) {
        RefreshScreenSize();
        m_CameraRT = engine::RenderTexture::Create(m_LastScreenWidth, m_LastScreenHeight, 0,
                                                   engine::RenderTextureFormat::ARGB32,
                                                   "UICameraPostprocess");
    }
    if (m_CameraRT) {
        camera->SetTargetTexture(m_CameraRT.Get());
    }
}

void UICamera::HandlePostRender(engine::Camera* camera) {
    if (camera == nullptr || camera != m_CurrentCamera.Get() || !m_UsePostprocessRT ||
        !m_CameraRT) {
        return;
    }
    onPostprocessCallback.Raise(m_CameraRT.Get());
    engine::Shader::SetGlobalTexture(m_ShaderID_PostprocessRT, m_CameraRT.Get());
}

void UICamera::SetUsePostprocessRT(bool use) {
    if (use == m_UsePostprocessRT) {
        return;
    }
    // Switching on needs nothing more: the next HandlePreRender makes the texture and sets it as
    // the target.
    m_UsePostprocessRT = use;
    if (!use) {
        engine::Shader::SetGlobalTexture(m_ShaderID_PostprocessRT, nullptr);
        // Otherwise the camera would keep drawing into a texture nobody shows.
        if (engine::Camera* camera = m_CurrentCamera.Get();
            camera != nullptr && camera->targetTexture() == m_CameraRT.Get()) {
            camera->SetTargetTexture(nullptr);
        }
    }
}

void UICamera::OnDestroy() {
    // The camera must let go of the texture before it is destroyed. A target set by other code is
    // left alone.
    if (engine::Camera* camera = m_CurrentCamera.Get();
        camera != nullptr && m_CameraRT && camera->targetTexture() == m_CameraRT.Get()) {
        camera->SetTargetTexture(nullptr);
    }
    if (m_CameraRT) {
        engine::Destroy(m_CameraRT.Get());
        m_CameraRT.Reset();
    }
}

engine::Component* UICamera::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<UICamera>();
    // Camera and texture stay behind: the copy looks up its own camera in Awake and makes its own
    // texture.
    copy->m_UsePostprocessRT = m_UsePostprocessRT;
    return copy;
}

}  // namespace Game::UI
