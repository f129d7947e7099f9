/*
 * Turns pointer events and the interactable switches into one state and tints the target graphic
 * when that state changes. The handlers record pointer ids in m_down and m_inside, then Refresh
 * derives the state through StateFor and hands it to Show, which calls DoStateTransition. Update
 * takes the same route each frame, because nothing here is told when an enclosing CanvasGroup
 * changes. Clearing m_hasShown forces the next Show through even if the state is unchanged.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (m_interactable == on) {
        return;
    }
    m_interactable = on;
    // Presses are dropped but m_inside is kept: switched on again under a resting pointer, the
    // control comes back Highlighted, not Pressed.
    if (!on) {
        m_down.clear();
    }
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) {
        return false;
    }
    // The walk starts at this object and goes up to the root. Within a group the interactable test
    // comes first, so a group that is switched off blocks even if it ignores its parents. An
    // interactable group with ignoreParentGroups ends the walk, so a blocking group further up no
    // longer counts.
    for (Transform* t = transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) {
                continue;
            }
            if (!g->interactable()) {
                return false;
            }
            if (g->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_target.Set(g);
    m_hasShown = false;
    Refresh(true);
}

void Selectable::SetTransition(Transition t) {
    m_transition = t;
    m_hasShown = false;
    Refresh(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    m_hasShown = false;
    Refresh(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    return StateFor(IsInteractable());
}

Selectable::SelectionState Selectable::StateFor(bool interactable) const {
    if (!interactable) {
        return SelectionState::Disabled;
    }
    // The order of the tests is the priority: a pointer that is both held and inside gives
    // Pressed, and a press dragged off the control stays Pressed until the pointer goes up.
    if (!m_down.empty()) {
        return SelectionState::Pressed;
    }
    if (!m_inside.empty()) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

// Keeps ids free of duplicates, so one exit or release undoes any number of repeated enters or
// presses by the same pointer.
void Selectable::Toggle(std::vector<int>& ids, int id, bool on) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (on && it == ids.end()) {
        ids.push_back(id);
    } else if (!on && it != ids.end()) {
        ids.erase(it);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable() || !IsPrimary(e)) {
        return;
    }
    Toggle(m_down, e.pointerId, true);
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    Toggle(m_down, e.pointerId, false);
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    // Recorded even while the control is not interactable, so the highlight is right as soon as
    // interaction is allowed again.
    Toggle(m_inside, e.pointerId, true);
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    Toggle(m_inside, e.pointerId, false);
    Refresh(false);
}

void Selectable::Awake() {
    if (!m_target.Get(this)) {
        m_target.Set(GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() {
    m_hasShown = false;
    // Primed here so that Update reacts only to changes made after enabling.
    m_groupAllowed = IsInteractable();
    Refresh(true);
}

void Selectable::OnDisable() {
    m_down.clear();
    m_inside.clear();
    m_hasShown = false;
    // A disabled control leaves its graphic untinted.
    if (Graphic* g = targetGraphic(); g && m_transition == Transition::ColorTint) {
        g->CrossFadeColor(Color::White(), 0, true, true);
    }
}

void Selectable::Update() {
    // An enclosing group may have changed its interactable switch.
    const bool allowed = IsInteractable();
    if (allowed != m_groupAllowed) {
        m_groupAllowed = allowed;
        if (!allowed) {
            m_down.clear();
        }
    }
    if (Showing()) {
        Show(StateFor(allowed), false);
    }
}

bool Selectable::Showing() const {
    return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

void Selectable::Refresh(bool instant) {
    if (Showing()) {
        Show(currentSelectionState(), instant);
    }
}

void Selectable::Show(SelectionState s, bool instant) {
    // Update gets here every frame; without this test each call would start the fade again.
    if (m_hasShown && s == m_shown) {
        return;
    }
    m_shown = s;
    m_hasShown = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (m_transition != Transition::ColorTint) {
        return;
    }
    Graphic* g = targetGraphic();
    if (!g) {
        return;
    }
    Color c = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration, true,
                      true);
}

void Selectable::CopySelectableTo(Selectable& other) const {
    other.m_interactable = m_interactable;
    other.m_transition = m_transition;
    other.m_colors = m_colors;
    other.m_target.CopyFrom(m_target, this);
    other.m_hasShown = false;
}

}  // namespace engine
