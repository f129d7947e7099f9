#pragma once
// Panel_Detail1: the popup a list thumbnail opens instead of the painting screen when the
// tapped picture is already among the player's pictures (started or finished).
//
// The thumbnail's picture flies out of its cell into the popup's frame while the button bar
// slides up; then the painting so far is replayed in the frame. From here the player continues
// painting, starts again, deletes the picture (from the my-works page only), saves it to the
// album, replays it, shares the replay as a video, or goes back, when the picture flies back
// into its cell.
//
// Context (all texts): "index" the picture id, "come" the view it was opened from ("gallery",
// "feature", "mine", "cover", "daily1"), "picClassName" its class ("myPaint" from my works).
// The opener shows this window, then raises UIResponse::onClickPainted with the tapped cell's
// record; the flight starts on that event. Layer Popup, no mask, no enter or exit animation.
// Template "UI/Prefabs/NewVersion/Panel_Detail1".

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/common/UIResponseArgs.h"
#include "ui/paint/ShowcaseWindow.h"

namespace engine {
class RectTransform;
class UIImage;
class UIRawImage;
class UIText;
}  // namespace engine

namespace Game::UI {

class Panel_Detail1 : public ShowcaseWindow {
public:
    Panel_Detail1() : ShowcaseWindow("Panel_Detail1") {}

    static constexpr const char* kIndexKey = "index";
    static constexpr const char* kComeKey = "come";
    static constexpr const char* kPicClassNameKey = "picClassName";
    static constexpr float tweentTime = 0.3f;
    static constexpr float kChristmasItemScale = 1.6875f;

    // ---- the buttons ----------------------------------------------------------------------
    void OnClickBackBtn();
    void OnClickDeleteBtn();
    void OnClickSaveBtn();
    void OnClickRecordBtn();
    void OnClickShareVideoBtn();
    void OnClickShareBtn();
    void OnClickGoBtn();
    void OnClickTryAgainBtn();
    void PlayToEndEvent();

    // ---- state, for tests -----------------------------------------------------------------
    const std::string& comeFrom() const { return m_comeFrom; }
    bool isTweenFinish() const { return m_isTweenFinish; }
    bool isPreprocessFinish() const { return m_isPreprocessFinish; }
    bool isRecordEnd() const { return m_isRecordEnd; }
    engine::Vector2 itemSizeData() const { return m_itemSizeData; }
    engine::Vector3 itemPos() const { return m_itemPos; }
    // The start the continue button reports for the context.
    static Tintwork::PaintStartFrom PaintStartFromFor(const std::string& comeFrom,
                                                      const std::string& picClassName);

protected:
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr&) override {}
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    void OnClickPainted(Tintwork::ClickPaintedArgs& args);
    void PlayOpenTween();
    void IsCanPlayRecord();
    void StopCheckCoroutine();
    void KillTweens();
    void ClearTextures();
    void RaiseDetail(Tintwork::ClickDetailBtnName name);
    void RaiseEnterTintwork();
    bool IsChristmasRecord() const;

    engine::WeakRef<engine::UIImage> m_backBtnBg;
    engine::WeakRef<engine::UIRawImage> m_picLow;
    engine::WeakRef<engine::UIText> m_noticeText;

    std::string m_comeFrom;
    std::string m_picClassName;
    engine::WeakRef<engine::GameObject> m_picItem;
    engine::Vector3 m_itemPos;
    engine::Vector2 m_itemSizeData;
    engine::Vector2 m_smallPicSizedata{460, 460};
    engine::SequencePtr m_openTween;
    engine::SequencePtr m_closeTween;
    bool m_isTweenFinish = false;
    bool m_isPreprocessFinish = false;
    bool m_isRecordEnd = false;
    engine::JobHandle m_checkCoroutine;
    uint64_t m_clickPaintedHandler = 0;
};

}  // namespace Game::UI
