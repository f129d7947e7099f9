#pragma once
// Folder and file names of the resource layer, and where packed bundles live.
//
// The package folder is engine::Paths::PackagePath() (the read-only resources/ tree). Packed
// bundles lie in its "AssetBundles/" folder; the bundle set's manifest is the bundle named
// after that folder ("AssetBundles/AssetBundles").
#include <string>

namespace Game {

class ResourceDefine {
public:
    static constexpr const char* Path_ConfigFileFolder_InResources = "Config";
    static constexpr const char* Path_ConfigFile_InResources = "Config/build_info_temp";

    // The package folder, ending in "/".
    static std::string StreamingAssetsPath();
    // StreamingAssetsPath() + "AssetBundles/".
    static std::string AssetBundleDataPath();
    // The last folder name of AssetBundleDataPath(): "AssetBundles".
    static std::string ManifestBundleName();
    // "file://" + path: the form the bundle loader reads.
    static std::string MakeStreamingAssetsPathForWWW(const std::string& path);
};

}  // namespace Game
