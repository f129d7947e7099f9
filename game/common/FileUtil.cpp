/*
 * Checks a target path, hands the bytes to engine::Files::WriteAtomic and turns any obstacle into
 * one error line and a false result; folder creation, folder deletion and two path lookups stand
 * beside this. Both public write forms end in the local Write, text being encoded to bytes first.
 * Callers must have made the folder beforehand, since a write only checks for it.
 */
#include "FileUtil.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "runtime/Format.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace Game {

namespace fs = std::filesystem;

namespace {

// The reason a write cannot start, or empty when it may go ahead.
std::string WriteBlocker(const fs::path& path) {
    // A path ending in a separator, such as "a/b/", has an empty file name and is refused here.
    if (path.empty() || path.filename().empty()) {
        return "not a file path: \"" + path.string() + "\"";
    }
    std::error_code ec;
    // A bare name such as "x.txt" has no parent path, so the current folder is checked instead; an
    // empty path would fail the folder test.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(folder, ec)) {
        return path.string() + ": the folder " + folder.string() + " does not exist";
    }
    if (fs::is_directory(path, ec)) {
        return path.string() + ": is a folder";
    }
    return {};
}

bool Write(const fs::path& path, std::span<const uint8_t> bytes, const char* errorTemplate,
           engine::Files::Sync sync = engine::Files::Sync::Yes) {
    std::string blocker = WriteBlocker(path);
    // WriteAtomic is called only when nothing blocks the write. Its failure is put into the same
    // string, so both cases share the one error line below.
    if (blocker.empty() && !engine::Files::WriteAtomic(path, bytes, sync)) {
        blocker = path.string() + ": the file was not replaced";
    }
    if (!blocker.empty()) {
        engine::Log::Error(Format(errorTemplate, blocker));
        return false;
    }
    return true;
}

}  // namespace

bool FileUtil::WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes,
                             engine::Files::Sync sync) {
    return Write(path, bytes, "FileUtil: WriteAllBytes() error! msg = {0}", sync);
}

bool FileUtil::WriteAllText(const fs::path& path, std::string_view text,
                            const Utf8Encoding& encoding) {
    const std::vector<uint8_t> bytes = encoding.GetBytes(text);
    // Text takes the default sync argument, so it is always synced; only WriteAllBytes lets the
    // caller choose.
    return Write(path, bytes, "FileUtil: WriteAllText() error! msg = {0}");
}

bool FileUtil::WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAllText(path, text, EncodingUtil::UTF8());
}

void FileUtil::CreateDirectoryIfNeed(const fs::path& path) {
    if (path.empty()) {
        return;
    }
    // The caller gets no result, only the log line; a later write into the missing folder then
    // fails in WriteBlocker.
    if (!engine::Files::CreateFolders(path)) {
        engine::Log::Error("FileUtil: CreateDirectoryIfNeed(): " + path.string() +
                           ": the folder could not be made");
    }
}

bool FileUtil::DeleteFolderContentRecursive(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) {
        return false;
    }
    bool allGone = true;
    // The entries are listed in full before anything is deleted, because whether a directory
    // iterator notices removals made during the walk is unspecified. If the listing fails, nothing
    // has been deleted yet.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    if (ec) {
        engine::Log::Error("FileUtil: DeleteFolderContentRecursive(): " + path.string() + ": " +
                           ec.message());
        return false;
    }
    for (const auto& entry : entries) {
        std::error_code removeError;
        // Removes files and whole subfolders alike; a symbolic link is removed itself, not its
        // target. One failure does not keep the remaining entries from being tried.
        fs::remove_all(entry, removeError);
        if (removeError) {
            engine::Log::Error("FileUtil: DeleteFolderContentRecursive(): " + entry.string() +
                               ": " + removeError.message());
            allGone = false;
        }
    }
    return allGone;
}

bool FileUtil::DeleteFolderRecursive(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) {
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        engine::Log::Error("FileUtil: DeleteFolderRecursive(): " + path.string() + ": " +
                           ec.message());
        return false;
    }
    return true;
}

std::string FileUtil::GetStreamingAssetsPathForWWW() {
    return "file://" + engine::Paths::PackagePath().string() + "/";
}

std::string FileUtil::GetDesktopPath() {
    std::string desktop;
    // Only an absolute value is accepted; anything else falls back to HOME, so "/home/u" gives
    // "/home/u/Desktop". With neither usable the result is an empty string, which callers must
    // expect.
    if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg != nullptr && xdg[0] == '/') {
        desktop = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        desktop = std::string(home) + "/Desktop";
    }
    std::replace(desktop.begin(), desktop.end(), '\\', '/');
    return desktop;
}

}  // namespace Game
