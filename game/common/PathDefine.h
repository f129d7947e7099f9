#pragma once
// The one table of the app's folder and file names. Every folder lies under the persistent data
// folder and is named there with its leading and trailing "/"; the folders are created by the
// data manager at start-up, nothing here creates one.
//
// Ids and names that become part of a path come from configuration and downloads, so they are
// checked first (IsValidId): a bad one gives an error line and no path, and never reaches the
// file system.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/cache/PicTextureType.h"

namespace Game {

using PicTextureType = Tintwork::PicTextureType;

const char* PicTextureTypeName(PicTextureType type);

class PathDefine {
public:
    // Folders (persistent data folder + the name as written).
    static std::string NetConfigDataFolderPath();          // "/picNetConfig/"
    static std::string NetImageIconFolderPath();           // "/NetImageIcon/"
    static std::string PicRawDataFolderPath();             // "/PicRaw/"
    static std::string PicTexFolderPath();                 // "/PicTex/"
    static std::string PicSaveFolderPath();                // "/PicSave/"
    static std::string PlayerSaveFolderPath();             // "/PlayerSave/"
    static std::string RoomAnalysisFolderPath();           // "/RoomAnalysis/"
    static std::string TempDataFolderPath();               // "/_TempCacheData/"
    static std::string SpeGlFloderPath();                  // "/SpeGl/"
    static std::string VideoRecordFrameCacheFolderPath();  // "/_VFCache/"
    static std::string VideoCacheFolderPath();             // "/_VideoCache/"
    static std::string VideoFrameEndingFolderPath();       // "/_VFE/"
    static std::string AssetBundleFilePath();              // "/ResAb/"

    // Every folder above, in table order (the data manager creates them at start-up).
    static std::vector<std::string> AllFolders();

    // 1 to 64 characters of ASCII letters, digits, "_" and "-".
    static bool IsValidId(std::string_view id);
    // An id, optionally followed by "." and 1 to 16 letters or digits ("pic_1.mp4").
    static bool IsValidFileName(std::string_view name);

    // Packed and resource paths (relative to the package folder).
    static std::optional<std::string> GetLocalImageDataSubPath(std::string_view id,
                                                               int picDataType = 0);
    static std::optional<std::string> GetImageIconPath_InResoures(std::string_view id);
    static constexpr const char* TotalConfigDataPath_InResources = "Data/ConfigData";

    // Files in the persistent data folder.
    static std::optional<std::string> GetDownloadedImageDataPath(std::string_view id);
    // Throws std::invalid_argument for NoPaint_Middle and NoPaint_High, which have no file.
    static std::optional<std::string> GetPicTexturePath(std::string_view id, PicTextureType type);
    static std::optional<std::string> GetPicSaveDataPath(std::string_view id);
    static std::optional<std::string> GetPlayerSavePath(std::string_view name);
    static std::optional<std::string> GetRoomAnalysisDataPath(std::string_view id);
    static std::optional<std::string> GetSpeGlDataPath(std::string_view name);
    static std::string TotalConfigDataPath_InSandbox();
    static std::string GetConfigMD5DataPath(bool isLocal);
    static std::optional<std::string> GetTempCacheFilePath(std::string_view name);
    static std::optional<std::string> GetDynamicConfigDataPath(std::string_view name);
    static std::string GetVideoRecordFrameCacheFolderPath() {
        return VideoRecordFrameCacheFolderPath();
    }
    static std::string GetVideoFrameEndingFolderPath() { return VideoFrameEndingFolderPath(); }
    static std::optional<std::string> GetVideoCachePath(std::string_view nameWithExtension);

    // The bundle folder for an empty name, else the folder + GetAssetBundleFileName(name).
    static std::optional<std::string> GetAssetBundleFilePath(std::string_view name);
    static std::optional<std::string> GetAssetBundleFileName(std::string_view name);
    static std::optional<std::string> GetAssetBundleZipFileName(std::string_view name);
    static const char* abSuffix() { return ".aba"; }
    static const char* abZipSuffix() { return ".zipa"; }

    // The platform folder of bundles on the content server.
    static const char* GetPlatformStr() { return "Android"; }
};

}  // namespace Game
