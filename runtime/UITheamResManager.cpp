/*
 * Resolves an asset name to an object, first from the cache, then from the bundle named by the
 * text before the first underscore. Atlas, sprite and late-request lookups all end in LoadObject,
 * so they share that cache. A failed load stores nothing, so the next call asks for the bundle
 * again.
 */
#include "runtime/UITheamResManager.h"

#include "engine/core/Log.h"
#include "runtime/AssetBundle.h"
#include "runtime/SpriteAtlasRequests.h"
#include "runtime/UITheamAssetBundleManager.h"

namespace Game {

void UITheamResManager::OnInit() {
    // The handler captures nothing and finds the manager through Instance() at each request.
    SpriteAtlasRequests::atlasRequested().Add(
        [](const std::string& tag, const SpriteAtlasRequests::Answer& answer) {
            Instance().OnAtlasRequested(tag, answer);
        });
}

std::string UITheamResManager::GetAssetBundleName(const std::string& resName) {
    const size_t underscore = resName.find('_');
    return underscore == std::string::npos ? resName : resName.substr(0, underscore);
}

engine::Object* UITheamResManager::LoadObject(const std::string& assetName, AssetKind kind) {
    if (assetName.empty()) {
        return nullptr;
    }
    if (auto it = m_AssetsDic.find(assetName); it != m_AssetsDic.end()) {
        if (engine::Object* live = it->second.Get()) {
            return live;  // the caller's cast gives none for another type; the entry stays
        }
        // An entry whose object is gone is dropped, and the asset is loaded afresh.
        m_AssetsDic.erase(it);
    }
    const std::string bundleName = GetAssetBundleName(assetName);
    AssetBundle* bundle = UITheamAssetBundleManager::Instance().GetAndLoadAssetBundle(bundleName);
    if (bundle == nullptr) {
        return nullptr;
    }
    AssetPtr asset = bundle->LoadAsset(assetName, kind);
    if (!asset) {
        return nullptr;
    }
    // Read before the move below, after which asset may be empty.
    engine::Object* object = asset.get();
    m_AssetsDic[assetName] = CachedAsset::From(std::move(asset));
    return object;
}

SpriteAtlasAsset* UITheamResManager::GetAtlas(const std::string& atlasName) {
    if (atlasName.empty()) {
        return nullptr;
    }
    return Load<SpriteAtlasAsset>(atlasName);
}

std::shared_ptr<engine::Sprite> UITheamResManager::GetSprite(const std::string& imaName) {
    const std::string bundleName = GetAssetBundleName(imaName);
    if (bundleName.empty()) {
        return nullptr;
    }
    // For "Xmas_PicTag" this asks for "Xmas_Main", whose own prefix leads LoadObject to the bundle
    // "Xmas".
    SpriteAtlasAsset* atlas = GetAtlas(bundleName + "_Main");
    return atlas != nullptr ? atlas->GetSprite(imaName) : nullptr;
}

void UITheamResManager::OnAtlasRequested(const std::string& tag,
                                         const std::function<void(SpriteAtlasAsset*)>& action) {
    SpriteAtlasAsset* atlas = GetAtlas(tag);
    engine::Log::Info("OnAtlasRequested:" + tag + "    atlas " +
                      (atlas != nullptr ? " not Null" : " is Null"));
    // Calling an empty std::function would throw; a missing atlas still reaches the callback, as
    // null.
    if (action) {
        action(atlas);
    }
}

}  // namespace Game
