#include "ui/paint/LoadingScreenLinks.h"

#include <memory>

#include "engine/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/home/Panel_MainView.h"
#include "ui/paint/PanelGame.h"

namespace Tintwork::UI {

void LoadingScreenLinks::OpenPaintingScreen(IPaintRuntimeData* runtimeData) {
    engine::Log::Info("loading: the painting screen opens");
    auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
    data->Set(Game::UI::PanelGame::kRuntimeDataKey, runtimeData);
    Game::UI::UIManager::Instance()->ShowWindow<Game::UI::PanelGame>(data);
}

void LoadingScreenLinks::OpenHomeWindow() {
    engine::Log::Info("loading: the home window opens");
    Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>();
}

}  // namespace Tintwork::UI
