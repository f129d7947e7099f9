/*
 * Holds an on/off switch that a click flips, shows it through the graphic's alpha, and lets a
 * ToggleGroup keep at most one member on. Changes go through Set, which asks the group's rule,
 * stores the state and has NotifyOn switch the others off. The group holds plain pointers, so a
 * toggle must unregister before it goes away.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = m_group.Get();
    // Applies only while this toggle is enabled and active. Clicking the sole toggle that is on
    // changes nothing and raises no event.
    if (g && !on && !g->allowSwitchOff() && enabled() && gameObject()->activeInHierarchy()) {
        // The last toggle on in a group that must keep one stays on.
        bool otherOn = false;
        for (Toggle* t : g->toggles()) {
            otherOn = otherOn || (t != this && t->m_isOn);
        }
        if (!otherOn) {
            return;
        }
    }
    // Stored before NotifyOn, so listeners of the toggles being switched off already see this one
    // on; their events come before its own.
    m_isOn = on;
    ShowGraphic();
    if (on && g) {
        g->NotifyOn(this);
    }
    if (notify) {
        m_onValueChanged.Raise(on);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic()) {
        gr->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic.Set(g);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) {
        old->Unregister(this);
    }
    m_group = WeakRef<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        if (m_isOn) {
            group->NotifyOn(this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!IsPrimary(e) || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.Get()) {
        g->Unregister(this);
    }
}

Component* Toggle::CloneInto(GameObject* target) const {
    auto* t = target->AddComponent<Toggle>();
    CopySelectableTo(*t);
    t->m_isOn = m_isOn;
    t->m_graphic.CopyFrom(m_graphic, this);
    if (ToggleGroup* g = m_group.Get()) {
        t->SetGroup(g);
    }
    return t;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = m_allowSwitchOff;
    // Lifted for the loop, otherwise Set would refuse to switch off the last one.
    m_allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(m_toggles)) {
        t->SetIsOn(false);
    }
    m_allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) {
        m_toggles.push_back(t);
    }
}

void ToggleGroup::Unregister(Toggle* t) {
    m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), t), m_toggles.end());
}

void ToggleGroup::NotifyOn(Toggle* on) {
    // Walks a copy, because a listener may call SetGroup and change m_toggles during the loop. The
    // state is written directly, which bypasses Set and its keep-one rule.
    for (Toggle* t : std::vector<Toggle*>(m_toggles)) {
        if (t != on && t->m_isOn) {
            t->m_isOn = false;
            t->ShowGraphic();
            t->m_onValueChanged.Raise(false);
        }
    }
}

}  // namespace engine
