#pragma once
// Button: raises onClick when a pointer that went down on it is released over it while it is
// interactable. A subclass may take over any pointer handler (call the base to keep the
// state tint and the click).

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a pointer would (nothing when not interactable).
    void Press();

    Component* CloneInto(GameObject* target) const override;

private:
    Event<> m_onClick;
};

}  // namespace engine
