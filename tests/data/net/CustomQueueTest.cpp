// The list-backed queue: queue order, insertion anywhere, and look-ups that give none.
#include "data/net/CustomQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Tintwork::FD::CustomQueue;

// Reads the values in iteration order, so the checks compare numbers and not pointers; no element
// may be null.
std::vector<int> Items(const CustomQueue<std::shared_ptr<int>>& q) {
    std::vector<int> out;
    for (const auto& p : q) {
        out.push_back(*p);
    }
    return out;
}
std::shared_ptr<int> P(int v) {
    return std::make_shared<int>(v);
}

TEST(CustomQueueTest, EnqueueInsertAndDequeueKeepTheHeadAtIndexZero) {
    CustomQueue<std::shared_ptr<int>> q;
    q.Enqueue(P(2));
    q.Enqueue(P(3));
    q.InsertToFirst(P(1));
    // The queue holds 1, 2, 3 here, so index 3 equals the count and 5 goes to the end; the next
    // insert at 3 lands before it and moves 5 to index 4.
    q.Insert(3, P(5));
    q.Insert(3, P(4));
    q.Insert(99, P(6));  // past the end appends
    EXPECT_EQ(Items(q), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    q[0] = P(0);
    EXPECT_EQ(*q[0], 0);
    EXPECT_EQ(*q.Peek(), 0);
    EXPECT_EQ(*q.Dequeue(), 0);
    EXPECT_EQ(*q.Dequeue(), 2);
    EXPECT_EQ(q.Count(), 4u);
    q.Clear();
    EXPECT_EQ(q.Count(), 0u);
}

TEST(CustomQueueTest, EmptyQueueAndMissedLookupsGiveNone) {
    CustomQueue<std::shared_ptr<int>> q;
    EXPECT_EQ(q.Dequeue(), nullptr);
    EXPECT_EQ(q.Peek(), nullptr);
    for (int v : {1, 2, 3, 2}) {
        q.Enqueue(P(v));
    }
    auto isTwo = [](const std::shared_ptr<int>& p) { return *p == 2; };
    auto isNine = [](const std::shared_ptr<int>& p) { return *p == 9; };
    EXPECT_TRUE(q.Exist(isTwo));
    EXPECT_FALSE(q.Exist(isNine));
    EXPECT_EQ(q.Find(isNine), nullptr);
    EXPECT_EQ(q.FindAndRemove(isNine), nullptr);
    EXPECT_EQ(Items(q), (std::vector<int>{1, 2, 3, 2})) << "a miss leaves the queue unchanged";
    // The value 2 sits at index 1 and at index 3, so only the pointer tells which one a look-up
    // returned. After the removal 1, 3, 2 remain, which shows that the later 2 was left alone.
    const auto second = q[1];
    EXPECT_EQ(q.Find(isTwo), second) << "the first match";
    EXPECT_EQ(q.FindAndRemove(isTwo), second);
    EXPECT_EQ(Items(q), (std::vector<int>{1, 3, 2}));
}

}  // namespace
