/*
 * Connects the names used in JSON templates with the component types behind them, each with a
 * function that reads its properties. Types with a field table of their own register through
 * Fields(), the others through a lambda here, which is empty where there is nothing to read.
 * Register starts with the engine's types, adds the game's on top and ends with the asset loaders
 * that turn template files and atlas sprites into assets.
 */
#include "ui/framework/UIFrameworkTemplates.h"

#include <stdexcept>
#include <string>

#include "engine/templates/ComponentFields.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTemplates.h"
#include "runtime/AssetTypes.h"
#include "runtime/ScreenAdaptScaler.h"
#include "runtime/SpriteTools.h"
#include "runtime/cc.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/ListViewTemplates.h"
#include "ui/framework/LocalizationAgent.h"
#include "ui/framework/RadioButton.h"
#include "ui/framework/ScreenAdaptUtil.h"
#include "ui/framework/UIButtonHelpers.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIEventListener.h"
#include "ui/framework/UIPoolSetAgent.h"
#include "ui/framework/UIPostprocess.h"
#include "ui/framework/UIShaderEffects.h"
#include "ui/framework/UIStateWidgets.h"

namespace Game::UI {

namespace {

using engine::ComponentRegistry;
using engine::TemplateContext;
using nlohmann::json;

// The last part of a resource path without its extension: the name a template takes.
std::string TemplateName(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "UI/Prefabs/Shop.view.json" becomes "Shop.view".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// The strings are the keys templates use, so renaming one here breaks each template that still has
// the old name.
void UIFrameworkTemplates::RegisterWidgets() {
    FrameAnimationPlayer::Fields().Register("FrameAnimationPlayer");
    RadioButton::Fields().Register("RadioButton");
    LocalizationAgent::Fields().Register("LocalizationAgent");
    UIAdaptPosFromDesign::Fields().Register("UIAdaptPosFromDesign");
    UIButtonTargetEnableCtrl::Fields().Register("UIButtonTargetEnableCtrl");
    UISpriteState::Fields().Register("UISpriteState");
    UIMaskClipProgressBar::Fields().Register("UIMaskClipProgressBar");
    EmptyImage::Fields().Register("EmptyImage");
    ComponentRegistry::Register<UIAdaptor>("UIAdaptor",
                                           [](UIAdaptor&, const json&, const TemplateContext&) {});
    ComponentRegistry::Register<UIButtonClickStateSync>(
        "UIButtonClickStateSync",
        [](UIButtonClickStateSync&, const json&, const TemplateContext&) {});
    ComponentRegistry::Register<UIEffectRenderOrder>(
        "UIEffectRenderOrder", [](UIEffectRenderOrder&, const json&, const TemplateContext&) {});
    ComponentRegistry::Register<DragButton>(
        "DragButton", [](DragButton& b, const json& p, const TemplateContext&) {
            // A template that leaves the property out gets a button that can be pressed.
            b.SetInteractable(engine::TemplateJson::Bool(p, "interactable", true));
        });
    ComponentRegistry::Register<Game::ScreenAdaptScaler>(
        "ScreenAdaptScaler", [](Game::ScreenAdaptScaler& s, const json& p, const TemplateContext&) {
            // A missing key keeps the component's own default. The two keys are told apart by
            // key[6]: "design" fills places 0 to 5, so place 6 holds the W or the H.
            for (const char* key : {"designWidth", "designHeight"}) {
                if (!p.contains(key)) {
                    continue;
                }
                // The type is tested before the value is read. In nlohmann::json 1080.0 is a
                // float, not an integer, so it is refused just as 0 and -5 are.
                if (!p[key].is_number_integer() || p[key].get<int>() <= 0) {
                    throw std::runtime_error(std::string(key) + " must be a whole number above 0");
                }
                (key[6] == 'W' ? s.designWidth : s.designHeight) = p[key].get<int>();
            }
        });
    ComponentRegistry::Register<Game::cc>("cc",
                                          [](Game::cc&, const json&, const TemplateContext&) {});
}

void UIFrameworkTemplates::Register() {
    engine::UiTemplates::Register();
    // Registered only when the name is still free, so that a registration made by the engine's own
    // call above stays in force. The same holds for "Button".
    if (ComponentRegistry::Find("GraphicRaycaster") == nullptr) {
        ComponentRegistry::Register<engine::GraphicRaycaster>(
            "GraphicRaycaster",
            [](engine::GraphicRaycaster&, const json&, const TemplateContext&) {});
    }
    if (ComponentRegistry::Find("Button") == nullptr) {
        ComponentRegistry::Register<engine::Button>(
            "Button", [](engine::Button& b, const json& p, const TemplateContext&) {
                b.SetInteractable(engine::TemplateJson::Bool(p, "interactable", true));
            });
    }
    ComponentRegistry::Register<UICamera>(
        "UICamera", [](UICamera& c, const json& p, const TemplateContext&) {
            // Without the property this passes false, the component's starting value, and the
            // setter returns before it touches the shaders or the camera.
            c.SetUsePostprocessRT(engine::TemplateJson::Bool(p, "usePostprocessRT", false));
        });
    ComponentRegistry::Register<UIEventListener>(
        "UIEventListener", [](UIEventListener&, const json&, const TemplateContext&) {});
    ComponentRegistry::Register<UIClickListener>(
        "UIClickListener", [](UIClickListener&, const json&, const TemplateContext&) {});
    ComponentRegistry::Register<UIPressListener>(
        "UIPressListener", [](UIPressListener&, const json&, const TemplateContext&) {});
    RegisterWidgets();
    ComponentRegistry::Register<UIPoolSetAgent>(
        "UIPoolSetAgent", [](UIPoolSetAgent& a, const json& p, const TemplateContext& ctx) {
            a.SetTarget(ctx.Ref<engine::GameObject>(p, "target"));
        });
    ListViewTemplates::Register();
    // Gives the registry a getter and a setter for the same "target" as an object reference. The
    // setter gets a plain Object, and the dynamic_cast turns anything but a GameObject into null,
    // which then becomes the target.
    ComponentRegistry::AddReference<UIPoolSetAgent>(
        "UIPoolSetAgent", "target",
        [](const UIPoolSetAgent& a) -> engine::Object* { return a.target(); },
        [](UIPoolSetAgent& a, engine::Object* o) {
            a.SetTarget(dynamic_cast<engine::GameObject*>(o));
        });

    RegisterShaderEffectTemplates();
    ComponentRegistry::Register<UIFrostedGlass>(
        "UIFrostedGlass", [](UIFrostedGlass&, const json&, const TemplateContext&) {});

    if (!AssetLoaders::Has(AssetKind::Template)) {
        AssetLoaders::Register(AssetKind::Template, [](const AssetData& data) -> AssetPtr {
            const std::string text(data.bytes.begin(), data.bytes.end());
            // The root is named after the file: "UI/Prefabs/Shop.json" builds an object called
            // "Shop". When building gives no root, the asset is null too, and the caller has to
            // check for that.
            engine::GameObject* root =
                engine::PrefabLoader::LoadFromText(text, TemplateName(data.path));
            return root != nullptr ? AssetLoaders::Borrowed(root) : nullptr;
        });
    }
    // Sprites named in code (SetSprite) come through the resource layer's atlas loader.
    SpriteTools::RegisterAtlasLoader();
}

}  // namespace Game::UI
