/*
 * Checks the life of objects and components in a scene: callback order, activation, destruction,
 * component queries, the transform tree and quitting. Recorder components append tagged lines to
 * one shared list, which the tests clear after their setup and then compare with the exact
 * sequence expected. A recorder is added to an inactive object when its tag must already be set by
 * the time Awake runs. The query tests use small classes that combine a component with an
 * interface at different offsets, so that both the type match and the returned pointer are
 * checked.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using testing_support::EngineTest;

std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    // Awake lines carry this default when the component is added to an active object, because
    // AddComponent returns only after Awake has run.
    std::string tag = "r";
    bool throwInUpdate = false;

protected:
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override {
        g_calls.push_back(tag + ":Update");
        // The line is logged before the throw, so a failing Update still shows up in the list.
        if (throwInUpdate) {
            throw std::runtime_error("boom");
        }
    }
    void LateUpdate() override { g_calls.push_back(tag + ":LateUpdate"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override {
        g_calls.push_back(tag + (p ? ":Pause" : ":Resume"));
    }
    void OnApplicationQuit() override { g_calls.push_back(tag + ":Quit"); }
};

struct IMarker {
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};

// A second polymorphic base, so an interface after it does not start where the object does.
class PaddingBase {
public:
    virtual ~PaddingBase() = default;
    double padding[3] = {};
};

class Marked : public engine::Component, public IMarker {
public:
    int Mark() const override { return 7; }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

Recorder* AddRecorder(GameObject* go, const std::string& tag) {
    // The tag is set after Awake when the object is active, so inactive objects are
    // used where the Awake line matters.
    Recorder* r = go->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

TEST_F(SceneTest, CallbacksFollowTheFrameOrder) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    AddRecorder(go, "a");
    EXPECT_TRUE(g_calls.empty()) << "Awake waits for the first activation";
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    g_calls.clear();
    // Start belongs to the first frame after activation, not to the activation itself. It runs
    // once, just before the first Update, and the second frame below no longer has it.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, ActivationChangesReachTheWholeSubtree) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->SetActive(false);
    AddRecorder(child, "c");
    child->SetActive(true);
    g_calls.clear();

    // Only the parent's own flag changes. The child keeps activeSelf true while activeInHierarchy
    // turns false, which is why reactivating the parent is enough to enable the child's component
    // again.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable"}));
    Frames(1);
    EXPECT_EQ(g_calls.size(), 1u) << "inactive components get no updates";
    parent->SetActive(true);
    EXPECT_EQ(g_calls.back(), "c:OnEnable");
}

TEST_F(SceneTest, DestroyIsDeferredIdempotentAndDetachesAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->SetActive(false);
    AddRecorder(child, "c");
    child->SetActive(true);
    engine::WeakRef<GameObject> weak(child);
    g_calls.clear();

    engine::Destroy(child);
    // The second call must change nothing: OnDisable and OnDestroy are each expected once below.
    engine::Destroy(child);
    EXPECT_TRUE(weak) << "the object lives until the end of the frame";
    EXPECT_EQ(parent->transform()->childCount(), 0) << "detached at once";
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The end of this frame is where the object really goes. The weak reference then turns false
    // and can still tell that its target was destroyed.
    Frames(1);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(weak.WasDestroyed());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}))
        << "no update after destroy, and each callback once";
}

TEST_F(SceneTest, DestroyImmediateRunsCallbacksNow) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    Recorder* r = AddRecorder(go, "x");
    go->SetActive(true);
    engine::WeakRef<Recorder> weak(r);
    g_calls.clear();
    // Only the component is destroyed. Its object stays alive and can be queried on the next
    // lines, and no frame has to pass before the callbacks run.
    engine::DestroyImmediate(r);
    EXPECT_FALSE(weak);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x:OnDisable", "x:OnDestroy"}));
    // Runs a frame over the object after its component has gone. Nothing is compared here; the
    // frame just has to finish.
    Frames(1);
}

TEST_F(SceneTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    Recorder* bad = AddRecorder(GameObject::Create("bad"), "bad");
    bad->throwInUpdate = true;
    AddRecorder(GameObject::Create("good"), "good");
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "boom"));
    // Two frames give two LateUpdate lines for each recorder. The one that throws in Update is not
    // switched off: it gets its LateUpdate in the same frame and is called again in the next.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "good:LateUpdate"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "bad:LateUpdate"), 2);
}

TEST_F(SceneTest, ComponentQueriesByClassAndInterfaceInPreOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* a1 = GameObject::Create("a1");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    // The tree is root with children a and b, and a1 under a. The component on b is added before
    // the one on a1, so a result in order of adding would differ from one in tree order.
    Marked* mb = b->AddComponent<Marked>();
    Marked* ma1 = a1->AddComponent<Marked>();
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), mb) << "inactive subtree skipped";
    // Passing true includes inactive objects. Pre-order visits a and its child a1 before b, so ma1
    // comes first although it was added later.
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(true), (std::vector<IMarker*>{ma1, mb}));
    // The search starts at the object itself, not at its parent, and finds the component even
    // though a1 is inactive through a.
    EXPECT_EQ(a1->GetComponentInParent<Marked>(), ma1);
    EXPECT_EQ(a1->GetComponent<IMarker>()->Mark(), 7);
    EXPECT_EQ(b->GetOrAddComponent<Marked>(), mb);
    EXPECT_EQ(engine::Scene::FindObjectOfType<Marked>(), mb) << "active only";
    // Unlike the child query above, the scene-wide search answers with mb even when inactive
    // objects count. Both b and its component were made before a1 and its component.
    EXPECT_EQ(engine::Scene::FindObjectOfType<Marked>(true), mb);
}

// A query for a class answers by each component's own type, however often it is asked: a base
// class finds its subclasses, a subclass never finds its base, and an earlier answer for one
// type never stands for another.
class SpecialMarked : public Marked {};

TEST_F(SceneTest, ClassQueriesAnswerByEachComponentsOwnType) {
    GameObject* plain = GameObject::Create("plain");
    GameObject* special = GameObject::Create("special");
    Marked* m = plain->AddComponent<Marked>();
    SpecialMarked* s = special->AddComponent<SpecialMarked>();
    for (int round = 0; round < 3; ++round) {
        // The subclass query on the plain object gives null first in each round. The same query on
        // the special object must still find its component two lines later.
        EXPECT_EQ(plain->GetComponent<SpecialMarked>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Marked>(), m);
        EXPECT_EQ(special->GetComponent<SpecialMarked>(), s);
        EXPECT_EQ(special->GetComponent<Marked>(), s);
        EXPECT_EQ(special->GetComponent<Recorder>(), nullptr);
        EXPECT_EQ(static_cast<IMarker*>(s), special->GetComponent<IMarker>());
        EXPECT_EQ(special->GetComponents<engine::Component>().size(), 2u);  // with its Transform
    }
}

// An interface sits at a different place inside each type that has it; the answer kept for one
// type must give that type's place, and walking the components gives what listing them gives.
class PaddedMarked : public engine::Component, public PaddingBase, public IMarker {
public:
    int Mark() const override { return 9; }
};

TEST_F(SceneTest, InterfaceQueriesFindTheInterfaceInEachType) {
    GameObject* go = GameObject::Create("both");
    Marked* m = go->AddComponent<Marked>();
    PaddedMarked* p = go->AddComponent<PaddedMarked>();
    // Makes sure the interface really lies at another address than the component. If both were the
    // same, the pointer checks below would pass even without the adjustment that the cast needs.
    ASSERT_NE(static_cast<void*>(static_cast<IMarker*>(p)),
              static_cast<void*>(static_cast<engine::Component*>(p)));
    for (int round = 0; round < 3; ++round) {
        // The expected list holds the interface pointers in the order the components were added,
        // and each is called through Mark to show that it points at the right place.
        const std::vector<IMarker*> listed = go->GetComponents<IMarker>();
        ASSERT_EQ(listed,
                  (std::vector<IMarker*>{static_cast<IMarker*>(m), static_cast<IMarker*>(p)}));
        EXPECT_EQ(listed[0]->Mark(), 7);
        EXPECT_EQ(listed[1]->Mark(), 9);
        std::vector<IMarker*> walked;
        go->ForEachComponent<IMarker>([&](IMarker* i) { walked.push_back(i); });
        EXPECT_EQ(walked, listed);
        // Casts from the interface back to another base of the same object. The padded object
        // gives its component pointer, while the plain one has no PaddingBase and gives null.
        EXPECT_EQ(engine::detail::KnownCast<engine::Component>(listed[1]), p);
        EXPECT_EQ(engine::detail::KnownCast<PaddingBase>(listed[0]), nullptr);
    }
}

TEST_F(SceneTest, TransformHierarchyAndLookups) {
    GameObject* root = GameObject::Create("UI Root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(n));
        kids.back()->transform()->SetParent(root->transform());
    }
    GameObject* deep = GameObject::Create("deep");
    deep->transform()->SetParent(kids[1]->transform());
    Transform* t = root->transform();

    EXPECT_EQ(t->Find("b/deep"), deep->transform());
    EXPECT_EQ(t->Find("b/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("UI Root/b/deep"), deep);
    // A bare name finds an object at any depth, while the path above starts from a root object and
    // names each level.
    EXPECT_EQ(GameObject::Find("deep"), deep);

    // Moving c to the front turns the order a, b, c into c, a, b, so a now has index 1.
    kids[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0), kids[2]->transform());
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place. With three children, 99 becomes 2.
    kids[2]->transform()->SetSiblingIndex(99);
    EXPECT_EQ(t->GetChild(2), kids[2]->transform());

    // Parenting under a descendant would make a cycle and is refused.
    engine::LogCapture log;
    t->SetParent(deep->transform());
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "descendant"));
}

TEST_F(SceneTest, WorldPlacementWithAndWithoutKeepingIt) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetLocalPosition({1, 1, 0});

    // Keeping the world placement recomputes the local one. World x stays 1, and with the parent
    // at 10 and scaled by 2 the local x becomes (1 - 10) / 2 = -4.5.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().x, -4.5f, 1e-5);

    GameObject* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({1, 1, 0});
    // Without keeping it the local values stay as they are and the world placement moves: x
    // becomes 10 + 2 * 1 = 12.
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(other->transform()->localPosition(), Vector3(1, 1, 0));
    EXPECT_NEAR(other->transform()->position().x, 12, 1e-5);
    // An object's own world position, taken back into its local space, is its origin.
    Vector3 back = other->transform()->InverseTransformPoint(other->transform()->position());
    EXPECT_NEAR(back.x, 0, 1e-5);
}

TEST_F(SceneTest, QuitDeliversPauseFirstAndOnlyOnce) {
    AddRecorder(GameObject::Create("g"), "g");
    g_calls.clear();
    // No frame is run in this test, so both callbacks have to be delivered inside Quit itself.
    engine::Application::Quit();
    engine::Application::Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"g:Pause", "g:Quit"}));
}

}  // namespace
