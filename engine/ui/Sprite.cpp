/*
 * Cuts named rectangles out of one texture and checks each before it is admitted. Load reads the
 * JSON and the image, then passes the text and the texture to FromJson, which does the sprite
 * checks and can also be used alone. Ownership differs between the two: an atlas from Load
 * destroys its texture, one from FromJson leaves it to the caller. Sprites refer to the texture
 * weakly and do not keep it alive.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, Vector4 border,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    s->m_texture = WeakRef<Texture2D>(texture);
    s->m_rect = rect;
    s->m_pivot = pivot;
    s->m_border = border;
    s->m_name = std::move(name);
    return s;
}

Rect Sprite::uvRect() const {
    const Texture2D* t = texture();
    // Without a usable texture the whole 0..1 square is returned, which also avoids dividing by
    // zero. Otherwise a sprite at x = 128, 64 wide, on a 256-pixel texture gets u = 0.5 and width
    // 0.25.
    if (!t || t->width() <= 0 || t->height() <= 0) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

SpriteAtlas::~SpriteAtlas() {
    if (m_ownsTexture) {
        // The texture may already have been destroyed elsewhere, so the weak reference is asked
        // first.
        if (Texture2D* t = m_texture.Get()) {
            Destroy(t);
        }
    }
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& jsonFile) {
    auto text = Files::ReadText(jsonFile);
    if (!text) {
        Log::Error("SpriteAtlas: Load(): cannot read '" + jsonFile.string() + "'");
        return nullptr;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
        Log::Error("SpriteAtlas: Load(): '" + jsonFile.string() +
                   "' is not an atlas (JSON object with a \"texture\" name)");
        return nullptr;
    }
    const std::string texName = j["texture"].get<std::string>();
    const std::filesystem::path texPath = jsonFile.parent_path() / texName;
    // Tested before the image is read. An absolute name would replace the folder when joined to
    // it, and any name containing two dots in a row is refused, even inside a file name.
    if (texName.find("..") != std::string::npos || std::filesystem::path(texName).is_absolute()) {
        Log::Error("SpriteAtlas: Load(): texture name '" + texName +
                   "' must stay inside the atlas folder");
        return nullptr;
    }
    auto bytes = Files::ReadAll(texPath);
    if (!bytes) {
        Log::Error("SpriteAtlas: Load(): cannot read '" + texPath.string() + "'");
        return nullptr;
    }
    // The 1x1 size is only a start. LoadImage has to run before FromJson, which checks the sprites
    // against the texture's width and height.
    Texture2D* tex =
        Texture2D::Create(1, 1, TextureFormat::RGBA32, false, jsonFile.stem().string());
    if (!tex || !tex->LoadImage(*bytes)) {
        Log::Error("SpriteAtlas: Load(): '" + texPath.string() + "' is not an image");
        if (tex) {
            DestroyImmediate(tex);
        }
        return nullptr;
    }
    auto atlas = FromJson(*text, tex, jsonFile.stem().string());
    if (!atlas) {
        // No atlas owns the texture yet, so it has to be destroyed here.
        DestroyImmediate(tex);
        return nullptr;
    }
    atlas->m_ownsTexture = true;
    return atlas;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string_view json, Texture2D* texture,
                                                   std::string atlasName) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("SpriteAtlas: '" + atlasName + "': the atlas text is not a JSON object");
        return nullptr;
    }
    if (!texture) {
        Log::Error("SpriteAtlas: '" + atlasName + "': no texture");
        return nullptr;
    }
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->m_name = std::move(atlasName);
    atlas->m_texture = WeakRef<Texture2D>(texture);
    // A missing list gives an empty atlas, and so does a value that is not a list, though that one
    // is logged; neither makes the load fail.
    const auto sprites = j.value("sprites", nlohmann::json::array());
    if (!sprites.is_array()) {
        Log::Error("SpriteAtlas: '" + atlas->m_name + "': \"sprites\" is not a list");
        return atlas;
    }
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    for (const auto& s : sprites) {
        auto num = [&](const char* key, float fallback, bool* ok) {
            // An absent field takes the fallback and leaves ok alone; only a wrong type clears it.
            // The test must come before s[key], because a const JSON object may not be indexed
            // with a missing key.
            if (!s.contains(key)) {
                return fallback;
            }
            if (!s[key].is_number()) {
                *ok = false;
                return fallback;
            }
            return s[key].get<float>();
        };
        // Reads exactly n numbers. On failure it returns the full fallback, never a partial list,
        // so the fixed indexes used below stay in range.
        auto pair = [&](const char* key, int n, std::vector<float> fallback, bool* ok) {
            if (!s.contains(key)) {
                return fallback;
            }
            const auto& a = s[key];
            if (!a.is_array() || static_cast<int>(a.size()) != n) {
                *ok = false;
                return fallback;
            }
            std::vector<float> out;
            for (const auto& v : a) {
                if (!v.is_number()) {
                    *ok = false;
                    return fallback;
                }
                out.push_back(v.get<float>());
            }
            return out;
        };
        bool ok = s.is_object() && s.contains("name") && s["name"].is_string();
        const std::string name = ok ? s["name"].get<std::string>() : std::string();
        if (!ok) {
            Log::Error("SpriteAtlas: '" + atlas->m_name + "': a sprite without a name is left out");
            continue;
        }
        // A missing x or y means 0, while a missing w or h becomes -1 and is rejected by the size
        // test below.
        Rect r{num("x", 0, &ok), num("y", 0, &ok), num("w", -1, &ok), num("h", -1, &ok)};
        auto border = pair("border", 4, {0, 0, 0, 0}, &ok);
        auto pivot = pair("pivot", 2, {0.5f, 0.5f}, &ok);
        std::string why;
        if (!ok) {
            // Types are judged first, since a failed read has left fallbacks in the fields.
            // Touching the edge is allowed: on a 256-pixel texture x = 192 with w = 64 fits, x =
            // 200 does not.
            why = "a field has the wrong type";
        } else if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > tw ||
                   r.yMax() > th) {
            why = "its rectangle is outside the texture";
        } else if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 ||
                   border[0] + border[2] > r.width || border[1] + border[3] > r.height) {
            why = "its border is larger than the sprite";
        } else if (atlas->m_sprites.count(name)) {
            // The first accepted sprite keeps the name; one rejected earlier does not reserve it.
            why = "the name is used twice";
        }
        if (!why.empty()) {
            Log::Error("SpriteAtlas: '" + atlas->m_name + "': sprite '" + name +
                       "' is left out: " + why);
            continue;
        }
        atlas->m_sprites[name] = Sprite::Create(texture, r, {pivot[0], pivot[1]},
                                                {border[0], border[1], border[2], border[3]}, name);
        // The map has no order of its own, so this list keeps the file's order. Both are filled
        // together and hold the same names.
        atlas->m_order.push_back(name);
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = m_sprites.find(std::string(name));
    return it == m_sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    return m_order;
}

}  // namespace engine
