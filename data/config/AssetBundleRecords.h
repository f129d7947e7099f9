#pragma once
// The manifest rules for interface-theme resource bundles, shared by the configuration proxy
// (which owns the records) and the theme proxy (which downloads the bundles). A bundle is
// named by its zip file name ("ui_<theme>.zipa").
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD::AssetBundleRecords {

// True when the server lists the bundle and the device holds no or another version of it.
bool NeedsUpdate(const Game::ConfigMD5Info* local, const Game::ConfigMD5Info* net,
                 const std::string& zipName);

// The themes, in the given order, whose bundle needs an update; none for no themes.
std::optional<std::vector<std::string>> UpdateList(const Game::ConfigMD5Info* local,
                                                   const Game::ConfigMD5Info* net,
                                                   const std::vector<std::string>& themeNames);

// Records a stored download as current: the server's entry, or else one with the bytes' own
// digest (nothing without bytes).
void RecordDownload(Game::ConfigMD5Info& local, const Game::ConfigMD5Info* net,
                    const std::string& zipName, std::span<const uint8_t> bytes);

}  // namespace Tintwork::FD::AssetBundleRecords
