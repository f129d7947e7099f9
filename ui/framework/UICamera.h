#pragma once
// UICamera: the interface camera's component. It raises onPreRenderCallback before its camera
// renders (the interface shader effects update there) and, with usePostprocessRT, renders
// the camera into a screen-sized RGBA8 texture without depth that is published after each
// render as the global shader texture "_UIPostprocessTex" (post-process effects hear
// onPostprocessCallback first). The texture is made on the first render that needs it and
// not remade when the screen size changes. Turning usePostprocessRT off clears the global
// texture and gives the camera back to the screen.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace Game::UI {

class UICamera : public engine::Component {
public:
    static constexpr const char* kPostprocessTexName = "_UIPostprocessTex";

    engine::Camera* currentCamera() const { return m_CurrentCamera.Get(); }
    bool usePostprocessRT() const { return m_UsePostprocessRT; }
    void SetUsePostprocessRT(bool use);
    engine::RenderTexture* postprocessTexture() const { return m_CameraRT.Get(); }

    engine::Event<UICamera*> onPreRenderCallback;
    engine::Event<engine::RenderTexture*> onPostprocessCallback;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandlePreRender(engine::Camera* camera);
    void HandlePostRender(engine::Camera* camera);
    void RefreshScreenSize();

    engine::WeakRef<engine::Camera> m_CurrentCamera;
    bool m_UsePostprocessRT = false;
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
    engine::WeakRef<engine::RenderTexture> m_CameraRT;
    int m_ShaderID_PostprocessRT = 0;
};

}  // namespace Game::UI
