#pragma once
// ScrollRect: moves a content rectangle inside a viewport by dragging.
//
// The content is a child of the viewport (the viewport is this object's own rectangle when
// none is set); the scroll position is the content's anchored position. Only the switched-on
// axes move. Movement types:
//   Unrestricted - the content goes wherever it is dragged;
//   Elastic      - it can be pulled past the viewport's edges with growing resistance and
//                  springs back (over about `elasticity` seconds) when let go;
//   Clamped      - it never leaves the viewport's edges.
// A content smaller than the viewport on an axis is held at the place its pivot picks.
// With inertia the content keeps the drag's velocity after release and slows down by
// decelerationRate per second (the fraction of velocity left after one second).
// Movement runs in LateUpdate on real (unscaled) time. onValueChanged gets the normalised
// position (0..1 per axis, 0 = left / bottom) on every frame the content moved.
//
// The drag handlers are virtual: a subclass can take them over and still call the base.

#include "engine/core/Event.h"
#include "engine/ui/CloneRef.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return m_content.Get(this); }
    void SetContent(RectTransform* rt) { m_content.Set(rt); }
    // The viewport, or this object's rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { m_viewport.Set(rt); }

    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = std::max(0.001f, seconds); }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = Clamp01(r); }

    // Content units per second.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    bool dragging() const { return m_dragging; }
    void StopMovement() { m_velocity = {}; }

    // 0..1 per axis over the range the content can move (0 when it cannot move).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }

    Event<Vector2>& onValueChanged() { return m_onValueChanged; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    Component* CloneInto(GameObject* target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The content's and the viewport's rectangles in the viewport's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move (from its current place plus `delta`) to be back
    // inside the limits; zero when it is.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    // Copies the settings and the content and viewport references (for a subclass's CloneInto).
    void CopyScrollSettingsTo(ScrollRect* copy) const;

private:
    bool LocalPointer(const PointerEventData& e, Vector2* local) const;
    static float RubberDelta(float overStretching, float viewSize);

    CloneRef<RectTransform> m_content;
    CloneRef<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Vector2 m_velocity;
    bool m_dragging = false;
    int m_dragPointer = 0;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    bool m_hasPrev = false;
    Event<Vector2> m_onValueChanged;
};

}  // namespace engine
