#pragma once
// AssetBundleManager: the resource-bundle map (which packed resource lives in which bundle)
// and the bundles loaded from the package folder's "AssetBundles/" folder.
//
// Map file "Config/build_info_temp" (UTF-8 text in the package folder): one asset per line,
// its resource path with extension, "|", its bundle name ("UI/Prefabs/Win.json|ui_common").
// Lines are trimmed, empty lines skipped, empty parts dropped. A line without both parts, or
// whose bundle name is not 1 to 64 letters, digits, "_" or "-", is skipped with an error line;
// a path listed again keeps its first line.
//
// Manifest (our own format): the bundle "AssetBundles/AssetBundles" holds the text asset
// "AssetBundleManifest" (".json"):
//   {"bundles": [{"name": "ui_common", "dependencies": ["ui_shared"]}, ...]}
// Bundle names are checked like map names before they become file names; a bad one is
// left out with an error line.
//
// Nothing in the game starts LoadAllAssetBundles; until someone does, every lookup falls back
// to the package files. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/AssetBundle.h"
#include "runtime/SceneSingleton.h"

namespace Game {

struct AssetConfig {
    std::string pathInResources;
    std::string bundleName;
};

class AssetConfigTools {
public:
    // The records of the packed map, or none when it is missing or empty.
    static std::unique_ptr<std::vector<AssetConfig>> LoadAssetBundleConfig();
    // The records of map text (rules above).
    static std::vector<AssetConfig> Parse(const std::string& text);
};

class AssetBundleManager : public SceneSingleton<AssetBundleManager> {
public:
    // The loaded bundle, or none (empty name, not loaded).
    AssetBundle* GetAssetBundle(const std::string& assetBundleName) const;
    // True and the bundle name when the map holds the path: exactly for a path with an
    // extension; for one without, the first record (file order) whose path without its
    // extension equals it.
    bool TryGetAssetBundleName(const std::string& pathInResources, std::string& bundleName) const;
    // Every bundle name of the manifest; empty until it was read.
    const std::vector<std::string>& GetAllBundleNames() const { return m_AllBundleNames; }

    // Reads the manifest and loads every bundle with its dependencies; run it as a job.
    engine::Routine LoadAllAssetBundles();
    // Loads the named bundles (and, with includeDepends, everything they depend on), skipping
    // loaded ones, one file per frame; onFinish runs when done (at once for an empty list).
    void LoadAssetBundles(const std::vector<std::string>& assetBundleNames, bool includeDepends,
                          std::function<void()> onFinish);

    // The file of a bundle: AssetBundleDataPath + name; none for a bad name (error line).
    static std::optional<std::string> GetPath(const std::string& bundleName);
    static bool IsValidBundleName(const std::string& bundleName);

    const std::vector<AssetConfig>& assetConfigList() const { return m_AssetConfigList; }

protected:
    void OnInit() override;

private:
    void InitAssetConfig();
    void ReadManifest();
    std::vector<std::string> WithDependencies(const std::vector<std::string>& names) const;
    engine::Routine LoadFromDiskJob(std::vector<std::pair<std::string, std::string>> namesAndPaths,
                                    std::function<void()> onFinish);

    std::unique_ptr<AssetBundle> m_ManifestBundle;
    bool m_ManifestRead = false;
    std::vector<std::string> m_AllBundleNames;
    std::map<std::string, std::vector<std::string>> m_DependenciesDic;
    std::map<std::string, std::unique_ptr<AssetBundle>> m_AssetBundlesDic;
    std::vector<AssetConfig> m_AssetConfigList;
    std::map<std::string, AssetConfig> m_AssetConfigDic;
};

}  // namespace Game
