// The interface pool set: pools made per template under one holder, copies handed out with a
// context that brings them back, and the failures a template or a lost pool can cause.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "runtime/UIPoolSet.h"
#include "support/EngineFixture.h"

namespace {

using Game::ObjPool::IPoolObject;
using Game::UI::UIPoolSet;

// A pooled component with settable counts that copies itself.
class Pooled final : public engine::Component, public IPoolObject {
public:
    // These three counts are what the pool reads through the overrides below. A test sets them on
    // the template before the pool is made.
    int preInit = 3;
    int increase = 1;
    int max = -1;
    int spawns = 0;
    int unspawns = 0;

    void OnSpawn() override { ++spawns; }
    void OnUnspawn() override { ++unspawns; }
    int PreInitCountInPool() const override { return preInit; }
    int IncreaseCountInPool() const override { return increase; }
    int MaxCountInPool() const override { return max; }
    engine::GameObject* AttachedGameObject() const override { return gameObject(); }
    // Returns a reference to the member, so it holds only as long as the component does. It is
    // null until a context has been set, which is how a component that was never handed out can be
    // told apart.
    const std::shared_ptr<Game::ObjPool::PoolContext>& poolContext() const override {
        return m_context;
    }
    void SetPoolContext(std::shared_ptr<Game::ObjPool::PoolContext> c) override {
        m_context = std::move(c);
    }
    // Copies the three counts but neither the spawn counters nor the context, so a new copy starts
    // at zero and without a link to a pool.
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* copy = target->AddComponent<Pooled>();
        copy->preInit = preInit;
        copy->increase = increase;
        copy->max = max;
        return copy;
    }

private:
    std::shared_ptr<Game::ObjPool::PoolContext> m_context;
};

class UIPoolSetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        holder = engine::GameObject::Create("Holder");
        set = std::make_unique<UIPoolSet>(holder->transform());
    }
    void TearDown() override {
        // The set goes first, while the holder it was built under still exists.
        set.reset();
        EngineTest::TearDown();
    }
    // The template is left inactive, so a copy that is active after TakeOut shows that the pool
    // switched it on. The count is set here because the pool reads it when it is made.
    static engine::GameObject* Template(const std::string& name, int preInit = 3) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<Pooled>()->preInit = preInit;
        go->SetActive(false);
        return go;
    }
    // Follows the fixed path under the holder, so "A" is looked up as "[UIPoolSet]/pool_A". It
    // gives null when there is no such pool, and templates in one test need different names to be
    // told apart.
    engine::Transform* PoolHolder(const std::string& name) const {
        return holder->transform()->Find("[UIPoolSet]/pool_" + name);
    }

    engine::GameObject* holder = nullptr;
    std::unique_ptr<UIPoolSet> set;
};

TEST_F(UIPoolSetTest, PreInitMakesOnePoolPerTemplateWithItsCopiesUnderTheSetsHolder) {
    ASSERT_NE(set->poolsHolder(), nullptr);
    EXPECT_EQ(set->poolsHolder()->transform()->parent(), holder->transform());
    engine::GameObject* a = Template("A", 3);
    engine::GameObject* b = Template("B", 2);
    set->PreInitPool(a);
    set->PreInitPool(a);  // the pool exists: nothing more is made
    set->PreInitPool(b);
    ASSERT_NE(PoolHolder("A"), nullptr);
    ASSERT_NE(PoolHolder("B"), nullptr);
    // Three copies and not six: the second PreInitPool for the same template added none.
    EXPECT_EQ(PoolHolder("A")->children().size(), 3u);
    EXPECT_EQ(PoolHolder("B")->children().size(), 2u);
    EXPECT_EQ(set->FindPool(a)->IdleCount(), 3);
    for (engine::Transform* copy : PoolHolder("A")->children()) {
        EXPECT_FALSE(copy->gameObject()->activeSelf());
    }
}

TEST_F(UIPoolSetTest, TakeOutAndPutBackRoundTripClearsTheCallbackAndRefusesASecondReturn) {
    // With nothing made in advance, the first TakeOut has to create the copy itself.
    engine::GameObject* a = Template("A", 0);
    IPoolObject* obj = set->TakeOut(a);  // the pool is made on first use
    ASSERT_NE(obj, nullptr);
    auto* pooled = dynamic_cast<Pooled*>(obj);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->spawns, 1);
    EXPECT_TRUE(obj->AttachedGameObject()->activeSelf());
    ASSERT_TRUE(obj->poolContext());
    // The context names its pool by the template's instance id, not by its name.
    EXPECT_EQ(obj->poolContext()->poolId, a->GetInstanceID());
    ASSERT_TRUE(obj->poolContext()->putback);

    EXPECT_TRUE(set->PutBack(obj));
    EXPECT_EQ(pooled->unspawns, 1);
    // The context stays but its callback is emptied. That marks the copy as stored, and the second
    // PutBack below is refused.
    EXPECT_FALSE(obj->poolContext()->putback);
    EXPECT_FALSE(obj->AttachedGameObject()->activeSelf());
    EXPECT_EQ(obj->AttachedGameObject()->transform()->parent(), PoolHolder("A"));
    EXPECT_FALSE(set->PutBack(obj));  // not handed out any more

    // The copy comes out again rather than a new one, and its own callback brings it back.
    IPoolObject* again = set->TakeOut(a);
    EXPECT_EQ(again, obj);
    EXPECT_EQ(set->FindPool(a)->Count(), 1);
    // The callback does the same work as PutBack on the set and empties itself in the process.
    EXPECT_TRUE(again->poolContext()->putback(again));
    EXPECT_FALSE(again->poolContext()->putback);
}

TEST_F(UIPoolSetTest, MissingOrUnpoolableTemplatesMakeNoPoolAndHandOutNothing) {
    engine::LogCapture cap;
    EXPECT_EQ(set->TakeOut(static_cast<engine::GameObject*>(nullptr)), nullptr);
    set->PreInitPool(static_cast<engine::GameObject*>(nullptr));

    // This object has no poolable component, so the attempt logs an error and leaves neither a
    // pool nor a holder behind.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    set->PreInitPool(plain);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error,
                     "UIPoolSet : CreateNewPool() : IPoolObject script is null! prefab = Plain"));
    EXPECT_EQ(set->TakeOut(plain), nullptr);
    EXPECT_EQ(set->FindPool(plain), nullptr);
    EXPECT_EQ(PoolHolder("Plain"), nullptr);

    EXPECT_FALSE(set->PutBack(nullptr));
    engine::GameObject* loose = Template("Loose");
    // The component is poolable here, but its context is null, so PutBack refuses it.
    EXPECT_FALSE(set->PutBack(loose->GetComponent<Pooled>()));  // no context: never handed out
}

TEST_F(UIPoolSetTest, APoolWhoseHolderWasDestroyedCountsAsMissingAndIsMadeAgain) {
    engine::GameObject* a = Template("A", 1);
    IPoolObject* obj = set->TakeOut(a);
    ASSERT_NE(obj, nullptr);
    // Destroyed at once, with no frame between, so the next call already meets a pool without its
    // holder.
    engine::DestroyImmediate(PoolHolder("A")->gameObject());
    // The copy was properly handed out, but there is no pool left to take it, so the answer is
    // false and not a crash.
    EXPECT_FALSE(set->PutBack(obj));
    EXPECT_EQ(set->FindPool(a), nullptr);
    // TakeOut treats the lost pool as missing and builds a new one with a new holder, and the
    // fresh copy can go back to it.
    IPoolObject* fresh = set->TakeOut(a);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(PoolHolder("A"), nullptr);
    EXPECT_TRUE(set->PutBack(fresh));
}

TEST_F(UIPoolSetTest, PutBackAllReturnsEveryCopyOfEveryPool) {
    engine::GameObject* a = Template("A", 0);
    engine::GameObject* b = Template("B", 0);
    // Both templates make nothing in advance, so the idle counts at the end, 2 and 1, are exactly
    // the copies returned.
    std::vector<IPoolObject*> out = {set->TakeOut(a), set->TakeOut(a), set->TakeOut(b)};
    for (IPoolObject* o : out) {
        ASSERT_NE(o, nullptr);
    }
    set->PutBackAll();
    for (IPoolObject* o : out) {
        EXPECT_FALSE(o->AttachedGameObject()->activeSelf());
        EXPECT_FALSE(o->poolContext()->putback);
        // After the bulk return a copy can't be returned again singly, just as after a normal
        // PutBack.
        EXPECT_FALSE(set->PutBack(o));
    }
    EXPECT_EQ(set->FindPool(a)->IdleCount(), 2);
    EXPECT_EQ(set->FindPool(b)->IdleCount(), 1);
}

TEST_F(UIPoolSetTest, ClearDestroysPoolsAndCopiesButKeepsTheSetsHolder) {
    engine::GameObject* a = Template("A", 2);
    set->PreInitPool(a);
    IPoolObject* out = set->TakeOut(a);
    // The weak reference is taken before Clear because the copy is destroyed there even though it
    // is still handed out; a plain pointer could not show that.
    engine::WeakRef<engine::GameObject> outObject(out->AttachedGameObject());
    set->Clear();
    EXPECT_FALSE(outObject);
    EXPECT_EQ(set->FindPool(a), nullptr);
    ASSERT_NE(set->poolsHolder(), nullptr);
    EXPECT_TRUE(set->poolsHolder()->transform()->children().empty());
}

TEST_F(UIPoolSetTest, ACopysCallbackAnswersFalseOnceItsSetIsGone) {
    engine::GameObject* a = Template("A", 0);
    IPoolObject* obj = set->TakeOut(a);
    ASSERT_NE(obj, nullptr);
    // Copied out first, so the test owns a callback that outlives the set. Calling it must give
    // false without reaching into the destroyed set.
    auto putback = obj->poolContext()->putback;
    set.reset();
    EXPECT_FALSE(putback(obj));
}

}  // namespace
