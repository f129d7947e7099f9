#pragma once
// Scenes for the list containers: an overlay canvas over the desktop window's 648 x 1152
// pixels (one canvas unit is one pixel), a view whose own rectangle is the viewport, its
// content, and cell templates that remember what they were last told to show. A finger is
// driven through the input layer as a player's would be, with the clock stepped by hand.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"
#include "ui/framework/CircleView.h"
#include "ui/framework/GridView.h"
#include "ui/framework/ScrollView.h"

namespace list_tests {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A grid cell that records every index it was told to show and the data it was given.
class TestGridCell : public Game::UI::GridViewItem {
public:
    int shown = -1;
    int refreshes = 0;
    std::vector<int>* hookLog = nullptr;  // every index given, in order
    void OnRefreshData(int index, const std::any& data) override {
        GridViewItem::OnRefreshData(index, data);
        shown = index;
        ++refreshes;
        if (hookLog) {
            hookLog->push_back(index);
        }
    }
    engine::Component* CloneInto(GameObject* target) const override {
        auto* copy = target->AddComponent<TestGridCell>();
        copy->hookLog = hookLog;
        return copy;
    }
};

// A strip cell: shows what the owner's change handler tells it.
class TestStripCell : public Game::UI::CircleViewItem {
public:
    int shown = -1;
    void OnInitData(int index, const std::any& data) override {
        CircleViewItem::OnInitData(index, data);
        shown = index;
    }
    void OnRefreshData(int index, const std::any& data) override {
        CircleViewItem::OnRefreshData(index, data);
        shown = index;
    }
    engine::Component* CloneInto(GameObject* target) const override {
        return target->AddComponent<TestStripCell>();
    }
};

class ListViewTest : public ui_tests::UiTest {
protected:
    ListViewTest() {
        screenW = 648;
        screenH = 1152;
    }
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }

    // A view of type V filling a box of `size` pixels centred at `centre`, with a content
    // child; the view's own rectangle is its viewport. Not initialised.
    template <class V>
    V* MakeView(engine::Transform* parent, const char* name, Vector2 centre, Vector2 size,
                bool vertical) {
        RectTransform* rt = MakeRect(parent, name, centre, size);
        rt->gameObject()->AddComponent<engine::RectMask2D>();
        auto* hit = rt->gameObject()->AddComponent<engine::UIImage>();  // takes the drags
        hit->SetColor(engine::Color(1, 1, 1, 0));
        auto* view = rt->gameObject()->AddComponent<V>();
        RectTransform* content = MakeRect(rt, "Content", {0, 0}, size);
        view->SetContent(content);
        view->SetHorizontal(!vertical);
        view->SetVertical(vertical);
        return view;
    }

    // An inactive template under no canvas, of the given size, carrying component C.
    template <class C>
    static GameObject* MakeTemplate(const char* name, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        go->AddComponent<engine::UIImage>()->SetColor(engine::Color(0.8f, 0.8f, 0.8f, 1));
        go->AddComponent<C>();
        go->SetActive(false);
        return go;
    }

    // The centre of the screen box of a rectangle.
    static Vector2 ScreenCentre(RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // A finger pressed at `from`, moved to `to` in `steps` frames, held `holdFrames`
    // frames, then lifted (no release when lift is false).
    static void Drag(Vector2 from, Vector2 to, int steps, int holdFrames = 0, bool lift = true) {
        engine::Input::InjectFingerDown(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectFingerMove(0,
                                            from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Frames(holdFrames);
        if (lift) {
            engine::Input::InjectFingerUp(0, to);
            Frames(1);
        }
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace list_tests
