#pragma once
// What the feature list needs of the picture catalogue and the player save. The catalogue owns
// the picture records; the feature list writes its marks into them.
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"

namespace Tintwork::FD {

class IFeaturePictureCatalogue {
public:
    virtual ~IFeaturePictureCatalogue() = default;
    // The pictures the catalogue lists under a class name ("Features" for every marked one).
    virtual std::vector<std::shared_ptr<PictureData>> GetPicDatas(const std::string& className) = 0;
    virtual std::shared_ptr<PictureData> GetPicData(const std::string& picNameID) = 0;
    // The pictures of a class that the player has not finished.
    virtual std::vector<std::shared_ptr<PictureData>> GetUnFinishedPicDatas(
        const std::string& className) = 0;
    virtual bool IsPictureHasFinished(const std::string& picNameID) = 0;
    // The picture ids of the player's own picture list.
    virtual std::vector<std::string> GetMyPictureIds() = 0;
    virtual void SetPicClassLoadStatus(bool isLoaded, const std::string& className) = 0;
};

}  // namespace Tintwork::FD
