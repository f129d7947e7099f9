#pragma once
// RectTransform: a transform that places a rectangle inside its parent's rectangle.
//
// Fields (all in the parent's local units):
// - anchorMin / anchorMax: fractions of the parent rectangle; equal values pin a point,
//   different values stretch the rectangle with the parent along that axis.
// - pivot: a fraction of this rectangle; the point the transform's position stands for and
//   that rotation and scale turn about.
// - anchoredPosition: the pivot's offset from the anchor reference point, which is the point
//   between the anchors that the pivot fraction selects.
// - sizeDelta: the size minus the anchor span (size = parentSize * (anchorMax - anchorMin)
//   + sizeDelta).
// The local position's x and y follow from these (z is kept):
//   localPosition.xy = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//                      + anchoredPosition
// A parent without a RectTransform counts as an empty rectangle at its origin. Setting the
// local or world position directly moves anchoredPosition to match. SetParent that keeps the
// local values keeps anchoredPosition (the rectangle is re-placed in the new parent); SetParent
// that keeps the world placement keeps the world position. Children follow at once when a
// rectangle changes.
//
// Adding a RectTransform to an object replaces its plain Transform in place.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
template <class T>
class ComponentFields;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const;
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const;
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const;
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // This rectangle in its own local space: (-pivot * size, size).
    Rect rect() const;
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }

    // Sets the size along one axis; anchors and pivot stay, sizeDelta takes the difference.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetWidth(float w) { SetSizeWithCurrentAnchors(Axis::Horizontal, w); }
    void SetHeight(float h) { SetSizeWithCurrentAnchors(Axis::Vertical, h); }
    void SetSize(Vector2 s);
    // Pins the rectangle to one edge of the parent at an inset, with the given size along
    // that edge's axis (anchors of that axis both move to the edge).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1), zero offsets: covers the parent.
    void StretchOverParent();

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // The parent's RectTransform, or none.
    RectTransform* parentRect() const;

    // ---- Point conversions. `camera` none means screen space (world units are pixels, as for
    // an overlay canvas).
    // The screen point on the rectangle's plane in its local space; false when the ray misses
    // the plane (edge-on or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   const Camera* camera, Vector2* localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   const Camera* camera, Vector3* worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint,
                                             const Camera* camera);
    // A world point to a screen point (pixels, bottom-left origin).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<RectTransform>& Fields();
    Component* CloneInto(GameObject* target) const override;

protected:
    void OnLocalChanged() override;
    void Awake() override;

private:
    friend class Canvas;
    void EnsureInit() const;
    Vector2 AnchorReference() const;
    // Re-places this rectangle after a change of its fields or of the parent's rectangle, and
    // lets the children follow when the rectangle changed.
    void ApplyLayout();
    void ApplyPosition();
    void NotifyRectChanged();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};

    // The local position and parent last placed by this class: tells a kept local value from
    // a new one when the base class reports a change.
    mutable bool m_init = false;
    mutable Vector3 m_knownLocal;
    mutable const Transform* m_knownParent = nullptr;
    Rect m_lastRect;
    bool m_applying = false;
};

}  // namespace engine
