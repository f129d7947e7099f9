#include "engine/ui/UiTemplates.h"

#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/files/Paths.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

using nlohmann::json;

template <class E>
E EnumFrom(const json& v, const std::map<std::string, E>& names, const char* what) {
    if (!v.is_string()) {
        throw std::runtime_error(std::string(what) + " must be a name");
    }
    auto it = names.find(v.get<std::string>());
    if (it == names.end()) {
        throw std::runtime_error(std::string(what) + " has no value '" + v.get<std::string>() +
                                 "'");
    }
    return it->second;
}

bool BoolFrom(const json& v, const char* what) {
    if (!v.is_boolean()) {
        throw std::runtime_error(std::string(what) + " must be true or false");
    }
    return v.get<bool>();
}

int IntFrom(const json& v, const char* what) {
    if (!v.is_number_integer()) {
        throw std::runtime_error(std::string(what) + " must be a whole number");
    }
    return v.get<int>();
}

// Atlases named by templates, loaded once from resources/UI/Atlas/<name>.json.
std::shared_ptr<Sprite> FindSprite(const std::string& atlasAndName) {
    static std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases;
    const size_t slash = atlasAndName.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == atlasAndName.size()) {
        throw std::runtime_error("sprite must be written \"atlas/name\"");
    }
    const std::string atlasName = atlasAndName.substr(0, slash);
    for (char c : atlasName) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            throw std::runtime_error("bad atlas name '" + atlasName + "'");
        }
    }
    auto it = atlases.find(atlasName);
    if (it == atlases.end() || !it->second) {
        auto atlas = SpriteAtlas::Load(Paths::PackagePath() / "UI" / "Atlas" / (atlasName + ".json"));
        if (!atlas) {
            throw std::runtime_error("atlas '" + atlasName + "' cannot be loaded");
        }
        it = atlases.insert_or_assign(atlasName, std::move(atlas)).first;
    }
    std::shared_ptr<Sprite> sprite = it->second->GetSprite(atlasAndName.substr(slash + 1));
    if (!sprite) {
        throw std::runtime_error("atlas '" + atlasName + "' has no sprite '" +
                                 atlasAndName.substr(slash + 1) + "'");
    }
    return sprite;
}

void ApplyGraphic(Graphic& g, const json& p) {
    if (p.contains("color")) {
        g.SetColor(TemplateJson::ToColor(p["color"]));
    }
    if (p.contains("raycastTarget")) {
        g.SetRaycastTarget(BoolFrom(p["raycastTarget"], "raycastTarget"));
    }
}

}  // namespace

void UiTemplates::Register() {
    ComponentRegistry::Register<RectTransform>(
        "RectTransform", [](RectTransform& rt, const json& p, const TemplateContext&) {
            if (p.contains("anchorMin")) rt.SetAnchorMin(TemplateJson::ToVector2(p["anchorMin"]));
            if (p.contains("anchorMax")) rt.SetAnchorMax(TemplateJson::ToVector2(p["anchorMax"]));
            if (p.contains("pivot")) rt.SetPivot(TemplateJson::ToVector2(p["pivot"]));
            if (p.contains("anchoredPosition")) {
                rt.SetAnchoredPosition(TemplateJson::ToVector2(p["anchoredPosition"]));
            }
            if (p.contains("sizeDelta")) rt.SetSizeDelta(TemplateJson::ToVector2(p["sizeDelta"]));
            if (p.contains("localScale")) rt.SetLocalScale(TemplateJson::ToVector3(p["localScale"]));
            if (p.contains("localEulerAngles")) {
                rt.SetLocalEulerAngles(TemplateJson::ToVector3(p["localEulerAngles"]));
            }
        });
    ComponentRegistry::Register<Canvas>(
        "Canvas", [](Canvas& c, const json& p, const TemplateContext& ctx) {
            if (p.contains("renderMode")) {
                c.SetRenderMode(EnumFrom<RenderMode>(
                    p["renderMode"],
                    {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                     {"WorldSpace", RenderMode::WorldSpace}},
                    "renderMode"));
            }
            if (p.contains("overrideSorting")) {
                c.SetOverrideSorting(BoolFrom(p["overrideSorting"], "overrideSorting"));
            }
            if (p.contains("sortingOrder")) c.SetSortingOrder(IntFrom(p["sortingOrder"], "sortingOrder"));
            if (p.contains("planeDistance")) {
                c.SetPlaneDistance(TemplateJson::ToFloat(p["planeDistance"]));
            }
            if (Camera* cam = ctx.Ref<Camera>(p, "worldCamera")) {
                c.SetWorldCamera(cam);
            }
        });
    // A copy's canvas is drawn by the copy's own camera when the camera lies in the copied tree.
    ComponentRegistry::AddReference<Canvas>(
        "Canvas", "worldCamera", [](const Canvas& c) -> Object* { return c.worldCamera(); },
        [](Canvas& c, Object* o) { c.SetWorldCamera(dynamic_cast<Camera*>(o)); });
    ComponentRegistry::Register<CanvasScaler>(
        "CanvasScaler", [](CanvasScaler& s, const json& p, const TemplateContext&) {
            if (p.contains("uiScaleMode")) {
                s.SetUiScaleMode(EnumFrom<CanvasScaler::ScaleMode>(
                    p["uiScaleMode"],
                    {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                     {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}},
                    "uiScaleMode"));
            }
            if (p.contains("referenceResolution")) {
                s.SetReferenceResolution(TemplateJson::ToVector2(p["referenceResolution"]));
            }
            if (p.contains("matchWidthOrHeight")) {
                s.SetMatchWidthOrHeight(TemplateJson::ToFloat(p["matchWidthOrHeight"]));
            }
            if (p.contains("scaleFactor")) s.SetScaleFactor(TemplateJson::ToFloat(p["scaleFactor"]));
        });
    ComponentRegistry::Register<CanvasGroup>(
        "CanvasGroup", [](CanvasGroup& g, const json& p, const TemplateContext&) {
            if (p.contains("alpha")) g.SetAlpha(TemplateJson::ToFloat(p["alpha"]));
            if (p.contains("blocksRaycasts")) {
                g.SetBlocksRaycasts(BoolFrom(p["blocksRaycasts"], "blocksRaycasts"));
            }
            if (p.contains("interactable")) g.SetInteractable(BoolFrom(p["interactable"], "interactable"));
            if (p.contains("ignoreParentGroups")) {
                g.SetIgnoreParentGroups(BoolFrom(p["ignoreParentGroups"], "ignoreParentGroups"));
            }
        });
    ComponentRegistry::Register<UIImage>(
        "Image", [](UIImage& image, const json& p, const TemplateContext&) {
            ApplyGraphic(image, p);
            if (p.contains("sprite")) {
                if (!p["sprite"].is_string()) {
                    throw std::runtime_error("sprite must be written \"atlas/name\"");
                }
                image.SetSprite(FindSprite(p["sprite"].get<std::string>()));
            }
            if (p.contains("type")) {
                image.SetType(EnumFrom<UIImage::Type>(p["type"],
                                                      {{"Simple", UIImage::Type::Simple},
                                                       {"Sliced", UIImage::Type::Sliced},
                                                       {"Filled", UIImage::Type::Filled}},
                                                      "type"));
            }
            if (p.contains("preserveAspect")) {
                image.SetPreserveAspect(BoolFrom(p["preserveAspect"], "preserveAspect"));
            }
            if (p.contains("fillCenter")) image.SetFillCenter(BoolFrom(p["fillCenter"], "fillCenter"));
            if (p.contains("fillMethod")) {
                image.SetFillMethod(EnumFrom<UIImage::FillMethod>(
                    p["fillMethod"],
                    {{"Horizontal", UIImage::FillMethod::Horizontal},
                     {"Vertical", UIImage::FillMethod::Vertical},
                     {"Radial360", UIImage::FillMethod::Radial360}},
                    "fillMethod"));
            }
            if (p.contains("fillOrigin")) image.SetFillOrigin(IntFrom(p["fillOrigin"], "fillOrigin"));
            if (p.contains("fillAmount")) image.SetFillAmount(TemplateJson::ToFloat(p["fillAmount"]));
            if (p.contains("fillClockwise")) {
                image.SetFillClockwise(BoolFrom(p["fillClockwise"], "fillClockwise"));
            }
        });
    ComponentRegistry::Register<UIRawImage>(
        "RawImage", [](UIRawImage& image, const json& p, const TemplateContext&) {
            ApplyGraphic(image, p);
            if (p.contains("uvRect")) image.SetUVRect(TemplateJson::ToRect(p["uvRect"]));
        });
}

}  // namespace engine
