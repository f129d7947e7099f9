/*
 * Keeps a sliding strip of collected item cells in step with the player's collection and plays the
 * arrival of a new one. Showing the window subscribes to the new-item event and rebuilds the
 * cells, and hiding it unsubscribes. An arrival runs as a chain in which each step starts the next
 * on completion: content scrolls to its start, panel slides out, item flies to slot 0, panel
 * slides back. Both sliding and instant placement go through Slide, which owns _isShow and the
 * arrows. The callbacks hold weak references, because the banner or a cell may be gone when a
 * tween ends.
 */
#include "ui/home/ChristmasActivityBanner.h"

#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "ui/home/Panel_Activity_Christmas.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;

namespace {

// Gives null for a null root, a missing child or a missing component, so callers need one check
// only.
template <class T>
T* FindComp(const GameObject* root, const char* path) {
    GameObject* go = root ? PrefabLoader::FindChild(root, path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

ChristmasActivityBanner* ChristmasActivityBanner::Attach(engine::Transform* parent) {
    GameObject* go = PrefabLoader::Instantiate(kPrefab, parent);
    if (go == nullptr) {
        return nullptr;
    }
    // The behaviour is added to the copy here, so its parts are looked up at once; the _inited
    // guard makes a later OnWindowInit do nothing.
    auto* banner = go->AddComponent<ChristmasActivityBanner>();
    banner->OnWindowInit();
    return banner;
}

void ChristmasActivityBanner::RegisterTemplate() {
    engine::ComponentRegistry::Register<ChristmasActivityBanner>(
        "ChristmasActivityBanner",
        [](ChristmasActivityBanner&, const nlohmann::json&, const engine::TemplateContext&) {});
}

// Copies no fields: the references point into the source's own children, and the clone finds its
// own parts in OnWindowInit.
engine::Component* ChristmasActivityBanner::CloneInto(GameObject* target) const {
    return target->AddComponent<ChristmasActivityBanner>();
}

void ChristmasActivityBanner::OnWindowInit() {
    if (_inited) {
        return;
    }
    _inited = true;
    const GameObject* root = gameObject();
    _mask = FindComp<engine::RectMask2D>(root, "mask2D");
    _panel = FindComp<RectTransform>(root, "mask2D/bgBtn");
    _content = FindComp<RectTransform>(root, "mask2D/bgBtn/scrollRect/content");
    if (GameObject* g = PrefabLoader::FindChild(root, "mask2D/bgBtn/left")) {
        _left = g;
    }
    if (GameObject* g = PrefabLoader::FindChild(root, "mask2D/bgBtn/right")) {
        _right = g;
    }
    // The cell size is read from the template, not from a placed cell, so slots can be worked out
    // while the list is still empty.
    if (GameObject* cell = PrefabLoader::Load(ChristmasRewardItem::kPrefab)) {
        _cellSize = cell->GetComponent<RectTransform>()->sizeDelta();
    }
    if (auto* button = FindComp<engine::Button>(root, "mask2D/bgBtn")) {
        button->onClick().AddWeak(this, [this] {
            if (_isShow) {
                Hide(true);
            } else {
                Show(true);
            }
        });
    }
    // Starts hidden without a tween: the panel is put one mask width to the right, and _isShow and
    // the arrows are set to match.
    Slide(SlideDistance(), false, false, nullptr);
}

float ChristmasActivityBanner::SlideDistance() const {
    const engine::RectMask2D* mask = _mask.Get();
    return mask != nullptr ? mask->GetComponent<RectTransform>()->rect().width : 0;
}

void ChristmasActivityBanner::OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    // Dropping the old hook first keeps a single subscription when the window is shown twice
    // without a hide between; otherwise one new item would be added twice.
    GameResponse::Paint::onPaintCollectionNewItem.Remove(m_newItemHook);
    m_newItemHook = GameResponse::Paint::onPaintCollectionNewItem.AddWeak(
        this, [this](PaintCollectionNewItemArgs& args) { OnNewItem(args); });
    Rebuild();
}

void ChristmasActivityBanner::OnWindowBeforeHide(const Game::UI::UIWindowContextDataPtr&) {
    GameResponse::Paint::onPaintCollectionNewItem.Remove(m_newItemHook);
    m_newItemHook = 0;
}

ChristmasRewardItem* ChristmasActivityBanner::CreateItem(const std::string& name) {
    RectTransform* content = _content.Get();
    GameObject* go =
        content ? PrefabLoader::Instantiate(ChristmasRewardItem::kPrefab, content) : nullptr;
    if (go == nullptr) {
        engine::Log::Error("ChristmasActivityBanner => ChristmasRewardItem is null");
        return nullptr;
    }
    auto* item = go->AddComponent<ChristmasRewardItem>();
    item->Init();
    go->SetActive(true);
    item->rewardId = name;
    item->SetImage(name);
    auto* rt = go->GetComponent<RectTransform>();
    // Anchored to the left middle of the content with a centred pivot, so an anchored x is the
    // distance from the content's left edge to the cell's centre. SlotPosition counts on this.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    return item;
}

// Disposes the current cells and makes new ones from the stored names. The names are walked
// backwards, so the last one takes slot 0, the same end at which OnNewItem inserts. A cell that
// can't be made is skipped and leaves no gap.
void ChristmasActivityBanner::Rebuild() {
    for (auto& ref : _itemList) {
        if (ChristmasRewardItem* item = ref.Get()) {
            item->Dispose();
        }
    }
    _itemList.clear();
    const std::vector<std::string>* names = DataHelper::player_GetAllChristmasCollections();
    if (names != nullptr) {
        for (auto it = names->rbegin(); it != names->rend(); ++it) {
            if (ChristmasRewardItem* item = CreateItem(*it)) {
                _itemList.emplace_back(item);
            }
        }
    }
    Place();
}

// Centre of slot i. With a cell width of 100 and kSpace 10, slots 0, 1 and 2 lie at x = 50, 160
// and 270.
engine::Vector3 ChristmasActivityBanner::SlotPosition(size_t i) const {
    return {_cellSize.x / 2 + static_cast<float>(i) * (_cellSize.x + kSpace), 0, 0};
}

void ChristmasActivityBanner::Place() {
    for (size_t i = 0; i < _itemList.size(); ++i) {
        if (ChristmasRewardItem* item = _itemList[i].Get()) {
            item->targetPos = SlotPosition(i);
            item->GetComponent<RectTransform>()->SetAnchoredPosition(
                {item->targetPos.x, item->targetPos.y});
        }
    }
    if (RectTransform* content = _content.Get()) {
        const float n = static_cast<float>(_itemList.size());
        // n cells have n - 1 gaps: three cells of width 100 need 320. With no cells the sum is
        // -10, which the clamp turns into 0.
        content->SetWidth(std::max(0.0f, _cellSize.x * n + kSpace * (n - 1)));
    }
}

bool ChristmasActivityBanner::clipEnabled() const {
    const engine::RectMask2D* mask = _mask.Get();
    return mask != nullptr && mask->enabled();
}

float ChristmasActivityBanner::panelX() const {
    const RectTransform* panel = _panel.Get();
    return panel != nullptr ? panel->anchoredPosition().x : 0;
}

void ChristmasActivityBanner::UpdateArrows() {
    if (GameObject* left = _left.Get()) {
        left->SetActive(!_isShow);
    }
    if (GameObject* right = _right.Get()) {
        right->SetActive(_isShow);
    }
}

// Does nothing when already shown, and then onDone is not called either; OnNewItem checks _isShow
// itself for that reason.
void ChristmasActivityBanner::Show(bool isEffect, std::function<void()> onDone) {
    if (_isShow) {
        return;
    }
    Slide(0, true, isEffect, std::move(onDone));
}

void ChristmasActivityBanner::Hide(bool isEffect, std::function<void()> onDone) {
    if (!_isShow) {
        return;
    }
    Slide(SlideDistance(), false, isEffect, std::move(onDone));
}

// Moves the panel to x, replacing a slide still under way. A tweened slide changes _isShow and the
// arrows only on completion, so until then isShow() gives the old state and a tap repeats the
// direction already running.
void ChristmasActivityBanner::Slide(float x, bool show, bool isEffect,
                                    std::function<void()> onDone) {
    RectTransform* panel = _panel.Get();
    if (_slide) {
        _slide->Kill(false);
        _slide.reset();
    }
    if (panel == nullptr || !isEffect) {
        if (panel != nullptr) {
            panel->SetAnchoredPosition({x, panel->anchoredPosition().y});
        }
        _isShow = show;
        UpdateArrows();
        return;
    }
    const engine::WeakRef<ChristmasActivityBanner> self(this);
    const engine::WeakRef<RectTransform> target(panel);
    // Starting from the present position lets a slide that interrupts another go on without a
    // jump.
    const float from = panel->anchoredPosition().x;
    _slide = engine::Tweens::Float(from, x, kSlideTime, [target](float v) {
        if (RectTransform* p = target.Get()) {
            p->SetAnchoredPosition({v, p->anchoredPosition().y});
        }
    });
    _slide->OnComplete([self, show, onDone = std::move(onDone)] {
        if (ChristmasActivityBanner* banner = self.Get()) {
            // The finished tween is released and the state set before onDone runs, because onDone
            // may start another slide: a later reset would drop the new tween, and a stale _isShow
            // would make Hide return early.
            banner->_slide.reset();
            banner->_isShow = show;
            banner->UpdateArrows();
        }
        if (onDone) {
            onDone();
        }
    });
}

void ChristmasActivityBanner::OnNewItem(PaintCollectionNewItemArgs& args) {
    ChristmasRewardItem* item = CreateItem(args.collectedItemName);
    if (item == nullptr) {
        return;
    }
    // Stays invisible until Fly, while the content scrolls back and the panel slides out.
    item->gameObject()->SetActive(false);
    _itemList.insert(_itemList.begin(), engine::WeakRef<ChristmasRewardItem>(item));
    for (size_t i = 0; i < _itemList.size(); ++i) {
        if (ChristmasRewardItem* r = _itemList[i].Get()) {
            // Only the targets change here; the cells already on the strip keep their places until
            // Fly starts their move animations.
            r->targetPos = SlotPosition(i);
        }
    }
    if (RectTransform* content = _content.Get()) {
        const float n = static_cast<float>(_itemList.size());
        // Needs no clamp, as the list holds at least the item just inserted.
        content->SetWidth(_cellSize.x * n + kSpace * (n - 1));
    }
    const engine::WeakRef<ChristmasActivityBanner> self(this);
    const engine::WeakRef<ChristmasRewardItem> flying(item);
    const engine::Vector2 screenPos = args.itemScreenPos;
    // Runs after the scroll and perhaps a slide, by which time a Rebuild may have disposed the
    // item, so both references are checked again.
    auto fly = [self, flying, screenPos] {
        ChristmasActivityBanner* banner = self.Get();
        ChristmasRewardItem* it = flying.Get();
        if (banner == nullptr || it == nullptr) {
            return;
        }
        banner->Fly(it, screenPos, [self] {
            if (ChristmasActivityBanner* b = self.Get()) {
                b->Hide(true);
            }
        });
    };
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // Back to the strip's start, where the new item goes.
    const engine::WeakRef<RectTransform> strip(content);
    auto back =
        engine::Tweens::Float(content->anchoredPosition().x, 0, kContentBackTime, [strip](float v) {
            if (RectTransform* c = strip.Get()) {
                c->SetAnchoredPosition({v, c->anchoredPosition().y});
            }
        });
    back->OnComplete([self, fly] {
        ChristmasActivityBanner* banner = self.Get();
        if (banner == nullptr) {
            return;
        }
        // Show returns without calling its callback when the strip is already out, so the flight
        // is started directly in that case.
        if (banner->_isShow) {
            fly();
        } else {
            banner->Show(true, fly);
        }
    });
}

void ChristmasActivityBanner::Fly(ChristmasRewardItem* item, engine::Vector2 screenPos,
                                  std::function<void()> onLanded) {
    // The clip is off while the item flies in from outside the strip.
    if (engine::RectMask2D* mask = _mask.Get()) {
        mask->SetEnabled(false);
    }
    item->gameObject()->SetActive(true);
    // Puts the item at the world position matching the screen point where it was found; the move
    // animation starts from there.
    item->transform()->SetPosition(GameUtil::TransformScreenPos_To_UIWorldPos(screenPos));
    const engine::WeakRef<ChristmasActivityBanner> self(this);
    item->DoMoveAnimation(kDoMoveTweenTime, [self, onLanded = std::move(onLanded)] {
        if (ChristmasActivityBanner* banner = self.Get()) {
            if (engine::RectMask2D* mask = banner->_mask.Get()) {
                // The clip comes back before onLanded, so it is on again when the strip starts to
                // slide away.
                mask->SetEnabled(true);
            }
        }
        if (onLanded) {
            onLanded();
        }
    });
    for (auto& ref : _itemList) {
        if (ChristmasRewardItem* other = ref.Get()) {
            other->DoMoveAnimation(0.5f, nullptr);
        }
    }
}

}  // namespace Tintwork::UI
