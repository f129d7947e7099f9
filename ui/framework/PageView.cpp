/*
 * Shows one page of a set and changes pages at once or with a slide. Init gathers the pages and
 * must run before the first change; SwitchToPage and ScrollToPage then check the request and pass
 * it to their private counterparts. A slide runs from __ScrollToPage to FinishSlide, and _isMoving
 * blocks new requests in between. Pages are held weakly, so a destroyed one is skipped.
 */
#include "ui/framework/PageView.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Game::UI {

using engine::GameObject;
using engine::RectTransform;

namespace {

// With anchors and pivot in the same corner, position (0, 0) puts a page flush with the content
// and x is simply its sideways offset.
void SetTopLeft(RectTransform* rt) {
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
}

}  // namespace

RectTransform* PageViewItem::rectTransform() {
    // Looked up again whenever the weak reference is empty. The result is null if the object has a
    // plain Transform.
    if (_rectTransform.Get() == nullptr) {
        _rectTransform = dynamic_cast<RectTransform*>(transform());
    }
    return _rectTransform.Get();
}

engine::Component* PageViewItem::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<PageViewItem>();
    // The cached rect is left out, so the copy finds its own instead of pointing at the source's.
    copy->_pageIndex = _pageIndex;
    return copy;
}

// ---------------------------------------------------------------------------------------

int PageView::ContentChildCount() const {
    RectTransform* c = content();
    return c != nullptr ? c->childCount() : 0;
}

PageViewItem* PageView::ItemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_itemList.size())) {
        return nullptr;
    }
    return _itemList[static_cast<size_t>(index)].Get();
}

// Searches by stored page index, whereas ItemAt goes by list position.
PageViewItem* PageView::FindPage(int index) const {
    for (const auto& ref : _itemList) {
        if (PageViewItem* page = ref.Get(); page != nullptr && page->pageIndex() == index) {
            return page;
        }
    }
    return nullptr;
}

void PageView::Init() {
    _itemList.clear();
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr) {
        return;
    }
    SetTopLeft(c);
    // Pages take the viewport's size, or the content's own size when there is no viewport.
    const engine::Vector2 size = v != nullptr ? v->size() : c->size();
    for (int k = 0; k < c->childCount(); ++k) {
        auto* page = dynamic_cast<RectTransform*>(c->GetChild(k));
        if (page == nullptr) {
            continue;
        }
        SetTopLeft(page);
        if (auto* item = page->gameObject()->GetComponent<PageViewItem>()) {
            // k counts every child, so one without a PageViewItem shifts the numbers: if child 0
            // has none, child 1 gets page index 1 but list position 0. Keep an item on each child
            // so that ItemAt and FindPage agree.
            item->SetPageIndex(k);
            _itemList.emplace_back(item);
        }
        page->SetSize(size);
        page->SetAnchoredPosition({0, 0});
    }
    c->SetSize(size);
    _curIndex = 0;
    _isMoving = false;
}

void PageView::SwitchToPage(int pageIndex) {
    if (_isMoving || pageIndex < 0 || pageIndex >= ContentChildCount()) {
        return;
    }
    __SwitchToPage(pageIndex);
}

void PageView::ScrollToPage(int pageIndex) {
    if (_isMoving) {
        return;
    }
    // There is nothing to slide to on the current page, so it is switched to directly. This also
    // makes ScrollToPage(0) work right after Init, which leaves _curIndex at 0 without showing a
    // page.
    if (pageIndex == _curIndex) {
        __SwitchToPage(pageIndex);
        return;
    }
    if (pageIndex >= 0 && pageIndex < ContentChildCount()) {
        __ScrollToPage(pageIndex);
    }
}

void PageView::__SwitchToPage(int target) {
    // Copied first: a hook may reach back into the view.
    const std::vector<engine::WeakRef<PageViewItem>> pages = _itemList;
    for (const auto& ref : pages) {
        PageViewItem* page = ref.Get();
        if (page == nullptr) {
            continue;
        }
        // Runs for the whole list, so pages already hidden get their hide hooks again, and a page
        // already shown gets its show hooks again. The scroll events are not raised on this path.
        if (page->pageIndex() == target) {
            page->OnBeforeShow();
            page->gameObject()->SetActive(true);
            page->OnShow();
            page->OnAfterShow();
        } else {
            page->OnBeforeHide();
            page->gameObject()->SetActive(false);
            page->OnHide();
            page->OnAfterHide();
        }
        // A finished slide leaves the old page a full width to the side; without this reset it
        // would reappear there.
        if (RectTransform* rt = page->rectTransform()) {
            rt->SetAnchoredPosition({0, 0});
        }
    }
    // Updated after the loop, so hooks that ask for pageIndex() still see the previous page.
    _lastIndex = _curIndex;
    _curIndex = target;
}

void PageView::__ScrollToPage(int target) {
    const int oldIndex = _curIndex;
    PageViewItem* current = FindPage(oldIndex);
    PageViewItem* next = FindPage(target);
    _nextIndex = target;
    // Set before the first hook, so a hook that asks for another page change is ignored.
    _isMoving = true;
    if (current != nullptr) {
        current->OnBeforeHide();
    }
    if (next != nullptr) {
        next->OnBeforeShow();
        next->gameObject()->SetActive(true);
        next->OnShow();
    }
    // Before the slide, curItem is the page leaving and nextItem the one arriving. The event after
    // it names the same two lastItem and curItem.
    OnBeforeScrollToPage.Raise(ScrollToPageArgs{nullptr, current, next});

    engine::SequencePtr seq = engine::Tweens::NewSequence(this);
    if (horizontal) {
        RectTransform* c = content();
        RectTransform* v = viewport();
        const float contentW = c != nullptr ? c->width() : 0;
        const float viewW = v != nullptr ? v->width() : contentW;
        const bool forward = target > oldIndex;
        // Both moves start at time 0 and run side by side. With a width of 400, going from page 0
        // to 2 starts page 2 at x = 400 and moves it to 0 while page 0 moves to -400; going back
        // mirrors the signs. Page 1 is not shown on the way.
        if (next != nullptr && next->rectTransform() != nullptr) {
            next->rectTransform()->SetAnchoredPosition({forward ? viewW : -viewW, 0});
            seq->Insert(0, engine::Tweens::LocalMoveX(next->rectTransform(), 0, _moveTweenTime));
        }
        if (current != nullptr && current->rectTransform() != nullptr) {
            seq->Insert(0,
                        engine::Tweens::LocalMoveX(current->rectTransform(),
                                                   forward ? -contentW : contentW, _moveTweenTime));
        }
    } else if (vertical) {
        engine::Log::Error("this guy forget to code, please warning him");
    }
    // Held weakly, so the callback does nothing if the view is gone when the sequence completes.
    engine::WeakRef<PageView> self(this);
    seq->OnComplete([self, oldIndex, target] {
        if (PageView* view = self.Get()) {
            view->FinishSlide(oldIndex, target);
        }
    });
    _slide = seq;
}

void PageView::FinishSlide(int oldIndex, int target) {
    _slide.reset();
    // The state is settled before hooks and listeners run, so they read the new pageIndex() and
    // may request the next change.
    _isMoving = false;
    _lastIndex = oldIndex;
    _nextIndex = -1;
    _curIndex = target;
    PageViewItem* oldPage = FindPage(oldIndex);
    PageViewItem* newPage = FindPage(target);
    if (newPage != nullptr) {
        newPage->OnAfterShow();
    }
    // The old page stayed active so it could be seen sliding out; it is hidden now, after the new
    // page's OnAfterShow.
    if (oldPage != nullptr) {
        oldPage->gameObject()->SetActive(false);
        oldPage->OnHide();
        oldPage->OnAfterHide();
    }
    OnAfterScrollToPage.Raise(ScrollToPageArgs{oldPage, newPage, nullptr});
}

// Stops a slide still in progress, so it does not go on moving pages for a destroyed view.
void PageView::OnDestroy() {
    if (_slide) {
        _slide->Kill();
        _slide.reset();
    }
}

// Copies the settings but not the collected pages, the indexes or the event listeners; the copy
// needs its own Init.
engine::Component* PageView::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<PageView>();
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->_viewport.CopyFrom(_viewport, this);
    copy->_content.CopyFrom(_content, this);
    copy->_moveTweenTime = _moveTweenTime;
    return copy;
}

}  // namespace Game::UI
