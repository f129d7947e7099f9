#pragma once
// A headless scene for the replay: a temporary data folder with the progress, picture and
// video folders, a finished painting of a board picture on the paint controller, and the
// replay prepared from it. Frames are stepped by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/codec/Jpeg.h"
#include "engine/files/Files.h"
#include "engine/files/IoSeam.h"
#include "engine/files/Paths.h"
#include "game/common/PathDefine.h"
#include "paint/painting/PaintController.h"
#include "paint/replay/PaintPlaybackController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "RenderFixture.h"
#include "support/PlaybackPicture.h"

namespace testing_support {

class PlaybackTest : public render_tests::RenderTest {
protected:
    static constexpr const char* kId = "board";

    void SetUp() override {
        RenderTest::SetUp();
        engine::IoFaults::Reset();
        engine::Paths::SetPersistentDataPath(folder.Path());
        for (const auto& f : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(f);
        }
    }
    void TearDown() override {
        engine::IoFaults::Reset();
        RenderTest::TearDown();
        engine::Paths::SetPersistentDataPath({});
    }

    // A finished painting of a cols x rows board whose record lists the first `steps` areas,
    // taken over by the replay. The replay is Ready when this returns.
    Tintwork::PaintPlaybackController* PrepareFromPainting(int steps, int cols, int rows,
                                                           int cell = 6) {
        picture = MakeBoardPicture(cols, rows, cell, true, kId);
        EXPECT_TRUE(WriteProgressRecord(kId, FirstIds(steps)));
        painter = Tintwork::PaintSceneBuilder::CreatePictureObject();
        painter->StartPaintAnalysed(picture, kId, nullptr);
        Tintwork::PaintPlaybackController* pc = Tintwork::PaintPlaybackController::Instance();
        int answers = 0;
        bool result = false;
        pc->StartPreprocess(kId, std::make_shared<Tintwork::ImageData>(),
                            PaintPlaybackType::OnPaintFinish, [&](bool ok) {
                                ++answers;
                                result = ok;
                            });
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(result);
        EXPECT_EQ(pc->CurrentState(), Tintwork::PaintPlaybackController::State::Ready);
        return pc;
    }

    // How many of the first `steps` areas the replay buffer shows painted.
    int PaintedSteps(Tintwork::PaintPlaybackController* pc, int steps) const {
        const Tintwork::PaintTexture_Color32* buffer = pc->processor().paintBuffer();
        if (buffer == nullptr) {
            return -1;
        }
        auto& colors = const_cast<Tintwork::PaintTexture_Color32*>(buffer)->GetPixelsReference();
        int painted = 0;
        for (int id = 0; id < steps; ++id) {
            const Tintwork::Room& room = *picture->GetRoom(id);
            painted += colors[static_cast<size_t>(room.grids.front())] == room.color;
        }
        return painted;
    }

    static std::filesystem::path FrameFolder() {
        return Game::PathDefine::VideoRecordFrameCacheFolderPath();
    }
    static std::vector<std::string> FrameFiles() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(FrameFolder(), ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::optional<engine::Image> DecodeFrame(const std::string& name) {
        auto bytes = engine::Files::ReadAll(FrameFolder() / name);
        if (!bytes) {
            return std::nullopt;
        }
        return engine::JpegCodec::Decode(*bytes);
    }
    // Pixels clearly coloured (neither paper white, line black nor grey).
    static int ColouredPixels(const engine::Image& image) {
        int n = 0;
        for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            n += hi - lo > 60;
        }
        return n;
    }
    static Tintwork::PaintPlaybackRecordContextData VideoOrder(int* frames, int* allFinish,
                                                               std::vector<float>* progress) {
        Tintwork::PaintPlaybackRecordContextData order;
        order.width = 512;
        order.height = 512;
        order.maxFrameCount = 120;
        order.onFrame = [progress](float p) {
            if (progress)
                progress->push_back(p);
        };
        order.onAllFinish = [frames, allFinish](int n) {
            ++*allFinish;
            *frames = n;
        };
        return order;
    }

    engine_test::TempFolder folder;
    std::shared_ptr<Tintwork::PaintTextureData> picture;
    Tintwork::PaintController* painter = nullptr;
};

}  // namespace testing_support
