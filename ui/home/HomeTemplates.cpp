/*
 * Binds the component names used in templates to C++ types. Most types bring a field table through
 * Fields(), two have a RegisterTemplate of their own, the legacy group registers itself, and three
 * go straight to ComponentRegistry with a lambda that receives the new component and its JSON
 * settings.
 */
#include "ui/home/HomeTemplates.h"

#include "engine/templates/ComponentFields.h"
#include "ui/home/ChristmasActivityBanner.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/CoverRows.h"
#include "ui/home/EffectButton.h"
#include "ui/home/FeaturePictureList.h"
#include "ui/home/LegacyViews.h"
#include "ui/home/Panel_DailyTask.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/Panel_MyPainted.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"
#include "ui/home/PrefabManager.h"

namespace Tintwork {

// The strings are what template data refers to, so a renamed class keeps its string unless the
// templates change with it.
void HomeTemplates::Register() {
    PictureItem::Fields().Register("PictureItem");
    EffectButton::Fields().Register("EffectButton");
    Panel_MainView::Fields().Register("Panel_MainView");
    Panel_Gallery::Fields().Register("Panel_Gallery");
    Panel_MyPainted::Fields().Register("Panel_MyPainted");
    UI::Panel_DailyTask::RegisterTemplate();
    MyPaintedPictureItem::Fields().Register("MyPaintedPictureItem");
    CommonPictureList::Fields().Register("CommonPictureList");
    FeaturePictureList::Fields().Register("FeaturePictureList");
    FeaturePictureItem::Fields().Register("FeaturePictureItem");
    FeatureItem::Fields().Register("FeatureItem");
    PackPictureList::Fields().Register("PackPictureList");
    ThemePictureList::Fields().Register("ThemePictureList");
    PackPictureItem::Fields().Register("PackPictureItem");
    ThemePictureItem::Fields().Register("ThemePictureItem");
    Panel_PictureTypeList::Fields().Register("Panel_PictureTypeList");
    // The empty lambda ignores the JSON: this type takes no settings, but its name still has to be
    // known to the registry.
    engine::ComponentRegistry::Register<PictureTypeListItem>(
        "PictureTypeListItem",
        [](PictureTypeListItem&, const nlohmann::json&, const engine::TemplateContext&) {});
    TipsAnimation::Fields().Register("TipsAnimation");
    UI::ChristmasActivityBanner::RegisterTemplate();
    UI::LegacyTemplates::Register();
    engine::ComponentRegistry::Register<TipsAnimationListener>(
        "TipsAnimationListener",
        [](TipsAnimationListener&, const nlohmann::json&, const engine::TemplateContext&) {});
    engine::ComponentRegistry::Register<CommonPictureItem>(
        "CommonPictureItem",
        [](CommonPictureItem& c, const nlohmann::json& p, const engine::TemplateContext&) {
            // The type is checked first because get<std::string> throws on a non-string value. A
            // missing or non-string viewName, such as the number 3, leaves the member as it was.
            if (p.contains("viewName") && p["viewName"].is_string()) {
                c.viewName = p["viewName"].get<std::string>();
            }
        });
}

}  // namespace Tintwork
