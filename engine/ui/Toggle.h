#pragma once
// Toggle: a Selectable with an on / off value flipped by a click. `graphic` (the check mark)
// is shown while on. Toggles that share a ToggleGroup are exclusive: turning one on turns the
// others off; with allowSwitchOff off the last one on stays on when clicked.

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Changes the value without raising the callback.
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& onValueChanged() { return m_onValueChanged; }

    Graphic* graphic() const { return m_graphic.Get(this); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    Component* CloneInto(GameObject* target) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    CloneRef<Graphic> m_graphic;
    WeakRef<ToggleGroup> m_group;
    Event<bool> m_onValueChanged;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);

    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine
