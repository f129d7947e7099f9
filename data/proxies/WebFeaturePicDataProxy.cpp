/*
 * Turns a list of picture ids into a shuffled, rotating row of pictures to offer the player.
 * OnDone drives the refresh: it rebuilds the full list and the finished set from the catalogue,
 * recomputes the recommendations, adds the hot marks and then has TrimPictures shuffle and choose
 * the list to draw from. m_CurPics points at either the full list or its unfinished subset, and
 * the group methods rotate that list in place, so pictures already drawn go to the back. The
 * Record methods feed the size statistics and class order that CalculateMayLikePicture reads.
 */
#include "WebFeaturePicDataProxy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/dynamic/DynamicDataParser.h"
#include "data/net/NetUrlDefine.h"

namespace Tintwork::FD {

namespace {
bool HasType(const PictureData& pic, FeatureType type) {
    return std::find(pic.feature.begin(), pic.feature.end(), type) != pic.feature.end();
}
// Compares addresses, so it finds the same record, not another one with an equal name.
bool Contains(const WebFeaturePicDataProxy::PictureList& list, const PictureData* pic) {
    return std::any_of(list.begin(), list.end(), [pic](const auto& p) { return p.get() == pic; });
}
}  // namespace

Net::NetUrl WebFeaturePicDataProxy::GetDataUrl() const {
    return Net::NetUrlDefine::GetWebFeaturePicDataUrl();
}

std::optional<std::vector<std::string>> WebFeaturePicDataProxy::ParseData(
    std::span<const uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    return DynamicDataParser::ParseWebFeaturePictureConfig(bytes);
}

void WebFeaturePicDataProxy::OnDone(std::optional<std::vector<std::string>>& data) {
    // The rebuild comes first because it clears m_AllPics; pictures added by the hot marks before
    // it would be lost.
    __InitPictures();
    // Without data the hot marks are skipped, but the row is still built from the catalogue and
    // the class is still reported as loaded.
    if (data) {
        __AddFeatureToPicture(*data, FeatureType::hot);
    }
    TrimPictures(true);
    if (m_Catalogue != nullptr) {
        m_Catalogue->SetPicClassLoadStatus(true, PictureTypeName);
    }
}

WebFeaturePicDataProxy::PicturePtr WebFeaturePicDataProxy::FindInAll(
    const std::string& picName) const {
    for (const auto& pic : m_AllPics) {
        if (pic->nameID == picName) {
            return pic;
        }
    }
    return nullptr;
}

int32_t WebFeaturePicDataProxy::EnterCount(const std::string& className) const {
    const auto it = m_EnteredPictureClasses.find(className);
    return it == m_EnteredPictureClasses.end() ? 0 : it->second.enterCount;
}

void WebFeaturePicDataProxy::__InitPictures() {
    // The list holds shared pointers, so clearing it does not take the marks off the records
    // themselves. Adding a mark therefore checks for it first.
    m_AllPics.clear();
    if (m_Catalogue != nullptr) {
        for (auto& pic : m_Catalogue->GetPicDatas(PictureTypeName)) {
            if (pic) {
                m_AllPics.push_back(pic);
            }
        }
    }
    // The finished set has to be filled before the calculation, which takes its average and spread
    // from it.
    __InitFinishedPictures();
    CalculateMayLikePicture();
}

void WebFeaturePicDataProxy::__InitFinishedPictures() {
    m_FinishedPics.clear();
    if (m_Catalogue == nullptr) {
        return;
    }
    for (const auto& id : m_Catalogue->GetMyPictureIds()) {
        if (auto pic = m_Catalogue->GetPicData(id)) {
            RecordEnteredPictureClass(pic.get());
            RecordFinishedPicture(pic);
        }
    }
}

void WebFeaturePicDataProxy::AddFeatureToPicture(const std::vector<std::string>& pics,
                                                 FeatureType type) {
    __AddFeatureToPicture(pics, type);
}

void WebFeaturePicDataProxy::__AddFeatureToPicture(const std::vector<std::string>& pics,
                                                   FeatureType type) {
    for (const auto& id : pics) {
        __AddFeatureToPicture(id, type);
    }
}

// A picture already in the list only gains the mark. One known to the catalogue alone is marked
// and appended, and an id unknown to both is ignored. While m_CurPics is the unfinished subset, an
// appended picture can be drawn only after the next TrimPictures.
void WebFeaturePicDataProxy::__AddFeatureToPicture(const std::string& picName, FeatureType type) {
    if (picName.empty()) {
        return;
    }
    if (auto pic = FindInAll(picName)) {
        if (!HasType(*pic, type)) {
            pic->feature.push_back(type);
        }
        return;
    }
    if (m_Catalogue == nullptr) {
        return;
    }
    if (auto pic = m_Catalogue->GetPicData(picName)) {
        if (!HasType(*pic, type)) {
            pic->feature.push_back(type);
        }
        m_AllPics.push_back(pic);
    }
}

void WebFeaturePicDataProxy::__RemoveFeatureInPicture(const std::string& picName,
                                                      FeatureType type) {
    if (picName.empty()) {
        return;
    }
    auto pic = FindInAll(picName);
    if (!pic) {
        return;
    }
    const auto it = std::find(pic->feature.begin(), pic->feature.end(), type);
    if (it != pic->feature.end()) {
        pic->feature.erase(it);
    }
    // A picture with no marks left can never be drawn by mark, so it leaves the list. The search
    // cannot miss, because pic was just found in this same list.
    if (pic->feature.empty()) {
        m_AllPics.erase(std::find(m_AllPics.begin(), m_AllPics.end(), pic));
    }
}

void WebFeaturePicDataProxy::AddPicture(const std::string& picName) {
    if (m_Catalogue == nullptr) {
        return;
    }
    if (auto pic = m_Catalogue->GetPicData(picName)) {
        __AddPicture(pic);
    }
}

// Keeps two rules of m_AllPics: a picture added here has at least one mark, and no name is added
// twice.
void WebFeaturePicDataProxy::__AddPicture(const PicturePtr& picture) {
    if (picture && !picture->feature.empty() && !FindInAll(picture->nameID)) {
        m_AllPics.push_back(picture);
    }
}

void WebFeaturePicDataProxy::TrimPictures(bool isHide) {
    if (!IsDone()) {
        return;
    }
    // Shuffling comes before filtering, so the unfinished subset inherits the random order.
    __UnOrderPictures();
    if (isHide) {
        __TrimUnFinishedPicture();
    } else {
        __TrimPicture();
    }
    __ChangeNextGroupPicture();
}

// Draws pictures out at random until none are left. m_CurPics stays usable afterwards, since it
// points at the vector member and not at its elements.
void WebFeaturePicDataProxy::__UnOrderPictures() {
    PictureList drawn;
    drawn.reserve(m_AllPics.size());
    while (!m_AllPics.empty()) {
        std::uniform_int_distribution<size_t> pick(0, m_AllPics.size() - 1);
        const size_t index = pick(m_Random);
        drawn.push_back(m_AllPics[index]);
        m_AllPics.erase(m_AllPics.begin() + static_cast<std::ptrdiff_t>(index));
    }
    m_AllPics = std::move(drawn);
}

void WebFeaturePicDataProxy::__TrimUnFinishedPicture() {
    m_AllUnFinishedPics.clear();
    for (const auto& pic : m_AllPics) {
        if (m_Catalogue == nullptr || !m_Catalogue->IsPictureHasFinished(pic->nameID)) {
            m_AllUnFinishedPics.push_back(pic);
        }
    }
    // When everything is finished the full list is used again, so the row does not go empty just
    // because the player has completed it all.
    m_CurPics = m_AllUnFinishedPics.empty() ? &m_AllPics : &m_AllUnFinishedPics;
}

void WebFeaturePicDataProxy::__TrimPicture() {
    m_CurPics = &m_AllPics;
}

const WebFeaturePicDataProxy::PictureList& WebFeaturePicDataProxy::GetNextGroupPicDatas() {
    __ChangeNextGroupPicture();
    return m_CurDisplayPics;
}

void WebFeaturePicDataProxy::__ChangeNextGroupPicture() {
    m_CurDisplayPics.clear();
    if (m_CurPics == nullptr) {
        return;
    }
    // With two pictures for each of three marks the limit is 6: a list of 6 or fewer is shown
    // whole, and from 7 on the group is drawn by mark.
    if (m_CurPics->size() > static_cast<size_t>(3 * PicCountOfSingleFeatureType)) {
        __AddPictureToCurGroup(FeatureType::like);
        __AddPictureToCurGroup(FeatureType::hot);
        __AddPictureToCurGroup(FeatureType::feature);
    } else {
        m_CurDisplayPics = *m_CurPics;
    }
}

// A repeated draw is skipped, not replaced. If just one picture carries the mark, the second round
// returns it again and the group gets one entry instead of two.
void WebFeaturePicDataProxy::__AddPictureToCurGroup(FeatureType type) {
    for (int32_t i = 0; i < PicCountOfSingleFeatureType; ++i) {
        auto pic = __GetSinglePicture(type);
        if (pic && !Contains(m_CurDisplayPics, pic.get())) {
            m_CurDisplayPics.push_back(pic);
        }
    }
}

// Takes the first picture with the mark and moves it to the back. With A and C marked in A, B, C,
// the first call returns A and leaves B, C, A; the next returns C and leaves B, A, C. The caller
// must make sure m_CurPics is set.
WebFeaturePicDataProxy::PicturePtr WebFeaturePicDataProxy::__GetSinglePicture(FeatureType type) {
    auto& list = *m_CurPics;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it && HasType(**it, type)) {
            PicturePtr pic = *it;
            list.erase(it);
            list.push_back(pic);
            return pic;
        }
    }
    return nullptr;
}

void WebFeaturePicDataProxy::RecordEnteredPictureClass(const PictureData* pic) {
    if (pic != nullptr) {
        RecordEnteredPictureClass(pic->className);
    }
}

void WebFeaturePicDataProxy::RecordEnteredPictureClass(const std::string& picClassName) {
    auto [it, added] = m_EnteredPictureClasses.try_emplace(picClassName);
    if (added) {
        // The map sorts by name, so the order of first entry is kept separately, once per class.
        m_EnteredOrder.push_back(picClassName);
    }
    ++it->second.enterCount;
}

void WebFeaturePicDataProxy::RecordFinishedPicture(const PicturePtr& pic) {
    // A count of 0 would drag the average down, so such pictures stay out of the statistics.
    if (!pic || pic->c_room_number == 0) {
        return;
    }
    m_FinishedPics.try_emplace(pic->nameID, pic);
}

void WebFeaturePicDataProxy::RemoveFinishedPicture(const std::string& picName) {
    m_FinishedPics.erase(picName);
}

// Recommends unfinished pictures whose size is close to what the player has finished. For counts
// 100, 200, 300, 400 and 500 the average is 300 and the mean square 20000, so the first window is
// 141 and accepts 159 to 441. If that finds fewer than 6 pictures, the window doubles to 282, 564
// and so on.
void WebFeaturePicDataProxy::CalculateMayLikePicture() {
    if (!IsDone() || m_EnteredPictureClasses.empty() ||
        m_FinishedPics.size() < static_cast<size_t>(_baseCalCount)) {
        return;
    }
    // 64-bit sums: area counts of many large pictures overflow 32 bits when squared and added.
    const auto count = static_cast<int64_t>(m_FinishedPics.size());
    int64_t sum = 0;
    for (const auto& [id, pic] : m_FinishedPics) {
        sum += pic->c_room_number;
    }
    const int64_t average = sum / count;
    int64_t squares = 0;
    for (const auto& [id, pic] : m_FinishedPics) {
        const int64_t d = pic->c_room_number - average;
        squares += d * d;
    }
    int64_t sd = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(squares / count))));
    const size_t wanted = static_cast<size_t>(3 * PicCountOfSingleFeatureType);
    PictureList candidates = __CalculateMayLikePicture(average, sd);
    // Widen the window until enough candidates fall inside it. Past the largest window the
    // search stops, and so it does for a window of 0, which doubling cannot widen.
    while (candidates.size() < wanted && sd > 0 && sd <= kMaxWindow) {
        sd *= 2;
        candidates = __CalculateMayLikePicture(average, sd);
    }
    // Too few candidates leave the previous recommendations and their marks untouched.
    if (candidates.size() < wanted) {
        return;
    }
    // Old marks go first, while m_MayLikePics still names their owners. A picture that is
    // recommended again gets its mark back below, even if losing it dropped the picture from the
    // list.
    for (const auto& pic : m_MayLikePics) {
        __RemoveFeatureInPicture(pic->nameID, FeatureType::like);
    }
    m_MayLikePics = std::move(candidates);
    for (const auto& pic : m_MayLikePics) {
        __AddFeatureToPicture(pic->nameID, FeatureType::like);
    }
}

WebFeaturePicDataProxy::PictureList WebFeaturePicDataProxy::__CalculateMayLikePicture(
    int64_t average, int64_t sd) {
    PictureList result;
    if (m_Catalogue == nullptr) {
        return result;
    }
    // Walks classes in order of first entry, so candidates from classes entered earlier come
    // first. The window includes both of its ends.
    for (const auto& className : m_EnteredOrder) {
        for (auto& pic : m_Catalogue->GetUnFinishedPicDatas(className)) {
            if (pic && std::llabs(static_cast<int64_t>(pic->c_room_number) - average) <= sd) {
                result.push_back(pic);
            }
        }
    }
    return result;
}

}  // namespace Tintwork::FD
