#pragma once
// The earlier "my" area: three views side by side (my paintings, then two theme lists) under
// a top menu; a tab of the menu slides the chosen view in and the one it leaves out, each in
// 0.5 s.
//
// A scene component. Its object holds the child "topView" (the top menu's bar); the views are
// copies of the templates kMineView and kTheme, placed at x 0, 1080 and 2160 and half the top
// bar's height down, as its second child.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

namespace Tintwork {
struct ClickMyViewMenuArgs;
}

namespace Tintwork::UI {

class Panel_My : public engine::Component {
public:
    static constexpr const char* kMineView = "UI/Prefabs/NewVersion/Legacy/MineView";
    static constexpr const char* kTheme = "UI/Prefabs/NewVersion/Legacy/Panel_Theme";
    static constexpr float kViewSpan = 1080;
    static constexpr float kSlideTime = 0.5f;

    const std::vector<engine::WeakRef<engine::RectTransform>>& views() const { return myViewList; }
    bool tweenFinished() const { return isTweenFinish; }

    // The views' slide when the top menu moves from view number `last` to `now` (1 to 3).
    void OnClickMyViewMenu(int last, int now);

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Slide(engine::RectTransform* view, float x, bool arriving);

    std::vector<engine::WeakRef<engine::RectTransform>> myViewList;
    bool isTweenFinish = true;
    engine::HandlerId m_menuHook = 0;
};

}  // namespace Tintwork::UI
