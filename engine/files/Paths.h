#pragma once
// Where the app's files live. The persistent data folder holds everything the game writes; the
// package folder is the read-only resources/ tree shipped with the app.
//
// Persistent folder, first that applies: the folder set with SetPersistentDataPath; the
// environment variable HUEBERRY_DATA_DIR; "$XDG_DATA_HOME/hueberry" when XDG_DATA_HOME is an
// absolute path; "$HOME/.local/share/hueberry".
// Package folder: the folder set with SetPackagePath; HUEBERRY_RESOURCES_DIR; a "resources"
// folder beside the executable; the folder the build was configured with.
#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path PackagePath();

    // An empty path clears the setting, so the environment and defaults apply again.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetPackagePath(const std::filesystem::path& folder);
};

}  // namespace engine
