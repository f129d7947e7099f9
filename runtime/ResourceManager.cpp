#include "runtime/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "runtime/AssetBundle.h"
#include "runtime/AssetBundleManager.h"
#include "runtime/IPoolObject.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <system_error>

namespace Game {

namespace {

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

void ResourceManager::OnInit() {
    gameObject()->SetPersistent(true);
    gameObject()->SetHidden(true);
}

// ---------------------------------------------------------------------------------------------
// Package files
std::optional<std::string> ResourceManager::FindPackedFile(const std::string& path,
                                                           AssetKind kind) {
    if (!engine::Files::IsSafeRelativePath(path)) {
        return std::nullopt;
    }
    const std::string given = ResourcePath::GetExtension(path);
    const std::string stem = ResourcePath::RemoveExtension(path);
    const auto& extensions = AssetKindExtensions(kind);
    std::vector<std::string> order;
    if (!given.empty() &&
        std::find(extensions.begin(), extensions.end(), given) != extensions.end()) {
        order.push_back(given);
    }
    order.insert(order.end(), extensions.begin(), extensions.end());
    const std::filesystem::path package = engine::Paths::PackagePath();
    for (const auto& ext : order) {
        const std::filesystem::path file = package / (stem + ext);
        if (IsRegularFile(file)) {
            return file.string();
        }
    }
    return std::nullopt;
}

AssetPtr ResourceManager::MakeFromFile(const std::string& path, const std::string& file,
                                       std::vector<uint8_t> bytes, AssetKind kind) {
    AssetData data;
    const std::filesystem::path package = engine::Paths::PackagePath();
    std::error_code ec;
    const std::string relative =
        std::filesystem::path(file).lexically_relative(package).generic_string();
    data.path = relative.empty() ? path : relative;
    data.extension = ResourcePath::GetExtension(data.path);
    data.bytes = std::move(bytes);
    const std::string from = data.path;
    data.readRelated = [from,
                        package](const std::string& rel) -> std::optional<std::vector<uint8_t>> {
        const std::string sibling = ResourcePath::Sibling(from, rel);
        if (!engine::Files::IsSafeRelativePath(sibling) || !IsRegularFile(package / sibling)) {
            return std::nullopt;
        }
        return engine::Files::ReadAll(package / sibling);
    };
    return AssetLoaders::Make(kind, data);
}

AssetPtr ResourceManager::LoadFromPackage(const std::string& path, AssetKind kind) {
    const auto file = FindPackedFile(path, kind);
    if (!file) {
        return nullptr;
    }
    auto bytes = engine::Files::ReadAll(*file);
    if (!bytes) {
        return nullptr;
    }
    return MakeFromFile(path, *file, std::move(*bytes), kind);
}

// ---------------------------------------------------------------------------------------------
// Synchronous loads
engine::Object* ResourceManager::FromCache(const std::string& path) {
    auto it = m_AssetsDic.find(path);
    if (it == m_AssetsDic.end()) {
        return nullptr;
    }
    if (engine::Object* live = it->second.Get()) {
        return live;
    }
    m_AssetsDic.erase(it);
    return nullptr;
}

engine::Object* ResourceManager::LoadObject(const std::string& path, AssetKind kind) {
    if (path.empty()) {
        return nullptr;
    }
    if (engine::Object* cached = FromCache(path)) {
        return cached;  // the caller's cast gives none for another type; the entry stays
    }
    AssetPtr asset;
    std::string bundleName;
    if (AssetBundleManager* bundles = AssetBundleManager::Instance();
        bundles != nullptr && bundles->TryGetAssetBundleName(path, bundleName)) {
        if (const AssetBundle* bundle = bundles->GetAssetBundle(bundleName)) {
            asset = bundle->LoadAsset(ResourcePath::GetFileName(path), kind);
        }
    }
    if (!asset) {
        asset = LoadFromPackage(path, kind);
    }
    if (!asset) {
        return nullptr;
    }
    engine::Object* object = asset.get();
    m_AssetsDic[path] = CachedAsset::From(std::move(asset));
    return object;
}

// ---------------------------------------------------------------------------------------------
// Asynchronous loads
void ResourceManager::Finish(AssetLoadInfo& info, AssetPtr asset) {
    if (info.m_IsAnswered) {
        return;
    }
    info.m_IsAnswered = true;
    info.m_Asset = std::move(asset);
    // The first handler drops the pending entry, so a handler that loads the same path again
    // starts a new load instead of joining this finished one.
    info.m_OnFinish.Raise(info.m_Asset.get());
}

void ResourceManager::LoadObjectAsync(const std::string& path, AssetKind kind,
                                      std::function<void(engine::Object*)> onFinish,
                                      std::function<void(float)> onProgress) {
    if (path.empty()) {
        if (onFinish) {
            onFinish(nullptr);
        }
        return;
    }
    if (engine::Object* cached = FromCache(path)) {
        if (onProgress) {
            onProgress(1.0f);
        }
        if (onFinish) {
            onFinish(cached);
        }
        return;
    }
    if (auto pending = GetLoading(path)) {
        if (onFinish) {
            pending->m_OnFinish.Add(std::move(onFinish));
        }
        if (onProgress) {
            pending->m_OnProgress.Add(std::move(onProgress));
        }
        return;
    }
    auto info = std::make_shared<AssetLoadInfo>();
    info->m_Path = path;
    info->m_Kind = kind;
    std::weak_ptr<AssetLoadInfo> weakInfo = info;
    engine::WeakRef<ResourceManager> self(this);
    info->m_OnFinish.Add([self, weakInfo, path](engine::Object*) {
        ResourceManager* manager = self.Get();
        auto loaded = weakInfo.lock();
        if (manager == nullptr || !loaded) {
            return;
        }
        if (loaded->m_Asset) {
            manager->m_AssetsDic[path] = CachedAsset::From(loaded->m_Asset);
        }
        // Only this load's own entry: a load of the same path started after a Clear stays.
        auto it = manager->m_LoadingAssetDic.find(path);
        if (it != manager->m_LoadingAssetDic.end() && it->second == loaded) {
            manager->m_LoadingAssetDic.erase(it);
        }
    });
    if (onFinish) {
        info->m_OnFinish.Add(std::move(onFinish));
    }
    if (onProgress) {
        info->m_OnProgress.Add(std::move(onProgress));
    }
    m_LoadingAssetDic[path] = info;
    StartJob(LoadJob(info));
}

engine::Routine ResourceManager::LoadJob(std::shared_ptr<AssetLoadInfo> info) {
    info->m_LoadProgress = 0;
    const std::optional<std::string> file = FindPackedFile(info->m_Path, info->m_Kind);
    std::future<std::optional<std::vector<uint8_t>>> reading;
    if (file) {
        reading =
            std::async(std::launch::async, [path = *file] { return engine::Files::ReadAll(path); });
    }
    // Always answered in a later frame, even when nothing is there to read.
    do {
        co_yield nullptr;
        if (info->m_IsAbort) {
            break;
        }
        info->m_OnProgress.Raise(info->m_LoadProgress);
    } while (reading.valid() &&
             reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready);

    if (info->m_IsAbort) {
        Finish(*info, nullptr);
        co_return;
    }
    AssetPtr asset;
    if (reading.valid()) {
        if (auto bytes = reading.get()) {
            asset = MakeFromFile(info->m_Path, *file, std::move(*bytes), info->m_Kind);
        }
    }
    if (info->m_LoadProgress < 1.0f) {
        info->m_LoadProgress = 1.0f;
        info->m_OnProgress.Raise(1.0f);
    }
    Finish(*info, std::move(asset));
}

std::shared_ptr<ResourceManager::AssetLoadInfo> ResourceManager::GetLoading(
    const std::string& path) const {
    auto it = m_LoadingAssetDic.find(path);
    return it == m_LoadingAssetDic.end() ? nullptr : it->second;
}

void ResourceManager::LoadMultiObjectsAsync(
    const std::map<std::string, std::function<void(engine::Object*)>>& loadInfo, AssetKind kind,
    std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress) {
    if (loadInfo.empty()) {
        return;
    }
    auto loader = std::make_shared<MultiAssetLoader>();
    for (const auto& entry : loadInfo) {
        loader->m_Paths.push_back(entry.first);
        loader->m_FinishedDic[entry.first] = AssetLoadingInfo{entry.first, false, 0};
    }
    const float share = 1.0f / static_cast<float>(loader->m_Paths.size());
    for (const auto& path : loader->m_Paths) {
        auto callback = loadInfo.at(path);
        LoadObjectAsync(
            path, kind,
            [loader, callback, path](engine::Object* asset) {
                if (callback) {
                    callback(asset);
                }
                loader->m_FinishedDic[path].isFinished = true;
                loader->m_IsAllFinish =
                    std::all_of(loader->m_FinishedDic.begin(), loader->m_FinishedDic.end(),
                                [](const auto& kv) { return kv.second.isFinished; });
            },
            [loader, path, share, onTotalProgress](float p) {
                loader->m_FinishedDic[path].progress = p;
                float total = 0;
                for (const auto& kv : loader->m_FinishedDic) {
                    total += share * kv.second.progress;
                }
                loader->m_TotalProgress = total;
                if (onTotalProgress) {
                    onTotalProgress(total);
                }
            });
    }
    StartJob(MultiCheckJob(loader, std::move(onAllFinish), std::move(onTotalProgress)));
}

engine::Routine ResourceManager::MultiCheckJob(std::shared_ptr<MultiAssetLoader> loader,
                                               std::function<void()> onAllFinish,
                                               std::function<void(float)> onTotalProgress) {
    while (!loader->m_IsAllFinish) {
        co_yield nullptr;
    }
    if (loader->m_TotalProgress < 1.0f) {
        loader->m_TotalProgress = 1.0f;
        if (onTotalProgress) {
            onTotalProgress(1.0f);
        }
    }
    if (onAllFinish) {
        onAllFinish();
    }
}

void ResourceManager::Clear() {
    for (auto& [path, info] : m_LoadingAssetDic) {
        info->Abort();
    }
    m_LoadingAssetDic.clear();
    m_AssetsDic.clear();
}

// ---------------------------------------------------------------------------------------------
void ResourceManager::InstallPoolLoader() {
    ObjPool::SetPrefabLoader([](const std::string& prefabPath) -> engine::GameObject* {
        ResourceManager* manager = Instance();
        return manager != nullptr ? manager->Load<engine::GameObject>(prefabPath) : nullptr;
    });
}

}  // namespace Game
