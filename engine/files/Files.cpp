/*
 * Reads whole files, creates folders, and replaces files in one step so that a reader finds the
 * old or the new content. WriteAtomic writes a temporary beside the target, syncs it if asked,
 * closes it and renames it over the target. The temporary's name carries the process id and a
 * counter, and the clean-up methods recognise leftovers by that same pattern, so the two must
 * change together. Failures to read, write or create a folder are logged and returned as false or
 * nullopt.
 */
#include "engine/files/Files.h"

#include "engine/core/Log.h"
#include "engine/files/IoSeam.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Shared by all threads: together with the process id it gives each write its own temporary name.
std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The error code is a parameter because the clean-up calls between a failure and its log line may
// change errno.
void LogWriteFailure(const std::filesystem::path& file, const char* step, int err) {
    Log::Error("Files: WriteAtomic(): " + file.string() + ": " + step + " failed (" +
               ErrnoText(err) + ")");
}

std::string TempPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

// Writes all bytes, going on after short writes and interrupted calls.
bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
    // If 4 of 10 bytes are taken, data moves on by 4, size drops to 6 and the loop writes the
    // rest. Empty input returns true at once.
    while (size > 0) {
        const ssize_t n = io::Write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            return false;
        }
        // Treated as an I/O error, since repeating a write that takes nothing could loop forever.
        if (n == 0) {
            err = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// fsync of the folder makes the rename itself durable.
bool SyncFolder(const std::filesystem::path& folder, const char*& step, int& err) {
    const int fd = io::Open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) {
        step = "opening the folder";
        err = errno;
        return false;
    }
    if (io::Fsync(fd) != 0) {
        step = "fsync of the folder";
        // Taken before Close, which may overwrite errno.
        err = errno;
        io::Close(fd);
        return false;
    }
    if (io::Close(fd) != 0) {
        step = "closing the folder";
        err = errno;
        return false;
    }
    return true;
}

// The writer's process id when the name is "<name>.tmp-<pid>-<n>" with a non-empty name.
std::optional<long> TemporaryWriterPid(const std::string& name) {
    // The last mark counts, so a file whose own name contains ".tmp-" still parses. For
    // "save.dat.tmp-412-7" the mark is at 8, the pid starts at 13 and the dash is at 16, which
    // gives 412.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) {
        return std::nullopt;
    }
    const size_t pidStart = mark + 5;
    const size_t dash = name.find('-', pidStart);
    auto digits = [&](size_t from, size_t to) {
        // Empty runs are refused as well. 18 digits fit a 64-bit long, so stol below cannot go out
        // of range there.
        if (from >= to || to - from > 18) {
            return false;
        }
        for (size_t i = from; i < to; ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return false;
            }
        }
        return true;
    };
    if (dash == std::string::npos || !digits(pidStart, dash) || !digits(dash + 1, name.size())) {
        return std::nullopt;
    }
    return std::stol(name.substr(pidStart, dash - pidStart));
}

// Removes the regular files of the folder the test picks; answers how many went.
template <typename Pick>
int RemoveMatching(const std::filesystem::path& folder, Pick pick) {
    std::error_code ec;
    int removed = 0;
    // If the folder cannot be opened the iterator starts at its end and the answer is 0. A file
    // that cannot be removed is not counted and does not stop the sweep.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryEc;
        if (entry.is_regular_file(entryEc) && pick(entry.path()) &&
            std::filesystem::remove(entry.path(), entryEc)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Files::ReadAll
std::optional<std::vector<uint8_t>> Files::ReadAll(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Files: ReadAll(): " + file.string() +
                   (std::filesystem::exists(file, ec) ? ": not a regular file" : ": no such file"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Files: ReadAll(): " + file.string() + ": cannot open (" + ErrnoText(errno) +
                   ")");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    char buffer[64 * 1024];
    // The last read is normally short and sets the fail bit, yet gcount still tells how much
    // arrived: 100000 bytes come as 65536 and then 34464. That is why bad(), not fail(), is tested
    // afterwards. An empty file gives an empty vector, not nullopt.
    while (in) {
        in.read(buffer, sizeof(buffer));
        out.insert(out.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        Log::Error("Files: ReadAll(): " + file.string() + ": read failed");
        return std::nullopt;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Files::ReadText
std::optional<std::string> Files::ReadText(const std::filesystem::path& file) {
    auto bytes = ReadAll(file);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// ---------------------------------------------------------------------------------------------
// Files::CreateParentFolders
bool Files::CreateParentFolders(const std::filesystem::path& file) {
    const auto parent = file.parent_path();
    // A bare file name has no parent and needs no folder.
    return parent.empty() || CreateFolders(parent);
}

// ---------------------------------------------------------------------------------------------
// Files::CreateFolders
bool Files::CreateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    // The missing levels, outermost first.
    std::vector<std::filesystem::path> missing;
    // Walks up to the first existing folder. For "saves/a/b" with only "saves" present, the list
    // gets "saves/a/b" and then "saves/a"; the loop below runs backwards so that each parent
    // exists before its child.
    for (std::filesystem::path p = folder.lexically_normal(); !p.empty(); p = p.parent_path()) {
        if (p.filename().empty()) {
            p = p.parent_path();  // a trailing separator
            if (p.empty()) {
                break;
            }
        }
        if (std::filesystem::is_directory(p, ec)) {
            break;
        }
        missing.push_back(p);
        if (p == p.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is no failure, since another thread or process may have made the folder
        // meanwhile. Should a plain file hold the name, the final is_directory check refuses it.
        if (io::MakeFolder(it->c_str(), 0755) != 0 && errno != EEXIST) {
            Log::Error("Files: cannot create the folder " + it->string() + " (" + ErrnoText(errno) +
                       ")");
            return false;
        }
        // A new folder's entry lives in its parent: until the parent is synced a power cut
        // may take the folder, and every file saved into it, away.
        const std::filesystem::path parent =
            it->parent_path().empty() ? std::filesystem::path(".") : it->parent_path();
        const char* step = nullptr;
        int err = 0;
        if (!SyncFolder(parent, step, err)) {
            Log::Error("Files: cannot create the folder " + it->string() + ": " + step +
                       " failed (" + ErrnoText(err) + ")");
            return false;
        }
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Files: cannot create the folder " + folder.string() + " (not a folder)");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Files::WriteAtomic
bool Files::WriteAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                        Sync sync) {
    if (file.filename().empty()) {
        Log::Error("Files: WriteAtomic(): " + file.string() + ": not a file name");
        return false;
    }
    if (!CreateParentFolders(file)) {
        Log::Error("Files: WriteAtomic(): " + file.string() + ": the folder is missing");
        return false;
    }
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // In the target's own folder, because a rename cannot cross file systems. The first write of
    // "save.dat" by process 412 uses "save.dat.tmp-412-0".
    const std::filesystem::path temp = folder / (TempPrefix(file) + std::to_string(::getpid()) +
                                                 "-" + std::to_string(g_tempCounter.fetch_add(1)));

    // O_EXCL makes the creation fail rather than reuse an existing file of that name.
    const int fd = io::Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0644);
    if (fd < 0) {
        LogWriteFailure(file, "creating the temporary file", errno);
        return false;
    }
    int err = 0;
    const char* step = nullptr;
    if (!WriteAll(fd, bytes.data(), bytes.size(), err)) {
        step = "writing";
    } else if (sync == Sync::Yes && io::Fsync(fd) != 0) {
        step = "fsync";
        err = errno;
    }
    if (step != nullptr) {
        io::Close(fd);
        io::Remove(temp.c_str());
        LogWriteFailure(file, step, err);
        return false;
    }
    if (io::Close(fd) != 0) {
        // Some file systems report deferred write errors only at close.
        err = errno;
        io::Remove(temp.c_str());
        LogWriteFailure(file, "closing", err);
        return false;
    }
    // Comes only after the data is written, synced if asked, and closed. Each failure up to here
    // leaves the old file untouched.
    if (io::Rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        io::Remove(temp.c_str());
        LogWriteFailure(file, "renaming over the old file", err);
        return false;
    }
    // The new content is in place, but until the folder is synced a power cut may bring the
    // old entry back; the caller must not treat that as saved.
    if (sync == Sync::Yes && !SyncFolder(folder, step, err)) {
        LogWriteFailure(file, step, err);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Files::IsTemporaryOf
bool Files::IsTemporaryOf(const std::filesystem::path& candidate,
                          const std::filesystem::path& file) {
    // Only the file names are compared, not the folders, and what follows the prefix is not
    // examined. The strict size test refuses a bare "save.dat.tmp-".
    const std::string name = candidate.filename().string();
    const std::string prefix = TempPrefix(file);
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

// ---------------------------------------------------------------------------------------------
// Files::RemoveStaleTemporaries
int Files::RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // The process id is not looked at, so temporaries still being written match too; call this
    // while no WriteAtomic of the same file is running.
    return RemoveMatching(folder,
                          [&](const std::filesystem::path& p) { return IsTemporaryOf(p, file); });
}

// ---------------------------------------------------------------------------------------------
// Files::RemoveStaleTemporariesIn
int Files::RemoveStaleTemporariesIn(const std::filesystem::path& folder) {
    // Files with this process's own id stay, as another thread may be writing them now. Those with
    // other ids go whether or not their process still runs, so no other process should be writing
    // in this folder.
    const long self = static_cast<long>(::getpid());
    return RemoveMatching(folder, [self](const std::filesystem::path& p) {
        const auto pid = TemporaryWriterPid(p.filename().string());
        return pid && *pid != self;
    });
}

// Copies the file under a dated name and leaves the original in place. After false the copy is not
// assured, so the original should not be overwritten.
bool Files::KeepUnreadableAside(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return true;  // nothing left to keep
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof(day), "%Y-%m-%d", &local);
    const std::string base = file.string() + ".unreadable-" + day;
    std::filesystem::path target = base;
    // Looks for a free name: a second copy on the same day ends in "-2", a third in "-3".
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    const auto bytes = ReadAll(file);
    if (!bytes || !WriteAtomic(target, *bytes)) {
        Log::Error("Files: cannot keep the unreadable file " + file.string() + " aside");
        return false;
    }
    Log::Warning("Files: kept the unreadable file " + file.string() + " aside as " +
                 target.string());
    return true;
}

// Accepts only names joined by single forward slashes, with no leading slash, backslash, colon,
// control character, "." or ".." part. It judges the text alone and does not look at the disk.
bool Files::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" start becomes 2, equal to the
    // size, and the empty last part is refused. For "a/b" start ends at 4, past the size 3, and
    // the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace engine
