#pragma once
// Static helpers of the interface layer: object trees, render layers, canvas depths,
// stretching and the background mask of a window.
//
// Depths are canvas sorting orders. A window's depth range covers its canvases and its
// render-order components (IRenderOrder); GetTargetMaxPanelDepth reads the top of a range and
// SetTargetMinPanelDepth renumbers a range to start at a given depth, keeping its inner order.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

class UITools {
public:
    // The object's component T, added when missing; none for a missing object.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        return go != nullptr ? go->GetOrAddComponent<T>() : nullptr;
    }

    // The transform of the root canvas above target (the nearest canvas on target or its
    // parents, and its root when that one is nested); none without canvas or target.
    static engine::Transform* FindUIRoot(engine::Transform* target);

    // The child reached by childName as a path below target, else the first hit of the same
    // search in each direct child in order, recursively: a match right below a level always
    // beats a deeper one found through an earlier sibling. None for no target or empty name.
    static engine::Transform* FindDeepChild(engine::Transform* target, std::string_view childName);
    template <class T>
    static T* FindDeepChild(engine::Transform* target, std::string_view childName) {
        engine::Transform* found = FindDeepChild(target, childName);
        return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
    }

    // Puts child under target without keeping its world placement; resetPosition: scale 1,
    // position zero, no rotation; setLayerFromParent: child's tree takes target's layer.
    static void AddChildToTarget(engine::Transform* target, engine::Transform* child,
                                 bool resetPosition = true, bool setLayerFromParent = true);
    // The render layer of target and every descendant.
    static void SetLayer(engine::GameObject* target, int layer);
    static void SetLayer(engine::GameObject* target, std::string_view layerName);

    // The object of the canvas with the highest (isMax) or lowest sorting order under target
    // (target included); none without canvases.
    static engine::GameObject* GetPanelDepthMaxMin(engine::GameObject* target, bool isMax,
                                                   bool includeInactive);
    // The greatest sorting order among the canvases and render-order components under obj
    // (obj included); -1 when there is none.
    static int GetTargetMaxPanelDepth(engine::GameObject* obj, bool includeInactive);
    // Renumbers every canvas and render-order component under target (inactive included) to
    // minDepth, minDepth + 1, ... in ascending order of their current sorting orders.
    static void SetTargetMinPanelDepth(engine::GameObject* target, int minDepth);

    // Stretches a rectangle over its parent: anchors (0,0)-(1,1), no insets.
    static void FillInCanvas(engine::RectTransform* rect);

    // The window's mask "_WindowBg": an existing descendant of that name (isNew false), else a
    // new full-size image that catches taps, black at alpha 0 (isTransparent) or `alpha`, made
    // the first child of target's lowest canvas (target itself without canvas), isNew true.
    // None for no target.
    static engine::GameObject* AddBgColliderToTarget(engine::GameObject* target, bool isTransparent,
                                                     bool& isNew, float alpha);
    static constexpr const char* kBgMaskName = "_WindowBg";
};

class UIMath {
public:
    // The intersection of the unbounded line through lineFirstStart and lineFirstEnd with the
    // one through lineSecondStart and lineSecondEnd; false for parallel lines.
    static bool CalculateIntersection(engine::Vector2 lineFirstStart, engine::Vector2 lineFirstEnd,
                                      engine::Vector2 lineSecondStart,
                                      engine::Vector2 lineSecondEnd,
                                      engine::Vector2& intersectPoint);
};

}  // namespace Game::UI
