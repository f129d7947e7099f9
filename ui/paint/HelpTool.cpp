/*
 * Keeps a hint badge and a video button in step with three cached values: hintCount, canShowAD and
 * inGuide. Init reads them from their sources and hooks the matching change events; each change
 * handler stores its new value and calls Refresh, which redraws from those fields alone. Taps
 * change nothing here and are only passed on to the callbacks. OnDestroy takes back the hooks that
 * Init added. HelpTool below has no such cycle: its setters switch parts on and off, and its
 * effect methods only call the finish callback. Both widgets list their template references in
 * Fields(), which registration and cloning share.
 */
#include "ui/paint/HelpTool.h"

#include <string>

#include "engine/templates/ComponentFields.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "platform/AdManager.h"

namespace Tintwork::UI {

namespace {

// Accepts null because the parts are weak references that may be unset or already gone; a missing
// part is then skipped and the rest of the caller still runs.
void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject() != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

}  // namespace

void HelpTool_New::OnWindowInit() {
    WindowListener::OnWindowInit();
    Init();
}

// Can be called again: m_subscribed keeps the handlers from being added twice, while the three
// values are read anew each time.
void HelpTool_New::Init() {
    if (!m_subscribed) {
        m_subscribed = true;
        // The handlers capture this weak reference by value instead of the raw pointer, so a call
        // that arrives after the widget is gone gets null from Get() and does nothing.
        const engine::WeakRef<HelpTool_New> self(this);
        m_hintHook = GameResponse::Data::onHintCountChanged.Add([self](HintCountChangedArgs& a) {
            if (HelpTool_New* tool = self.Get()) {
                tool->OnHintCountChanged(a.hintCount_new);
            }
        });
        m_guideHook = UIResponse::OnCurGuideChange.Add([self](CurGuideArgs& a) {
            if (HelpTool_New* tool = self.Get()) {
                tool->OnCurGuideChange(a.curType);
            }
        });
        m_videoHook = AdManager::AddVideoStateChangedListener([self](bool available) {
            if (HelpTool_New* tool = self.Get()) {
                tool->OnVideoStateChanged(available);
            }
        });
        // Both buttons must be set before the first Init. A null button is skipped, and a later
        // Init does not try again because m_subscribed is already true.
        if (engine::Button* b = AdBtn.Get()) {
            b->onClick().Add([self] {
                if (HelpTool_New* tool = self.Get()) {
                    tool->OnAdBtnClick();
                }
            });
        }
        if (engine::Button* b = useBtn.Get()) {
            b->onClick().Add([self] {
                if (HelpTool_New* tool = self.Get()) {
                    tool->ONUseBtnClick();
                }
            });
        }
    }
    // Events report only later changes, so the starting values have to be fetched here. All three
    // are set before Refresh, which combines them.
    hintCount = DataHelper::GetAwardHintCount();
    canShowAD = AdManager::CanWatchVideoAD();
    inGuide = GuideManager::Instance().GetCurType() == Guide::GuideStepEnum::useHelp;
    Refresh();
}

// Redraws everything from the fields and asks no manager. With hintCount 3 and no guide step the
// badge shows "3"; with 0 the label still gets "0" but its background is hidden. While inGuide is
// true both parts are hidden whatever the other values are.
void HelpTool_New::Refresh() {
    if (engine::UIText* label = countNum.Get()) {
        label->SetText(std::to_string(hintCount));
    }
    SetShown(countBg.Get(), hintCount > 0 && !inGuide);
    // The video button does not depend on the count, so it can stand next to a badge that shows
    // hints left.
    SetShown(AdBtn.Get(), canShowAD && !inGuide);
}

// Changes only the number held by the widget. Nothing is written back to DataHelper, so the next
// count event or Init replaces it.
void HelpTool_New::SetCount(int count) {
    hintCount = count;
    Refresh();
}

void HelpTool_New::OnHintCountChanged(int hintCount_new) {
    hintCount = hintCount_new;
    Refresh();
}

void HelpTool_New::OnVideoStateChanged(bool available) {
    canShowAD = available;
    Refresh();
}

// Every step other than useHelp clears the flag, so moving on from that step brings the badge and
// the button back if their own conditions hold.
void HelpTool_New::OnCurGuideChange(Guide::GuideStepEnum curType) {
    inGuide = curType == Guide::GuideStepEnum::useHelp;
    Refresh();
}

void HelpTool_New::OnAdBtnClick() {
    if (OnAdHandle) {
        OnAdHandle();
    }
}

// Hands over the count as held, zero included; the receiver decides what a tap without hints
// means.
void HelpTool_New::ONUseBtnClick() {
    if (OnUseHandle) {
        OnUseHandle(hintCount);
    }
}

// Removes by the ids stored in Init. If Init never ran, the ids are still 0 and the guard skips
// the removal.
void HelpTool_New::OnDestroy() {
    // A destroyed widget must not be called back by the hub or the ad manager.
    if (m_subscribed) {
        GameResponse::Data::onHintCountChanged.Remove(m_hintHook);
        UIResponse::OnCurGuideChange.Remove(m_guideHook);
        AdManager::RemoveVideoStateChangedListener(m_videoHook);
        m_subscribed = false;
    }
    WindowListener::OnDestroy();
}

// The list is built on the first call and shared by all instances. The quoted names are the keys
// that templates use, so renaming one here means changing the templates too. Each setter wraps the
// raw pointer in a weak reference, which leaves the widget without ownership of its parts.
const engine::ComponentFields<HelpTool_New>& HelpTool_New::Fields() {
    using H = HelpTool_New;
    static const auto fields =
        engine::ComponentFields<H>()
            .Reference(
                "useBtn", &H::useBtn,
                [](H& h, engine::Button* b) { h.useBtn = engine::WeakRef<engine::Button>(b); })
            .Reference("useIcon", &H::useIcon,
                       [](H& h, engine::Transform* t) {
                           h.useIcon = engine::WeakRef<engine::Transform>(t);
                       })
            .Reference("countBg", &H::countBg,
                       [](H& h, engine::Transform* t) {
                           h.countBg = engine::WeakRef<engine::Transform>(t);
                       })
            .Reference(
                "countNum", &H::countNum,
                [](H& h, engine::UIText* t) { h.countNum = engine::WeakRef<engine::UIText>(t); })
            .Reference("AdBtn", &H::AdBtn, [](H& h, engine::Button* b) {
                h.AdBtn = engine::WeakRef<engine::Button>(b);
            });
    return fields;
}

void HelpTool_New::RegisterTemplate() {
    Fields().Register("HelpTool_New");
}

// Clone gets this object and the Fields() list, so a new reference member needs its entry there as
// well.
engine::Component* HelpTool_New::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// Without an animated group the canvas group reference stays empty, and aniTextCanvasGroup() then
// has nothing to return.
void HelpTool::OnWindowInit() {
    WindowListener::OnWindowInit();
    if (engine::RectTransform* group = aniTextGo.Get()) {
        m_aniTextCanvasGroup = engine::WeakRef<engine::CanvasGroup>(
            group->gameObject()->GetComponent<engine::CanvasGroup>());
    }
}

void HelpTool::OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    SetShown(aniTextGo.Get(), false);
}

void HelpTool::SetTipText(const std::string& text) {
    if (engine::UIText* label = tipText.Get()) {
        label->SetText(text);
    }
}

void HelpTool::SetTipTextActive(bool active) {
    SetShown(tipText.Get(), active);
}

void HelpTool::SetTipImageActive(bool active) {
    SetShown(tipImage.Get(), active);
}

void HelpTool::ForceSetAdActive(bool active) {
    SetShown(ad.Get(), active);
}

// The callback runs before this method returns. For 3 and 2 it is called, for 3 and 3 it is not,
// so a caller must not wait for it when the values are equal.
void HelpTool::PlayEffect(int oldValue, int newValue, const std::function<void()>& onFinish) {
    if (oldValue != newValue && onFinish) {
        onFinish();
    }
}

void HelpTool::PlayAddEffect(const std::function<void()>& onFinish) {
    __PlayEffect(onFinish);
}

void HelpTool::PlayReduceEffect(const std::function<void()>& onFinish) {
    __PlayEffect(onFinish);
}

void HelpTool::__PlayEffect(const std::function<void()>& onFinish) {
    if (onFinish) {
        onFinish();
    }
}

// The flag, not the pointer, records the lookup, so an object without a rectangle is not searched
// again. While there is no game object the flag stays false and a later call can still look.
engine::RectTransform* HelpTool::rectTransform() {
    if (!m_rectTransformLooked && gameObject() != nullptr) {
        m_rectTransformLooked = true;
        m_rectTransform = engine::WeakRef<engine::RectTransform>(
            gameObject()->GetComponent<engine::RectTransform>());
    }
    return m_rectTransform.Get();
}

const engine::ComponentFields<HelpTool>& HelpTool::Fields() {
    using H = HelpTool;
    static const auto fields =
        engine::ComponentFields<H>()
            .Reference("icon", &H::icon,
                       [](H& h, engine::RectTransform* t) {
                           h.icon = engine::WeakRef<engine::RectTransform>(t);
                       })
            .Reference("btn", &H::btn,
                       [](H& h, engine::Button* b) { h.btn = engine::WeakRef<engine::Button>(b); })
            .Reference(
                "ad", &H::ad,
                [](H& h, engine::Transform* t) { h.ad = engine::WeakRef<engine::Transform>(t); })
            .Reference(
                "tipText", &H::tipText,
                [](H& h, engine::UIText* t) { h.tipText = engine::WeakRef<engine::UIText>(t); })
            .Reference(
                "tipImage", &H::tipImage,
                [](H& h, engine::UIImage* i) { h.tipImage = engine::WeakRef<engine::UIImage>(i); })
            .Reference("aniTextGo", &H::aniTextGo,
                       [](H& h, engine::RectTransform* t) {
                           h.aniTextGo = engine::WeakRef<engine::RectTransform>(t);
                       })
            .Reference(
                "signText", &H::signText,
                [](H& h, engine::UIText* t) { h.signText = engine::WeakRef<engine::UIText>(t); })
            .Reference("numText", &H::numText, [](H& h, engine::UIText* t) {
                h.numText = engine::WeakRef<engine::UIText>(t);
            });
    return fields;
}

void HelpTool::RegisterTemplate() {
    Fields().Register("HelpTool");
}

engine::Component* HelpTool::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork::UI
