#pragma once
// PageView: one of several full-size pages at a time, changed at once (SwitchToPage) or with
// a 0.2 s sideways slide (ScrollToPage). Every direct child of the content is a page and
// carries a PageViewItem, so child indexes, page indexes and list positions agree. A page is
// also a window listener: it hears its window's hooks as well as the page hooks.
//
// Requests made while a slide runs are dropped, not queued. Only horizontal sliding exists;
// a vertical view changes pages without movement and logs an error.

#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CloneRef.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/WindowListener.h"

namespace Game::UI {

class PageViewItem : public WindowListener {
public:
    int pageIndex() const { return _pageIndex; }
    void SetPageIndex(int i) { _pageIndex = i; }
    engine::RectTransform* rectTransform();

    // Called by owners.
    virtual void Init() {}
    virtual void Refresh() {}
    virtual void RefreshData() {}
    virtual void ReLoadData() {}
    // Called by the page view.
    virtual void OnBeforeShow() {}
    virtual void OnShow() {}
    virtual void OnAfterShow() {}
    virtual void OnBeforeHide() {}
    virtual void OnHide() {}
    virtual void OnAfterHide() {}

    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    int _pageIndex = 0;
    engine::WeakRef<engine::RectTransform> _rectTransform;
};

struct ScrollToPageArgs {
    PageViewItem* lastItem = nullptr;
    PageViewItem* curItem = nullptr;
    PageViewItem* nextItem = nullptr;
};

class PageView : public engine::Component {
public:
    static constexpr float kMoveTweenSeconds = 0.2f;

    bool horizontal = true;
    bool vertical = false;
    engine::RectTransform* viewport() const { return _viewport.Get(this); }
    void SetViewport(engine::RectTransform* rt) { _viewport.Set(rt); }
    engine::RectTransform* content() const { return _content.Get(this); }
    void SetContent(engine::RectTransform* rt) { _content.Set(rt); }

    engine::Event<const ScrollToPageArgs&> OnBeforeScrollToPage;
    engine::Event<const ScrollToPageArgs&> OnAfterScrollToPage;

    // Collects the pages; call once after they exist. Shows or hides none of them.
    void Init();
    void SwitchToPage(int pageIndex);
    void ScrollToPage(int pageIndex);

    int pageIndex() const { return _curIndex; }
    int lastIndex() const { return _lastIndex; }
    bool IsMoving() const { return _isMoving; }
    PageViewItem* curDisplayItem() const { return ItemAt(_curIndex); }
    int itemCount() const { return static_cast<int>(_itemList.size()); }
    // The page at a list position, or none.
    PageViewItem* ItemAt(int index) const;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnDestroy() override;

private:
    int ContentChildCount() const;
    // The page whose pageIndex is `index`, or none.
    PageViewItem* FindPage(int index) const;
    void __SwitchToPage(int target);
    void __ScrollToPage(int target);
    void FinishSlide(int oldIndex, int target);

    engine::CloneRef<engine::RectTransform> _viewport;
    engine::CloneRef<engine::RectTransform> _content;
    std::vector<engine::WeakRef<PageViewItem>> _itemList;  // the pages in child order
    int _lastIndex = 0;
    int _nextIndex = 0;
    int _curIndex = 0;
    float _moveTweenTime = kMoveTweenSeconds;
    bool _isMoving = false;
    engine::TweenPtr _slide;
};

}  // namespace Game::UI
