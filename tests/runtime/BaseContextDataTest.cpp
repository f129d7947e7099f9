#include "runtime/BaseContextData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BaseContextDataTest, ValuesIgnoreEmptyKeysAndReplace) {
    Game::BaseContextData empty;
    EXPECT_TRUE(empty.datas().empty());
    EXPECT_FALSE(empty.Get("x").has_value());
    EXPECT_FALSE(empty.ContainsKey("x"));

    Game::BaseContextData d("ctx", 5, {{"a", 1}, {"", 2}});
    EXPECT_EQ(d.name(), "ctx");
    EXPECT_EQ(std::any_cast<int>(d.data), 5);
    EXPECT_EQ(d.datas().size(), 1u);
    d.Add("a", std::string("replaced"));
    EXPECT_EQ(std::any_cast<std::string>(d.Get("a")), "replaced");
    d.Set("", 3);
    EXPECT_FALSE(d.ContainsKey(""));
    EXPECT_FALSE(d.Remove(""));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.ContainsKey("a"));
}

TEST(BaseContextDataTest, ActionsByKey) {
    Game::BaseContextData d;
    int calls = 0;
    EXPECT_EQ(d.GetAction("go"), nullptr);
    d.AddAction("go", [&] { ++calls; });
    d.AddAction("go", [&] { calls += 10; });
    d.AddAction("", [&] { ++calls; });
    d.AddAction("none", nullptr);
    EXPECT_TRUE(d.ContainsActionKey("go"));
    EXPECT_FALSE(d.ContainsActionKey("none"));
    d.GetAction("go")();
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(d.RemoveAction("go"));
    EXPECT_FALSE(d.ContainsActionKey("go"));
}

}  // namespace
