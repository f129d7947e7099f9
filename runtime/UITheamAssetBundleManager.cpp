/*
 * Opens theme bundles from disk on request and installs downloaded ones. GetAndLoadAssetBundle
 * answers from a map of opened bundles and falls back on LoadAssetBundles, which maps the name to
 * a file and opens it. StoreDownloadedBundle works only on the file: it unpacks and checks the
 * zip, then replaces the file without touching the map.
 */
#include "runtime/UITheamAssetBundleManager.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/PathDefine.h"
#include "runtime/Format.h"

namespace Game {

namespace {

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters only, independent of the locale: 'B' - 'A' + 'a' is 'b', and other
        // bytes stay as they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

AssetBundle* UITheamAssetBundleManager::GetAndLoadAssetBundle(const std::string& assetBundleName) {
    if (assetBundleName.empty()) {
        return nullptr;
    }
    // "Spring" and "SPRING" both become "spring" and share one entry.
    const std::string key = AsciiLower(assetBundleName);
    if (auto it = m_AssetBundlesDic.find(key); it != m_AssetBundlesDic.end()) {
        return it->second.get();
    }
    auto bundle = LoadAssetBundles(assetBundleName);
    if (!bundle) {
        return nullptr;
    }
    // The map owns the bundle; callers get a plain pointer that ends with Clear or with this
    // manager.
    AssetBundle* raw = bundle.get();
    m_AssetBundlesDic[key] = std::move(bundle);
    return raw;
}

std::unique_ptr<AssetBundle> UITheamAssetBundleManager::LoadAssetBundles(
    const std::string& assetBundleNames) {
    if (assetBundleNames.empty()) {
        return nullptr;
    }
    const auto file = PathDefine::GetAssetBundleFilePath(assetBundleNames);  // checks the name
    if (!file || !engine::Files::Exists(*file)) {
        return nullptr;
    }
    return AssetBundle::LoadFromFile(*file, AsciiLower(assetBundleNames));
}

std::optional<std::vector<uint8_t>> UITheamAssetBundleManager::UnpackDownloadedBundle(
    std::span<const uint8_t> zip) {
    auto inner = AssetBundle::ReadFirstFileEntry(zip);
    if (!inner) {
        return std::nullopt;
    }
    // Opened only as a test: the resulting bundle is discarded at once and the raw bytes are
    // returned for writing.
    if (!AssetBundle::LoadFromMemory(*inner, "downloaded theme")) {
        engine::Log::Error("UITheamAssetBundleManager: the downloaded zip does not hold a bundle");
        return std::nullopt;
    }
    return inner;
}

bool UITheamAssetBundleManager::StoreDownloadedBundle(const std::string& themeName,
                                                      std::span<const uint8_t> zip) {
    const auto file =
        themeName.empty() ? std::nullopt : PathDefine::GetAssetBundleFilePath(themeName);
    if (!file) {
        engine::Log::Error(Format(
            "UITheamAssetBundleManager: cannot store the bundle of theme \"{0}\"", themeName));
        return false;
    }
    // Checked before anything is written, so an unusable download never reaches the existing file.
    const auto bundle = UnpackDownloadedBundle(zip);
    if (!bundle) {
        engine::Log::Error(Format(
            "UITheamAssetBundleManager: the download of theme \"{0}\" is not usable; {1} is kept",
            themeName, *file));
        return false;
    }
    return engine::Files::WriteAtomic(*file, std::span<const uint8_t>(*bundle));
}

}  // namespace Game
