#pragma once
// A named list of textures set up on a scene object; looked up by texture name.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace Game {

class TextureSet : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Texture>> textures;

    // The first texture of that name; none when there is none (or it was destroyed).
    engine::Texture* GetTexture(std::string_view textureName) const {
        for (const auto& ref : textures) {
            engine::Texture* t = ref.Get();
            if (t != nullptr && t->GetName() == textureName) {
                return t;
            }
        }
        return nullptr;
    }

    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* copy = target->AddComponent<TextureSet>();
        copy->textures = textures;
        return copy;
    }
};

}  // namespace Game
