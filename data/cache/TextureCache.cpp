/*
 * Counts the holders of one texture and times its release: the last Release starts a countdown,
 * and a later Tick turns the expired countdown into a flag. Retain undoes both. Tick never
 * destroys the texture; that takes a separate call to Destroy.
 */
#include "TextureCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

TextureCache::TextureCache(engine::Texture2D* texture, std::string picNameID, PicTextureType type)
    : m_Texture(texture), m_PicNameID(std::move(picNameID)), m_PicTextureType(type) {}

void TextureCache::Retain() {
    m_CheckRelease = false;
    m_ReleaseFlag = false;
    ++m_ReferenceCount;
}

void TextureCache::Release() {
    if (m_ReferenceCount > 0) {
        --m_ReferenceCount;
    }
    if (m_ReferenceCount == 0 && !m_CheckRelease) {
        m_CheckRelease = true;
        m_StartCheckTime = engine::Time::time();
    }
}

void TextureCache::SetProtectedTime(float seconds) {
    m_ProtectedTime = seconds;
    m_ProtectedStartTime = engine::Time::time();
}

float TextureCache::ReleaseDelayFor(PicTextureType type) {
    switch (type) {
        case PicTextureType::NoPaint_Middle:
            return 1.0f;
        case PicTextureType::NoPaint_High:
        case PicTextureType::Paint_High:
            return 0.5f;
        default:
            return 1.5f;
    }
}

float TextureCache::GetTimeCheckForRelease() const {
    return ReleaseDelayFor(m_PicTextureType);
}

void TextureCache::Tick(bool force) {
    if (m_ReleaseFlag) {
        return;
    }
    const double now = engine::Time::time();
    // Protection of 5 s set at time 10 holds until 15. The initial -1 protects nothing, since
    // elapsed time is not negative.
    if (!force && m_ProtectedTime > now - m_ProtectedStartTime) {
        return;
    }
    // No countdown means the entry is held or was never released, so even force leaves it alone.
    if (!m_CheckRelease) {
        return;
    }
    // Strictly longer: a NoPaint_High entry released at 10 is flagged by the first tick after
    // 10.5.
    if (!force && !(now - m_StartCheckTime > GetTimeCheckForRelease())) {
        return;
    }
    m_ReleaseFlag = true;
}

void TextureCache::Destroy(bool immediate) {
    if (engine::Texture2D* texture = m_Texture.Get()) {
        if (immediate) {
            engine::DestroyImmediate(texture);
        } else {
            engine::Destroy(texture);
        }
    }
    m_Texture.Reset();
}

}  // namespace Tintwork
