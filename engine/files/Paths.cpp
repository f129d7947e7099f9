/*
 * Works out the data and package folders anew on each call, trying the sources in order and taking
 * the first that applies. The setters only store an override, under the mutex that the getters
 * also take to copy it out. Nothing here creates a folder, and a folder that comes from a setter
 * or a variable is returned without checking that it exists.
 */
#include "engine/files/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef HUEBERRY_DEFAULT_RESOURCES_DIR
#define HUEBERRY_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace engine {

namespace {

std::mutex g_mutex;
std::filesystem::path g_dataFolder;     // set by SetPersistentDataPath; empty: not set
std::filesystem::path g_packageFolder;  // set by SetPackagePath; empty: not set

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    if (value == nullptr || value[0] == '\0') {
        return {};
    }
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = FromEnvironment("HOME"); !home.empty()) {
        return home;
    }
    // Without HOME, the user database entry of the current user decides; /tmp is the last resort.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return std::filesystem::path(pw->pw_dir);
    }
    return std::filesystem::path("/tmp");
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Paths::PersistentDataPath
std::filesystem::path Paths::PersistentDataPath() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_dataFolder.empty()) {
            return g_dataFolder;
        }
    }
    if (auto folder = FromEnvironment("HUEBERRY_DATA_DIR"); !folder.empty()) {
        return folder;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        // XDG_DATA_HOME is shared by many programs, so a subfolder is added: "/data" gives
        // "/data/hueberry". HUEBERRY_DATA_DIR is used exactly as given.
        return xdg / "hueberry";
    }
    return HomeFolder() / ".local" / "share" / "hueberry";
}

// ---------------------------------------------------------------------------------------------
// Paths::PackagePath
std::filesystem::path Paths::PackagePath() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_packageFolder.empty()) {
            return g_packageFolder;
        }
    }
    if (auto folder = FromEnvironment("HUEBERRY_RESOURCES_DIR"); !folder.empty()) {
        return folder;
    }
    if (auto exeFolder = ExecutableFolder(); !exeFolder.empty()) {
        std::error_code ec;
        // With the error_code form a failed check does not throw; it just counts as no folder
        // there.
        if (std::filesystem::is_directory(exeFolder / "resources", ec)) {
            return exeFolder / "resources";
        }
    }
    // If this path is relative, it is resolved against the working directory.
    return std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR);
}

void Paths::SetPersistentDataPath(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    g_dataFolder = folder;
}

void Paths::SetPackagePath(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    g_packageFolder = folder;
}

}  // namespace engine
