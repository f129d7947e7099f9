#pragma once
// Reads device files without blocking a frame: files packed with the app and files in the
// persistent data folder, as bytes (picture data files) or decoded into textures (painted
// images, thumbnails).
//
//   FileLoader::Instance()->LoadFile("ImageDatas/pic_1.pdata", FilePathType::StreamingAssets_sub,
//       LoadPriority::High, [](const FileLoadRequest& r) {
//           if (!r.error().empty()) { ...warn...; return; }
//           use r.bytes();
//       });
//
// Requests wait in two priority queues (bytes, textures); two byte workers and five texture
// workers (step-wise jobs on this component) take them and read through the file reader.
// Callers of the same file (same URL) share one request: its listeners all get the same
// result. AbortLoadRequest gives up one caller's interest in a queued request; the last one
// marks it aborted and a worker drops it without calling anyone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/net/CustomQueue.h"
#include "data/net/LoadPriority.h"
#include "data/net/NetCallback.h"
#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace engine {
class Texture2D;
}

namespace Tintwork::FD {

struct FileConst {
    static constexpr const char* DataSaveVersion = "1.0";
};

enum class FilePathType : int32_t {
    StreamingAssets_sub = 0,
    Persistent_sub = 1,
    Persistent_full = 2
};

// One read in flight, as the platform's URL file reader gives it.
class IFileRead {
public:
    virtual ~IFileRead() = default;
    virtual bool IsDone() = 0;
    virtual float Progress() = 0;
    // Empty while running and on success.
    virtual std::string Error() = 0;
    virtual std::vector<uint8_t> TakeBytes() = 0;
    // The decoded texture of a texture read; the caller owns it.
    virtual engine::Texture2D* TakeTexture() = 0;
};

class IFileReader {
public:
    virtual ~IFileReader() = default;
    virtual std::unique_ptr<IFileRead> Start(const std::string& url, bool texture,
                                             bool markNonReadable) = 0;
};

// Reads "file://" URLs from the local disk; a texture read decodes PNG or JPEG bytes.
class LocalFileReader : public IFileReader {
public:
    std::unique_ptr<IFileRead> Start(const std::string& url, bool texture,
                                     bool markNonReadable) override;
    // The file path of a "file://" URL (the URL unchanged when it has no scheme).
    static std::string UrlToPath(const std::string& url);
};

class BaseLoadRequest {
public:
    using ProgressCallback = Net::NetCallback<float>;

    BaseLoadRequest(std::string srcPath, std::string filePath, LoadPriority priority)
        : m_SrcPath(std::move(srcPath)), m_FilePath(std::move(filePath)), m_Priority(priority) {}
    virtual ~BaseLoadRequest() = default;

    const std::string& srcPath() const { return m_SrcPath; }
    const std::string& filePath() const { return m_FilePath; }
    LoadPriority priority() const { return m_Priority; }
    bool isDone() const { return m_IsDone; }
    const std::string& error() const { return m_Error; }
    bool isAbort() const { return m_IsAbort; }
    int referenceCount() const { return m_ReferenceCount; }

    void AddProgressListener(const ProgressCallback& callback);
    // One caller gives up; the last marks the request aborted.
    void Abort();
    void Restore();
    void IncreaseReferenceCount() { ++m_ReferenceCount; }

    void OnStart();
    void OnTick(float progress);

protected:
    // Marks done and stores the error; false when the listeners must not run (aborted).
    bool FinishCommon(std::string error);

    std::string m_SrcPath;
    std::string m_FilePath;
    LoadPriority m_Priority;
    bool m_IsDone = false;
    std::string m_Error;
    bool m_IsAbort = false;
    double m_StartTime = 0;
    float m_LastProgress = 0;
    int m_ReferenceCount = 1;
    std::vector<ProgressCallback> m_ProgressCallbackList;
};

class FileLoadRequest : public BaseLoadRequest {
public:
    using FinishCallback = Net::NetCallback<const FileLoadRequest&>;
    using BaseLoadRequest::BaseLoadRequest;

    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    void AddFinishListener(const FinishCallback& callback);
    void OnFinish(std::vector<uint8_t> bytes, std::string error);

private:
    std::vector<uint8_t> m_Bytes;
    std::vector<FinishCallback> m_FinishCallbackList;
};

class TextureLoadRequest : public BaseLoadRequest {
public:
    using FinishCallback = Net::NetCallback<const TextureLoadRequest&>;

    TextureLoadRequest(std::string srcPath, std::string filePath, LoadPriority priority,
                       bool markNonReadable)
        : BaseLoadRequest(std::move(srcPath), std::move(filePath), priority),
          m_MarkNonReadable(markNonReadable) {}

    bool markNonReadable() const { return m_MarkNonReadable; }
    // The decoded texture; the listeners decide who keeps it (the data manager caches it).
    engine::Texture2D* texture() const { return m_Texture; }
    void AddFinishListener(const FinishCallback& callback);
    // An aborted request, or one nobody listens to, destroys the texture it got.
    void OnFinish(engine::Texture2D* texture, std::string error);

private:
    bool m_MarkNonReadable;
    engine::Texture2D* m_Texture = nullptr;
    std::vector<FinishCallback> m_FinishCallbackList;
};

class FileLoader : public Game::SceneSingleton<FileLoader> {
public:
    using FileRequestPtr = std::shared_ptr<FileLoadRequest>;
    using TextureRequestPtr = std::shared_ptr<TextureLoadRequest>;

    static constexpr int kFileWorkers = 2;
    static constexpr int kTextureWorkers = 5;

    FileRequestPtr LoadFile(const std::string& path, FilePathType pathType, LoadPriority priority,
                            const FileLoadRequest::FinishCallback& onFinish,
                            const BaseLoadRequest::ProgressCallback& onProgress = nullptr);
    TextureRequestPtr LoadTexture(const std::string& path, FilePathType pathType,
                                  LoadPriority priority, bool markNonReadable,
                                  const TextureLoadRequest::FinishCallback& onFinish,
                                  const BaseLoadRequest::ProgressCallback& onProgress = nullptr);
    void AbortLoadRequest(const std::string& srcPath);

    FileRequestPtr TryGetExistFileLoadRequest(const std::string& url) const;
    TextureRequestPtr TryGetExistTextureLoadRequest(const std::string& url) const;
    void AddFileLoadRequest(const FileRequestPtr& request, LoadPriority priority);
    void AddTextureLoadRequest(const TextureRequestPtr& request, LoadPriority priority);

    static std::string ToUrl(const std::string& path, FilePathType pathType);

    // The reader for reads started from now on (tests install their own); none restores the
    // local disk reader.
    void SetReader(std::shared_ptr<IFileReader> reader);

    // Inspection.
    const CustomQueue<FileRequestPtr>& fileQueue() const { return m_FileLoadQueue; }
    const CustomQueue<TextureRequestPtr>& textureQueue() const { return m_TextureLoadQueue; }
    size_t runningFileCount() const { return m_CurrentFileLoadRequestList.size(); }
    size_t runningTextureCount() const { return m_CurrentTextureLoadRequestList.size(); }

protected:
    void OnInit() override;

private:
    engine::Routine FileWorker();
    engine::Routine TextureWorker();

    template <class Ptr>
    static void InsertByPriority(CustomQueue<Ptr>& queue, const Ptr& request,
                                 LoadPriority priority);

    CustomQueue<FileRequestPtr> m_FileLoadQueue;
    CustomQueue<TextureRequestPtr> m_TextureLoadQueue;
    std::vector<FileRequestPtr> m_CurrentFileLoadRequestList;
    std::vector<TextureRequestPtr> m_CurrentTextureLoadRequestList;
    std::shared_ptr<IFileReader> m_Reader;
};

}  // namespace Tintwork::FD
