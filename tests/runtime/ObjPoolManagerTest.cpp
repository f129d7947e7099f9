/*
 * Tests the manager that keeps one pool per template name and the static helper in front of it. A
 * template is cloned by TakeOut, and PutBack finds the way home from the copy's name, then parks
 * it under a holder object named after the pool. Templates can be given directly or by path, in
 * which case a registered loader supplies them. The manager is created on first use, so the order
 * in which a test touches it matters.
 */
#include "runtime/ObjPoolManager.h"

#include <string>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using Game::ObjPool::ObjPoolManager;
using Game::ObjPool::PoolHelper;

class ObjPoolManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The template stays inactive, so an active copy shows that TakeOut switched it on.
        m_template = engine::GameObject::Create("Star");
        m_template->SetActive(false);
    }
    void TearDown() override {
        // A test's loader may hold references to that test's locals, so it must not stay
        // registered for the next one.
        Game::ObjPool::SetPrefabLoader(nullptr);
        EngineTest::TearDown();
    }
    engine::GameObject* m_template = nullptr;
};

TEST_F(ObjPoolManagerTest, TakeOutAndPutBackReuseTheSameCopy) {
    ObjPoolManager* m = ObjPoolManager::Instance();
    EXPECT_TRUE(m->gameObject()->hidden());
    engine::GameObject* holder = engine::GameObject::Find("[ObjPools]");
    ASSERT_NE(holder, nullptr);

    engine::GameObject* copy = m->TakeOut(m_template);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Star(Clone)");
    EXPECT_TRUE(copy->activeSelf());
    // The holder's name is "pool_" plus the template's name, without the "(Clone)" that copies
    // carry.
    engine::GameObject* poolHolder = holder->transform()->Find("pool_Star")->gameObject();
    ASSERT_NE(poolHolder, nullptr);

    EXPECT_TRUE(m->PutBack(copy));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), poolHolder->transform());
    EXPECT_FALSE(m->PutBack(copy)) << "an idle copy is not taken back twice";
    EXPECT_EQ(m->TakeOut(m_template), copy);
}

TEST_F(ObjPoolManagerTest, PutBackNeedsAnExistingPoolThatHandedTheObjectOut) {
    ObjPoolManager* m = ObjPoolManager::Instance();
    engine::GameObject* stranger = engine::GameObject::Create("Moon(Clone)");
    EXPECT_FALSE(m->PutBack(stranger)) << "no pool of that name";
    EXPECT_FALSE(m->PutBack(nullptr));
    // Creates the "Star" pool first, so the lookalike below is refused for not being handed out
    // and not for lack of a pool.
    m->TakeOut(m_template);
    engine::GameObject* lookalike = engine::GameObject::Create("Star(Clone)");
    EXPECT_FALSE(m->PutBack(lookalike)) << "the pool did not hand it out";
    engine::GameObject* copy = m->TakeOut(m_template);
    // The new name no longer leads to the pool, so the pool name has to be passed along.
    copy->SetName("renamed");
    EXPECT_TRUE(m->PutBack(copy, "Star"));
}

TEST_F(ObjPoolManagerTest, PreInitMakesCopiesOnceAndClearForgetsPools) {
    engine::LogCapture cap;
    ObjPoolManager* m = ObjPoolManager::Instance();
    m->PreInitPool(m_template, 3);
    // The pool exists by now, so this call adds nothing: the count stays 3 and does not become 5
    // or 8.
    m->PreInitPool(m_template, 5);
    ASSERT_NE(m->GetPool("Star"), nullptr);
    EXPECT_EQ(m->GetPool("Star")->Count(), 3);
    m->PreInitPool(nullptr, 2);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Log, "ObjPoolManager : CreateNewPool() : prefab is null!"));
    EXPECT_EQ(m->TakeOut(static_cast<engine::GameObject*>(nullptr)), nullptr);

    // A weak reference turns false once its object is destroyed, so it can be tested after Clear
    // without touching the object.
    engine::WeakRef<engine::GameObject> out = m->TakeOut(m_template);
    m->Clear();
    EXPECT_EQ(m->GetPool("Star"), nullptr);
    Frames(1);
    EXPECT_FALSE(out) << "copies are destroyed";
    EXPECT_NE(engine::GameObject::Find("[ObjPools]")->transform()->Find("pool_Star"), nullptr)
        << "holders stay";
}

TEST_F(ObjPoolManagerTest, PathsGoThroughTheRegisteredLoader) {
    engine::LogCapture cap;
    ObjPoolManager* m = ObjPoolManager::Instance();
    EXPECT_EQ(m->TakeOut(std::string("Prefabs/Star")), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no template loader"));
    std::string asked;
    Game::ObjPool::SetPrefabLoader([&](const std::string& path) {
        asked = path;
        // An unknown path yields null, which ends in the same "prefab is null!" line as a null
        // template.
        return path == "Prefabs/Star" ? m_template : nullptr;
    });
    engine::GameObject* copy = m->TakeOut(std::string("Prefabs/Star"));
    EXPECT_EQ(asked, "Prefabs/Star");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Star(Clone)");
    m->PreInitPool(std::string("Prefabs/Missing"), 2);
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "prefab is null!"));
}

TEST_F(ObjPoolManagerTest, HelperNeverCreatesAManagerToPutBack) {
    // With no manager yet, Push must answer false without creating one; the next line checks that.
    // Pop is what creates it.
    EXPECT_FALSE(PoolHelper::Push(m_template));
    EXPECT_EQ(ObjPoolManager::InstanceNotAutoCreate(), nullptr);
    engine::GameObject* copy = PoolHelper::Pop(m_template);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(PoolHelper::Push(copy));
    PoolHelper::PreLoad(m_template, 4);
    // Pop made the pool with one copy, so asking to preload 4 comes too late to change it.
    EXPECT_EQ(ObjPoolManager::Instance()->GetPool("Star")->Count(), 1) << "the pool existed";
}

}  // namespace
