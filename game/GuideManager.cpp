/*
 * Keeps the tutorial's done flags in memory and in the preferences, and tracks the one step on
 * screen. OnInit fills the flags. ShowGuideView records the step and its completion action and
 * opens the overlay; a tap goes through OnUIClick to HideCurGuideView, which clears both and may
 * run the action. The delayed hint-tool reminder ends in the same show path. Changes of curType go
 * through SetCurType so that hub listeners hear of them.
 */
#include "game/GuideManager.h"

#include <array>

#include "engine/core/Job.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GlobalData.h"
#include "game/common/UIResponse.h"
#include "runtime/CoroutineController.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork {

namespace {

using Step = Guide::GuideStepEnum;

struct StepKey {
    Step step;
    const char* key;
};

// Each step listed here also needs a case in FlagOf, because OnInit dereferences that result
// without a check.
constexpr std::array<StepKey, 6> kStepKeys = {{
    {Step::fristEnterGame, Game::PrefKeys::GuideEnterGameFirstTime},
    {Step::paintOneRoom, Game::PrefKeys::GuidePaintOne},
    {Step::completePaintOneRoom, Game::PrefKeys::GuideCompletePaintOne},
    {Step::FinishPaint, Game::PrefKeys::GuideFinishPaint},
    {Step::useHelp, Game::PrefKeys::GuideUseHelp},
    {Step::usePaintPot, Game::PrefKeys::GuideUsePaintPot},
}};

const char* KeyOf(Step step) {
    for (const StepKey& entry : kStepKeys) {
        if (entry.step == step) {
            return entry.key;
        }
    }
    return nullptr;
}

// A player with pictures in "my works" has played; without the data manager nothing is known,
// which counts as not played.
bool HasPlayedPictures() {
    const auto pictures = DataHelper::GetAllMyPic();
    return pictures && !pictures->empty();
}

Game::UI::UIManager* Windows() {
    return Game::UI::UIManager::InstanceNotAutoCreate();
}

}  // namespace

// The object is held weakly because it may be destroyed during the wait; the reminder then
// receives null and does nothing.
engine::Routine GuideManager::ShowUseHelpGuide(GuideManager* self,
                                               engine::WeakRef<engine::GameObject> object) {
    co_yield engine::WaitForSeconds{kUseHelpDelay};
    // The manager stops this job before it goes away.
    self->OnUseHelpReminder(object.Get());
}

// One mapping serves both reading and writing. The null answer for inVaild is how callers
// recognise a step that has no flag.
bool* GuideManager::FlagOf(GuideStepEnum step) {
    switch (step) {
        case Step::fristEnterGame:
            return &guideEnterGame;
        case Step::paintOneRoom:
            return &guidePaintOne;
        case Step::completePaintOneRoom:
            return &guideCompletePaintOne;
        case Step::FinishPaint:
            return &guideFinishPaint;
        case Step::useHelp:
            return &guideUseHelp;
        case Step::usePaintPot:
            return &guideUsePaintPot;
        default:
            return nullptr;
    }
}

void GuideManager::OnInit() {
    // This key makes the check for earlier play happen once per installation; later starts go
    // straight to loading the flags.
    if (!Game::GamePrefs::GetBool(Game::PrefKeys::GuideHadInitGuideKey)) {
        Game::GamePrefs::SetBool(Game::PrefKeys::GuideHadInitGuideKey, true);
        if (!Game::GlobalData::isNewUser && HasPlayedPictures()) {
            // SetGuideStatus fills the memory flag as well as the preference, so the early return
            // below needs no load.
            for (const StepKey& entry : kStepKeys) {
                SetGuideStatus(entry.step, true);
            }
            Game::GamePrefs::Save();
            return;
        }
        Game::GamePrefs::Save();
    }
    for (const StepKey& entry : kStepKeys) {
        *FlagOf(entry.step) = Game::GamePrefs::GetBool(entry.key);
    }
}

// Leaves saving to the caller, which lets OnInit write all the steps with a single Save.
void GuideManager::SetGuideStatus(GuideStepEnum step, bool done) {
    bool* flag = FlagOf(step);
    if (flag == nullptr) {
        return;
    }
    *flag = done;
    Game::GamePrefs::SetBool(KeyOf(step), done);
}

bool GuideManager::GetGuideStatus(GuideStepEnum step) const {
    // FlagOf is not const because it hands out a writable pointer; here the flag is only read.
    bool* flag = const_cast<GuideManager*>(this)->FlagOf(step);
    return flag != nullptr && *flag;
}

bool GuideManager::CheckAndSetGuide(GuideStepEnum step) {
    // A step without a flag also answers false, so inVaild is never reported as due.
    if (FlagOf(step) == nullptr || GetGuideStatus(step)) {
        return false;
    }
    SetGuideStatus(step, true);
    Game::GamePrefs::Save();
    return true;
}

void GuideManager::ShowGuideView(GuideStepEnum step, engine::Vector3 point, Action onComplete) {
    // Hiding has to come before the new state is set, since it resets curType and drops the stored
    // action. Going from paintOneRoom to useHelp therefore raises OnCurGuideChange twice: first
    // with inVaild, then with useHelp.
    if (curType != Step::inVaild) {
        HideCurGuideView(false);
    }
    if (step == Step::inVaild) {
        return;
    }
    // The step and its action are recorded before the window lookup, so they stand even when the
    // overlay cannot be opened.
    SetCurType(step);
    OnCompleteGuide = std::move(onComplete);
    Game::UI::UIManager* windows = Windows();
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(kGuideWindow);
    if (windows == nullptr || cls == nullptr) {
        return;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>();
    data->Set(kGuideStepKey, step);
    data->Set(kFingerPosKey, point);
    windows->Base_ShowWindow(*cls, true, nullptr, data);
}

void GuideManager::ShowGuideView(GuideStepEnum step, engine::GameObject* object,
                                 Action onComplete) {
    const engine::Vector3 point =
        object != nullptr ? object->transform()->position() : engine::Vector3{};
    ShowGuideView(step, point, std::move(onComplete));
}

void GuideManager::HideCurGuideView(bool complete) {
    // Runs even when no step is shown, so any tap that reaches OnUIClick also cancels a waiting
    // reminder.
    StopTimerGuideUseHelp();
    Game::UI::UIManager* windows = Windows();
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(kGuideWindow);
    if (windows != nullptr && cls != nullptr && windows->_IsWindowShown(cls->type)) {
        windows->Base_HideWindow(cls->type, true, nullptr, nullptr);
    }
    SetCurType(Step::inVaild);
    // The action belongs to the step just hidden: it runs now or never, so a later tap with
    // nothing on screen cannot run an old step's action.
    Action action = std::move(OnCompleteGuide);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. The action
    // then runs from the local copy after all state is reset, so it may call ShowGuideView itself
    // without its new step being wiped.
    OnCompleteGuide = nullptr;
    if (complete && action) {
        action();
    }
}

void GuideManager::OnUIClick(engine::GameObject*) {
    // The condition is evaluated before the call, while curType still names the shown step. With
    // useHelp on screen the result is false, so the overlay closes and its action is dropped.
    HideCurGuideView(curType == Step::completePaintOneRoom || curType == Step::FinishPaint);
}

void GuideManager::OnUIClick(GuideStepEnum step) {
    HideCurGuideView(step != Step::inVaild && step == curType);
}

void GuideManager::SetCurType(GuideStepEnum step) {
    if (step == curType) {
        return;
    }
    curType = step;
    Hub::Raise(UIResponse::OnCurGuideChange, CurGuideArgs{.curType = step});
}

void GuideManager::SendNewGuideEvent(StatisticsHelper::GuideEventType eventType,
                                     const std::string& pictureId) {
    // With 4 stored, the event carries 5 and 5 is stored for the next one.
    const int n = Game::GamePrefs::GetInt(Game::PrefKeys::GuideCurEventIdx) + 1;
    StatisticsHelper::Send_NewGuide(eventType, n, pictureId);
    Game::GamePrefs::SetInt(Game::PrefKeys::GuideCurEventIdx, n);
    Game::GamePrefs::Save();
}

void GuideManager::StarTimerGuideUseHelp(engine::GameObject* object) {
    // Stopping the earlier job first means a repeated call restarts the full wait and leaves just
    // one reminder pending.
    StopTimerGuideUseHelp();
    useHelpGuideCoroutine = Game::CoroutineController::CreateCoroutine(
        ShowUseHelpGuide(this, engine::WeakRef<engine::GameObject>(object)));
    if (useHelpGuideCoroutine) {
        useHelpGuideCoroutine->Start();
    }
}

void GuideManager::StopTimerGuideUseHelp() {
    if (useHelpGuideCoroutine) {
        useHelpGuideCoroutine->Stop(false);
        useHelpGuideCoroutine.reset();
    }
}

bool GuideManager::CheckIsWaitUseHelp() const {
    // The handle stays set after the job has run to its end, so its presence alone does not mean
    // that a reminder is waiting.
    return useHelpGuideCoroutine && useHelpGuideCoroutine->isRunning();
}

void GuideManager::OnUseHelpReminder(engine::GameObject* object) {
    // Besides respecting a step on screen, the curType check means ShowGuideView below has nothing
    // to hide. Hiding would stop the very job that is running this call.
    if (object == nullptr || curType != Step::inVaild) {
        return;
    }
    // Marked done and saved before the overlay opens, so the step counts as shown even if the game
    // ends while it is on screen.
    SetUseHelp();
    Game::GamePrefs::Save();
    ShowGuideView(Step::useHelp, object, nullptr);
    SendNewGuideEvent(StatisticsHelper::GuideEventType::tips, UIResponse::_gamePic);
}

}  // namespace Tintwork
