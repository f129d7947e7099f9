#pragma once
// One cached picture texture (picture id + kind) with its holders' reference count.
//
// When the last holder releases it a countdown starts; the cache manager's tick releases the
// entry once the kind's delay has passed (and any protection has run out), so a texture that is
// shown again soon is retained again instead of being loaded twice. Times are game time.
#include <string>

#include "PicTextureType.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

// What a holder of a cached texture sees. Every holder releases exactly once what it was
// handed.
class ITextureCache {
public:
    virtual ~ITextureCache() = default;
    virtual const std::string& GetPicNameID() const = 0;
    virtual PicTextureType GetPicTextureType() const = 0;
    virtual engine::Texture2D* GetTexture() const = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

class TextureCache : public ITextureCache {
public:
    TextureCache(engine::Texture2D* texture, std::string picNameID, PicTextureType type);
    ~TextureCache() override = default;

    const std::string& GetPicNameID() const override { return m_PicNameID; }
    PicTextureType GetPicTextureType() const override { return m_PicTextureType; }
    // None once the texture was destroyed, here or elsewhere.
    engine::Texture2D* GetTexture() const override { return m_Texture.Get(); }

    // Cancels the countdown and the release flag, adds one reference.
    void Retain() override;
    // Drops one reference if there is any; at 0 with no countdown running, starts one.
    void Release() override;

    // Not released before `seconds` have passed from now.
    void SetProtectedTime(float seconds);
    // Sets the release flag when the countdown has run out (force: at once, ignoring the
    // protection and the delay). Nothing once the flag is set.
    void Tick(bool force);
    // The kind's release delay in seconds.
    float GetTimeCheckForRelease() const;
    static float ReleaseDelayFor(PicTextureType type);
    // Destroys the texture (now, or at the end of the frame) and forgets it.
    void Destroy(bool immediate);

    int referenceCount() const { return m_ReferenceCount; }
    bool releaseFlag() const { return m_ReleaseFlag; }
    bool checkRelease() const { return m_CheckRelease; }

private:
    engine::WeakRef<engine::Texture2D> m_Texture;
    std::string m_PicNameID;
    PicTextureType m_PicTextureType;
    int m_ReferenceCount = 0;
    bool m_CheckRelease = false;
    double m_StartCheckTime = 0;
    float m_ProtectedTime = -1;
    double m_ProtectedStartTime = 0;
    bool m_ReleaseFlag = false;
};

}  // namespace Tintwork
