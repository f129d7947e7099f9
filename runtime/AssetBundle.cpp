#include "runtime/AssetBundle.h"

#include "engine/codec/Gzip.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "runtime/Format.h"

#include <zip.h>

#include <algorithm>

namespace Game {

namespace {

constexpr size_t kCopyBuffer = 4096;

bool IsFolderEntry(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return true;
    }
    const std::string_view n(name);
    return n.back() == '/';
}

zip_t* OpenArchive(std::span<const uint8_t> bytes, std::string& failure) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        failure = zip_error_strerror(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        failure = std::string("not a readable zip archive (") + zip_error_strerror(&error) + ")";
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return archive;
}

std::optional<std::vector<uint8_t>> ReadIndex(zip_t* archive, zip_uint64_t index,
                                              std::string& failure) {
    const size_t cap = engine::kDefaultInflateCap;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
        stat.size > cap) {
        failure = "entry is larger than " + std::to_string(cap) + " bytes";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        failure = zip_strerror(archive);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    uint8_t buffer[kCopyBuffer];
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
        if (out.size() + static_cast<size_t>(n) > cap) {
            failure = "entry is larger than " + std::to_string(cap) + " bytes";
            zip_fclose(file);
            return std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    zip_fclose(file);
    return out;
}

bool HasExtensionOf(const std::string& path, AssetKind kind) {
    const std::string ext = ResourcePath::GetExtension(path);
    const auto& list = AssetKindExtensions(kind);
    return std::find(list.begin(), list.end(), ext) != list.end();
}

}  // namespace

struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes,
                                                         std::string name) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_name = std::move(name);
    bundle->m_bytes = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
    std::string failure;
    zip_t* zip = OpenArchive(*bundle->m_bytes, failure);
    if (zip == nullptr) {
        engine::Log::Error(
            Format("AssetBundle: \"{0}\" cannot be opened: {1}", bundle->m_name, failure));
        return nullptr;
    }
    bundle->m_archive = std::make_unique<Archive>();
    bundle->m_archive->zip = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (IsFolderEntry(entry)) {
            continue;
        }
        bundle->m_paths.emplace_back(entry);
        bundle->m_indices.push_back(static_cast<uint64_t>(i));
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& file, std::string name) {
    auto bytes = engine::Files::ReadAll(file);
    if (!bytes) {
        engine::Log::Error(Format("AssetBundle: \"{0}\" cannot be read from {1}", name, file));
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), std::move(name));
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadFirstFileEntry(
    std::span<const uint8_t> zipBytes) {
    std::string failure;
    zip_t* zip = OpenArchive(zipBytes, failure);
    if (zip == nullptr) {
        engine::Log::Error("AssetBundle: ReadFirstFileEntry(): " + failure);
        return std::nullopt;
    }
    Archive owner;
    owner.zip = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (IsFolderEntry(entry)) {
            continue;
        }
        auto data = ReadIndex(zip, static_cast<zip_uint64_t>(i), failure);
        if (!data) {
            engine::Log::Error(
                Format("AssetBundle: ReadFirstFileEntry(): \"{0}\": {1}", entry, failure));
        }
        return data;
    }
    engine::Log::Error("AssetBundle: ReadFirstFileEntry(): the archive holds no file");
    return std::nullopt;
}

bool AssetBundle::Contains(const std::string& entryPath) const {
    return std::find(m_paths.begin(), m_paths.end(), entryPath) != m_paths.end();
}

std::optional<std::string> AssetBundle::FindAsset(const std::string& name, AssetKind kind) const {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::string leaf = ResourcePath::GetFileName(name);
    using Rule = bool (*)(const std::string& entry, const std::string& wanted, AssetKind kind);
    const Rule exact = [](const std::string& entry, const std::string& wanted, AssetKind) {
        return entry == wanted;
    };
    const Rule withoutExtension = [](const std::string& entry, const std::string& wanted,
                                     AssetKind k) {
        return ResourcePath::RemoveExtension(entry) == wanted && HasExtensionOf(entry, k);
    };
    for (Rule rule : {exact, withoutExtension}) {
        for (const auto& path : m_paths) {
            if (rule(path, name, kind)) {
                return path;
            }
        }
    }
    for (Rule rule : {exact, withoutExtension}) {
        for (const auto& path : m_paths) {
            if (rule(ResourcePath::GetFileName(path), leaf, kind)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const std::string& entryPath) const {
    const auto it = std::find(m_paths.begin(), m_paths.end(), entryPath);
    if (it == m_paths.end()) {
        return std::nullopt;
    }
    std::string failure;
    auto data =
        ReadIndex(m_archive->zip, m_indices[static_cast<size_t>(it - m_paths.begin())], failure);
    if (!data) {
        engine::Log::Error(
            Format("AssetBundle: \"{0}\": \"{1}\": {2}", m_name, entryPath, failure));
    }
    return data;
}

AssetPtr AssetBundle::LoadAsset(const std::string& name, AssetKind kind) const {
    const auto entry = FindAsset(name, kind);
    if (!entry) {
        return nullptr;
    }
    auto bytes = ReadEntry(*entry);
    if (!bytes) {
        return nullptr;
    }
    AssetData data;
    data.path = *entry;
    data.extension = ResourcePath::GetExtension(*entry);
    data.bytes = std::move(*bytes);
    const std::string from = *entry;
    data.readRelated = [this, from](const std::string& relative) {
        return ReadEntry(ResourcePath::Sibling(from, relative));
    };
    return AssetLoaders::Make(kind, data);
}

}  // namespace Game
