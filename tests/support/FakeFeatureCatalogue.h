/*
 * Keeps pictures in a vector in the order they were added and answers the catalogue interface by
 * scanning it. Tests fill it through Add and set the finished and owned ids directly in the public
 * fields; the queries read those fields afresh on each call.
 */
#pragma once
// A picture catalogue and player picture list in memory, for the feature list's tests.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/proxies/FeaturePictureCatalogue.h"

namespace dynamic_test {

using Tintwork::FeatureType;
using Tintwork::PictureData;
using PicturePtr = std::shared_ptr<PictureData>;

class FakeCatalogue : public Tintwork::FD::IFeaturePictureCatalogue {
public:
    // The returned pointer shares the stored picture, so changes a test makes through it show up
    // in later queries.
    PicturePtr Add(const std::string& id, const std::string& cls, int rooms,
                   std::vector<FeatureType> marks = {}) {
        auto pic = std::make_shared<PictureData>();
        pic->nameID = id;
        pic->className = cls;
        pic->c_room_number = rooms;
        pic->feature = std::move(marks);
        order.push_back(pic);
        return pic;
    }
    std::vector<PicturePtr> GetPicDatas(const std::string& className) override {
        std::vector<PicturePtr> out;
        // "Features" selects by marks, not by class: a marked picture of class "Animals" is listed
        // under both names.
        for (auto& p : order)
            if (className == "Features" ? !p->feature.empty() : p->className == className)
                out.push_back(p);
        return out;
    }
    PicturePtr GetPicData(const std::string& id) override {
        for (auto& p : order)
            if (p->nameID == id)
                return p;
        return nullptr;
    }
    // "Features" has no special meaning here; only the picture's own class counts.
    std::vector<PicturePtr> GetUnFinishedPicDatas(const std::string& className) override {
        std::vector<PicturePtr> out;
        for (auto& p : order)
            if (p->className == className && !finished.count(p->nameID))
                out.push_back(p);
        return out;
    }
    // Looks only at the finished set, so an id that was never added can still count as finished.
    bool IsPictureHasFinished(const std::string& id) override { return finished.count(id) > 0; }
    std::vector<std::string> GetMyPictureIds() override { return mine; }
    // Just notes the last status given for each class; the queries ignore it.
    void SetPicClassLoadStatus(bool loaded, const std::string& cls) override {
        loadedClasses[cls] = loaded;
    }

    std::vector<PicturePtr> order;
    std::set<std::string> finished;
    std::vector<std::string> mine;
    std::map<std::string, bool> loadedClasses;
};

}  // namespace dynamic_test
