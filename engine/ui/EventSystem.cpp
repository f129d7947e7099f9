/*
 * Turns the touches of a frame into pointer events on interface objects. Process builds one canvas
 * frame, casts the touches against it and hands the front hit to Press, Release, HandleEnterExit
 * and Drag, which keep their progress in that touch's PointerEventData. This data sits in one
 * static State, keyed by finger id, from the touch's first frame to its release. Order matters:
 * enter comes before down, up before click, click before end drag, and the exits last. Raycasts
 * asked for by callers share RaycastFrame but build a frame of their own.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An exception from one handler ends here, so the remaining handlers still run and the caller
// finishes its bookkeeping, such as storing the press object in Press.
void ExecuteEvents::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("EventSystem: a handler failed: ") + e.what());
    } catch (...) {
        Log::Error("EventSystem: a handler failed");
    }
}

namespace {

struct State {
    // Process holds a reference to an element while it works on a touch; a std::map leaves its
    // elements in place when others are inserted.
    std::map<int, PointerEventData> pointers;
    float dragThreshold = 10.0f;
    bool installed = false;
};

State& S() {
    static State s;
    return s;
}

// Asks the graphic first, then the filters on its object and its parents, up to and including the
// root canvas. One refusal loses the hit, so a filter on a parent also rules the graphics below
// it.
bool FiltersAccept(const CanvasEntry& e, Vector2 pos, const Camera* cam) {
    if (!e.graphic->IsRaycastLocationValid(pos, cam)) {
        return false;
    }
    Transform* stop = e.canvas ? e.canvas->rootCanvas()->transform() : nullptr;
    for (Transform* t = e.graphic->transform(); t; t = t->parent()) {
        for (ICanvasRaycastFilter* f : t->gameObject()->GetComponents<ICanvasRaycastFilter>()) {
            auto* c = dynamic_cast<Component*>(f);
            if (c && !c->enabled()) {
                continue;
            }
            if (!f->IsRaycastLocationValid(pos, cam)) {
                return false;
            }
        }
        if (t == stop) {
            break;
        }
    }
    return true;
}

// Hits of the given raycasters (none: every raycaster), topmost first.
std::vector<RaycastResult> RaycastFrame(const CanvasFrame& frame, Vector2 pos,
                                        GraphicRaycaster* only) {
    std::vector<RaycastResult> hits;
    // Runs over the whole frame and counts entries without a graphic too, while depth restarts in
    // each group and counts graphics only. With a group of three graphics followed by one of two,
    // the last graphic has drawOrder 5 and depth 2.
    int drawOrder = 0;
    for (const CanvasSortGroup& group : frame.groups) {
        // An overlay has no camera and is taken to look along +z. A graphic turned 180 degrees
        // about y then has the forward (0, 0, -1) and a dot product of -1, so it is passed over;
        // so is one seen edge-on, at 0.
        const Camera* cam = group.camera;
        const Vector3 camForward =
            cam ? cam->transform()->rotation() * Vector3(0, 0, 1) : Vector3(0, 0, 1);
        int depth = 0;
        for (const CanvasEntry& e : group.entries) {
            ++drawOrder;
            if (!e.graphic) {
                continue;
            }
            ++depth;
            if (!e.graphic->raycastTarget() || !e.blocksRaycasts || !e.canvas) {
                continue;
            }
            // The raycaster has to sit on the graphic's nearest enabled canvas. A nested canvas
            // without one takes its graphics out of the raycast, even when a canvas further up has
            // a raycaster.
            GraphicRaycaster* module = e.canvas->gameObject()->GetComponent<GraphicRaycaster>();
            if (!module || !module->enabled() || (only && module != only)) {
                continue;
            }
            RectTransform* rt = e.graphic->rectTransform();
            if (!rt) {
                continue;
            }
            // A graphic turned away from the camera is not hit.
            if (Vector3::Dot(camForward, rt->rotation() * Vector3(0, 0, 1)) <= 0) {
                continue;
            }
            if (e.clip >= 0 && !frame.clips[static_cast<size_t>(e.clip)].Contains(pos)) {
                continue;
            }
            if (!RectTransform::RectangleContainsScreenPoint(rt, pos, cam)) {
                continue;
            }
            if (!FiltersAccept(e, pos, cam)) {
                continue;
            }
            RaycastResult r;
            r.gameObject = e.graphic->gameObject();
            r.graphic = e.graphic;
            r.module = module;
            r.screenPosition = pos;
            RectTransform::ScreenPointToWorldPointInRectangle(rt, pos, cam, &r.worldPosition);
            r.eventCamera = const_cast<Camera*>(cam);
            r.sortingOrder = group.sortingOrder;
            r.depth = depth;
            r.drawOrder = drawOrder;
            hits.push_back(r);
        }
    }
    // Hits were gathered in drawing order with distinct numbers, so this reverses them: what is
    // drawn last, such as an overlay group, is hit first.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return a.drawOrder > b.drawOrder;
    });
    return hits;
}

// Climbs from a until b lies below the object reached. Null for a missing object or separate
// trees, which makes the walks in HandleEnterExit run up to the topmost parent.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) {
        return nullptr;
    }
    for (Transform* t = a->transform(); t; t = t->parent()) {
        if (b->transform()->IsChildOf(t)) {
            return t->gameObject();
        }
    }
    return nullptr;
}

// References whose object is gone are dropped along with go, so the list does not collect dead
// entries.
void RemoveHovered(PointerEventData& d, GameObject* go) {
    d.hovered.erase(
        std::remove_if(d.hovered.begin(), d.hovered.end(),
                       [&](const WeakRef<GameObject>& h) { return !h.Get() || h.Get() == go; }),
        d.hovered.end());
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below the common parent. Moving from A to its sibling B under one panel exits A and enters B;
// the panel hears nothing, as the pointer never left it.
void HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    if (!newEnter || !d.pointerEnter()) {
        // Handlers receive d and could change its list, so the loop runs over a copy. This branch
        // also serves an entered object that has since been destroyed: its surviving parents in
        // the list still get their exit.
        std::vector<WeakRef<GameObject>> old = d.hovered;
        for (const auto& h : old) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), d,
                                                        &IPointerExitHandler::OnPointerExit);
        }
        d.hovered.clear();
        if (!newEnter) {
            d.SetPointerEnter(nullptr);
            return;
        }
    }
    if (d.pointerEnter() == newEnter) {
        return;
    }
    GameObject* common = CommonRoot(d.pointerEnter(), newEnter);
    if (GameObject* old = d.pointerEnter()) {
        for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), d,
                                                        &IPointerExitHandler::OnPointerExit);
            RemoveHovered(d, t->gameObject());
        }
    }
    d.SetPointerEnter(newEnter);
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), d,
                                                     &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(WeakRef<GameObject>(t->gameObject()));
    }
}

void Press(PointerEventData& d, GameObject* current) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.used = false;
    // Reset before the down handlers run, so that one of them can switch the threshold off for
    // this press.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    HandleEnterExit(d, current);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) {
        // An object with only a click handler still becomes the press object; otherwise Release
        // would have nothing to match the click against.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    }
    // Stored after the down handlers have run, so OnPointerDown cannot yet read this press from
    // pointerPress().
    d.SetPointerPress(pressed);
    d.SetRawPointerPress(current);
    d.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(current));
}

void Release(PointerEventData& d, GameObject* current, bool canceled) {
    // If Drag has already taken the press away, pointerPress() is null and Execute does nothing,
    // so up is not sent twice.
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress(), d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // The null test matters: with no press object and no click handler, both sides would compare
    // equal. A drag on the press object itself leaves eligibleForClick set, so releasing over it
    // still clicks.
    if (!canceled && d.pointerPress() && d.pointerPress() == clickHandler && d.eligibleForClick) {
        ++d.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress(), d,
                                                     &IPointerClickHandler::OnPointerClick);
    }
    if (d.pointerDrag() && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag(), d, &IEndDragHandler::OnEndDrag);
    }
    d.eligibleForClick = false;
    d.dragging = false;
    d.SetPointerPress(nullptr);
    d.SetRawPointerPress(nullptr);
    d.SetPointerDrag(nullptr);
    HandleEnterExit(d, nullptr);
}

void Drag(PointerEventData& d) {
    if (!d.pointerDrag() || d.delta.SqrMagnitude() <= 0) {
        return;
    }
    if (!d.dragging) {
        const float t = S().dragThreshold;
        // Squared lengths avoid a root: with the threshold at 10, a move of (6, 8) gives 36 + 64 =
        // 100 and begins the drag.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag(), d,
                                                      &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    // Not an else: the frame that begins the drag also delivers its first OnDrag.
    if (d.dragging) {
        // Pressing a button inside a scroll area and dragging makes the area the drag object, so
        // the button gets its up now and cannot click later.
        if (d.pointerPress() != d.pointerDrag()) {
            ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress(), d,
                                                      &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.SetPointerPress(nullptr);
            d.SetRawPointerPress(nullptr);
        }
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag(), d, &IDragHandler::OnDrag);
    }
}

}  // namespace

// ---- GraphicRaycaster.

Canvas* GraphicRaycaster::canvas() const {
    return gameObject()->GetComponent<Canvas>();
}

void GraphicRaycaster::Awake() {
    EventSystem::Install();
}

void GraphicRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    CanvasFrame frame = CanvasSystem::Build();
    auto hits = RaycastFrame(frame, screenPosition, this);
    results.insert(results.end(), hits.begin(), hits.end());
}

Component* GraphicRaycaster::CloneInto(GameObject* target) const {
    return target->AddComponent<GraphicRaycaster>();
}

// ---- EventSystem.

void EventSystem::Install() {
    // Set again on each call, whereas the flag below keeps Process from being subscribed twice and
    // run twice a frame.
    Input::SetInterfaceHitTest(
        [](int, Vector2 position) { return !EventSystem::RaycastAll(position).empty(); });
    State& s = S();
    if (s.installed) {
        return;
    }
    s.installed = true;
    Input::Install();  // the snapshot first, then the pointer events of this frame
    Application::onInput().Add(&EventSystem::Process);
}

// Handlers get no up or exit for the pointers dropped here. The installed flag stays, as the
// subscription does.
void EventSystem::Reset() {
    S().pointers.clear();
    S().dragThreshold = 10.0f;
}

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    // A negative value becomes 0, at which the first movement begins a drag.
    S().dragThreshold = std::max(0.0f, pixels);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    CanvasFrame frame = CanvasSystem::Build();
    return RaycastFrame(frame, screenPosition, nullptr);
}

// Builds a whole canvas frame per call, so keep the result rather than asking repeatedly. An id
// without a live touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == Input::kPointerId) {
        return !RaycastAll(Input::pointerPosition()).empty();
    }
    const Touch* t = Input::FindTouch(pointerId);
    return t && !RaycastAll(t->position).empty();
}

// The result points into the map and dies when the pointer is released or Reset is called.
const PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it == S().pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    State& s = S();
    std::vector<int> seen;
    const std::vector<Touch> touches = Input::touches();
    bool anyCanvas = false;
    for (Canvas* c : Scene::FindObjectsOfType<Canvas>()) {
        if (c->enabled()) {
            anyCanvas = true;
            break;
        }
    }
    // Left empty when there is no enabled canvas; the raycasts then find nothing, but held
    // pointers still get their exits and release.
    CanvasFrame frame;
    if (anyCanvas && !touches.empty()) {
        frame = CanvasSystem::Build();
    }
    for (const Touch& touch : touches) {
        if (touch.source == TouchSource::Pinch) {
            continue;
        }
        seen.push_back(touch.fingerId);
        // A touch without stored data, for instance after Reset, counts as begun whatever its
        // phase. If it has also ended, Press and Release both run in this frame, so a very short
        // tap still clicks.
        const bool began = touch.phase == TouchPhase::Began || !s.pointers.count(touch.fingerId);
        PointerEventData& d = s.pointers[touch.fingerId];
        d.pointerId = touch.fingerId;
        d.button = PointerEventData::InputButton::Left;
        // Must come before position is overwritten: from (100, 50) to (104, 47) the delta is (4,
        // -3).
        d.delta = began ? Vector2{} : touch.position - d.position;
        d.position = touch.position;
        auto hits = RaycastFrame(frame, touch.position, nullptr);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        GameObject* current = d.pointerCurrentRaycast.gameObject;
        if (began) {
            Press(d, current);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(d, current, touch.phase == TouchPhase::Canceled);
            s.pointers.erase(touch.fingerId);
            // d referred to the element just erased, so nothing below may run for this touch.
            continue;
        }
        HandleEnterExit(d, current);
        Drag(d);
    }
    // Pointers whose touch vanished without an end (input reset, focus loss) are let go.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            // Treated as canceled: handlers get up, end drag and exit, but no click.
            Release(it->second, nullptr, true);
            it = s.pointers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
