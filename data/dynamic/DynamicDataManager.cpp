/*
 * Turns painting events into updates of the feature proxy. OnInit binds the handlers; entering a
 * picture records its class, while finishing or deleting one updates the finished pictures and
 * then recalculates the recommendation. Without a catalogue the steps that need a lookup are
 * skipped, but trimming, removal and recalculation still run.
 */
#include "DynamicDataManager.h"

#include "engine/core/GameObject.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"

namespace Tintwork::FD {

// The pointer is not owned, so the catalogue must outlive its use here. The proxy gets the same
// one, which keeps both on the same pictures.
void DynamicDataManager::SetCatalogue(IFeaturePictureCatalogue* catalogue) {
    m_Catalogue = catalogue;
    m_WebFeaturePicDataProxy->SetCatalogue(catalogue);
}

void DynamicDataManager::OnInit() {
    gameObject()->SetPersistent(true);
    // Bound to this component, so the handlers go with it.
    UIResponse_KW::onHideColoredPictureClick.AddWeak(
        this, &DynamicDataManager::__OnHideColoredPictureClick);
    GameResponse::Paint::onFinishAllPaint.AddWeak(this, &DynamicDataManager::__OnFinishAllPaint);
    GameResponse::Paint::onPaintInitFinish.AddWeak(this, &DynamicDataManager::__OnPaintInitFinish);
    UIResponse::onClickDeleteMyPaint.AddWeak(this, &DynamicDataManager::__OnClickDeleteMyPaint);
}

void DynamicDataManager::__OnHideColoredPictureClick(HideColoredPictureClickArgs&) {}

void DynamicDataManager::__OnPaintInitFinish(PaintInitFinishArgs& args) {
    if (m_Catalogue == nullptr) {
        return;
    }
    if (auto pic = m_Catalogue->GetPicData(args.picNameID)) {
        m_WebFeaturePicDataProxy->RecordEnteredPictureClass(pic.get());
    }
}

// The picture is recorded and the recommendation recalculated before the list is trimmed.
void DynamicDataManager::__OnFinishAllPaint(FinishAllPaintArgs& args) {
    __RecordFinishedPicture(args.picNameID);
    m_WebFeaturePicDataProxy->TrimPictures(true);
}

void DynamicDataManager::__RecordFinishedPicture(const std::string& picName) {
    if (m_Catalogue != nullptr) {
        m_WebFeaturePicDataProxy->RecordFinishedPicture(m_Catalogue->GetPicData(picName));
    }
    m_WebFeaturePicDataProxy->CalculateMayLikePicture();
}

void DynamicDataManager::__OnClickDeleteMyPaint(ClickDeleteMyPaintArgs& args) {
    m_WebFeaturePicDataProxy->RemoveFinishedPicture(args.picName);
    m_WebFeaturePicDataProxy->CalculateMayLikePicture();
}

}  // namespace Tintwork::FD
