#pragma once
// UITheamResManager: named assets out of the interface-theme bundles, with a cache keyed by
// the name as asked.
//
// An asset's bundle is the text of its name before the first "_" ("Xmas_PicTag" lives in the
// bundle "Xmas"); the asset is the bundle entry named by the whole name (AssetBundle.h rules,
// so "Xmas_PicTag.png" serves "Xmas_PicTag" as a texture). A theme's sprite atlas is the asset
// bundle name + "_Main". On first use it answers the late sprite-atlas requests
// (SpriteAtlasRequests). Cached assets are never released. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "runtime/AssetTypes.h"
#include "runtime/Singleton.h"

namespace Game {

class UITheamResManager : public Singleton<UITheamResManager> {
public:
    template <class T>
    T* Load(const std::string& assetName) {
        return dynamic_cast<T*>(LoadObject(assetName, AssetKindOf<T>::value));
    }
    engine::Object* LoadObject(const std::string& assetName, AssetKind kind);

    SpriteAtlasAsset* GetAtlas(const std::string& atlasName);
    // The sprite from the atlas of the name's bundle; none when the name has no bundle part,
    // the atlas is missing or holds no such sprite.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& imaName);
    // The text before the first "_" (the whole name without one); empty for an empty name.
    static std::string GetAssetBundleName(const std::string& resName);

    // Answers a late atlas request: GetAtlas(tag), a log line, then action(atlas or none).
    void OnAtlasRequested(const std::string& tag,
                          const std::function<void(SpriteAtlasAsset*)>& action);

    // Forgets the cache (tests).
    void Clear() { m_AssetsDic.clear(); }

protected:
    void OnInit() override;

private:
    std::map<std::string, CachedAsset> m_AssetsDic;
};

}  // namespace Game
