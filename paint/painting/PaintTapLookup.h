#pragma once
// From a screen position to an area and a verdict, with the forgiving search around a tap that
// does not land on a paintable area of the selected colour, and the conversions between grid
// cells, the picture's world space and the screen.
//
// The picture is a quad spanning -5..5 on the local x and y axes of the picture object; cell
// (gx, gy) of a width x height grid has its lower-left corner at local
// (-5 + 10 gx / width, -5 + 10 gy / height). Screen points are pixels, origin bottom left.
// Main thread only.

#include <functional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "PaintCheckResult.h"

namespace engine {
class Camera;
}

namespace Tintwork {

class PaintProcessor;
class PaintRuntimeData;
class Room;

class PaintTapLookup {
public:
    static constexpr float kPlaneHalfSize = 5.0f;
    static constexpr int kMaxSearchRadius = 102;
    static constexpr float kSearchRadiusPerScreenWidth = 0.094444446f;
    static constexpr int kRingStep = 3;
    static constexpr int kRandomTries = 70;

    // A uniformly random integer in min..max inclusive.
    using RandomRange = std::function<int(int minInclusive, int maxInclusive)>;

    PaintTapLookup(const PaintProcessor& processor, const PaintRuntimeData& runtimeData);

    // The picture object and the camera that shows it (none: the main camera).
    void SetPicture(engine::Transform* picture) { m_picture = picture; }
    void SetCamera(engine::Camera* camera) { m_camera = camera; }
    // Where the selected colour group comes from (-1: none selected).
    void SetSelectedGroupSource(std::function<int()> source) { m_selected = std::move(source); }
    // The generator of the random tries (default: a process-wide Mersenne twister).
    void SetRandom(RandomRange random) { m_random = std::move(random); }

    // The check with the neighbourhood search.
    PaintCheckResult _PreClickToPaint(engine::Vector2 screenPos, bool tween1 = false) const;
    PaintCheckResult CheckPaintPos(engine::Vector2 screenPos) const;
    PaintCheckResult CheckPaintRoom(int gx, int gy) const;
    // A known area without colour check: AlreadyPaint when painted, else Success.
    PaintCheckResult __CheckPaintRoom(const Room* room, int gx, int gy) const;

    engine::Vector3 GridPosToWorldPos(int gx, int gy) const;
    engine::Vector2 GridPosToScreenPos(int gx, int gy) const;
    float GridLengthToWorldLength(int gridLength) const;

    // Search radius in screen pixels for a screen of that width.
    static int SearchRadius(int screenWidth);
    // Number of CheckPaintPos calls of the last _PreClickToPaint (tests).
    int lastCheckCount() const { return m_checks; }

private:
    engine::Camera* Camera() const;
    int GridWidth() const;
    int GridHeight() const;

    const PaintProcessor& m_processor;
    const PaintRuntimeData& m_runtimeData;
    engine::WeakRef<engine::Transform> m_picture;
    engine::WeakRef<engine::Camera> m_camera;
    std::function<int()> m_selected;
    RandomRange m_random;
    mutable int m_checks = 0;
};

}  // namespace Tintwork
