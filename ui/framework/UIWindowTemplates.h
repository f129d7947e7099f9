#pragma once
// The template of every window class of the game, by class name. A window class registers
// with HUEBERRY_UI_WINDOW(Class) (UIWindowRegistry.h), which takes its path from here; the
// path "UI/Prefabs/NewVersion/Panel_Setting" is the file
// resources/UI/Prefabs/NewVersion/Panel_Setting.json. An empty path marks a class that has
// no template: it exists only when placed in the scene under the interface root, where the
// manager adopts it.

#include <array>
#include <string_view>

namespace Game::UI {

struct UIWindowTemplate {
    std::string_view className;
    std::string_view prefabPath;
};

inline constexpr std::array<UIWindowTemplate, 33> kUIWindowTemplates{{
    {"PanelGame", "UI/Prefabs/NewVersion/Panel_game"},
    {"PanelLoading", "UI/Prefabs/NewVersion/Panel_loading"},
    {"Panel_PreLoading", "UI/Prefabs/NewVersion/Panel_PreLoading"},
    {"Panel_InitView", "UI/Prefabs/Panel_InitView"},
    {"MainEntry", ""},
    {"Panel_SimpleLoading", "UI/Prefabs/NewVersion/Panel_SimpleLoading"},
    {"Panel_loadFaild", "UI/Prefabs/NewVersion/Panel_loadFaild"},
    {"Panel_finish1", "UI/Prefabs/NewVersion/Panel_finish1"},
    {"Panel_finish", "UI/Prefabs/Panel_finish"},
    {"Panel_Detail1", "UI/Prefabs/NewVersion/Panel_Detail1"},
    {"Panel_UnlockPic", "UI/Prefabs/NewVersion/Panel_UnlockPic"},
    {"Panel_GetTokenTipView", "UI/Prefabs/NewVersion/Panel_GetTokenTipView"},
    {"Panel_UnLockPictureTip", "UI/Prefabs/ChristmasActivity/Panel_UnLockPictureTip"},
    {"Panel_WatchAdTip", "UI/Prefabs/Panel_WatchAdTip"},
    {"Panel_MessageBox", "UI/Prefabs/Panel_MessageBox"},
    {"Panel_Tips", "UI/Prefabs/Panel_Tips"},
    {"Panel_ClickTxtTip", "UI/Prefabs/NewVersion/Panel_ClickTxtTip"},
    {"Panel_Comment", "UI/Prefabs/NewVersion/Panel_Comment"},
    {"Panel_CommentTip", "UI/Prefabs/NewVersion/Panel_CommentTip"},
    {"Panel_ExitGame", "UI/Prefabs/Panel_ExitGame"},
    {"Panel_Guide", "UI/Prefabs/NewVersion/Panel_Guide"},
    {"Panel_MainView", "UI/Prefabs/NewVersion/Panel_MainView"},
    {"Panel_PictureTypeList", "UI/Prefabs/NewVersion/Panel_PictureTypeList"},
    {"Panel_topScrollView", ""},
    {"DailyTaskAttentionBox", "UI/Prefabs/NewVersion/Panel_TaskAttentionBox"},
    {"Panel_DailyTaskADTip", "UI/Prefabs/NewVersion/Panel_DailyTaskADTip"},
    {"Panel_Activity_Christmas", "UI/Prefabs/ChristmasActivity/Panel_Activity_Christmas"},
    {"Panel_ActivityReward", "UI/Prefabs/Panel_ActivityReward"},
    {"Panel_ActivityTest", "UI/Prefabs/_Test/Panel_ActivityTest"},
    {"Panel_Setting", "UI/Prefabs/NewVersion/Panel_Setting"},
    {"Panel_UITheamTipView", "UI/Prefabs/Panel_UITheamTipView"},
    {"Panel_Test", "UI/Prefabs/_Test/Panel_Test"},
    {"Panel_Debug", "UI/Prefabs/Debug/Panel_Debug"},
}};

// The template path of a window class of the game; empty for a class without template or
// one not in the table.
constexpr std::string_view UIWindowTemplatePath(std::string_view className) {
    for (const UIWindowTemplate& t : kUIWindowTemplates) {
        if (t.className == className) {
            return t.prefabPath;
        }
    }
    return {};
}

}  // namespace Game::UI
