/*
 * Turns a picture id into decoded image data or a texture and answers through a callback, either
 * inside the call or later from a file or network listener. Image data requests carry one shared
 * context through the local, download and fallback steps; texture requests branch by type in
 * LoadPicture and end in a file read, a download or a decode of image data. Both lines share the
 * caches and the manifest, which decides whether copies already held may be used. The picture
 * lookup must be set beforehand, since without it every id counts as unknown; without a manifest
 * nothing counts as outdated.
 */
#include "DataManager.h"

#include <filesystem>
#include <span>

#include "data/cache/FileWriter.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Digest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Texture2D.h"
#include "game/common/PathDefine.h"
#include "paint/file/ImageDataParser.h"
#include "paint/painting/TextureHelper.h"
#include "runtime/Format.h"

namespace Tintwork::FD {

using Net::NetLoader;
using Net::NetLoadRequest;
using Net::NetUrlDefine;

// Held by shared_ptr in each listener, so the caller's callbacks outlive LoadImageData and even
// the manager. picDataType and loadType are filled in by _DoLoadImageData once the picture record
// is found; the later steps read them from here instead of looking the picture up again.
struct DataManager::ImageDataCall {
    std::string picNameID;
    PicDataType picDataType = PicDataType::Normal;
    LoadPriority priority = LoadPriority::Normal;
    ImageDataLoadType loadType = ImageDataLoadType::CheckUpdate;
    ProgressCallback onProgress;
    ImageDataFinish onFinish;

    // isNet tells a download from a device read, and isOnStart marks the first report of a phase.
    // A request that misses on the device and then downloads can therefore start twice, the second
    // time with isNet true and progress back at 0.
    void Report(bool isNet, bool isOnStart, float progress) const {
        if (onProgress) {
            onProgress(LoadProgressInfo{isNet, isOnStart, progress});
        }
    }
    void Finish(std::shared_ptr<IImageDataCache> entry, LoadResultType result) const {
        if (onFinish) {
            onFinish(std::move(entry), result);
        }
    }
};

namespace {

// The error_code overload keeps a bad path from throwing: an error, a missing file and a directory
// all give false.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void FinishNone(const DataManager::TextureFinish& onFinish) {
    if (onFinish) {
        onFinish(nullptr);
    }
}

// A new texture holding the decoded image; none when the bytes are not one.
engine::Texture2D* DecodeTexture(std::span<const uint8_t> bytes, engine::TextureFormat format,
                                 bool mipChain, bool markNonReadable, std::string name = {}) {
    // The 2 by 2 size is only a starting value, because the real size is not known before
    // LoadImage has decoded the bytes. A texture whose decode fails is destroyed here, so the
    // caller has nothing to free when it gets none.
    engine::Texture2D* tex = engine::Texture2D::Create(2, 2, format, mipChain, std::move(name));
    if (tex != nullptr && !tex->LoadImage(bytes, markNonReadable)) {
        engine::DestroyImmediate(tex);
        return nullptr;
    }
    return tex;
}

}  // namespace

// The record is borrowed from whoever installed the lookup. The test for an empty lookup matters
// because calling an empty std::function throws.
const IPicData* DataManager::FindPic(const std::string& picNameID) const {
    if (picNameID.empty() || !m_PicDataLookup) {
        return nullptr;
    }
    return m_PicDataLookup(picNameID);
}

// No manifest means no update, so copies in memory and on the device stay in use.
bool DataManager::ManifestNeedsUpdate(const std::string& picNameID, PicMD5Type md5Type) {
    return m_Manifest && m_Manifest->CheckPicUpdate(picNameID, md5Type);
}

// The result pairs needUpdate with isLocal. An unknown id gives {false, false}, the same as a
// downloadable picture that is up to date, so callers that go on to the network must look the
// record up again. A local picture gives {false, true} without the manifest being asked.
CheckPicNeedUpdateResult DataManager::CheckIfPicNeedUpdateFromNet(const std::string& picNameID,
                                                                  PicMD5Type md5Type) {
    const IPicData* pic = FindPic(picNameID);
    if (pic == nullptr) {
        return {false, false};
    }
    if (pic->GetIsLocal()) {
        return {false, true};
    }
    return {ManifestNeedsUpdate(picNameID, md5Type), false};
}

// ---------------------------------------------------------------------------------------------
// Picture data

void DataManager::LoadImageData(const std::string& picNameID, LoadPriority priority, bool localOnly,
                                const ProgressCallback& onLoadProgress,
                                const ImageDataFinish& onFinish) {
    auto call = std::make_shared<ImageDataCall>();
    call->picNameID = picNameID;
    call->priority = priority;
    call->onProgress = onLoadProgress;
    call->onFinish = onFinish;
    _DoLoadImageData(call,
                     localOnly ? ImageDataLoadType::LocalOnly : ImageDataLoadType::CheckUpdate);
}

void DataManager::LoadImageDataWithLoadType(const std::string& picNameID, LoadPriority priority,
                                            ImageDataLoadType loadType,
                                            const ImageDataFinish& onFinish) {
    auto call = std::make_shared<ImageDataCall>();
    call->picNameID = picNameID;
    call->priority = priority;
    call->onFinish = onFinish;
    _DoLoadImageData(call, loadType);
}

// Picks the source in a fixed order: memory, then the built-in file for a local picture, or the
// device copy and then the server for any other. An outdated picture goes straight to the server.
// An unknown id fails at once, with no progress reported.
void DataManager::_DoLoadImageData(const CallPtr& call, ImageDataLoadType loadType) {
    const IPicData* pic = FindPic(call->picNameID);
    if (pic == nullptr) {
        call->Finish(nullptr, LoadResultType::Failed);
        return;
    }
    // Stored before any load starts, because the listener further down reads loadType to decide
    // whether it may go on to the network.
    call->loadType = loadType;
    call->picDataType = pic->GetPicDataType();
    const bool isLocal = pic->GetIsLocal();
    // LocalOnly and NoNeedUpdate leave this true. For a picture that is not local, NeedUpdate
    // makes it false outright, and CheckUpdate makes it false only when the manifest reports newer
    // image data. Local pictures have no newer version to fetch, so they keep it true for every
    // load type.
    bool mayUseCache = true;
    if (loadType == ImageDataLoadType::NeedUpdate) {
        mayUseCache = isLocal;
    } else if (loadType == ImageDataLoadType::CheckUpdate) {
        mayUseCache = isLocal || !ManifestNeedsUpdate(call->picNameID, PicMD5Type::ImageData);
    }
    if (mayUseCache) {
        if (auto entry = Cache()->GetImageDataCache(call->picNameID)) {
            // One reference per request, taken before the callback runs, so the caller can release
            // the entry inside it.
            entry->Retain();
            // A cache hit still reports a start and a finish, so a progress display sees the same
            // sequence as for a real load.
            call->Report(false, true, 0);
            call->Report(false, false, 1);
            call->Finish(entry, LoadResultType::Success);
            return;
        }
    }
    if (isLocal) {
        _DoLoadImageData_Local(call, true, [call](std::shared_ptr<IImageDataCache> entry) {
            call->Finish(entry, entry ? LoadResultType::Success : LoadResultType::Failed);
        });
        return;
    }
    if (!mayUseCache) {
        // A newer version is wanted; the device copy stays the fallback.
        _DoLoadImageData_Net(call, true);
        return;
    }
    // The manager can be destroyed while the file is being read, so the listener tests a weak
    // reference before using it.
    engine::WeakRef<DataManager> self(this);
    _DoLoadImageData_Local(call, false, [self, call](std::shared_ptr<IImageDataCache> entry) {
        // A miss ends the request for LocalOnly, or when the manager is gone. Otherwise the
        // download follows without a device fallback, since the device copy has just been found
        // missing or unusable.
        if (entry || call->loadType == ImageDataLoadType::LocalOnly || !self) {
            call->Finish(entry, entry ? LoadResultType::Success : LoadResultType::Failed);
            return;
        }
        self->_DoLoadImageData_Net(call, false);
    });
}

// Reads either the built-in file, by a path relative to the streaming assets, or the downloaded
// one, by its full path. done gets an entry already retained for the caller, or none. When no path
// or no downloaded file exists, done runs inside the call and no progress is reported.
void DataManager::_DoLoadImageData_Local(
    const CallPtr& call, bool isBuiltin,
    std::function<void(std::shared_ptr<IImageDataCache>)> done) {
    std::string path;
    FilePathType pathType = FilePathType::StreamingAssets_sub;
    if (isBuiltin) {
        const auto sub = Game::PathDefine::GetLocalImageDataSubPath(call->picNameID);
        if (!sub) {
            done(nullptr);
            return;
        }
        path = *sub;
    } else {
        const auto full = Game::PathDefine::GetDownloadedImageDataPath(call->picNameID);
        if (!full || !FileExists(*full)) {
            done(nullptr);
            return;
        }
        path = *full;
        pathType = FilePathType::Persistent_full;
    }
    call->Report(false, true, 0);
    const std::string picNameID = call->picNameID;
    FileLoader::Instance()->LoadFile(
        path, pathType, call->priority,
        [picNameID, done](const FileLoadRequest& r) {
            if (!r.error().empty()) {
                engine::Log::Warning(Game::Format(
                    "DataManager: _DoLoadImageData_Local(): FileLoad error! picNameID = {0}, "
                    "filePath = {1}, error = {2}",
                    picNameID, r.filePath(), r.error()));
                done(nullptr);
                return;
            }
            if (r.bytes().empty()) {
                done(nullptr);
                return;
            }
            DataCacheManager* cache = Cache();
            // Other requests for the same picture may have filled the cache while the file was
            // read. Asking again avoids parsing the bytes twice and lets all of them share one
            // entry.
            std::shared_ptr<ImageDataCache> entry = cache->GetImageDataCache(picNameID);
            if (!entry) {
                std::shared_ptr<ImageData> data = ImageDataParser::ToImageData(r.bytes());
                entry = cache->CacheImageData(picNameID, std::move(data), false);
            }
            if (entry) {
                // Each listener takes its own reference, whether it created the entry or found it.
                entry->Retain();
            }
            done(entry);
        },
        [call](float p) { call->Report(false, false, p); });
}

// fallBackToDevice is true only when a newer version was wanted and the older copy was passed over
// unread. If the manager is gone when the download ends, the caller still gets an answer, namely
// Failed.
void DataManager::_DoLoadImageData_Net(const CallPtr& call, bool fallBackToDevice) {
    call->Report(true, true, 0);
    engine::WeakRef<DataManager> self(this);
    NetLoader::Instance()->Load(
        NetUrlDefine::GetPicImageDataUrl(call->picNameID, call->picDataType), call->priority,
        [self, call, fallBackToDevice](const NetLoadRequest& r, int index) {
            if (DataManager* m = self.Get()) {
                m->OnImageDataDownloaded(call, fallBackToDevice, r, index);
            } else {
                call->Finish(nullptr, LoadResultType::Failed);
            }
        },
        [call](float p) { call->Report(true, false, p); },
        ManifestDigestCheck(call->picNameID, PicMD5Type::ImageData,
                            "DataManager: _DoLoadImageData_Net(): digest mismatch! picNameID = "
                            "{0}, url = {1}, expected = {2}, got = {3}"));
}

// Runs once for each request waiting on the same download; callbackIndex is its place among them.
// Index 0 parses and caches the body, and later ones take the entry from the cache, so they depend
// on index 0 having been served first.
void DataManager::OnImageDataDownloaded(const CallPtr& call, bool fallBackToDevice,
                                        const NetLoadRequest& r, int callbackIndex) {
    const std::string& id = call->picNameID;
    const std::string url = r.url().GetCurrentUrl();
    // Captures by reference, so it may be called only before this function returns and must not be
    // stored in a listener.
    auto fail = [&](LoadResultType failure) {
        if (fallBackToDevice) {
            FallBackToDeviceCopy(call, failure);
        } else {
            call->Finish(nullptr, failure);
        }
    };
    if (!r.error().empty()) {
        if (!r.isAbort()) {
            engine::Log::Warning(Game::Format(
                "DataManager: _DoLoadImageData_Net(): NetLoad error! picNameID = {0}, url = {1}, "
                "error = {2}",
                id, url, r.error()));
        }
        // A timeout can carry the abort flag as well. It then counts as Failed_NetLoadingAbort,
        // yet it still tries the device copy below; the caller sees that code only if no copy
        // opens.
        const LoadResultType failure =
            r.isAbort() ? LoadResultType::Failed_NetLoadingAbort : LoadResultType::Failed;
        // A caller who gave up gets the abort; a download that could not be made (offline,
        // timed out, server down) opens the copy already on the device.
        if (!r.isAbort() || r.isTimeout()) {
            fail(failure);
        } else {
            call->Finish(nullptr, failure);
        }
        return;
    }
    const std::vector<uint8_t>& bytes = r.bytes();
    if (bytes.empty()) {
        call->Finish(nullptr, LoadResultType::Failed);
        return;
    }
    DataCacheManager* cache = Cache();
    // Comes after the error handling, so on a failed download each waiting request takes its own
    // fallback instead of looking for an entry nobody made.
    if (callbackIndex > 0) {
        auto entry = cache->GetImageDataCache(id);
        if (entry) {
            entry->Retain();
        }
        call->Finish(entry, entry ? LoadResultType::Success : LoadResultType::Failed);
        return;
    }
    // A body can get this far and still not parse, for instance when the manifest lists no digest
    // to compare it with. It then counts as a failed download and the fallback applies.
    std::shared_ptr<ImageData> data = ImageDataParser::ToImageData(bytes);
    if (!data) {
        fail(LoadResultType::Failed);
        return;
    }
    // The last argument is true here and false for a device read: downloaded data has to take the
    // place of an older entry under the same id.
    auto entry = cache->CacheImageData(id, std::move(data), true);
    if (!entry) {
        call->Finish(nullptr, LoadResultType::Failed);
        return;
    }
    entry->Retain();
    if (const auto path = Game::PathDefine::GetDownloadedImageDataPath(id)) {
        // Only starts the write; the caller is answered without waiting for it. If the write
        // fails, the data still opens from memory now, but the manifest is not told, so the
        // picture goes on counting as outdated.
        StoreDownload(id, PicMD5Type::ImageData, *path, bytes);
    }
    call->Finish(entry, LoadResultType::Success);
}

// mismatchLine is kept as a bare pointer until the download ends, so it must be a string literal
// or live as long as one. With the manager gone the check accepts the body, and the download's own
// listener then finishes the request with none.
Net::NetBodyCheck DataManager::ManifestDigestCheck(const std::string& picNameID, PicMD5Type md5Type,
                                                   const char* mismatchLine) {
    engine::WeakRef<DataManager> self(this);
    return [self, picNameID, md5Type, mismatchLine](const std::vector<uint8_t>& bytes,
                                                    const std::string& url) {
        const DataManager* m = self.Get();
        return m == nullptr ||
               m->MatchesManifestDigest(picNameID, md5Type, bytes, url, mismatchLine);
    };
}

bool DataManager::MatchesManifestDigest(const std::string& picNameID, PicMD5Type md5Type,
                                        const std::vector<uint8_t>& bytes, const std::string& url,
                                        const char* mismatchLine) const {
    // Without a manifest, or without a digest listed for this kind, there is nothing to compare
    // with and the bytes are accepted.
    if (!m_Manifest) {
        return true;
    }
    const auto expected = m_Manifest->ExpectedDigest(picNameID, md5Type);
    if (!expected) {
        return true;
    }
    // Both sides are MD5 digests in Base64 text, compared as strings, so the manifest has to
    // supply that same form; a hexadecimal digest would never match.
    const std::string actual = engine::Digest::Md5Base64(bytes);
    if (actual == *expected) {
        return true;
    }
    engine::Log::Error(Game::Format(mismatchLine, picNameID, url, *expected, actual));
    return false;
}

void DataManager::StoreDownload(const std::string& picNameID, std::optional<PicMD5Type> md5Type,
                                const std::string& path, const std::vector<uint8_t>& bytes) {
    engine::WeakRef<DataManager> self(this);
    // The manifest learns of the file only once it is stored.
    FileWriter::Instance()->WriteFile(
        path, bytes, [self, picNameID, md5Type](const FileWriteRequest& w) {
            DataManager* m = self.Get();
            // Without an md5Type the file is stored but not recorded, as for coloured pictures and
            // net icons. The manager and its manifest are looked up again here, because either may
            // have gone while the file was being written.
            if (!w.success() || !md5Type || m == nullptr || !m->m_Manifest) {
                return;
            }
            m->m_Manifest->OnPicUpdateSuccess(picNameID, *md5Type, w.bytes());
        });
}

// Memory is tried before the device, as an older entry may still be cached even though the request
// passed it over. A copy that opens is reported as Success, so the caller cannot tell it is the
// older version; failure is passed on only when neither source has one.
void DataManager::FallBackToDeviceCopy(const CallPtr& call, LoadResultType failure) {
    if (auto entry = Cache()->GetImageDataCache(call->picNameID)) {
        engine::Log::Warning("DataManager: the newer data of " + call->picNameID +
                             " could not be downloaded; the copy in memory opens");
        entry->Retain();
        call->Finish(entry, LoadResultType::Success);
        return;
    }
    // _DoLoadImageData_Local makes this test too. It is made here first so that the warning about
    // the device copy is logged only when there is a file to open.
    const auto path = Game::PathDefine::GetDownloadedImageDataPath(call->picNameID);
    if (!path || !FileExists(*path)) {
        call->Finish(nullptr, failure);
        return;
    }
    engine::Log::Warning("DataManager: the newer data of " + call->picNameID +
                         " could not be downloaded; the copy on the device opens");
    _DoLoadImageData_Local(call, false, [call, failure](std::shared_ptr<IImageDataCache> entry) {
        call->Finish(entry, entry ? LoadResultType::Success : failure);
    });
}

// ---------------------------------------------------------------------------------------------
// Textures

void DataManager::HandOver(const std::shared_ptr<TextureCache>& entry,
                           const TextureFinish& onFinish) {
    if (entry) {
        entry->Retain();
    }
    if (onFinish) {
        onFinish(entry);
    }
}

std::optional<std::string> DataManager::TexturePath(const std::string& picNameID,
                                                    PicTextureType type) {
    // The two larger line art sizes are made from image data on request and have no file of their
    // own. Having no path here also makes LoadPictureBytesImmediate and AbortPictureLowLoading do
    // nothing for them.
    if (type == PicTextureType::NoPaint_Middle || type == PicTextureType::NoPaint_High) {
        return std::nullopt;
    }
    return Game::PathDefine::GetPicTexturePath(picNameID, type);
}

// The type settles which sources are allowed. NoPaint_Low checks the manifest and may download;
// the Paint types come from memory or the device unless forceLoadFromNet is set, which has no
// effect on the other types.
void DataManager::LoadPicture(const std::string& picNameID, PicTextureType type,
                              LoadPriority priority, bool forceLoadFromNet,
                              const TextureFinish& onFinish) {
    switch (type) {
        case PicTextureType::NoPaint_Low:
            _DoLoadPicture(picNameID, type, priority, true, true, true, onFinish);
            return;
        case PicTextureType::Paint_Low:
        case PicTextureType::Paint_High:
            if (forceLoadFromNet) {
                _DoLoadPicture_ForceLoadFromNet(picNameID, type, priority, onFinish);
            } else {
                _DoLoadPicture(picNameID, type, priority, false, false, false, onFinish);
            }
            return;
        case PicTextureType::NoPaint_Middle:
        case PicTextureType::NoPaint_High:
            _DoLoadPictureRaw(picNameID, type, priority, onFinish);
            return;
        case PicTextureType::NetImageIcon:
            _LoadNetImageIcon(picNameID, priority, onFinish);
            return;
    }
}

// Tries memory, then the device file, then the icon download or the picture's image data. For an
// outdated icon the first two are skipped, and OnTextureDownloaded returns to them only if the
// download fails. For Paint_Low and Paint_High the last three flags are false, so a picture found
// in neither place ends with none.
void DataManager::_DoLoadPicture(const std::string& picNameID, PicTextureType type,
                                 LoadPriority priority, bool checkUpdate,
                                 bool createFromImageDataIfNotExist, bool loadIconFromNetIfNeed,
                                 const TextureFinish& onFinish) {
    CheckPicNeedUpdateResult r;
    if (checkUpdate) {
        // The icon and the image data are separate kinds in the manifest, so the check has to name
        // the one that would be downloaded. A changed icon can thus be fetched without loading the
        // image data again.
        r = CheckIfPicNeedUpdateFromNet(
            picNameID, loadIconFromNetIfNeed ? PicMD5Type::ImageIcon : PicMD5Type::ImageData);
    }
    if (!r.needUpdate) {
        if (auto entry = Cache()->GetTextureCache(picNameID, type)) {
            HandOver(entry, onFinish);
            return;
        }
    }
    const auto path = TexturePath(picNameID, type);
    if (!r.needUpdate && path && FileExists(*path)) {
        LoadTextureFile(picNameID, type, *path, priority, "_DoLoadPicture()", onFinish);
        return;
    }
    if (r.needUpdate || createFromImageDataIfNotExist) {
        // A local picture has no icon on the server, so it falls through and gets its thumbnail
        // from the icon bytes in its built-in image data. An unknown id does go this way, and
        // _LoadImageIconFromNet ends it with none.
        if (checkUpdate && !r.isLocal && loadIconFromNetIfNeed) {
            _LoadImageIconFromNet(picNameID, type, priority, onFinish);
            return;
        }
        engine::WeakRef<DataManager> self(this);
        LoadImageDataWithLoadType(
            picNameID, priority,
            r.needUpdate ? ImageDataLoadType::NeedUpdate : ImageDataLoadType::NoNeedUpdate,
            [self, picNameID, type, onFinish](std::shared_ptr<IImageDataCache> entry,
                                              LoadResultType) {
                if (DataManager* m = self.Get()) {
                    m->ThumbnailFromImageData(picNameID, type, entry, onFinish);
                } else {
                    FinishNone(onFinish);
                }
            });
        return;
    }
    FinishNone(onFinish);
}

// who only names the caller in the log. It is copied into a string because the listener runs after
// this function has returned, and it becomes part of a format string, so it must not contain
// braces.
void DataManager::LoadTextureFile(const std::string& picNameID, PicTextureType type,
                                  const std::string& path, LoadPriority priority, const char* who,
                                  const TextureFinish& onFinish) {
    const bool isCover = type == PicTextureType::NetImageIcon;
    const std::string caller = who;
    FileLoader::Instance()->LoadTexture(
        path, FilePathType::Persistent_full, priority, true,
        [picNameID, type, caller, isCover, onFinish](const TextureLoadRequest& r) {
            if (!r.error().empty()) {
                if (isCover) {
                    engine::Log::Warning(Game::Format(
                        "DataManager: LoadNetImageIcon(): FileLoad error! imageNameID = {0}, "
                        "filePath = {1}, error = {2}",
                        picNameID, r.filePath(), r.error()));
                } else {
                    engine::Log::Warning(Game::Format(
                        "DataManager: " + caller +
                            ": FileLoad error! picNameID = {0}, type = {1}, filePath = {2}, "
                            "error = {3}",
                        picNameID, Game::PicTextureTypeName(type), r.filePath(), r.error()));
                }
                FinishNone(onFinish);
                return;
            }
            engine::Texture2D* tex = r.texture();
            if (tex == nullptr) {
                FinishNone(onFinish);
                return;
            }
            DataCacheManager* cache = Cache();
            auto entry = cache->GetTextureCache(picNameID, type);
            if (entry) {
                // Only the first listener of a shared read caches its texture; a later one
                // finds the entry.
                if (entry->GetTexture() != tex) {
                    // A shared read may hand a later listener the very texture the entry holds,
                    // and destroying that one would break the entry for everybody. Only a separate
                    // duplicate is destroyed.
                    engine::DestroyImmediate(tex);
                }
            } else {
                tex->SetName(picNameID);
                tex->SetFilterMode(engine::FilterMode::Bilinear);
                entry = cache->CacheTexture(picNameID, type, tex, false);
            }
            HandOver(entry, onFinish);
        });
}

// When this returns none, onFinish has already been called, so the caller must just return;
// finishing again would answer the request twice.
std::shared_ptr<ImageData> DataManager::ImageDataForTexture(
    const std::string& picNameID, PicTextureType type,
    const std::shared_ptr<IImageDataCache>& entry, const TextureFinish& onFinish) {
    std::shared_ptr<ImageData> data = entry ? entry->GetImageData() : nullptr;
    if (!data) {
        FinishNone(onFinish);
        return nullptr;
    }
    if (auto cached = Cache()->GetTextureCache(picNameID, type)) {
        HandOver(cached, onFinish);
        return nullptr;
    }
    return data;
}

void DataManager::ThumbnailFromImageData(const std::string& picNameID, PicTextureType type,
                                         const std::shared_ptr<IImageDataCache>& entry,
                                         const TextureFinish& onFinish) {
    const std::shared_ptr<ImageData> data = ImageDataForTexture(picNameID, type, entry, onFinish);
    if (!data) {
        return;
    }
    engine::Texture2D* tex =
        DecodeTexture(data->imageIconBytes, engine::TextureFormat::ARGB32, false, true, picNameID);
    if (tex == nullptr) {
        FinishNone(onFinish);
        return;
    }
    tex->SetFilterMode(engine::FilterMode::Bilinear);
    if (const auto path = TexturePath(picNameID, type)) {
        // The icon bytes are stored exactly as they came, not encoded again, under the path
        // _DoLoadPicture looks at, so the next request finds a file and need not load the image
        // data. The manifest is not told of this file.
        FileWriter::Instance()->WriteFile(*path, data->imageIconBytes);
    }
    HandOver(Cache()->CacheTexture(picNameID, type, tex, false), onFinish);
}

void DataManager::DownloadTexture(const Net::NetUrl& url, TextureDownload info,
                                  const TextureFinish& onFinish) {
    engine::WeakRef<DataManager> self(this);
    // Copied out first because info is moved into the listener among the arguments of the call
    // below, and the order in which arguments are evaluated is not fixed.
    const LoadPriority priority = info.priority;
    // Stays empty for downloads without a manifest kind, which are then not compared with any
    // digest.
    Net::NetBodyCheck check;
    if (info.md5Type) {
        check = ManifestDigestCheck(info.picNameID, *info.md5Type,
                                    "DataManager: texture download of {0} does not match its "
                                    "digest! url = {1}, expected = {2}, got = {3}");
    }
    NetLoader::Instance()->LoadTexture(
        url, priority,
        [self, info = std::move(info), onFinish](const NetLoadRequest& r, int index) {
            if (DataManager* m = self.Get()) {
                m->OnTextureDownloaded(info, r, index, onFinish);
            } else {
                FinishNone(onFinish);
            }
        },
        nullptr, check);
}

void DataManager::_LoadImageIconFromNet(const std::string& picNameID, PicTextureType type,
                                        LoadPriority priority, const TextureFinish& onFinish) {
    if (type != PicTextureType::NoPaint_Low) {
        engine::Log::Warning(Game::Format(
            "DataManager: _LoadImageIconFromNet(): type must be {0}!  Current picNameID = {1}, "
            "type = {2}",
            "NoPaint_Low", picNameID, Game::PicTextureTypeName(type)));
        FinishNone(onFinish);
        return;
    }
    // The URL depends on the picture's data type, so an id without a record cannot be downloaded.
    const IPicData* pic = FindPic(picNameID);
    const auto path = TexturePath(picNameID, type);
    if (pic == nullptr || !path) {
        FinishNone(onFinish);
        return;
    }
    // The fields follow the declared order of TextureDownload. The error text is a format that
    // OnTextureDownloaded fills with the id, the URL and the error, in that order.
    DownloadTexture(NetUrlDefine::GetPicIconUrl(picNameID, pic->GetPicDataType()),
                    {picNameID, type, *path, PicMD5Type::ImageIcon,
                     "DataManager: _LoadImageIconFromNet(): NetLoad error! picNameID = {0}, "
                     "url = {1}, error = {2}",
                     priority},
                    onFinish);
}

// Goes to the server without looking at memory or the device first; those serve only as the
// fallback when the download fails. There is no manifest kind for these pictures, so the result is
// stored but neither compared nor recorded.
void DataManager::_DoLoadPicture_ForceLoadFromNet(const std::string& picNameID, PicTextureType type,
                                                  LoadPriority priority,
                                                  const TextureFinish& onFinish) {
    if (type != PicTextureType::Paint_Low && type != PicTextureType::Paint_High) {
        engine::Log::Warning(Game::Format(
            "DataManager: _DoLoadPicture_ForceLoadFromNet(): type must be {0}!  Current "
            "picNameID = {1}, type = {2}",
            Game::Format("[{0},{1}]", "Paint_Low", "Paint_High"), picNameID,
            Game::PicTextureTypeName(type)));
        FinishNone(onFinish);
        return;
    }
    const auto path = TexturePath(picNameID, type);
    if (!path) {
        FinishNone(onFinish);
        return;
    }
    DownloadTexture(NetUrlDefine::GetPicUrl_ColorPic(picNameID, type),
                    {picNameID, type, *path, std::nullopt,
                     "DataManager: _DoLoadPicture_ForceLoadFromNet(): NetLoad error! "
                     "picNameID = {0}, url = {1}, error = {2}",
                     priority},
                    onFinish);
}

// The manifest is not asked, so an image once cached or stored is used as it is, and the server is
// asked only when both are missing.
void DataManager::_LoadNetImageIcon(const std::string& imageNameID, LoadPriority priority,
                                    const TextureFinish& onFinish) {
    constexpr PicTextureType type = PicTextureType::NetImageIcon;
    if (auto entry = Cache()->GetTextureCache(imageNameID, type)) {
        HandOver(entry, onFinish);
        return;
    }
    const auto path = TexturePath(imageNameID, type);
    if (!path) {
        FinishNone(onFinish);
        return;
    }
    if (FileExists(*path)) {
        LoadTextureFile(imageNameID, type, *path, priority, "LoadNetImageIcon()", onFinish);
        return;
    }
    DownloadTexture(NetUrlDefine::GetNetImageIconUrl(imageNameID),
                    {imageNameID, type, *path, std::nullopt,
                     "DataManager: LoadNetImageIcon(): NetLoad error! imageNameID = {0}, url "
                     "= {1}, error = {2}",
                     priority},
                    onFinish);
}

void DataManager::OnTextureDownloaded(const TextureDownload& info, const NetLoadRequest& r,
                                      int callbackIndex, const TextureFinish& onFinish) {
    // Only index 0 takes the delivered texture and with it the duty to cache or destroy it. Later
    // listeners leave it alone and use the cache entry.
    engine::Texture2D* delivered = callbackIndex == 0 ? r.texture() : nullptr;
    // Destroys a delivered texture that will not be cached, since nothing else would free it. Like
    // the one for image data, it captures by reference and must be used before the function
    // returns.
    auto fail = [&](bool fallBack) {
        if (delivered != nullptr) {
            engine::DestroyImmediate(delivered);
        }
        if (fallBack) {
            TextureFromDevice(info, onFinish);
        } else {
            FinishNone(onFinish);
        }
    };
    if (!r.error().empty()) {
        if (!r.isAbort()) {
            engine::Log::Warning(
                Game::Format(info.errorPrefix, info.picNameID, r.url().GetCurrentUrl(), r.error()));
        }
        // A plain abort ends with none because the caller gave up. A timeout or any other error
        // tries the device copy: an abort without timeout gives false, while an abort with timeout
        // gives true.
        fail(!r.isAbort() || r.isTimeout());
        return;
    }
    const std::vector<uint8_t>& bytes = r.bytes();
    DataCacheManager* cache = Cache();
    if (callbackIndex > 0) {
        HandOver(cache->GetTextureCache(info.picNameID, info.type), onFinish);
        return;
    }
    engine::Texture2D* tex = delivered;
    // When the loader delivered no texture, the raw bytes are decoded here instead. If that fails
    // too, the download counts as failed and the fallback applies.
    if (tex == nullptr && !bytes.empty()) {
        tex = DecodeTexture(bytes, engine::TextureFormat::RGBA32, false, true);
    }
    if (tex == nullptr) {
        fail(true);
        return;
    }
    tex->SetName(info.picNameID);
    tex->SetFilterMode(engine::FilterMode::Bilinear);
    // The true lets the new texture take the place of an older one cached under the same id and
    // type, which a request for an outdated icon has passed over.
    auto entry = cache->CacheTexture(info.picNameID, info.type, tex, true);
    StoreDownload(info.picNameID, info.md5Type, info.storePath, bytes);
    HandOver(entry, onFinish);
}

// The cache comes first, since it may still hold the older texture that the request skipped in
// favour of a newer one.
void DataManager::TextureFromDevice(const TextureDownload& info, const TextureFinish& onFinish) {
    if (auto entry = Cache()->GetTextureCache(info.picNameID, info.type)) {
        HandOver(entry, onFinish);
        return;
    }
    if (FileExists(info.storePath)) {
        LoadTextureFile(info.picNameID, info.type, info.storePath, info.priority,
                        "_DoLoadPicture()", onFinish);
        return;
    }
    FinishNone(onFinish);
}

// Builds the larger line art from the picture's image data. The result is cached in memory but not
// written to the device, so after it leaves the cache it has to be decoded again.
void DataManager::_DoLoadPictureRaw(const std::string& picNameID, PicTextureType type,
                                    LoadPriority priority, const TextureFinish& onFinish) {
    if (type != PicTextureType::NoPaint_High && type != PicTextureType::NoPaint_Middle) {
        FinishNone(onFinish);
        return;
    }
    const CheckPicNeedUpdateResult r =
        CheckIfPicNeedUpdateFromNet(picNameID, PicMD5Type::ImageData);
    if (!r.needUpdate) {
        if (auto entry = Cache()->GetTextureCache(picNameID, type)) {
            HandOver(entry, onFinish);
            return;
        }
    }
    LoadImageDataWithLoadType(
        picNameID, priority,
        r.needUpdate ? ImageDataLoadType::NeedUpdate : ImageDataLoadType::NoNeedUpdate,
        [picNameID, type, onFinish](std::shared_ptr<IImageDataCache> dataEntry, LoadResultType) {
            const std::shared_ptr<ImageData> data =
                ImageDataForTexture(picNameID, type, dataEntry, onFinish);
            if (!data) {
                return;
            }
            // Unlike the thumbnail, this texture gets mip levels, which the trilinear filter set
            // below blends between, and it stays readable.
            engine::Texture2D* full = DecodeTexture(data->imageBytes, engine::TextureFormat::ARGB32,
                                                    true, false, picNameID + "_lineTex");
            if (full == nullptr) {
                FinishNone(onFinish);
                return;
            }
            full->SetFilterMode(engine::FilterMode::Trilinear);
            full->SetWrapMode(engine::TextureWrapMode::Clamp);
            engine::Texture2D* result = full;
            if (type == PicTextureType::NoPaint_Middle) {
                // Middle is always 1024 by 1024: a 2048 by 2048 image is halved on each side,
                // while High keeps 2048. The full texture is destroyed right after the copy,
                // before the result is tested, so it is freed on both ways out.
                result = TextureHelper::CreateFrom(full, 1024, 1024, true);
                engine::DestroyImmediate(full);
                if (result == nullptr) {
                    FinishNone(onFinish);
                    return;
                }
                result->SetName(picNameID + "_lineTex_middle");
                result->SetFilterMode(engine::FilterMode::Bilinear);
                result->SetWrapMode(engine::TextureWrapMode::Clamp);
            }
            HandOver(Cache()->CacheTexture(picNameID, type, result, false), onFinish);
        });
}

// ---------------------------------------------------------------------------------------------

std::optional<std::vector<uint8_t>> DataManager::LoadPictureBytesImmediate(
    const std::string& picNameID, PicTextureType type) {
    // Reads the file synchronously on the calling thread and looks at neither the cache nor the
    // manifest, so it gives whatever version the device holds and never downloads.
    const auto path = TexturePath(picNameID, type);
    if (!path || !FileExists(*path)) {
        return std::nullopt;
    }
    return engine::Files::ReadAll(*path);
}

engine::Texture2D* DataManager::LoadPictureImmediateNotCache(const std::string& picNameID,
                                                             PicTextureType type) {
    const auto bytes = LoadPictureBytesImmediate(picNameID, type);
    if (!bytes) {
        return nullptr;
    }
    // The texture stays readable and is not entered in the cache, so it has no reference count and
    // the caller has to destroy it.
    return DecodeTexture(*bytes, engine::TextureFormat::ARGB32, false, false);
}

// Stops only a file read, which is identified by its path; a download of the same picture goes on.
void DataManager::AbortPictureLowLoading(const std::string& picNameID, PicTextureType type) {
    if (picNameID.empty()) {
        return;
    }
    const auto path = TexturePath(picNameID, type);
    if (!path) {
        return;
    }
    // Asks for the loader without creating it: if there is none, there is no read to stop.
    if (FileLoader* loader = FileLoader::InstanceNotAutoCreate()) {
        loader->AbortLoadRequest(*path);
    }
}

void DataManager::AbortImageDataNetLoading(const std::string& picNameID) {
    const IPicData* pic = FindPic(picNameID);
    if (pic == nullptr) {
        return;
    }
    if (NetLoader* loader = NetLoader::InstanceNotAutoCreate()) {
        // The request is found by its URL, so this must be built from the same id and data type as
        // in _DoLoadImageData_Net, or nothing would match.
        loader->AbortNetLoadRequest(
            NetUrlDefine::GetPicImageDataUrl(picNameID, pic->GetPicDataType()));
    }
}

}  // namespace Tintwork::FD
