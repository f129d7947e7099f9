#pragma once
// UIPoolSetAgent: a pool set (UIPoolSet) kept under the agent's own object, for a template or
// a window that pools copies of one template. At creation the agent makes its set and
// pre-initialises the pool of `target`; reading poolSet() earlier makes the set without
// pre-initialising. Either happens once.
//
// In a template: {"type": "UIPoolSetAgent", "properties": {"target": {"ref": "item"}}}, where
// the target carries a pooled component (IPoolObject).

#include <memory>

#include "engine/core/GameObject.h"
#include "runtime/UIPoolSet.h"

namespace Game::UI {

class UIPoolSetAgent : public engine::Component {
public:
    engine::GameObject* target() const { return m_Target.Get(); }
    void SetTarget(engine::GameObject* target) { m_Target = target; }

    UIPoolSet& poolSet();

    engine::Component* CloneInto(engine::GameObject* copyTarget) const override;

protected:
    void Awake() override;

private:
    engine::WeakRef<engine::GameObject> m_Target;
    std::unique_ptr<UIPoolSet> m_PoolSet;
    bool m_IsInit = false;
};

}  // namespace Game::UI
