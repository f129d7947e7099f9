/*
 * Splits a picture into fillable areas between its lines and collects areas of like colour into
 * numbered groups. A task built from picture data gets its line art through a preparer and has the
 * finder fill from recorded seeds; one built from images is queued at once and flood-fills the
 * open pixels itself. Both paths use the same grid, flags and line layer, and both end in
 * PartitionRoom. The run writes to its own grid, which OnFinish swaps in for the empty placeholder
 * that Start published. A stop travels through the run as an exception that Run catches; other
 * exceptions leave Run for its caller.
 */
#include "TextureProcessTask.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "TextureRoomFinder.h"
#include "engine/core/Log.h"
#include "paint/painting/PaintColorUtil.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

ITextureProcessPreparer* g_defaultPreparer = nullptr;

// With 0 included, this leaves 65535 usable ids in the 16-bit grid.
constexpr int kMaxRoomID = 65534;  // 65535 marks pixels of no area

// The task was stopped; Run leaves at once and GetResult gives nothing.
struct StopRequested {};

}  // namespace

TextureProcessTask::TextureProcessTask(std::shared_ptr<const ImageData> imageData,
                                       std::string picNameID, RoomGroupSortType roomGroupSortType)
    : Task("TextureProcessTask"),
      _SrcImageData(std::move(imageData)),
      _PicNameID(std::move(picNameID)),
      _RoomGroupSortType(roomGroupSortType),
      m_UseConfig(true) {
    // Null picture data is let through here and becomes a failed task in Start.
    if (_SrcImageData) {
        const ImageMetaData& meta = _SrcImageData->metaData;
        _ColorDiff = meta.colorDiff;
        _LineFactorDiff = meta.lineFactorDiff;
        m_UseOriginalLineTexColors = meta.useOriginLineColor != 0;
        m_UseOriginalPicColors = meta.useOriginPicColor != 0;
    }
}

// The pixel counts are not compared with the size until RunFromImages. Groups of this mode are
// always ordered by most areas first.
TextureProcessTask::TextureProcessTask(ImageModeInput input, int colorDiff, int lineFactorDiff)
    : Task("TextureProcessTask"),
      _SrcLineTex(std::move(input.lineTexture)),
      _ColorDiff(colorDiff),
      _LineFactorDiff(lineFactorDiff),
      _ColorColors(std::move(input.colorColors)),
      _LineColors(std::move(input.lineColors)),
      _Width(input.width),
      _Height(input.height),
      _RoomGroupSortType(RoomGroupSortType::MostAreasFirst),
      m_UseConfig(false) {}

TextureProcessTask::~TextureProcessTask() {
    // Covers a task its owner never disposed of: textures it still holds are given back here.
    TextureProcessTask::Dispose();
}

void TextureProcessTask::SetDefaultPreparer(ITextureProcessPreparer* preparer) {
    // Kept as a bare pointer without ownership, so the preparer has to outlive the tasks that use
    // it.
    g_defaultPreparer = preparer;
}

ITextureProcessPreparer* TextureProcessTask::DefaultPreparer() {
    return g_defaultPreparer;
}

void TextureProcessTask::Start() {
    // A second call does nothing. SetPreparedInput sets the same flag, so a task fed by hand
    // cannot be queued afterwards.
    if (m_started) {
        return;
    }
    m_started = true;
    if (!m_runner) {
        m_runner = PaintTaskManager::Instance();
    }
    // Readers of the current grid see an empty one until this analysis is complete; the
    // worker fills a grid of its own, which is published on the main thread in OnFinish.
    m_placeholderGrid = std::make_shared<GridCoreData>();
    // The placeholder doubles as this task's mark: OnFinish publishes only while it is still the
    // current grid.
    GridCoreData::SetCurrent(m_placeholderGrid);

    // The image mode already carries its pixels and does its own filling, so it needs neither
    // finder nor preparer.
    if (!m_UseConfig) {
        QueueOrFail();
        return;
    }
    // Settled before the task is queued, because RunFromConfig dereferences m_finder without a
    // check.
    if (!m_finder) {
        m_finder = &TextureRoomFinder::Instance();
    }
    if (!_SrcImageData) {
        CompleteWithFailure("no picture data");
        return;
    }
    ITextureProcessPreparer* preparer = m_preparer ? m_preparer : g_defaultPreparer;
    if (!preparer) {
        CompleteWithFailure("no texture preparer is set");
        return;
    }
    ITextureProcessPreparer::Request request;
    request.picNameID = _PicNameID;
    // Lent to the preparer as a bare pointer; the task's own hold on the data ends at Dispose.
    request.imageData = _SrcImageData.get();
    request.useOriginalLineColors = m_UseOriginalLineTexColors;
    request.useOriginalPicColors = m_UseOriginalPicColors;
    // Weak, so that a stored stop query does not keep the task alive. A task that is already gone
    // reads as stopped.
    std::weak_ptr<TextureProcessTask> weak = weak_from_this();
    request.isForceStopped = [weak] {
        auto self = weak.lock();
        return !self || self->__IsForcsStop();
    };
    // This strong reference keeps the task alive until the preparer has answered. It requires the
    // task to be owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = shared_from_this();
    preparer->PrepareLineArt(request, [self](LineArtPreparation prepared) {
        self->StartWithPreparation(std::move(prepared));
    });
}

void TextureProcessTask::StartWithPreparation(LineArtPreparation prepared) {
    // Whatever arrived is held by the task: the result takes it, or Dispose gives it back.
    _LineTex = std::move(prepared.lineTexture);
    m_IsNewLineTex = prepared.isNewLineTex;
    _OriginalColorTex = std::move(prepared.originalColorTex);
    if (__IsForcsStop() || m_IsDisposed) {
        return;
    }
    if (!prepared.ok) {
        engine::Log::Error(Game::Format(
            "TextureProcessTask: line art for picNameID = {0} could not be prepared: {1}",
            _PicNameID, prepared.error));
        CompleteWithFailure(prepared.error);
        return;
    }
    // The picture size comes from the line art, not from the metadata; AcceptedSeeds later checks
    // the seeds against it.
    _Width = prepared.width;
    _Height = prepared.height;
    // One of these two buffers carries the line art, chosen by useOriginalLineColors in the
    // request. RunFromConfig checks the length of the one it reads.
    _Line8BitRawDatas = std::move(prepared.line8BitRawDatas);
    _LineColors = std::move(prepared.lineColors);
    QueueOrFail();
}

// Does the work of Start and StartWithPreparation without a runner. No placeholder is published,
// so OnFinish makes the grid current only if there is no current grid at that time. A failed
// preparation is recorded, and Run then returns at once.
void TextureProcessTask::SetPreparedInput(LineArtPreparation prepared) {
    m_started = true;
    if (!m_finder) {
        m_finder = &TextureRoomFinder::Instance();
    }
    _LineTex = std::move(prepared.lineTexture);
    m_IsNewLineTex = prepared.isNewLineTex;
    _OriginalColorTex = std::move(prepared.originalColorTex);
    _Width = prepared.width;
    _Height = prepared.height;
    _Line8BitRawDatas = std::move(prepared.line8BitRawDatas);
    _LineColors = std::move(prepared.lineColors);
    if (!prepared.ok) {
        MarkFailed(prepared.error);
    }
}

void TextureProcessTask::QueueOrFail() {
    // CompleteWithFailure finds no runner either, so OnFinish runs before this method returns.
    if (!m_runner) {
        engine::Log::Error("TextureProcessTask: no paint task runner exists");
        CompleteWithFailure("no paint task runner exists");
        return;
    }
    m_runner->AddTask(shared_from_this());
}

// The failure is marked first, so that OnFinish sees it and leaves the grid unpublished. With a
// runner the answer is deferred, and the captured reference keeps the task alive until then; the
// cost time is 0 because nothing ran.
void TextureProcessTask::CompleteWithFailure(const std::string& message) {
    MarkFailed(message);
    if (m_runner) {
        // Answer in the runner's next frame step, as a finished run would.
        auto self = shared_from_this();
        m_runner->DispatchMainLoop([self] { self->OnFinish(0.0f); });
    } else {
        OnFinish(0.0f);
    }
}

void TextureProcessTask::OnFinish(float costTime) {
    // If another task has put its own placeholder in place since Start, that one stays. Publishing
    // comes before Task::OnFinish, so whatever happens on completion already reads the new grid.
    if (!__IsForcsStop() && !IsFailed() && _gridCoreData &&
        GridCoreData::Current() == m_placeholderGrid) {
        GridCoreData::SetCurrent(_gridCoreData);
    }
    Task::OnFinish(costTime);
}

// The base class is told first, so that a run whose wait on the finder ends early meets the stop
// at its next CheckStop. InstanceIfCreated avoids creating a finder merely to stop it.
void TextureProcessTask::ForceStop() {
    Task::ForceStop();
    // Only this task's own run is abandoned; a run another task started is left alone.
    if (TextureRoomFinder* finder = m_finder ? m_finder : TextureRoomFinder::InstanceIfCreated()) {
        finder->ForceStopRun(this);
    }
}

// Pointers that GetResult moved into the result are null by now, so textures on show are not
// released here.
void TextureProcessTask::ReleaseTextures() {
    if (_LineTex) {
        _LineTex->Release(true);
        _LineTex.reset();
    }
    if (_OriginalColorTex) {
        _OriginalColorTex->Release(true);
        _OriginalColorTex.reset();
    }
    _SrcLineTex.reset();  // borrowed in image mode; the caller keeps it
}

// Lets go of this task's references only. The grid, line layer, areas and groups live on in a
// result that GetResult handed out, since it shares them.
void TextureProcessTask::Dispose() {
    if (m_IsDisposed) {
        return;
    }
    Task::Dispose();
    _roomGroups.clear();
    _rooms.clear();
    _gridCoreData.reset();
    m_placeholderGrid.reset();
    _gridFlags.reset();
    _lineLayer.reset();
    _ColorColors = {};
    _LineColors = {};
    _Line8BitRawDatas = {};
    _SrcImageData.reset();
    // Textures the result did not take (stopped, failed or never read) are given back now.
    ReleaseTextures();
}

void TextureProcessTask::AllocateGrid(bool zeroLineFactors) {
    // Widened before multiplying: 50000x50000 gives 2500000000, which is over the int limit and is
    // refused below instead of overflowing. Pixel indices are ints throughout, hence the limit.
    const long long length = static_cast<long long>(_Width) * _Height;
    if (_Width <= 0 || _Height <= 0 || length > std::numeric_limits<int>::max()) {
        throw std::runtime_error(Game::Format("unusable picture size {0}x{1}", _Width, _Height));
    }
    _gridCoreData = std::make_shared<GridCoreData>();
    _gridCoreData->width = _Width;
    _gridCoreData->height = _Height;
    _gridCoreData->length = static_cast<int>(length);
    _gridFlags = std::make_shared<GridFlags>(_gridCoreData->length);
    if (zeroLineFactors) {
        _gridCoreData->lineFactors.assign(static_cast<size_t>(length), 0);
    }
    // Line pixels and pixels no area claims keep kNoRoom.
    _gridCoreData->roomIDs.assign(static_cast<size_t>(length), GridCoreData::kNoRoom);
}

void TextureProcessTask::MarkLinePixels(const std::vector<uint8_t>& lineFactors,
                                        int lineThreshold) {
    // Reached when _LineFactorDiff is 255 or more. Factors are unsigned, so all of them meet such
    // a threshold; the whole picture becomes line and the image mode finds no open pixel.
    if (lineThreshold <= 0) {
        for (int i = 0; i < static_cast<int>(lineFactors.size()); ++i) {
            _lineLayer->Add(i);
            _gridFlags->Set(i);
        }
        return;
    }
    // Most pixels are not lines: a block whose largest factor is under the threshold is passed
    // over whole (the maximum of a block is a loop the compiler turns into vector code).
    const auto threshold = static_cast<uint8_t>(std::min(lineThreshold, 255));
    // A negative _LineFactorDiff puts the threshold above 255, out of reach of an 8-bit factor.
    // The clamped value alone would still let factors of 255 through.
    const bool noneCanReach = lineThreshold > 255;
    constexpr int kBlock = 64;
    const int length = static_cast<int>(lineFactors.size());
    const uint8_t* factors = lineFactors.data();
    for (int start = 0; start < length; start += kBlock) {
        // The last block may be short: 130 pixels give 0 to 63, 64 to 127 and 128 to 129. With a
        // threshold of 200, a block whose largest factor is 199 is passed over, while one holding
        // a 200 is scanned pixel by pixel.
        const int end = std::min(start + kBlock, length);
        uint8_t largest = 0;
        for (int i = start; i < end; ++i) {
            largest = std::max(largest, factors[i]);
        }
        if (noneCanReach || largest < threshold) {
            continue;
        }
        for (int i = start; i < end; ++i) {
            if (factors[i] >= threshold) {
                _lineLayer->Add(i);
                _gridFlags->Set(i);
            }
        }
    }
}

void TextureProcessTask::Run() {
    if (IsFailed()) {
        return;  // the input never arrived
    }
    // Only a stop is swallowed here. The runtime errors thrown by the two run methods pass through
    // to whoever called Run.
    try {
        if (m_UseConfig) {
            RunFromConfig();
        } else {
            RunFromImages();
        }
    } catch (const StopRequested&) {
        // Half-built areas are dropped. The partly filled grid may stay, because OnFinish does not
        // publish after a stop.
        _rooms.clear();
        _roomGroups.clear();
    }
}

std::vector<RoomData> TextureProcessTask::AcceptedSeeds() const {
    std::vector<RoomData> accepted;
    const auto& records = _SrcImageData->metaData.roomDatas;
    accepted.reserve(records.size());
    std::set<int> seen;
    for (const RoomData& r : records) {
        if (r.id < 0 || r.id > kMaxRoomID) {
            engine::Log::Error(Game::Format(
                "TextureProcessTask: picNameID = {0}: area id {1} is outside 0..65534, skipped",
                _PicNameID, r.id));
            continue;
        }
        if (r.notPaintCol != 0) {
            continue;  // never filled, so its seed is never read
        }
        // The upper bounds are exclusive: in a 100x80 picture, px 99 passes and 100 does not. An
        // accepted seed therefore gives a pixel index inside the grid, at most 99 + 79 * 100 =
        // 7999.
        if (r.px < 0 || r.px >= _Width || r.py < 0 || r.py >= _Height) {
            engine::Log::Error(Game::Format(
                "TextureProcessTask: picNameID = {0}: seed ({1}, {2}) of area {3} is outside the "
                "{4}x{5} picture, skipped",
                _PicNameID, r.px, r.py, r.id, _Width, _Height));
            continue;
        }
        // insert reports false for an id already kept, so the first accepted record with an id
        // wins.
        if (!seen.insert(r.id).second) {
            engine::Log::Error(Game::Format(
                "TextureProcessTask: picNameID = {0}: area id {1} is repeated, skipped", _PicNameID,
                r.id));
            continue;
        }
        accepted.push_back(r);
    }
    return accepted;
}

// The order of steps matters: line pixels go into the flags before the finder is handed them, and
// the metadata is copied onto the areas before PartitionRoom compares their colours. CheckStop is
// asked between the steps, so a stop waits for one step at most.
void TextureProcessTask::RunFromConfig() {
    m_PhaseCostTimeDic.clear();
    if (CheckStop()) {
        throw StopRequested{};
    }
    const size_t expected = static_cast<size_t>(_Width) * static_cast<size_t>(_Height);
    // The length has to match exactly. _LineColors is indexed up to the pixel count, and
    // MarkLinePixels walks the whole factor buffer while setting flags allocated for that count.
    if ((m_UseOriginalLineTexColors ? _LineColors.size() : _Line8BitRawDatas.size()) != expected) {
        throw std::runtime_error("line art pixels do not match the picture size");
    }
    // The line factors are the prepared 8-bit line art itself unless the line colours are
    // kept, so that buffer becomes the grid's.
    AllocateGrid(m_UseOriginalLineTexColors);
    if (CheckStop()) {
        throw StopRequested{};
    }

    GridCoreData& grid = *_gridCoreData;
    if (m_UseOriginalLineTexColors) {
        for (int i = 0; i < grid.length; ++i) {
            // Alpha alone serves as line strength; the RGB part is kept for the result.
            grid.lineFactors[i] = _LineColors[i].a;
        }
    } else {
        // _Line8BitRawDatas is spent after this move; later steps have to read the grid's factors.
        grid.lineFactors = std::move(_Line8BitRawDatas);
    }
    _lineLayer = std::make_shared<LineLayer>();
    // _LineFactorDiff is the allowed distance from full strength: 55 gives a threshold of 200, so
    // a factor of 200 is line and 199 is open.
    MarkLinePixels(grid.lineFactors, 255 - _LineFactorDiff);
    if (CheckStop()) {
        throw StopRequested{};
    }

    engine::Log::Info("rooms from find room");
    const std::vector<RoomData> seeds = AcceptedSeeds();
    TextureRoomFinder& finder = *m_finder;
    // The finder is shared by default, so work from an earlier run has to end before its data is
    // cleared.
    finder.WaitForAllFinish();
    finder.ClearAll();
    // The finder receives a bare pointer into roomIDs. That vector must not be resized or freed
    // until the wait below returns.
    finder.StartRun(seeds, _gridFlags, _Width, _Height, this, grid.roomIDs.data());
    finder.WaitForAllFinish();
    if (finder.IsQuit()) {
        throw std::runtime_error("the area finder was shut down");
    }
    const bool finderFailed = finder.HasRunFailed();
    bool idsWritten = false;
    if (!finderFailed && !CheckStop()) {
        // Fills _rooms and tells whether the ids already stand in grid.roomIDs. If not, they are
        // written below from the pixel list of each area.
        idsWritten = finder.GetResult(_rooms);
    }
    // Comes before the two throws that follow, so a failed or stopped run leaves nothing behind in
    // the finder. That is why the failure state was read beforehand.
    finder.ClearAll();
    if (finderFailed) {
        throw std::runtime_error("the area fill failed");
    }
    if (CheckStop()) {
        throw StopRequested{};
    }

    // Where areas met, a pixel's id is that of the last area in id order holding it.
    if (!idsWritten) {
        // A pixel held by areas 4 and 9 is written twice and ends as 9, provided _rooms ascends by
        // id.
        for (const RoomPtr& room : _rooms) {
            const auto id = static_cast<uint16_t>(room->roomID);
            for (int index : room->grids) {
                grid.roomIDs[index] = id;
            }
        }
    }
    if (CheckStop()) {
        throw StopRequested{};
    }

    // Spares a search through the records for each area. The pointers lead into _SrcImageData,
    // which must stay held until the loop below is done.
    std::unordered_map<int, const RoomData*> firstRecord;
    for (const RoomData& r : _SrcImageData->metaData.roomDatas) {
        firstRecord.emplace(r.id, &r);
    }
    for (const RoomPtr& room : _rooms) {
        auto it = firstRecord.find(room->roomID);
        if (it == firstRecord.end()) {
            continue;
        }
        const RoomData& r = *it->second;
        room->isValid = r.valid != 0;
        room->isNotPaintColor = r.notPaintCol != 0;
        // The mask keeps the low 8 bits and does not clamp: 300 becomes 44.
        room->color = Color32{static_cast<uint8_t>(r.R & 0xFF), static_cast<uint8_t>(r.G & 0xFF),
                              static_cast<uint8_t>(r.B & 0xFF), 255};
        // The recorded seed serves as the centre, so CalcCenter is not needed in this mode. At
        // width 10, seed (3, 2) becomes index 23.
        room->centerGrid = r.px + r.py * _Width;
        room->centerGridRadius = r.pr;
    }
    if (CheckStop()) {
        throw StopRequested{};
    }
    _roomGroups = PartitionRoom(_rooms, _ColorDiff, _RoomGroupSortType);
}

// Sweeps the pixels in index order and flood-fills from each one still open, so areas are numbered
// by their lowest pixel index. The explicit stack takes the place of recursion, which a large area
// could drive too deep.
void TextureProcessTask::RunFromImages() {
    const size_t expected = static_cast<size_t>(_Width) * static_cast<size_t>(_Height);
    if (_LineColors.size() != expected || _ColorColors.size() != expected) {
        throw std::runtime_error("image-mode pixels do not match the picture size");
    }
    AllocateGrid(true);
    GridCoreData& grid = *_gridCoreData;
    GridFlags& flags = *_gridFlags;
    for (int i = 0; i < grid.length; ++i) {
        grid.lineFactors[i] = _LineColors[i].a;
    }
    _lineLayer = std::make_shared<LineLayer>();
    MarkLinePixels(grid.lineFactors, 255 - _LineFactorDiff);
    if (CheckStop()) {
        throw StopRequested{};
    }

    std::vector<int> stack;
    int nextID = 0;
    bool reportedOverflow = false;
    for (int s = 0; s < grid.length; ++s) {
        // Set either because the pixel is line or because an earlier region claimed it.
        if (flags.IsSet(s)) {
            continue;
        }
        auto room = std::make_shared<Room>();
        room->Add(s);
        room->bounds = RoomBounds(s, _Width);
        // Flagged before its neighbours are tried; otherwise the fill would come back and add the
        // starting pixel twice.
        flags.Set(s);
        stack.assign(1, s);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int x = p % _Width;
            const int y = p / _Width;
            auto visit = [&](int nx, int ny) {
                const int n = nx + ny * _Width;
                // The claim tests and sets the flag together, so a pixel reached from several
                // neighbours is added and stacked only once.
                if (flags.TryClaim(n)) {
                    room->Add(n);
                    room->bounds.EncapsulateXY(nx, ny);
                    stack.push_back(n);
                }
            };
            // The edge tests keep the fill from wrapping between rows: at width 10, stepping left
            // from (0, 2) would give index 19, which is (9, 1). Diagonals are not visited, so
            // regions touching only at a corner stay separate.
            if (x > 0) {
                visit(x - 1, y);
            }
            if (y > 0) {
                visit(x, y - 1);
            }
            if (y + 1 < _Height) {
                visit(x, y + 1);
            }
            if (x + 1 < _Width) {
                visit(x + 1, y);
            }
        }
        // Tested after the fill, when the region's pixels are already flagged. Skipping earlier
        // would let its next pixel start the same region again. Ids 0 to 65534 are given out, so
        // the 65536th region is the first one dropped.
        if (nextID > kMaxRoomID) {
            // The grid stores ids in 16 bits; further regions stay without an area.
            if (!reportedOverflow) {
                engine::Log::Error("TextureProcessTask: more than 65535 regions, the rest skipped");
                reportedOverflow = true;
            }
            continue;
        }
        room->roomID = nextID++;
        room->CalcRoomColorAndValid(grid, _ColorColors, 0);
        _rooms.push_back(std::move(room));
        if (CheckStop()) {
            throw StopRequested{};
        }
    }

    // CalcCenter is given the grid, so the ids of all areas are in place before the first centre
    // is computed.
    for (const RoomPtr& room : _rooms) {
        for (int index : room->grids) {
            grid.roomIDs[index] = static_cast<uint16_t>(room->roomID);
        }
    }
    for (const RoomPtr& room : _rooms) {
        room->CalcCenter(grid);
        if (CheckStop()) {
            throw StopRequested{};
        }
    }
    _roomGroups = PartitionRoom(_rooms, _ColorDiff, _RoomGroupSortType);
}

// Greedy grouping: the highest remaining paintable area starts a group and takes every other one
// whose colour matches its own. Likeness is not chained: if area 2 matches 3 and area 1 matches
// only 2, then 3 takes 2, and 1 starts a group alone. Areas that cannot be painted end up in no
// group.
std::vector<RoomGroupPtr> TextureProcessTask::PartitionRoom(const std::vector<RoomPtr>& rooms,
                                                            int colorDiff,
                                                            RoomGroupSortType sortType) {
    // A copy of the list, since it is consumed below; the areas themselves are shared with the
    // caller.
    std::vector<RoomPtr> working = rooms;
    std::vector<RoomGroupPtr> groups;
    while (!working.empty()) {
        RoomPtr start = working.back();
        working.pop_back();
        if (!start->CanPaint()) {
            continue;
        }
        auto group = std::make_shared<RoomGroup>();
        group->color = start->color;
        group->Add(start);
        // Walk the rest from the highest id down; every test compares with the starter.
        for (size_t i = working.size(); i-- > 0;) {
            const RoomPtr& candidate = working[i];
            if (candidate->CanPaint() &&
                PaintColorUtil::IsSameRGB(candidate->color, start->color, colorDiff)) {
                group->Add(candidate);
                // Erasing shifts only the entries above i, which were already tested, so the
                // downward walk misses none.
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        groups.push_back(std::move(group));
    }

    // A stable sort: groups with equal keys keep their creation order (highest starting id
    // first), so the numbering is deterministic.
    switch (sortType) {
        case RoomGroupSortType::LargestAreaFirst:
            std::stable_sort(groups.begin(), groups.end(),
                             [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
                                 return a->CalcTotalGridCount() > b->CalcTotalGridCount();
                             });
            break;
        case RoomGroupSortType::FewestAreasFirst:
            std::stable_sort(groups.begin(), groups.end(),
                             [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
                                 return a->rooms.size() < b->rooms.size();
                             });
            break;
        case RoomGroupSortType::MostAreasFirst:
        default:
            std::stable_sort(groups.begin(), groups.end(),
                             [](const RoomGroupPtr& a, const RoomGroupPtr& b) {
                                 return a->rooms.size() > b->rooms.size();
                             });
            break;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        // Numbers start at 1 in sorted order. UpdateRoomsData runs after the number is set, so it
        // works with the final one.
        groups[i]->groupID = static_cast<int>(i) + 1;
        groups[i]->UpdateRoomsData();
    }
    return groups;
}

std::shared_ptr<PaintTextureData> TextureProcessTask::GetResult() {
    if (__IsForcsStop() || IsFailed() || m_resultTaken || !IsCompleted() || !_gridCoreData) {
        return nullptr;
    }
    // Set before the textures are moved out; a second call would otherwise return data without
    // them.
    m_resultTaken = true;
    auto data = std::make_shared<PaintTextureData>();
    data->picNameID = _PicNameID;
    data->width = _Width;
    data->height = _Height;
    data->gridData = _gridCoreData;
    data->lineLayer = _lineLayer;
    data->roomGroups = _roomGroups;
    data->rooms = _rooms;
    data->colorDiff = _ColorDiff;
    data->lineFactorDiff = _LineFactorDiff;
    data->useOriginalLineTexColors = m_UseOriginalLineTexColors;
    data->useOriginalPicColors = m_UseOriginalPicColors;
    if (m_UseConfig) {
        // Moving hands the texture over to the result: the task's pointer becomes null and Dispose
        // leaves the texture alone.
        data->lineTexture = std::move(_LineTex);
        // Unless the line colours are kept, the texture counts as new whatever the preparer
        // reported.
        data->isNewLineTex = m_UseOriginalLineTexColors ? m_IsNewLineTex : true;
        if (m_UseOriginalLineTexColors) {
            data->lineTextureColors = _LineColors;
        }
        // With the switch off, a colour texture that did arrive stays with the task and is
        // released in Dispose.
        if (m_UseOriginalPicColors) {
            data->originalColorTex = std::move(_OriginalColorTex);
        }
    } else {
        // The image mode shows the borrowed line image as it is.
        data->lineTexture = std::move(_SrcLineTex);
        data->isNewLineTex = false;
        data->lineTextureColors = _LineColors;
    }
    // Called last, once the fields above are filled in.
    data->ProcessData();
    return data;
}

}  // namespace Tintwork
