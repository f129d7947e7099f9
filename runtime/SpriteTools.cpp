/*
 * Finds sprites by atlas and sprite name, and teaches the resource layer to build an atlas from
 * its JSON and texture. A lookup tries the table of weak references first and goes to
 * ResourceManager only when the entry is missing or dead. The registered loader returns a
 * LoadedAtlas, which ties the texture's life to the atlas, so RegisterAtlasLoader has to run
 * before the first lookup unless another atlas loader is in place.
 */
#include "runtime/SpriteTools.h"

#include <map>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Texture2D.h"
#include "runtime/AssetTypes.h"
#include "runtime/ResourceManager.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

// An engine atlas as the resource layer holds it; it owns the texture it was loaded with.
class LoadedAtlas : public SpriteAtlasAsset {
public:
    LoadedAtlas(std::unique_ptr<engine::SpriteAtlas> atlas, engine::Texture2D* texture)
        : m_atlas(std::move(atlas)), m_texture(texture) {
        SetName(m_atlas->name());
    }
    // The texture goes at the end of the frame: the atlas may be released while the scene
    // itself is being torn down.
    ~LoadedAtlas() override {
        // The engine atlas was built on this texture, so it goes first.
        m_atlas.reset();
        if (engine::Texture2D* t = m_texture.Get()) {
            engine::Destroy(t);
        }
    }
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const override {
        return m_atlas->GetSprite(name);
    }

private:
    std::unique_ptr<engine::SpriteAtlas> m_atlas;
    engine::WeakRef<engine::Texture2D> m_texture;
};

// Weak references, so the table does not keep an atlas alive.
std::map<std::string, engine::WeakRef<SpriteAtlasAsset>>& Atlases() {
    static std::map<std::string, engine::WeakRef<SpriteAtlasAsset>> atlases;
    return atlases;
}

}  // namespace

std::shared_ptr<engine::Sprite> SpriteTools::GetSprite(const std::string& spriteName) {
    if (spriteName.empty()) {
        return nullptr;
    }
    return LoadSprite(kMainAtlas, spriteName);
}

std::shared_ptr<engine::Sprite> SpriteTools::LoadSprite(const std::string& atlasName,
                                                        const std::string& spriteName) {
    auto& atlases = Atlases();
    SpriteAtlasAsset* atlas = nullptr;
    if (auto it = atlases.find(atlasName); it != atlases.end()) {
        atlas = it->second.Get();
        if (atlas == nullptr) {
            atlases.erase(it);
        }
    }
    if (atlas == nullptr) {
        ResourceManager* resources = ResourceManager::Instance();
        // For the main atlas this asks for "UI/Atlas/ui_main".
        atlas = resources != nullptr
                    ? resources->Load<SpriteAtlasAsset>(std::string(kAtlasFolder) + atlasName)
                    : nullptr;
        if (atlas == nullptr) {
            return nullptr;
        }
        // Only a successful load is stored, so a failed one is tried again at the next request.
        atlases[atlasName] = engine::WeakRef<SpriteAtlasAsset>(atlas);
    }
    return atlas->GetSprite(spriteName);
}

void SpriteTools::RegisterAtlasLoader() {
    // The first registration wins, which also makes repeated calls harmless.
    if (AssetLoaders::Has(AssetKind::SpriteAtlas)) {
        return;
    }
    AssetLoaders::Register(AssetKind::SpriteAtlas, [](const AssetData& data) -> AssetPtr {
        const std::string json(data.bytes.begin(), data.bytes.end());
        // With exceptions turned off, malformed JSON gives a discarded value that is not an
        // object, so it ends in the same error as a missing texture name.
        nlohmann::json head = nlohmann::json::parse(json, nullptr, false);
        const std::string textureFile =
            head.is_object() && head.contains("texture") && head["texture"].is_string()
                ? head["texture"].get<std::string>()
                : std::string();
        if (textureFile.empty() || !engine::Files::IsSafeRelativePath(textureFile) ||
            !data.readRelated) {
            engine::Log::Error("SpriteTools: atlas '" + data.path + "' names no usable texture");
            return nullptr;
        }
        const auto png = data.readRelated(textureFile);
        if (!png) {
            engine::Log::Error("SpriteTools: atlas '" + data.path + "': texture '" + textureFile +
                               "' is missing");
            return nullptr;
        }
        engine::Texture2D* texture = engine::Texture2D::Create(1, 1);
        if (texture == nullptr || !texture->LoadImage(*png)) {
            engine::Log::Error("SpriteTools: atlas '" + data.path + "': texture '" + textureFile +
                               "' cannot be decoded");
            // Until LoadedAtlas takes the texture over, nothing else here owns it, so each failure
            // path after its creation has to destroy it.
            if (texture != nullptr) {
                engine::DestroyImmediate(texture);
            }
            return nullptr;
        }
        auto atlas = engine::SpriteAtlas::FromJson(
            json, texture, ResourcePath::GetFileName(ResourcePath::RemoveExtension(data.path)));
        if (!atlas) {
            engine::DestroyImmediate(texture);
            return nullptr;
        }
        return std::make_shared<LoadedAtlas>(std::move(atlas), texture);
    });
}

void SpriteTools::ClearAtlases() {
    // Drops only the weak references: no atlas or texture is destroyed here, and the next lookup
    // asks ResourceManager again.
    Atlases().clear();
}

}  // namespace Game
