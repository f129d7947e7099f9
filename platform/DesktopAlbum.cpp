/*
 * Finds the user's pictures folder and stores PNG bytes in a given folder under a free,
 * time-stamped name. The folder lookup goes from the environment to the desktop's user-dirs file
 * and last to a folder under home. A save writes a hidden temporary file in the target folder,
 * flushes and closes it, and only then moves it to an unused name, so a picture name never shows a
 * half-written file and no existing picture is overwritten. A failed step's errno decides the
 * result the caller gets.
 */
#include "platform/DesktopAlbum.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"

namespace SDK {
namespace {

// Writes go out in pieces, so a disk that fills up part-way fails in the middle of a picture.
constexpr size_t kChunk = 64 * 1024;
// Names tried for one stamp: the plain one, then _2 up to _1000.
constexpr int kMaxNameTries = 1000;
// Shared by all threads, so two saves in the same second of one process still get different
// temporary names; the process id separates processes.
std::atomic<int> g_tempCounter{0};

std::string Getenv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string Trim(std::string_view text) {
    size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t' || text[from] == '\r')) {
        ++from;
    }
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t' || text[to - 1] == '\r')) {
        --to;
    }
    return std::string(text.substr(from, to - from));
}

void LogFailure(const std::filesystem::path& path, const char* step, int err) {
    engine::Log::Error("DesktopAlbum: Save(): " + path.string() + ": " + step + " failed (" +
                       std::strerror(err) + ")");
}

// The stamp is local time in whole seconds, so saves within one second share a base name and Save
// has to number them.
std::string BaseName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return std::string(DesktopAlbum::kSubFolder) + "_" + stamp;
}

bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        // A write may take fewer bytes than offered, so the loop advances by what was taken:
        // 150000 bytes go out as 65536, 65536 and 18928 when each write is full.
        const ssize_t n = engine::io::Write(fd, data, std::min(size, kChunk));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            return false;
        }
        // Zero progress could repeat forever, so it counts as an I/O error.
        if (n == 0) {
            err = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Moves the temporary file to the name unless that name is taken. 0 or an errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    const int err = errno;
    // These two codes lead to the hard-link fallback. Others, EEXIST among them, go back at once,
    // which lets Save move on to the next number.
    if (err != EINVAL && err != ENOSYS) {
        return err;
    }
    // A file system without the no-replace rename: a hard link fails on a taken name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    return errno;
}

}  // namespace

std::optional<std::filesystem::path> DesktopAlbum::PicturesFolderFromUserDirs(
    std::string_view text, std::string_view home) {
    std::optional<std::filesystem::path> found;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string line = Trim(text.substr(from, end - from));
        from = end + 1;
        static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
        if (line.rfind(kKey, 0) != 0) {
            continue;
        }
        std::string value = Trim(std::string_view(line).substr(kKey.size()));
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        std::string path;
        // With home "/home/u", "$HOME/Bilder" becomes "/home/u/Bilder". A character after $HOME
        // must be a slash, so "$HOMEX/a" is not taken for home and, not being absolute, is
        // skipped.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) {
                continue;
            }
            path = std::string(home) + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            path = value;
        } else {
            continue;
        }
        // The file's own rule: a folder equal to the home folder means "not set".
        auto bare = [](std::string p) {
            // Trailing slashes are dropped because the normal form keeps one, and "/home/u/" would
            // then differ from "/home/u"; a lone "/" stays.
            while (p.size() > 1 && p.back() == '/')
                p.pop_back();
            return std::filesystem::path(p).lexically_normal();
        };
        if (bare(path) == bare(std::string(home))) {
            continue;
        }
        found = std::filesystem::path(path);  // the last line wins
    }
    return found;
}

std::optional<std::filesystem::path> DesktopAlbum::Folder() {
    const std::string home = Getenv("HOME");
    std::optional<std::filesystem::path> pictures;
    const std::string fromEnv = Getenv("XDG_PICTURES_DIR");
    if (!fromEnv.empty() && fromEnv.front() == '/') {
        pictures = std::filesystem::path(fromEnv);
    }
    if (!pictures) {
        std::filesystem::path config = Getenv("XDG_CONFIG_HOME");
        if (config.empty() || !config.is_absolute()) {
            config =
                home.empty() ? std::filesystem::path() : std::filesystem::path(home) / ".config";
        }
        std::error_code ec;
        const std::filesystem::path file = config / "user-dirs.dirs";
        // Without a configuration folder the path would be relative and could match a file in the
        // working directory, so it is not looked up. Passing an error code keeps a failed check
        // from throwing.
        if (!config.empty() && std::filesystem::is_regular_file(file, ec)) {
            if (auto text = engine::Files::ReadText(file)) {
                pictures = PicturesFolderFromUserDirs(*text, home);
            }
        }
    }
    if (!pictures) {
        if (home.empty()) {
            return std::nullopt;
        }
        pictures = std::filesystem::path(home) / "Pictures";
    }
    return *pictures / kSubFolder;
}

SavePhotoResult DesktopAlbum::ResultForErrno(int err) {
    return err == EACCES || err == EPERM ? SavePhotoResult::Failed_AccessRestrict
                                         : SavePhotoResult::Failed;
}

DesktopAlbum::Outcome DesktopAlbum::Save(const std::filesystem::path& folder,
                                         std::span<const uint8_t> png) {
    Outcome outcome;
    if (png.empty()) {
        engine::Log::Error("DesktopAlbum: Save(): no image bytes");
        return outcome;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        LogFailure(folder, "creating the folder", ec.value());
        outcome.result = ResultForErrno(ec.value());
        return outcome;
    }
    const std::string base = BaseName();
    const std::filesystem::path temp = folder / ("." + base + ".tmp-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(g_tempCounter.fetch_add(1)));
    const int fd = engine::io::Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        // Copied before logging, which may change errno.
        const int err = errno;
        LogFailure(temp, "creating the temporary file", err);
        outcome.result = ResultForErrno(err);
        return outcome;
    }
    int err = 0;
    const char* step = nullptr;
    // The data is flushed before the rename, so the final name is not given to bytes still waiting
    // to reach the disk.
    if (!WriteAll(fd, png.data(), png.size(), err)) {
        step = "writing";
    } else if (engine::io::Fsync(fd) != 0) {
        step = "fsync";
        err = errno;
    }
    // The descriptor is closed after a failed write too; the earlier step and its error are then
    // kept for the report.
    if (engine::io::Close(fd) != 0 && step == nullptr) {
        // Some file systems report deferred write errors only at close.
        step = "closing";
        err = errno;
    }
    if (step == nullptr) {
        for (int n = 1; n <= kMaxNameTries; ++n) {
            const std::filesystem::path target =
                folder / (base + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png");
            err = RenameNoReplace(temp, target);
            if (err == 0) {
                outcome.result = SavePhotoResult::Success;
                outcome.file = target;
                engine::Log::Info("DesktopAlbum: saved " + target.string());
                return outcome;
            }
            if (err != EEXIST) {
                break;
            }
        }
        // Reached on an error other than a taken name, or after all 1000 names were taken; err is
        // then EEXIST, which gives Failed.
        step = "renaming to a free name";
    }
    ::unlink(temp.c_str());
    LogFailure(temp, step, err);
    outcome.result = ResultForErrno(err);
    return outcome;
}

}  // namespace SDK
