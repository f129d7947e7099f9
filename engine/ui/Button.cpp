/*
 * Funnels pointer clicks and direct calls through Press, which checks the button's state before
 * raising onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (!IsPrimary(e)) {
        return;
    }
    Press();
}

void Button::Press() {
    if (!enabled() || !gameObject()->activeInHierarchy() || !IsInteractable()) {
        return;
    }
    m_onClick.Raise();
}

Component* Button::CloneInto(GameObject* target) const {
    auto* b = target->AddComponent<Button>();
    // Listeners on m_onClick are not copied here.
    CopySelectableTo(*b);
    return b;
}

}  // namespace engine
