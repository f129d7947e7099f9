#pragma once
// RadioButton: an on/off switch whose knob slides between two positions and whose background
// takes one of two colours. A tap flips it, animated over _effectTime on scaled time (taps are
// ignored until the knob arrives) or at once; the owner hears the new state through
// clickHandler and loads the state with SetStatus, which never calls it.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloneRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class RadioButton : public engine::Component {
public:
    engine::WeakRef<engine::UIImage> img_bg;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::RectTransform> radio;  // the knob
    engine::Vector2 pos_open;
    engine::Vector2 pos_close;
    engine::Color color_open = engine::Color::White();
    engine::Color color_close = engine::Color::White();
    bool isMoveEffect = true;
    std::function<void(bool)> clickHandler;

    // The state at once: knob and colour, no animation, no clickHandler.
    void SetStatus(bool status);
    bool status() const { return _status; }
    bool isCanClick() const { return _isCanClick; }
    float effectTime() const { return _effectTime; }
    void SetEffectTime(float seconds) { _effectTime = seconds; }
    // What a tap on the button does.
    void OnClick();

    // Template settings: img_bg, btn, radio ({"ref": id}), pos_open, pos_close, color_open,
    // color_close, isMoveEffect, effectTime.
    static const engine::ComponentFields<RadioButton>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    bool _status = false;
    bool _isCanClick = false;
    float _effectTime = 0.2f;
    engine::HandlerId m_clickHook = 0;
    engine::WeakRef<engine::Button> m_hookedButton;
};

}  // namespace Game::UI
