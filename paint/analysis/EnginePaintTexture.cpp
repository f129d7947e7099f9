/*
 * Finds the engine texture behind a paint texture and releases it according to ownership.
 */
#include "EnginePaintTexture.h"

#include "engine/core/GameObject.h"

namespace Tintwork {

engine::Texture* EngineTextureOf(const IPaintTexture* texture) {
    // The cast gives null for a null argument and for a texture without an engine source alike.
    const auto* source = dynamic_cast<const IEngineTextureSource*>(texture);
    return source != nullptr ? source->GetEngineTexture() : nullptr;
}

EnginePaintTexture::~EnginePaintTexture() {
    Release(true);
}

void EnginePaintTexture::Release(bool instant) {
    engine::Texture* texture = m_texture.Get();
    // A texture that is not owned is only let go, never destroyed.
    if (texture != nullptr && m_owned) {
        if (instant) {
            engine::DestroyImmediate(texture);
        } else {
            engine::Destroy(texture);
        }
    }
    // Forgetting the handle makes a later Release, such as the destructor's, find nothing to
    // destroy.
    m_texture.Reset();
}

}  // namespace Tintwork
