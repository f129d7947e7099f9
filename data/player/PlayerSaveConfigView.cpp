/*
 * Collects the picture ids of both configuration tables into one set, skipping null entries and
 * merging an id that both list, and reads the id and class of a single picture.
 */
#include "PlayerSaveConfigView.h"

#include "data/config/ConfigRecords.h"

namespace Tintwork::FD {

std::unordered_set<std::string> ConfiguredPictureIds(const TotalConfigData& config) {
    std::unordered_set<std::string> ids;
    for (const auto& picture : config.picDatas) {
        if (picture) {
            ids.insert(picture->nameID);
        }
    }
    for (const auto& daily : config.dailyDatas) {
        if (daily) {
            ids.insert(daily->picNameID);
        }
    }
    return ids;
}

std::string PictureIdOf(const PictureData& picture) {
    return picture.nameID;
}

std::string PictureClassOf(const PictureData& picture) {
    return picture.className;
}

}  // namespace Tintwork::FD
