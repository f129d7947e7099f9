#pragma once
// The per-window settings a window fills in BaseWindow::OnInitProperty, the layers and mask
// kinds they name, and the static settings of the window system.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game::UI {

// A window's layer. The value is also the layer's base depth: the first window shown in an
// empty layer gets exactly that sorting order, later ones stack above the highest active one.
enum class UIWindowType {
    Bottom = 2,
    Fixed = 10,  // spared by UIManager::HideAllWindow(false)
    Normal = 100,
    Normal2 = 200,
    Popup = 300,
    SpecialEffect = 400,
    Popup2 = 500,
    Top = 800,
    Top2 = 1000,
    Debug = 5000,
};

// Every layer in ascending order, with the name its root object takes ("<name>Root").
struct UIWindowTypeInfo {
    UIWindowType type;
    std::string_view name;
};
inline constexpr std::array<UIWindowTypeInfo, 10> kUIWindowTypes{{
    {UIWindowType::Bottom, "Bottom"},
    {UIWindowType::Fixed, "Fixed"},
    {UIWindowType::Normal, "Normal"},
    {UIWindowType::Normal2, "Normal2"},
    {UIWindowType::Popup, "Popup"},
    {UIWindowType::SpecialEffect, "SpecialEffect"},
    {UIWindowType::Popup2, "Popup2"},
    {UIWindowType::Top, "Top"},
    {UIWindowType::Top2, "Top2"},
    {UIWindowType::Debug, "Debug"},
}};

// The background mask put under a window on its first show.
enum class UIWindowBgMaskMode {
    None = 0,    // no mask
    Normal = 1,  // an invisible full-window mask: blocks taps below, reports taps to the window
    Black = 2,   // the same mask, black at bgMaskAlpha: a dimming veil
};

struct UIWindowProperty {
    UIWindowType windowType = UIWindowType::Normal;
    UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
    // Alpha of a Black mask; also the target of the popup fade-in.
    float bgMaskAlpha = 0.6f;
    // Kept by UIManager::DestroyAllWindow.
    bool dontDestroy = false;
    // False: never the top window, so never gets the back key.
    bool allowBecomeTopWindow = true;
};

struct UIResourceDefine {
    // Template paths come from the window class registry; false leaves the manager without
    // paths, so it cannot create windows.
    static inline bool usePathAttribute = true;
    // Object tags of root canvases that must not be taken as the interface root.
    static inline std::vector<std::string> excludeTagsForUIRoot;
    // Template of the interface root, used when the scene has none.
    static constexpr const char* uiRootPrefabPath = "UI/Prefabs/Common/UI Root";
};

}  // namespace Game::UI
