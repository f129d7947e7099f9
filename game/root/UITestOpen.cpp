/*
 * Polls two keys each frame and shows or hides the window whose class is found by name in the
 * registry. Open and Close look the class up again on each call, so a changed windowClass counts
 * from the next key press. Without a class or a manager they do nothing.
 */
#include "game/root/UITestOpen.h"

#include "engine/core/Log.h"
#include "runtime/Format.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork {

void UITestOpen::Update() {
    if (engine::Input::GetKeyDown(openKeyCode)) {
        Open();
    }
    if (engine::Input::GetKeyDown(closeKeyCode)) {
        Close();
    }
}

void UITestOpen::Open() {
    const Game::UI::UIWindowClass* cls = GetWindowType();
    Game::UI::UIManager* manager = Game::UI::UIManager::Instance();
    if (cls != nullptr && manager != nullptr) {
        manager->Base_ShowWindow(*cls, true, nullptr, nullptr);
    }
}

void UITestOpen::Close() {
    const Game::UI::UIWindowClass* cls = GetWindowType();
    Game::UI::UIManager* manager = Game::UI::UIManager::Instance();
    if (cls != nullptr && manager != nullptr) {
        manager->Base_HideWindow(cls->type, true, nullptr, nullptr);
    }
}

const Game::UI::UIWindowClass* UITestOpen::GetWindowType() const {
    using Game::UI::UIWindowRegistry;
    if (const auto* cls = UIWindowRegistry::FindByName(windowClass)) {
        return cls;
    }
    // The exact name has priority. "Gallery" is tried as it stands and then as "Panel_Gallery"; an
    // unknown name that already has the prefix is tried with it doubled and ends in the warning.
    if (const auto* cls = UIWindowRegistry::FindByName("Panel_" + windowClass)) {
        return cls;
    }
    engine::Log::Warning(Game::Format("没有找到Panel, windowClass = {0}", windowClass));
    return nullptr;
}

}  // namespace Tintwork
