#pragma once
// The picture catalogue: turns the configuration's picture table into what the gallery shows.
// It holds every picture released now (by date window or by the player's active days) or
// already painted, the event pictures of class "Special" apart from every list, the classes in
// the configured order with one ordered list per class name, a new-flag state per picture
// ("_pic_meta_state") and the pictures unlocked with pencils with their unlock day
// ("picBoughtKey").
//
// The catalogue is built once by Load from the tables in use and then only re-sorted, flagged
// and unlocked. Pictures and classes handed out are the live records; the list getters make a
// new list at each call. Main thread only.
//
// Sorting is a strict weak ordering: new today first, then on sale today, then the later unlock
// date, then the higher order, and finally the name id, so equal pictures keep one order.
#include "data/config/ConfigRecords.h"
#include "DataProxy.h"
#include "data/config/DateTime.h"
#include "PicCollectionSource.h"
#include "data/player/SpeGlDataProxy.h"
#include "game/common/HubEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tintwork {
struct PaintInitFinishArgs;
struct CreateSalePicArgs;
}  // namespace Tintwork

namespace Tintwork::FD {

class GlobalDataProxy;
class PlayerDataProxy;

// Where the catalogue reads what it is built from. A source left empty gives the neutral
// answer its comment names.
struct PicDataSources {
    // The configuration tables in use; none gives an empty catalogue.
    std::function<const TotalConfigData*()> config;
    // Today at 00:00 (the configuration's current date); the device's local date without.
    std::function<DateTime()> today;
    // The player's active-day count; the stored counter without.
    std::function<int32_t()> activeDayCount;
    // The setting with id 1 gives the class order; no classes without.
    const GlobalDataProxy* globals = nullptr;
    // Painted and finished pictures, play-day dates, the sale of the day, the hide setting;
    // without it nothing is painted, finished or on sale.
    PlayerDataProxy* player = nullptr;
    // What the wallet holds decides which stored unlock records count; nothing without.
    const SpeGlDataProxy* wallet = nullptr;
    IThemePicSource* themes = nullptr;
    IPackPicSource* packs = nullptr;
    // The picture a deep link opened, moved to the head of "New Arrivals"; none without.
    std::function<std::optional<std::string>()> deepLinkPic;
};

class PicDataProxy : public DataProxy, public ITokenUnlockCatalogue {
public:
    using PicList = std::vector<std::shared_ptr<PictureData>>;

    struct PicMetaState {
        std::string picNameID;
        int32_t newFlagCode = 0;
    };
    struct PicBoughtInfo {
        std::string picNameId;
        int64_t picBoughtDate = 0;  // ticks of the unlock day; 0 when not recorded
    };

    static constexpr const char* PICBOUGHTKEY = "picBoughtKey";
    static constexpr const char* kPicMetaStateKey = "_pic_meta_state";
    static constexpr const char* NewArrivalsClassName = "New Arrivals";
    static constexpr const char* kSpecialClassName = "Special";
    static constexpr const char* kFeaturesClassName = "Features";
    static constexpr const char* kOthersClassName = "Others";
    static constexpr const char* kThemeClassName = "Theme";
    static constexpr const char* kPacksClassName = "Packs";
    static constexpr const char* kAllClassName = "All";
    static constexpr int32_t kNewFlagCode_None = 0;
    static constexpr int32_t kNewFlagCode_HasNewFlag = 1;
    static constexpr int32_t kNewFlagCode_HasClearNewFlag = 2;

    explicit PicDataProxy(PicDataSources sources = {});
    ~PicDataProxy() override;

    void SetSources(PicDataSources sources) { m_sources = std::move(sources); }

    // Subscribes to the painting start and the sale of the day until the proxy is destroyed,
    // and answers PictureData's bought check from the unlock records.
    void Init();
    // Builds the catalogue (finishes inside the call) and sets the done flag.
    void Load() override;

    // ---- queries ---------------------------------------------------------------------------
    // From the catalogue, else from the event pictures; none for an empty id or no match.
    std::shared_ptr<PictureData> GetPicData(const std::string& picNameID) const;
    // The class's pictures as the gallery lists them: with "hide coloured pictures" on, the
    // unfinished ones (all of them when none is unfinished); never filtered for "Features".
    PicList GetPicDatas(const std::string& picClassName) const;
    PicList GetUnFinishedPicDatas(const std::string& picClassName) const;
    std::vector<PictureClass>& GetAllPicClass() { return m_PicClassList; }
    PictureClass* GetPicClass(const std::string& name);
    PictureClass* GetPicClass(int index);
    // Nothing for none; raises the class-loaded event when the class exists.
    void SetPicClassLoadStatus(bool isLoaded, const std::optional<std::string>& picClassName);
    int GetPicClassConfigIndex(const std::string& picClassName) const;
    bool IsInConfig(const std::string& classType) const;
    int GetTotalPicCount(bool includeEventPic) const;
    bool IsPicHasNewFlag(const std::string& picNameID) const;
    // The state of a picture's new flag; none when it has none.
    const PicMetaState* GetPicMetaState(const std::string& picNameID) const;
    // Catalogue pictures that can still be unlocked with pencils, in catalogue order.
    PicList GetPicsNeedPayWithToken() const;

    // ---- unlocks ---------------------------------------------------------------------------
    bool IsBoughtPicByPicName(const std::string& picName) const;
    // Records the pictures of newly unlocked content with today's date and stores the records.
    // false, recording nothing, when the content is already unlocked, has no pictures, or the
    // records could not be stored: the wallet then charges nothing.
    bool AddBoughtPics(ProductType product, int id, const std::string& nameId) override;
    const std::vector<PicBoughtInfo>& GetBoughtPics() const { return m_BoughtPics; }

    // ---- new flags -------------------------------------------------------------------------
    void TryAddNewFlag(const std::string& id);
    void TryClearNewFlag(const std::string& id);
    // Stores every new-flag state (when there is one); the store is not flushed.
    void WriteToFile();

    // ---- event pictures --------------------------------------------------------------------
    void AddEventPicToAll(const std::string& picNameID, bool doSort);
    std::optional<std::string> _GetPicNameById(int32_t id) const;

    // ---- event handlers --------------------------------------------------------------------
    void OnPaintInitFinish(const PaintInitFinishArgs& args);
    void OnCreateSalePic(const CreateSalePicArgs& args);

    // Ticks (100 ns since 0001-01-01 00:00) of a date-time and back; none for ticks outside
    // the years 1..9999.
    static int64_t ToTicks(const DateTime& time);
    static std::optional<DateTime> FromTicks(int64_t ticks);

private:
    // An insertion-ordered map of pictures by name id.
    struct PicDic {
        PicList items;
        std::unordered_map<std::string, size_t> index;
        bool Contains(const std::string& id) const { return index.count(id) != 0; }
        std::shared_ptr<PictureData> Find(const std::string& id) const;
        bool Add(const std::shared_ptr<PictureData>& pic);
        void Clear();
    };

    void Clear();
    DateTime Today() const;
    int32_t ActiveDayCount() const;
    const TotalConfigData* Config() const;

    void _LoadConfigPicClass();
    void LoadPics();
    void LoadBoughtRecords();
    void _DealPicType(const std::shared_ptr<PictureData>& pic, const DateTime& today);
    void _AddPicToClassMap(const std::string& className, const std::shared_ptr<PictureData>& pic);
    void LoadThemeAndPackLists();
    void _DealPicSortInClass();
    void DealDeepLinkPic();
    void LoadPicClasses();
    void AddPicClassType(const std::string& name);
    void LoadPicMetaStates();
    PicList __GetPicDatas(const std::string& name) const;
    bool _BoughtPics_Add(const PicBoughtInfo& info);
    bool IsPictureHasFinished(const std::string& picNameID) const;
    void WriteBoughtPics() const;

    // Fields in declared order.
    std::vector<PictureClass> m_PicClassList;
    std::unordered_map<std::string, PicList> m_PicClassMap;
    PicDic m_AllPicDataDic;
    PicDic m_EventPicDataDic;
    std::vector<PicMetaState> m_PicStateDic;  // insertion order, indexed below
    std::unordered_map<std::string, size_t> m_PicStateIndex;
    std::vector<PicBoughtInfo> m_BoughtPics;
    std::unordered_map<std::string, size_t> m_BoughtIndex;
    std::vector<std::string> m_configPicClass;

    PicDataSources m_sources;
    bool m_installedBoughtCheck = false;
};

}  // namespace Tintwork::FD
