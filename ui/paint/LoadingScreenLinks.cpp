#include "ui/paint/LoadingScreenLinks.h"

#include "engine/core/Log.h"

namespace Tintwork::UI {

void LoadingScreenLinks::OpenPaintingScreen(IPaintRuntimeData* runtimeData) {
    engine::Log::Info("loading: the painting screen opens");
}

void LoadingScreenLinks::OpenHomeWindow() {
    engine::Log::Info("loading: the home window opens");
}

}  // namespace Tintwork::UI
