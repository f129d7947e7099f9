#pragma once
// The one owner of the game's data proxies. It creates them, prepares those that must work
// before loading starts, creates the app's storage folders, and at start-up loads every proxy
// one after another in dependency order, reporting one overall progress from 0 to 1:
//
//   configuration 0 .. 0.8 (0.8 times its own progress), then, each followed by one frame but
//   the last: guide pictures (no report), interface themes 0.87, random tables 0.88, daily
//   tasks 0.89, player save 0.9, pencil wallet 0.92, global settings 0.922, themes 0.93,
//   packs 0.94, catalogue 0.952, calendar 0.96, covers 0.98, language 0.99; then 1 and done.
//
// The configuration comes first because it chooses the tables every later proxy reads. A slot
// whose proxy is not part of this build loads nothing; its progress value is still reported at
// its place, so the sequence the loading window sees does not depend on what is built.
//
// It is also the one place where the game gets a picture's data file and its textures
// (DataManagerPictures.cpp). Every request looks into the reference-counted caches first, then into
// the device's files, and only then goes to the content server. What comes from the server is
// checked against the digest the manifest lists for it, cached, stored on the device through the
// file writer and, once stored, recorded in the local manifest, so it is fetched again only when
// the manifest on the server changes. When a newer version cannot be downloaded (offline, server
// down, a corrupt answer) the copy already on the device opens instead. Every entry handed to a
// caller has been retained for it. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigProxy.h"
#include "data/config/ConfigRecords.h"
#include "data/cache/DataCacheManager.h"
#include "data/proxies/DataProxy.h"
#include "data/cache/FileLoader.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/cache/PicLoadTypes.h"
#include "data/cache/PicManifest.h"
#include "data/cache/PicTextureType.h"
#include "data/player/PlayerDataProxy.h"
#include "data/player/SpeGlDataProxy.h"
#include "data/net/LoadPriority.h"
#include "data/net/NetLoadRequest.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {
class CachedLineArtPreparer;
}

namespace Tintwork::FD::Net {
class NetLoadRequest;
class NetUrl;
}  // namespace Tintwork::FD::Net

namespace Tintwork::FD {

class DataManager : public Game::SceneSingleton<DataManager> {
public:
    // Every proxy slot, in declared order.
    enum class Slot {
        GlobalData,
        Theme,
        PicData,
        DailyData,
        CoverData,
        PlayerData,
        SpeGlData,
        Language,
        Packs,
        Config,
        DailyTaskData,
        RandomConfig,
        GuidePicConfig,
        UITheamData,
        Count
    };

    DataManager();
    ~DataManager() override;

    GlobalDataProxy* globalDataProxy() const { return m_GlobalDataProxy.get(); }
    PlayerDataProxy* playerDataProxy() const { return m_PlayerDataProxy.get(); }
    SpeGlDataProxy* speGlDataProxy() const { return m_SpeGlDataProxy.get(); }
    ConfigProxy* configProxy() const { return m_ConfigProxy.get(); }
    bool isDone() const { return m_IsDone; }

    // The proxy in a slot, or none when that kind is not part of this build.
    DataProxy* GetProxy(Slot slot) const;
    // Fills an empty slot with a proxy of a kind this class does not create itself; false (the
    // proxy dropped) when the slot is taken or loading has started.
    bool InstallProxy(Slot slot, std::unique_ptr<DataProxy> proxy);

    // Starts the start-up load; its first step (up to the configuration's first wait) runs
    // inside the call. onProgress may be empty. A second call does nothing.
    void LoadData(std::function<void(float)> onProgress);

    // Creates every storage folder that is missing, in table order.
    static void CheckAndCreateFolder();
    // Makes the analysis ask this manager for a picture's line art.
    void InstallLineArtPreparer();

    // ---- picture data and picture images ------------------------------------------------
    using ImageDataFinish = std::function<void(std::shared_ptr<IImageDataCache>, LoadResultType)>;
    using ProgressCallback = std::function<void(const LoadProgressInfo&)>;
    using TextureFinish = std::function<void(std::shared_ptr<ITextureCache>)>;
    // The picture record of an id (catalogue, daily or seasonal picture), or none.
    using PicDataLookup = std::function<const IPicData*(const std::string& picNameID)>;

    // Seams to the facade and the configuration side.
    void SetPicDataLookup(PicDataLookup lookup) { m_PicDataLookup = std::move(lookup); }
    void SetPicManifest(std::shared_ptr<IPicManifest> manifest) {
        m_Manifest = std::move(manifest);
    }

    void LoadImageData(const std::string& picNameID, LoadPriority priority, bool localOnly,
                       const ProgressCallback& onLoadProgress, const ImageDataFinish& onFinish);
    void LoadImageDataWithLoadType(const std::string& picNameID, LoadPriority priority,
                                   ImageDataLoadType loadType, const ImageDataFinish& onFinish);
    CheckPicNeedUpdateResult CheckIfPicNeedUpdateFromNet(const std::string& picNameID,
                                                         PicMD5Type md5Type);

    void LoadPicture(const std::string& picNameID, PicTextureType type, LoadPriority priority,
                     bool forceLoadFromNet, const TextureFinish& onFinish);
    std::optional<std::vector<uint8_t>> LoadPictureBytesImmediate(const std::string& picNameID,
                                                                  PicTextureType type);
    // A new readable texture the caller owns, not cached; none without bytes.
    engine::Texture2D* LoadPictureImmediateNotCache(const std::string& picNameID,
                                                    PicTextureType type);
    void AbortPictureLowLoading(const std::string& picNameID, PicTextureType type);
    void AbortImageDataNetLoading(const std::string& picNameID);

protected:
    void OnInit() override;

private:
    struct Row {
        Slot slot;
        float progress;  // < 0: no report before the load
    };
    static const std::array<Row, 13>& Rows();
    static engine::Routine _DoLoadData(engine::WeakRef<DataManager> self,
                                       std::function<void(float)> onProgress);

    struct ImageDataCall;  // one picture data request's context
    using CallPtr = std::shared_ptr<ImageDataCall>;

    const IPicData* FindPic(const std::string& picNameID) const;
    bool ManifestNeedsUpdate(const std::string& picNameID, PicMD5Type md5Type);
    static DataCacheManager* Cache() { return DataCacheManager::Instance(); }

    void _DoLoadImageData(const CallPtr& call, ImageDataLoadType loadType);
    void _DoLoadImageData_Local(const CallPtr& call, bool isBuiltin,
                                std::function<void(std::shared_ptr<IImageDataCache>)> done);
    void _DoLoadImageData_Net(const CallPtr& call, bool fallBackToDevice);
    void OnImageDataDownloaded(const CallPtr& call, bool fallBackToDevice,
                               const Net::NetLoadRequest& request, int callbackIndex);
    void FallBackToDeviceCopy(const CallPtr& call, LoadResultType failure);
    // True unless the manifest lists a digest for the download and the bytes do not match it
    // (then mismatchLine is logged, filled with the id, url, expected and actual digest).
    bool MatchesManifestDigest(const std::string& picNameID, PicMD5Type md5Type,
                               const std::vector<uint8_t>& bytes, const std::string& url,
                               const char* mismatchLine) const;
    // MatchesManifestDigest as the download's body check: a copy that does not match is
    // fetched from the other server before the download fails.
    Net::NetBodyCheck ManifestDigestCheck(const std::string& picNameID, PicMD5Type md5Type,
                                          const char* mismatchLine);
    // Stores downloaded bytes on the device; once stored, a manifest kind is recorded.
    void StoreDownload(const std::string& picNameID, std::optional<PicMD5Type> md5Type,
                       const std::string& path, const std::vector<uint8_t>& bytes);

    void _DoLoadPicture(const std::string& picNameID, PicTextureType type, LoadPriority priority,
                        bool checkUpdate, bool createFromImageDataIfNotExist,
                        bool loadIconFromNetIfNeed, const TextureFinish& onFinish);
    void LoadTextureFile(const std::string& picNameID, PicTextureType type, const std::string& path,
                         LoadPriority priority, const char* who, const TextureFinish& onFinish);
    // The image data to make the texture from; none when the request is finished already (no
    // data: none handed over; the texture cached meanwhile: that one).
    static std::shared_ptr<ImageData> ImageDataForTexture(
        const std::string& picNameID, PicTextureType type,
        const std::shared_ptr<IImageDataCache>& entry, const TextureFinish& onFinish);
    void ThumbnailFromImageData(const std::string& picNameID, PicTextureType type,
                                const std::shared_ptr<IImageDataCache>& entry,
                                const TextureFinish& onFinish);
    void _LoadImageIconFromNet(const std::string& picNameID, PicTextureType type,
                               LoadPriority priority, const TextureFinish& onFinish);
    void _DoLoadPicture_ForceLoadFromNet(const std::string& picNameID, PicTextureType type,
                                         LoadPriority priority, const TextureFinish& onFinish);
    void _DoLoadPictureRaw(const std::string& picNameID, PicTextureType type, LoadPriority priority,
                           const TextureFinish& onFinish);
    void _LoadNetImageIcon(const std::string& imageNameID, LoadPriority priority,
                           const TextureFinish& onFinish);

    // A texture download's result: checked, cached (replacing), stored and, for a manifest
    // kind, recorded. Falls back to the device copy when the download failed.
    struct TextureDownload {
        std::string picNameID;
        PicTextureType type;
        std::string storePath;
        std::optional<PicMD5Type> md5Type;  // none: not compared with the manifest
        const char* errorPrefix;
        LoadPriority priority;
    };
    void DownloadTexture(const Net::NetUrl& url, TextureDownload info,
                         const TextureFinish& onFinish);
    void OnTextureDownloaded(const TextureDownload& info, const Net::NetLoadRequest& request,
                             int callbackIndex, const TextureFinish& onFinish);
    void TextureFromDevice(const TextureDownload& info, const TextureFinish& onFinish);

    // Retains the entry for the caller and hands it over (none stays none).
    static void HandOver(const std::shared_ptr<TextureCache>& entry, const TextureFinish& onFinish);
    static std::optional<std::string> TexturePath(const std::string& picNameID,
                                                  PicTextureType type);

    std::unique_ptr<ConfigProxy> m_ConfigProxy;
    // The analysis's line art, borrowed from the texture cache when it is there.
    std::unique_ptr<Tintwork::CachedLineArtPreparer> m_lineArtPreparer;
    std::unique_ptr<GlobalDataProxy> m_GlobalDataProxy;
    std::unique_ptr<PlayerDataProxy> m_PlayerDataProxy;
    std::unique_ptr<SpeGlDataProxy> m_SpeGlDataProxy;
    std::array<std::unique_ptr<DataProxy>, static_cast<size_t>(Slot::Count)> m_installed;
    bool m_IsDone = false;
    bool m_loadStarted = false;
    PicDataLookup m_PicDataLookup;
    std::shared_ptr<IPicManifest> m_Manifest;
};

}  // namespace Tintwork::FD
