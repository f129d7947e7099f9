#include "ui/paint/LoadingScreenLinks.h"

#include <memory>

#include "engine/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/Panel_MainView.h"
#include "ui/paint/PanelGame.h"

namespace Tintwork::UI {

void LoadingScreenLinks::OpenPaintingScreen(IPaintRuntimeData* runtimeData) {
    engine::Log::Info("loading: the painting screen opens");
    // A picture entered from elsewhere than a home cell (a deep link, the start option) still
    // finds the home window shown: it goes as a tapped cell makes it go.
    Game::UI::UIManager* manager = Game::UI::UIManager::Instance();
    if (auto* home = manager->GetWindow<Panel_MainView>(false, false); home && home->IsShown()) {
        HomeRoad::LeaveHome();
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
    data->Set(Game::UI::PanelGame::kRuntimeDataKey, runtimeData);
    manager->ShowWindow<Game::UI::PanelGame>(data);
}

void LoadingScreenLinks::OpenHomeWindow() {
    engine::Log::Info("loading: the home window opens");
    Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>();
}

}  // namespace Tintwork::UI
