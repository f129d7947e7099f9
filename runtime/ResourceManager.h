#pragma once
// ResourceManager: packed assets by resource path, through one cache keyed by the path the
// caller asked for.
//
// A load asks the loaded resource bundles first (when the bundle map names a bundle for the
// path and that bundle is loaded) and the package folder second. In the package folder a
// path is found as a file: the path's own extension (when it is one of the kind's) first,
// then the kind's extensions in order (see AssetTypes.h). The extension is removed only from
// the end of the path, so "a.b/c.png" looks for "a.b/c" + extension. Unsafe paths (absolute,
// "..", backslashes) find nothing.
//
// Asynchronous loads read the file on a worker thread and make the asset on the main thread
// in a later frame. Every caller of LoadAsync is answered exactly once: with the asset, or
// with none when nothing is found or the load was aborted (Clear, AssetLoadInfo::Abort).
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "runtime/AssetTypes.h"
#include "runtime/SceneSingleton.h"

namespace Game {

class ResourceManager : public SceneSingleton<ResourceManager> {
public:
    class AssetLoadInfo {
    public:
        std::string m_Path;
        AssetKind m_Kind = AssetKind::Text;
        AssetPtr m_Asset;
        float m_LoadProgress = 0;
        bool m_IsAbort = false;
        bool m_IsAnswered = false;  // its callers have been called
        engine::Event<engine::Object*> m_OnFinish;
        engine::Event<float> m_OnProgress;

        void Abort() { m_IsAbort = true; }
    };

    struct AssetLoadingInfo {
        std::string path;
        bool isFinished = false;
        float progress = 0;
    };

    class MultiAssetLoader {
    public:
        std::vector<std::string> m_Paths;
        std::map<std::string, AssetLoadingInfo> m_FinishedDic;
        bool m_IsAllFinish = false;
        float m_TotalProgress = 0;
    };

    // The asset as T, or none (empty path, found nowhere, or a cached asset of another type).
    template <class T>
    T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path, AssetKindOf<T>::value));
    }

    template <class T>
    void LoadAsync(const std::string& path, std::function<void(T*)> onFinish) {
        LoadAsync<T>(path, std::move(onFinish), nullptr);
    }
    template <class T>
    void LoadAsync(const std::string& path, std::function<void(T*)> onFinish,
                   std::function<void(float)> onProgress) {
        LoadObjectAsync(
            path, AssetKindOf<T>::value,
            [onFinish = std::move(onFinish)](engine::Object* asset) {
                if (onFinish) {
                    onFinish(dynamic_cast<T*>(asset));
                }
            },
            std::move(onProgress));
    }

    // Loads every path; each path's callback gets its asset; onAllFinish runs once after all
    // of them, in a later frame. An empty map calls nothing.
    template <class T>
    void LoadMultiAsync(const std::map<std::string, std::function<void(T*)>>& loadInfo,
                        std::function<void()> onAllFinish,
                        std::function<void(float)> onTotalProgress = nullptr) {
        std::map<std::string, std::function<void(engine::Object*)>> untyped;
        for (const auto& [path, callback] : loadInfo) {
            untyped[path] = [typed = callback](engine::Object* asset) {
                if (typed) {
                    typed(dynamic_cast<T*>(asset));
                }
            };
        }
        LoadMultiObjectsAsync(untyped, AssetKindOf<T>::value, std::move(onAllFinish),
                              std::move(onTotalProgress));
    }

    // Aborts every pending load (its callers get none), then empties the pending table and
    // the cache.
    void Clear();

    // The untyped forms behind the templates.
    engine::Object* LoadObject(const std::string& path, AssetKind kind);
    void LoadObjectAsync(const std::string& path, AssetKind kind,
                         std::function<void(engine::Object*)> onFinish,
                         std::function<void(float)> onProgress);
    void LoadMultiObjectsAsync(
        const std::map<std::string, std::function<void(engine::Object*)>>& loadInfo, AssetKind kind,
        std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress);

    // The pending load of a path, or none.
    std::shared_ptr<AssetLoadInfo> GetLoading(const std::string& path) const;
    size_t cachedCount() const { return m_AssetsDic.size(); }

    // Sets the loader of a kind (templates and sprite atlases are registered by their layers).
    static void RegisterLoader(AssetKind kind, AssetLoader loader) {
        AssetLoaders::Register(kind, std::move(loader));
    }
    // Makes the object pools load their templates through Load<GameObject>.
    static void InstallPoolLoader();

    // The package file that holds `path` as `kind`, or none.
    static std::optional<std::string> FindPackedFile(const std::string& path, AssetKind kind);
    // A new asset made from the package file (no cache, no bundles), or none.
    static AssetPtr LoadFromPackage(const std::string& path, AssetKind kind);

protected:
    void OnInit() override;

private:
    static AssetPtr MakeFromFile(const std::string& path, const std::string& file,
                                 std::vector<uint8_t> bytes, AssetKind kind);
    engine::Routine LoadJob(std::shared_ptr<AssetLoadInfo> info);
    engine::Routine MultiCheckJob(std::shared_ptr<MultiAssetLoader> loader,
                                  std::function<void()> onAllFinish,
                                  std::function<void(float)> onTotalProgress);
    // A live cached asset, or none (a destroyed entry is dropped).
    engine::Object* FromCache(const std::string& path);
    static void Finish(AssetLoadInfo& info, AssetPtr asset);

    std::map<std::string, CachedAsset> m_AssetsDic;
    std::map<std::string, std::shared_ptr<AssetLoadInfo>> m_LoadingAssetDic;
};

}  // namespace Game
