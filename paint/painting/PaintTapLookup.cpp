/*
 * Turns a screen tap into a paint verdict. _PreClickToPaint probes positions, CheckPaintPos casts
 * a position onto the picture quad and converts the hit to a grid cell, and CheckPaintRoom judges
 * that cell against the selected group and the painted areas. The other conversions run the
 * opposite way, from grid to world and screen. Nothing is painted here; the caller acts on the
 * returned verdict.
 */
#include "PaintTapLookup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "PaintProcessor.h"
#include "PaintRuntimeData.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace Tintwork {

namespace {
int DefaultRandom(int minInclusive, int maxInclusive) {
    // Seeded once on first use and shared by the lookups that keep the default generator.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(generator);
}
}  // namespace

PaintTapLookup::PaintTapLookup(const PaintProcessor& processor, const PaintRuntimeData& runtimeData)
    : m_processor(processor),
      m_runtimeData(runtimeData),
      m_selected([] { return -1; }),
      m_random(DefaultRandom) {}

engine::Camera* PaintTapLookup::Camera() const {
    // A camera that was not set, or whose reference no longer resolves, is replaced by the main
    // camera.
    if (engine::Camera* camera = m_camera.Get()) {
        return camera;
    }
    return engine::Camera::main();
}

int PaintTapLookup::GridWidth() const {
    const auto& data = m_processor.GetPaintTextureData();
    // The width is 0 while there is no picture data, so code that divides by it has to test for
    // that first.
    return data ? data->width : 0;
}

int PaintTapLookup::GridHeight() const {
    const auto& data = m_processor.GetPaintTextureData();
    return data ? data->height : 0;
}

// The radius grows with the screen up to the cap: a width of 720 gives 68, 1080 gives 102, and
// wider screens stay at 102.
int PaintTapLookup::SearchRadius(int screenWidth) {
    const int proportional =
        static_cast<int>(std::floor(static_cast<float>(screenWidth) * kSearchRadiusPerScreenWidth));
    return std::min(kMaxSearchRadius, proportional);
}

PaintCheckResult PaintTapLookup::_PreClickToPaint(engine::Vector2 screenPos, bool) const {
    m_checks = 0;
    // The exact point goes first, so the search can't override a tap that already succeeds.
    const PaintCheckResult first = CheckPaintPos(screenPos);
    if (first.result == PaintCheckResult::Result::Success) {
        return first;
    }
    const int radius = SearchRadius(engine::Application::screenWidth());
    // Rings grow outwards, so a match on a smaller ring wins. Radius 102 means 34 rings of 8
    // points, which with the first check and 70 random tries makes at most 343 checks.
    for (int step = kRingStep; step <= radius; step += kRingStep) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) {
                    continue;
                }
                const engine::Vector2 p(screenPos.x + static_cast<float>(dx * step),
                                        screenPos.y + static_cast<float>(dy * step));
                PaintCheckResult r = CheckPaintPos(p);
                if (r.result == PaintCheckResult::Result::Success) {
                    return r;
                }
            }
        }
    }
    // Random offsets reach the gaps between the eight ring directions. A negative radius is kept
    // out because the uniform distribution requires min <= max.
    if (radius >= 0) {
        for (int i = 0; i < kRandomTries; ++i) {
            const int dx = m_random(-radius, radius);
            const int dy = m_random(-radius, radius);
            const engine::Vector2 p(screenPos.x + static_cast<float>(dx),
                                    screenPos.y + static_cast<float>(dy));
            PaintCheckResult r = CheckPaintPos(p);
            if (r.result == PaintCheckResult::Result::Success) {
                return r;
            }
        }
    }
    // After a failed search the caller learns why the tapped point itself failed, not what some
    // neighbour reported.
    return first;
}

PaintCheckResult PaintTapLookup::CheckPaintPos(engine::Vector2 p) const {
    ++m_checks;
    const PaintCheckResult notHit(nullptr, -1, -1, PaintCheckResult::Result::NotHit);
    const float sw = static_cast<float>(engine::Application::screenWidth());
    const float sh = static_cast<float>(engine::Application::screenHeight());
    // Search points around a tap near the border can leave the screen; they are rejected before a
    // ray is cast.
    if (p.x < 0 || p.y < 0 || p.x > sw || p.y > sh) {
        return notHit;
    }
    engine::Camera* camera = Camera();
    engine::Transform* picture = m_picture.Get();
    if (camera == nullptr || picture == nullptr) {
        return notHit;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(p.x, p.y, 0));
    const auto hit = engine::IntersectRayQuad(
        ray, picture->localToWorldMatrix(),
        engine::Rect(-kPlaneHalfSize, -kPlaneHalfSize, 2 * kPlaneHalfSize, 2 * kPlaneHalfSize));
    if (!hit) {
        return notHit;
    }
    // Going back to local space removes the picture's own position and scale from the result. With
    // 1000 columns, local x 2.5 gives u 0.75 and column 750.
    const engine::Vector3 local = picture->InverseTransformPoint(hit->point);
    const float u = engine::Clamp01((local.x + kPlaneHalfSize) / (2 * kPlaneHalfSize));
    const float v = engine::Clamp01((local.y + kPlaneHalfSize) / (2 * kPlaneHalfSize));
    const int gx = static_cast<int>(std::floor(u * static_cast<float>(GridWidth())));
    const int gy = static_cast<int>(std::floor(v * static_cast<float>(GridHeight())));
    return CheckPaintRoom(gx, gy);
}

PaintCheckResult PaintTapLookup::CheckPaintRoom(int gx, int gy) const {
    const int selected = m_selected ? m_selected() : -1;
    // Without a selection the area is not looked up, so the result has a null room but still
    // carries the cell.
    if (selected == -1) {
        return {nullptr, gx, gy, PaintCheckResult::Result::NoSelectedGroup};
    }
    const Room* room = m_processor.FindPaintTargetRoom(gx, gy);
    if (room == nullptr) {
        return {nullptr, gx, gy, PaintCheckResult::Result::NotFindRoom};
    }
    // Painted is tested before colour, so a finished area reports AlreadyPaint whichever group is
    // selected, never WrongColor.
    if (m_runtimeData.IsPainted(*room)) {
        return {room, gx, gy, PaintCheckResult::Result::AlreadyPaint};
    }
    if (room->groupID == selected) {
        return {room, gx, gy, PaintCheckResult::Result::Success};
    }
    return {room, gx, gy, PaintCheckResult::Result::WrongColor};
}

PaintCheckResult PaintTapLookup::__CheckPaintRoom(const Room* room, int gx, int gy) const {
    if (room != nullptr && m_runtimeData.IsPainted(*room)) {
        return {room, gx, gy, PaintCheckResult::Result::AlreadyPaint};
    }
    return {room, gx, gy, PaintCheckResult::Result::Success};
}

engine::Vector3 PaintTapLookup::GridPosToWorldPos(int gx, int gy) const {
    const int w = GridWidth();
    const int h = GridHeight();
    // Column 25 of 100 gives u 0.25 and local x -2.5. Cells outside the grid are clamped to the
    // picture's border, and an unknown size maps to its lower-left corner.
    const float u = w > 0 ? engine::Clamp01(static_cast<float>(gx) / static_cast<float>(w)) : 0;
    const float v = h > 0 ? engine::Clamp01(static_cast<float>(gy) / static_cast<float>(h)) : 0;
    const engine::Vector3 local(engine::Lerp(-kPlaneHalfSize, kPlaneHalfSize, u),
                                engine::Lerp(-kPlaneHalfSize, kPlaneHalfSize, v), 0);
    engine::Transform* picture = m_picture.Get();
    // Without a picture object the local point stands in, as if the picture lay unscaled at the
    // origin.
    return picture ? picture->TransformPoint(local) : local;
}

engine::Vector2 PaintTapLookup::GridPosToScreenPos(int gx, int gy) const {
    engine::Camera* camera = Camera();
    if (camera == nullptr) {
        return {};
    }
    const engine::Vector3 s = camera->WorldToScreenPoint(GridPosToWorldPos(gx, gy));
    return {s.x, s.y};
}

float PaintTapLookup::GridLengthToWorldLength(int gridLength) const {
    // The longer side counts as the full 10 units: in a 1000 x 500 grid at scale 1, 50 cells
    // measure 0.5. Just the x scale is read, so the result presumes an evenly scaled picture.
    const int longest = std::max(GridWidth(), GridHeight());
    if (longest <= 0) {
        return 0;
    }
    engine::Transform* picture = m_picture.Get();
    const float scale = picture ? picture->localScale().x : 1.0f;
    return scale * 2 * kPlaneHalfSize / static_cast<float>(longest) *
           static_cast<float>(gridLength);
}

}  // namespace Tintwork
