#pragma once
// Panel_finish1: the completion screen, shown when the last area of a picture is painted.
//
// It takes the painted picture over from the painting view: a copy first lies exactly where the
// painted picture lay, then grows into the window's frame while the button bar slides up; when
// that opening has ended the picture's painting is replayed in the frame. Save and picture
// share go to the game flow through hub events; replay, skip and video share work here;
// continue flies the picture back to the thumbnail it was started from and hides the window,
// while the game flow chooses the home view.
//
// Opened with the context key "picName" (the picture id). Layer Popup, no mask, no enter or
// exit animation: the window moves its own content. Template
// "UI/Prefabs/NewVersion/Panel_finish1"; elements are found by name under the root.
//
// Events raised (each only when heard): UIResponse::onPaintPlaybackHelperPlayFinish once per
// showing (at the end of the first replay, or at continue when it has not ended);
// onClickDetailBtn clickSave; onClickFinshBtn clickReplay, clickShare and, at continue,
// onRefreshViewData then clickClose. None heard.

#include <functional>
#include <string>

#include "data/net/LoadPriority.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/paint/ShowcaseWindow.h"

namespace engine {
class Button;
class RectTransform;
class UIImage;
class UIRawImage;
class UIText;
}  // namespace engine

namespace Game::UI {

class Panel_finish1 : public ShowcaseWindow {
public:
    Panel_finish1() : ShowcaseWindow("Panel_finish1") {}

    static constexpr const char* kPicNameKey = "picName";
    static constexpr const char* kNoPicIdError = "没有获取到图片的id";

    // ---- the buttons ----------------------------------------------------------------------
    void OnClickSaveBtn();
    void OnClickRecordBtn();
    void OnClickShareVideoBtn();
    void OnClickShareBtn();
    void OnClickGoBtn();
    void PlayToEndEvent();

    // ---- state, for the screen's readers and tests ----------------------------------------
    bool isTweenFinish() const { return m_isTweenFinish; }
    bool isRecordFinish() const { return m_isRecordFinish; }
    bool isFinish() const { return m_isFinish; }
    engine::Vector3 itemPos() const { return m_itemPos; }
    engine::Vector2 itemSizeData() const { return m_itemSizeData; }
    engine::GameObject* shareBtn() const;
    bool IsOpening() const { return m_closeTween && m_closeTween->IsActive() && !m_closing; }
    bool IsClosing() const { return m_closing; }

    static constexpr float tweentTime = 0.5f;

protected:
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;

private:
    void CheckAndShowDynamicUI();
    void GetPicPos();
    void PlayFirstReplay();
    // Prepares the replay from the painting just finished and plays it in the frame; onEnd when
    // it ends (not when it is broken off or cannot be prepared).
    void StartReplay(std::function<void()> onEnd);
    void PlayCloseTween();
    void LoadHigh(Tintwork::FD::LoadPriority priority, std::function<void()> afterSet = nullptr);
    void ReportPlayFinish();

    engine::WeakRef<engine::GameObject> m_picItem;  // nothing assigns it
    engine::WeakRef<engine::RectTransform> m_title;
    bool m_isTweenFinish = false;
    bool m_isRecordFinish = false;
    bool m_isFinish = false;
    bool m_closing = false;
    engine::Vector2 m_titleOrginPos;
    engine::Vector3 m_itemPos;
    engine::Vector2 m_itemSizeData;
    engine::SequencePtr m_closeTween;
};

}  // namespace Game::UI
