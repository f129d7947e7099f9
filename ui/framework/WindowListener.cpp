/*
 * Ties a listener to its window through a weak reference.
 */
#include "ui/framework/WindowListener.h"

#include "ui/framework/BaseWindow.h"

namespace Game::UI {

void WindowListener::SetWindow(BaseWindow* window) {
    m_window = engine::WeakRef<BaseWindow>(window);
}

}  // namespace Game::UI
