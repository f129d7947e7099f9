/*
 * Injects finger touches, lets a frame process them and checks which objects receive which events
 * and in what order. Recorder and ClickForwarder components write into one log owned by the
 * fixture, so a test can compare the sequence across several objects. The raycast test skips
 * touches and asks the event system directly what lies under a point, front to back. Positions are
 * screen pixels on a 200 x 100 screen, while elements are placed from its centre, so canvas (0, 0)
 * is screen (100, 50).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace ui_tests {
namespace {

using engine::PointerEventData;
using engine::Vector2;

// Records every pointer event it gets, as "name:id".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Points at the fixture's vector and does not own it. Several recorders share it, which is
    // what makes the order between objects visible.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool drags = true;
    void Note(const char* what, const PointerEventData& e) {
        // Entries look like "panel.down:3". The log pointer is used unchecked, so it must be set
        // before the first event arrives; Attach does that right after adding the component.
        log->push_back(tag + "." + what + ":" + std::to_string(e.pointerId));
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// Takes only clicks; hands its drags to the parent's handlers.
class ClickForwarder : public engine::Component,
                       public engine::IPointerClickHandler,
                       public engine::IDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override { log->push_back("fwd.click"); }
    // Having this handler makes the button itself the target of the drag, so the parent hears of
    // it through this call. The same event object is passed on, which keeps the pointer id. The
    // object must have a parent, and just OnDrag is forwarded, not the begin or the end.
    void OnDrag(PointerEventData& e) override {
        log->push_back("fwd.drag");
        engine::ExecuteEvents::Execute<engine::IDragHandler>(transform()->parent()->gameObject(), e,
                                                             &engine::IDragHandler::OnDrag);
    }
};

class PointerTest : public UiTest {
protected:
    // GoogleTest builds a new fixture for each test, so the log starts empty.
    std::vector<std::string> log;
    Recorder* Attach(engine::GameObject* go, const char* tag) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->tag = tag;
        return r;
    }
};

// The panel covers x 50..150, y 20..80 and the icon sits on its centre, so the press hits the icon
// first. Finger id 3, not 0, shows that the id is carried through to the handlers.
TEST_F(PointerTest, TapGivesDownUpClickToTheNearestHandlerUpwards) {
    engine::Canvas* canvas = MakeCanvas();
    auto* panel = MakeImage(canvas->transform(), "Panel", {0, 0}, {100, 60});
    // The child has a graphic but no handlers: its parent panel gets the events.
    MakeImage(panel->transform(), "Icon", {0, 0}, {20, 20});
    Attach(panel->gameObject(), "panel");
    engine::Input::InjectFingerDown(3, {100, 50});
    Frames(1);
    engine::Input::InjectFingerUp(3, {102, 51});
    Frames(1);
    // The release is about 2 px from the press and still on the panel, so it counts as a click.
    // The exit comes last, because a lifted finger no longer hovers over anything.
    EXPECT_EQ(log, (std::vector<std::string>{"panel.enter:3", "panel.down:3", "panel.up:3",
                                             "panel.click:3", "panel.exit:3"}));
    // Released outside the pressed object: no click.
    log.clear();
    engine::Input::InjectFingerDown(3, {100, 50});
    Frames(1);
    // (190, 95) is outside the panel, whose right edge is at x = 150 and top edge at y = 80.
    engine::Input::InjectFingerMove(3, {190, 95});
    Frames(1);
    engine::Input::InjectFingerUp(3, {190, 95});
    Frames(1);
    // Counts are used here in place of the full log because such a long move can add drag entries.
    // The pressed object still gets its up, so that a press is always paired with a release.
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.click:3"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.up:3"), 1);
}

TEST_F(PointerTest, DragBeginsOnlyAfterTheThreshold) {
    engine::EventSystem::SetDragThreshold(10);
    engine::Canvas* canvas = MakeCanvas();
    auto* box = MakeImage(canvas->transform(), "Box", {0, 0}, {180, 80});
    Attach(box->gameObject(), "box");
    engine::Input::InjectFingerDown(0, {100, 50});
    Frames(1);
    engine::Input::InjectFingerMove(0, {106, 50});  // 6 px: not yet
    Frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "box.begin:0"), 0);
    // This step is 5 px from the last position but 11 px from the press, so passing the threshold
    // of 10 shows that the distance is measured from the press.
    engine::Input::InjectFingerMove(0, {111, 50});  // 11 px from the press
    Frames(1);
    engine::Input::InjectFingerMove(0, {120, 50});
    Frames(1);
    engine::Input::InjectFingerUp(0, {120, 50});
    Frames(1);
    // Begin and the first drag come in the same frame, and the move to 120 gives the second drag.
    // The click survives the drag because the box is both the pressed object and the one that
    // takes the drag. End follows up and click.
    EXPECT_EQ(log, (std::vector<std::string>{"box.enter:0", "box.down:0", "box.begin:0",
                                             "box.drag:0", "box.drag:0", "box.up:0", "box.click:0",
                                             "box.end:0", "box.exit:0"}));
    // Pointer data lives as long as the touch; after the release the lookup gives null.
    const auto* none = engine::EventSystem::GetPointerData(0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(PointerTest, ADragTakenByAParentCancelsTheChildsClickAndForwardingReachesIt) {
    engine::Canvas* canvas = MakeCanvas();
    auto* scroll = MakeImage(canvas->transform(), "Scroll", {0, 0}, {180, 80});
    Attach(scroll->gameObject(), "scroll");
    auto* button = MakeImage(scroll->transform(), "Button", {0, 0}, {40, 40});
    auto* fwd = button->gameObject()->AddComponent<ClickForwarder>();
    fwd->log = &log;
    engine::Input::InjectFingerDown(1, {100, 50});
    Frames(1);
    // One move of 20 px gives one drag call. The button covers y 30..70, so the finger travels to
    // its top edge.
    engine::Input::InjectFingerMove(1, {100, 70});
    Frames(1);
    engine::Input::InjectFingerUp(1, {100, 70});
    Frames(1);
    // The button is the drag handler: its drag goes to the scroll area by hand; no click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "fwd.drag"), 1);
    // The id in the entry shows that the scroll area got the finger's own event through the
    // forwarder.
    EXPECT_EQ(std::count(log.begin(), log.end(), "scroll.drag:1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fwd.click"), 0);
}

TEST_F(PointerTest, TwoTouchesKeepTheirOwnIdsAndTargets) {
    engine::Canvas* canvas = MakeCanvas();
    auto* left = MakeImage(canvas->transform(), "L", {-50, 0}, {80, 80});
    auto* right = MakeImage(canvas->transform(), "R", {50, 0}, {80, 80});
    Attach(left->gameObject(), "L");
    Attach(right->gameObject(), "R");
    // Both touches land in the same frame and are handled in the order they were injected. L
    // covers x 10..90 and R covers x 110..190, so each finger has one target.
    engine::Input::InjectFingerDown(0, {50, 50});
    engine::Input::InjectFingerDown(1, {150, 50});
    Frames(1);
    engine::Input::InjectFingerUp(1, {150, 50});
    Frames(1);
    engine::Input::InjectFingerUp(0, {50, 50});
    Frames(1);
    // Finger 1 ends first without disturbing finger 0: L gets nothing between its down and its own
    // up.
    EXPECT_EQ(log, (std::vector<std::string>{"L.enter:0", "L.down:0", "R.enter:1", "R.down:1",
                                             "R.up:1", "R.click:1", "R.exit:1", "L.up:0",
                                             "L.click:0", "L.exit:0"}));
}

class HoleFilter : public engine::UIImage {
public:
    // Touches pass through the middle third of the screen width.
    bool IsRaycastLocationValid(Vector2 p, const engine::Camera*) const override {
        // Both limits belong to the hole: x = 67 and x = 133 are refused. The test asks at x =
        // 100, inside it, and at x = 20, outside it.
        return p.x < 67 || p.x > 133;
    }
};

TEST_F(PointerTest, RaycastOrderAcrossCanvasesSortingOrdersFiltersAndClips) {
    engine::Canvas* back = MakeCanvas("Back", 0);
    engine::Canvas* front = MakeCanvas("Front", 10);
    MakeImage(back->transform(), "B1", {0, 0}, {200, 100});
    auto* b2 = MakeImage(back->transform(), "B2", {0, 0}, {100, 50});  // later sibling: above
    auto* f1 = MakeImage(front->transform(), "F1", {0, 0}, {40, 40});
    // A nested canvas with a lower order sorts under the back canvas.
    auto* nestedRt = MakeRect(front->transform(), "Nested", {80, 0}, {40, 40});
    // Without the override the nested canvas would not use its own order. With -5 it falls below
    // the back canvas at 0, although its parent canvas has order 10.
    auto* nested = nestedRt->gameObject()->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-5);
    nestedRt->gameObject()->AddComponent<engine::GraphicRaycaster>();
    MakeImage(nestedRt, "N1", {0, 0}, {40, 40});
    auto names = [](const std::vector<engine::RaycastResult>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.gameObject->GetName());
        }
        return out;
    };
    // F1 comes first through canvas order 10; B2 beats B1 as the later sibling within one canvas.
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({100, 50})),
              (std::vector<std::string>{"F1", "B2", "B1"}));
    // x = 180 is past the right edge of B2 at 150 and inside N1, which covers 160..200.
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({180, 50})),
              (std::vector<std::string>{"B1", "N1"}));
    // Raycast target off, blocked group, disabled raycaster.
    f1->SetRaycastTarget(false);
    b2->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({100, 50})), (std::vector<std::string>{"B1"}));
    // N1 is reached through the raycaster of its own canvas, so switching that off removes N1 and
    // leaves B1.
    nestedRt->gameObject()->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({180, 50})), (std::vector<std::string>{"B1"}));
    // A hit filter lets touches through its hole.
    auto* maskRt = MakeRect(front->transform(), "Mask", {0, 0}, {200, 100});
    maskRt->gameObject()->AddComponent<HoleFilter>();
    // F1 still has its raycast target off from above, so the hole lets the point through to B1
    // alone.
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({100, 50})), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({20, 50})),
              (std::vector<std::string>{"Mask", "B1"}));
    // A clip hides the part of an element outside it from raycasts.
    auto* clipRt = MakeRect(back->transform(), "Clip", {-80, -40}, {20, 10});
    // The clip covers x 10..30, y 5..15. The image inside is 60 px wide and reaches to x = 50, so
    // (20, 10) lies in both and (40, 10) in the image alone.
    clipRt->gameObject()->AddComponent<engine::RectClip>();
    MakeImage(clipRt, "Clipped", {0, 0}, {60, 10});
    // The mask image covers the whole screen on the front canvas and accepts x = 20 and x = 40, so
    // it would head both lists if left active.
    maskRt->gameObject()->SetActive(false);
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({20, 10})),
              (std::vector<std::string>{"Clipped", "B1"}));
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({40, 10})), (std::vector<std::string>{"B1"}));
    clipRt->gameObject()->GetComponent<engine::RectClip>()->SetEnabled(false);
    EXPECT_EQ(names(engine::EventSystem::RaycastAll({40, 10})),
              (std::vector<std::string>{"Clipped", "B1"}));
}

TEST_F(PointerTest, InputAsksTheCanvasWhetherAPointerIsOverTheInterface) {
    engine::Canvas* canvas = MakeCanvas();
    MakeImage(canvas->transform(), "Left", {-50, 0}, {80, 80});
    engine::Input::InjectFingerDown(4, {50, 50});
    engine::Input::InjectFingerDown(5, {150, 50});
    // The fingers stay down, so their pointers still exist when the questions below are asked.
    Frames(1);
    EXPECT_TRUE(engine::Input::IsTouchOverInterface(4));
    EXPECT_FALSE(engine::Input::IsTouchOverInterface(5));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(4));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(7));  // no such touch
}

}  // namespace
}  // namespace ui_tests
