// One fill of the largest area of a 2048 x 2048 picture into the paint buffers, and one
// whole-buffer upload. A tap must show within one frame: fill plus upload well under 8 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/render/GraphicsDevice.h"
#include "paint/painting/PaintProcessor.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace {

// Times painting a room on the processor's buffers, uploading the buffer, and both together with a
// mask. All three benchmarks share one fixture, which holds a generated picture and the processor
// created from it. Painting and uploading are separate steps: PaintRoom changes the buffers, and
// Tick followed by Finish is what the upload timings cover.
constexpr int kSize = 2048;

// Four areas; area 0 covers three quarters of the picture, a frame of line around it.
std::shared_ptr<Tintwork::PaintTextureData> MakePicture() {
    using namespace Tintwork;
    auto data = std::make_shared<PaintTextureData>();
    data->width = data->height = kSize;
    auto grid = std::make_shared<GridCoreData>();
    grid->width = grid->height = kSize;
    grid->length = kSize * kSize;
    grid->lineFactors.assign(grid->length, 0);
    // Pixels start without a room, and line pixels keep that value because the loop below skips
    // them.
    grid->roomIDs.assign(grid->length, GridCoreData::kNoRoom);
    data->lineLayer = std::make_shared<LineLayer>();
    auto group = std::make_shared<RoomGroup>();
    group->groupID = 1;
    std::vector<RoomPtr> rooms(4);
    for (int id = 0; id < 4; ++id) {
        rooms[id] = std::make_shared<Room>();
        rooms[id]->roomID = id;
        rooms[id]->groupID = 1;
        rooms[id]->isValid = true;
        rooms[id]->color = Color32{200, 40, 40, 255};
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int index = x + y * kSize;
            // The line runs round the edge and down column 1024 + 512 = 1536, which separates room
            // 0 from the other three.
            if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1 || x == kSize / 2 + 512) {
                data->lineLayer->Add(index);
                grid->lineFactors[index] = 255;
                continue;
            }
            // Room 0 gets columns 1 to 1535 and rows 1 to 2046, which is 3,140,610 pixels. The
            // strip on the right is split at rows 682 and 1365, with no line between its rooms.
            const int id =
                x < kSize / 2 + 512 ? 0 : (y < kSize / 3 ? 1 : (y < 2 * kSize / 3 ? 2 : 3));
            // Membership is stored twice, by pixel here and by room in the next line; the two must
            // agree.
            grid->roomIDs[index] = static_cast<uint16_t>(id);
            rooms[id]->Add(index);
        }
    }
    for (auto& r : rooms) {
        group->Add(r);
        data->rooms.push_back(r);
    }
    data->roomGroups.push_back(group);
    data->gridData = grid;
    // Runs last, once the rooms, groups, lines and grid are all in place.
    data->ProcessData();
    return data;
}

struct Fixture {
    Fixture() {
        engine::Application::SetScreenSize(64, 64);
        engine::GraphicsDevice::InitHeadless(64, 64);
        picture = MakePicture();
        processor.Create(picture);
        // The first upload happens here, so the measurements do not include it.
        processor.Tick();
        engine::GraphicsDevice::Finish();
    }
    std::shared_ptr<Tintwork::PaintTextureData> picture;
    Tintwork::PaintProcessor processor;
};

// Built on first use, before the timing loop, and kept for later benchmarks and repetitions; paint
// left by one is still there for the next.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_FillLargestArea(benchmark::State& state) {
    Fixture& f = Shared();
    const Tintwork::Room* room = f.picture->GetRoom(0).get();
    for (auto _ : state) {
        // There is no Tick here, so this is the fill alone, without an upload.
        f.processor.PaintRoom(room);
        // Makes the compiler treat the painted memory as read, so the writes cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(room->grids.size());
}
BENCHMARK(BM_FillLargestArea)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_UploadPaintBuffer(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Nothing is painted in this loop, so the buffer is marked by hand to give Tick something
        // to upload.
        f.processor.paintBuffer()->SetDirty();
        f.processor.Tick();
        engine::GraphicsDevice::Finish();
    }
}
BENCHMARK(BM_UploadPaintBuffer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_FillPlusUploadWithMask(benchmark::State& state) {
    Fixture& f = Shared();
    const Tintwork::Room* room = f.picture->GetRoom(0).get();
    for (auto _ : state) {
        // Fill, mask and upload share one iteration, so this is the figure to hold against the
        // frame budget.
        f.processor.PaintRoomAndPaintMaskWithChannel(room, 255, Tintwork::ColorChannel::G);
        f.processor.Tick();
        engine::GraphicsDevice::Finish();
    }
}
BENCHMARK(BM_FillPlusUploadWithMask)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
