#pragma once
// UITheamAssetBundleManager: the downloaded interface-theme bundles, each opened once and kept
// open for the rest of the run.
//
// A theme's bundle file is the persistent data folder + "/ResAb/ui_" + lower-case name +
// ".aba", in the bundle format of AssetBundle.h. Names are checked (1 to 64 letters, digits,
// "_", "-") before they become part of the path; a bad one gives none with an error line.
// A failed open is not remembered, so the next request tries the file again. A theme file
// replaced while the app runs is served from the bundle opened first until the app restarts.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/AssetBundle.h"
#include "runtime/Singleton.h"

namespace Game {

class UITheamAssetBundleManager : public Singleton<UITheamAssetBundleManager> {
public:
    // The opened bundle of that name (any case), opened on first request; none for an empty
    // or bad name, a missing file or a file that is not a bundle.
    AssetBundle* GetAndLoadAssetBundle(const std::string& assetBundleName);
    // Opens the bundle file of one name without remembering it; none as above.
    std::unique_ptr<AssetBundle> LoadAssetBundles(const std::string& assetBundleNames);

    // The bundle inside a downloaded theme zip ("ui_<name>.zipa"): the zip's first entry that
    // is a file (folder entries are passed over), checked to open as a bundle. None, with an
    // error line, otherwise.
    static std::optional<std::vector<uint8_t>> UnpackDownloadedBundle(std::span<const uint8_t> zip);
    // Unpacks a downloaded theme zip and replaces the theme's bundle file atomically. False,
    // with an error line, for a bad name, a zip without a usable bundle or a failed write; the
    // file that was there stays. Callers record the download as current only after true.
    static bool StoreDownloadedBundle(const std::string& themeName, std::span<const uint8_t> zip);

    // Forgets every opened bundle (tests; a later request opens the file again).
    void Clear() { m_AssetBundlesDic.clear(); }

protected:
    void OnInit() override {}

private:
    std::map<std::string, std::unique_ptr<AssetBundle>> m_AssetBundlesDic;
};

}  // namespace Game
