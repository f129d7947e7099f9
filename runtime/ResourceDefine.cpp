#include "runtime/ResourceDefine.h"

#include "engine/files/Paths.h"

namespace Game {

std::string ResourceDefine::StreamingAssetsPath() {
    std::string base = engine::Paths::PackagePath().string();
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/";
}

std::string ResourceDefine::AssetBundleDataPath() {
    return StreamingAssetsPath() + "AssetBundles/";
}

std::string ResourceDefine::ManifestBundleName() {
    std::string folder = AssetBundleDataPath();
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    const size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

std::string ResourceDefine::MakeStreamingAssetsPathForWWW(const std::string& path) {
    return "file://" + path;
}

}  // namespace Game
