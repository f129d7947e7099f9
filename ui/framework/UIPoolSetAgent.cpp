/*
 * Creates the pool set lazily under the agent's transform; if poolSet() runs before Awake, the set
 * already exists and Awake skips pre-initialising.
 */
#include "ui/framework/UIPoolSetAgent.h"

namespace Game::UI {

UIPoolSet& UIPoolSetAgent::poolSet() {
    if (!m_PoolSet) {
        m_PoolSet = std::make_unique<UIPoolSet>(transform());
    }
    return *m_PoolSet;
}

void UIPoolSetAgent::Awake() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (!m_PoolSet) {
        poolSet().PreInitPool(m_Target.Get());
    }
}

engine::Component* UIPoolSetAgent::CloneInto(engine::GameObject* copyTarget) const {
    auto* copy = copyTarget->AddComponent<UIPoolSetAgent>();
    // Only the target reference is copied; the set is not shared.
    copy->m_Target = m_Target;
    return copy;
}

}  // namespace Game::UI
