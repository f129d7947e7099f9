#pragma once
// The reference-counted caches of picture textures (per picture id and kind) and of parsed
// picture data files (per picture id).
//
// Textures: a holder retains what it was handed and releases it once. An entry whose count
// reached 0 is released after its kind's delay (TextureCache) by the texture tick, every
// 0.5 s of game time, and destroyed at the end of that frame. Entries replaced in the cache or
// removed with their picture wait on a removal list; every 0.6 s the ones nobody holds any
// more are destroyed, one per frame. Picture data: checked every 1.3 s, one entry per frame;
// in practice it leaves the cache only through ReleaseAllImageDatas. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImageDataCache.h"
#include "TextureCache.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

struct TexCacheDestroyInfo {
    std::string picNameID;
    PicTextureType type = PicTextureType::NoPaint_Low;
};

class DataCacheManager : public Game::SceneSingleton<DataCacheManager> {
public:
    using TexturePtr = std::shared_ptr<TextureCache>;
    using ImageDataPtr = std::shared_ptr<ImageDataCache>;

    static constexpr float kTextureTickInterval = 0.5f;
    static constexpr float kImageDataTickInterval = 1.3f;
    static constexpr float kDestroyPassInterval = 0.6f;

    TexturePtr GetTextureCache(const std::string& picNameID, PicTextureType type) const;
    // The entry of (id, type): an existing one unless replace is set and it holds another
    // texture, in which case it moves to the removal list. A new entry has no reference.
    TexturePtr CacheTexture(const std::string& picNameID, PicTextureType type,
                            engine::Texture2D* texture, bool replace);
    void ReleaseTexture(const std::string& picNameID, PicTextureType type, bool instant);
    void ReleaseAllUnusedTextures();
    void RemoveTextureCache(const std::string& picNameID);

    ImageDataPtr GetImageDataCache(const std::string& picNameID) const;
    ImageDataPtr CacheImageData(const std::string& picNameID, std::shared_ptr<ImageData> imageData,
                                bool replace);
    void ReleaseImageData(const std::string& picNameID);
    void ReleaseAllImageDatas();

    // Inspection.
    const std::vector<TexturePtr>& removedTextures() const { return m_RemovedTexCacheList; }
    size_t imageDataCount() const { return m_ImageDataCacheDic.size(); }

    // One pass of the texture tick (the 0.5 s job runs it unforced).
    void TickAllTextures(bool force);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    engine::Routine TextureTickJob();
    engine::Routine DestroyPassJob();
    engine::Routine ImageDataTickJob();

    std::map<std::string, std::map<PicTextureType, TexturePtr>> m_TexCacheDic;
    std::map<std::string, ImageDataPtr> m_ImageDataCacheDic;
    std::vector<TexturePtr> m_RemovedTexCacheList;
};

}  // namespace Tintwork
