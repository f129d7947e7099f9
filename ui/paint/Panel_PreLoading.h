#pragma once
// Panel_PreLoading: the start-up loading window. Its figure follows the data load to 99 (to 70
// when a picture is to be resumed) and, once the data are ready, it raises the interface
// data-ready event, starts the feature-list load, and either opens the home window or resumes
// the picture named by the preference "PaintingPicture": the picture is entered from the device
// only, the figure runs on to 99, and the painting screen opens once the painting is ready (the
// painting loading window stays closed meanwhile). A resume that cannot be loaded opens the
// home window and keeps the preference.
//
// The preference is cleared (and the store written) when the resumed picture's analysis
// starts, before anything of it is painted: a picture whose analysis ends the process (a
// damaged progress file, say) is then not resumed at the next start for ever. The painting
// screen writes the key again at the first correct fill.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "ui/framework/BaseWindow.h"
#include "ui/paint/LoadingFigure.h"

namespace engine {
class UIText;
}  // namespace engine

namespace Tintwork {
class IPaintRuntimeData;
}  // namespace Tintwork

namespace Tintwork::UI {

class Panel_PreLoading : public Game::UI::BaseWindow {
public:
    static constexpr float m_finishProgress = 99;
    static constexpr float m_startLoadPictureProgress = 70;
    static constexpr float kTipDelay = 5;

    const Game::UI::LoadingFigure& figure() const { return m_figure; }
    bool isNeedLoadPaintPicture() const { return m_isNeedLoadPaintPicture; }
    const std::string& picName() const { return m_picName; }
    std::string percentText() const;
    bool tipShown() const;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnUpdate() override;
    void OnDestroyWindow() override;

private:
    void OnProgress(float progress);
    void OnDataStageEnd();
    void StartResume();
    void OnResumeEnd();
    void OnResumeFailed();
    void EnterHome();
    void SubscribePictureEvents();
    void UnsubscribePictureEvents();
    void StopTip();
    void SetPercent(const std::string& text);

    Game::UI::LoadingFigure m_figure;
    bool m_isDataInitFinish = false;
    bool m_isNeedLoadPaintPicture = false;
    std::string m_picName;
    bool m_isPicDataInitFinish = false;
    IPaintRuntimeData* m_readyRuntimeData = nullptr;
    std::function<void()> onFinishProgress;
    engine::JobHandle showTextCoroutine;
    engine::WeakRef<engine::GameObject> m_tipText;
    engine::WeakRef<engine::UIText> m_percentText;
    engine::WeakRef<engine::GameObject> m_player;
    engine::HandlerId m_imageProgressId = 0;
    engine::HandlerId m_processId = 0;
    engine::HandlerId m_finishId = 0;
};

}  // namespace Tintwork::UI
