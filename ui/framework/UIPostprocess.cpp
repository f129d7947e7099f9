/*
 * Connects components to the interface camera's postprocess callback while they are enabled, and
 * gives a raw image its own shader material. The base class gets the camera through UIManager and
 * forwards each texture to OnPostprocessing. UIFrostedGlass makes its material in Awake, checks
 * its window's layer in Start and releases the material in OnDestroy.
 */
#include "ui/framework/UIPostprocess.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIManager.h"

namespace Game::UI {

void BaseUIPostprocess::OnEnable() {
    // The flag is set only once a camera is found, so a failed lookup is retried at the next
    // enable.
    if (!m_TookCamera) {
        if (UIManager* manager = UIManager::Instance()) {
            m_uiCamera = manager->uiCamera();
            m_TookCamera = m_uiCamera.Get() != nullptr;
        }
    }
    if (UICamera* camera = m_uiCamera.Get()) {
        m_HandlerId = camera->onPostprocessCallback.Add(
            [this](engine::RenderTexture* texture) { OnPostprocessing(texture); });
    }
}

void BaseUIPostprocess::OnDisable() {
    // The handler captures this, so it must not outlive the enabled state; id 0 means nothing is
    // subscribed.
    if (UICamera* camera = m_uiCamera.Get(); camera != nullptr && m_HandlerId != 0) {
        camera->onPostprocessCallback.Remove(m_HandlerId);
    }
    m_HandlerId = 0;
}

void UIFrostedGlass::Awake() {
    m_RawImage = gameObject()->GetComponent<engine::UIRawImage>();
    engine::Shader* shader = engine::Shader::Find(kShaderName);
    if (shader == nullptr) {
        engine::Log::Error(std::string("can't find shader named \"") + kShaderName + "\"");
        // Without the shader no material is made, and the image keeps the one it has.
        return;
    }
    m_RawImageMat = engine::Material::Create(shader);
    if (engine::UIRawImage* image = m_RawImage.Get()) {
        image->SetMaterial(m_RawImageMat.Get());
    }
}

void UIFrostedGlass::Start() {
    BaseWindow* window = GetComponentInParent<BaseWindow>();
    if (window == nullptr) {
        engine::Log::Error("UIFrostedGlass: can't find BaseWindow!");
        return;
    }
    // A wrong layer is only logged; the component keeps running.
    if (window->WindowProperty().windowType != UIWindowType::SpecialEffect) {
        engine::Log::Error(
            "UIFrostedGlass: windowType is not UIWindowType.SpecialEffect, you should set "
            "UIWindowType.SpecialEffect if use this effect!, window = " +
            engine::SimpleTypeName(typeid(*window)));
    }
}

void UIFrostedGlass::OnDestroy() {
    // The material was created in Awake for this component alone, so it is destroyed here.
    if (engine::Material* m = m_RawImageMat.Get()) {
        engine::Destroy(m);
    }
    m_RawImageMat = nullptr;
}

engine::Component* UIFrostedGlass::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIFrostedGlass>();
}

}  // namespace Game::UI
