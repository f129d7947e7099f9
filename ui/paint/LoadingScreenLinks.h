#pragma once
// Where the loading windows hand the player on: the painting screen (with the ready picture's
// progress record) and the home window. Those windows are built apart from the loading
// windows; each hand-over is one call here, so the loading windows and their tests do not
// depend on them.
namespace Tintwork {
class IPaintRuntimeData;
}  // namespace Tintwork

namespace Tintwork::UI {

struct LoadingScreenLinks {
    // Shows PanelGame with context "runtimeData".
    static void OpenPaintingScreen(IPaintRuntimeData* runtimeData);
    // Shows Panel_MainView without context.
    static void OpenHomeWindow();
};

}  // namespace Tintwork::UI
