#pragma once
// What window templates (resources/UI/Prefabs/*.json) need beyond the engine's own interface
// types, registered once by UIManager before it loads any template:
//
//   "GraphicRaycaster"  (no properties)
//   "Button"            interactable (bool)
//   "UICamera"          usePostprocessRT (bool)
//   "UIEventListener", "UIClickListener", "UIPressListener"  (no properties)
//   "UIPoolSetAgent"    target ({"ref": id} of the template object to pool)
//   the list containers, their cells and controllers (ListViewTemplates.h)
//   the interface shader effects (UIShaderEffects.h) and "UIFrostedGlass" (no properties)
//
// It also gives the resource layer its template loader (the "Template" asset kind: a JSON
// template file built by the engine's template loader), unless one is registered already.

namespace Game::UI {

class UIFrameworkTemplates {
public:
    // Safe to call more than once.
    static void Register();
    // The widget components (frame animation, switches, adaptation, button helpers, state
    // widgets); part of Register.
    static void RegisterWidgets();
};

}  // namespace Game::UI
