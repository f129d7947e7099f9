/*
 * Loads files and textures through queues served by a fixed set of coroutine workers. LoadFile and
 * LoadTexture turn the path into a URL, which is the key by which callers share one request, and
 * either join a running or queued request or queue a new one. A worker takes the next live
 * request, starts a read with the current reader, polls it once a frame and hands the result to
 * OnFinish, which calls the listeners. Aborting only lowers a count; the queue and the workers
 * drop a request when they next look at its abort flag.
 */
#include "FileLoader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/render/Texture2D.h"
#include "game/common/FileUtil.h"

namespace Tintwork::FD {

namespace {

// Callback must be comparable with ==, which rules out a plain std::function. A listener added
// twice to a shared request is called once, and an empty one is ignored.
template <class Callback>
void AddUnique(std::vector<Callback>& list, const Callback& callback) {
    if (!callback) {
        return;
    }
    if (std::find(list.begin(), list.end(), callback) == list.end()) {
        list.push_back(callback);
    }
}

// The local disk read completes on its first poll: the worker already spreads reads over
// frames, and the files are small.
class LocalFileRead : public IFileRead {
public:
    LocalFileRead(std::string path, bool texture, bool markNonReadable)
        : m_path(std::move(path)), m_texture(texture), m_markNonReadable(markNonReadable) {}
    ~LocalFileRead() override {
        // Covers a texture that was loaded but not taken; TakeTexture leaves null behind, so a
        // texture handed over is not destroyed here.
        if (m_result != nullptr) {
            engine::DestroyImmediate(m_result);
        }
    }

    bool IsDone() override {
        Run();
        return true;
    }
    // Does not start the read itself: it gives 0 until IsDone or Error has run it, then 1 on
    // success and 0 on failure.
    float Progress() override { return m_ran && m_error.empty() ? 1.0f : 0.0f; }
    std::string Error() override {
        Run();
        return m_error;
    }
    std::vector<uint8_t> TakeBytes() override { return std::exchange(m_bytes, {}); }
    engine::Texture2D* TakeTexture() override { return std::exchange(m_result, nullptr); }

private:
    void Run() {
        if (m_ran) {
            return;
        }
        // Set before the work, so a failed read is not tried again by later polls and its error
        // stays.
        m_ran = true;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_path, ec)) {
            m_error = "File not found: " + m_path;
            return;
        }
        auto bytes = engine::Files::ReadAll(m_path);
        if (!bytes) {
            m_error = "File could not be read: " + m_path;
            return;
        }
        if (!m_texture) {
            m_bytes = std::move(*bytes);
            return;
        }
        // LoadImage fills this small texture from the file's bytes. Until it succeeds m_result
        // stays null and the destructor would miss the texture, hence the explicit destroy on
        // failure.
        engine::Texture2D* tex =
            engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
        if (tex == nullptr) {
            m_error = "No texture could be made for " + m_path;
            return;
        }
        if (!tex->LoadImage(*bytes, m_markNonReadable)) {
            engine::DestroyImmediate(tex);
            m_error = "Not an image: " + m_path;
            return;
        }
        m_result = tex;
    }

    std::string m_path;
    bool m_texture;
    bool m_markNonReadable;
    bool m_ran = false;
    std::string m_error;
    std::vector<uint8_t> m_bytes;
    engine::Texture2D* m_result = nullptr;
};

}  // namespace

std::string LocalFileReader::UrlToPath(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (url.starts_with(kScheme)) {
        return url.substr(kScheme.size());
    }
    return url;
}

std::unique_ptr<IFileRead> LocalFileReader::Start(const std::string& url, bool texture,
                                                  bool markNonReadable) {
    return std::make_unique<LocalFileRead>(UrlToPath(url), texture, markNonReadable);
}

// ---------------------------------------------------------------------------------------------

void BaseLoadRequest::AddProgressListener(const ProgressCallback& callback) {
    AddUnique(m_ProgressCallbackList, callback);
}

// Gives up one caller's interest. With a count of 2 the first call leaves 1 and the load goes on;
// the second reaches 0 and marks the request, which stays where it is until the queue or its
// worker sees the flag.
void BaseLoadRequest::Abort() {
    --m_ReferenceCount;
    if (m_ReferenceCount <= 0) {
        m_IsAbort = true;
    }
}

void BaseLoadRequest::Restore() {
    m_IsAbort = false;
    // The count becomes 1 for the caller who takes the request back.
    if (m_ReferenceCount <= 0) {
        m_ReferenceCount = 1;
    }
}

void BaseLoadRequest::OnStart() {
    m_StartTime = engine::Time::time();
    m_LastProgress = 0;
}

void BaseLoadRequest::OnTick(float progress) {
    if (m_IsAbort || m_IsDone) {
        return;
    }
    // Only rising values are reported: 0.3, 0.3, 0.2, 0.5 gives two calls, 0.3 and 0.5. A progress
    // of 0 is not reported.
    if (progress > m_LastProgress) {
        m_LastProgress = progress;
        // Iterates over a copy, since a callback may add a listener and make the member vector
        // reallocate.
        const auto listeners = m_ProgressCallbackList;
        for (const auto& callback : listeners) {
            callback(progress);
        }
    }
}

// Returns whether finish listeners may be told. An aborted request gives false; a failed one gives
// true, so its listeners are called and must look at the error. On success a last progress of 1 is
// sent first if it was not reached yet.
bool BaseLoadRequest::FinishCommon(std::string error) {
    m_IsDone = true;
    m_Error = std::move(error);
    if (m_IsAbort) {
        return false;
    }
    if (m_Error.empty() && m_LastProgress < 1.0f) {
        m_LastProgress = 1.0f;
        const auto listeners = m_ProgressCallbackList;
        for (const auto& callback : listeners) {
            callback(1.0f);
        }
    }
    return true;
}

void FileLoadRequest::AddFinishListener(const FinishCallback& callback) {
    AddUnique(m_FinishCallbackList, callback);
}

void FileLoadRequest::OnFinish(std::vector<uint8_t> bytes, std::string error) {
    // Stored before any listener runs, because listeners are handed the request and not the bytes.
    m_Bytes = std::move(bytes);
    if (!FinishCommon(std::move(error))) {
        m_Bytes.clear();
        return;
    }
    const auto listeners = m_FinishCallbackList;
    for (const auto& callback : listeners) {
        callback(*this);
    }
}

void TextureLoadRequest::AddFinishListener(const FinishCallback& callback) {
    AddUnique(m_FinishCallbackList, callback);
}

void TextureLoadRequest::OnFinish(engine::Texture2D* texture, std::string error) {
    m_Texture = texture;
    // FinishCommon has to run first, as it sets the done state and the error even when there are
    // no finish listeners. Past this branch the texture is left to the listeners.
    if (!FinishCommon(std::move(error)) || m_FinishCallbackList.empty()) {
        // Nobody takes the texture over.
        if (m_Texture != nullptr) {
            engine::DestroyImmediate(m_Texture);
            m_Texture = nullptr;
        }
        return;
    }
    const auto listeners = m_FinishCallbackList;
    for (const auto& callback : listeners) {
        callback(*this);
    }
}

// ---------------------------------------------------------------------------------------------

void FileLoader::OnInit() {
    gameObject()->SetPersistent(true);
    // A reader given through SetReader before this point is kept.
    if (!m_Reader) {
        m_Reader = std::make_shared<LocalFileReader>();
    }
    for (int i = 0; i < kFileWorkers; ++i) {
        StartJob(FileWorker());
    }
    for (int i = 0; i < kTextureWorkers; ++i) {
        StartJob(TextureWorker());
    }
}

void FileLoader::SetReader(std::shared_ptr<IFileReader> reader) {
    // Null brings back the local reader. Reads under way are unaffected, as each worker holds its
    // own pointer to the reader it started with.
    m_Reader = reader ? std::move(reader) : std::make_shared<LocalFileReader>();
}

// The result is also the key for joining requests, so two path types that lead to the same URL
// share one load. An unlisted type is treated as a streaming asset.
std::string FileLoader::ToUrl(const std::string& path, FilePathType pathType) {
    switch (pathType) {
        case FilePathType::Persistent_full:
            return "file://" + path;
        case FilePathType::Persistent_sub:
            return "file://" + engine::Paths::PersistentDataPath().string() + "/" + path;
        case FilePathType::StreamingAssets_sub:
        default:
            return Game::FileUtil::GetStreamingAssetsPathForWWW() + path;
    }
}

template <class Ptr>
void FileLoader::InsertByPriority(CustomQueue<Ptr>& queue, const Ptr& request,
                                  LoadPriority priority) {
    if (!request) {
        return;
    }
    switch (priority) {
        case LoadPriority::Top:
        case LoadPriority::Independent:
            // The newest goes to the very front, so of two such requests the later one is served
            // first.
            queue.InsertToFirst(request);
            return;
        case LoadPriority::High: {
            // High goes before the first Normal or negative-valued request, and so behind earlier
            // High ones: in Top, High, Normal it lands at index 2. If there is no such request,
            // index stays at Count and it goes last.
            size_t index = queue.Count();
            for (size_t i = 0; i < queue.Count(); ++i) {
                const LoadPriority p = queue[i]->priority();
                if (p == LoadPriority::Normal || static_cast<int32_t>(p) < 0) {
                    index = i;
                    break;
                }
            }
            queue.Insert(index, request);
            return;
        }
        default:
            queue.Enqueue(request);
            return;
    }
}

void FileLoader::AddFileLoadRequest(const FileRequestPtr& request, LoadPriority priority) {
    InsertByPriority(m_FileLoadQueue, request, priority);
}

void FileLoader::AddTextureLoadRequest(const TextureRequestPtr& request, LoadPriority priority) {
    InsertByPriority(m_TextureLoadQueue, request, priority);
}

namespace {

// The request of this URL that a worker runs or that waits in the queue, or none.
template <class Ptr>
Ptr FindByUrl(const std::vector<Ptr>& running, const CustomQueue<Ptr>& queue,
              const std::string& url) {
    for (const auto& r : running) {
        if (r->filePath() == url) {
            return r;
        }
    }
    return queue.Find([&](const Ptr& r) { return r->filePath() == url; });
}

// One caller's interest in a URL. A request of that URL already running or queued is joined
// (taken back when every earlier caller had given it up, else counted once more); otherwise
// make() gives a new one and enqueue() queues it. The caller's listeners are added either way.
template <class Ptr, class Make, class Enqueue>
Ptr JoinOrStart(Ptr existing, Make make, Enqueue enqueue,
                const typename Ptr::element_type::FinishCallback& onFinish,
                const BaseLoadRequest::ProgressCallback& onProgress) {
    const bool joined = existing != nullptr;
    Ptr request = joined ? std::move(existing) : make();
    if (joined) {
        // Aborted requests leave the queue only when a worker reaches them, so one may still be
        // found here and revived in place, without being queued again.
        if (request->isAbort()) {
            request->Restore();
        } else {
            request->IncreaseReferenceCount();
        }
    }
    request->AddFinishListener(onFinish);
    request->AddProgressListener(onProgress);
    if (!joined) {
        enqueue(request);
    }
    return request;
}

}  // namespace

FileLoader::FileRequestPtr FileLoader::TryGetExistFileLoadRequest(const std::string& url) const {
    return FindByUrl(m_CurrentFileLoadRequestList, m_FileLoadQueue, url);
}

FileLoader::TextureRequestPtr FileLoader::TryGetExistTextureLoadRequest(
    const std::string& url) const {
    return FindByUrl(m_CurrentTextureLoadRequestList, m_TextureLoadQueue, url);
}

// The priority counts only when a new request is made; joining a queued one does not move it
// forward. The lambdas capture by reference, which works because JoinOrStart calls them before it
// returns.
FileLoader::FileRequestPtr FileLoader::LoadFile(
    const std::string& path, FilePathType pathType, LoadPriority priority,
    const FileLoadRequest::FinishCallback& onFinish,
    const BaseLoadRequest::ProgressCallback& onProgress) {
    const std::string url = ToUrl(path, pathType);
    return JoinOrStart(
        TryGetExistFileLoadRequest(url),
        [&] { return std::make_shared<FileLoadRequest>(path, url, priority); },
        [&](const FileRequestPtr& r) { AddFileLoadRequest(r, priority); }, onFinish, onProgress);
}

// As in LoadFile, a joined request keeps the priority and the markNonReadable flag it was created
// with.
FileLoader::TextureRequestPtr FileLoader::LoadTexture(
    const std::string& path, FilePathType pathType, LoadPriority priority, bool markNonReadable,
    const TextureLoadRequest::FinishCallback& onFinish,
    const BaseLoadRequest::ProgressCallback& onProgress) {
    const std::string url = ToUrl(path, pathType);
    return JoinOrStart(
        TryGetExistTextureLoadRequest(url),
        [&] { return std::make_shared<TextureLoadRequest>(path, url, priority, markNonReadable); },
        [&](const TextureRequestPtr& r) { AddTextureLoadRequest(r, priority); }, onFinish,
        onProgress);
}

// Matches the caller's original path, not the URL, and looks only at waiting requests, not running
// ones. At most one is aborted, with textures searched before files.
void FileLoader::AbortLoadRequest(const std::string& srcPath) {
    if (TextureRequestPtr r = m_TextureLoadQueue.Find(
            [&](const TextureRequestPtr& q) { return q->srcPath() == srcPath; })) {
        r->Abort();
        return;
    }
    if (FileRequestPtr r = m_FileLoadQueue.Find(
            [&](const FileRequestPtr& q) { return q->srcPath() == srcPath; })) {
        r->Abort();
    }
}

namespace {

// The next queued request that was not aborted meanwhile, or none.
template <class Queue>
auto TakeNextLive(Queue& queue) -> decltype(queue.Dequeue()) {
    // Aborted requests are dropped here without a call to their finish listeners.
    while (queue.Count() > 0) {
        auto head = queue.Dequeue();
        if (!head->isAbort()) {
            return head;
        }
    }
    return nullptr;
}

// Follows a read once a frame until it is done, fails, or its request is aborted. The worker
// that yields it keeps the request and the read alive meanwhile.
engine::Routine PollRead(BaseLoadRequest* request, IFileRead* read) {
    for (;;) {
        // Yielding first gives each read at least one frame before it is checked. Error comes
        // before Progress below; for a local read that call does the loading, so Progress can
        // already give 1 on the first poll.
        co_yield nullptr;
        if (!read->Error().empty()) {
            co_return;
        }
        request->OnTick(read->Progress());
        if (request->isAbort() || read->IsDone()) {
            co_return;
        }
    }
}

}  // namespace

engine::Routine FileLoader::FileWorker() {
    for (;;) {
        FileRequestPtr request = TakeNextLive(m_FileLoadQueue);
        if (!request) {
            co_yield nullptr;
            continue;
        }
        m_CurrentFileLoadRequestList.push_back(request);
        request->OnStart();
        std::shared_ptr<IFileReader> reader = m_Reader;
        std::unique_ptr<IFileRead> read = reader->Start(request->filePath(), false, false);
        co_yield PollRead(request.get(), read.get());
        std::string error = read->Error();
        std::vector<uint8_t> bytes;
        if (error.empty()) {
            bytes = read->TakeBytes();
        }
        // The read is gone before the listeners run, so the error and the bytes have to be taken
        // out first.
        read.reset();
        // Must come before OnFinish: a listener that loads the same URL again would otherwise join
        // this finished request and never be called.
        std::erase(m_CurrentFileLoadRequestList, request);
        request->OnFinish(std::move(bytes), std::move(error));
        // Waits a frame after each request, so a worker finishes at most one per frame.
        co_yield nullptr;
    }
}

engine::Routine FileLoader::TextureWorker() {
    for (;;) {
        TextureRequestPtr request = TakeNextLive(m_TextureLoadQueue);
        if (!request) {
            co_yield nullptr;
            continue;
        }
        m_CurrentTextureLoadRequestList.push_back(request);
        request->OnStart();
        std::shared_ptr<IFileReader> reader = m_Reader;
        std::unique_ptr<IFileRead> read =
            reader->Start(request->filePath(), true, request->markNonReadable());
        co_yield PollRead(request.get(), read.get());
        std::string error = read->Error();
        engine::Texture2D* texture = nullptr;
        // PollRead also ends on an abort, when the read may be unfinished; the texture is then not
        // asked for and OnFinish gets null. A texture that is taken belongs to the request from
        // here, and OnFinish destroys it if the request was aborted.
        if (error.empty() && read->IsDone()) {
            texture = read->TakeTexture();
        }
        read.reset();
        std::erase(m_CurrentTextureLoadRequestList, request);
        request->OnFinish(texture, std::move(error));
        co_yield nullptr;
    }
}

}  // namespace Tintwork::FD
