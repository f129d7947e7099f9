#pragma once
// The canvas layer's frame: sorting groups of graphics in drawing order, built from the scene
// for raycasts and for drawing (see Canvas.h for the rules). Host-internal.

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class ICanvasOrderedRenderer;

struct CanvasEntry {
    Graphic* graphic = nullptr;
    ICanvasOrderedRenderer* ordered = nullptr;
    // The nearest enabled canvas above the graphic (its raycaster's canvas).
    Canvas* canvas = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // Index into CanvasFrame::clips, or -1.
    int clip = -1;
    // Stencil masking: the number of masks above (a mask graphic counts its own), and whether
    // this entry writes a mask level (Push: the mask graphic; Pop: the same graphic again after
    // the mask's subtree, taking the level away; a Pop entry takes no raycasts).
    enum class StencilOp { None, Push, Pop };
    int stencil = 0;
    StencilOp stencilOp = StencilOp::None;
    bool drawColor = true;
};

struct CanvasSortGroup {
    Canvas* sortingCanvas = nullptr;  // none for an ordered renderer's group
    int sortingOrder = 0;
    // The camera that draws the group; none for the overlay.
    Camera* camera = nullptr;
    int sequence = 0;  // hierarchy order of the group's start
    std::vector<CanvasEntry> entries;
};

struct CanvasFrame {
    // In drawing order: overlay groups last, groups by camera depth, then sorting order.
    std::vector<CanvasSortGroup> groups;
    // Screen rectangles (pixels of the drawing target).
    std::vector<Rect> clips;
    // The clip each clip was cut from (it lies inside that one), or -1.
    std::vector<int> clipParents;
    bool usesStencil = false;
};

class CanvasSystem {
public:
    // Places the root canvases and walks them.
    static CanvasFrame Build();
    // The same into `frame`, reusing its arrays.
    static void Build(CanvasFrame& frame);
    // Draws the groups of one camera (none: the overlay groups) into the active target.
    static void Draw(const CanvasFrame& frame, Camera* camera);
    static void Install();
    // Off: every graphic draws on its own in drawing order, clipped by the scissor (the plain
    // picture batching has to match); on by default.
    static void SetBatching(bool on);
};

}  // namespace engine
