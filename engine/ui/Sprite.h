#pragma once
// Sprite: a rectangle of a texture, with a border for nine-slicing and a pivot.
// SpriteAtlas: named sprites on one texture, loaded from a JSON + PNG pair.
//
// Atlas file (UTF-8 JSON; the PNG is found relative to the JSON file's folder):
//   {
//     "texture": "Common.png",
//     "sprites": [
//       { "name": "panel", "x": 0, "y": 0, "w": 64, "h": 64,
//         "border": [16, 16, 16, 16],          // left, bottom, right, top (optional)
//         "pivot": [0.5, 0.5] }                // optional, fraction of the sprite
//     ]
//   }
// Rectangles are in pixels of the texture with the origin at its bottom-left corner (row 0
// is the bottom row, as everywhere in the host). A sprite outside the texture, a duplicate
// name, a border larger than its sprite or a bad field is left out with an error line; the
// rest of the atlas loads. A missing or undecodable file gives none with an error line.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
public:
    const std::string& name() const { return m_name; }
    // A sprite over `rect` (pixels) of `texture`; border = (left, bottom, right, top) pixels.
    static std::shared_ptr<Sprite> Create(Texture2D* texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {},
                                          std::string name = "");

    Texture2D* texture() const { return m_texture.Get(); }
    Rect rect() const { return m_rect; }
    Vector4 border() const { return m_border; }
    Vector2 pivot() const { return m_pivot; }
    // UV rectangle of the sprite in its texture (0..1).
    Rect uvRect() const;
    bool hasBorder() const {
        return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0;
    }

private:
    std::string m_name;
    WeakRef<Texture2D> m_texture;
    Rect m_rect;
    Vector4 m_border;
    Vector2 m_pivot{0.5f, 0.5f};
};

class SpriteAtlas {
public:
    // Loads an atlas JSON and its PNG; none (with an error line) when either is unusable.
    static std::unique_ptr<SpriteAtlas> Load(const std::filesystem::path& jsonFile);
    // From JSON text and an already made texture (the texture stays owned by the device).
    static std::unique_ptr<SpriteAtlas> FromJson(std::string_view json, Texture2D* texture,
                                                 std::string atlasName = "");

    ~SpriteAtlas();

    // The sprite of that name, or none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    int spriteCount() const { return static_cast<int>(m_sprites.size()); }
    Texture2D* texture() const { return m_texture.Get(); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    WeakRef<Texture2D> m_texture;
    bool m_ownsTexture = false;
    std::vector<std::string> m_order;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace engine
