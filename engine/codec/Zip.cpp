/*
 * Reads and writes zip archives held entirely in memory, using libzip. Both ways of picking an
 * entry open a ZipReader over the caller's bytes, choose an index and hand it to the same capped
 * read loop. Both ways of building an archive go through one function that checks its arguments,
 * adds the entries, closes the archive and copies the finished bytes out. ZipReader passes its
 * failure text back to the caller, while the Zip functions log it and return no value.
 */
#include "engine/codec/Zip.h"

#include "engine/core/Log.h"

#include <zip.h>

#include <limits>

namespace engine {

namespace {

// Upper bound for one read step, small enough to live on the stack. A 10000-byte entry takes at
// least three reads, then one more that returns 0 to mark the end.
constexpr size_t kCopyBuffer = 4096;

}  // namespace

// ---------------------------------------------------------------------------------------------
// ZipReader

struct ZipReader::Handle {
    zip_t* archive = nullptr;
    // Discarding closes the archive without writing anything and also releases the source it was
    // opened from, so the reader needs no other cleanup.
    ~Handle() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

ZipReader::ZipReader(std::unique_ptr<Handle> handle) : m_handle(std::move(handle)) {}
// Defined here because unique_ptr can destroy a Handle only where the struct is complete; the
// header only declares it.
ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(std::span<const uint8_t> bytes, std::string& failure) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip does not take over the bytes: it reads straight from the caller's memory
    // and never frees it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        failure = zip_error_strerror(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    // ZIP_CHECKCONS adds stricter consistency checks at open, so an archive with contradictory
    // headers is refused here and not halfway through a read.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        failure = std::string("not a readable zip archive (") + zip_error_strerror(&error) + ")";
        // Opening takes over the source only when it succeeds, so on this path it is still ours to
        // free. On success the Handle's discard covers it.
        zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    auto handle = std::make_unique<Handle>();
    handle->archive = archive;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

size_t ZipReader::EntryCount() const {
    const zip_int64_t count = zip_get_num_entries(m_handle->archive, 0);
    // A negative count becomes 0, so a loop over the entries simply does not run.
    return count < 0 ? 0 : static_cast<size_t>(count);
}

std::string ZipReader::EntryName(size_t index) const {
    const char* name = zip_get_name(m_handle->archive, static_cast<zip_uint64_t>(index), 0);
    return name == nullptr ? std::string() : std::string(name);
}

// Reads one whole entry through a small copy buffer, stopping at maxSize.
std::optional<std::vector<uint8_t>> ZipReader::Read(size_t index, size_t maxSize,
                                                    std::string& failure) const {
    zip_t* archive = m_handle->archive;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The declared size is checked first to refuse a large entry before unpacking it. When no size
    // is recorded or the stat fails, the open and the loop below still catch the problem.
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
        stat.size > maxSize) {
        failure = "entry is larger than " + std::to_string(maxSize) + " bytes";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        failure = zip_strerror(archive);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    uint8_t buffer[kCopyBuffer];
    // The loop runs until a read returns 0, not until the declared size is reached, because libzip
    // reports a CRC mismatch only when the end of the data is read.
    while (true) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof(buffer));
        if (n < 0) {
            failure = std::string("cannot read the entry (") + zip_file_strerror(file) + ")";
            zip_fclose(file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        // Counts the bytes really unpacked, whatever the header declared. With maxSize 5000, a
        // full first read of 4096 fits, but a further 1000 would make 5096 and the read fails.
        // Exactly maxSize bytes is allowed.
        if (out.size() + static_cast<size_t>(n) > maxSize) {
            failure = "entry is larger than " + std::to_string(maxSize) + " bytes";
            zip_fclose(file);
            return std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    zip_fclose(file);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Zip::Create: the archive is written into a growing memory source that outlives the archive
// handle, then copied out.
std::optional<std::vector<uint8_t>> Zip::Create(std::span<const ZipEntry> entries, int level,
                                                std::time_t modified) {
    return Write(entries, level, modified, "Create");
}

std::optional<std::vector<uint8_t>> Zip::CreateSingleEntry(std::span<const uint8_t> bytes,
                                                           const std::string& entryName, int level,
                                                           std::time_t modified) {
    const ZipEntry entry{entryName, bytes};
    // The one-element span points at a local, which is enough because Write finishes with the
    // entries before it returns.
    return Write(std::span<const ZipEntry>(&entry, 1), level, modified, "CreateSingleEntry");
}

// caller only labels the log lines, so an error names the public function that was used.
std::optional<std::vector<uint8_t>> Zip::Write(std::span<const ZipEntry> entries, int level,
                                               std::time_t modified, const char* caller) {
    const std::string where = std::string("Zip: ") + caller + "(): ";
    // Names are checked before any libzip object exists, so these returns need no cleanup. The
    // later calls to name.back() also depend on it, being undefined for an empty string.
    for (const ZipEntry& entry : entries) {
        if (entry.name.empty()) {
            Log::Error(where + "the entry name is empty");
            return std::nullopt;
        }
    }
    if (level < 0 || level > 9) {
        Log::Error(where + "level " + std::to_string(level) + " is outside 0..9");
        return std::nullopt;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        Log::Error(where + zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    // The archive owns one reference and drops it when it is closed or discarded. This second one
    // keeps the written bytes readable afterwards, and every path from here on must release it.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        Log::Error(where + zip_error_strerror(&error));
        zip_error_fini(&error);
        zip_source_free(target);  // the keep above
        zip_source_free(target);
        return std::nullopt;
    }
    zip_error_fini(&error);

    std::string failure;
    // The level picks the method for all file entries: 0 stores them unchanged, while 6, for
    // example, deflates at level 6.
    const zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The archive reads the bytes when it is closed; they belong to the caller.
            zip_source_t* data =
                zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            if (data == nullptr) {
                failure = zip_strerror(archive);
                break;
            }
            index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                // A successful add hands the source to the archive; after a failed one it still
                // belongs to this function.
                zip_source_free(data);
            }
        }
        if (index < 0) {
            failure = zip_strerror(archive);
            break;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // Folder entries have no data to compress, so they skip the method and get only the time.
        if ((entry.name.back() != '/' &&
             zip_set_file_compression(archive, i, method, static_cast<zip_uint32_t>(level)) != 0) ||
            zip_file_set_mtime(archive, i, modified, 0) != 0) {
            failure = zip_strerror(archive);
            break;
        }
    }
    // The loop leaves its error here so that one place undoes everything: the discard drops the
    // archive's reference, the free drops the kept one.
    if (!failure.empty()) {
        zip_discard(archive);
        zip_source_free(target);
        Log::Error(where + failure);
        return std::nullopt;
    }
    // The entries are compressed and written at this point, so most data errors surface here. A
    // failed close leaves the archive open, hence the discard; a successful one has already freed
    // it.
    if (zip_close(archive) != 0) {
        Log::Error(where + zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return std::nullopt;
    }

    std::optional<std::vector<uint8_t>> out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // After the close the kept source holds the finished archive, and its size tells how large the
    // copy must be.
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
        zip_source_open(target) == 0) {
        std::vector<uint8_t> bytesOut(static_cast<size_t>(stat.size));
        const zip_int64_t n = zip_source_read(target, bytesOut.data(), bytesOut.size());
        zip_source_close(target);
        // A short or failed read leaves out empty, which is reported after the source is released.
        if (n == static_cast<zip_int64_t>(bytesOut.size())) {
            out = std::move(bytesOut);
        }
    }
    zip_source_free(target);
    if (!out) {
        Log::Error(where + "cannot read back the written archive");
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Zip::ReadFirstEntry
std::optional<std::vector<uint8_t>> Zip::ReadFirstEntry(std::span<const uint8_t> archive,
                                                        size_t maxSize) {
    std::string failure;
    std::unique_ptr<ZipReader> reader = ZipReader::Open(archive, failure);
    if (!reader) {
        Log::Error("Zip: ReadFirstEntry(): " + failure);
        return std::nullopt;
    }
    for (size_t i = 0, n = reader->EntryCount(); i < n; ++i) {
        const std::string name = reader->EntryName(i);
        if (name.empty()) {
            continue;
        }
        auto data = reader->Read(i, maxSize, failure);
        if (!data) {
            Log::Error("Zip: ReadFirstEntry(): \"" + name + "\": " + failure);
        }
        // The first named entry settles the result, even when reading it failed; later entries are
        // not tried.
        return data;
    }
    Log::Error("Zip: ReadFirstEntry(): the archive has no named entry");
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Zip::ReadEntry
std::optional<std::vector<uint8_t>> Zip::ReadEntry(std::span<const uint8_t> archive,
                                                   const std::string& entryName, size_t maxSize) {
    std::string failure;
    std::unique_ptr<ZipReader> reader = ZipReader::Open(archive, failure);
    if (!reader) {
        Log::Error("Zip: ReadEntry(): " + failure);
        return std::nullopt;
    }
    // With flags 0 the match is case-sensitive and covers the full path, so "a.txt" does not find
    // "dir/a.txt".
    const zip_int64_t index = zip_name_locate(reader->m_handle->archive, entryName.c_str(), 0);
    if (index < 0) {
        Log::Error("Zip: ReadEntry(): the archive has no entry \"" + entryName + "\"");
        return std::nullopt;
    }
    auto data = reader->Read(static_cast<size_t>(index), maxSize, failure);
    if (!data) {
        Log::Error("Zip: ReadEntry(): \"" + entryName + "\": " + failure);
    }
    return data;
}

}  // namespace engine
