/*
 * Takes a test from a bare engine to an open home window. SetUp prepares the screen, folders,
 * templates and interface root; the test then picks a texture source, loads data with LoadData or
 * LoadServedData, and calls OpenHome. With ScriptTextures, loads collect in a queue until
 * AnswerTextures gives each a cache entry or null, so a test can also look at the window while it
 * waits. Much of the state sits in statics and singletons that outlive a test, which is why SetUp
 * and TearDown both reset it.
 */
#pragma once
// The home window over the shipped templates and the packaged configuration, with a player
// save written by the test, on a headless 648 x 1152 screen. Thumbnail textures come from a
// scripted loader the test answers (or from the real data manager when a test asks for it).

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/cache/DataCacheManager.h"
#include "data/config/DataExtension.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/core/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "game/common/PathDefine.h"
#include "game/common/PlayerSaveData.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "game/root/GameDataSetup.h"
#include "paint/thumbs/TextureLoadAgentManager.h"
#include "runtime/JsonHelper.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/HomeTemplates.h"
#include "ui/home/Panel_MainView.h"

namespace home_tests {

using Tintwork::MyPictureInfo;

// A saved picture: id, progress, finished, Unix seconds of its last save.
inline MyPictureInfo Saved(const std::string& id, float progress, bool finished, int64_t when) {
    MyPictureInfo info;
    info.picNameID = id;
    info.picClassName = "Animals";
    info.paintProgress = progress;
    info.isFinished = finished;
    info.timestamp = std::to_string(when);
    // Both times are kept as text. An unfinished picture has an empty finish time, a finished one
    // the time of its last save.
    info.finishTime = finished ? std::to_string(when) : std::string();
    return info;
}

// One load that has been asked for but not answered. Calling done is what ends it, with a cache
// entry on success or null on failure.
struct TextureRequest {
    std::string picNameID;
    Tintwork::PicTextureType type;
    Tintwork::TextureLoadBackend::Done done;
};

class HomeTest : public testing_support::EngineTest {
protected:
    static constexpr int kW = 648;
    static constexpr int kH = 1152;
    // A fixed day keeps content that depends on the date the same on each run.
    static Tintwork::DateTime kToday() { return Tintwork::DateTime::Make(2026, 12, 29); }

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kW, kH);
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        engine::Paths::SetPersistentDataPath(m_dir.Path());
        engine::PlayerPrefs::UseFolder(m_dir.Path());
        // std::ofstream creates no folders, so the game's folders are made now, before LoadData or
        // LoadServedData writes the save file. Folders that already exist are no error.
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(folder);
        }
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        Tintwork::HomeTemplates::Register();
        // The cool-down is shared by all tests in the process; a click late in one test could
        // otherwise swallow the first click of the next.
        Tintwork::DataHelper::ResetClickCoolDownForTests();
        Tintwork::UIResponse_KW::IsCanClickPicItem = true;
        Tintwork::HomeRoad::SetBackToWindowHandler(nullptr);
        // The interface root comes up first, as at start-up, so its canvas has its size when
        // the home window opens.
        ASSERT_NE(Game::UI::UIManager::Instance(), nullptr);
        Frames(1);
    }
    void TearDown() override {
        Tintwork::FD::DataExtension::ClearContext();
        EngineTest::TearDown();
        // The scripted backend's load function holds this fixture's pointer, so it must be gone
        // before the fixture is destroyed.
        Tintwork::TextureLoadAgentManager::Instance().ResetBackend();
        engine::TemplateJson::SetColorNames(nullptr);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PrefabLoader::ClearCache();
        Tintwork::HomeRoad::SetBackToWindowHandler(nullptr);
        Tintwork::UIResponse::clickPaintedArgs.reset();
        // The temporary folder belongs to this fixture, so the static paths must not keep pointing
        // at it for the next test.
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
    }

    // Thumbnail loads wait in `textures` until the test answers them.
    void ScriptTextures() {
        Tintwork::TextureLoadBackend backend;
        // The load is just stored and never answered inside the call, so the caller stays in its
        // loading state across frames. Priority and the flag after it are ignored; requests are
        // answered in the order they came.
        backend.load = [this](const std::string& id, Tintwork::PicTextureType type,
                              Tintwork::FD::LoadPriority, bool,
                              Tintwork::TextureLoadBackend::Done done) {
            textures.push_back({id, type, std::move(done)});
        };
        // Aborting does nothing, so a load given up by its owner still waits in the queue and gets
        // its answer later.
        backend.abortLowLoading = [](const std::string&, Tintwork::PicTextureType) {};
        Tintwork::TextureLoadAgentManager::Instance().SetBackend(std::move(backend));
    }
    // A small picture of its own per id (soft diagonal bands), so screenshots tell them apart.
    static engine::Texture2D* PictureTexture(const std::string& id) {
        // The colours and the shift of the bands come from the id's hash, so an id looks the same
        // throughout a run. std::hash may differ between standard libraries, so exact pixels are
        // not a fixed reference.
        const size_t h = std::hash<std::string>{}(id);
        const engine::Color palette[] = {
            Game::UI::UILook::GetColor("primary"), Game::UI::UILook::GetColor("secondary"),
            Game::UI::UILook::GetColor("reward"), Game::UI::UILook::GetColor("success")};
        const engine::Color a = palette[h % 4];
        const engine::Color b = palette[(h / 4 + 1) % 4];
        const int n = 64;
        engine::Texture2D* tex = engine::Texture2D::Create(n, n);
        std::vector<engine::Color32> px(static_cast<size_t>(n * n));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Bands are 11 steps wide along the diagonal and repeat after 33. With a shift of
                // 0, x + y from 0 to 10 gives band 0, 11 to 21 band 1, and 22 to 32 the white one.
                const int band = (x + y + static_cast<int>(h % 16)) / 11 % 3;
                const engine::Color c = band == 0 ? a : band == 1 ? b : engine::Color(1, 1, 1, 1);
                // Mixing in 45% white keeps the colours pale: a channel of 0 becomes 0.45 * 255,
                // cut to 114, and a full one stays at 255.
                const engine::Color soft = c * 0.55f + engine::Color(1, 1, 1, 1) * 0.45f;
                px[static_cast<size_t>(x + y * n)] = {static_cast<uint8_t>(soft.r * 255),
                                                      static_cast<uint8_t>(soft.g * 255),
                                                      static_cast<uint8_t>(soft.b * 255), 255};
            }
        }
        tex->SetPixels32(px);
        tex->Apply(false);
        return tex;
    }
    // Answers every waiting load with a small texture, except those of `failing`.
    void AnswerTextures(const std::vector<std::string>& failing = {}) {
        while (!textures.empty()) {
            // The request leaves the queue before its callback runs, because the callback may ask
            // for more textures. Those land at the back and are answered by this same loop.
            TextureRequest r = std::move(textures.front());
            textures.pop_front();
            const bool fail =
                std::find(failing.begin(), failing.end(), r.picNameID) != failing.end();
            if (fail) {
                r.done(nullptr);
                continue;
            }
            // One texture per picture, as the cache keeps it.
            if (auto cached =
                    Tintwork::DataCacheManager::Instance()->GetTextureCache(r.picNameID, r.type)) {
                // One Retain goes with each successful answer, here and for a new entry below, so
                // a picture answered twice carries two holds.
                cached->Retain();
                r.done(cached);
                continue;
            }
            engine::Texture2D* tex = PictureTexture(r.picNameID);
            auto entry = Tintwork::DataCacheManager::Instance()->CacheTexture(r.picNameID, r.type,
                                                                              tex, true);
            entry->Retain();
            r.done(entry);
        }
    }

    // The data manager over the packaged configuration, offline, with this save.
    void LoadData(const std::vector<MyPictureInfo>& pictures) {
        Tintwork::PlayerSaveData save;
        for (const MyPictureInfo& p : pictures) {
            save.myPictures->push_back(p);
        }
        // The stream is a temporary that closes at the end of this statement, so the save is
        // complete on disk before the manager loads.
        std::ofstream(*Tintwork::FD::PlayerDataProxy::SaveFilePath())
            << *JsonUtil::JsonHelper::ToJson(save);
        Tintwork::FD::DataManager* manager = Tintwork::FD::DataManager::Instance();
        Tintwork::FD::ConfigProxyServices s;
        s.isNetworkReachable = [] { return false; };
        s.isNewUser = [] { return false; };
        // The time is answered within the call, so the load never waits for a server. This clock
        // is the real one; the fixed day reaches the catalogue through the context and the sources
        // below.
        s.getTime = [](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
            cb(std::chrono::system_clock::now());
        };
        s.startTimeRefresh = [](float) {};
        s.latestTime = [] { return std::chrono::system_clock::now(); };
        manager->configProxy()->SetServices(s);
        // The catalogue over the configuration in use, as start-up installs it, on a fixed day.
        Tintwork::FD::DataExtensionContext context;
        context.today = [] { return std::optional<Tintwork::DateTime>(kToday()); };
        Tintwork::FD::DataExtension::SetContext(context);
        Tintwork::FD::PicDataSources sources;
        sources.today = [] { return kToday(); };
        Tintwork::FD::ConfigProxy* config = manager->configProxy();
        // Nothing is loaded yet, so the source asks the proxy at each call instead of keeping a
        // pointer taken now.
        sources.config = [config]() -> const Tintwork::TotalConfigData* {
            return &config->configData();
        };
        sources.globals = manager->globalDataProxy();
        sources.player = manager->playerDataProxy();
        sources.wallet = manager->speGlDataProxy();
        ASSERT_TRUE(manager->InstallProxy(Tintwork::FD::DataManager::Slot::PicData,
                                          std::make_unique<Tintwork::FD::PicDataProxy>(sources)));
        manager->LoadData(nullptr);
        // The load may need several frames. The limit of 60 turns one that never ends into a
        // failure instead of a hang.
        for (int i = 0; i < 60 && !manager->isDone(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(manager->isDone());
    }

    // The data manager over a served configuration document (in place of the packaged one),
    // offline, with an empty save, every proxy installed and connected as start-up does, on
    // the fixed day.
    void LoadServedData(const std::string& configJson) {
        std::ofstream(*Tintwork::FD::PlayerDataProxy::SaveFilePath())
            << *JsonUtil::JsonHelper::ToJson(Tintwork::PlayerSaveData());
        Tintwork::FD::DataManager* manager = Tintwork::FD::DataManager::Instance();
        Tintwork::FD::ConfigProxyServices s;
        // The text is captured by value because the service is kept after this function has
        // returned.
        s.builtInConfigText = [configJson]() -> std::optional<std::string> { return configJson; };
        s.isNetworkReachable = [] { return false; };
        s.isNewUser = [] { return false; };
        // Noon on the same day as kToday(). Both time services return this one moment, so time
        // stands still for the configuration.
        const auto noon = std::chrono::system_clock::time_point(
            std::chrono::seconds(int64_t{1798545600}));  // 2026-12-29 12:00 UTC
        s.getTime = [noon](std::function<void(std::chrono::system_clock::time_point)> cb, int) {
            cb(noon);
        };
        s.startTimeRefresh = [](float) {};
        s.latestTime = [noon] { return noon; };
        manager->configProxy()->SetServices(s);
        // The proxies have to be in place before LoadData starts, while the dynamic content is
        // connected once the load is done.
        Tintwork::GameDataSetup::InstallProxies(*manager);
        manager->LoadData(nullptr);
        for (int i = 0; i < 60 && !manager->isDone(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(manager->isDone());
        Tintwork::FD::DynamicDataManager* dynamic = Tintwork::FD::DynamicDataManager::Instance();
        Tintwork::GameDataSetup::ConnectDynamicContent(*dynamic);
        // A fixed seed makes the random choices of this proxy repeat from run to run.
        dynamic->webFeaturePicDataProxy().SetRandomSeed(7);
    }

    // Needs the data loaded first. The two frames let the new window settle before the test reads
    // it, and the caller checks the result for null.
    Tintwork::Panel_MainView* OpenHome() {
        Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
        Tintwork::Panel_MainView* home = ui->ShowWindow<Tintwork::Panel_MainView>(false);
        Frames(2);
        return home;
    }

    // The screen point of the middle of a rectangle.
    static engine::Vector2 ScreenPoint(engine::RectTransform* rt) {
        engine::Camera* cam = Game::UI::UIManager::Instance()->uiCamera()->currentCamera();
        const engine::Rect r = rt->rect();
        // The rectangle is in local units around the pivot, so the middle depends on where that
        // is: x = -50 with width 100 gives 0, x = 0 gives 50. The point then goes from local to
        // world to screen, and its depth is dropped.
        const engine::Vector3 world =
            rt->TransformPoint(engine::Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0));
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    engine_test::TempFolder m_dir;
    std::deque<TextureRequest> textures;
};

}  // namespace home_tests
