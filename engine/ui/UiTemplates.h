#pragma once
// Template support for the interface components: the names and properties a window or widget
// template (resources/UI/Prefabs/*.json) may give them.
//
//   "RectTransform": anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y]),
//                    localScale ([x, y, z]), localEulerAngles ([x, y, z])
//   "Canvas":        renderMode ("ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace"),
//                    overrideSorting, sortingOrder, planeDistance, worldCamera ({"ref": id})
//   "CanvasScaler":  uiScaleMode ("ConstantPixelSize" | "ScaleWithScreenSize"),
//                    referenceResolution [w, h], matchWidthOrHeight, scaleFactor
//   "CanvasGroup":   alpha, blocksRaycasts, interactable, ignoreParentGroups
//   "Image":         color [r, g, b, a], raycastTarget, sprite ("atlas/name", an atlas of
//                    resources/UI/Atlas/), type ("Simple" | "Sliced" | "Filled"),
//                    preserveAspect, fillCenter, fillMethod ("Horizontal" | "Vertical" |
//                    "Radial360"), fillOrigin, fillAmount, fillClockwise
//   "RawImage":      color, raycastTarget, uvRect [x, y, w, h]
//
// A value the component cannot take is an error of the template's load (one error line).
// Each type's properties come from its field list (Fields(), see ComponentFields.h), the same
// list its copy is made from.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Sprite;

class UiTemplates {
public:
    // Registers the types above with the template registry; safe to call more than once.
    static void Register();
    // A "sprite" value: "atlas/name", loaded once per atlas; throws when it is not there.
    static std::shared_ptr<Sprite> ReadSprite(const nlohmann::json& value);
};

}  // namespace engine
