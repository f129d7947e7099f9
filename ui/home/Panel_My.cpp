/*
 * Sets three views in a row and slides them sideways when a menu event arrives. Start subscribes
 * to the event and fills myViewList; OnClickMyViewMenu turns the event's two numbers into list
 * entries and calls Slide for the view that leaves and the one that comes. isTweenFinish drops to
 * false when a slide begins and returns to true when the coming view's tween completes.
 */
#include "ui/home/Panel_My.h"

#include "engine/core/Log.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UIResponse.h"

namespace Tintwork::UI {

using engine::PrefabLoader;
using engine::RectTransform;

void Panel_My::Start() {
    m_menuHook = UIResponse::OnClickMyViewMenu.AddWeak(
        this, [this](ClickMyViewMenuArgs& a) { OnClickMyViewMenu(a.lastIndex, a.nowIndex); });
    float topHeight = 0;
    if (engine::GameObject* top = PrefabLoader::FindChild(gameObject(), "topView")) {
        if (auto* rt = top->GetComponent<RectTransform>()) {
            topHeight = rt->rect().height;
        }
    }
    const char* templates[] = {kMineView, kTheme, kTheme};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = PrefabLoader::Instantiate(templates[i], transform());
        auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        // A view that can't be made leaves the list shorter than three, and OnClickMyViewMenu then
        // refuses to slide.
        if (rt == nullptr) {
            engine::Log::Error("Panel_My: cannot make the view " + std::string(templates[i]));
            continue;
        }
        rt->SetAnchoredPosition({kViewSpan * static_cast<float>(i), -topHeight / 2});
        go->transform()->SetSiblingIndex(1);
        myViewList.emplace_back(rt);
    }
}

void Panel_My::OnDestroy() {
    UIResponse::OnClickMyViewMenu.Remove(m_menuHook);
}

void Panel_My::Slide(RectTransform* view, float x, bool arriving) {
    if (view == nullptr) {
        return;
    }
    // An earlier slide of this view must end first, or two tweens would write its x together.
    engine::Tweens::Kill(view);
    auto tween =
        engine::Tweens::To<float>([view] { return view->anchoredPosition().x; },
                                  [view](const float& v) {
                                      view->SetAnchoredPosition({v, view->anchoredPosition().y});
                                  },
                                  x, kSlideTime, view);
    if (arriving) {
        // The tween may outlive the panel, so its callback holds a weak reference.
        const engine::WeakRef<Panel_My> self(this);
        tween->OnComplete([self] {
            if (Panel_My* my = self.Get()) {
                my->isTweenFinish = true;
            }
        });
    }
}

void Panel_My::OnClickMyViewMenu(int last, int now) {
    if (myViewList.size() != 3 || last < 1 || last > 3 || now < 1 || now > 3) {
        engine::Log::Error("Panel_My: no view to slide from " + std::to_string(last) + " to " +
                           std::to_string(now));
        return;
    }
    // If last equals now, both slides get one view; the second kills the first and brings the view
    // to 0.
    isTweenFinish = false;
    RectTransform* leaving = myViewList[static_cast<size_t>(last - 1)].Get();
    RectTransform* coming = myViewList[static_cast<size_t>(now - 1)].Get();
    if (now == 1) {
        Slide(leaving, kViewSpan, false);
        Slide(coming, 0, true);
    } else if (now == 2) {
        // The middle view comes in from the side of the view it replaces.
        const float from = last == 1 ? kViewSpan : last == 3 ? -kViewSpan : 0;
        // From view 1 to 2, the middle view starts at 1080 and the old one goes to -1080; from 3
        // the signs swap.
        if (coming != nullptr) {
            coming->SetAnchoredPosition({from, coming->anchoredPosition().y});
        }
        Slide(leaving, -from, false);
        Slide(coming, 0, true);
    } else {
        Slide(leaving, -kViewSpan, false);
        Slide(coming, 0, true);
    }
}

engine::Component* Panel_My::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<Panel_My>();
}

}  // namespace Tintwork::UI
