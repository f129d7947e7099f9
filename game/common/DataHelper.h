#pragma once
// The facade through which the interface, the game flow and the painting view reach the data
// layer. Each operation checks that the owning manager exists (without creating it), makes one
// call on the proper proxy, and otherwise answers a fixed neutral value, so callers can ask
// before start-up has loaded the data or after the managers are gone. Main thread only.

#include <memory>
#include <string>

#include "data/config/ConfigRecords.h"

namespace Tintwork {

class DataHelper {
public:
    // Player data: -1 without a data manager.
    static int GetAwardHintCount();
    static int GetPopVideoCount();
    static bool IsPictureHasPainted(const std::string& picNameID);
    static bool IsPictureHasFinished(const std::string& picNameID);
    // False for an empty name.
    static bool player_IsChristmasCollectionsHasGet(const std::string& collectionName);

    // Content: none without the manager or its catalogue.
    static std::shared_ptr<PictureData> GetPicData(const std::string& picNameID);
    static std::shared_ptr<DailyConfig> GetDailyData(const std::string& picNameID);
    // Any picture's common record: catalogue, else daily, else seasonal event; none otherwise.
    static std::shared_ptr<IPicData> GetGenericPicData(const std::string& picNameID);
};

class DynamicDataHelper {
public:
    // The first event day listing the picture, or none (also without the dynamic manager).
    static const ChristmasConfig* GetChristmasConfig_FromPic(const std::string& picNameID);
    static std::shared_ptr<ChristmasPicConfig> GetChristmasPic(const std::string& picNameID);
};

}  // namespace Tintwork
