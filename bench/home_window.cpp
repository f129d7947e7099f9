// The way to the home window.
// BM_HomeWindowFirstFrameWithThumbnails: from showing the home window to its first frame with
// its thumbnails shown, the data loaded beforehand by hand (packaged configuration, offline, a
// player save with five pictures): the home window's own cost.
// BM_StartToDataReady and BM_StartUpScreenEndToHomeThumbnails: the game's own start-up (the
// start scene) against the loopback content servers serving our content tree, on a device
// that has started before (a warm disk cache: the downloaded tables and thumbnails stored):
// from building the start scene to the data-ready event, and from the start-up screen's end
// (the home window opening) to the first frame in which every thumbnail of the gallery rows on
// screen has its texture. Manual time, one start per iteration.
#include <benchmark/benchmark.h>

#include "ContentBuilder.h"
#include "ContentServer.h"

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "data/DataManager.h"
#include "data/config/DataExtension.h"
#include "data/net/NetUrlDefine.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTemplates.h"
#include "game/GameStatus.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerSaveData.h"
#include "game/root/StartScene.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "runtime/JsonHelper.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureItem.h"
#include "ui/home/PictureList.h"

namespace {

using namespace Tintwork;

void Frame() {
    engine::Application::Frame(1.0f / 60.0f);
}

// The data manager over the packaged configuration with a save of five pictures.
bool LoadData(const std::filesystem::path& dir) {
    engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::UseFolder(dir.string());
    for (const auto& folder : Game::PathDefine::AllFolders()) {
        std::filesystem::create_directories(folder);
    }
    PlayerSaveData save;
    int64_t when = 1700000000;
    for (const char* id : {"animal_01", "flower_02", "place_01", "pattern_01", "animal_03"}) {
        MyPictureInfo info;
        info.picNameID = id;
        info.picClassName = "Animals";
        info.paintProgress = 0.4f;
        info.timestamp = std::to_string(when++);
        save.myPictures->push_back(info);
    }
    std::ofstream(*FD::PlayerDataProxy::SaveFilePath()) << *JsonUtil::JsonHelper::ToJson(save);
    FD::DataManager* manager = FD::DataManager::Instance();
    FD::ConfigProxyServices s;
    s.isNetworkReachable = [] { return false; };
    s.isNewUser = [] { return false; };
    s.getTime = [](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
        cb(std::chrono::system_clock::now());
    };
    s.startTimeRefresh = [](float) {};
    s.latestTime = [] { return std::chrono::system_clock::now(); };
    manager->configProxy()->SetServices(s);
    FD::PicDataSources sources;
    FD::ConfigProxy* config = manager->configProxy();
    sources.config = [config]() -> const TotalConfigData* { return &config->configData(); };
    sources.globals = manager->globalDataProxy();
    sources.player = manager->playerDataProxy();
    sources.wallet = manager->speGlDataProxy();
    manager->InstallProxy(FD::DataManager::Slot::PicData,
                          std::make_unique<FD::PicDataProxy>(sources));
    // As start-up does: the data manager finds picture records through the catalogue.
    manager->SetPicDataLookup(
        [](const std::string& id) -> const IPicData* { return DataHelper::GetPicData(id).get(); });
    manager->LoadData(nullptr);
    for (int i = 0; i < 120 && !manager->isDone(); ++i) {
        Frame();
    }
    return manager->isDone();
}

// Every cell of the rows that reach into the screen shows its picture.
bool ThumbnailsShown(Panel_Gallery* gallery) {
    const float screen = static_cast<float>(engine::Application::screenHeight());
    int rows = 0;
    for (const auto& ref : gallery->rows()) {
        auto* row = dynamic_cast<CommonPictureList*>(ref.Get());
        if (row == nullptr) {
            continue;
        }
        if (-row->rectTransform()->anchoredPosition().y > screen) {
            break;
        }
        ++rows;
        for (const auto& cell : row->items()) {
            if (cell && cell->picItem() != nullptr && cell->picItem()->IsLoading()) {
                return false;
            }
        }
    }
    return rows > 0;
}

void BM_HomeWindowFirstFrameWithThumbnails(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "hueberry_bench_home_window";
    std::filesystem::remove_all(dir);
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::Application::ResetForTests();
        engine::Application::SetScreenSize(648, 1152);
        engine::GraphicsDevice::InitHeadless(648, 1152);
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        HomeTemplates::Register();
        FD::DataExtensionContext context;
        context.today = [] { return std::optional<DateTime>(DateTime::Make(2026, 12, 29)); };
        FD::DataExtension::SetContext(context);
        Game::UI::UIManager::Instance();
        Frame();
        if (!LoadData(dir)) {
            state.SkipWithError("the data did not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        Panel_MainView* home = Game::UI::UIManager::Instance()->ShowWindow<Panel_MainView>(false);
        Frame();
        bool shown = false;
        for (int i = 0; i < 2000 && !(shown = ThumbnailsShown(home->panel_Gallery())); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            Frame();
        }
        const auto end = std::chrono::steady_clock::now();
        if (!shown) {
            state.SkipWithError("the thumbnails never arrived");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        FD::DataExtension::ClearContext();
    }
    engine::Application::ResetForTests();
    engine::PlayerPrefs::UseFolder({});
    engine::Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HomeWindowFirstFrameWithThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond);

// Our content tree, built once and served by the loopback primary and backup servers.
class ServedContent {
public:
    ServedContent()
        : m_dir(std::filesystem::temp_directory_path() /
                ("hueberry_bench_content_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_dir);
        auto options = content_tools::RepositoryOptions(HUEBERRY_SOURCE_ROOT);
        options.treeOut = m_dir / "tree";
        m_ok = content_tools::BuildContent(options).ok;
        if (m_ok) {
            m_server = std::make_unique<content_tools::ContentServer>(
                content_tools::ContentServer::Options{m_dir / "tree", 0, 0});
            m_ok = m_server->Start();
        }
    }
    ~ServedContent() {
        m_server.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    bool ok() const { return m_ok; }
    std::string Origin(content_tools::ServerId id) const { return m_server->Origin(id); }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<content_tools::ContentServer> m_server;
    bool m_ok = false;
};

struct StartTimes {
    double dataReady = 0;  // seconds from the start scene to the data-ready event
    double homeShown = 0;  // seconds from the home window opening to its thumbnails shown
    bool ok = false;
    std::string error;
};

// One start of the game on the device folder: frames of 1/60 s as fast as they go (with a
// short pause for the workers), as the window's loop runs them.
StartTimes StartOnce(const ServedContent& served, const std::filesystem::path& device) {
    StartTimes out;
    engine::Application::ResetForTests();
    TextureRoomFinder::ResetInstanceForTests();
    engine::HttpClient::ResetForTests();
    engine::Application::SetScreenSize(648, 1152);
    engine::GraphicsDevice::InitHeadless(648, 1152);
    FD::Net::NetUrlDefine::SetCDNUrlPrefixs(served.Origin(content_tools::ServerId::Primary),
                                            served.Origin(content_tools::ServerId::Backup));
    engine::Paths::SetPersistentDataPath(device.string());
    engine::PlayerPrefs::UseFolder(device.string());
    GameStatus::state = GameState::InitData;

    bool ready = false;
    const engine::HandlerId handler =
        GameResponse::Common::onDataInitFinish.Add([&ready](DataInitFinishArgs&) { ready = true; });
    const auto start = std::chrono::steady_clock::now();
    StartScene::Build();
    auto step = [] {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    const auto limit = start + std::chrono::seconds(30);
    while (!ready && std::chrono::steady_clock::now() < limit) {
        step();
    }
    const auto readyAt = std::chrono::steady_clock::now();
    GameResponse::Common::onDataInitFinish.Remove(handler);
    if (!ready) {
        out.error = "the data-ready event never came";
        return out;
    }
    out.dataReady = std::chrono::duration<double>(readyAt - start).count();

    Panel_MainView* home = nullptr;
    while (std::chrono::steady_clock::now() < limit) {
        home = Game::UI::UIManager::Instance()->GetWindow<Panel_MainView>(false, false);
        if (home != nullptr && home->IsShown()) {
            break;
        }
        home = nullptr;
        step();
    }
    if (home == nullptr) {
        out.error = "the home window never opened";
        return out;
    }
    const auto opened = std::chrono::steady_clock::now();
    while (!ThumbnailsShown(home->panel_Gallery()) && std::chrono::steady_clock::now() < limit) {
        step();
    }
    if (!ThumbnailsShown(home->panel_Gallery())) {
        out.error = "the thumbnails never arrived";
        return out;
    }
    out.homeShown =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    out.ok = true;
    return out;
}

void EndStarts() {
    engine::Application::ResetForTests();
    TextureRoomFinder::ResetInstanceForTests();
    engine::HttpClient::ResetForTests();
    FD::Net::NetUrlDefine::ResetCDNUrlPrefixs();
    engine::PlayerPrefs::UseFolder({});
    engine::Paths::SetPersistentDataPath({});
    GameStatus::state = GameState::InitData;
}

void RunStarts(benchmark::State& state, double StartTimes::*span) {
    engine::LogCapture quiet;
    ServedContent served;
    if (!served.ok()) {
        state.SkipWithError("the content tree could not be built or served");
        return;
    }
    const std::filesystem::path device = std::filesystem::temp_directory_path() /
                                         ("hueberry_bench_device_" + std::to_string(::getpid()));
    std::filesystem::remove_all(device);
    // The first start downloads what the device keeps; the measured starts find it stored.
    const StartTimes first = StartOnce(served, device);
    if (!first.ok) {
        state.SkipWithError(("first start: " + first.error).c_str());
    } else {
        for (auto _ : state) {
            const StartTimes t = StartOnce(served, device);
            if (!t.ok) {
                state.SkipWithError(t.error.c_str());
                break;
            }
            state.SetIterationTime(t.*span);
        }
    }
    EndStarts();
    std::filesystem::remove_all(device);
}

void BM_StartToDataReady(benchmark::State& state) {
    RunStarts(state, &StartTimes::dataReady);
}
BENCHMARK(BM_StartToDataReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpScreenEndToHomeThumbnails(benchmark::State& state) {
    RunStarts(state, &StartTimes::homeShown);
}
BENCHMARK(BM_StartUpScreenEndToHomeThumbnails)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
