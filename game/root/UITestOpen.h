#pragma once
// A developer component: opens the window named in windowClass when the open key goes down
// and hides it when the close key goes down (both in one frame: open, then hide). The class is
// named with or without its "Panel_" prefix. Nothing in the game places one; a developer scene
// may.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace Game::UI {
struct UIWindowClass;
}  // namespace Game::UI

namespace Tintwork {

class UITestOpen : public engine::Component {
public:
    std::string windowClass;
    engine::Key openKeyCode = engine::Key::A;
    engine::Key closeKeyCode = engine::Key::D;

    void Update() override;
    void Open();
    void Close();
    // The window class by its own name, else by "Panel_" and the name; none (with a warning)
    // when neither is a window class.
    const Game::UI::UIWindowClass* GetWindowType() const;
};

}  // namespace Tintwork
