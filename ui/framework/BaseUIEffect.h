#pragma once
// BaseUIEffect: an effect object of the interface (particle systems and animations under
// one object). Play starts everything; each frame, with checkDisable on, the effect stops
// itself when its life time (m_LifeTimeMax above 0) has run out, or, without a life time, as
// soon as no particle is alive and no animation plays. Stopping clears the particles and
// switches the object off. When created it puts itself and its children on the "UI"
// rendering layer and, with useRenderInfo, gives every particle system and mesh renderer
// below it renderInfo's sorting order and their materials renderInfo's render queue.

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

namespace Game::UI {

struct RenderInfo {
    int renderQueue = 10001;
    int sortingOrder = 0;
};

class BaseUIEffect : public engine::Component {
public:
    bool useRenderInfo = false;
    RenderInfo renderInfo;
    bool checkDisable = true;

    virtual void Init();
    void Play();
    void Pause();
    void Stop();
    void SetLifeTimeMax(float seconds) { m_LifeTimeMax = seconds; }
    bool IsPlaying() const { return m_IsPlaying; }

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override {}
    virtual void CheckDisable(float frameTime);

private:
    float m_LifeTimeMax = -1;
    float m_LifeTimer = 0;
    std::vector<engine::WeakRef<engine::ParticleSystem>> m_Particles;
    std::vector<engine::WeakRef<engine::Animation>> m_Animations;
    bool m_IsInit = false;
    bool m_IsPlaying = false;
};

}  // namespace Game::UI
