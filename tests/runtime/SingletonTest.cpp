#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "runtime/SceneSingleton.h"
#include "runtime/Singleton.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using testing_support::EngineTest;

class TestManager : public Game::SceneSingleton<TestManager> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

class SceneSingletonTest : public EngineTest {};

TEST_F(SceneSingletonTest, FirstAccessCreatesOneNamedObjectAndInitsOnce) {
    EXPECT_EQ(TestManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_TRUE(engine::Scene::RootObjects().empty()) << "InstanceNotAutoCreate creates nothing";
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_EQ(m->inits, 1);
    EXPECT_EQ(m->gameObject()->GetName(), "[TestManager]");
    EXPECT_EQ(engine::Scene::RootObjects().size(), 1u);
}

TEST_F(SceneSingletonTest, AComponentAlreadyInTheSceneIsTheInstance) {
    GameObject* placed = GameObject::Create("placed");
    placed->SetActive(false);
    TestManager* m = placed->AddComponent<TestManager>();
    placed->SetActive(true);  // its creation step stores it
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_EQ(m->inits, 1);
    EXPECT_EQ(engine::Scene::RootObjects().size(), 1u);
}

TEST_F(SceneSingletonTest, ASecondComponentStaysInertAndItsDestructionOrphansNothing) {
    TestManager* first = TestManager::Instance();
    TestManager* second = GameObject::Create("dup")->AddComponent<TestManager>();
    EXPECT_EQ(second->inits, 0);
    engine::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(TestManager::Instance(), first) << "the live instance survives its duplicate";
}

TEST_F(SceneSingletonTest, AfterTheInstanceIsDestroyedInstanceAnswersNone) {
    TestManager* first = TestManager::Instance();
    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr) << "and creates nothing, ever";
    EXPECT_TRUE(engine::Scene::RootObjects().empty());
    // A later component stores itself for InstanceNotAutoCreate only.
    TestManager* late = GameObject::Create("late")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::InstanceNotAutoCreate(), late);
    EXPECT_EQ(late->inits, 1);
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

class Counted : public Game::Singleton<Counted> {
public:
    static inline std::atomic<int> constructed{0};
    std::atomic<int> inits{0};
    int value = 0;
    Counted() { ++constructed; }

protected:
    void OnInit() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        value = 42;
        ++inits;
    }
};

TEST(SingletonTest, ConcurrentFirstAccessMakesOneFullyInitialisedObject) {
    std::vector<std::thread> threads;
    std::vector<int> seen(8, 0);
    std::vector<Counted*> got(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            got[i] = &Counted::Instance();
            seen[i] = got[i]->value;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(got[i], got[0]);
        EXPECT_EQ(seen[i], 42) << "no thread sees a half-initialised instance";
    }
    EXPECT_EQ(Counted::constructed.load(), 1);
    EXPECT_EQ(got[0]->inits.load(), 1);
}

class Reentrant : public Game::Singleton<Reentrant> {
public:
    Reentrant* seenInInit = nullptr;

protected:
    void OnInit() override { seenInInit = &Instance(); }
};

TEST(SingletonTest, OnInitReachingInstanceGetsTheSameObject) {
    Reentrant& r = Reentrant::Instance();
    EXPECT_EQ(r.seenInInit, &r);
}

class ThrowsOnce : public Game::Singleton<ThrowsOnce> {
public:
    static inline int attempts = 0;
    ThrowsOnce() {
        if (attempts++ == 0) {
            throw std::runtime_error("first construction fails");
        }
    }
};

TEST(SingletonTest, AFailedConstructionStoresNothingAndIsTriedAgain) {
    EXPECT_THROW(ThrowsOnce::Instance(), std::runtime_error);
    EXPECT_EQ(ThrowsOnce::InstanceNotAutoCreate(), nullptr);
    EXPECT_NO_THROW(ThrowsOnce::Instance());
    EXPECT_NE(ThrowsOnce::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
