#pragma once
// The strip of collected seasonal items that a window carries while the player paints: when
// painting uncovers a new item the strip slides out from the screen edge, the item flies
// from where it was painted into the first slot, and the strip slides back. Tapping the
// strip's tab shows or hides it.
//
// A window listener: it works while its window is shown. Its template is
// "UI/Prefabs/ChristmasActivity/ChristmasActivityBanner" (children "mask2D" - the clip, whose
// width is the slide distance - "mask2D/bgBtn" - the sliding panel and its button - with
// "left", "right" arrows and "scrollRect/content"). A window template takes it by placing
// that template; Attach adds the behaviour to a copy made at run time.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/WindowListener.h"

namespace engine {
class RectMask2D;
class RectTransform;
}  // namespace engine

namespace Tintwork {
struct PaintCollectionNewItemArgs;
}

namespace Tintwork::UI {

class ChristmasRewardItem;

class ChristmasActivityBanner : public Game::UI::WindowListener {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/ChristmasActivity/ChristmasActivityBanner";
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kDoMoveTweenTime = 1.0f;
    static constexpr float kSpace = 10;
    static constexpr float kContentBackTime = 0.1f;

    // A copy of the banner template under `parent` with the behaviour added and initialised.
    static ChristmasActivityBanner* Attach(engine::Transform* parent);
    // Makes "ChristmasActivityBanner" a template type, so a window template carries the strip
    // (it has no settings: its parts are found by name).
    static void RegisterTemplate();
    engine::Component* CloneInto(engine::GameObject* target) const override;

    void Show(bool isEffect, std::function<void()> onDone = nullptr);
    void Hide(bool isEffect, std::function<void()> onDone = nullptr);
    bool isShow() const { return _isShow; }
    bool clipEnabled() const;
    float panelX() const;
    const std::vector<engine::WeakRef<ChristmasRewardItem>>& items() const { return _itemList; }
    // The slot position of list position i.
    engine::Vector3 SlotPosition(size_t i) const;

    void OnWindowInit() override;
    void OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnWindowBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;

private:
    ChristmasRewardItem* CreateItem(const std::string& name);
    void Rebuild();
    void Place();
    float SlideDistance() const;
    void Slide(float x, bool show, bool isEffect, std::function<void()> onDone);
    void UpdateArrows();
    void OnNewItem(PaintCollectionNewItemArgs& args);
    void Fly(ChristmasRewardItem* item, engine::Vector2 screenPos, std::function<void()> onLanded);

    engine::WeakRef<engine::RectTransform> _panel;
    engine::WeakRef<engine::RectMask2D> _mask;
    engine::WeakRef<engine::RectTransform> _content;
    engine::WeakRef<engine::GameObject> _left;
    engine::WeakRef<engine::GameObject> _right;
    std::vector<engine::WeakRef<ChristmasRewardItem>> _itemList;
    engine::Vector2 _cellSize;
    bool _isShow = false;
    bool _inited = false;
    engine::TweenPtr _slide;
    engine::HandlerId m_newItemHook = 0;
};

}  // namespace Tintwork::UI
