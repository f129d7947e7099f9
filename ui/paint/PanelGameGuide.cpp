// The tutorial steps the painting screen shows: which step when, where its pointer goes, which
// taps dismiss it and when it counts as done. The guide keeps the steps and the overlay.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "game/common/GameUtil.h"
#include "game/common/UIResponse.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/painting/PaintUtil.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/HelpTool.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/PopVideoController_New.h"

namespace Game::UI {

namespace {

using Step = Guide::GuideStepEnum;
using EventType = Tintwork::StatisticsHelper::GuideEventType;
using Tintwork::GuideManager;

GuideManager& Guides() {
    return GuideManager::Instance();
}

// The event carries whichever picture UIResponse::_gamePic names at the moment of the call.
void SendGuideEvent(EventType type) {
    Guides().SendNewGuideEvent(type, Tintwork::UIResponse::_gamePic);
}

bool IsZero(engine::Vector2 p) {
    return p.x == 0 && p.y == 0;
}

}  // namespace

// ---- after a show -------------------------------------------------------------------------

void PanelGame::StartPaintPotGuideTimer() {
    // Stopping the old job first keeps it to one countdown at a time, so calling this again
    // restarts the wait from zero.
    _StopPaintPotCoroutine();
    if (Guides().CheckUsePaintPot() && gameObject()->activeInHierarchy()) {
        CheckPaintPotCoroutine = StartJob(PaintPotGuideTimer());
    }
}

void PanelGame::_StopPaintPotCoroutine() {
    if (CheckPaintPotCoroutine.IsRunning()) {
        StopJob(CheckPaintPotCoroutine);
    }
    // The handle is reset even when nothing was running, because CheckPaintPotGuide reads it to
    // tell whether a countdown is still pending.
    CheckPaintPotCoroutine = engine::JobHandle{};
}

engine::Routine PanelGame::PaintPotGuideTimer() {
    co_yield engine::WaitForSeconds{kPaintPotGuideDelay};
    // CheckPaintPotGuide returns early while this handle reports a running job, and this job is
    // still executing here. Clearing the handle first keeps the countdown from blocking the very
    // check it was started for.
    CheckPaintPotCoroutine = engine::JobHandle{};
    CheckPaintPotGuide();
}

// Both branches lead to CheckPaintOneGuide: directly when the entry step is not due, otherwise
// from the callback handed to ShowGuideView with that step.
void PanelGame::CheckEnterGuide() {
    GuideManager& guide = Guides();
    if (guide.CheckAndSetFristEnterGame()) {
        // The callback can outlive the panel, so it holds a weak reference and does nothing once
        // the panel is gone.
        engine::WeakRef<PanelGame> self(this);
        guide.ShowGuideView(Step::fristEnterGame, engine::Vector3{}, [self] {
            if (PanelGame* panel = self.Get()) {
                panel->CheckPaintOneGuide();
            }
        });
        SendGuideEvent(EventType::enter);
    } else {
        CheckPaintOneGuide();
    }
    // The picture's interface theme may greet the player, but never over a tutorial step.
    if (guide.GetCurType() != Step::inVaild) {
        return;
    }
    const auto pic = Tintwork::DataHelper::GetPicData(Tintwork::UIResponse::_gamePic);
    if (!pic || pic->c_anniversary.empty()) {
        return;
    }
    const auto text = Tintwork::DataHelper::GetPicUiTheamDesEnter(pic->c_anniversary, pic->nameID);
    const UIWindowClass* tip = UIWindowRegistry::FindByName("Panel_UITheamTipView");
    // The greeting is optional: a missing or empty text, or a window name that is not registered,
    // ends the method without showing anything.
    if (!text || text->empty() || tip == nullptr) {
        return;
    }
    auto data = std::make_shared<UIWindowContextData>("Panel_UITheamTipView");
    data->Set("txt", *text);
    data->Set("uiTheamName", pic->c_anniversary);
    UIManager::Instance()->Base_ShowWindow(*tip, true, nullptr, data);
}

// ---- the steps ------------------------------------------------------------------------------

const Tintwork::RuntimeRoomGroup* PanelGame::SelectedGroup() const {
    // Looks the group up by ID on each call and returns a pointer into runtimeRoomGroup, which
    // keeps ownership. The result is null when no swatch is selected or no group matches, so
    // callers must test it.
    if (_curSelectedItem == nullptr) {
        return nullptr;
    }
    for (const auto& group : runtimeRoomGroup) {
        if (group && group->groupID == _curSelectedItem->id()) {
            return group.get();
        }
    }
    return nullptr;
}

void PanelGame::CheckPaintOneGuide() {
    if (!Guides().CheckAndSetPaintOne()) {
        return;
    }
    const Tintwork::RuntimeRoomGroup* group = SelectedGroup();
    const Tintwork::IPaintRoomPositionSource* source = Tintwork::PaintUtil::source();
    const Tintwork::PaintTextureData* picture =
        source != nullptr ? source->GetCurrentPaintTextureData() : nullptr;
    if (group == nullptr || picture == nullptr) {
        return;
    }
    // The largest area left of the colour; the first one found on a tie.
    int best = -1;
    // best holds a room ID, with -1 meaning none found yet. The best < 0 test accepts the first
    // usable area whatever its size; after that only a strictly larger one replaces it. With sizes
    // 40, 75 and 75, the second area wins and the third does not displace it.
    size_t bestPixels = 0;
    for (const auto& room : group->remainRooms) {
        // Null entries, and rooms the picture does not know, give a null area and are skipped.
        const Tintwork::RoomPtr area = room ? picture->GetRoom(room->roomID) : nullptr;
        if (area && (best < 0 || area->grids.size() > bestPixels)) {
            best = room->roomID;
            bestPixels = area->grids.size();
        }
    }
    if (best < 0) {
        return;
    }
    const engine::Vector2 screen = Tintwork::PaintUtil::GetRoomScreenPos(best);
    // A position of exactly (0, 0) is taken to mean that there is no usable place for the pointer,
    // so the step is not shown.
    if (IsZero(screen)) {
        return;
    }
    Guides().ShowGuideView(Step::paintOneRoom,
                           Tintwork::GameUtil::TransformScreenPos_To_UIWorldPos(screen), nullptr);
    SendGuideEvent(EventType::tap1);
}

// Runs after a paint attempt. A success reports the paint step to the guide before the completion
// step may be shown, then checks whether the hint step is due.
void PanelGame::OnGuidePaintResult(Tintwork::PaintResultType result) {
    GuideManager& guide = Guides();
    const bool success = result == Tintwork::PaintResultType::Success;
    // A slip while the hint reminder counts down leaves the reminder and the step alone.
    if (!success && guide.CheckIsWaitUseHelp()) {
        return;
    }
    // A failed attempt is passed on as inVaild, so the guide is not told that the paint step was
    // carried out.
    guide.OnUIClick(success ? Step::paintOneRoom : Step::inVaild);
    if (!success) {
        return;
    }
    if (guide.CheckAndSetCompletePaintOne()) {
        guide.ShowGuideView(Step::completePaintOneRoom, engine::Vector3{}, nullptr);
        SendGuideEvent(EventType::tap2);
    }
    CheckUseHelpGuide();
}

// Starts the hint reminder when the selected colour has exactly one area left: two areas are too
// many, and none leaves nothing to hint at. A reminder already counting down is left to run
// instead of being started again.
void PanelGame::CheckUseHelpGuide() {
    GuideManager& guide = Guides();
    if (guide.CheckIsWaitUseHelp() || !guide.CheckUseHelp()) {
        return;
    }
    const Tintwork::RuntimeRoomGroup* group = SelectedGroup();
    if (group != nullptr && group->remainRooms.size() == 1) {
        guide.StarTimerGuideUseHelp(HintIcon());
    }
}

void PanelGame::OnGuideSwatchSelected() {
    GuideManager& guide = Guides();
    // OnUIClick is called with a step in some places and with an object in others; the cast
    // selects the object form for a tap that has no object to report.
    guide.OnUIClick(static_cast<engine::GameObject*>(nullptr));
    CheckUseHelpGuide();
    CheckPaintPotGuide();
}

void PanelGame::CheckPaintPotGuide() {
    GuideManager& guide = Guides();
    // While the countdown runs this does nothing, since PaintPotGuideTimer calls it again when the
    // wait ends. Another step on screen also blocks it, so two steps do not compete for the
    // overlay.
    if (CheckPaintPotCoroutine.IsRunning() || guide.GetCurType() != Step::inVaild ||
        !guide.CheckUsePaintPot()) {
        return;
    }
    const Tintwork::RuntimeRoomGroup* group = SelectedGroup();
    // The count must exceed kPaintPotGuideAreas; a colour with exactly that many areas left does
    // not trigger the step.
    if (group == nullptr || group->remainRooms.size() <= kPaintPotGuideAreas) {
        return;
    }
    guide.SetUsePaintPot();
    guide.ShowGuideView(Step::usePaintPot, PotIcon(), nullptr);
    SendGuideEvent(EventType::bucket);
}

// Both calls are made whichever step is showing, so using the hint unprompted is reported in the
// same way as using it during its step.
void PanelGame::OnGuideHintUse() {
    GuideManager& guide = Guides();
    guide.OnUIClick(Step::useHelp);
    guide.SetUseHelp();
}

void PanelGame::OnGuidePotUse() {
    GuideManager& guide = Guides();
    guide.OnUIClick(Step::usePaintPot);
    guide.SetUsePaintPot();
}

// ---- taps -----------------------------------------------------------------------------------

void PanelGame::OnClickButton(engine::GameObject* go) {
    if (go == nullptr) {
        return;
    }
    GuideManager& guide = Guides();
    const engine::GameObject* hintButton = m_helpTool ? m_helpTool->gameObject() : nullptr;
    // The button of a HelpTool_New widget takes precedence; without the widget or its button, the
    // object of m_helpTool stays the one to compare with.
    if (auto* widget = gameObject()->GetComponentInChildren<Tintwork::UI::HelpTool_New>(true)) {
        if (widget->useBtn) {
            hintButton = widget->useBtn->gameObject();
        }
    }
    const engine::GameObject* potButton = m_PopVideoController && m_PopVideoController->useBtn
                                              ? m_PopVideoController->useBtn->gameObject()
                                              : nullptr;
    // These taps have rules of their own: the hint during its step, the pot, and a swatch
    // (recognised by its component, whatever its objects are named).
    if ((go == hintButton && guide.GetCurType() == Step::useHelp) || go == potButton ||
        go->GetComponentInParent<GameScrollViewItem>() != nullptr) {
        // go is not null here, so a hint or pot button that is absent, and therefore null, matches
        // nothing. A hint tap during any other step falls through and counts as an ordinary tap.
        return;
    }
    guide.OnUIClick(go);
}

// ---- pointer targets ------------------------------------------------------------------------

engine::GameObject* PanelGame::HintIcon() const {
    // Tries the most precise target first: the widget's icon, then the "bg/icon" child of
    // m_helpTool, then that button itself. Null is returned when the widget offers no icon and
    // m_helpTool is gone as well.
    if (auto* widget = gameObject()->GetComponentInChildren<Tintwork::UI::HelpTool_New>(true)) {
        if (widget->useIcon) {
            return widget->useIcon->gameObject();
        }
    }
    engine::Button* hint = m_helpTool.Get();
    if (hint == nullptr) {
        return nullptr;
    }
    engine::Transform* icon = hint->transform()->Find("bg/icon");
    return icon != nullptr ? icon->gameObject() : hint->gameObject();
}

engine::GameObject* PanelGame::PotIcon() const {
    PopVideoController_New* pot = m_PopVideoController.Get();
    if (pot == nullptr) {
        return nullptr;
    }
    // Falls back from the icon to the use button and then to the controller's own object, so the
    // pointer has a target as long as the controller exists.
    if (pot->useIcon) {
        return pot->useIcon->gameObject();
    }
    return pot->useBtn ? pot->useBtn->gameObject() : pot->gameObject();
}

}  // namespace Game::UI
