/*
 * Builds the app's file paths by joining a folder, a checked id or name, and a fixed suffix. Most
 * getters go through InFolder, which has CheckedId validate and log before anything is joined;
 * names that bring their own extension are checked with IsValidFileName instead. A refused name
 * comes back as none, so callers must test the result before use. No state is kept: the persistent
 * data path is asked for again whenever a folder below it is named.
 */
#include "PathDefine.h"

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "runtime/Format.h"

#include <stdexcept>

namespace Game {

namespace {

constexpr size_t kMaxIdLength = 64;
constexpr size_t kMaxExtensionLength = 16;

// Comparing ranges directly keeps the answer independent of the C locale, and bytes outside ASCII,
// such as those of UTF-8 letters, are simply refused.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The name brings its own leading "/", so trailing ones are cut from the base first:
// "/data/files/" and "/PicTex/" give "/data/files/PicTex/". A base of "/" shrinks to nothing and
// still gives "/PicTex/".
std::string Folder(const char* name) {
    std::string base = engine::Paths::PersistentDataPath().string();
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + name;
}

// The id, or none with an error line naming the operation.
std::optional<std::string> CheckedId(std::string_view id, const char* operation) {
    if (PathDefine::IsValidId(id)) {
        return std::string(id);
    }
    engine::Log::Error(Format("PathDefine : {0}(): invalid id \"{1}\"", operation, id));
    return std::nullopt;
}

// Joins the pieces without adding a separator, so folder must already end in "/" and suffix must
// carry its own dot. The operation name is used only in the error line.
std::optional<std::string> InFolder(const std::string& folder, std::string_view id,
                                    const char* suffix, const char* operation) {
    auto checked = CheckedId(id, operation);
    if (!checked) {
        return std::nullopt;
    }
    return folder + *checked + suffix;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

const char* PicTextureTypeName(PicTextureType type) {
    switch (type) {
        case PicTextureType::NoPaint_Low:
            return "NoPaint_Low";
        case PicTextureType::Paint_Low:
            return "Paint_Low";
        case PicTextureType::NoPaint_Middle:
            return "NoPaint_Middle";
        case PicTextureType::NoPaint_High:
            return "NoPaint_High";
        case PicTextureType::Paint_High:
            return "Paint_High";
        case PicTextureType::NetImageIcon:
            return "NetImageIcon";
    }
    // Reached only by a value outside the enumeration, for example one cast from an int.
    return "Unknown";
}

std::string PathDefine::NetConfigDataFolderPath() {
    return Folder("/picNetConfig/");
}
std::string PathDefine::NetImageIconFolderPath() {
    return Folder("/NetImageIcon/");
}
std::string PathDefine::PicRawDataFolderPath() {
    return Folder("/PicRaw/");
}
std::string PathDefine::PicTexFolderPath() {
    return Folder("/PicTex/");
}
std::string PathDefine::PicSaveFolderPath() {
    return Folder("/PicSave/");
}
std::string PathDefine::PlayerSaveFolderPath() {
    return Folder("/PlayerSave/");
}
std::string PathDefine::RoomAnalysisFolderPath() {
    return Folder("/RoomAnalysis/");
}
std::string PathDefine::TempDataFolderPath() {
    return Folder("/_TempCacheData/");
}
std::string PathDefine::SpeGlFloderPath() {
    return Folder("/SpeGl/");
}
std::string PathDefine::VideoRecordFrameCacheFolderPath() {
    return Folder("/_VFCache/");
}
std::string PathDefine::VideoCacheFolderPath() {
    return Folder("/_VideoCache/");
}
std::string PathDefine::VideoFrameEndingFolderPath() {
    return Folder("/_VFE/");
}
std::string PathDefine::AssetBundleFilePath() {
    return Folder("/ResAb/");
}

// This list is kept by hand: a folder function added above must be entered here too, or whoever
// creates folders from the list will miss it.
std::vector<std::string> PathDefine::AllFolders() {
    return {NetConfigDataFolderPath(), NetImageIconFolderPath(),
            PicRawDataFolderPath(),    PicTexFolderPath(),
            PicSaveFolderPath(),       PlayerSaveFolderPath(),
            RoomAnalysisFolderPath(),  TempDataFolderPath(),
            SpeGlFloderPath(),         VideoRecordFrameCacheFolderPath(),
            VideoCacheFolderPath(),    VideoFrameEndingFolderPath(),
            AssetBundleFilePath()};
}

// Since "." and "/" are not accepted, an id such as "../x" fails, and a valid one can neither
// leave its folder nor name a subfolder. The length is counted in bytes.
bool PathDefine::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) {
        return false;
    }
    for (char c : id) {
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

bool PathDefine::IsValidFileName(std::string_view name) {
    // The split is at the first dot, so a second one lands in the extension and fails there:
    // "a.b.mp4" has the extension "b.mp4". ".mp4" fails for its empty id and "pic_1." for its
    // empty extension. The longest accepted name has 64 + 1 + 16 = 81 characters.
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return IsValidId(name);
    }
    const std::string_view extension = name.substr(dot + 1);
    if (!IsValidId(name.substr(0, dot)) || extension.empty() ||
        extension.size() > kMaxExtensionLength) {
        return false;
    }
    for (char c : extension) {
        if (!IsAsciiAlnum(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> PathDefine::GetLocalImageDataSubPath(std::string_view id,
                                                                int /*picDataType*/) {
    auto checked = CheckedId(id, "GetLocalImageDataSubPath");
    if (!checked) {
        return std::nullopt;
    }
    // The result is relative and does not start with the persistent data folder, unlike the paths
    // of downloaded files.
    return Format("ImageDatas/{0}.pdata", *checked);
}

std::optional<std::string> PathDefine::GetImageIconPath_InResoures(std::string_view id) {
    return InFolder("UI/Textures/Covers/", id, "", "GetImageIconPath_InResoures");
}

std::optional<std::string> PathDefine::GetDownloadedImageDataPath(std::string_view id) {
    return InFolder(PicRawDataFolderPath(), id, ".npic", "GetDownloadedImageDataPath");
}

std::optional<std::string> PathDefine::GetPicTexturePath(std::string_view id, PicTextureType type) {
    // The suffix doubles as the marker for a type that has a file: it stays null unless a case
    // sets it. For the id "cat_1" the cases give "cat_1.png", "cat_1_PL.png" and "cat_1_PH.png" in
    // the texture folder, and "cat_1.jpg" in the icon folder.
    const char* suffix = nullptr;
    std::string folder;
    switch (type) {
        case PicTextureType::NoPaint_Low:
            folder = PicTexFolderPath();
            suffix = ".png";
            break;
        case PicTextureType::Paint_Low:
            folder = PicTexFolderPath();
            suffix = "_PL.png";
            break;
        case PicTextureType::Paint_High:
            folder = PicTexFolderPath();
            suffix = "_PH.png";
            break;
        case PicTextureType::NetImageIcon:
            folder = NetImageIconFolderPath();
            suffix = ".jpg";
            break;
        case PicTextureType::NoPaint_Middle:
        case PicTextureType::NoPaint_High:
            break;
    }
    // A type without a file is treated as a caller's mistake and throws, whereas a bad id only
    // gives none. This test comes first, so such a type throws even when the id is invalid as
    // well.
    if (suffix == nullptr) {
        throw std::invalid_argument(
            Format("PathDefine : GetPicTexturePath(): invalid PicTextureType, type = {0}",
                   PicTextureTypeName(type)));
    }
    return InFolder(folder, id, suffix, "GetPicTexturePath");
}

std::optional<std::string> PathDefine::GetPicSaveDataPath(std::string_view id) {
    return InFolder(PicSaveFolderPath(), id, ".pg", "GetPicSaveDataPath");
}

std::optional<std::string> PathDefine::GetPlayerSavePath(std::string_view name) {
    return InFolder(PlayerSaveFolderPath(), name, ".player", "GetPlayerSavePath");
}

std::optional<std::string> PathDefine::GetRoomAnalysisDataPath(std::string_view id) {
    return InFolder(RoomAnalysisFolderPath(), id, ".rad", "GetRoomAnalysisDataPath");
}

std::optional<std::string> PathDefine::GetSpeGlDataPath(std::string_view name) {
    return InFolder(SpeGlFloderPath(), name, ".tzl", "GetSpeGlDataPath");
}

std::string PathDefine::TotalConfigDataPath_InSandbox() {
    return NetConfigDataFolderPath() + "ConfigData.cfg";
}

std::string PathDefine::GetConfigMD5DataPath(bool isLocal) {
    // The two checksum files sit side by side in the config folder under different names, so
    // writing one leaves the other intact.
    return NetConfigDataFolderPath() + (isLocal ? "cfgmd5_local.cfg" : "cfgmd5_net_backup.cfg");
}

std::optional<std::string> PathDefine::GetTempCacheFilePath(std::string_view name) {
    // The caller supplies the extension here, so the check must allow one dot; CheckedId would
    // refuse "pic_1.mp4".
    if (!IsValidFileName(name)) {
        engine::Log::Error(
            Format("PathDefine : GetTempCacheFilePath(): invalid name \"{0}\"", name));
        return std::nullopt;
    }
    return TempDataFolderPath() + std::string(name);
}

std::optional<std::string> PathDefine::GetDynamicConfigDataPath(std::string_view name) {
    return InFolder(NetConfigDataFolderPath(), name, ".cfgb", "GetDynamicConfigDataPath");
}

std::optional<std::string> PathDefine::GetVideoCachePath(std::string_view nameWithExtension) {
    if (!IsValidFileName(nameWithExtension)) {
        engine::Log::Error(
            Format("PathDefine : GetVideoCachePath(): invalid name \"{0}\"", nameWithExtension));
        return std::nullopt;
    }
    return VideoCacheFolderPath() + std::string(nameWithExtension);
}

std::optional<std::string> PathDefine::GetAssetBundleFilePath(std::string_view name) {
    // Empty has to be handled before the name is checked, because CheckedId would log it as an
    // error and return none.
    if (name.empty()) {
        return AssetBundleFilePath();
    }
    auto file = GetAssetBundleFileName(name);
    if (!file) {
        return std::nullopt;
    }
    return AssetBundleFilePath() + *file;
}

std::optional<std::string> PathDefine::GetAssetBundleFileName(std::string_view name) {
    auto checked = CheckedId(name, "GetAssetBundleFileName");
    if (!checked) {
        return std::nullopt;
    }
    // Upper case is folded after the check, so "Home_1" becomes "ui_home_1.aba". Names that differ
    // only in case therefore share one bundle file.
    return "ui_" + AsciiLower(*checked) + abSuffix();
}

std::optional<std::string> PathDefine::GetAssetBundleZipFileName(std::string_view name) {
    auto checked = CheckedId(name, "GetAssetBundleZipFileName");
    if (!checked) {
        return std::nullopt;
    }
    // Same stem as the bundle file, so "Home_1" gives "ui_home_1.zipa"; the stem rule must stay
    // equal in both functions for the pair to match. Only a file name is returned, without a
    // folder.
    return "ui_" + AsciiLower(*checked) + abZipSuffix();
}

}  // namespace Game
