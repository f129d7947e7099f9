/*
 * Brings a packaged picture into the painting view one area short of complete, then lets a test
 * finish it, tap the interface and save frames. SetUp points paths and preferences at a temporary
 * folder and connects the catalogue lookup and the main camera before a picture is loaded.
 * PaintSample then writes a progress record, creates the painter and steps frames until painting
 * is ready. PaintLastArea depends on the painter and area ids it leaves behind, so
 * PaintSample(true) must have returned true first. ScreenCentre gives the points that Tap expects.
 */
#pragma once
// The completion screen and the detail popup over a real painting: the packaged sample picture
// painted but for its last area in the painting view, the window manager with the game's own
// interface root and templates, on the desktop window's 648 x 1152 screen. Frames are stepped
// by hand; screenshots go to HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/config/DataExtension.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse.h"
#include "paint/file/ImageDataParser.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/replay/PaintPlaybackController.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "support/PlaybackPicture.h"
#include "support/TempFolder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/PictureShowcase.h"

namespace showcase_tests {

// The catalogue's entry of a packaged picture.
class PackedPic final : public Tintwork::IPicData {
public:
    explicit PackedPic(std::string id) : m_id(std::move(id)) {}
    std::string GetPicNameID() const override { return m_id; }
    // Only the id varies between instances: whatever it is, the picture answers as local, normal
    // and not part of an event.
    bool GetIsLocal() const override { return true; }
    Tintwork::PicDataType GetPicDataType() const override { return Tintwork::PicDataType::Normal; }
    std::string GetClassName() const override { return "Test"; }
    bool IsEventPic() const override { return false; }

private:
    std::string m_id;
};

class ShowcaseSceneTest : public ui_tests::UiTest {
protected:
    // The same name picks the data file, the catalogue entry and the progress record, so a change
    // here needs a packaged .pdata file of that name.
    static constexpr const char* kSample = "place_02";

    // Set in the constructor because GoogleTest runs it before SetUp, so the size is already in
    // place when UiTest::SetUp runs.
    ShowcaseSceneTest() {
        screenW = 648;
        screenH = 1152;
    }
    void SetUp() override {
        UiTest::SetUp();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        // Saved progress and preferences go to a folder of this test's own, so no test starts from
        // what another one saved.
        engine::Paths::SetPersistentDataPath(m_folder.Path());
        engine::PlayerPrefs::UseFolder(m_folder.Path());
        for (const auto& f : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(f);
        }
        engine::UiTemplates::Register();
        Game::UI::UILook::Register();
        // Cleared after the registrations, so that prefabs cached by an earlier test are not
        // reused in this one.
        engine::PrefabLoader::ClearCache();
        m_pic = std::make_unique<PackedPic>(kSample);
        // m_pic is filled first because the lookup hands out its raw pointer, which the fixture
        // still owns. An id other than the sample's gives null, as for a picture the catalogue
        // does not have.
        Tintwork::FD::DataManager::Instance()->SetPicDataLookup(
            [this](const std::string& id) -> const Tintwork::IPicData* {
                return id == kSample ? m_pic.get() : nullptr;
            });
        // These are static and would carry a tap or a menu choice from one test into the next.
        Tintwork::UIResponse::clickPaintedArgs = nullptr;
        Tintwork::UIResponse::lastMenueIndex = 0;
        Tintwork::UIResponse::_gamePic.clear();
        Tintwork::ShowcaseServices::Set({});
        ProvideMainCamera();
    }
    void TearDown() override {
        Tintwork::FD::DataExtension::ClearContext();
        Tintwork::ShowcaseServices::Set({});
        Tintwork::UIResponse::clickPaintedArgs = nullptr;
        Tintwork::UIResponse::lastMenueIndex = 0;
        // The services are copied, changed in one field and set again, so the others stay as they
        // were.
        Tintwork::GameUtilServices services = Tintwork::GameUtil::Services();
        services.mainCamera = nullptr;
        Tintwork::GameUtil::SetServices(services);
        engine::TemplateJson::SetColorNames(nullptr);
        engine::PrefabLoader::ClearCache();
        // The base class is torn down while the temporary paths still apply. They are reset only
        // afterwards, and the folder itself goes later still, with the fixture's members.
        UiTest::TearDown();
        engine::PlayerPrefs::UseFolder({});
        engine::Paths::SetPersistentDataPath({});
        engine::Paths::SetPackagePath({});
    }

    // The scene's main camera as the interface conversions read it.
    static void ProvideMainCamera() {
        Tintwork::GameUtilServices services = Tintwork::GameUtil::Services();
        // The camera is looked up on each call and not captured, so one created or replaced after
        // SetUp is found. Without a main camera the answer is empty.
        services.mainCamera = []() -> std::optional<Tintwork::CameraView> {
            engine::Camera* camera = engine::Camera::main();
            if (camera == nullptr) {
                return std::nullopt;
            }
            Tintwork::CameraView view;
            view.position = camera->transform()->position();
            view.rotation = camera->transform()->rotation();
            view.orthographic = camera->orthographic();
            view.orthographicSize = camera->orthographicSize();
            view.pixelWidth = static_cast<float>(camera->pixelWidth());
            view.pixelHeight = static_cast<float>(camera->pixelHeight());
            return view;
        };
        Tintwork::GameUtil::SetServices(services);
    }

    Game::UI::UIManager* Manager() { return Game::UI::UIManager::Instance(); }

    // The sample in the painting view with every area but the last painted (or all of them).
    bool PaintSample(bool leaveLast) {
        const auto bytes = engine::Files::ReadAll(engine::Paths::PackagePath() / "ImageDatas" /
                                                  (std::string(kSample) + ".pdata"));
        if (!bytes) {
            return false;
        }
        std::shared_ptr<const Tintwork::ImageData> data(
            Tintwork::ImageDataParser::ToImageData(*bytes));
        if (!data) {
            return false;
        }
        for (const Tintwork::RoomData& rd : data->metaData.roomDatas) {
            m_roomIds.push_back(rd.id);
        }
        std::vector<int> painted = m_roomIds;
        // With areas 1, 2 and 3 the record holds 1 and 2, and m_roomIds keeps all three so that
        // PaintLastArea can find 3. The picture needs at least one area.
        if (leaveLast) {
            painted.pop_back();
        }
        // The record must be on disk before StartPaint, so that painting resumes from it and not
        // from an empty picture.
        if (!testing_support::WriteProgressRecord(kSample, painted)) {
            return false;
        }
        Manager();  // the interface root and its camera first, as at start-up
        painter = Tintwork::PaintSceneBuilder::CreatePictureObject();
        if (painter == nullptr) {
            return false;
        }
        painter->Show();
        painter->SetConfig(data, kSample);
        bool ready = false;
        // Readiness comes through the callback, so frames are stepped until it has run.
        painter->StartPaint([&ready] { ready = true; });
        return testing_support::FramesUntil([&] { return ready; });
    }

    // The player's last tap: the remaining area painted.
    void PaintLastArea() {
        auto analysed = painter->processor().GetPaintTextureData();
        ASSERT_NE(analysed, nullptr);
        Tintwork::RoomPtr room = analysed->GetRoom(m_roomIds.back());
        ASSERT_NE(room, nullptr);
        // The result is built by hand as a Success for the area PaintSample left out, so no tap
        // has to be aimed at it. The local room keeps the object alive during the call.
        painter->PaintRoom(Tintwork::PaintCheckResult(room.get(), 0, 0,
                                                      Tintwork::PaintCheckResult::Result::Success),
                           false, false, true, true, true);
    }

    void Shot(const std::string& name) {
        const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
        const std::filesystem::path dir =
            env ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
        std::filesystem::create_directories(dir);
        // Cleared to opaque black before the frame is drawn, so nothing from an earlier frame
        // shows through in the picture.
        engine::GL::Clear(true, true, engine::Color(0, 0, 0, 1));
        Frames(1);
        EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / (name + ".png")).string())) << name;
    }

    // The screen point of a template element's centre.
    engine::Vector2 ScreenCentre(engine::GameObject* go) const {
        engine::Vector3 c[4];
        go->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (100,
        // 50) give (50, 25).
        const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
        return engine::RectTransform::WorldToScreenPoint(Camera(), mid);
    }
    // Null while there is no window manager or it has no interface camera.
    const engine::Camera* Camera() const {
        Game::UI::UIManager* ui = Game::UI::UIManager::InstanceNotAutoCreate();
        return ui && ui->uiCamera() ? ui->uiCamera()->currentCamera() : nullptr;
    }
    // Press and release get a frame each, so the interface handles them one after the other, at
    // the same point.
    static void Tap(engine::Vector2 at) {
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }

    // Declared first among these members and so destroyed last, after the others that might still
    // use its files.
    engine_test::TempFolder m_folder;
    std::unique_ptr<PackedPic> m_pic;
    std::vector<int> m_roomIds;
    // Null until PaintSample creates it. The fixture does not delete it.
    Tintwork::PaintController* painter = nullptr;
};

}  // namespace showcase_tests
