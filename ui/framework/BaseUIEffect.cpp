/*
 * Gathers the particle systems and animations below one interface object once, then drives them as
 * a group. Init, run from Awake, fills the weak lists that Play, Pause and Stop walk, skipping
 * entries that have since been destroyed. The playing flag links the rest: the check made from
 * Update ends an effect only while the flag is set, and OnDisable uses it to stop an effect whose
 * object is switched off from elsewhere.
 */
#include "ui/framework/BaseUIEffect.h"

#include "engine/core/Time.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ParticleSystem.h"

namespace Game::UI {

namespace {

void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) {
        SetLayerRecursively(t->GetChild(i), layer);
    }
}

}  // namespace

void BaseUIEffect::Awake() {
    Init();
}

void BaseUIEffect::Init() {
    // A second run would list each particle system and animation twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    if (uiLayer >= 0) {
        SetLayerRecursively(transform(), uiLayer);
    }
    for (engine::ParticleSystem* ps :
         gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Systems are listed whether or not render info is in use, so the flag is tested inside
        // this loop.
        m_Particles.emplace_back(ps);
        if (useRenderInfo) {
            ps->SetSortingOrder(renderInfo.sortingOrder);
            if (engine::Material* m = ps->material()) {
                m->SetRenderQueue(renderInfo.renderQueue);
            }
        }
    }
    if (useRenderInfo) {
        for (engine::MeshRenderer* r :
             gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            r->SetSortingOrder(renderInfo.sortingOrder);
            if (engine::Material* m = r->material()) {
                m->SetRenderQueue(renderInfo.renderQueue);
            }
        }
    }
    for (engine::Animation* a : gameObject()->GetComponentsInChildren<engine::Animation>(true)) {
        m_Animations.emplace_back(a);
    }
}

void BaseUIEffect::Play() {
    // Stop leaves the object switched off, so it has to be active again before anything is
    // started.
    gameObject()->SetActive(true);
    m_LifeTimer = 0;
    m_IsPlaying = true;
    for (const auto& ps : m_Particles) {
        if (engine::ParticleSystem* p = ps.Get()) {
            p->Play(true);
        }
    }
    for (const auto& anim : m_Animations) {
        if (engine::Animation* a = anim.Get(); a != nullptr && a->clip() != nullptr) {
            a->SetSpeed(1);
            a->Play();
        }
    }
}

void BaseUIEffect::Pause() {
    m_IsPlaying = false;
    for (const auto& ps : m_Particles) {
        if (engine::ParticleSystem* p = ps.Get()) {
            p->Pause(true);
        }
    }
    for (const auto& anim : m_Animations) {
        if (engine::Animation* a = anim.Get()) {
            // Speed 0 holds the animation at its present pose until Play sets the speed back to 1.
            // Play also zeroes the life timer, so an effect resumed this way gets its full life
            // time again.
            a->SetSpeed(0);
        }
    }
}

void BaseUIEffect::Stop() {
    // Cleared before the object is switched off below, so that an OnDisable arriving from that
    // does not enter Stop again.
    m_IsPlaying = false;
    for (const auto& ps : m_Particles) {
        if (engine::ParticleSystem* p = ps.Get()) {
            p->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            p->Clear(true);
        }
    }
    for (const auto& anim : m_Animations) {
        if (engine::Animation* a = anim.Get()) {
            a->Stop();
        }
    }
    m_LifeTimer = 0;
    gameObject()->SetActive(false);
}

void BaseUIEffect::OnDisable() {
    if (m_IsPlaying) {
        Stop();
    }
}

void BaseUIEffect::Update() {
    if (checkDisable) {
        CheckDisable(engine::Time::deltaTime());
    }
}

void BaseUIEffect::CheckDisable(float frameTime) {
    if (!m_IsPlaying) {
        return;
    }
    // A life time alone decides the end, even if particles are still alive or have long died. With
    // a maximum of 2 and frames of 0.5 seconds, the fourth frame brings the timer to 2 and stops
    // the effect.
    if (m_LifeTimeMax > 0) {
        m_LifeTimer += frameTime;
        if (m_LifeTimer >= m_LifeTimeMax) {
            m_LifeTimer = 0;
            Stop();
        }
        return;
    }
    for (const auto& ps : m_Particles) {
        if (engine::ParticleSystem* p = ps.Get(); p != nullptr && p->IsAlive(true)) {
            return;
        }
    }
    for (const auto& anim : m_Animations) {
        if (engine::Animation* a = anim.Get(); a != nullptr && a->isPlaying()) {
            return;
        }
    }
    Stop();
}

// Copies the settings only; the weak lists point at this object's own children and must not be
// shared with the copy.
engine::Component* BaseUIEffect::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<BaseUIEffect>();
    copy->useRenderInfo = useRenderInfo;
    copy->renderInfo = renderInfo;
    copy->checkDisable = checkDisable;
    copy->m_LifeTimeMax = m_LifeTimeMax;
    return copy;
}

}  // namespace Game::UI
