#pragma once
// The template types of the painting screen's windows:
//   "PanelGame", "GameScrollViewItem", "UIDesignSpace", "PopVideoController_New",
//   "PopVideoController" (the older pot button), "CheckAd" and "TurnGray" (their button
//   "_btn") (see their headers) and, for the
//   engine's own components that the framework does not name yet:
//   "ScrollRect"    horizontal, vertical (bool), movementType ("Unrestricted", "Elastic",
//                   "Clamped"), inertia (bool), content, viewport ({"ref": id} of rectangles)
//   "RectMask2D"    (no properties)
//   "ParticleSystem" duration, startLifetime, startSpeed, startSize ([min, max] or a number),
//                   gravity, shapeRadius, shapeAngle, burst (a count emitted at the start),
//                   looping, playOnAwake (bool), sortingOrder
// Registered when the painting screen's code is linked in (and safe to call again).

namespace Game::UI {

class PaintScreenTemplates {
public:
    static void Register();
};

}  // namespace Game::UI
