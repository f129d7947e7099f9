#pragma once
// Slider: a value between minValue and maxValue (0..1 unless set) picked by pressing or
// dragging along its rectangle. fillRect is stretched from the start to the value;
// handleRect's anchors sit at the value. The value changes raise onValueChanged.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return m_whole; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);

    RectTransform* fillRect() const { return m_fill.Get(this); }
    void SetFillRect(RectTransform* rt);
    RectTransform* handleRect() const { return m_handle.Get(this); }
    void SetHandleRect(RectTransform* rt);

    Event<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    Component* CloneInto(GameObject* target) const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // Moves the value to the pointer (primary pointer, interactable slider only).
    void UpdateFromPointer(const PointerEventData& e);
    bool horizontal() const {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_whole = false;
    Direction m_direction = Direction::LeftToRight;
    CloneRef<RectTransform> m_fill;
    CloneRef<RectTransform> m_handle;
    Event<float> m_onValueChanged;
};

}  // namespace engine
