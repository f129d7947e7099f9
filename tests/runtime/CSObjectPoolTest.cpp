#include "runtime/CSObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(CSObjectPoolTest, ListComesBackEmptyAndIsReused) {
    std::vector<int>* list = Game::ListPool<int>::Pop();
    list->assign({1, 2, 3, 4, 5});
    Game::ListPool<int>::Push(list);
    std::vector<int>* again = Game::ListPool<int>::Pop();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    Game::ListPool<int>::Push(again);

    auto* set = Game::HashSetPool<std::string>::Pop();
    set->insert("a");
    Game::HashSetPool<std::string>::Push(set);
    auto* setAgain = Game::HashSetPool<std::string>::Pop();
    EXPECT_EQ(setAgain, set);
    EXPECT_TRUE(setAgain->empty());
    Game::HashSetPool<std::string>::Push(setAgain);
}

TEST(CSObjectPoolTest, CallbacksRunOnEveryPopAndPush) {
    int pops = 0, pushes = 0;
    Game::CSObjectPool<std::string> pool([&](std::string*) { ++pops; },
                                         [&](std::string*) { ++pushes; });
    std::string* a = pool.Pop();
    std::string* b = pool.Pop();
    EXPECT_NE(a, b);
    pool.Push(a);
    pool.Push(nullptr);
    EXPECT_EQ(pool.Pop(), a) << "the last pushed comes out first";
    EXPECT_EQ(pops, 3);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(pool.countAll(), 2u);
}

TEST(CSObjectPoolTest, DoublePushAndForeignObjectsAreRefused) {
    engine::LogCapture cap;
    Game::CSObjectPool<std::vector<int>> pool;
    std::vector<int>* a = pool.Pop();
    std::vector<int>* b = pool.Pop();
    pool.Push(a);
    pool.Push(a);  // on top
    EXPECT_TRUE(cap.Contains(
        engine::LogType::Error,
        "CSObjectPool error. Trying to push object that is already in the pool, obj = "));
    pool.Push(b);
    pool.Push(a);  // deeper in the stack: also refused, or two users would share it
    EXPECT_EQ(cap.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(pool.countInactive(), 2u);
    EXPECT_NE(pool.Pop(), pool.Pop());

    std::vector<int> foreign;
    pool.Push(&foreign);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "did not make"));
    EXPECT_EQ(pool.countInactive(), 0u);
}

}  // namespace
