#pragma once
// PanelLoading: covers the screen from the tap on a picture until its painting is ready. The
// figure follows the best reported load progress at 75 percentage points a second but stops at
// 90 until the painting engine reports ready; then it runs to 100 in 0.3 s and hands over to the
// painting screen. After 5 s a slow-network notice shows, after 8 s a back button that asks the
// game flow whether leaving is allowed. A failed load returns to the home window.
#include "engine/core/Job.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseWindow.h"

namespace engine {
class UIText;
}  // namespace engine

namespace Tintwork {
class IPaintRuntimeData;
struct ImageDataLoadProgressArgs;
struct PaintInitProcessArgs;
}  // namespace Tintwork

namespace Tintwork::UI {

class PanelLoading : public Game::UI::BaseWindow {
public:
    static constexpr float kProgressSpeed = 75;
    static constexpr float kHoldAt = 90;
    static constexpr float kHandOverSeconds = 0.3f;
    static constexpr float kNoticeDelay = 5;
    static constexpr float kBackButtonDelay = 3;  // after the notice

    float currentProgress() const { return m_currentProgress; }
    float targetProgress() const { return m_tragetProgress; }
    bool isEnterGame() const { return is_enterGame; }
    bool networkNotGood() const { return isNetworkNotGood; }
    bool backButtonShown() const;
    bool noticeShown() const;
    std::string percentText() const;

    void OnLoadingPic();
    void OnImageDataLoadProgress(const ImageDataLoadProgressArgs& args);
    void OnPaintInitProcess(const PaintInitProcessArgs& args);
    void OnClickBack();

protected:
    // Replaces the base window's frame step, so OnUpdate is never called.
    void Update() override;
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnAndroidBackDown() override;
    void OnClickButton(engine::GameObject* go) override;
    void OnDestroyWindow() override;

private:
    void StartSlowNetworkTimer();
    void StopSlowNetworkTimer();
    static engine::Routine ShowNetworkNotGoodNotice(engine::WeakRef<PanelLoading> self);
    void EnterGame();
    // Asks the game flow; on an allowing answer hides and opens the home window.
    void RequestBack(bool showActivityWindow);
    void LeaveToHome(bool showActivityWindow);
    void SetPercent(const std::string& text);
    void SetActive(const engine::WeakRef<engine::GameObject>& target, bool active);

    float m_currentProgress = 0;
    float m_tragetProgress = 0;
    bool m_progressStart = false;
    float maxPercent = 0;
    bool m_isPicDataInitFinish = false;
    IPaintRuntimeData* m_readyRuntimeData = nullptr;
    bool is_enterGame = false;
    bool isNetworkNotGood = false;
    bool m_timerStarted = false;
    engine::JobHandle ShowNetworkNotGoodNoticeCoroutine;
    engine::TweenPtr m_handOver;
    engine::WeakRef<engine::GameObject> loadText;
    engine::WeakRef<engine::GameObject> backBtn;
    engine::WeakRef<engine::UIText> percentTextLabel;
    engine::WeakRef<engine::GameObject> loadingPlayer;
};

}  // namespace Tintwork::UI
