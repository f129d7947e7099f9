/*
 * Gives both windows the same properties, the popup layer with a black mask behind it, and
 * registers the two classes with the window registry at the end.
 */
#include "ui/paint/Panel_InitView.h"

#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork::UI {

using Game::UI::UIWindowBgMaskMode;
using Game::UI::UIWindowType;

void Panel_InitView::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void MainEntry::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

HUEBERRY_UI_WINDOW(Panel_InitView);
HUEBERRY_UI_WINDOW(MainEntry);

}  // namespace Tintwork::UI
