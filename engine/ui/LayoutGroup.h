#pragma once
// Layout groups place the active children of their object's rectangle.
//
// Common settings: padding (left, right, top, bottom) insets the rectangle; childAlignment
// places the block of children inside the inset rectangle when they do not fill it. Children
// get anchors at the top-left corner (0, 1) and keep their pivot; inactive children and
// children with a LayoutIgnore component are left alone.
//
// HorizontalLayoutGroup / VerticalLayoutGroup: children in sibling order in a row (left to
// right) or column (top to bottom), `spacing` apart. With childControlWidth / Height the
// group sets the children's size: along the row's axis (with childForceExpand) the free
// space is shared out equally, across it they fill the inset rectangle; without it children
// keep their size.
//
// GridLayoutGroup: cells of cellSize, spacing apart, filled from startCorner along startAxis;
// the column (or row) count comes from the constraint: Flexible fits as many as the width
// (height) allows, at least one; FixedColumnCount / FixedRowCount use constraintCount.
//
// Layout runs in LateUpdate, and at once with ApplyLayout. preferredSize() is the size that
// fits every child plus the padding (used by ContentSizeFitter).

#include "engine/core/GameObject.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Marks a child that layout groups skip.
class LayoutIgnore : public Component {};

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; }
    TextAnchor childAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor a) { m_alignment = a; }

    // Places the children now.
    virtual void ApplyLayout() = 0;
    virtual Vector2 preferredSize() const = 0;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

protected:
    void LateUpdate() override { ApplyLayout(); }
    std::vector<RectTransform*> LayoutChildren() const;
    // Alignment fractions: x 0 left .. 1 right, y 0 top .. 1 bottom.
    Vector2 AlignmentFraction() const;
    // Puts a child's top-left corner at (x, y) measured from this rectangle's top-left,
    // y growing downwards, with the given size.
    void Place(RectTransform* child, float x, float y, Vector2 size) const;

    RectOffset m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    bool childControlWidth() const { return m_controlW; }
    void SetChildControlWidth(bool on) { m_controlW = on; }
    bool childControlHeight() const { return m_controlH; }
    void SetChildControlHeight(bool on) { m_controlH = on; }
    bool childForceExpandWidth() const { return m_expandW; }
    void SetChildForceExpandWidth(bool on) { m_expandW = on; }
    bool childForceExpandHeight() const { return m_expandH; }
    void SetChildForceExpandHeight(bool on) { m_expandH = on; }

    void ApplyLayout() override;
    Vector2 preferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    void CopyTo(HorizontalOrVerticalLayoutGroup& o) const;

private:
    bool m_vertical;
    float m_spacing = 0;
    bool m_controlW = false;
    bool m_controlH = false;
    bool m_expandW = false;
    bool m_expandH = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    Component* CloneInto(GameObject* target) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    Component* CloneInto(GameObject* target) const override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return m_cell; }
    void SetCellSize(Vector2 s) { m_cell = s; }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) { m_spacing = s; }
    Corner startCorner() const { return m_corner; }
    void SetStartCorner(Corner c) { m_corner = c; }
    Axis startAxis() const { return m_axis; }
    void SetStartAxis(Axis a) { m_axis = a; }
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { m_constraint = c; }
    int constraintCount() const { return m_count; }
    void SetConstraintCount(int n) { m_count = std::max(1, n); }

    // Columns and rows for n children in the current rectangle.
    void GridShape(int n, int* columns, int* rows) const;

    void ApplyLayout() override;
    Vector2 preferredSize() const override;
    Component* CloneInto(GameObject* target) const override;

private:
    Vector2 m_cell{100, 100};
    Vector2 m_spacing;
    Corner m_corner = Corner::UpperLeft;
    Axis m_axis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_count = 2;
};

// Sizes its rectangle to the preferred size of the layout group on the same object, on the
// switched-on axes, then lets the group lay out again.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit() const { return m_fitW; }
    void SetHorizontalFit(bool on) { m_fitW = on; }
    bool verticalFit() const { return m_fitH; }
    void SetVerticalFit(bool on) { m_fitH = on; }
    void Fit();
    Component* CloneInto(GameObject* target) const override;

protected:
    void LateUpdate() override { Fit(); }

private:
    bool m_fitW = false;
    bool m_fitH = false;
};

}  // namespace engine
