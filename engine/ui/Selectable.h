#pragma once
// Selectable: the base of the interactive controls (Button, Toggle, Slider).
//
// It follows the pointers over it and shows its state on a target graphic with a colour-tint
// transition: the target's renderer colour cross-fades to the state's colour times
// colorMultiplier over fadeDuration seconds of real time (the time scale does not slow it).
// States: Normal, Highlighted (a pointer over it, none pressed), Pressed (a pointer went down
// on it and is held), Disabled (not interactable, or an enclosing CanvasGroup is not
// interactable). A disabled control ignores the pointer.
//
// The pointer handlers are virtual so that a subclass can take them over; a subclass that
// still wants the state tracking calls the base method.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CloneRef.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Multiplies the state colours (brightens past 1).
    float colorMultiplier = 1.0f;
    // Seconds of real time.
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable and every enclosing CanvasGroup lets interaction through.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return m_target.Get(this); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return !m_inside.empty(); }
    bool isPointerDown() const { return !m_down.empty(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the current state; `instant` skips the fade.
    void DoStateTransition(SelectionState state, bool instant);
    void CopySelectableTo(Selectable& other) const;
    // Left button (or a touch) only.
    static bool IsPrimary(const PointerEventData& e) {
        return e.button == PointerEventData::InputButton::Left;
    }

private:
    // Shows the current state unless it is already shown (enabled and active only).
    void Refresh(bool instant);
    bool Showing() const;
    void Show(SelectionState s, bool instant);
    SelectionState StateFor(bool interactable) const;
    static void Toggle(std::vector<int>& ids, int id, bool on);

    bool m_interactable = true;
    CloneRef<Graphic> m_target;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    std::vector<int> m_inside;
    std::vector<int> m_down;
    SelectionState m_shown = SelectionState::Normal;
    bool m_hasShown = false;
    bool m_groupAllowed = true;
};

}  // namespace engine
