#pragma once
// The app's own small files: picture progress files, painted images, the stored configuration
// and its checksum records, downloaded dynamic content, the room-analysis cache, and the trim of
// the video cache. Main thread only; every read and write is synchronous.
//
// Reads give none instead of failing (missing file, bad Base64, bad JSON). A write that fails is
// a failure the caller sees: no path, or false, with an error line naming the file; the old
// file is left as it was. A progress file that exists but cannot be read is copied aside to
// "<id>.pg.unreadable-<date>" before any new save may replace it.
#include "engine/codec/Image.h"
#include "ConfigMD5Info.h"
#include "PathDefine.h"
#include "runtime/EncodingUtil.h"
#include "runtime/JsonHelper.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class FileHelper {
public:
    // Where the app version written into progress files comes from (the native bridge); without
    // a source the version is empty.
    static void SetAppVersionSource(std::function<std::string()> source);

    // Checksum records ("cfgmd5_local.cfg" / "cfgmd5_net_backup.cfg"): Base64 of the record's
    // JSON. The loaded record has its maps rebuilt.
    static std::optional<ConfigMD5Info> LoadMD5Info(bool isLocal);
    static bool SaveMD5Info(const ConfigMD5Info* info, bool isLocal);

    // The stored configuration "ConfigData.cfg": Base64 of the configuration text.
    static std::optional<std::string> LoadConfigDataStr();
    static bool SaveConfigDataStr(std::string_view text);  // false (nothing written) for ""

    // Downloaded dynamic content, the bytes unchanged, in "<name>.cfgb".
    static std::optional<std::vector<uint8_t>> LoadDynamicConfigData(std::string_view name);
    // false (nothing written) for an empty name or no bytes
    static bool SaveDynamicConfigData(std::string_view name, std::span<const uint8_t> bytes);

    // Writes the image as PNG to the picture's Paint_Low or Paint_High file; the path, or none
    // for another type, an empty id, no image or a failed write.
    static std::optional<std::string> SavePaintedTexture(std::string_view picNameID,
                                                         PicTextureType type,
                                                         const engine::Image* texture);

    // The progress record: any record type with the public fields appVersion, dataVersion and
    // picNameID that maps to JSON. Saving sets appVersion and dataVersion 0 and replaces the
    // file; the path, or none for no record or a failed write.
    template <typename TRecord>
    static std::optional<std::string> SavePicData(TRecord* record);
    // None for an empty id, a missing file or one that cannot be read (kept aside).
    template <typename TRecord>
    static std::optional<TRecord> LoadPicSaveData(std::string_view picNameID);
    static bool IsExistLoaclPicSaveData(std::string_view picNameID);
    // Deletes the progress file and both painted images, each only when it exists.
    static void DeletePicSaveDataAndTex(std::string_view picNameID);

    // The room-analysis cache ("<id>.rad"): the bytes unchanged.
    static std::optional<std::string> SaveRoomAnalysisData(std::string_view picNameID,
                                                           std::span<const uint8_t> stream);
    static std::optional<std::vector<uint8_t>> LoadRoomAnalysisData(std::string_view picNameID);

    // With 6 or more files in the video cache, deletes the three oldest (by modification time,
    // then name); with 5 or fewer nothing.
    static void CheckVideoCacheFileAndDeleteSomeIfNeed();

    // Byte-level progress file access behind the templates.
    static std::optional<std::string> WritePicSaveBytes(std::string_view picNameID,
                                                        std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> ReadPicSaveBytes(std::string_view picNameID);
    // Copies an unreadable progress file aside; until that copy exists, saves of the picture
    // are refused.
    static void KeepUnreadablePicSaveAside(std::string_view picNameID);

private:
    static std::string AppVersion();
};

// ---------------------------------------------------------------------------------------------
// Template definitions

template <typename TRecord>
std::optional<std::string> FileHelper::SavePicData(TRecord* record) {
    if (record == nullptr) {
        return std::nullopt;
    }
    record->appVersion = AppVersion();
    record->dataVersion = 0;
    std::optional<std::string> json;
    try {
        json = JsonUtil::JsonHelper::ToJson(*record);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("FileHelper: SavePicData(): ") + e.what());
        return std::nullopt;
    }
    if (!json || json->empty()) {
        engine::Log::Error("FileHelper: SavePicData(): the record of " + record->picNameID +
                           " gave no text");
        return std::nullopt;
    }
    return WritePicSaveBytes(record->picNameID, EncodingUtil::UTF8().GetBytes(*json));
}

template <typename TRecord>
std::optional<TRecord> FileHelper::LoadPicSaveData(std::string_view picNameID) {
    const auto bytes = ReadPicSaveBytes(picNameID);
    if (!bytes) {
        return std::nullopt;
    }
    auto record =
        JsonUtil::JsonHelper::TryToObject<TRecord>(EncodingUtil::UTF8().GetString(*bytes));
    if (!record) {
        KeepUnreadablePicSaveAside(picNameID);
    }
    return record;
}

}  // namespace Game
