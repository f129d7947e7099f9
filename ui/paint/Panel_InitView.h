#pragma once
// The first window, shown while the managers start; the start-up loading window replaces it
// when the data load begins. MainEntry is an empty window nothing opens.
#include "ui/framework/BaseWindow.h"

namespace Tintwork::UI {

class Panel_InitView : public Game::UI::BaseWindow {
protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
};

class MainEntry : public Game::UI::BaseWindow {
public:
    void LoadMainView() {}

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
};

}  // namespace Tintwork::UI
