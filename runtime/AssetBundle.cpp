/*
 * Opens zip archives held in memory and serves their files as typed assets. Loading from a file
 * reads the bytes and then goes through the in-memory path, which records two parallel lists: the
 * paths of the file entries and their positions in the archive. An asset request runs from name
 * lookup to entry read to the loader of the asked kind, and a none at either of the first two
 * steps ends it.
 */
#include "runtime/AssetBundle.h"

#include "engine/codec/Gzip.h"
#include "engine/codec/Zip.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "runtime/Format.h"

#include <algorithm>

namespace Game {

namespace {

// The test for an empty name must come first, since back() on an empty string is undefined.
bool IsFolderEntry(const std::string& name) {
    return name.empty() || name.back() == '/';
}

bool HasExtensionOf(const std::string& path, AssetKind kind) {
    const std::string ext = ResourcePath::GetExtension(path);
    const auto& list = AssetKindExtensions(kind);
    return std::find(list.begin(), list.end(), ext) != list.end();
}

}  // namespace

struct AssetBundle::Archive {
    std::unique_ptr<engine::ZipReader> reader;
};

// Defined here because the unique_ptr to Archive needs the complete type to delete it, and the
// header only declares it. Members are destroyed in reverse order of declaration, so the reader
// goes before the bytes it was opened on.
AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes,
                                                         std::string name) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_name = std::move(name);
    // The bytes must reach their final heap address before the reader is opened on them.
    bundle->m_bytes = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
    std::string failure;
    std::unique_ptr<engine::ZipReader> reader = engine::ZipReader::Open(*bundle->m_bytes, failure);
    if (!reader) {
        engine::Log::Error(
            Format("AssetBundle: \"{0}\" cannot be opened: {1}", bundle->m_name, failure));
        return nullptr;
    }
    for (size_t i = 0, n = reader->EntryCount(); i < n; ++i) {
        std::string entry = reader->EntryName(i);
        if (IsFolderEntry(entry)) {
            continue;
        }
        // Both lists grow together, so one position serves both. With the entries "UI/" and
        // "UI/Win.json", position 0 holds the path "UI/Win.json" and the archive index 1.
        bundle->m_paths.push_back(std::move(entry));
        bundle->m_indices.push_back(static_cast<uint64_t>(i));
    }
    bundle->m_archive = std::make_unique<Archive>();
    bundle->m_archive->reader = std::move(reader);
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
    std::unique_ptr<engine::ZipReader> reader = engine::ZipReader::Open(zipBytes, failure);
    if (!reader) {
        engine::Log::Error("AssetBundle: ReadFirstFileEntry(): " + failure);
        return std::nullopt;
    }
    for (size_t i = 0, n = reader->EntryCount(); i < n; ++i) {
        const std::string entry = reader->EntryName(i);
        if (IsFolderEntry(entry)) {
            continue;
        }
        auto data = reader->Read(i, engine::kDefaultInflateCap, failure);
        if (!data) {
            engine::Log::Error(
                Format("AssetBundle: ReadFirstFileEntry(): \"{0}\": {1}", entry, failure));
        }
        // The first file entry decides the result: if its read fails, none is returned and later
        // entries are not tried.
        return data;
    }
    engine::Log::Error("AssetBundle: ReadFirstFileEntry(): the archive holds no file");
    return std::nullopt;
}

// Compares whole entry paths only, without the looser matches FindAsset makes.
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
    // The rule is the outer loop, so an exact match late in the archive beats an extensionless
    // match near its start.
    for (Rule rule : {exact, withoutExtension}) {
        for (const auto& path : m_paths) {
            if (rule(path, name, kind)) {
                return path;
            }
        }
    }
    // Reached only when no full path matched. With "A/Win.json" and "B/Win.json", and json an
    // extension of the kind, "B/Win" is already settled above, while "C/Win" falls through to here
    // and gets "A/Win.json": the folder asked for no longer counts.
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
    // The distance from the start of the path list picks the archive index. If a path occurs twice
    // in the archive, the first one is read.
    auto data = m_archive->reader->Read(
        static_cast<size_t>(m_indices[static_cast<size_t>(it - m_paths.begin())]),
        engine::kDefaultInflateCap, failure);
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
    // The path is captured by value but the bundle by pointer, so this callback may only be called
    // while the bundle is alive.
    data.readRelated = [this, from](const std::string& relative) {
        return ReadEntry(ResourcePath::Sibling(from, relative));
    };
    return AssetLoaders::Make(kind, data);
}

}  // namespace Game
