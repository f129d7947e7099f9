/*
 * Maps picture ids, content names and record kinds to paths through PathDefine and moves bytes,
 * Base64 text and PNG data between those files and memory. Reads check that the file exists before
 * engine::Files::ReadAll, so a missing file is an ordinary none, while writes go through FileUtil
 * and pass its result on. Progress files share one piece of state: a set of paths whose unreadable
 * contents could not be copied aside. A failed load fills it, a save consults it before replacing
 * the file, and a successful copy or a delete clears the entry. The version source must be set
 * before the first progress save for that record to carry a version.
 */
#include "FileHelper.h"

#include "FileUtil.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "runtime/Format.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace Game {

namespace fs = std::filesystem;

namespace {

// The static lives inside the function, so it is built on first use and a caller running during
// static initialization still finds it ready. The reference lets the setter assign through it.
std::function<std::string()>& AppVersionSource() {
    static std::function<std::string()> source;
    return source;
}

// Progress files whose unreadable contents still wait to be copied aside.
std::set<std::string>& PendingKeepAside() {
    static std::set<std::string> pending;
    return pending;
}

// The error_code overload does not throw: a lookup that fails counts as no file. A folder of the
// same name also gives false.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The file's bytes, or none when it is missing (no error line) or unreadable (error line).
std::optional<std::vector<uint8_t>> ReadIfPresent(const std::optional<std::string>& path) {
    // Testing existence first keeps the usual first-start case quiet; past this point a none from
    // ReadAll means a file that is there but could not be read.
    if (!path || !FileExists(*path)) {
        return std::nullopt;
    }
    return engine::Files::ReadAll(*path);
}

// An empty progress file holds no painting: there is nothing to keep, and no copy is made.
bool KeepAside(const std::string& path) {
    std::error_code ec;
    // True from this function means the file may now be overwritten, which WritePicSaveBytes
    // relies on. If the size cannot be determined, the file is not taken for empty and goes on to
    // the copy.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        return true;
    }
    return engine::Files::KeepUnreadableAside(path);
}

// Base64 text file -> the UTF-8 text it encodes.
std::optional<std::string> ReadBase64TextFile(const std::string& path, const char* operation) {
    const auto bytes = ReadIfPresent(path);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string text = EncodingUtil::UTF8().GetString(*bytes);
    // White space around the text is trimmed first, so a line break at the end of the file does
    // not take part in the decoding. A file holding "YWJj" gives "abc".
    const auto decoded = engine::Base64::Decode(engine::TrimSpace(text));
    if (!decoded) {
        engine::Log::Error(Format("FileHelper: {0}(): {1} is not Base64 text", operation, path));
        return std::nullopt;
    }
    return EncodingUtil::UTF8().GetString(*decoded);
}

// The reverse of ReadBase64TextFile: "abc" is stored as "YWJj". Base64 output is plain ASCII, so
// the UTF-8 step in WriteAllText leaves it unchanged.
bool WriteBase64TextFile(const std::string& path, std::string_view text) {
    return FileUtil::WriteAllText(path, engine::Base64::Encode(text));
}

}  // namespace

void FileHelper::SetAppVersionSource(std::function<std::string()> source) {
    AppVersionSource() = std::move(source);
}

std::string FileHelper::AppVersion() {
    const auto& source = AppVersionSource();
    // An empty std::function throws when called, so the test must stay in front of the call.
    return source ? source() : std::string();
}

// ---------------------------------------------------------------------------------------------
// Checksum records and the stored configuration

std::optional<ConfigMD5Info> FileHelper::LoadMD5Info(bool isLocal) {
    const std::string path = PathDefine::GetConfigMD5DataPath(isLocal);
    const auto json = ReadBase64TextFile(path, "LoadMD5Info");
    if (!json) {
        return std::nullopt;
    }
    // Two stages can fail separately: the Base64 layer reports in ReadBase64TextFile, and text
    // that decodes but does not map to a record is reported here. The caller sees none in both
    // cases.
    auto info = JsonUtil::JsonHelper::TryToObject<ConfigMD5Info>(*json);
    if (!info) {
        engine::Log::Error("FileHelper: LoadMD5Info(): " + path + " holds no checksum record");
        return std::nullopt;
    }
    // Must run before the record is handed out, since the JSON mapping alone does not rebuild the
    // maps.
    info->Preprocess();
    return info;
}

bool FileHelper::SaveMD5Info(const ConfigMD5Info* info, bool isLocal) {
    if (info == nullptr) {
        return false;
    }
    const auto json = JsonUtil::JsonHelper::ToJson(*info);
    // A record that gives no JSON stops before the write, so the stored record stays as it was.
    return json && WriteBase64TextFile(PathDefine::GetConfigMD5DataPath(isLocal), *json);
}

std::optional<std::string> FileHelper::LoadConfigDataStr() {
    return ReadBase64TextFile(PathDefine::TotalConfigDataPath_InSandbox(), "LoadConfigDataStr");
}

bool FileHelper::SaveConfigDataStr(std::string_view text) {
    if (text.empty()) {
        // Refusing empty text keeps an earlier stored configuration from being replaced by
        // nothing.
        return false;
    }
    return WriteBase64TextFile(PathDefine::TotalConfigDataPath_InSandbox(), text);
}

// ---------------------------------------------------------------------------------------------
// Dynamic content

std::optional<std::vector<uint8_t>> FileHelper::LoadDynamicConfigData(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    return ReadIfPresent(PathDefine::GetDynamicConfigDataPath(name));
}

bool FileHelper::SaveDynamicConfigData(std::string_view name, std::span<const uint8_t> bytes) {
    // With no bytes to store, content downloaded earlier under this name is kept rather than
    // overwritten by an empty file.
    if (name.empty() || bytes.empty()) {
        return false;
    }
    const auto path = PathDefine::GetDynamicConfigDataPath(name);
    return path && FileUtil::WriteAllBytes(*path, bytes);
}

// ---------------------------------------------------------------------------------------------
// Painted images and progress files

std::optional<std::string> FileHelper::SavePaintedTexture(std::string_view picNameID,
                                                          PicTextureType type,
                                                          const engine::Image* texture) {
    // Other picture types are turned away before a path is built, so a painting can never be
    // written over the file of another type.
    if ((type != PicTextureType::Paint_Low && type != PicTextureType::Paint_High) ||
        picNameID.empty() || texture == nullptr) {
        return std::nullopt;
    }
    const auto path = PathDefine::GetPicTexturePath(picNameID, type);
    if (!path) {
        return std::nullopt;
    }
    // The save runs within a frame: the fastest deflate level halves the encode, and painted
    // areas of flat colour still compress well at it.
    constexpr int kPaintedImageLevel = 1;
    // The whole PNG is built in memory before the file is touched; a failed encode therefore
    // leaves the previous image in place.
    const auto png = engine::PngCodec::Encode(*texture, kPaintedImageLevel);
    if (!png) {
        engine::Log::Error("FileHelper: SavePaintedTexture(): the image for " + *path +
                           " could not be encoded");
        return std::nullopt;
    }
    if (!FileUtil::WriteAllBytes(*path, *png)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> FileHelper::WritePicSaveBytes(std::string_view picNameID,
                                                         std::span<const uint8_t> bytes) {
    const auto path = PathDefine::GetPicSaveDataPath(picNameID);
    if (!path) {
        return std::nullopt;
    }
    auto& pending = PendingKeepAside();
    // A path in the set still holds the only copy of contents that could not be read. The copy is
    // tried again on each save, so a passing cause such as a full disk clears up without a
    // restart; until it succeeds the save gives none.
    if (pending.count(*path) != 0) {
        if (!KeepAside(*path)) {
            engine::Log::Error("FileHelper: SavePicData(): " + *path +
                               " was not replaced, its unreadable contents are not kept aside yet");
            return std::nullopt;
        }
        // Erased only after the copy succeeded, and before the write: if the write then fails, the
        // old contents are already kept and the next save need not copy them again.
        pending.erase(*path);
    }
    if (!FileUtil::WriteAllBytes(*path, bytes)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::vector<uint8_t>> FileHelper::ReadPicSaveBytes(std::string_view picNameID) {
    if (picNameID.empty()) {
        return std::nullopt;
    }
    const auto path = PathDefine::GetPicSaveDataPath(picNameID);
    if (path && FileExists(*path)) {
        auto bytes = engine::Files::ReadAll(*path);
        if (!bytes) {
            // Reached only for a file that exists but could not be read. Contents that read well
            // but do not parse take the same route from LoadPicSaveData, so both kinds of damage
            // guard the next save.
            KeepUnreadablePicSaveAside(picNameID);
        }
        return bytes;
    }
    return std::nullopt;
}

void FileHelper::KeepUnreadablePicSaveAside(std::string_view picNameID) {
    const auto path = PathDefine::GetPicSaveDataPath(picNameID);
    if (!path) {
        return;
    }
    engine::Log::Error("FileHelper: LoadPicSaveData(): " + *path + " cannot be read");
    // The copy is tried at once, and only a failure enters the set. After a successful copy the
    // next save goes ahead without any check.
    if (!KeepAside(*path)) {
        PendingKeepAside().insert(*path);
    }
}

bool FileHelper::IsExistLoaclPicSaveData(std::string_view picNameID) {
    if (picNameID.empty()) {
        return false;
    }
    const auto path = PathDefine::GetPicSaveDataPath(picNameID);
    return path && FileExists(*path);
}

void FileHelper::DeletePicSaveDataAndTex(std::string_view picNameID) {
    if (picNameID.empty()) {
        return;
    }
    const std::optional<std::string> paths[] = {
        PathDefine::GetPicSaveDataPath(picNameID),
        PathDefine::GetPicTexturePath(picNameID, PicTextureType::Paint_Low),
        PathDefine::GetPicTexturePath(picNameID, PicTextureType::Paint_High),
    };
    // Each file is handled by itself: an id without a path, a missing image or a failed removal
    // does not stop the others.
    for (const auto& path : paths) {
        if (!path || !FileExists(*path)) {
            continue;
        }
        std::error_code ec;
        fs::remove(*path, ec);
        if (ec) {
            engine::Log::Error("FileHelper: DeletePicSaveDataAndTex(): " + *path + ": " +
                               ec.message());
        }
    }
    // Index 0 is the progress file, the only one of the three that can be in the set. Dropping its
    // entry lets a picture started again under this id be saved without a copy being demanded
    // first.
    if (paths[0]) {
        PendingKeepAside().erase(*paths[0]);
    }
}

// ---------------------------------------------------------------------------------------------
// Room-analysis cache

std::optional<std::string> FileHelper::SaveRoomAnalysisData(std::string_view picNameID,
                                                            std::span<const uint8_t> stream) {
    const auto path = PathDefine::GetRoomAnalysisDataPath(picNameID);
    if (!path || !FileUtil::WriteAllBytes(*path, stream)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::vector<uint8_t>> FileHelper::LoadRoomAnalysisData(std::string_view picNameID) {
    return ReadIfPresent(PathDefine::GetRoomAnalysisDataPath(picNameID));
}

// ---------------------------------------------------------------------------------------------
// Video cache

void FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed() {
    constexpr size_t kLimit = 6;
    // Must not exceed kLimit, because the deletion loop indexes the list without a bounds check.
    // With 6 files 3 remain, with 8 files 5 remain.
    constexpr size_t kDeleteCount = 3;
    const fs::path folder = PathDefine::VideoCacheFolderPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    struct Entry {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Entry> files;
    // A listing error ends the loop, and the files gathered until then are still judged.
    // Subfolders are passed over and do not count towards the limit.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError)) {
            files.push_back({it->last_write_time(entryError), it->path()});
        }
    }
    if (files.size() < kLimit) {
        return;
    }
    // Directory order is unspecified, so equal times are settled by file name to make the choice
    // repeatable. Comparing the times first also gives the strict ordering std::sort requires.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.path.filename() < b.path.filename();
    });
    for (size_t i = 0; i < kDeleteCount; ++i) {
        std::error_code removeError;
        fs::remove(files[i].path, removeError);
        if (removeError) {
            // A file that cannot be removed is logged and still uses up one of the three
            // deletions; no newer file is taken in its place.
            engine::Log::Error("FileHelper: CheckVideoCacheFileAndDeleteSomeIfNeed(): " +
                               files[i].path.string() + ": " + removeError.message());
        }
    }
}

}  // namespace Game
