/*
 * Ties a PaintTaskManager to a scene component by forwarding the component's creation, frame
 * updates and destruction to it.
 */
#include "PaintTaskRunner.h"

#include "engine/core/Scene.h"

namespace Tintwork {

PaintTaskRunner* PaintTaskRunner::Instance() {
    if (PaintTaskRunner* found = engine::Scene::FindObjectOfType<PaintTaskRunner>()) {
        return found;
    }
    // The scene search found none, so a new object is made to carry one.
    return engine::GameObject::Create("[PaintTaskManager]")->AddComponent<PaintTaskRunner>();
}

void PaintTaskRunner::Awake() {
    m_manager = std::make_unique<PaintTaskManager>();
    m_manager->OnCreated();
}

void PaintTaskRunner::Update() {
    m_manager->FrameStep();
}

void PaintTaskRunner::OnDestroy() {
    m_manager->OnDestroyed();
}

}  // namespace Tintwork
