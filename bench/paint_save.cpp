// The whole save of a 2048 x 2048 picture through the paint controller: the progress file,
// the painted picture rendered at 256 and 1024 and read back, both PNG-encoded and written,
// each file atomically. It blocks the frame it runs in; target under 80 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/files/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace {

// kAreas has to stay 8 * 8, because the area ids are computed from a board eight cells wide and
// are used directly as indexes into the room list.
constexpr int kSize = 2048;
constexpr int kAreas = 64;

// An 8 x 8 board of square areas in four colours with a line between them.
std::shared_ptr<Tintwork::PaintTextureData> MakePicture() {
    using namespace Tintwork;
    auto data = std::make_shared<PaintTextureData>();
    data->picNameID = "bench_save";
    data->width = data->height = kSize;
    auto grid = std::make_shared<GridCoreData>();
    grid->width = grid->height = kSize;
    grid->length = kSize * kSize;
    grid->lineFactors.assign(grid->length, 0);
    // Every pixel starts without an area. The line pixels keep this value, since the fill loop
    // below leaves them before it writes an id.
    grid->roomIDs.assign(grid->length, GridCoreData::kNoRoom);
    data->lineLayer = std::make_shared<LineLayer>();
    const Color32 colours[4] = {
        {220, 40, 40, 255}, {40, 180, 60, 255}, {40, 70, 220, 255}, {230, 200, 40, 255}};
    std::vector<RoomGroupPtr> groups(4);
    for (int g = 0; g < 4; ++g) {
        groups[g] = std::make_shared<RoomGroup>();
        groups[g]->groupID = g + 1;
    }
    std::vector<RoomPtr> rooms(kAreas);
    for (int id = 0; id < kAreas; ++id) {
        rooms[id] = std::make_shared<Room>();
        rooms[id]->roomID = id;
        // Group ids start at 1 while the colours are indexed from 0: area 5 gets group 5 % 4 + 1 =
        // 2 and colours[1]. All areas of a group therefore share one colour.
        rooms[id]->groupID = id % 4 + 1;
        rooms[id]->isValid = true;
        rooms[id]->color = colours[id % 4];
    }
    const int cell = kSize / 8;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int index = x + y * kSize;
            // Lines are the first three columns and rows of each 256-pixel cell, which leaves an
            // area of 253 x 253 = 64009 pixels. The far edges of the picture have no line of their
            // own.
            if (x % cell < 3 || y % cell < 3) {
                data->lineLayer->Add(index);
                grid->lineFactors[index] = 255;
                continue;
            }
            // Ids run along a row first: the pixel at x = 300, y = 600 lies in column 1 and row 2,
            // so its id is 1 + 8 * 2 = 17.
            const int id = (x / cell) + 8 * (y / cell);
            grid->roomIDs[index] = static_cast<uint16_t>(id);
            rooms[id]->Add(index);
        }
    }
    for (auto& r : rooms) {
        // This needs the finished pixel lists, so it cannot move into the fill loop. In the row
        // order the pixels were added, entry 64009 / 2 = 32004 is 126 rows of 253 plus 126, the
        // exact middle of the square. An area without pixels would make this index invalid.
        r->centerGrid = r->grids[r->grids.size() / 2];
        groups[static_cast<size_t>(r->groupID - 1)]->Add(r);
        data->rooms.push_back(r);
    }
    data->roomGroups = groups;
    data->gridData = grid;
    engine::Texture2D* line =
        engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::Alpha8, true, "line");
    // The line factors hold one byte per pixel, which is the Alpha8 layout, so the same array
    // feeds the grid and the texture.
    line->LoadRawTextureData(grid->lineFactors);
    line->Apply(true, true);
    data->lineTexture = std::make_shared<EnginePaintTexture>(line, true);
    data->isNewLineTex = true;
    // Comes last, when areas, groups, grid and line texture are all in place.
    data->ProcessData();
    return data;
}

void BM_WholeSave2048(benchmark::State& state) {
    engine::Application::ResetForTests();
    engine::Application::SetScreenSize(648, 1152);
    engine::GraphicsDevice::InitHeadless(64, 64);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "hueberry-bench-save";
    std::filesystem::remove_all(folder);
    // The two save folders are made by hand because this benchmark does not go through
    // DataManager::CheckAndCreateFolder.
    std::filesystem::create_directories(folder / "PicSave");
    std::filesystem::create_directories(folder / "PicTex");
    engine::Paths::SetPersistentDataPath(folder);

    Tintwork::PaintController* pc = Tintwork::PaintSceneBuilder::CreatePictureObject();
    std::shared_ptr<Tintwork::PaintTextureData> picture = MakePicture();
    pc->StartPaintAnalysed(picture, "bench_save", nullptr);
    // Half of the picture painted, as a save in the middle of a painting sees it.
    for (int id = 0; id < kAreas / 2; ++id) {
        // A plain pointer is enough here: the picture's room list shares ownership of the area,
        // and the picture lives until the benchmark returns.
        const Tintwork::Room* room = picture->GetRoom(id).get();
        pc->PaintRoom(
            Tintwork::PaintCheckResult(room, 0, 0, Tintwork::PaintCheckResult::Result::Success),
            false, true, false, true, true);
    }
    pc->processor().Tick();
    const Tintwork::Room* first = picture->GetRoom(0).get();
    for (auto _ : state) {
        state.PauseTiming();
        // Painting an area again marks the picture for saving without changing it.
        pc->PaintRoom(
            Tintwork::PaintCheckResult(first, 0, 0, Tintwork::PaintCheckResult::Result::Success),
            false, false, false, false, true);
        // The tick and the wait for the GPU stay off the clock, so the timed save starts with no
        // drawing left over from the repainted area.
        pc->processor().Tick();
        engine::GraphicsDevice::Finish();
        state.ResumeTiming();
        pc->SavePicDataIfNeed();
    }
    // A save that gives up early could pass for a fast one, so a failure replaces the timing with
    // an error.
    if (!pc->lastSaveSucceeded()) {
        state.SkipWithError("the save failed");
    }
    engine::Application::ResetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeSave2048)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
