/*
 * Tests a single pool directly, without a manager: how it grows, what it does to a copy on the way
 * out and in, and what it refuses. The constructor takes the template, the number of copies to add
 * when none is idle, the holder for idle copies and the maximum, where 0 or less means no limit.
 * Pools of a component type call spawn hooks and reset placement, while the plain pool of game
 * objects only switches copies on and off.
 */
#include "runtime/ObjectPool.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using Game::ObjPool::PoolObjectBehaviour;
using Game::ObjPool::Core::ObjectPool;

// Records the hook calls and whether the object was active during OnSpawn, so the tests can check
// the order of steps inside Pop.
class Bullet : public PoolObjectBehaviour {
public:
    int spawns = 0, unspawns = 0;
    bool activeAtSpawn = true;
    void OnSpawn() override {
        ++spawns;
        activeAtSpawn = gameObject()->activeSelf();
    }
    void OnUnspawn() override { ++unspawns; }
    // Builds the component on a new copy. AddComponent gives a default Bullet, so the counters
    // start at zero and only the pool settings are carried over.
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* b = target->AddComponent<Bullet>();
        CopyPoolSettingsTo(*b);
        return b;
    }
};

class ObjectPoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_prefab = engine::GameObject::Create("Bullet");
        m_prefab->AddComponent<Bullet>();
        // A scale other than 1 shows whether Push restores the template's scale or merely resets
        // it to one.
        m_prefab->transform()->SetLocalScale({2, 2, 2});
        m_prefab->SetActive(false);
        m_holder = engine::GameObject::Create("pool_Bullet");
    }
    engine::GameObject* m_prefab = nullptr;
    engine::GameObject* m_holder = nullptr;
};

TEST_F(ObjectPoolTest, LimitCapsTheCopiesEverMade) {
    // The step of 5 exceeds the maximum of 2, so the first Pop makes 2 copies and no later call
    // can make more.
    ObjectPool<Bullet> pool(m_prefab, 5, m_holder, 2);
    Bullet* a = pool.Pop();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.Count(), 2) << "the first Pop makes only up to the limit";
    Bullet* b = pool.Pop();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Pop(), nullptr) << "nothing more while both are handed out";
    EXPECT_TRUE(pool.Push(a));
    // The returned copy is the only idle one, so it has to be the one handed out again.
    EXPECT_EQ(pool.Pop(), a);
}

TEST_F(ObjectPoolTest, PopSpawnsThenActivatesAndPushResetsPlacement) {
    ObjectPool<Bullet> pool(m_prefab, 1, m_holder, 0);
    Bullet* b = pool.Pop();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->spawns, 1);
    EXPECT_FALSE(b->activeAtSpawn) << "OnSpawn runs before the copy is activated";
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // Parent, position, scale and rotation are all changed here, so each reset done by Push
    // becomes visible.
    engine::GameObject* elsewhere = engine::GameObject::Create("World");
    b->transform()->SetParent(elsewhere->transform(), false);
    b->transform()->SetLocalPosition({5, 6, 7});
    b->transform()->SetLocalScale({9, 9, 9});
    b->transform()->SetLocalEulerAngles({0, 0, 45});

    EXPECT_TRUE(pool.Push(b));
    EXPECT_FALSE(pool.Push(b)) << "an idle copy is not taken back twice";
    // Read after the refused second Push, so it also shows that a refusal does not call the hook
    // again.
    EXPECT_EQ(b->unspawns, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), m_holder->transform());
    EXPECT_EQ(b->transform()->localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(b->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 0, 1e-4);
    EXPECT_EQ(pool.IdleCount(), 1);

    ObjectPool<Bullet> other(m_prefab, 1, m_holder, 0);
    // Both pools share the template and the holder, so neither tells the copies apart; what counts
    // is which pool handed the object out.
    EXPECT_FALSE(other.Push(pool.Pop())) << "a copy of another pool is refused";
}

TEST_F(ObjectPoolTest, PushAllTakesTheLastHandedOutFirstAndClearDestroys) {
    ObjectPool<Bullet> pool(m_prefab, 1, m_holder, 0);
    Bullet* a = pool.Pop();
    Bullet* b = pool.Pop();
    std::vector<Bullet*> order;
    pool.PushAll([&](Bullet* x) { order.push_back(x); });
    EXPECT_EQ(order, (std::vector<Bullet*>{b, a}));
    EXPECT_EQ(pool.IdleCount(), 2);
    // Takes one copy out again, so Clear meets one idle copy and one in use and has to remove
    // both.
    pool.Pop();
    engine::WeakRef<engine::GameObject> copy = a->gameObject();
    engine::WeakRef<engine::GameObject> holder = m_holder;
    pool.Clear(true);
    // Checked before any frame runs: the copies go at once, while the holder is given a frame to
    // disappear.
    EXPECT_FALSE(copy);
    EXPECT_EQ(pool.Count(), 0);
    Frames(1);
    EXPECT_FALSE(holder) << "the holder went too";
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereDropOutOfThePool) {
    ObjectPool<Bullet> pool(m_prefab, 1, m_holder, 0);
    Bullet* a = pool.Pop();
    engine::DestroyImmediate(a->gameObject());
    // A destroyed copy stops counting without the pool being told, which leaves room for the next
    // Pop to make a new one.
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(pool.Push(a));
    EXPECT_NE(pool.Pop(), nullptr);
}

TEST_F(ObjectPoolTest, TemplateWithoutTheComponentStopsAllocWithTheError) {
    // Can be cloned but is not a Bullet, so the copy succeeds and the search for the pool's
    // component on it fails.
    struct Other : engine::Component {
        engine::Component* CloneInto(engine::GameObject* t) const override {
            return t->AddComponent<Other>();
        }
    };
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->AddComponent<Other>();
    ObjectPool<Bullet> pool(plain, 1, m_holder, 0);
    try {
        pool.Alloc(2);
        FAIL() << "Alloc must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ObjectPool<Bullet> : Alloc() : T is null! T = Bullet");
    }
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(m_holder->transform()->childCount(), 0) << "the unusable copy is not left behind";
}

TEST_F(ObjectPoolTest, PlainPoolKeepsPlacementAndNegativeCountsMeanZero) {
    // A step of -3 acts as 0, so Pop cannot grow the pool and only an explicit Alloc fills it. A
    // maximum of -1 sets no cap.
    ObjectPool<> pool(m_prefab, -3, m_holder, -1);
    EXPECT_EQ(pool.Pop(), nullptr) << "no growth with a negative increase";
    pool.Alloc(3);
    EXPECT_EQ(pool.Count(), 3) << "no limit with a negative maximum";
    engine::GameObject* go = pool.Pop();
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->GetComponent<Bullet>()->spawns, 0) << "plain pools call no spawn hooks";
    go->transform()->SetLocalPosition({1, 1, 1});
    EXPECT_TRUE(pool.Push(go));
    EXPECT_FALSE(go->activeSelf());
    // Unlike a component pool, this one leaves the position as the user set it.
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(1, 1, 1));
}

}  // namespace
