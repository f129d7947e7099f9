/*
 * Provides static helpers for finding, parenting and layering interface objects, numbering their
 * depths and adding a background mask, plus a line intersection routine. Depth work gathers
 * canvases and render-order components from a whole subtree and treats them as one range. The mask
 * builder combines the other helpers: it searches by name, picks the lowest canvas, parents the
 * new object there and stretches it. Missing targets are tolerated, with lookups returning null
 * and changes doing nothing.
 */
#include "ui/framework/UITools.h"

#include <algorithm>
#include <vector>

#include "engine/render/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "runtime/CSObjectPool.h"
#include "ui/framework/IRenderOrder.h"

namespace Game::UI {

namespace {

// One item of a window's depth range: a canvas or a render-order component.
struct DepthItem {
    // Exactly one of the two pointers is set; the accessors use order without a check whenever
    // canvas is null.
    engine::Canvas* canvas = nullptr;
    IRenderOrder* order = nullptr;
    int sortingOrder() const { return canvas ? canvas->sortingOrder() : order->sortingOrder(); }
    void Set(int value) const {
        if (canvas) {
            canvas->SetSortingOrder(value);
        } else {
            order->SetSortingOrder(value);
        }
    }
};

}  // namespace

engine::Transform* UITools::FindUIRoot(engine::Transform* target) {
    if (target == nullptr) {
        return nullptr;
    }
    auto* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) {
        return nullptr;
    }
    // The nearest canvas may be nested in another, so the result is taken from its root.
    return canvas->rootCanvas()->transform();
}

engine::Transform* UITools::FindDeepChild(engine::Transform* target, std::string_view childName) {
    if (target == nullptr || childName.empty()) {
        return nullptr;
    }
    // The whole path is tried again at each level, so "Content/Icon" matches below any descendant
    // that has such a branch. Direct matches are tested before descending, which lets the
    // shallower one win within a branch.
    if (engine::Transform* direct = target->Find(childName)) {
        return direct;
    }
    for (engine::Transform* child : target->children()) {
        if (engine::Transform* deep = FindDeepChild(child, childName)) {
            return deep;
        }
    }
    return nullptr;
}

void UITools::AddChildToTarget(engine::Transform* target, engine::Transform* child,
                               bool resetPosition, bool setLayerFromParent) {
    if (target == nullptr || child == nullptr) {
        return;
    }
    // False means the local values are kept rather than the world placement, so the child moves
    // along with its new parent.
    child->SetParent(target, false);
    if (resetPosition) {
        child->SetLocalScale(engine::Vector3::One());
        child->SetLocalPosition(engine::Vector3());
        child->SetLocalRotation(engine::Quaternion());
    }
    if (setLayerFromParent) {
        SetLayer(child->gameObject(), target->gameObject()->layer());
    }
}

void UITools::SetLayer(engine::GameObject* target, int layer) {
    if (target == nullptr) {
        return;
    }
    // Only the write is skipped when the layer already matches. The children are still visited,
    // since they may be on other layers.
    if (target->layer() != layer) {
        target->SetLayer(layer);
    }
    for (engine::Transform* child : target->transform()->children()) {
        SetLayer(child->gameObject(), layer);
    }
}

void UITools::SetLayer(engine::GameObject* target, std::string_view layerName) {
    if (!layerName.empty()) {
        SetLayer(target, engine::LayerMask::NameToLayer(layerName));
    }
}

engine::GameObject* UITools::GetPanelDepthMaxMin(engine::GameObject* target, bool isMax,
                                                 bool includeInactive) {
    if (target == nullptr) {
        return nullptr;
    }
    engine::Canvas* best = nullptr;
    for (engine::Canvas* c : target->GetComponentsInChildren<engine::Canvas>(includeInactive)) {
        // The comparisons are strict, so among equal orders the canvas met first is kept.
        if (best == nullptr || (isMax ? c->sortingOrder() > best->sortingOrder()
                                      : c->sortingOrder() < best->sortingOrder())) {
            best = c;
        }
    }
    return best != nullptr ? best->gameObject() : nullptr;
}

int UITools::GetTargetMaxPanelDepth(engine::GameObject* obj, bool includeInactive) {
    if (obj == nullptr) {
        return -1;
    }
    int canvasMax = -1;
    for (engine::Canvas* c : obj->GetComponentsInChildren<engine::Canvas>(includeInactive)) {
        canvasMax = std::max(canvasMax, c->sortingOrder());
    }
    int orderMax = -1;
    for (IRenderOrder* r : obj->GetComponentsInChildren<IRenderOrder>(includeInactive)) {
        orderMax = std::max(orderMax, r->sortingOrder());
    }
    return std::max(canvasMax, orderMax);
}

void UITools::SetTargetMinPanelDepth(engine::GameObject* target, int minDepth) {
    if (target == nullptr) {
        return;
    }
    // The list is borrowed from a pool and given back by the Push at the end. An early return
    // added in between would have to push it too, and items must not be used after that.
    std::vector<DepthItem>* items = ListPool<DepthItem>::Pop();
    for (engine::Canvas* c : target->GetComponentsInChildren<engine::Canvas>(true)) {
        items->push_back({c, nullptr});
    }
    for (IRenderOrder* r : target->GetComponentsInChildren<IRenderOrder>(true)) {
        items->push_back({nullptr, r});
    }
    // Stable, so equal orders keep hierarchy order with canvases first.
    std::stable_sort(items->begin(), items->end(), [](const DepthItem& a, const DepthItem& b) {
        return a.sortingOrder() < b.sortingOrder();
    });
    // Gaps and ties disappear: orders 3, 10 and 10 with minDepth 100 become 100, 101 and 102.
    // Writing starts only after sorting, because the sort reads the live orders.
    for (size_t i = 0; i < items->size(); ++i) {
        (*items)[i].Set(minDepth + static_cast<int>(i));
    }
    ListPool<DepthItem>::Push(items);
}

void UITools::FillInCanvas(engine::RectTransform* rect) {
    if (rect == nullptr) {
        return;
    }
    rect->StretchOverParent();
}

engine::GameObject* UITools::AddBgColliderToTarget(engine::GameObject* target, bool isTransparent,
                                                   bool& isNew, float alpha) {
    isNew = false;
    if (target == nullptr) {
        return nullptr;
    }
    // An existing mask is returned as it is; isTransparent and alpha are not applied to it.
    if (engine::Transform* existing = FindDeepChild(target->transform(), kBgMaskName)) {
        return existing->gameObject();
    }
    // Inactive canvases count too, so the mask may end up under one that is currently hidden.
    engine::GameObject* parent = GetPanelDepthMaxMin(target, false, true);
    if (parent == nullptr) {
        parent = target;
    }
    engine::GameObject* mask = engine::GameObject::Create(kBgMaskName);
    auto* rect = mask->AddComponent<engine::RectTransform>();
    AddChildToTarget(parent->transform(), rect, true, true);
    // Sibling order is relative to the parent, so this has to follow the parenting above.
    rect->SetAsFirstSibling();
    auto* image = mask->AddComponent<engine::UIImage>();
    // alpha is used only for a visible mask. The transparent one still blocks taps, because it
    // stays a raycast target.
    image->SetColor(engine::Color(0, 0, 0, isTransparent ? 0.0f : alpha));
    image->SetRaycastTarget(true);
    // Stretching refers to the parent's rectangle, so it also needs the mask to be attached first.
    FillInCanvas(rect);
    isNew = true;
    return mask;
}

bool UIMath::CalculateIntersection(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                   engine::Vector2 b2, engine::Vector2& intersectPoint) {
    engine::Vector2 point(0, 0);
    // A vertical line has no finite slope, so it is flagged here and its k stays an unused 0,
    // which avoids a division by zero.
    const bool firstSloped = a1.x != a2.x;
    const bool secondSloped = b1.x != b2.x;
    const float k1 = firstSloped ? (a2.y - a1.y) / (a2.x - a1.x) : 0.0f;
    const float k2 = secondSloped ? (b2.y - b1.y) / (b2.x - b1.x) : 0.0f;
    if (!firstSloped && !secondSloped) {
        return false;
    }
    if (firstSloped && secondSloped) {
        // Equal slopes include two coinciding lines. On each false return intersectPoint keeps the
        // caller's value.
        if (k1 == k2) {
            return false;
        }
        // Setting both line equations equal and solving for x gives this. For (0,0)-(2,2) and
        // (0,2)-(2,0), k1 is 1 and k2 is -1, so x is 2 / 2 = 1 and y is 1.
        point.x = (k1 * a1.x - k2 * b1.x - a1.y + b1.y) / (k1 - k2);
        point.y = a1.y + k1 * (point.x - a1.x);
    } else if (firstSloped) {
        // The second line is vertical and fixes x; the first line's equation then gives y. The
        // last branch is the mirror case.
        point.x = b1.x;
        point.y = a1.y + k1 * (b1.x - a1.x);
    } else {
        point.x = a1.x;
        point.y = b1.y + k2 * (a1.x - b1.x);
    }
    intersectPoint = point;
    return true;
}

}  // namespace Game::UI
