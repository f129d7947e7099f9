#pragma once
// Builds our content from its sources in the repository:
//   - the built-in configuration "Data/ConfigData" (plain JSON with the language table embedded
//     as Base64 of a zip) and the built-in language table "Data/Language";
//   - the content-server tree: Hueberry/hueberry_release/1.0/... and .../datafile/feature.zip,
//     with check.json.bytes holding the Base64 MD5 of every served file.
// Output is deterministic: archive entries carry a fixed time, gzip streams no time, and files
// are listed in name order, so two runs over the same sources give the same bytes.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content_tools {

struct BuildOptions {
    std::filesystem::path configSource;     // content/config
    std::filesystem::path packagePictures;  // resources/ImageDatas (<id>.pdata)
    std::filesystem::path servedPictures;   // content/server-pictures (<id>.npic, <id>.png)
    std::optional<std::filesystem::path> resourcesOut;  // resources/Data
    std::optional<std::filesystem::path> treeOut;       // the server root
};

struct BuildReport {
    bool ok = true;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> missingServedPictures;  // ids whose files are not there yet
    std::vector<std::string> missingPackagedPictures;
    std::vector<std::string> servedFiles;  // paths relative to the release folder
};

// The repository's own layout, rooted at root.
BuildOptions RepositoryOptions(const std::filesystem::path& root);

BuildReport BuildContent(const BuildOptions& options);

// Every archive entry is dated this (2026-01-01 00:00:00 UTC).
inline constexpr std::time_t kFixedEntryTime = 1767225600;

// A zip archive of the given entries, in the given order, deflated at level 9.
std::optional<std::vector<uint8_t>> MakeZip(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

// Folder names under the server root.
inline constexpr const char* kReleaseFolder = "Hueberry/hueberry_release";
inline constexpr const char* kVersionFolder = "Hueberry/hueberry_release/1.0";

}  // namespace content_tools
