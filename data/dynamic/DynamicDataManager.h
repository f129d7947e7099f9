#pragma once
// DynamicDataManager: owns the event feed, the seasonal event and the feature list, and keeps
// the feature row's recommendation and group up to date from the painting events. It loads
// nothing itself. Created once the start-up data pipeline has finished; kept across scene
// loads. Main thread only.
#include <memory>
#include <string>

#include "data/proxies/ChristmasDataProxy.h"
#include "data/proxies/EventDataProxy.h"
#include "data/proxies/FeaturePictureCatalogue.h"
#include "data/proxies/WebFeaturePicDataProxy.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/UIResponseArgs.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork::FD {

class DynamicDataManager : public Game::SceneSingleton<DynamicDataManager> {
public:
    EventDataProxy& eventDataProxy() { return *m_EventDataProxy; }
    ChristmasDataProxy& christmasDataProxy() { return *m_ChristmasDataProxy; }
    WebFeaturePicDataProxy& webFeaturePicDataProxy() { return *m_WebFeaturePicDataProxy; }

    // The catalogue the feature list reads and marks (the picture catalogue at start-up).
    void SetCatalogue(IFeaturePictureCatalogue* catalogue);

protected:
    void OnInit() override;

private:
    void __OnHideColoredPictureClick(HideColoredPictureClickArgs& args);
    void __OnPaintInitFinish(PaintInitFinishArgs& args);
    void __OnFinishAllPaint(FinishAllPaintArgs& args);
    void __RecordFinishedPicture(const std::string& picName);
    void __OnClickDeleteMyPaint(ClickDeleteMyPaintArgs& args);

    std::unique_ptr<EventDataProxy> m_EventDataProxy = std::make_unique<EventDataProxy>();
    std::unique_ptr<ChristmasDataProxy> m_ChristmasDataProxy =
        std::make_unique<ChristmasDataProxy>();
    std::unique_ptr<WebFeaturePicDataProxy> m_WebFeaturePicDataProxy =
        std::make_unique<WebFeaturePicDataProxy>();
    IFeaturePictureCatalogue* m_Catalogue = nullptr;
};

}  // namespace Tintwork::FD
