// The small pieces under the window manager: tree and depth helpers, the mask maker, line
// intersection, the pointer relays, the interface camera, the pool agent, context data and
// the class registry.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "runtime/IPoolObject.h"
#include "ui/framework/IRenderOrder.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIEventListener.h"
#include "ui/framework/UIPoolSetAgent.h"
#include "ui/framework/UITools.h"

namespace window_tests {
namespace {

using engine::GameObject;
using Game::UI::UITools;

// Makes a named object with a RectTransform and hangs it under the parent, keeping the local
// values as they are. Returning the new object lets calls nest into a chain, as in Child(Child(a,
// "b"), "X"). Tests add siblings in a chosen order, because a tree search may depend on which
// comes first.
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Hands back the canvas so that a test can read its order again after a helper has renumbered it.
engine::Canvas* CanvasOn(GameObject* go, int order) {
    auto* c = go->AddComponent<engine::Canvas>();
    c->SetSortingOrder(order);
    return c;
}

// Something with a sorting order that is not a canvas. The depth helpers have to find it through
// the IRenderOrder interface, and the public field lets a test set and read the order directly.
class Effect : public engine::Component, public Game::UI::IRenderOrder {
public:
    int order = 0;
    int sortingOrder() const override { return order; }
    void SetSortingOrder(int o) override { order = o; }
};

using UIToolsTest = WindowTest;

// The tree is root > (a > (b > X, X), c). A plain depth-first walk would enter b and return the
// deep X. The search looks at the children of a level before going below them, so the X right
// under a wins, and later the X right under root beats both, although it was added last.
TEST_F(UIToolsTest, FindDeepChildPrefersAMatchRightBelowALevelOverADeeperOne) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    GameObject* deep = Child(Child(a, "b"), "X");  // great-grandchild through the first child
    GameObject* grand = Child(a, "X");             // grandchild through the first child
    GameObject* c = Child(root, "c");
    EXPECT_EQ(UITools::FindDeepChild(root->transform(), "X"), grand->transform());
    GameObject* direct = Child(root, "X");
    EXPECT_EQ(UITools::FindDeepChild(root->transform(), "X"), direct->transform());
    EXPECT_EQ(UITools::FindDeepChild(root->transform(), "c"), c->transform());
    // A name with slashes is followed as a path, which reaches the deep X that the search by bare
    // name passes over.
    EXPECT_EQ(UITools::FindDeepChild(root->transform(), "a/b/X"), deep->transform());
    EXPECT_EQ(UITools::FindDeepChild(root->transform(), ""), nullptr);
    EXPECT_EQ(UITools::FindDeepChild(nullptr, "X"), nullptr);
}

TEST_F(UIToolsTest, DepthRangesCountCanvasesAndRenderOrdersAndRenumberFromTheMinimum) {
    GameObject* window = GameObject::Create("w");
    // With nothing to measure the answer is -1, which stays distinct from a real order of 0.
    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(window, true), -1);
    engine::Canvas* c0 = CanvasOn(window, 0);
    GameObject* hidden = Child(window, "hidden");
    engine::Canvas* c7 = CanvasOn(hidden, 7);
    // The highest order sits on an inactive object, so the two settings of the include-inactive
    // flag must give different answers: 5 from the effect without it, 7 with it.
    hidden->SetActive(false);
    auto* effect = Child(window, "fx")->AddComponent<Effect>();
    effect->order = 5;
    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(window, false), 5);
    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(window, true), 7);
    // The second argument picks the highest order (true) or the lowest (false). The result is the
    // object that carries it, not the number.
    EXPECT_EQ(UITools::GetPanelDepthMaxMin(window, true, true), hidden);
    EXPECT_EQ(UITools::GetPanelDepthMaxMin(window, false, true), window);
    // Numbers are handed out by old order, not by place in the tree: 0, 5, 7 become 300, 301, 302.
    // Tree order would give the hidden canvas 301, as it was added before the effect. Gaps close,
    // and the inactive canvas is renumbered too.
    UITools::SetTargetMinPanelDepth(window, 300);
    EXPECT_EQ(c0->sortingOrder(), 300);
    EXPECT_EQ(effect->order, 301);
    EXPECT_EQ(c7->sortingOrder(), 302);
}

TEST_F(UIToolsTest, TheMaskIsMadeOnceAsTheFirstChildOfTheLowestCanvas) {
    GameObject* window = GameObject::Create("w");
    CanvasOn(window, 10);
    // The lowest canvas is put on a child, so a mask hung simply on the window would fail the
    // parent check. The content is added before the mask, so sibling index 0 shows that the mask
    // is moved to the front and not appended.
    GameObject* low = Child(window, "low");
    CanvasOn(low, 2);
    Child(low, "content");
    bool isNew = false;
    GameObject* mask = UITools::AddBgColliderToTarget(window, false, isNew, 0.6f);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(mask->transform()->parent(), low->transform());
    EXPECT_EQ(mask->transform()->GetSiblingIndex(), 0);
    auto* image = mask->GetComponent<engine::UIImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FLOAT_EQ(image->color().a, 0.6f);
    auto* rect = mask->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the mask over its parent, whatever the parent's size.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    // The flag is still true from the first call, so reading false afterwards shows that it is
    // written even when an existing mask is returned. The caller can use it to set up a new mask
    // once.
    EXPECT_EQ(UITools::AddBgColliderToTarget(window, true, isNew, 0.6f), mask);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(UITools::AddBgColliderToTarget(nullptr, true, isNew, 0.6f), nullptr);
}

TEST_F(UIToolsTest, LineIntersections) {
    struct Case {
        engine::Vector2 a1, a2, b1, b2;
        bool hit;
        engine::Vector2 at;
    };
    // A vertical line has no finite slope, so it gets a row in either position and one with both.
    // Traced for the second row: the vertical has x = 2, the other line is y = x / 2, so they meet
    // at (2, 1). The crossings lie inside both segments, so these rows say nothing about lines
    // that would meet beyond their ends.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
        {{2, 0}, {2, 5}, {0, 0}, {4, 2}, true, {2, 1}},  // first vertical
        {{0, 0}, {4, 2}, {2, 0}, {2, 5}, true, {2, 1}},  // second vertical
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}, false, {}},     // both vertical
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},     // parallel
    };
    for (const Case& c : cases) {
        // A marker that is no row's answer: on a miss the output has to keep it.
        engine::Vector2 p(-9, -9);
        EXPECT_EQ(Game::UI::UIMath::CalculateIntersection(c.a1, c.a2, c.b1, c.b2, p), c.hit);
        if (c.hit) {
            EXPECT_NEAR(p.x, c.at.x, 1e-5f);
            EXPECT_NEAR(p.y, c.at.y, 1e-5f);
        } else {
            EXPECT_EQ(p, engine::Vector2(-9, -9));
        }
    }
}

TEST_F(UIToolsTest, RelaysPassTheirOwnObjectAndTheEventsKind) {
    engine::Canvas* canvas = MakeRoot();
    // Gives the tap a graphic to hit on the canvas object itself.
    canvas->gameObject()->AddComponent<engine::UIImage>();
    GameObject* target = canvas->gameObject();
    std::vector<std::string> seen;
    auto* events = Game::UI::UIEventListener::Get(target);
    // Asking again gives the same listener, so handlers set through either pointer end up in one
    // place.
    EXPECT_EQ(Game::UI::UIEventListener::Get(target), events);
    EXPECT_EQ(Game::UI::UIEventListener::Get(nullptr), nullptr);
    events->onClick = [&](GameObject* go, engine::PointerEventData&) {
        seen.push_back("click:" + go->GetName());
    };
    events->onPress = [&](GameObject*, bool down, engine::PointerEventData&) {
        seen.push_back(down ? "down" : "up");
    };
    // One tap reaches onPress twice, with true and then false, and onClick comes after the
    // release.
    Tap({100, 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click:Canvas"}));
}

TEST_F(UIToolsTest, TheCameraRaisesItsPreRenderAndPublishesItsPostprocessTexture) {
    GameObject* go = GameObject::Create("UICamera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* uiCamera = go->AddComponent<Game::UI::UICamera>();
    EXPECT_EQ(uiCamera->currentCamera(), camera);
    int preRenders = 0;
    engine::RenderTexture* posted = nullptr;
    uiCamera->onPreRenderCallback.Add([&](Game::UI::UICamera*) { ++preRenders; });
    uiCamera->onPostprocessCallback.Add([&](engine::RenderTexture* rt) { posted = rt; });
    // A first frame with the texture switched off: the pre-render callback runs, but no texture is
    // handed out.
    Frames(1);
    EXPECT_EQ(preRenders, 1);
    EXPECT_EQ(posted, nullptr);
    // The texture is checked after a further frame. From then on the camera draws into it, and the
    // callback and the shader global both give that same texture.
    uiCamera->SetUsePostprocessRT(true);
    Frames(1);
    ASSERT_NE(uiCamera->postprocessTexture(), nullptr);
    EXPECT_EQ(uiCamera->postprocessTexture()->width(), kScreenW);
    EXPECT_EQ(camera->targetTexture(), uiCamera->postprocessTexture());
    EXPECT_EQ(posted, uiCamera->postprocessTexture());
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_UIPostprocessTex"), posted);
    // Switching off clears the global and the camera's target at once, with no frame in between,
    // so no shader keeps reading the old texture.
    uiCamera->SetUsePostprocessRT(false);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_UIPostprocessTex"), nullptr);
    EXPECT_EQ(camera->targetTexture(), nullptr);
}

class PooledItem : public Game::ObjPool::PoolObjectBehaviour {
public:
    // Adds a component of the same class to the target and copies the shared pool settings. The
    // class has no fields of its own; one added later would have to be copied here too.
    engine::Component* CloneInto(GameObject* target) const override {
        auto* copy = target->AddComponent<PooledItem>();
        CopyPoolSettingsTo(*copy);
        return copy;
    }
};

TEST_F(UIToolsTest, ThePoolAgentPreparesItsTargetsPoolWhenItWakes) {
    GameObject* item = GameObject::Create("item");
    item->AddComponent<PooledItem>()->preInitCount = 2;
    item->SetActive(false);
    GameObject* holder = GameObject::Create("holder");
    // The holder is switched off before the agent is added, so the agent wakes at SetActive(true)
    // below, when its target is already set.
    holder->SetActive(false);
    auto* agent = holder->AddComponent<Game::UI::UIPoolSetAgent>();
    agent->SetTarget(item);
    holder->SetActive(true);
    Game::UI::UIPoolSet& set = agent->poolSet();
    ASSERT_NE(set.poolsHolder(), nullptr);
    EXPECT_EQ(set.poolsHolder()->transform()->parent(), holder->transform());
    engine::Transform* pool = holder->transform()->Find("[UIPoolSet]/pool_item");
    ASSERT_NE(pool, nullptr);
    // The two copies come from preInitCount, made on waking and before anything is taken out. The
    // pool's object is named after the item: "pool_" and "item".
    EXPECT_EQ(pool->childCount(), 2);
    Game::ObjPool::IPoolObject* taken = set.TakeOut(item);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(set.PutBack(taken));
    // Putting an item back clears the putback in its context.
    EXPECT_EQ(taken->poolContext()->putback, nullptr);
    // Read before it wakes: the set is made without a pool.
    GameObject* early = GameObject::Create("early");
    early->SetActive(false);
    auto* lazy = early->AddComponent<Game::UI::UIPoolSetAgent>();
    lazy->SetTarget(item);
    Game::UI::UIPoolSet& lazySet = lazy->poolSet();
    early->SetActive(true);
    // Waking keeps the set that the early read made, so a reference taken before stays good. It
    // does not prepare a pool for the target either, so code that counts on the prepared copies
    // must read the set after waking.
    EXPECT_EQ(&lazy->poolSet(), &lazySet);
    EXPECT_EQ(lazySet.FindPool(item), nullptr);
}

TEST_F(UIToolsTest, ContextValuesAreReadOnlyWithTheirOwnType) {
    UIWindowContextData data("d");
    EXPECT_FALSE(data.ContainsKey("id"));
    EXPECT_EQ(data.Value<std::string>("id"), nullptr);
    EXPECT_EQ(data.begin(), data.end());
    // Wrapped in std::string so that the stored type is the one asked for below; a bare literal is
    // an array of const char.
    data.Set("id", std::string("p_1"));
    data.Set("", 5);  // ignored
    ASSERT_NE(data.Value<std::string>("id"), nullptr);
    EXPECT_EQ(*data.Value<std::string>("id"), "p_1");
    // A wrong type gives null just as a missing key does. ContainsKey is what tells the two apart.
    EXPECT_EQ(data.Value<int>("id"), nullptr);
    EXPECT_FALSE(data.ContainsKey(""));
}

// Inherits a registered screen but has no registration of its own.
class DerivedScreen : public TestScreen {};

TEST_F(UIToolsTest, ARegistrationBelongsToItsClassAloneAndTheTableNamesTheGamesWindows) {
    using Game::UI::UIAttributeTools;
    // The lookup goes by the exact type, so a subclass gets nullopt and does not inherit its
    // base's path.
    EXPECT_EQ(UIAttributeTools::GetResourcePathFromAttribute(&typeid(TestScreen)),
              std::optional<std::string>("UI/Prefabs/_Test/TestScreen"));
    EXPECT_EQ(UIAttributeTools::GetResourcePathFromAttribute(&typeid(DerivedScreen)), std::nullopt);
    EXPECT_EQ(UIAttributeTools::GetResourcePathFromAttribute(nullptr), std::nullopt);
    EXPECT_EQ(Game::UI::UIWindowTemplatePath("Panel_Setting"),
              "UI/Prefabs/NewVersion/Panel_Setting");
    // A name without a path in the table gives an empty text, the same as an unknown name.
    EXPECT_EQ(Game::UI::UIWindowTemplatePath("MainEntry"), "");
    EXPECT_EQ(Game::UI::UIWindowTemplatePath("Unknown"), "");
    engine::LogCapture cap;
    // With no path to load, the window is not made: the caller gets null, and the error names the
    // class.
    EXPECT_EQ(Manager()->ShowWindow<DerivedScreen>(), nullptr);
    EXPECT_TRUE(
        cap.Contains("can't get windowPrefabPath from Attribute! windowId = DerivedScreen"));
}

}  // namespace
}  // namespace window_tests
