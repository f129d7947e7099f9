/*
 * Checks engine::Instantiate: a copied tree must carry over names, flags, placement and component
 * data, and its callbacks may run only once the copy is complete. Components take part through
 * CloneInto, which adds the same type to the target and carries the fields over by hand. Counter
 * reports its callbacks to the shared g_calls list, so a test empties that list after building its
 * original and then reads what the copy alone caused.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

// Compared as a whole, so the order of the callbacks is checked as well as their text. It outlives
// a single test, which is why SetUp empties it.
std::vector<std::string> g_calls;

class Counter : public engine::Component {
public:
    int value = 0;
    // The value is assigned only after AddComponent returns, so OnEnable can log the copied number
    // only if the callbacks wait until CloneInto is done.
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* c = target->AddComponent<Counter>();
        c->value = value;
        return c;
    }

protected:
    void Awake() override { g_calls.push_back("Awake " + gameObject()->GetName()); }
    void OnEnable() override { g_calls.push_back("Enable " + std::to_string(value)); }
};

// Keeps the inherited CloneInto, which is what makes Instantiate leave it out with a warning.
class NotCopyable : public engine::Component {};

class WideTransform : public engine::Transform {
public:
    float width = 0;
    // Carries width only. The local position is expected on the copy as well, so it has to arrive
    // by another route than this method.
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* t = target->AddComponent<WideTransform>();
        t->width = width;
        return t;
    }
};

class InstantiateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(InstantiateTest, CopiesTheHierarchyWithFlagsPlacementAndComponents) {
    engine::GameObject* root = engine::GameObject::Create("Coin");
    root->SetLayer(5);
    root->SetTag("Pickup");
    root->transform()->SetLocalPosition({1, 2, 3});
    root->transform()->SetLocalScale({2, 2, 2});
    root->AddComponent<Counter>()->value = 7;
    engine::GameObject* child = engine::GameObject::Create("Shine");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->SetLocalEulerAngles({0, 0, 90});
    child->SetActive(false);
    auto* disabled = child->AddComponent<Counter>();
    disabled->value = 9;
    disabled->SetEnabled(false);
    engine::GameObject* grandChild = engine::GameObject::Create("Spark");
    grandChild->transform()->SetParent(child->transform(), false);
    root->SetActive(false);  // a template waits inactive
    // Drops whatever building the tree logged, so the list below holds only what the copy does.
    g_calls.clear();

    engine::GameObject* copy = engine::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // Only the top of the tree gets the suffix; "Shine" and "Spark" keep their names.
    EXPECT_EQ(copy->GetName(), "Coin(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(g_calls.empty()) << "an inactive copy runs no callbacks";
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->tag(), "Pickup");
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 7);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    engine::GameObject* childCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(childCopy->GetName(), "Shine");
    EXPECT_FALSE(childCopy->activeSelf());
    EXPECT_NEAR(childCopy->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_FALSE(childCopy->GetComponent<Counter>()->enabled());
    EXPECT_EQ(childCopy->GetComponent<Counter>()->value, 9);
    ASSERT_EQ(childCopy->transform()->childCount(), 1);
    EXPECT_EQ(childCopy->transform()->GetChild(0)->gameObject()->GetName(), "Spark");

    copy->SetActive(true);
    // The child's Counter must not appear: its object is inactive and the component disabled, so
    // activating the root reaches neither. "Enable 7" rather than "Enable 0" shows that the value
    // was there first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake Coin(Clone)", "Enable 7"}))
        << "the copy is complete before its first callback";
    EXPECT_EQ(root->GetComponent<Counter>()->value, 7) << "the original is untouched";
}

TEST_F(InstantiateTest, ActiveOriginalGivesAnActiveCopyAwakeWithItsSettings) {
    engine::GameObject* root = engine::GameObject::Create("Live");
    root->AddComponent<Counter>()->value = 3;
    g_calls.clear();
    engine::GameObject* copy = engine::Instantiate(root);
    EXPECT_TRUE(copy->activeInHierarchy());
    // Here the callbacks run inside Instantiate itself, with no later SetActive, and must still
    // see the 3.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake Live(Clone)", "Enable 3"}));
}

TEST_F(InstantiateTest, ComponentsThatCannotCopyAreLeftOutWithAWarning) {
    engine::LogCapture cap;
    engine::GameObject* root = engine::GameObject::Create("Box");
    root->AddComponent<NotCopyable>();
    root->AddComponent<Counter>()->value = 1;
    engine::GameObject* copy = engine::Instantiate(root);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy->GetComponent<Counter>(), nullptr);
    // The warning names the original, 'Box', not the copy, and Counter is copied all the same.
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "NotCopyable on 'Box' cannot be copied"));
}

TEST_F(InstantiateTest, TransformSubclassCopiesItselfAndKeepsLocalValues) {
    engine::GameObject* root = engine::GameObject::Create("Panel");
    auto* wide = root->AddComponent<WideTransform>();
    wide->width = 320;
    wide->SetLocalPosition({4, 5, 0});
    engine::GameObject* copy = engine::Instantiate(root);
    // The cast is made on transform(), so it succeeds only if the subclass became the copy's own
    // transform, not an extra component beside a plain one.
    auto* copied = dynamic_cast<WideTransform*>(copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->width, 320);
    EXPECT_EQ(copied->localPosition(), engine::Vector3(4, 5, 0));
}

TEST_F(InstantiateTest, NoneForMissingOrDestroyedOriginals) {
    EXPECT_EQ(engine::Instantiate(nullptr), nullptr);
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::Destroy(gone);
    // No frame runs between Destroy and this call, so the object has to count as gone at once.
    EXPECT_EQ(engine::Instantiate(gone), nullptr);
}

}  // namespace
