/*
 * Compares the device's and the server's digests of theme bundles and records finished downloads.
 * UpdateList turns each theme name into its zip name and applies NeedsUpdate to it, while
 * RecordDownload changes the local record that those comparisons read.
 */
#include "AssetBundleRecords.h"

#include "engine/codec/Digest.h"
#include "game/common/PathDefine.h"

namespace Tintwork::FD::AssetBundleRecords {

bool NeedsUpdate(const Game::ConfigMD5Info* local, const Game::ConfigMD5Info* net,
                 const std::string& zipName) {
    if (net == nullptr || zipName.empty()) {
        return false;
    }
    const Game::ConfigMD5* served = net->GetABMD5(zipName);
    if (served == nullptr) {
        return false;
    }
    // A missing local record counts as holding no bundle, so whatever the server lists needs an
    // update.
    const Game::ConfigMD5* held = local != nullptr ? local->GetABMD5(zipName) : nullptr;
    return held == nullptr || held->md5 != served->md5;
}

std::optional<std::vector<std::string>> UpdateList(const Game::ConfigMD5Info* local,
                                                   const Game::ConfigMD5Info* net,
                                                   const std::vector<std::string>& themeNames) {
    // No themes gives none, while themes that are all current give an empty list.
    if (themeNames.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> changed;
    for (const std::string& name : themeNames) {
        const auto zipName = Game::PathDefine::GetAssetBundleZipFileName(name);
        // A theme for which no zip name can be formed is left out.
        if (zipName && NeedsUpdate(local, net, *zipName)) {
            changed.push_back(name);
        }
    }
    return changed;
}

void RecordDownload(Game::ConfigMD5Info& local, const Game::ConfigMD5Info* net,
                    const std::string& zipName, std::span<const uint8_t> bytes) {
    if (net != nullptr) {
        if (const Game::ConfigMD5* served = net->GetABMD5(zipName)) {
            local.AddOrModifyAB(served);
            return;
        }
    }
    // Without a served entry or bytes there is no digest to record, so the local record stays as
    // it was.
    if (bytes.empty()) {
        return;
    }
    const Game::ConfigMD5 entry{engine::Digest::Md5Base64(bytes), zipName};
    local.AddOrModifyAB(&entry);
}

}  // namespace Tintwork::FD::AssetBundleRecords
