#pragma once
// What the resource layer hands out, and how files become assets.
//
// An asset is a host object (engine::Object). Its kind says which files can hold it and which
// loader turns the file's bytes into it:
//
//   kind          extensions (tried in this order)          loader
//   Text          "" (no extension), .txt, .json, .bytes,   built in: TextAsset (text and bytes)
//                 .csv
//   Texture       .png, .jpg, .jpeg                         built in: engine::Texture2D
//   Template      .json                                     registered by the template layer
//   SpriteAtlas   .json                                     registered by the canvas side
//
// The same file can be read as different kinds ("UI/Prefabs/Win.json" as text or as a
// template); the kind comes from the type the caller asks for. A kind without a registered
// loader loads nothing and says so with an error line.
//
// Resource paths are relative to the package folder and pass engine::Files::IsSafeRelativePath; the
// extension of a path is the one of its last part only ("a.b/c.png" -> "a.b/c").
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Sprite;
}

namespace Game {

enum class AssetKind { Text = 0, Texture = 1, Template = 2, SpriteAtlas = 3 };
inline constexpr int kAssetKindCount = 4;

const char* AssetKindName(AssetKind kind);
// The extensions a kind is found under, in the order they are tried ("" = no extension).
const std::vector<std::string>& AssetKindExtensions(AssetKind kind);

// A packed text or binary file.
class TextAsset : public engine::Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {
        SetName(std::move(name));
    }
    std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A sprite atlas as the resource layer sees it. The canvas side supplies the real atlas
// through the SpriteAtlas loader, wrapped in a class that implements this.
class SpriteAtlasAsset : public engine::Object {
public:
    // The sprite of that name, or none.
    virtual std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const = 0;
};

// The kind that a requested type is loaded as.
template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<TextAsset> {
    static constexpr AssetKind value = AssetKind::Text;
};
template <>
struct AssetKindOf<engine::Texture2D> {
    static constexpr AssetKind value = AssetKind::Texture;
};
template <>
struct AssetKindOf<engine::GameObject> {
    static constexpr AssetKind value = AssetKind::Template;
};
template <>
struct AssetKindOf<SpriteAtlasAsset> {
    static constexpr AssetKind value = AssetKind::SpriteAtlas;
};

// One file on its way to becoming an asset.
struct AssetData {
    std::string path;       // resource path or bundle entry path, with its extension
    std::string extension;  // ".png", ..., or "" for none
    std::vector<uint8_t> bytes;
    // Reads a file relative to this one's folder, from the same place (package folder or
    // bundle); none when it is missing. Atlases and templates use it for their textures.
    // Valid during the loader call only.
    std::function<std::optional<std::vector<uint8_t>>(const std::string& relative)> readRelated;
};

// Holds a loaded asset. Assets owned by the scene or the graphics device (templates,
// textures) are held through a pointer that does not free them (AssetLoaders::Borrowed); the
// cache checks liveness through the object's life token either way.
using AssetPtr = std::shared_ptr<engine::Object>;
using AssetLoader = std::function<AssetPtr(const AssetData& data)>;

class AssetLoaders {
public:
    // Replaces the loader of a kind; an empty function removes it.
    static void Register(AssetKind kind, AssetLoader loader);
    static bool Has(AssetKind kind);
    // The asset made from the data, or none (an error line when no loader is registered or
    // the loader throws).
    static AssetPtr Make(AssetKind kind, const AssetData& data);
    // A holder for an object someone else owns.
    static AssetPtr Borrowed(engine::Object* object);
    // Back to the built-in loaders (Text, Texture) and no others.
    static void ResetToDefaults();
};

// A cached asset: strong holder plus the object's life token.
struct CachedAsset {
    AssetPtr holder;
    engine::WeakRef<engine::Object> ref;

    static CachedAsset From(AssetPtr asset) {
        CachedAsset c;
        c.ref = engine::WeakRef<engine::Object>(asset.get());
        c.holder = std::move(asset);
        return c;
    }
    engine::Object* Get() const { return ref.Get(); }
};

namespace ResourcePath {
// The extension of the last part of the path ("." included), or "".
std::string GetExtension(std::string_view path);
// The path without the extension of its last part; nothing else changes.
std::string RemoveExtension(std::string_view path);
// The last part of the path.
std::string GetFileName(std::string_view path);
// `relative` taken from the folder of `from` ("UI/a.json" + "b.png" -> "UI/b.png").
std::string Sibling(std::string_view from, std::string_view relative);
}  // namespace ResourcePath

}  // namespace Game
