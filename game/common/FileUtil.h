#pragma once
// The low-level file layer of the game: writes report failure (an error line and false) instead
// of throwing. Every write replaces its file through engine::Files::WriteAtomic (temporary file
// beside it, fsync, rename, fsync of the folder), so a crash or a full disk leaves the old file
// or the new one, never half of one. No write creates a folder: a missing folder is a failure.
#include "engine/files/Files.h"
#include "runtime/EncodingUtil.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Game {

class FileUtil {
public:
    // Sync::No for a file that can be made again (a cache): replaced whole but not synced.
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              engine::Files::Sync sync = engine::Files::Sync::Yes);
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text,
                             const Utf8Encoding& encoding);
    // UTF-8 without a byte-order mark.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);

    // Creates the folder (and its parents) when the path is not empty and it does not exist.
    static void CreateDirectoryIfNeed(const std::filesystem::path& path);

    // Deletes everything inside the folder and keeps the folder; false for an empty path, a
    // missing folder or when something could not be deleted (error line).
    static bool DeleteFolderContentRecursive(const std::filesystem::path& path);
    // Deletes the folder with everything in it; false for an empty path or a missing folder.
    static bool DeleteFolderRecursive(const std::filesystem::path& path);

    // Address prefix of the files packed with the app: "file://" + package folder + "/".
    static std::string GetStreamingAssetsPathForWWW();
    // The user's desktop folder ($XDG_DESKTOP_DIR, else $HOME/Desktop), with "/" separators.
    static std::string GetDesktopPath();
};

}  // namespace Game
