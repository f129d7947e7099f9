#pragma once
// UIAnimationHelper: lines from the corners of an interface rectangle out to the screen's
// border (for effects that draw rays from an element).
//
// For each corner, in the order bottom-left, top-left, top-right, bottom-right, the line runs
// from the opposite corner through this one and on to the border: of its crossings with the two
// screen edges on the corner's side (bottom-left: left then bottom; top-left: left then top;
// top-right: right then top; bottom-right: right then bottom) the one nearest the corner wins,
// the second edge on a tie. A line that crosses neither is invalid.
#include <array>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace Game::UI {

struct LineInfo {
    bool isValid = false;
    engine::Vector3 point1_widget_world;  // the corner
    engine::Vector3 point2_edge_world;    // where the line meets the border, in world space
    float width = 0;                      // the line's width
    int edgeType = 0;                     // UIAnimationHelper::GetEdgePointType of the border point

    // The border point moved along the border by half the line's width, scaled by the line's
    // slope: |dy/dx| on the left and right edges, |dx/dy| on the top and bottom.
    engine::Vector3 CalculateBetterEdgePoint_world() const;
};

class UIAnimationHelper {
public:
    static std::array<LineInfo, 4> CalculateTweenLines(
        const engine::Camera& camera, const std::array<engine::Vector3, 4>& corners,
        float lineWidth);
    // A screen point rounded to whole pixels: x = 0 gives 3, x = screen width 4, y = 0 2,
    // y = screen height 1 (tested in that order), anything else 0.
    static int GetEdgePointType(engine::Vector2 screenPoint);
    // The nearer to `from` of the crossings of the line (a, b) with two edges; false when the
    // line crosses neither.
    static bool CalculateNearestIntersection(engine::Vector2 from, engine::Vector2 a,
                                             engine::Vector2 b, engine::Vector2 edge1Start,
                                             engine::Vector2 edge1End, engine::Vector2 edge2Start,
                                             engine::Vector2 edge2End, engine::Vector2& nearest);
};

}  // namespace Game::UI
