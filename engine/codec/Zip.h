#pragma once
// Zip archives in memory: writing makes an archive of named entries (often just one); reading
// takes the first entry with a non-empty name (a folder entry counts), or
// the entry with a given name. Reading stops at a size cap, and CRC errors are failures.
#include "engine/codec/Gzip.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An archive opened once over bytes in memory, for readers that take many entries from it
// (resource bundles). The bytes must stay alive and unchanged while the reader lives.
class ZipReader {
public:
    // None, with the reason in failure, for data that is not a readable zip archive.
    static std::unique_ptr<ZipReader> Open(std::span<const uint8_t> bytes, std::string& failure);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    size_t EntryCount() const;
    // The entry's name ("" when it has none); folder entries end with "/".
    std::string EntryName(size_t index) const;
    // The whole entry, or none with the reason in failure (read error, CRC error, larger than
    // maxSize bytes).
    std::optional<std::vector<uint8_t>> Read(size_t index, size_t maxSize,
                                             std::string& failure) const;

private:
    friend class Zip;
    struct Handle;
    explicit ZipReader(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
};

// One entry to write; a name ending in "/" is a folder entry (its bytes are not used).
struct ZipEntry {
    std::string name;
    std::span<const uint8_t> bytes;
};

class Zip {
public:
    // An archive of the entries in order. level 0 stores the bytes; 1..9 deflate at that level.
    // modified: every entry's time. None, with an error line, for an empty name, a level
    // outside 0..9 or a write failure.
    static std::optional<std::vector<uint8_t>> Create(std::span<const ZipEntry> entries, int level,
                                                      std::time_t modified);
    // level 0 stores the bytes; 1..9 deflate at that level. modified: the entry's time.
    static std::optional<std::vector<uint8_t>> CreateSingleEntry(std::span<const uint8_t> bytes,
                                                                 const std::string& entryName,
                                                                 int level, std::time_t modified);

    // The data of the first entry, in archive order, whose name is not empty. None, with an
    // error line, for data that is not a zip, an archive without such an entry, a read failure
    // or an entry larger than maxSize bytes.
    static std::optional<std::vector<uint8_t>> ReadFirstEntry(std::span<const uint8_t> archive,
                                                              size_t maxSize = kDefaultInflateCap);

    // The data of the entry with exactly this name; none, with an error line, if it is missing.
    static std::optional<std::vector<uint8_t>> ReadEntry(std::span<const uint8_t> archive,
                                                         const std::string& entryName,
                                                         size_t maxSize = kDefaultInflateCap);

private:
    static std::optional<std::vector<uint8_t>> Write(std::span<const ZipEntry> entries, int level,
                                                     std::time_t modified, const char* caller);
};

}  // namespace engine
