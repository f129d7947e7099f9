/*
 * Turns the bytes of a file into an asset through a table with one loader slot per kind, and does
 * the path arithmetic that goes with it. Make picks the slot, runs its loader and turns a missing
 * loader or an exception into an error line and a null result. The template and sprite atlas slots
 * start empty, so Register has to fill them before Make can serve those kinds. The table is one
 * static shared by all callers, without a lock.
 */
#include "runtime/AssetTypes.h"

#include "engine/core/Log.h"
#include "runtime/Format.h"

#include <array>
#include <exception>

namespace Game {

namespace {

AssetPtr LoadText(const AssetData& data) {
    return std::make_shared<TextAsset>(
        ResourcePath::RemoveExtension(ResourcePath::GetFileName(data.path)), data.bytes);
}

AssetPtr LoadTexture(const AssetData& data) {
    const std::string name = ResourcePath::RemoveExtension(ResourcePath::GetFileName(data.path));
    engine::Texture2D* texture =
        engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false, name);
    if (texture == nullptr) {
        return nullptr;
    }
    if (!texture->LoadImage(data.bytes)) {
        engine::Log::Error(
            Format("ResourceManager: \"{0}\" is not a PNG or JPEG image", data.path));
        // No holder exists yet at this point, so the texture has to be destroyed here or it would
        // be left behind.
        engine::DestroyImmediate(texture);
        return nullptr;
    }
    return AssetLoaders::Borrowed(texture);
}

std::array<AssetLoader, kAssetKindCount>& Table() {
    // The slots follow the numeric order of AssetKind, because the kind is cast straight to the
    // index. Being a local static, the table is built on first use, so a Register call during
    // static initialisation finds it ready.
    static std::array<AssetLoader, kAssetKindCount> table{LoadText, LoadTexture, nullptr, nullptr};
    return table;
}

}  // namespace

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return "text";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Template:
            return "template";
        case AssetKind::SpriteAtlas:
            return "sprite atlas";
    }
    // Reached only for a value outside the enum.
    return "asset";
}

const std::vector<std::string>& AssetKindExtensions(AssetKind kind) {
    static const std::vector<std::string> text{"", ".txt", ".json", ".bytes", ".csv"};
    static const std::vector<std::string> texture{".png", ".jpg", ".jpeg"};
    static const std::vector<std::string> json{".json"};
    switch (kind) {
        case AssetKind::Text:
            return text;
        case AssetKind::Texture:
            return texture;
        case AssetKind::Template:
        case AssetKind::SpriteAtlas:
            return json;
    }
    return json;
}

void AssetLoaders::Register(AssetKind kind, AssetLoader loader) {
    Table()[static_cast<size_t>(kind)] = std::move(loader);
}

bool AssetLoaders::Has(AssetKind kind) {
    return static_cast<bool>(Table()[static_cast<size_t>(kind)]);
}

AssetPtr AssetLoaders::Make(AssetKind kind, const AssetData& data) {
    const AssetLoader& loader = Table()[static_cast<size_t>(kind)];
    if (!loader) {
        engine::Log::Error(
            Format("ResourceManager: no loader for {0} assets is registered; cannot load \"{1}\"",
                   AssetKindName(kind), data.path));
        return nullptr;
    }
    // Exceptions from a loader end here; both handlers log and fall through to the null return.
    try {
        return loader(data);
    } catch (const std::exception& e) {
        engine::Log::Error(
            Format("ResourceManager: loading \"{0}\" failed: {1}", data.path, e.what()));
    } catch (...) {
        engine::Log::Error(Format("ResourceManager: loading \"{0}\" failed", data.path));
    }
    return nullptr;
}

AssetPtr AssetLoaders::Borrowed(engine::Object* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // The empty deleter means that dropping the last holder leaves the object alive.
    return AssetPtr(object, [](engine::Object*) {});
}

void AssetLoaders::ResetToDefaults() {
    Table() = {LoadText, LoadTexture, nullptr, nullptr};
}

namespace ResourcePath {

std::string GetFileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetExtension(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    // The search covers the whole path, so the dot may belong to a folder: in "a.b/c" it is at 1
    // while the last part starts at 4, and the comparison with start rejects it.
    const size_t dot = path.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string_view::npos || dot <= start) {
        return {};
    }
    return std::string(path.substr(dot));
}

std::string RemoveExtension(std::string_view path) {
    const std::string ext = GetExtension(path);
    // "UI/a.json" has 9 characters and its extension 5, which leaves "UI/a".
    return std::string(path.substr(0, path.size() - ext.size()));
}

std::string Sibling(std::string_view from, std::string_view relative) {
    const size_t slash = from.find_last_of('/');
    if (slash == std::string_view::npos) {
        return std::string(relative);
    }
    // The slash is kept and the rest appended as given; ".." parts are not resolved.
    return std::string(from.substr(0, slash + 1)) + std::string(relative);
}

}  // namespace ResourcePath

}  // namespace Game
