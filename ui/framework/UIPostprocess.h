#pragma once
// Post-process hooks of the interface camera. A BaseUIPostprocess hears the camera's
// onPostprocessCallback (the camera's picture as a render texture) while enabled and hands
// it to OnPostprocessing. UIFrostedGlass shows that picture blurred through the raw image on
// its object ("Game/UI/UIFrostedGlass"); it belongs in a window of the SpecialEffect layer,
// whose camera picture holds what lies below it.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
class RenderTexture;
class UIRawImage;
}  // namespace engine

namespace Game::UI {

class UICamera;

class BaseUIPostprocess : public engine::Component {
public:
    UICamera* uiCamera() const { return m_uiCamera.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPostprocessing(engine::RenderTexture* texture) = 0;

private:
    engine::WeakRef<UICamera> m_uiCamera;
    bool m_TookCamera = false;
    engine::HandlerId m_HandlerId = 0;
};

class UIFrostedGlass : public BaseUIPostprocess {
public:
    static constexpr const char* kShaderName = "Game/UI/UIFrostedGlass";
    engine::Material* material() const { return m_RawImageMat.Get(); }
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPostprocessing(engine::RenderTexture*) override {}

private:
    engine::WeakRef<engine::UIRawImage> m_RawImage;
    engine::WeakRef<engine::Material> m_RawImageMat;
};

}  // namespace Game::UI
