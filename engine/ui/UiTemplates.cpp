#include "engine/ui/UiTemplates.h"

#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/files/Paths.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {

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
        auto atlas =
            SpriteAtlas::Load(Paths::PackagePath() / "UI" / "Atlas" / (atlasName + ".json"));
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

}  // namespace

std::shared_ptr<Sprite> UiTemplates::ReadSprite(const nlohmann::json& value) {
    if (!value.is_string()) {
        throw std::runtime_error("sprite must be written \"atlas/name\"");
    }
    return FindSprite(value.get<std::string>());
}

void UiTemplates::Register() {
    // A template that leaves anchoredPosition out means (0, 0), placed against the final
    // anchors and pivot: a fresh rectangle otherwise keeps the spot of its plain transform,
    // which under a parent whose pivot is off centre is not the anchors' reference.
    ComponentRegistry::Register<RectTransform>(
        "RectTransform",
        [](RectTransform& rt, const nlohmann::json& p, const TemplateContext& ctx) {
            RectTransform::Fields().Apply(rt, p, ctx);
            if (!p.contains("anchoredPosition")) {
                rt.SetAnchoredPosition({0, 0});
            }
        });
    Canvas::Fields().Register("Canvas");
    CanvasScaler::Fields().Register("CanvasScaler");
    CanvasGroup::Fields().Register("CanvasGroup");
    UIImage::Fields().Register("Image");
    UIRawImage::Fields().Register("RawImage");
    UIText::Fields().Register("Text");
    // Clips its children to its rectangle; it has no settings.
    ComponentRegistry::Register<RectMask2D>(
        "RectMask2D", [](RectMask2D&, const nlohmann::json&, const TemplateContext&) {});
}

}  // namespace engine
