#pragma once
// Button helpers that window templates attach to buttons:
// - UIButtonClickStateSync: mirrors the button's pressed and normal tint onto every other
//   graphic under it (icons and labels darken with the button).
// - UIButtonTargetEnableCtrl: a two-state toggle look (one graphic for on, one for off, and the
//   title's colour), optionally flipped by taps on its own object.
// - DragButton: a button that can be dragged around the screen by the finger that pressed it;
//   a drag is not a click.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"
#include "ui/framework/UIEventListener.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class UIButtonClickStateSync : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // Tints every collected graphic but the button's own target with the button's pressed (or
    // normal) colour times its multiplier, over its fade time on real time (alpha included);
    // only while the button is enabled and interactable. instant skips the fade.
    void Tint(bool pressed, bool instant);

    engine::WeakRef<engine::Button> m_TargetButton;
    std::vector<engine::WeakRef<engine::Graphic>> m_AllGraphics;
};

class UIButtonTargetEnableCtrl : public engine::Component {
public:
    struct TitleInfo {
        engine::WeakRef<engine::UIText> titleLabel;
        engine::Color enableTextColor = engine::Color::White();
        engine::Color disableTextColor = engine::Color::White();
    };

    engine::WeakRef<engine::Graphic> enableTarget;
    engine::WeakRef<engine::Graphic> disableTarget;
    TitleInfo titleInfo;
    std::function<void(bool)> onStateChanged;

    bool IsTargetEnable() const { return m_IsEnable; }
    // Shows the state when it changes; no callback.
    void SetIsTargetEnable(bool on);
    bool CheckClick() const { return m_CheckClick; }
    // Taps on the object flip the state while on; acts only on a change.
    void SetCheckClick(bool on);
    // With toggle the state flips and onStateChanged hears it; the look is applied either way.
    void CheckState(bool toggle);
    // Adds the click listener when taps are to flip the state, drops it when not.
    void ResetClickCheck();

    // Template settings: enableTarget, disableTarget, titleLabel ({"ref": id}),
    // enableTextColor, disableTextColor, CheckClick, IsTargetEnable.
    static const engine::ComponentFields<UIButtonTargetEnableCtrl>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override { ResetClickCheck(); }

private:
    void Apply();
    void OnClick(engine::GameObject* go, engine::PointerEventData& e);

    bool m_CheckClick = false;
    bool m_IsEnable = false;
    engine::WeakRef<UIClickListener> m_EventListener;
};

class DragButton : public engine::Button, public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    bool isPressed() const { return _isPress; }
    bool isMoved() const { return _isMove; }
    engine::RectTransform* rectTransform();

    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    bool _isPress = false;
    bool _isMove = false;
    int _pointerId = 0;
    engine::Vector2 _pos;  // the button's world position at the press
    engine::WeakRef<engine::RectTransform> _rectTransform;
};

}  // namespace Game::UI
