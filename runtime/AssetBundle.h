#pragma once
// AssetBundle: a resource bundle opened from its bytes.
//
// Format (our own): a zip archive of resource files stored under their resource paths, with
// their extensions ("UI/Prefabs/Win.json", "Xmas_Main.json", "Xmas_PicTag.png"). Folder
// entries (names ending in "/") may appear anywhere, also first; they are not assets.
// Stored and deflated entries are read; an entry inflating past 32 MB is refused. The bundle
// keeps its bytes and the archive open for its whole life, so replacing its file on disk
// while it is open changes nothing.
//
// An asset is found by name, in archive order, by the first rule that matches:
//   1. an entry whose path equals the name;
//   2. an entry whose path without its extension equals the name, with an extension of the
//      asked kind;
//   3. and 4. the same two rules between the entry's file name and the name's last part.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/AssetTypes.h"

namespace Game {

class AssetBundle {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // None, with an error line naming the bundle, for bytes that are not a zip archive.
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes,
                                                       std::string name);
    // None, with an error line, for a missing or unreadable file.
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& file, std::string name);

    // The bytes of the first entry in archive order that is a file (folder entries and
    // unnamed entries are passed over). None, with an error line, when there is none.
    // Downloads that wrap one bundle in a zip are unpacked with this.
    static std::optional<std::vector<uint8_t>> ReadFirstFileEntry(std::span<const uint8_t> zip);

    const std::string& name() const { return m_name; }
    // Every asset entry's path, archive order (folders left out).
    const std::vector<std::string>& GetAllAssetNames() const { return m_paths; }
    bool Contains(const std::string& entryPath) const;

    // The entry path that serves `name` as `kind` (rules above), or none.
    std::optional<std::string> FindAsset(const std::string& name, AssetKind kind) const;
    // The bytes of an entry, or none (error line for a failed read).
    std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entryPath) const;

    // The asset made by the kind's loader from the entry found for `name`; none when the
    // bundle has no such entry or the loader fails.
    AssetPtr LoadAsset(const std::string& name, AssetKind kind) const;

private:
    struct Archive;
    AssetBundle() = default;

    std::string m_name;
    std::unique_ptr<std::vector<uint8_t>> m_bytes;  // stable address for the open archive
    std::unique_ptr<Archive> m_archive;
    std::vector<std::string> m_paths;
    std::vector<uint64_t> m_indices;  // archive index of each path
};

}  // namespace Game
