/*
 * Tests the manager that keys its pools by a hash of the template path and takes their sizes from
 * the template's own component. TakeOut loads the template through the registered loader, creates
 * the pool when needed and gives the object a context holding the pool id and a putback callback.
 * An object can go home through that callback or through PutBack, which relies on the context.
 * Failures give null or false, and the two template failures are told apart by their log lines.
 */
#include "runtime/PoolManager.h"

#include <string>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using Game::ObjPool::IPoolObject;
using Game::ObjPool::PoolManager;
using Game::ObjPool::PoolObjectBehaviour;

class Spark : public PoolObjectBehaviour {
public:
    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* s = target->AddComponent<Spark>();
        CopyPoolSettingsTo(*s);
        return s;
    }
};

class PoolManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_spark = engine::GameObject::Create("Spark");
        auto* s = m_spark->AddComponent<Spark>();
        // Three different numbers, so a test can tell which one was applied: start with 2, grow by
        // 1, stop at 3.
        s->preInitCount = 2;
        s->increaseCount = 1;
        s->maxCount = 3;
        m_spark->SetActive(false);
        m_plain = engine::GameObject::Create("Plain");
        m_plain->SetActive(false);
        // The loader captures the fixture, so TearDown has to unregister it before the fixture is
        // gone.
        Game::ObjPool::SetPrefabLoader([this](const std::string& path) -> engine::GameObject* {
            if (path == "Fx/Spark") {
                return m_spark;
            }
            if (path == "Fx/Plain") {
                return m_plain;
            }
            return nullptr;
        });
    }
    void TearDown() override {
        Game::ObjPool::SetPrefabLoader(nullptr);
        EngineTest::TearDown();
    }
    engine::GameObject* m_spark = nullptr;
    engine::GameObject* m_plain = nullptr;
};

TEST_F(PoolManagerTest, PoolIdIsAStableHashOfThePath) {
    EXPECT_EQ(PoolManager::GeneratePoolId("Fx/Spark"), PoolManager::GeneratePoolId("Fx/Spark"));
    EXPECT_NE(PoolManager::GeneratePoolId("Fx/Spark"), PoolManager::GeneratePoolId("Fx/Spark2"));
    // Each step multiplies the hash by 31 and adds the next character: 97 * 31 + 98 = 3105.
    EXPECT_EQ(PoolManager::GeneratePoolId("ab"), 'a' * 31 + 'b');
}

TEST_F(PoolManagerTest, TakeOutGivesAContextAndPutBackClearsOnlyItsCallback) {
    PoolManager* m = PoolManager::Instance();
    IPoolObject* obj = m->TakeOut("Fx/Spark");
    ASSERT_NE(obj, nullptr);
    ASSERT_NE(obj->poolContext(), nullptr);
    int32_t id = PoolManager::GeneratePoolId("Fx/Spark");
    EXPECT_EQ(obj->poolContext()->poolId, id);
    ASSERT_TRUE(obj->poolContext()->putback);
    // The callback is cleared while it is being used, so it works once per TakeOut. The id stays,
    // so a later PutBack still finds the pool and refuses because the object is idle.
    EXPECT_TRUE(obj->poolContext()->putback(obj));
    EXPECT_FALSE(obj->poolContext()->putback) << "putback is cleared";
    EXPECT_EQ(obj->poolContext()->poolId, id) << "poolId is kept";
    EXPECT_FALSE(m->PutBack(obj)) << "already idle";
    EXPECT_EQ(obj->AttachedGameObject()->transform()->parent()->gameObject()->GetName(),
              "pool_Spark");
    EXPECT_EQ(m->TakeOut("Fx/Spark"), obj);
}

TEST_F(PoolManagerTest, PreInitUsesTheTemplateCountsAndTheLimitHolds) {
    PoolManager* m = PoolManager::Instance();
    m->PreInitPool("Fx/Spark");
    // Repeating the call adds nothing: the count below is 2, not 4.
    m->PreInitPool("Fx/Spark");
    auto* pool = m->GetPool(PoolManager::GeneratePoolId("Fx/Spark"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_NE(m->TakeOut("Fx/Spark"), nullptr);
    EXPECT_NE(m->TakeOut("Fx/Spark"), nullptr);
    // The first two requests use the prepared copies; this one makes the pool grow from 2 to its
    // maximum of 3.
    EXPECT_NE(m->TakeOut("Fx/Spark"), nullptr);
    EXPECT_EQ(m->TakeOut("Fx/Spark"), nullptr) << "at most 3 copies";
}

TEST_F(PoolManagerTest, MissingTemplatesAndComponentsGiveNoneWithTheirLines) {
    engine::LogCapture cap;
    PoolManager* m = PoolManager::Instance();
    EXPECT_EQ(m->TakeOut("Fx/None"), nullptr);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Log,
                     "PoolManager : CreateNewPool() : prefab is null! prefabPath = Fx/None"));
    // This template loads, but no component on it implements the pool interface, hence a different
    // line from the missing one.
    EXPECT_EQ(m->TakeOut("Fx/Plain"), nullptr);
    EXPECT_TRUE(cap.Contains(
        engine::LogType::Log,
        "PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = Fx/Plain"));
    EXPECT_FALSE(m->PutBack(nullptr));
    // Never taken out of a pool, so it carries no context that could name one.
    Spark loose;
    EXPECT_FALSE(m->PutBack(&loose)) << "no context";
}

}  // namespace
