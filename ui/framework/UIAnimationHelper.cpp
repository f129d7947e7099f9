/*
 * Projects four world-space corners to the screen, extends each diagonal to the screen border and
 * turns the hits back into world points. CalculateTweenLines drives this:
 * CalculateNearestIntersection finds each border point and GetEdgePointType names its edge. That
 * edge type later tells CalculateBetterEdgePoint_world which axis to shift.
 */
#include "ui/framework/UIAnimationHelper.h"

#include <cmath>

#include "engine/core/Application.h"
#include "ui/framework/UITools.h"

namespace Game::UI {

using engine::Vector2;
using engine::Vector3;

// Rounding lets a computed crossing match an edge despite float error: on a 1920-wide screen, x =
// 1919.7 gives 4. At the screen's corners the x tests win, so (0, 0) gives 3, not 2.
int UIAnimationHelper::GetEdgePointType(Vector2 screenPoint) {
    const float x = std::round(screenPoint.x);
    const float y = std::round(screenPoint.y);
    if (x == 0) {
        return 3;
    }
    if (x == static_cast<float>(engine::Application::screenWidth())) {
        return 4;
    }
    if (y == 0) {
        return 2;
    }
    if (y == static_cast<float>(engine::Application::screenHeight())) {
        return 1;
    }
    return 0;
}

bool UIAnimationHelper::CalculateNearestIntersection(Vector2 from, Vector2 a, Vector2 b,
                                                     Vector2 edge1Start, Vector2 edge1End,
                                                     Vector2 edge2Start, Vector2 edge2End,
                                                     Vector2& nearest) {
    Vector2 p1;
    Vector2 p2;
    const bool hit1 = UIMath::CalculateIntersection(a, b, edge1Start, edge1End, p1);
    const bool hit2 = UIMath::CalculateIntersection(a, b, edge2Start, edge2End, p2);
    // nearest stays unwritten here, so the result must be tested before it is read.
    if (!hit1 && !hit2) {
        return false;
    }
    if (hit1 && hit2) {
        nearest = Vector2::Distance(from, p1) < Vector2::Distance(from, p2) ? p1 : p2;
    } else {
        nearest = hit1 ? p1 : p2;
    }
    return true;
}

std::array<LineInfo, 4> UIAnimationHelper::CalculateTweenLines(
    const engine::Camera& camera, const std::array<Vector3, 4>& corners, float lineWidth) {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    const Vector2 bl{0, 0}, tl{0, h}, tr{w, h}, br{w, 0};
    // Per corner: the two edges on its side, nearer candidate first.
    const std::array<std::array<Vector2, 4>, 4> edges = {{
        {bl, tl, bl, br},  // bottom-left: left, bottom
        {bl, tl, tl, tr},  // top-left: left, top
        {br, tr, tl, tr},  // top-right: right, top
        {br, tr, bl, br},  // bottom-right: right, bottom
    }};
    std::array<Vector2, 4> screen;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 s = camera.WorldToScreenPoint(corners[i]);
        screen[i] = {s.x, s.y};
    }
    std::array<LineInfo, 4> lines;
    for (size_t i = 0; i < 4; ++i) {
        LineInfo& line = lines[i];
        line.point1_widget_world = corners[i];
        line.width = lineWidth;
        const Vector2 corner = screen[i];
        // Two steps round the corner order is the diagonal, so corners must arrive in the order
        // that edges uses. Corner (100, 80) with opposite (300, 180) has slope 0.5 and meets the
        // left edge at (0, 30), type 3.
        const Vector2 opposite = screen[(i + 2) % 4];
        Vector2 edgePoint;
        line.isValid =
            CalculateNearestIntersection(corner, opposite, corner, edges[i][0], edges[i][1],
                                         edges[i][2], edges[i][3], edgePoint);
        // An invalid line keeps its corner and width; its border point and edge type stay at their
        // defaults.
        if (!line.isValid) {
            continue;
        }
        // ScreenToWorldPoint needs a depth; the corner's own keeps both ends equally deep in the
        // view.
        const float depth = camera.WorldToScreenPoint(corners[i]).z;
        line.point2_edge_world = camera.ScreenToWorldPoint({edgePoint.x, edgePoint.y, depth});
        line.edgeType = GetEdgePointType(edgePoint);
    }
    return lines;
}

Vector3 LineInfo::CalculateBetterEdgePoint_world() const {
    const float dx = point2_edge_world.x - point1_widget_world.x;
    const float dy = point2_edge_world.y - point1_widget_world.y;
    Vector3 p = point2_edge_world;
    // With dx = 4, dy = 3 and width 2, a point on the left edge gains 1 * 0.75 in y. A zero
    // divisor means no shift.
    const float half = width / 2;
    if (edgeType == 3 || edgeType == 4) {
        p.y += dx != 0 ? half * std::fabs(dy / dx) : 0;
    } else if (edgeType == 1 || edgeType == 2) {
        p.x += dy != 0 ? half * std::fabs(dx / dy) : 0;
    }
    return p;
}

}  // namespace Game::UI
