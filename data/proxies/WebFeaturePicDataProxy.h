#pragma once
// WebFeaturePicDataProxy: the downloaded list of feature pictures and the gallery's row of
// feature pictures built from it.
//
// The row draws from three marks on the catalogue's picture records: the configuration's
// feature marks, "hot" for every picture the downloaded list names, and "like" for a
// recommendation computed from the area counts of the pictures the player has finished. Groups
// of up to six pictures (two per mark) rotate through the pictures of each mark. The list has
// no manifest entry: it is downloaded whenever both manifest records exist and is not
// digest-checked. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/dynamic/DynamicDataProxy.h"
#include "FeaturePictureCatalogue.h"

namespace Tintwork::FD {

struct EnteredPictureClass {
    int32_t enterCount = 0;
};

class WebFeaturePicDataProxy : public DynamicDataProxy<std::vector<std::string>> {
public:
    using PicturePtr = std::shared_ptr<PictureData>;
    using PictureList = std::vector<PicturePtr>;

    static inline const std::string PictureTypeName = "Features";
    static constexpr int32_t PicCountOfSingleFeatureType = 2;
    static constexpr int32_t kMaxWindow = 4999;

    explicit WebFeaturePicDataProxy(IFeaturePictureCatalogue* catalogue = nullptr)
        : m_Catalogue(catalogue) {}
    void SetCatalogue(IFeaturePictureCatalogue* catalogue) { m_Catalogue = catalogue; }

    const PictureList& GetCurGroupPicDatas() const { return m_CurDisplayPics; }
    const PictureList& GetNextGroupPicDatas();
    void TrimPictures(bool isHide);
    void AddFeatureToPicture(const std::vector<std::string>& pics, FeatureType type);
    void AddPicture(const std::string& picName);
    void RecordEnteredPictureClass(const PictureData* pic);
    void RecordEnteredPictureClass(const std::string& picClassName);
    void RecordFinishedPicture(const PicturePtr& pic);
    void RemoveFinishedPicture(const std::string& picName);
    void CalculateMayLikePicture();

    const PictureList& allPics() const { return m_AllPics; }
    const PictureList& mayLikePics() const { return m_MayLikePics; }
    const std::map<std::string, PicturePtr>& finishedPics() const { return m_FinishedPics; }
    int32_t EnterCount(const std::string& className) const;
    // Makes the shuffles repeatable.
    void SetRandomSeed(uint32_t seed) { m_Random.seed(seed); }

protected:
    Net::NetUrl GetDataUrl() const override;
    std::string GetDataName() const override { return m_DataName; }
    bool CheckNeedUpdate(const Game::ConfigMD5Info&, const Game::ConfigMD5Info&) const override {
        return true;
    }
    bool VerifyMD5(const Game::ConfigMD5Info*, const Game::ConfigMD5Info&,
                   std::span<const uint8_t>) const override {
        return true;
    }
    void UpdateMD5(Game::ConfigMD5Info&, const Game::ConfigMD5Info&) override {}
    std::optional<std::vector<std::string>> ParseData(
        std::span<const uint8_t> bytes) const override;
    void OnDone(std::optional<std::vector<std::string>>& data) override;
    std::string ClassName() const override { return "WebFeaturePicDataProxy"; }

private:
    void __InitPictures();
    void __InitFinishedPictures();
    void __AddFeatureToPicture(const std::string& picName, FeatureType type);
    void __AddFeatureToPicture(const std::vector<std::string>& pics, FeatureType type);
    void __RemoveFeatureInPicture(const std::string& picName, FeatureType type);
    void __AddPicture(const PicturePtr& picture);
    void __TrimUnFinishedPicture();
    void __TrimPicture();
    void __UnOrderPictures();
    PicturePtr __GetSinglePicture(FeatureType type);
    void __AddPictureToCurGroup(FeatureType type);
    void __ChangeNextGroupPicture();
    PictureList __CalculateMayLikePicture(int64_t average, int64_t sd);
    PicturePtr FindInAll(const std::string& picName) const;

    const std::string m_DataName = "FeaturePicture";
    IFeaturePictureCatalogue* m_Catalogue = nullptr;

    PictureList m_CurDisplayPics;
    PictureList m_AllPics;
    PictureList m_AllUnFinishedPics;
    PictureList* m_CurPics = nullptr;
    std::vector<std::string> m_EnteredOrder;  // classes in the order first entered
    std::map<std::string, EnteredPictureClass> m_EnteredPictureClasses;
    std::map<std::string, PicturePtr> m_FinishedPics;
    PictureList m_MayLikePics;
    int32_t _baseCalCount = 5;
    std::mt19937 m_Random{std::random_device{}()};
};

}  // namespace Tintwork::FD
