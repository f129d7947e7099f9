/*
 * Connects the palette and screen commands to the paint controller while a picture is open. Init
 * stores the controller and subscribes the four handlers; Destroy undoes the subscriptions through
 * the stored ids. The back command and the close choice of the finish button both end in
 * ExitPaint, which reports the exit through _CallExitEvent and asks LeaveInterval whether an
 * interstitial may follow.
 */
#include "PaintUIBridge.h"

#include <stdexcept>

#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "runtime/MethodExtensions.h"

namespace Tintwork {

void PaintUIBridge::Init(IPaintBridgeHost* pc) {
    // Dropping the earlier subscriptions first keeps a second Init from running each handler twice
    // per event.
    Destroy();
    m_PaintController = pc;
    m_colorBlock = UIResponse::onClickColorBlock.AddWeak(this, &PaintUIBridge::OnClickColorBlock);
    m_reset = UIResponse::onClickResetEvent.AddWeak(this, &PaintUIBridge::OnClickResetEvent);
    m_back = UIResponse::onClickBackMenue.AddWeak(this, &PaintUIBridge::OnClickBackMenue);
    m_finish = UIResponse::onClickFinshBtn.AddWeak(this, &PaintUIBridge::OnClickFinshBtn);
}

void PaintUIBridge::Destroy() {
    // One id stands for all four, because Init sets them together; zeroing them below makes a
    // repeated Destroy, such as the destructor's, do nothing.
    if (m_colorBlock != 0) {
        UIResponse::onClickColorBlock.Remove(m_colorBlock);
        UIResponse::onClickResetEvent.Remove(m_reset);
        UIResponse::onClickBackMenue.Remove(m_back);
        UIResponse::onClickFinshBtn.Remove(m_finish);
    }
    m_colorBlock = m_reset = m_back = m_finish = 0;
}

void PaintUIBridge::OnClickColorBlock(ClickColorBlockArgs& args) {
    // The selection is kept even when the controller is not ready; only the highlight is skipped
    // then.
    selectedGroupID = args.groudId;
    if (m_PaintController != nullptr && m_PaintController->IsReady()) {
        m_PaintController->ShowHighlightRoomGroup(args.groudId, !args.isRepeat);
    }
}

void PaintUIBridge::OnClickResetEvent(ClickResetEventArgs&) {
    if (m_PaintController == nullptr || !m_PaintController->IsReady() ||
        m_PaintController->IsViewAnimating()) {
        return;
    }
    m_PaintController->TweenResetView();
    m_PaintController->SendImageClickShrink(m_PaintController->GetPicNameID());
}

void PaintUIBridge::OnClickBackMenue(ClickBackMenueArgs&) {
    ExitPaint();
}

void PaintUIBridge::OnClickFinshBtn(ClickFinshBtnArgs& args) {
    if (args.clickFinshBtnName == ClickFinshBtnName::clickClose) {
        ExitPaint();
    }
}

void PaintUIBridge::ExitPaint() {
    if (m_PaintController == nullptr) {
        return;
    }
    // The exit event reads its name, flags and runtime data from the controller, so it is raised
    // before Hide and ResetPaint.
    m_PaintController->SavePicDataIfNeed();
    _CallExitEvent();
    m_PaintController->Hide();
    m_PaintController->ResetPaint();
    // The interval is looked up last, only when both ad rules pass. With the default of 30,
    // leaving after 29.5 seconds shows no ad and after 30 seconds does.
    if (m_PaintController->IsAdEnable() && m_PaintController->ShouldShowInterstitialOnExit() &&
        m_PaintController->GetDurationFromPaintStart() >= static_cast<float>(LeaveInterval())) {
        m_PaintController->ShowInterstitialAD();
    }
}

void PaintUIBridge::_CallExitEvent() {
    if (GameResponse::Paint::onExitPaint.Count() == 0 || m_PaintController == nullptr) {
        return;
    }
    ExitPaintArgs args;
    args.picNameID = m_PaintController->GetPicNameID();
    args.isPainted = m_PaintController->IsPaintDirty();
    args.isFinishPaint = m_PaintController->GetIsFinishAllPaint();
    args.runtimeData = m_PaintController->GetCurrentRuntimeData();
    GameResponse::Paint::onExitPaint.Raise(args);
}

int PaintUIBridge::LeaveInterval() const {
    if (m_PaintController == nullptr) {
        return kDefaultLeaveInterval;
    }
    const std::optional<std::string> value =
        m_PaintController->GetExtraConfigNoSubKey(kLeaveIntervalKey);
    if (!value) {
        return kDefaultLeaveInterval;
    }
    // A configured text that ToInt rejects with an exception counts as no setting.
    try {
        return Game::MethodExtensions::ToInt(*value);
    } catch (const std::exception&) {
        return kDefaultLeaveInterval;
    }
}

}  // namespace Tintwork
