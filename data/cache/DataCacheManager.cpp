/*
 * Looks up, adds and retires reference-counted entries in two maps, textures by id and kind and
 * picture data by id. A texture that leaves its map through replacement or removal goes on
 * m_RemovedTexCacheList, so its holders can go on using it until the count drops. Three endless
 * jobs started in OnInit do the timed clean-up on the same containers as the public calls. Those
 * calls may change a container while a job is suspended, so no iterator is kept across a yield.
 */
#include "DataCacheManager.h"

#include <algorithm>

#include "runtime/CSObjectPool.h"

namespace Tintwork {

void DataCacheManager::OnInit() {
    gameObject()->SetPersistent(true);
    StartJob(TextureTickJob());
    StartJob(DestroyPassJob());
    StartJob(ImageDataTickJob());
}

void DataCacheManager::OnDestroy() {
    SceneSingleton<DataCacheManager>::OnDestroy();
    // Reference counts are ignored here: textures still in use and those waiting on the removal
    // list are destroyed alike.
    for (auto& [id, byType] : m_TexCacheDic) {
        for (auto& [type, entry] : byType) {
            entry->Destroy(true);
        }
    }
    for (auto& entry : m_RemovedTexCacheList) {
        entry->Destroy(true);
    }
    m_TexCacheDic.clear();
    m_RemovedTexCacheList.clear();
    m_ImageDataCacheDic.clear();
}

DataCacheManager::TexturePtr DataCacheManager::GetTextureCache(const std::string& picNameID,
                                                               PicTextureType type) const {
    if (picNameID.empty()) {
        return nullptr;
    }
    const auto pic = m_TexCacheDic.find(picNameID);
    if (pic == m_TexCacheDic.end()) {
        return nullptr;
    }
    const auto it = pic->second.find(type);
    return it == pic->second.end() ? nullptr : it->second;
}

DataCacheManager::TexturePtr DataCacheManager::CacheTexture(const std::string& picNameID,
                                                            PicTextureType type,
                                                            engine::Texture2D* texture,
                                                            bool replace) {
    if (picNameID.empty() || texture == nullptr) {
        return nullptr;
    }
    auto& byType = m_TexCacheDic[picNameID];
    if (const auto it = byType.find(type); it != byType.end()) {
        // Replacing a texture with itself keeps the entry and its count. Retiring it would let the
        // destroy pass destroy a texture that the new entry still shows.
        if (!replace || it->second->GetTexture() == texture) {
            return it->second;
        }
        m_RemovedTexCacheList.push_back(it->second);
        byType.erase(it);
    }
    auto entry = std::make_shared<TextureCache>(texture, picNameID, type);
    byType[type] = entry;
    return entry;
}

void DataCacheManager::ReleaseTexture(const std::string& picNameID, PicTextureType type,
                                      bool instant) {
    if (TexturePtr entry = GetTextureCache(picNameID, type)) {
        entry->Release();
        // The forced tick covers the whole cache, not just this entry, so other released textures
        // can go in the same call.
        if (instant) {
            TickAllTextures(true);
        }
    }
}

void DataCacheManager::TickAllTextures(bool force) {
    // Released entries are noted first and erased in a second loop, because erasing from a map
    // inside its own range-for would invalidate the iterator in use. The inner map stays under its
    // id even when it ends up empty.
    std::vector<TexCacheDestroyInfo> released;
    for (auto& [id, byType] : m_TexCacheDic) {
        for (auto& [type, entry] : byType) {
            entry->Tick(force);
            if (entry->releaseFlag()) {
                released.push_back({id, type});
            }
        }
    }
    for (const auto& info : released) {
        auto& byType = m_TexCacheDic[info.picNameID];
        const auto it = byType.find(info.type);
        if (it == byType.end()) {
            continue;
        }
        it->second->Destroy(force);
        byType.erase(it);
    }
}

void DataCacheManager::ReleaseAllUnusedTextures() {
    TickAllTextures(true);
    for (auto it = m_RemovedTexCacheList.begin(); it != m_RemovedTexCacheList.end();) {
        // Entries still held stay listed for a later pass. erase gives the next position, so the
        // iterator is advanced only in the other branch.
        if ((*it)->referenceCount() <= 0) {
            (*it)->Destroy(true);
            it = m_RemovedTexCacheList.erase(it);
        } else {
            ++it;
        }
    }
}

// Retires every kind of the picture whatever its count. From here on lookups give null and
// CacheTexture starts a new entry, while present holders keep theirs.
void DataCacheManager::RemoveTextureCache(const std::string& picNameID) {
    const auto pic = m_TexCacheDic.find(picNameID);
    if (pic == m_TexCacheDic.end()) {
        return;
    }
    for (auto& [type, entry] : pic->second) {
        m_RemovedTexCacheList.push_back(entry);
    }
    m_TexCacheDic.erase(pic);
}

DataCacheManager::ImageDataPtr DataCacheManager::GetImageDataCache(
    const std::string& picNameID) const {
    const auto it = m_ImageDataCacheDic.find(picNameID);
    return it == m_ImageDataCacheDic.end() ? nullptr : it->second;
}

DataCacheManager::ImageDataPtr DataCacheManager::CacheImageData(
    const std::string& picNameID, std::shared_ptr<ImageData> imageData, bool replace) {
    if (picNameID.empty() || !imageData) {
        return nullptr;
    }
    if (const auto it = m_ImageDataCacheDic.find(picNameID); it != m_ImageDataCacheDic.end()) {
        if (!replace || it->second->GetImageData() == imageData) {
            return it->second;
        }
        // Unlike a replaced texture, the old entry is destroyed at once and does not wait on a
        // list.
        it->second->Destroy();
        m_ImageDataCacheDic.erase(it);
    }
    auto entry = std::make_shared<ImageDataCache>(std::move(imageData), picNameID);
    m_ImageDataCacheDic[picNameID] = entry;
    return entry;
}

void DataCacheManager::ReleaseImageData(const std::string& picNameID) {
    if (ImageDataPtr entry = GetImageDataCache(picNameID)) {
        entry->Release();
    }
}

void DataCacheManager::ReleaseAllImageDatas() {
    for (auto& [id, entry] : m_ImageDataCacheDic) {
        entry->ForceMarkRelease();
        entry->Destroy();
    }
    m_ImageDataCacheDic.clear();
}

engine::Routine DataCacheManager::TextureTickJob() {
    for (;;) {
        co_yield engine::WaitForSeconds{kTextureTickInterval};
        TickAllTextures(false);
    }
}

engine::Routine DataCacheManager::DestroyPassJob() {
    for (;;) {
        co_yield engine::WaitForSeconds{kDestroyPassInterval};
        if (m_RemovedTexCacheList.empty()) {
            continue;
        }
        std::vector<TexturePtr>* work = Game::ListPool<TexturePtr>::Pop();
        // Runs from the back so that erasing index i does not shift indices still to be visited.
        // With counts 0, 1, 0 it takes index 2, keeps 1, then takes 0.
        for (size_t i = m_RemovedTexCacheList.size(); i-- > 0;) {
            if (m_RemovedTexCacheList[i]->referenceCount() <= 0) {
                work->push_back(m_RemovedTexCacheList[i]);
                m_RemovedTexCacheList.erase(m_RemovedTexCacheList.begin() +
                                            static_cast<std::ptrdiff_t>(i));
            }
        }
        // These entries are already off the removal list, so a ReleaseAllUnusedTextures call
        // between two frames cannot destroy them a second time.
        for (const TexturePtr& entry : *work) {
            entry->Destroy(false);
            co_yield nullptr;
        }
        Game::ListPool<TexturePtr>::Push(work);
    }
}

engine::Routine DataCacheManager::ImageDataTickJob() {
    for (;;) {
        co_yield engine::WaitForSeconds{kImageDataTickInterval};
        // The pass spreads over as many frames as there are entries, and the map may change
        // meanwhile; the snapshot's shared pointers keep each entry alive until its turn.
        std::vector<ImageDataPtr>* snapshot = Game::ListPool<ImageDataPtr>::Pop();
        for (const auto& [id, entry] : m_ImageDataCacheDic) {
            snapshot->push_back(entry);
        }
        for (const ImageDataPtr& entry : *snapshot) {
            entry->Tick();
            if (entry->releaseFlag()) {
                const auto it = m_ImageDataCacheDic.find(entry->GetPicNameID());
                // The id may have been given a new entry since the snapshot; only the very entry
                // that was ticked may be erased.
                if (it != m_ImageDataCacheDic.end() && it->second == entry) {
                    m_ImageDataCacheDic.erase(it);
                }
                entry->Destroy();
            }
            co_yield nullptr;
        }
        Game::ListPool<ImageDataPtr>::Push(snapshot);
    }
}

}  // namespace Tintwork
