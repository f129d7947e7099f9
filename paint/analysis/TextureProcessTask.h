#pragma once
// Turns one parsed picture data file into the analysed picture (PaintTextureData).
//
// Start (main thread) asks the preparer for the line art, then queues the task on its runner.
// Run (runner's worker) builds the grid of line factors, lets the area finder fill every area
// from its seed, applies the per-area metadata, groups areas of like colour and numbers the
// groups. The owner's onComplete (main thread) calls GetResult and Dispose.
//
// Bad outside input never reaches a pixel write: seeds outside the picture, ids outside
// 0..65534 and repeated ids are skipped with an error line. A failure anywhere (no line art,
// a finder failure, out of memory) completes the task with IsFailed() and no result.
//
// The image mode derives areas and colours from a line image and a colour image alone.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseTaskManager.h"
#include "GridCoreData.h"
#include "PaintSetting.h"
#include "PaintTextureData.h"
#include "Room.h"
#include "Task.h"
#include "TextureProcessPreparer.h"
#include "paint/file/ImageData.h"

namespace Tintwork {

class TextureRoomFinder;

class TextureProcessTask final : public Task,
                                 public std::enable_shared_from_this<TextureProcessTask> {
public:
    enum class PhaseType {
        InitFlags = 0,
        GridsAndLine = 1,
        Room = 2,
        RoomCenter = 3,
        RoomData = 4,
        RoomGroup = 5,
        Finish = 6
    };

    // Input of the image mode: both images' RGBA pixels at one size, bottom row first.
    struct ImageModeInput {
        int width = 0;
        int height = 0;
        std::vector<Color32> colorColors;
        std::vector<Color32> lineColors;
        std::shared_ptr<IPaintTexture> lineTexture;  // borrowed, shown by the result
    };

    // Metadata mode.
    TextureProcessTask(std::shared_ptr<const ImageData> imageData, std::string picNameID,
                       RoomGroupSortType roomGroupSortType);
    // Image mode.
    TextureProcessTask(ImageModeInput input, int colorDiff, int lineFactorDiff);
    ~TextureProcessTask() override;

    // The texture step every metadata-mode task uses unless given its own; set by the texture
    // layer at start-up (main thread).
    static void SetDefaultPreparer(ITextureProcessPreparer* preparer);
    // The one set, or none.
    static ITextureProcessPreparer* DefaultPreparer();

    // Dependencies; by default PaintTaskManager::Instance(), TextureRoomFinder::Instance() and
    // the default preparer.
    void SetRunner(BaseTaskManager* runner) { m_runner = runner; }
    void SetPreparer(ITextureProcessPreparer* preparer) { m_preparer = preparer; }
    void SetRoomFinder(TextureRoomFinder* finder) { m_finder = finder; }
    void SetRoomGroupCountLimit(int limitCount) { _RoomGroupCountLimit = limitCount; }

    // Hands the task the texture step's result without queueing it, for tools and benchmarks
    // that call Run on a thread of their own (then OnFinish, GetResult and Dispose).
    void SetPreparedInput(LineArtPreparation prepared);

    void Start() override;
    void Run() override;
    void OnFinish(float costTime) override;
    void Dispose() override;
    void ForceStop() override;

    // The analysed picture, once; null when force-stopped, failed or already taken.
    std::shared_ptr<PaintTextureData> GetResult();

    // Groups rooms (ascending by id) of like colour, sorts and numbers the groups.
    static std::vector<RoomGroupPtr> PartitionRoom(const std::vector<RoomPtr>& rooms, int colorDiff,
                                                   RoomGroupSortType sortType);

private:
    void StartWithPreparation(LineArtPreparation prepared);
    void QueueOrFail();
    void CompleteWithFailure(const std::string& message);
    // The grid and its flags; the line factors are zeroed only when asked (else the caller
    // fills them).
    void AllocateGrid(bool zeroLineFactors);
    // Adds the pixels whose line factor reaches the threshold to the line layer and the flags.
    void MarkLinePixels(const std::vector<uint8_t>& lineFactors, int lineThreshold);
    bool CheckStop() const { return ForceStopRequested(); }
    std::vector<RoomData> AcceptedSeeds() const;
    void RunFromConfig();
    void RunFromImages();
    void ReleaseTextures();

    std::shared_ptr<GridCoreData> _gridCoreData;
    std::shared_ptr<GridCoreData> m_placeholderGrid;
    std::shared_ptr<GridFlags> _gridFlags;
    std::shared_ptr<LineLayer> _lineLayer;
    std::vector<RoomGroupPtr> _roomGroups;
    std::vector<RoomPtr> _rooms;

    std::shared_ptr<const ImageData> _SrcImageData;
    std::string _PicNameID;
    std::shared_ptr<IPaintTexture> _SrcLineTex;  // image mode: the borrowed line texture
    std::shared_ptr<IPaintTexture> _LineTex;     // metadata mode: the texture the result shows
    bool m_IsNewLineTex = false;
    std::shared_ptr<IPaintTexture> _OriginalColorTex;

    int _ColorDiff = 0;
    int _LineFactorDiff = 0;
    int _RoomGroupCountLimit = -1;
    bool m_UseOriginalLineTexColors = false;
    bool m_UseOriginalPicColors = false;
    std::vector<Color32> _ColorColors;
    std::vector<Color32> _LineColors;
    std::vector<uint8_t> _Line8BitRawDatas;
    int _Width = 0;
    int _Height = 0;
    RoomGroupSortType _RoomGroupSortType = RoomGroupSortType::MostAreasFirst;
    bool m_UseConfig = true;
    std::map<PhaseType, float> m_PhaseCostTimeDic;

    BaseTaskManager* m_runner = nullptr;
    ITextureProcessPreparer* m_preparer = nullptr;
    TextureRoomFinder* m_finder = nullptr;
    bool m_started = false;
    bool m_resultTaken = false;
};

}  // namespace Tintwork
