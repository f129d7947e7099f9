#pragma once
// What the cover, theme and pack proxies ask of the picture catalogue. The catalogue implements
// it; the data manager hands it to those proxies.
#include "data/config/ConfigRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace Tintwork::FD {

class IPicCatalogue {
public:
    virtual ~IPicCatalogue() = default;
    // The catalogue picture of that id, event pictures included; none when it has none.
    virtual std::shared_ptr<PictureData> GetPicData(const std::string& picNameID) const = 0;
    // The number of catalogue pictures, with or without the event pictures.
    virtual int GetTotalPicCount(bool includeEventPic) const = 0;
    // The catalogue's list of a class, theme or pack name; empty when it has none.
    virtual std::vector<std::shared_ptr<PictureData>> GetPicDatas(
        const std::string& className) const = 0;
    // Whether the picture's cell shows the new tag.
    virtual bool IsPictureHasNewFlag(const PictureData& picture) const = 0;
};

}  // namespace Tintwork::FD
