/*
 * Places child rectangles in rows, columns or grids and sizes a parent to fit them. Each
 * ApplyLayout collects the participating children through LayoutChildren, works out sizes and the
 * block they form, turns the alignment into a share of the free space, and hands every child to
 * Place, which alone writes to the child. Positions are measured from the top-left corner with y
 * growing downwards until Place converts them. GridShape is shared by the grid's layout and its
 * preferred size, so both agree on columns and rows. ContentSizeFitter reads the preferred size
 * first, resizes, then lays out again.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Tests the child's own active flag, not the whole hierarchy, so the result does not depend on
// whether a parent is active. Children without a RectTransform are skipped, and so are those
// already waiting to be destroyed, which would otherwise hold a slot. A disabled LayoutIgnore has
// no effect.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeSelf() || rt->gameObject()->IsPendingDestroy()) {
            continue;
        }
        if (LayoutIgnore* ig = rt->gameObject()->GetComponent<LayoutIgnore>();
            ig && ig->enabled()) {
            continue;
        }
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::AlignmentFraction() const {
    // Halving turns column and row indices 0, 1, 2 into 0, 0.5 and 1, the share of the free space
    // that goes before the block.
    return {AlignColumn(m_alignment) * 0.5f, AlignRow(m_alignment) * 0.5f};
}

// Each value is compared before it is written, so a child that is already in place gets no setter
// calls although layout runs every frame.
void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) const {
    const Vector2 corner{0, 1};
    // Both anchors must meet in one point before the size is written: only then does sizeDelta
    // equal the child's real size instead of a difference from the parent's.
    if (child->anchorMin() != corner || child->anchorMax() != corner) {
        child->SetAnchors(corner, corner);
    }
    if (child->sizeDelta() != size) {
        child->SetSizeDelta(size);
    }
    const Vector2 p = child->pivot();
    // The anchored position locates the pivot, with y growing upwards. A 100 by 40 child with
    // pivot (0.5, 0.5) placed at x 10, y 20 gets (10 + 50, -20 - 20) = (60, -40).
    const Vector2 pos{x + size.x * p.x, -y - size.y * (1 - p.y)};
    if (child->anchoredPosition() != pos) {
        child->SetAnchoredPosition(pos);
    }
}

// ---- Horizontal / vertical

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    const std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) {
        return;
    }
    const Vector2 size = self->size();
    const float innerW = size.x - m_padding.left - m_padding.right;
    const float innerH = size.y - m_padding.top - m_padding.bottom;
    const Vector2 align = AlignmentFraction();
    const int n = static_cast<int>(kids.size());
    const float gaps = m_spacing * static_cast<float>(n - 1);
    // Sizes first.
    std::vector<Vector2> sizes;
    sizes.reserve(kids.size());
    // An equal part of what remains after the gaps: an inner width of 320 with three children and
    // spacing 10 gives (320 - 20) / 3 = 100. The empty list was ruled out above, so n is at least
    // 1.
    const float share = ((m_vertical ? innerH : innerW) - gaps) / static_cast<float>(n);
    for (RectTransform* k : kids) {
        Vector2 s = k->size();
        if (m_vertical) {
            if (m_controlW) {
                s.x = innerW;
            }
            // Along the main axis a size is set only when control and expand are both on; across
            // it, control alone is enough. When the gaps exceed the inner size the share is
            // negative and is held at 0.
            if (m_controlH && m_expandH) {
                s.y = std::max(0.0f, share);
            }
        } else {
            if (m_controlH) {
                s.y = innerH;
            }
            if (m_controlW && m_expandW) {
                s.x = std::max(0.0f, share);
            }
        }
        sizes.push_back(s);
    }
    // The block's length has to be known before the first child is placed, because alignment
    // shifts the block as a whole.
    float block = gaps;
    for (const Vector2& s : sizes) {
        block += m_vertical ? s.y : s.x;
    }
    // Free space may be negative. With an inner width of 100, a block of 140 and centre alignment,
    // the start moves by -20 and the children stick out equally on both sides.
    float along = (m_vertical ? m_padding.top + (innerH - block) * align.y
                              : m_padding.left + (innerW - block) * align.x);
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector2 s = sizes[i];
        if (m_vertical) {
            Place(kids[i], m_padding.left + (innerW - s.x) * align.x, along, s);
            along += s.y + m_spacing;
        } else {
            Place(kids[i], along, m_padding.top + (innerH - s.y) * align.y, s);
            along += s.x + m_spacing;
        }
    }
}

// Adds up current child sizes along the axis and takes the largest across it. A row of 50 by 20
// and 30 by 40 with spacing 10 wants 90 by 40 plus padding.
Vector2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    const std::vector<RectTransform*> kids = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* k : kids) {
        const Vector2 s = k->size();
        along += m_vertical ? s.y : s.x;
        across = std::max(across, m_vertical ? s.x : s.y);
    }
    // Without this test the unsigned size() - 1 would wrap around for an empty group, which should
    // report just its padding.
    if (!kids.empty()) {
        along += m_spacing * static_cast<float>(kids.size() - 1);
    }
    const float padW = m_padding.left + m_padding.right, padH = m_padding.top + m_padding.bottom;
    return m_vertical ? Vector2{across + padW, along + padH} : Vector2{along + padW, across + padH};
}

// The direction is not copied: the constructor of the concrete type created in CloneInto has
// already fixed it. A new setting must be added here to survive cloning.
void HorizontalOrVerticalLayoutGroup::CopyTo(HorizontalOrVerticalLayoutGroup& o) const {
    o.m_padding = m_padding;
    o.m_alignment = m_alignment;
    o.m_spacing = m_spacing;
    o.m_controlW = m_controlW;
    o.m_controlH = m_controlH;
    o.m_expandW = m_expandW;
    o.m_expandH = m_expandH;
}

Component* HorizontalLayoutGroup::CloneInto(GameObject* target) const {
    auto* g = target->AddComponent<HorizontalLayoutGroup>();
    CopyTo(*g);
    return g;
}

Component* VerticalLayoutGroup::CloneInto(GameObject* target) const {
    auto* g = target->AddComponent<VerticalLayoutGroup>();
    CopyTo(*g);
    return g;
}

// ---- Grid

void GridLayoutGroup::GridShape(int n, int* columns, int* rows) const {
    // With no children the shape stays 1 by 1, so neither count is ever 0.
    int cols = 1, rws = 1;
    if (n > 0) {
        switch (m_constraint) {
            case Constraint::FixedColumnCount:
                cols = m_count;
                // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
                // SetConstraintCount keeps the divisor at 1 or more.
                rws = (n + cols - 1) / cols;
                break;
            case Constraint::FixedRowCount:
                rws = m_count;
                cols = (n + rws - 1) / rws;
                break;
            case Constraint::Flexible: {
                RectTransform* self = rectTransform();
                const Vector2 size = self ? self->size() : Vector2{};
                // Cells that fit along the start axis, at least one and no more than n.
                const auto fit = [n](float inner, float cell, float spacing) {
                    // k cells have only k - 1 gaps, so one spacing is added to the inner size: 320
                    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 stops
                    // rounding from losing a column when the width fits exactly, as it does after
                    // ContentSizeFitter. A step of 0 or less cannot be divided by and puts all n
                    // on one line.
                    const float step = cell + spacing;
                    const int k =
                        step > 0 ? static_cast<int>(std::floor((inner + spacing + 0.001f) / step))
                                 : n;
                    return std::clamp(k, 1, n);
                };
                if (m_axis == Axis::Horizontal) {
                    cols = fit(size.x - m_padding.left - m_padding.right, m_cell.x, m_spacing.x);
                    rws = (n + cols - 1) / cols;
                } else {
                    rws = fit(size.y - m_padding.top - m_padding.bottom, m_cell.y, m_spacing.y);
                    cols = (n + rws - 1) / rws;
                }
                break;
            }
        }
    }
    *columns = cols;
    *rows = rws;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    const std::vector<RectTransform*> kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) {
        return;
    }
    int cols = 1, rows = 1;
    GridShape(n, &cols, &rows);
    const Vector2 size = self->size();
    const float innerW = size.x - m_padding.left - m_padding.right;
    const float innerH = size.y - m_padding.top - m_padding.bottom;
    // The block is as wide as the cells actually used along the start axis.
    const int usedCols = m_axis == Axis::Horizontal ? std::min(cols, n) : cols;
    const int usedRows = m_axis == Axis::Vertical ? std::min(rows, n) : rows;
    const float blockW = usedCols * m_cell.x + (usedCols - 1) * m_spacing.x;
    const float blockH = usedRows * m_cell.y + (usedRows - 1) * m_spacing.y;
    const Vector2 align = AlignmentFraction();
    const float x0 = m_padding.left + (innerW - blockW) * align.x;
    const float y0 = m_padding.top + (innerH - blockH) * align.y;
    const bool fromRight = m_corner == Corner::UpperRight || m_corner == Corner::LowerRight;
    const bool fromBottom = m_corner == Corner::LowerLeft || m_corner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns and a horizontal axis, child 4 lands in column 1, row 1. The corner only
        // mirrors these indices afterwards, so child 3 moves from column 0 to column 2 when
        // starting from the right.
        int col = m_axis == Axis::Horizontal ? i % cols : i / rows;
        int row = m_axis == Axis::Horizontal ? i / cols : i % rows;
        if (fromRight) {
            col = usedCols - 1 - col;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        Place(kids[static_cast<size_t>(i)], x0 + col * (m_cell.x + m_spacing.x),
              y0 + row * (m_cell.y + m_spacing.y), m_cell);
    }
}

Vector2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    int cols = 1, rows = 1;
    GridShape(n, &cols, &rows);
    // GridShape reports 1 by 1 for no children; zeroing it here leaves only the padding.
    if (n == 0) {
        cols = rows = 0;
    }
    const float w = cols * m_cell.x + std::max(0, cols - 1) * m_spacing.x;
    const float h = rows * m_cell.y + std::max(0, rows - 1) * m_spacing.y;
    return {w + m_padding.left + m_padding.right, h + m_padding.top + m_padding.bottom};
}

Component* GridLayoutGroup::CloneInto(GameObject* target) const {
    auto* g = target->AddComponent<GridLayoutGroup>();
    g->m_padding = m_padding;
    g->m_alignment = m_alignment;
    g->m_cell = m_cell;
    g->m_spacing = m_spacing;
    g->m_corner = m_corner;
    g->m_axis = m_axis;
    g->m_constraint = m_constraint;
    g->m_count = m_count;
    return g;
}

// ---- Fitter

void ContentSizeFitter::Fit() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    LayoutGroup* group = GetComponent<LayoutGroup>();
    if (!self || !group || !group->enabled()) {
        return;
    }
    // Read once, before either axis changes, so width and height come from the same grid shape or
    // child sizes.
    const Vector2 want = group->preferredSize();
    if (m_fitW && !Approximately(self->width(), want.x)) {
        self->SetWidth(want.x);
    }
    if (m_fitH && !Approximately(self->height(), want.y)) {
        self->SetHeight(want.y);
    }
    // Child positions depend on the rectangle just changed, so laying out here makes the result
    // independent of which component's LateUpdate runs first.
    group->ApplyLayout();
}

Component* ContentSizeFitter::CloneInto(GameObject* target) const {
    auto* f = target->AddComponent<ContentSizeFitter>();
    f->m_fitW = m_fitW;
    f->m_fitH = m_fitH;
    return f;
}

}  // namespace engine
