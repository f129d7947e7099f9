// The paint controller end to end, headless: a sample picture analysed on the task runner,
// painted by taps injected through the input layer, finished, saved and opened again; the
// background and failed writes on the way.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/PaintTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "data/cache/DataCacheManager.h"
#include "engine/codec/Png.h"
#include "engine/core/Time.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/common/FileHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse.h"
#include "paint/analysis/PaintTaskRunner.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/file/ImageDataParser.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/painting/PaintUtil.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace Tintwork {
namespace {

constexpr const char* kPicture = "place_02";
constexpr float kDt = 1.0f / 60.0f;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stands in for the pan-and-zoom control: a press released where it began is a tap.
class InputTapDrag final : public engine::Component, public IPaintDragCtrl {
public:
    void SetOnPressUp(std::function<void(engine::Vector2)> onPressUp) override {
        m_onPressUp = std::move(onPressUp);
    }
    void TweenFocus(engine::Vector3, float) override {}
    void TweenResetView() override {}
    void DoReset() override { ++resets; }
    bool IsFocusing() const override { return false; }
    bool IsResetting() const override { return false; }
    int resets = 0;

protected:
    void Update() override {
        if (engine::Input::GetPointerUp() && m_onPressUp) {
            m_onPressUp(engine::Input::pointerPosition());
        }
    }

private:
    std::function<void(engine::Vector2)> m_onPressUp;
};

// A fill reveal that keeps every reveal running for a few frames.
class SlowReveal final : public engine::Component, public IPaintRoomAnimation {
public:
    void Init() override {}
    void ResetData() override {}
    void StopAll() override { framesLeft = 0; }
    bool CanPlay() const override { return true; }
    void PlayPaintRoom(PaintProcessor& p, const Room& room, int, int) override {
        p.PaintRoom(&room);
        framesLeft = 5;
    }
    void PlayPaintRooms(PaintProcessor& p, const std::vector<const Room*>& rooms, int,
                        int) override {
        for (const Room* r : rooms)
            p.PaintRoom(r);
        framesLeft = 5;
    }
    void PreTick(PaintProcessor&) override {}
    void Tick(float) override {
        if (framesLeft > 0)
            --framesLeft;
    }
    bool IsAllFinish() const override { return framesLeft == 0; }
    engine::Texture* TweenMask() const override { return nullptr; }
    int framesLeft = 0;
};

struct EventRecord {
    std::string name;
    int frame = 0;
    double time = 0;
    PaintController::State state = PaintController::State::None;
    bool isFinishPaint = false;
};

class PaintControllerTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::SetScreenSize(648, 1152);
        Testing::UseStorageFolder(folder.Path());
        engine::IoFaults::Reset();
        imageData = Testing::LoadPackageImageData(kPicture);
        ASSERT_NE(imageData, nullptr);
        controller = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(controller, nullptr);
        drag = controller->gameObject()->AddComponent<InputTapDrag>();
        Subscribe();
    }
    void TearDown() override {
        for (auto& remove : unsubscribe)
            remove();
        engine::IoFaults::Reset();
        RenderTest::TearDown();
    }

    template <class TArgs>
    void Listen(engine::Event<TArgs&>& event, std::string name) {
        auto id = event.Add([this, name](TArgs& args) {
            EventRecord r{name, engine::Time::frameCount(), engine::Time::time(),
                          controller->CurrentState(), false};
            if constexpr (std::is_same_v<TArgs, SavePaintedDataArgs>) {
                r.isFinishPaint = args.isFinishPaint;
            }
            if constexpr (std::is_same_v<TArgs, PaintInitFinishArgs>) {
                r.isFinishPaint = args.isFinishPaint;
            }
            if constexpr (std::is_same_v<TArgs, PaintRoomArgs>) {
                if (args.result != PaintResultType::Success)
                    r.name += "(miss)";
            }
            events.push_back(r);
        });
        unsubscribe.push_back([&event, id] { event.Remove(id); });
    }
    void Subscribe() {
        using P = GameResponse::Paint;
        Listen(P::onPaintInitFinish, "onPaintInitFinish");
        Listen(P::onPaintRoom, "onPaintRoom");
        Listen(P::onFinishRoomGroup, "onFinishRoomGroup");
        Listen(P::onPreFinishAllPaint, "onPreFinishAllPaint");
        Listen(P::onSavePaintedData, "onSavePaintedData");
        Listen(P::onAfterSavePaintedData, "onAfterSavePaintedData");
        Listen(P::onFinishAllPaint, "onFinishAllPaint");
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            n += e.name == name;
        return n;
    }
    const EventRecord* Find(const std::string& name) const {
        for (const auto& e : events)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    // Opens the picture and runs frames until it can be painted.
    void Open() {
        bool ready = false;
        controller->Show();
        controller->SetConfig(imageData, kPicture);
        controller->StartPaint([&] { ready = true; });
        ASSERT_TRUE(testing_support::FramesUntil([&] { return ready; }, kDt));
        ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);
        engine::Application::Frame(kDt);  // the init-finish event comes a frame later
    }

    // The screen point of a cell's centre.
    engine::Vector2 CellOnScreen(int gx, int gy) const {
        const engine::Vector2 a = controller->GridPosToScreenPos(gx, gy);
        const engine::Vector2 b = controller->GridPosToScreenPos(gx + 1, gy + 1);
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    void Tap(engine::Vector2 p) {
        engine::Input::InjectPointerDown(p);
        engine::Application::Frame(kDt);
        engine::Input::InjectPointerUp(p);
        engine::Application::Frame(kDt);
    }
    void SelectGroup(int groupID) {
        ClickColorBlockArgs args;
        args.groudId = groupID;
        UIResponse::onClickColorBlock.Raise(args);
    }
    // Taps the seed of each remaining area (of the first `limit` areas) with its colour chosen;
    // with a filter, only areas of the groups it accepts.
    void PaintAreas(size_t limit, const std::function<bool(const RoomGroup&)>& useGroup = {}) {
        const PaintTextureData* data = controller->GetCurrentPaintTextureData();
        ASSERT_NE(data, nullptr);
        std::map<int, RoomData> seeds;
        for (const RoomData& rd : imageData->metaData.roomDatas)
            seeds[rd.id] = rd;
        size_t painted = controller->runtimeData().finishedRooms().size();
        for (int attempt = 0; attempt < 3 && painted < limit; ++attempt) {
            for (const RoomGroupPtr& group : data->roomGroups) {
                if (useGroup && !useGroup(*group))
                    continue;
                for (const RoomPtr& room : group->rooms) {
                    if (painted >= limit)
                        return;
                    if (controller->runtimeData().IsPainted(*room))
                        continue;
                    SelectGroup(group->groupID);
                    const RoomData& seed = seeds.at(room->roomID);
                    Tap(CellOnScreen(seed.px, seed.py));
                    painted = controller->runtimeData().finishedRooms().size();
                }
            }
        }
    }
    size_t TrackedAreas() const {
        return controller->runtimeData().remainRooms().size() +
               controller->runtimeData().finishedRooms().size();
    }
    std::filesystem::path SavePath() const {
        return folder.Path() / "PicSave" / (std::string(kPicture) + ".pg");
    }
    std::filesystem::path ImagePath(const char* suffix) const {
        return folder.Path() / "PicTex" / (std::string(kPicture) + suffix);
    }
    engine::Image DecodePng(const std::filesystem::path& path) const {
        auto image = engine::PngCodec::Decode(ReadBytes(path));
        EXPECT_TRUE(image.has_value()) << path;
        return image ? *image : engine::Image{};
    }
    // Every area whose label circle is wide enough shows its own colour at its centre in the
    // image, when painted; unpainted ones do not.
    void ExpectAreaColours(const engine::Image& image, bool allPainted) const {
        const PaintTextureData* data = controller->GetCurrentPaintTextureData();
        ASSERT_NE(data, nullptr);
        int checked = 0;
        for (const RoomPtr& room : data->rooms) {
            if (!room->CanPaint() || room->groupID < 0)
                continue;
            if (room->centerGridRadius * image.width / data->width < 3)
                continue;
            const int gx = data->gridData->GetGX(room->centerGrid);
            const int gy = data->gridData->GetGY(room->centerGrid);
            const int x = gx * image.width / data->width;
            const int y = gy * image.height / data->height;
            const uint8_t* px = &image.rgba[image.PixelOffset(x, y)];
            const bool painted = controller->runtimeData().IsPainted(*room);
            if (allPainted) {
                ASSERT_TRUE(painted) << room->roomID;
            }
            auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
            const bool matches = near(px[0], room->color.r) && near(px[1], room->color.g) &&
                                 near(px[2], room->color.b);
            if (painted) {
                EXPECT_TRUE(matches)
                    << "area " << room->roomID << " at " << x << "," << y << " got " << int(px[0])
                    << "," << int(px[1]) << "," << int(px[2]);
            }
            EXPECT_EQ(px[3], 255);
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }

    engine_test::TempFolder folder;
    std::shared_ptr<const ImageData> imageData;
    PaintController* controller = nullptr;
    InputTapDrag* drag = nullptr;
    std::vector<EventRecord> events;
    std::vector<std::function<void()>> unsubscribe;
};

TEST_F(PaintControllerTest, PaintsEveryAreaFinishesSavesAndReopensTheSamePicture) {
    engine::GameObject* pictureObject = controller->gameObject();
    EXPECT_EQ(pictureObject->transform()->position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(pictureObject->transform()->localScale(), engine::Vector3(1, 1, 1));
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->transform()->position(), engine::Vector3(0, 0, -10));

    controller->gameObject()->AddComponent<SlowReveal>();
    Open();
    ASSERT_EQ(Count("onPaintInitFinish"), 1);
    EXPECT_FALSE(Find("onPaintInitFinish")->isFinishPaint);
    const size_t total = TrackedAreas();
    ASSERT_GT(total, 10u);

    PaintAreas(total);
    ASSERT_TRUE(controller->runtimeData().IsFinishAll())
        << controller->runtimeData().remainRooms().size() << " areas left";
    EXPECT_EQ(Count("onPaintRoom"), static_cast<int>(total));
    EXPECT_EQ(Count("onPaintRoom(miss)"), 0);

    // Run the finishing sequence out.
    for (int i = 0; i < 120 && Count("onFinishAllPaint") == 0; ++i) {
        engine::Application::Frame(kDt);
    }
    // The tail of the events: last paint, its group, pre-finish in the same frame, then the
    // save (in Finished) and the finish at their delays.
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.name);
    ASSERT_GE(names.size(), 6u);
    const std::vector<std::string> tail(names.end() - 6, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"onPaintRoom", "onFinishRoomGroup",
                                              "onPreFinishAllPaint", "onSavePaintedData",
                                              "onAfterSavePaintedData", "onFinishAllPaint"}));
    const EventRecord& lastPaint = events[events.size() - 6];
    const EventRecord* pre = Find("onPreFinishAllPaint");
    const EventRecord* save = Find("onSavePaintedData");
    const EventRecord* fin = Find("onFinishAllPaint");
    EXPECT_EQ(pre->frame, lastPaint.frame);
    EXPECT_EQ(pre->state, PaintController::State::Ready);
    // the reveal holds the finish back for five frames
    EXPECT_GE(save->frame - pre->frame, 5);
    EXPECT_EQ(save->state, PaintController::State::Finished);
    EXPECT_TRUE(save->isFinishPaint);
    EXPECT_GE(fin->time - save->time, 0.05 - 1e-6);
    EXPECT_EQ(Count("onSavePaintedData"), 1);
    EXPECT_EQ(controller->CurrentState(), PaintController::State::Finished);

    // The three files.
    auto saved = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kPicture);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->picNameID, kPicture);
    EXPECT_EQ(saved->Steps().size(), total);
    const engine::Image low = DecodePng(ImagePath("_PL.png"));
    const engine::Image high = DecodePng(ImagePath("_PH.png"));
    EXPECT_EQ(low.width, 256);
    EXPECT_EQ(low.height, 256);
    EXPECT_EQ(high.width, 1024);
    EXPECT_EQ(high.height, 1024);
    ExpectAreaColours(high, true);
    ExpectAreaColours(low, true);
    // Kept beside the test program for a look.
    const auto keep = std::filesystem::current_path() / "paint_renders";
    std::filesystem::create_directories(keep);
    for (const char* suffix : {"_PL.png", "_PH.png"}) {
        std::filesystem::copy_file(ImagePath(suffix), keep / (std::string("finished") + suffix),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Leaving the completion screen saves nothing more.
    controller->SavePicDataIfNeed();
    EXPECT_EQ(Count("onSavePaintedData"), 1);

    // The texture cache holds the two painted images, the gallery's to show, not yet released.
    DataCacheManager* cache = DataCacheManager::Instance();
    ASSERT_NE(cache, nullptr);
    for (const auto& [type, size] :
         {std::pair{PicTextureType::Paint_Low, 256}, std::pair{PicTextureType::Paint_High, 1024}}) {
        SCOPED_TRACE(size);
        const auto entry = cache->GetTextureCache(kPicture, type);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetTexture(), nullptr);
        EXPECT_EQ(entry->GetTexture()->width(), size);
        EXPECT_EQ(entry->referenceCount(), 0);
        EXPECT_TRUE(entry->checkRelease());
        cache->TickAllTextures(false);
        EXPECT_NE(cache->GetTextureCache(kPicture, type), nullptr) << "protected for now";
    }
    // Second run: restored from the progress file, the same picture, no save. The reset lets
    // go of the picture data the cache holds.
    cache->CacheImageData(kPicture, std::make_shared<ImageData>(*imageData), false);
    ASSERT_EQ(cache->imageDataCount(), 1u);
    controller->ResetPaint();
    EXPECT_EQ(cache->imageDataCount(), 0u);
    EXPECT_EQ(controller->CurrentState(), PaintController::State::None);
    EXPECT_EQ(controller->GetCurrentSelectedGroupID(), -1);
    EXPECT_GE(drag->resets, 1);
    events.clear();
    Open();
    ASSERT_EQ(Count("onPaintInitFinish"), 1);
    EXPECT_TRUE(Find("onPaintInitFinish")->isFinishPaint);
    EXPECT_EQ(Count("onPaintRoom"), 0);  // restored without events
    EXPECT_TRUE(controller->GetIsFinishAllPaint());
    EXPECT_EQ(controller->CurrentState(), PaintController::State::Ready);
    EXPECT_FALSE(controller->IsPaintDirty());
    engine::Texture2D* again = PaintPictureMaterials::RenderPaintedImage(
        engine::Material::Create(engine::Shader::Find("Tintwork/PaintTexSave")),
        controller->processor(), controller->GetCurrentPaintTextureData(), 1024);
    ASSERT_NE(again, nullptr);
    const std::vector<engine::Color32> px = again->GetPixels32();
    int differing = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        const uint8_t* h = &high.rgba[i * 4];
        if (std::abs(px[i].r - h[0]) > 1 || std::abs(px[i].g - h[1]) > 1 ||
            std::abs(px[i].b - h[2]) > 1) {
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    controller->CheckSave();
    EXPECT_EQ(Count("onSavePaintedData"), 0);
}

TEST_F(PaintControllerTest, BackgroundHalfWaySavesTheProgressAndRestoresIt) {
    Open();
    const size_t half = TrackedAreas() / 2;
    PaintAreas(half);
    ASSERT_EQ(controller->runtimeData().finishedRooms().size(), half);
    engine::Application::SetPaused(true);
    EXPECT_EQ(Count("onSavePaintedData"), 1);
    EXPECT_FALSE(Find("onSavePaintedData")->isFinishPaint);
    engine::Application::SetPaused(false);
    // Going to the background again without painting saves nothing.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Count("onSavePaintedData"), 1);
    ExpectAreaColours(DecodePng(ImagePath("_PH.png")), false);

    controller->ResetPaint();
    Open();
    EXPECT_EQ(controller->runtimeData().finishedRooms().size(), half);
    EXPECT_FALSE(controller->GetIsFinishAllPaint());
}

// A record naming areas the picture lacks keeps its real steps: the others are dropped with an
// error line, and are not written back by the next save.
TEST_F(PaintControllerTest, RecordWithUnknownAreasDropsThoseStepsWithAnErrorLine) {
    Open();
    PaintAreas(3);
    controller->CheckSave();
    ASSERT_EQ(Count("onSavePaintedData"), 1);
    auto record = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kPicture);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Steps().size(), 3u);
    record->record->steps->insert(record->record->steps->begin() + 1, {987654, 1, 1});
    record->record->steps->push_back({-4, 0, 0});
    ASSERT_TRUE(Game::FileHelper::SavePicData(&*record).has_value());

    controller->ResetPaint();
    engine::LogCapture cap;
    Open();
    EXPECT_EQ(controller->runtimeData().finishedRooms().size(), 3u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "2 step(s) of areas"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "987654, -4"));

    PaintAreas(4);
    controller->CheckSave();
    auto saved = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kPicture);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Steps().size(), 4u);
    for (const FD::StepInfo& step : saved->Steps()) {
        EXPECT_NE(step.roomID, 987654);
        EXPECT_NE(step.roomID, -4);
    }
}

// A save interrupted after its record but before its images leaves images of an older painting;
// the next opening finds them older than the record and renders them again from it. A record
// that could not be written is not followed by images that would then be newer than it.
TEST_F(PaintControllerTest, ImagesOlderThanTheRecordAreRenderedAgainAtTheNextOpening) {
    namespace fs = std::filesystem;
    // Only areas whose colour shows on the unpainted paper: white ones leave the large image
    // as it was, and an image of the older painting could not be told from the new one.
    auto showsOnPaper = [](const RoomGroup& group) {
        return std::max({255 - group.color.r, 255 - group.color.g, 255 - group.color.b}) > 8;
    };
    Open();
    PaintAreas(3, showsOnPaper);
    controller->CheckSave();
    ASSERT_EQ(Count("onSavePaintedData"), 1);
    const std::vector<uint8_t> oldLow = ReadBytes(ImagePath("_PL.png"));
    const std::vector<uint8_t> oldHigh = ReadBytes(ImagePath("_PH.png"));

    // The record of 6 areas cannot be written: the images stay those of 3 areas.
    PaintAreas(6, showsOnPaper);
    engine::IoFaults::Reset();
    engine::IoFaults::FailAt(1, EROFS);
    {
        engine::LogCapture quiet;
        controller->CheckSave();
    }
    ASSERT_NE(engine::IoFaults::LastFailedCall(), engine::IoCall::None);
    engine::IoFaults::Reset();
    EXPECT_EQ(ReadBytes(ImagePath("_PL.png")), oldLow);
    EXPECT_EQ(ReadBytes(ImagePath("_PH.png")), oldHigh);

    // Now the record is written, and the save is cut short before its images: they are put
    // back as the previous save left them, with its older times.
    controller->CheckSave();
    ASSERT_TRUE(controller->lastSaveSucceeded());
    ASSERT_NE(ReadBytes(ImagePath("_PH.png")), oldHigh) << "the new areas must show in the image";
    const auto recordTime = fs::last_write_time(SavePath());
    auto putBack = [&](const char* suffix, const std::vector<uint8_t>& bytes) {
        std::ofstream out(ImagePath(suffix), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        fs::last_write_time(ImagePath(suffix), recordTime - std::chrono::seconds(5));
    };
    putBack("_PL.png", oldLow);
    putBack("_PH.png", oldHigh);
    controller->ResetPaint();
    engine::LogCapture cap;
    Open();
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "older than its progress record"));
    EXPECT_NE(ReadBytes(ImagePath("_PH.png")), oldHigh);
    EXPECT_GE(fs::last_write_time(ImagePath("_PL.png")), recordTime);
    EXPECT_GE(fs::last_write_time(ImagePath("_PH.png")), recordTime);
    ASSERT_EQ(controller->runtimeData().finishedRooms().size(), 6u);
    ExpectAreaColours(DecodePng(ImagePath("_PH.png")), false);

    // Images that agree with the record are left alone.
    const auto repairedTime = fs::last_write_time(ImagePath("_PH.png"));
    controller->ResetPaint();
    engine::LogCapture again;
    Open();
    EXPECT_FALSE(again.Contains(engine::LogType::Warning, "older than its progress record"));
    EXPECT_EQ(fs::last_write_time(ImagePath("_PH.png")), repairedTime);
}

TEST_F(PaintControllerTest, BackgroundBeforeTheFinishingSequenceEndsRecordsThePictureFinished) {
    controller->gameObject()->AddComponent<SlowReveal>();
    Open();
    PaintAreas(TrackedAreas());
    ASSERT_TRUE(controller->runtimeData().IsFinishAll());
    ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);  // reveal still running
    ASSERT_EQ(Count("onPreFinishAllPaint"), 1);
    engine::Application::SetPaused(true);
    ASSERT_EQ(Count("onSavePaintedData"), 1);
    EXPECT_TRUE(Find("onSavePaintedData")->isFinishPaint);
    EXPECT_EQ(controller->CurrentState(), PaintController::State::Finished);
    engine::Application::SetPaused(false);
    for (int i = 0; i < 120 && Count("onFinishAllPaint") == 0; ++i) {
        engine::Application::Frame(kDt);
    }
    EXPECT_EQ(Count("onFinishAllPaint"), 1);
    EXPECT_EQ(Count("onSavePaintedData"), 1);  // nothing new to save
    ExpectAreaColours(DecodePng(ImagePath("_PH.png")), true);
}

TEST_F(PaintControllerTest, FailedSaveKeepsThePictureDirtyRaisesNothingAndLosesNoFile) {
    Open();
    PaintAreas(3);
    controller->CheckSave();
    ASSERT_EQ(Count("onSavePaintedData"), 1);

    PaintAreas(6);
    const std::vector<int> failAt = {1, 2, 5, 9, 12, 15, 20};
    for (int nth : failAt) {
        SCOPED_TRACE(nth);
        engine::LogCapture cap;
        engine::IoFaults::Reset();
        engine::IoFaults::FailAt(nth, ENOSPC);
        controller->CheckSave();
        const bool failed = engine::IoFaults::LastFailedCall() != engine::IoCall::None;
        engine::IoFaults::Reset();
        if (!failed) {
            break;  // past the last call of a save: it succeeded
        }
        EXPECT_EQ(Count("onSavePaintedData"), 1);
        EXPECT_EQ(Count("onAfterSavePaintedData"), 1);
        EXPECT_TRUE(controller->IsSaveDataDirty());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "was not saved completely"));
        // Each file is the old one or the new one, whole.
        auto record = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kPicture);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->Steps().size() == 3 || record->Steps().size() == 6);
        EXPECT_EQ(DecodePng(ImagePath("_PL.png")).width, 256);
        EXPECT_EQ(DecodePng(ImagePath("_PH.png")).width, 1024);
    }
    // With the disk writable again, the next save point writes everything.
    controller->CheckSave();
    EXPECT_TRUE(controller->lastSaveSucceeded());
    EXPECT_FALSE(controller->IsSaveDataDirty());
    EXPECT_EQ(Count("onSavePaintedData"), 2);
    auto record = Game::FileHelper::LoadPicSaveData<FD::PictureSaveData>(kPicture);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Steps().size(), 6u);
}

TEST_F(PaintControllerTest, TapsOutsideReadyAndSecondStartAreIgnored) {
    bool secondCalled = false;
    controller->SetConfig(imageData, kPicture);
    controller->StartPaint(nullptr);
    controller->StartPaint([&] { secondCalled = true; });
    EXPECT_EQ(controller->CurrentState(), PaintController::State::ProcessingTexture);
    Tap({324, 576});  // while the analysis runs
    EXPECT_EQ(Count("onPaintRoom"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (controller->CurrentState() != PaintController::State::Ready &&
           std::chrono::steady_clock::now() < deadline) {
        engine::Application::Frame(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(controller->CurrentState(), PaintController::State::Ready);
    EXPECT_FALSE(secondCalled);
    // No colour chosen: a tap raises nothing and records nothing.
    Tap({324, 576});
    EXPECT_EQ(Count("onPaintRoom"), 0);
    EXPECT_TRUE(controller->recorder().GetResult().steps->empty());
    // Leaving without painting writes nothing.
    controller->SavePicDataIfNeed();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(PaintControllerTest, WrongColourIsReportedOnceAndThePotFillsTheWholeGroup) {
    Open();
    const PaintTextureData* data = controller->GetCurrentPaintTextureData();
    ASSERT_NE(data, nullptr);
    // a group with several areas
    RoomGroupPtr group;
    for (const RoomGroupPtr& g : data->roomGroups)
        if (g->rooms.size() >= 2 && (!group || g->rooms.size() > group->rooms.size()))
            group = g;
    ASSERT_NE(group, nullptr);
    std::map<int, RoomData> seeds;
    for (const RoomData& rd : imageData->metaData.roomDatas)
        seeds[rd.id] = rd;
    // An area of another colour far enough from the group that the search finds none of it.
    SelectGroup(group->groupID);
    std::optional<engine::Vector2> wrongTap;
    for (const RoomPtr& room : data->rooms) {
        if (room->groupID == group->groupID || room->groupID < 0 || wrongTap)
            continue;
        const RoomData& rd = seeds.at(room->roomID);
        const engine::Vector2 p = CellOnScreen(rd.px, rd.py);
        if (controller->tapLookup()._PreClickToPaint(p).result ==
            PaintCheckResult::Result::WrongColor) {
            wrongTap = p;
        }
    }
    ASSERT_TRUE(wrongTap.has_value());

    int potSpent = 0;
    controller->SetPopVideoCountSpender([&] { ++potSpent; });
    controller->SetSpecialPaintFlag(SpecialPaintType::bucket);
    // pot on, tap an area of another colour: one WrongColor, pot stays on
    SelectGroup(group->groupID);
    Tap(*wrongTap);
    EXPECT_EQ(Count("onPaintRoom(miss)"), 1);
    EXPECT_EQ(controller->SpecialPaintFlag(), SpecialPaintType::bucket);
    EXPECT_TRUE(controller->recorder().GetResult().steps->empty());

    const RoomData& seed = seeds.at(group->rooms.front()->roomID);
    Tap(CellOnScreen(seed.px, seed.py));
    EXPECT_EQ(Count("onPaintRoom"), static_cast<int>(group->rooms.size()));
    EXPECT_EQ(Count("onFinishRoomGroup"), 1);
    EXPECT_EQ(controller->recorder().GetResult().steps->size(), group->rooms.size());
    for (const RoomPtr& room : group->rooms)
        EXPECT_TRUE(controller->runtimeData().IsPainted(*room));
    EXPECT_EQ(potSpent, 1);
    EXPECT_EQ(controller->SpecialPaintFlag(), SpecialPaintType::none);

    controller->ResetPaint();
    EXPECT_EQ(controller->pictureMaterial()->GetTexture("_ColorTex"), nullptr);
    EXPECT_EQ(controller->CurrentState(), PaintController::State::None);
}

TEST(PaintControllerStatic, SaveSizes) {
    EXPECT_EQ(PaintController::GetPicSaveSize(PicTextureType::Paint_High), 1024);
    EXPECT_EQ(PaintController::GetPicSaveSize(PicTextureType::Paint_Low), 256);
    EXPECT_EQ(PaintController::GetPicSaveSize(PicTextureType::NoPaint_Low), 256);
}

// The tutorial points at an area through PaintUtil: the area's centre cell while a picture can
// be painted, the zero point before and for an unknown area.
TEST_F(PaintControllerTest, AreaPositionsForTheInterfaceFollowThePicture) {
    EXPECT_EQ(PaintUtil::GetRoomWorldPos(0), engine::Vector3());
    Open();
    const PaintTextureData* data = controller->GetCurrentPaintTextureData();
    ASSERT_NE(data, nullptr);
    const auto& room = data->rooms.at(data->rooms.size() / 2);
    const int gx = room->centerGrid % data->width;
    const int gy = room->centerGrid / data->width;
    EXPECT_EQ(PaintUtil::GetRoomWorldPos(room->roomID), controller->GridPosToWorldPos(gx, gy));
    EXPECT_EQ(PaintUtil::GetRoomScreenPos(room->roomID), controller->GridPosToScreenPos(gx, gy));
    EXPECT_EQ(PaintUtil::GetRoomWorldPos(65000), engine::Vector3());
}

}  // namespace
}  // namespace Tintwork
