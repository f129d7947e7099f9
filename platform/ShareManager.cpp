/*
 * Prepares what the host needs to build a replay video, asks the bridge for it, and brings the
 * answers back to the caller. CreateVideo stores the caller's callbacks, makes sure that the
 * ending frames are on disk, and passes folder, target path and settings to the bridge; progress
 * and result return through two bridge events. ConnectBridge keeps those events attached to the
 * current bridge. Sharing takes a separate path, with its callback handed to the bridge directly.
 */
#include "platform/ShareManager.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "platform/SDKManager.h"
#include "runtime/AssetTypes.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"

namespace Tintwork {
namespace {

// Pads with zeros to at least five digits: 7 becomes "00007". The buffer has room for any int,
// sign included.
std::string FiveDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof(text), "%05d", number);
    return text;
}

// Index 0 gives "VF1_00000.jpg". The same folder and prefix are sent in VideoSettingsText, so a
// change to the naming has to be made for both.
std::string EndingFramePath(int index) {
    return Game::PathDefine::VideoFrameEndingFolderPath() +
           ShareManager::kVideoEnding_FrameFilePrefix + FiveDigits(index) + ".jpg";
}

// The number as the shortest text that reads back as the same single-precision value
// (1.4f is written 1.4, not 1.39999997615814).
double AsWritten(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof(text), value);
    double out = value;
    std::from_chars(text, end, out);
    return out;
}

}  // namespace

ShareManager::~ShareManager() {
    // The handlers hold this object's address; left attached, they would call into a destroyed
    // manager.
    DisconnectBridge();
}

void ShareManager::OnInit() {
    ConnectBridge();
    CheckAndCreateVideoEndingFrameImagesIfNeed();
}

SDK::SDKManager* ShareManager::ConnectBridge() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    // Handlers are added only when the bridge has changed. Repeated calls with the same bridge
    // must not add them again, or each answer would be delivered twice. When there was no bridge
    // before and there is none now, this returns null at once.
    if (bridge == m_bridge.Get()) {
        return bridge;
    }
    DisconnectBridge();
    if (bridge != nullptr) {
        m_bridge = engine::WeakRef<SDK::SDKManager>(bridge);
        m_progressHandler = bridge->CreateVideoProgressCallback.Add(
            [this](float p) { OnCreateVideoProgressCallback(p); });
        m_resultHandler = bridge->CreateVideoResultCallback.Add(
            [this](bool ok) { OnCreateVideoResultCallback(ok); });
    }
    return bridge;
}

void ShareManager::DisconnectBridge() {
    // The ids are meaningful only for the bridge that issued them, so they are removed from the
    // remembered bridge, if it still exists, and not from the current one.
    if (SDK::SDKManager* old = m_bridge.Get()) {
        old->CreateVideoProgressCallback.Remove(m_progressHandler);
        old->CreateVideoResultCallback.Remove(m_resultHandler);
    }
    m_bridge.Reset();
    m_progressHandler = 0;
    m_resultHandler = 0;
}

bool ShareManager::IsCanCreateVideo() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    return bridge != nullptr && bridge->isCanCreateVideo();
}

std::optional<std::string> ShareManager::VideoPath(const std::string& picNameID) {
    return Game::PathDefine::GetVideoCachePath(picNameID + ".mp4");
}

bool ShareManager::IsExistVideo(const std::string& picNameID) {
    // Checked first, so that merely asking about a bad id does not reach VideoPath and its error
    // line.
    if (!Game::PathDefine::IsValidId(picNameID)) {
        return false;
    }
    const std::optional<std::string> path = VideoPath(picNameID);
    return path && engine::Files::Exists(*path);
}

void ShareManager::CheckAndCreateVideoEndingFrameImagesIfNeed() {
    bool complete = true;
    // Stops at the first missing frame. Only existence is tested, not content.
    for (int i = 0; i < kVideoEnding_FrameCount && complete; ++i) {
        complete = engine::Files::Exists(EndingFramePath(i));
    }
    if (complete) {
        return;
    }
    const std::string folder = Game::PathDefine::VideoFrameEndingFolderPath();
    std::error_code ec;
    // The set is rebuilt as a whole: an existing folder is emptied first, so no leftovers mix with
    // the new frames.
    if (std::filesystem::is_directory(folder, ec)) {
        Game::FileUtil::DeleteFolderContentRecursive(folder);
    } else {
        Game::FileUtil::CreateDirectoryIfNeed(folder);
    }
    // Read straight from the package and dropped after writing: nothing stays cached.
    std::vector<Game::AssetPtr> loaded;
    for (int n = 1; n <= kVideoEnding_FrameCount; ++n) {
        const std::string path = kEndingFrameResourceFolder + FiveDigits(n);
        Game::AssetPtr asset = Game::ResourceManager::LoadFromPackage(path, Game::AssetKind::Text);
        // Catches both a failed load and an asset of another type, since dynamic_cast of null is
        // null. The static_cast in the writing loop relies on this check.
        if (dynamic_cast<Game::TextAsset*>(asset.get()) == nullptr) {
            engine::Log::Warning("ShareManager: no ending frame " + path);
            continue;
        }
        loaded.push_back(std::move(asset));
    }
    // Package numbers start at 1, file numbers at 0, and files are numbered by position in the
    // list. If frame 00003 were missing, 00004 would be written as VF1_00002.jpg, leaving no gap;
    // the last name is then absent, so the next check rebuilds the set.
    for (size_t i = 0; i < loaded.size(); ++i) {
        const auto& bytes = static_cast<const Game::TextAsset&>(*loaded[i]).bytes();
        // A cache made again when missing: no sync.
        Game::FileUtil::WriteAllBytes(EndingFramePath(static_cast<int>(i)), bytes,
                                      engine::Files::Sync::No);
    }
}

std::string ShareManager::VideoSettingsText() {
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    settings[kVideoCreator_EndingImageFolderKey] = Game::PathDefine::VideoFrameEndingFolderPath();
    settings[kVideoCreator_LastFrameStayTimeKey] = AsWritten(kLastFrameStayTime);
    settings[kVideoCreator_EndingFPSKey] = kEndingFps;
    settings[kVideoCreator_EndingImageNamePrefixKey] = kVideoEnding_FrameFilePrefix;
    // The ordered type keeps the keys in the order they were added. A folder path with invalid
    // UTF-8 is written with substitutes instead of throwing.
    return settings.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ShareManager::CreateVideo(const std::string& picNameID, std::function<void(float)> onProgress,
                               std::function<void(bool)> onFinish) {
    if (picNameID.empty()) {
        return;
    }
    const std::optional<std::string> output = VideoPath(picNameID);
    SDK::SDKManager* bridge = ConnectBridge();
    // Fails before the callbacks are stored, so a request that cannot start leaves those of a
    // running mux in place.
    if (!output || bridge == nullptr) {
        engine::Log::Error(Game::Format("ShareManager: CreateVideo({0}): {1}", picNameID,
                                        output ? "no native bridge" : "no video path"));
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    // Stored before the bridge is called, so that an answer arriving during that call already
    // finds them.
    m_CreateVideo_ProgressCallback = std::move(onProgress);
    m_CreateVideo_FinishCallback = std::move(onFinish);
    CheckAndCreateVideoEndingFrameImagesIfNeed();
    bridge->CreateVideo(Game::PathDefine::VideoRecordFrameCacheFolderPath(), *output, kVideoFps,
                        VideoSettingsText());
}

void ShareManager::ShareVideoToSocial(const std::string& picNameID,
                                      std::function<void(bool)> callback) {
    if (picNameID.empty()) {
        return;
    }
    const std::optional<std::string> path = VideoPath(picNameID);
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    if (!path || bridge == nullptr) {
        engine::Log::Error(Game::Format("ShareManager: ShareVideoToSocial({0}): {1}", picNameID,
                                        path ? "no native bridge" : "no video path"));
        if (callback) {
            callback(false);
        }
        return;
    }
    // The answer comes through this callback and not through the bridge's events, so ConnectBridge
    // is not needed. The lambda does not capture this manager and does not depend on its lifetime.
    bridge->ShareVideo(*path, [callback = std::move(callback)](SDK::ShareResult result) {
        if (!callback) {
            return;
        }
        switch (result) {
            case SDK::ShareResult::Success:
                callback(true);
                break;
            case SDK::ShareResult::Failed:
            case SDK::ShareResult::Cancel:
                callback(false);
                break;
        }
    });
}

void ShareManager::OnCreateVideoProgressCallback(float progress) {
    // Works on a copy: the callback may start a new request or call ForgetPendingMux, which would
    // otherwise destroy the function while it runs.
    if (std::function<void(float)> callback = m_CreateVideo_ProgressCallback) {
        callback(progress);
    }
}

void ShareManager::OnCreateVideoResultCallback(bool built) {
    // Cleared first: the callback may start the next request.
    std::function<void(bool)> finish = std::move(m_CreateVideo_FinishCallback);
    // A moved-from std::function has no specified content, so the finish callback is reset
    // explicitly; HasPendingMux reads both members.
    ForgetPendingMux();
    if (finish) {
        finish(built);
    }
}

void ShareManager::ForgetPendingMux() {
    m_CreateVideo_ProgressCallback = nullptr;
    m_CreateVideo_FinishCallback = nullptr;
}

}  // namespace Tintwork
