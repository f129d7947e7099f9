#pragma once
// An analysed picture's texture (IPaintTexture) that stands for an engine texture, so the
// painting engine can bind it to materials. The texture layer's cache entries implement
// IEngineTextureSource as well; EnginePaintTexture is the owned kind: it destroys its texture
// when it is given back.

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "PaintTexture.h"

namespace Tintwork {

class IEngineTextureSource {
public:
    virtual ~IEngineTextureSource() = default;
    // The engine texture, or none once it is gone.
    virtual engine::Texture* GetEngineTexture() const = 0;
};

// The engine texture behind an analysed picture's texture; none when it has none.
engine::Texture* EngineTextureOf(const IPaintTexture* texture);
inline engine::Texture* EngineTextureOf(const std::shared_ptr<IPaintTexture>& texture) {
    return EngineTextureOf(texture.get());
}

class EnginePaintTexture final : public IPaintTexture, public IEngineTextureSource {
public:
    // owned: the texture is destroyed on Release; otherwise it is only forgotten.
    EnginePaintTexture(engine::Texture* texture, bool owned) : m_texture(texture), m_owned(owned) {}
    ~EnginePaintTexture() override;

    void Release(bool instant) override;
    engine::Texture* GetEngineTexture() const override { return m_texture.Get(); }

private:
    engine::WeakRef<engine::Texture> m_texture;
    bool m_owned;
};

}  // namespace Tintwork
