/*
 * Carries out the SDK operations on a desktop machine with local means: folders taken from the
 * environment, a video muxer and an analytics file. Ad requests go to a fake ad host if Awake
 * created one, and otherwise mostly to the base class. Video making, sharing and album saving
 * report through SendMessageToBridge as short texts, which the On... methods turn into typed
 * results, partly with the parsers of SDK_Android. One worker thread at a time makes a video; it
 * uses this object, so teardown asks it to stop and joins it.
 */
#include "platform/SDK_Desktop.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "platform/BuildInfo.h"
#include "platform/DesktopAlbum.h"
#include "platform/FakeAdHost.h"
#include "platform/HostAds.h"
#include "platform/SDK_Android.h"
#include "platform/VideoMuxer.h"
#include "runtime/Format.h"
#include "runtime/MainLoop.h"

namespace SDK {
namespace {

// Held once per process rather than per SDK_Desktop object; the one mutex guards all three values.
struct Links {
    std::mutex mutex;
    std::string deepLink;
    std::string appOpenUrl;
    SDK_Desktop::MessagePresenter presenter;
};

// The local static is built on first use, and the language makes that safe across threads, so no
// start-up order between source files matters.
Links& L() {
    static Links links;
    return links;
}

const char* KindName(SDKPropertyType type) {
    switch (type) {
        case SDKPropertyType::SetUserProperty:
            return "SetUserProperty";
        case SDKPropertyType::SetAddedProperty:
            return "SetAddedProperty";
        case SDKPropertyType::SetOnceProperty:
            return "SetOnceProperty";
        case SDKPropertyType::SetUserPropertySpecial:
            return "SetUserPropertySpecial";
        case SDKPropertyType::setOncePropertySpecial:
            return "setOncePropertySpecial";
    }
    // Reached only by a value outside the listed kinds, which is then written as a plain user
    // property. Leaving out a default label lets the compiler warn about a new enumerator.
    return "SetUserProperty";
}

std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of -1 keeps the JSON on one line, and line breaks inside strings are escaped, so
    // one event stays one line in the file. The replace handler swaps invalid UTF-8 for a
    // replacement character where the default would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ProgressText(float value) {
    char text[32];
    // std::to_chars ignores the locale, so 0.5 becomes "0.5" even where a comma is the decimal
    // sign. It writes no terminating zero, which is why the string is built from the end pointer.
    auto [end, ec] = std::to_chars(text, text + sizeof(text), value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty path, so callers need a single test.
    // Passing a null pointer to the path constructor is not allowed.
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The videos entry of the user's folder list ("XDG_VIDEOS_DIR=\"$HOME/Videos\""): a quoted
// absolute path or one starting with $HOME/; none otherwise.
std::filesystem::path VideosFromUserDirs(const std::filesystem::path& home) {
    std::filesystem::path config = FromEnvironment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset.
    if (config.empty() || !config.is_absolute()) {
        config = home / ".config";
    }
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_VIDEOS_DIR=\"";
    while (std::getline(in, line)) {
        // The size test rejects a line that is only the key with its opening quote: that quote
        // would also pass as the closing one, and the length computed below would wrap round.
        // Commented or indented entries fail the starts_with test.
        if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') {
            continue;
        }
        // Cuts the text between the quotes: for a value of $HOME/Clips the key takes 16 characters
        // and the value 11, and dropping the 6 of "$HOME/" gives Clips under home. The first
        // usable entry wins; an unusable one lets the search go on.
        const std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.starts_with("$HOME/")) {
            return home / value.substr(6);
        }
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

}  // namespace

void SDK_Desktop::Awake() {
    SDKManager::Awake();
    // Settings in the environment decide whether a fake host exists. Until this has run, m_adHost
    // is null and the ad methods take their path without a fake host.
    if (const std::optional<FakeAdHost::Settings> fake = FakeAdHost::FromEnvironment()) {
        m_adHost = std::make_shared<FakeAdHost>(*fake);
        engine::Log::Info(Game::Format(
            "SDK_Desktop: fake ads are on: every video {0} after {1} s",
            fake->outcome == FakeAdHost::Outcome::Complete ? "completes" : "fails", fake->seconds));
    }
}

bool SDK_Desktop::IsCanPlayVideo(const std::string& key) {
    return m_adHost ? HostAds::IsCanPlayVideo(*m_adHost, key) : SDKManager::IsCanPlayVideo(key);
}

bool SDK_Desktop::ShowRewardVideo(const std::string& key) {
    if (!m_adHost) {
        return SDKManager::ShowRewardVideo(key);
    }
    // True below says only that the fake host got the request; the outcome of the video is not
    // known at this point. The other show methods work the same way.
    HostAds::ShowRewardVideo(*m_adHost, key);
    return true;
}

bool SDK_Desktop::IsCanShowInterstitialAD(const std::string& key) {
    return m_adHost ? HostAds::IsCanShowInterstitialAD(*m_adHost, key)
                    : SDKManager::IsCanShowInterstitialAD(key);
}

bool SDK_Desktop::ShowInterstitialAD(const std::string& key, int cd, int timeCD) {
    if (!m_adHost) {
        return SDKManager::ShowInterstitialAD(key, cd, timeCD);
    }
    HostAds::ShowInterstitialAD(*m_adHost, key, cd, timeCD);
    return true;
}

bool SDK_Desktop::IsCanShowBanner() {
    return m_adHost ? HostAds::IsCanShowBanner(*m_adHost) : SDKManager::IsCanShowBanner();
}

bool SDK_Desktop::ShowOrHideBannerAD(bool show, SDKTargetLayout layout) {
    if (!m_adHost) {
        return SDKManager::ShowOrHideBannerAD(show, layout);
    }
    HostAds::ShowOrHideBannerAD(*m_adHost, show, layout);
    return true;
}

bool SDK_Desktop::ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) {
    if (!m_adHost) {
        return SDKManager::ShowOrHideBNativeBannerAD(show, layout);
    }
    HostAds::ShowOrHideNativeBannerAD(*m_adHost, show, layout);
    return true;
}

void SDK_Desktop::HiddenAllAds() {
    // Without a fake host this does nothing; unlike the other ad methods it does not turn to the
    // base class.
    if (m_adHost) {
        HostAds::HiddenAllAds(*m_adHost);
    }
}

SDK_Desktop::~SDK_Desktop() {
    // The flag goes up before the join so that the muxer can be told to stop instead of being
    // waited out. The join is required: the worker uses members of this object, and destroying a
    // joinable std::thread ends the program.
    m_cancelMux = true;
    JoinMuxer();
}

void SDK_Desktop::OnDestroy() {
    // The worker is ended before the base class is torn down. The destructor repeats these steps
    // for an object that never got this call; after a join they have nothing left to wait for.
    m_cancelMux = true;
    JoinMuxer();
    SDKManager::OnDestroy();
}

// ---- videos ----------------------------------------------------------------------------------

bool SDK_Desktop::isCanCreateVideo() {
    return VideoMuxer::IsAvailable();
}

void SDK_Desktop::JoinMuxer() {
    // False for a thread never started or already joined, so repeated calls do no harm. The worker
    // must not call this, since a thread cannot join itself.
    if (m_muxer.joinable()) {
        m_muxer.join();
    }
}

void SDK_Desktop::CreateVideo(const std::string& framesFolder, const std::string& outputPath,
                              int fps, const std::string& settings) {
    std::string error;
    std::optional<VideoMuxSettings> parsed = VideoMuxSettings::Parse(settings, &error);
    // A running job is refused before JoinMuxer is reached, as joining would block the caller
    // until that video ended. This message replaces a parse error if both apply.
    if (m_muxing) {
        error = "a video is being made already";
    } else if (!isCanCreateVideo()) {
        error = "no H.264 encoder";
    }
    // Refused requests are answered with "0" too, so a caller waiting for the result message is
    // not left hanging.
    if (!parsed || !error.empty()) {
        engine::Log::Error("SDK_Desktop: CreateVideo(" + outputPath + "): " + error);
        SendMessageToBridge("OnCreateVideoResult", "0");
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so the finished thread
    // must be joined first.
    JoinMuxer();  // the last one has ended: only its thread is left
    // The answers travel through the main-thread queue, which must exist before the worker.
    Game::Loop::MainLoop::Init();
    // Both flags are set before the thread starts. Set afterwards, this one could overwrite the
    // false of a worker that had already finished, and later videos would be refused. The cancel
    // flag may still be true from an earlier OnDestroy.
    m_muxing = true;
    m_cancelMux = false;
    VideoMuxRequest request{framesFolder, outputPath, fps, std::move(*parsed)};
    // The worker owns its copy of the request, so the caller's strings may go away. It holds a
    // plain this pointer, which stays valid because the destructor joins.
    m_muxer = std::thread([this, request = std::move(request)] {
        const VideoMuxResult result = VideoMuxer::Mux(
            request, [](float p) { SendMessageToBridge("OnCreateVideoProgress", ProgressText(p)); },
            &m_cancelMux);
        if (result.ok) {
            engine::Log::Info(Game::Format("SDK_Desktop: video {0} made ({1} frames)",
                                           request.outputPath.string(), result.framesWritten));
        } else {
            engine::Log::Error("SDK_Desktop: video " + request.outputPath.string() +
                               " not made: " + result.error);
        }
        // Cleared before the result is sent, so a listener that starts the next video from that
        // message is not refused. JoinMuxer then waits only for the last steps of this thread.
        m_muxing = false;
        SendMessageToBridge("OnCreateVideoResult", result.ok ? "1" : "0");
    });
}

void SDK_Desktop::OnCreateVideoResult(const std::string& text) {
    // Receives the "1" or "0" sent by CreateVideo.
    TellVideoCreated(ParseVideoBuilt(text));
}

void SDK_Desktop::OnCreateVideoProgress(const std::string& text) {
    TellVideoProgress(ParseVideoProgress(text));
}

std::filesystem::path SDK_Desktop::VideosFolder() {
    std::filesystem::path videos = FromEnvironment("XDG_VIDEOS_DIR");
    const std::filesystem::path home = FromEnvironment("HOME");
    // An absolute XDG_VIDEOS_DIR wins, then the entry in the user's folder list, then Videos under
    // home. The result is empty only if the variable is unusable and HOME is missing or relative.
    // With HOME=/home/u and neither setting, the base is /home/u/Videos.
    if (videos.empty() || !videos.is_absolute()) {
        if (home.empty() || !home.is_absolute()) {
            return {};
        }
        videos = VideosFromUserDirs(home);
        if (videos.empty()) {
            videos = home / "Videos";
        }
    }
    return videos / kVideosSubFolder;
}

void SDK_Desktop::DoShareVideo(const std::string& videoPath) {
    namespace fs = std::filesystem;
    const fs::path folder = VideosFolder();
    const fs::path source = videoPath;
    std::error_code ec;
    bool ok = false;
    if (folder.empty()) {
        engine::Log::Error("SDK_Desktop: DoShareVideo(): no videos folder (HOME is not set)");
    } else if (!fs::is_regular_file(source, ec) || !source.has_filename()) {
        engine::Log::Error("SDK_Desktop: DoShareVideo(): no video at " + videoPath);
    } else {
        // Copied beside its place first, so the folder never shows half a video.
        const fs::path target = folder / source.filename();
        // For clip.mp4 the copy goes to clip.mp4.part in the same folder, so the rename stays
        // within one file system. A file of that name shared earlier is replaced.
        fs::path part = target;
        part += ".part";
        fs::create_directories(folder, ec);
        // Each step runs only if the one before left no error; with ec passed in, file system
        // errors are reported there instead of thrown.
        if (!ec) {
            fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
        }
        if (!ec) {
            fs::rename(part, target, ec);
        }
        if (ec) {
            // Clears away the partial copy, so a failed share leaves no .part file where it can be
            // removed.
            fs::remove(part, ec);
            engine::Log::Error("SDK_Desktop: DoShareVideo(): cannot copy " + videoPath + " to " +
                               target.string());
        } else {
            engine::Log::Info("SDK_Desktop: video shared to " + target.string());
            ok = true;
        }
    }
    // Failures end here as well, so each share gets one answer. The code follows the Android video
    // reply: "1" is success and "0" counts as failed; a cancel is not sent from here.
    SendMessageToBridge("OnShareVideoResult", ok ? "1" : "0");
}

void SDK_Desktop::OnShareVideoResult(const std::string& text) {
    TellShareVideo(SDK_Android::ParseShareVideoResult(text));
}

std::filesystem::path SDK_Desktop::AnalyticsLogPath() {
    return engine::Paths::PersistentDataPath() / kAnalyticsFileName;
}

void SDK_Desktop::SetDeepLinkInfo(std::string text) {
    std::lock_guard lock(L().mutex);
    L().deepLink = std::move(text);
}

void SDK_Desktop::SetAppOpenURLParam(std::string text) {
    std::lock_guard lock(L().mutex);
    L().appOpenUrl = std::move(text);
}

std::string SDK_Desktop::GetDeepLinkInfo() {
    std::lock_guard lock(L().mutex);
    // Returns a copy made under the lock. Reading does not clear the text, so a second call gives
    // the same link until it is set again.
    return L().deepLink;
}

std::string SDK_Desktop::TryGetAppOpenURLParam() {
    std::lock_guard lock(L().mutex);
    return L().appOpenUrl;
}

std::string SDK_Desktop::GetAppVersion() {
    return AppBuildVersion();
}

void SDK_Desktop::SendEMail(const std::string& target, const std::string& title,
                            const std::string& content) {
    OpenMailURL(MailtoLink(target, title, content));
}

void SDK_Desktop::TurnToRate() {
    const std::string link = SDKDefine::StoreReviewLink();
    if (link.empty()) {
        engine::Log::Warning("SDK_Desktop: TurnToRate(): no store review link is set");
        return;
    }
    OpenURL(link);
}

void SDK_Desktop::SetMessagePresenter(MessagePresenter presenter) {
    std::lock_guard lock(L().mutex);
    L().presenter = std::move(presenter);
}

void SDK_Desktop::ShowSystemMsgWindow(const std::string& title, const std::string& content) {
    engine::Log::Info("message box: " + title + ": " + content);
    MessagePresenter presenter;
    {
        // Only the copy is made under the lock. The presenter runs without it, so it may take its
        // time or call the setters here without a deadlock.
        std::lock_guard lock(L().mutex);
        presenter = L().presenter;
    }
    if (presenter) {
        presenter(title, content);
    }
}

void SDK_Desktop::SaveToPhotoAlbum(const std::vector<uint8_t>& imageBytes) {
    // An empty image ends here without a reply message.
    if (imageBytes.empty()) {
        return;
    }
    const std::optional<std::filesystem::path> folder = DesktopAlbum::Folder();
    // Starts as Failed so that a missing folder is reported through the same message as a failed
    // save.
    SavePhotoResult result = SavePhotoResult::Failed;
    if (!folder) {
        engine::Log::Error("SDK_Desktop: SaveToPhotoAlbum(): no pictures folder (HOME is not set)");
    } else {
        result = DesktopAlbum::Save(*folder, imageBytes).result;
    }
    // Sent as a number and read back by SDK_Android::ParseSaveToAlbumResult, so the enumerator
    // values and the cases 0, 1 and 2 there must stay in step.
    SendMessageToBridge("OnSaveToPhotoAlbumResultMessage",
                        std::to_string(static_cast<int>(result)));
}

void SDK_Desktop::OnSaveToPhotoAlbumResultMessage(const std::string& text) {
    OnSaveToPhotoAlbumResult(SDK_Android::ParseSaveToAlbumResult(text));
}

void SDK_Desktop::_DoSendFlurryEvent(const std::string& eventName, const EventParams& params) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = eventName;
    // Parsing the text back nests the parameters as JSON instead of storing a quoted string. The
    // text must be valid JSON, since parse throws otherwise.
    line["params"] = nlohmann::ordered_json::parse(EventParamsToJson(params));
    AppendLine(Dump(line));
}

void SDK_Desktop::_DoSendProperty(const std::string& key, const std::string& value,
                                  SDKPropertyType type) {
    // The ordered type keeps the keys as inserted, giving for example
    // {"property":"level","value":"3","kind":"SetOnceProperty"}. The value stays a string even
    // when it looks like a number.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["property"] = key;
    line["value"] = value;
    line["kind"] = KindName(type);
    AppendLine(Dump(line));
}

void SDK_Desktop::AppendLine(const std::string& line) {
    const std::filesystem::path path = AnalyticsLogPath();
    std::error_code ec;
    // The error code is not examined: if the folder is missing, opening the file fails and the
    // check below catches it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Flushing first makes a failed write show in the stream state; otherwise it could surface
    // only when the file closes, after the check.
    out.flush();
    const bool ok = static_cast<bool>(out);
    // One error line when writing starts failing (full disk, no folder), not one per event.
    if (!ok && !m_writeFailed) {
        engine::Log::Error("SDK_Desktop: cannot write analytics events to " + path.string());
    }
    // A success rearms the message: fail, fail, success, fail logs two errors, for the first and
    // the last failure.
    m_writeFailed = !ok;
}

}  // namespace SDK
