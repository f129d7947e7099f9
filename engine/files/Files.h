#pragma once
// Whole-file reads and the one safe way to replace a file the player cannot lose.
//
// WriteAtomic writes a temporary file in the same folder, fsyncs it, closes it, renames it over
// the old file and fsyncs the folder. Any failed step makes the whole write a failure: false and
// an error line naming the file. Until the rename the old file is untouched, and the temporary
// file is removed on every failure. A failed fsync is never retried on the same descriptor: the
// kernel may have dropped the pages, so a retry could falsely succeed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // reading: none, with an error line, if the file is missing or unreadable
    static std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);

    // writing (missing parent folders are created)
    // Sync::No is for files that can be made again (a cache such as a replay's frames): the
    // write still goes through a temporary file and a rename, so no reader ever sees half a
    // file under the name, but neither the file nor the folder is synced.
    enum class Sync { Yes, No };
    static bool WriteAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                            Sync sync = Sync::Yes);
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text) {
        return WriteAtomic(file,
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    static bool CreateParentFolders(const std::filesystem::path& file);
    // Creates each missing level of the folder and syncs the folder holding it, so a folder
    // made for a save survives a power cut like the save itself. False with an error line when
    // a level cannot be made or synced.
    static bool CreateFolders(const std::filesystem::path& folder);

    // Temporary files are named "<name>.tmp-<pid>-<n>" beside their target; a process killed
    // mid-write leaves one behind, which this removes (call at start-up, before writing).
    static int RemoveStaleTemporaries(const std::filesystem::path& file);
    // The same for every file of the folder (not its subfolders): removes each temporary file
    // of any name left by another process, and keeps this process's own, which a write still
    // going on may be filling. Answers how many it removed.
    static int RemoveStaleTemporariesIn(const std::filesystem::path& folder);
    static bool IsTemporaryOf(const std::filesystem::path& candidate,
                              const std::filesystem::path& file);

    // Keeps the bytes of a file no reader could make sense of, so a later, better reader still
    // finds the player's data: copies them to "<file>.unreadable-<yyyy-MM-dd>" (today's local
    // date), or to that name plus "-2", "-3"... when it is taken. True when the copy exists or
    // there is no file to keep; false, with an error line naming the file, when the copy could
    // not be made: the caller must then not replace the file, and tries again before its next
    // write.
    static bool KeepUnreadableAside(const std::filesystem::path& file);

    // A path that can only name something inside the folder it is joined to: relative,
    // "/"-separated, no empty, "." or ".." part, and no backslash, ":" (a drive or a scheme)
    // or control character. Every package-relative path from data or callers passes this
    // before it is joined to a folder.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
