/*
 * Checks how the message centre delivers: priority order, nested sends, changes made during a
 * delivery, global listeners and the values a message carries. Callbacks append a line to one
 * shared list, so a test can compare the whole delivery order at once. The centre is a singleton
 * that outlives each test, so the fixture empties both the list and the ordinary listeners. Global
 * listeners survive that cleanup, which is why the test that adds one uses a message type of its
 * own.
 */
#include "runtime/MessageCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::MsgEvent::MessageCenter;
using Game::MsgEvent::MessageDelegate;
using Game::MsgEvent::MessageEvent;

// At namespace scope, so lambdas reach it without a capture. Its address also serves as the target
// half of the delegates built from lambdas.
std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    void On(MessageEvent& m) { g_calls.push_back(name + ":" + m.type()); }
};

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        MessageCenter::Instance().RemoveAllListener();
    }
    void TearDown() override { MessageCenter::Instance().RemoveAllListener(); }
    MessageCenter& hub = MessageCenter::Instance();
};

TEST_F(MessageCenterTest, PriorityOrderWithTiesInAddOrderAndOneRegistrationPerCallback) {
    Listener a{"a"}, b{"b"}, c{"c"};
    hub.AddListener("order", {&a, &Listener::On}, 5);
    hub.AddListener("order", {&b, &Listener::On}, 10);
    hub.AddListener("order", {&c, &Listener::On}, 5);
    hub.AddListener("order", {&a, &Listener::On}, 99);  // already there: ignored
    // Neither an empty type nor a null callback may register anything; a stored null would raise
    // the count below to 4.
    hub.AddListener("", {&a, &Listener::On}, 1);
    hub.AddListener("order", nullptr, 1);
    MessageEvent::SendMsg("order");
    // b leads with 10; a and c tie at 5 and keep the order they were added in. If the repeated add
    // had changed a's priority to 99, a would come first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:order", "a:order", "c:order"}));
    EXPECT_EQ(hub.ListenerCount("order"), 3u);
}

TEST_F(MessageCenterTest, NestedSendIsDeliveredFullyBeforeTheFirstGoesOn) {
    Listener x{"x"}, y{"y"};
    // Priority 10 puts this callback ahead of x, so the inner message is sent while x is still
    // waiting. A queued send would give "x:outer" before "y:inner".
    hub.AddListener("outer",
                    MessageDelegate(&g_calls, 1,
                                    [](MessageEvent&) {
                                        g_calls.push_back("first");
                                        MessageEvent::SendMsg("inner");
                                    }),
                    10);
    hub.AddListener("outer", {&x, &Listener::On}, 1);
    hub.AddListener("inner", {&y, &Listener::On}, 1);
    MessageEvent::SendMsg("outer");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "y:inner", "x:outer"}));
}

TEST_F(MessageCenterTest, ChangesDuringDeliveryCountFromTheNextMessage) {
    Listener late{"late"}, victim{"victim"};
    MessageDelegate self(&g_calls, 2, [](MessageEvent&) {
        g_calls.push_back("self");
        // The null function still matches self, because a delegate is recognised by its target and
        // number, here &g_calls and 2.
        MessageCenter::Instance().RemoveListener("m", MessageDelegate(&g_calls, 2, nullptr));
    });
    hub.AddListener("m", self, 10);
    hub.AddListener("m",
                    MessageDelegate(&g_calls, 3,
                                    [&](MessageEvent&) {
                                        // On the second send this callback runs again, and its
                                        // repeated add of late is ignored, so late is called once.
                                        hub.AddListener("m", {&late, &Listener::On}, 0);
                                        hub.RemoveListener("m", {&victim, &Listener::On});
                                    }),
                    9);
    hub.AddListener("m", {&victim, &Listener::On}, 1);
    MessageEvent::SendMsg("m");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "victim:m"}));
    g_calls.clear();
    MessageEvent::SendMsg("m");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:m"}));
}

TEST_F(MessageCenterTest, GlobalListenersRunAfterAndSurviveRemoveAll) {
    Listener g{"global"}, o{"own"};
    // Priority 100 does not lift a global listener above an ordinary one at 0.
    hub.AddGlobalListener("g-type", {&g, &Listener::On}, 100);
    hub.AddListener("g-type", {&o, &Listener::On}, 0);
    MessageEvent::SendMsg("g-type");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"own:g-type", "global:g-type"}));
    hub.RemoveListener("g-type", {&g, &Listener::On});  // ordinary list only
    hub.RemoveAllListener();
    g_calls.clear();
    MessageEvent::SendMsg("g-type");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"global:g-type"}));
}

TEST_F(MessageCenterTest, MessagesCarryValuesContentAndReplies) {
    EXPECT_THROW(MessageEvent(""), std::invalid_argument);
    MessageEvent m("data", std::string("me"), 42, {{"a", 1}, {"", 2}});
    EXPECT_EQ(std::any_cast<int>(m.content), 42);
    EXPECT_TRUE(m.ContainsKey("a"));
    EXPECT_EQ(m.datas().size(), 1u) << "an empty key is dropped";
    m.Set("b", std::string("x"));
    m.Set("b", std::string("y"));
    EXPECT_EQ(std::any_cast<std::string>(m.Get("b")), "y");
    EXPECT_FALSE(m.Get("").has_value());
    EXPECT_FALSE(m.Get("zzz").has_value());
    EXPECT_TRUE(m.Remove("a"));
    EXPECT_TRUE(MessageEvent("fresh").datas().empty());

    hub.AddListener("ask", MessageDelegate(&g_calls, 4, [](MessageEvent& e) {
                        if (e.reply) {
                            e.reply(std::string("pong"));
                        }
                    }));
    std::string answer;
    // The reply runs inside SendMsg, so answer is filled when the call returns and capturing it by
    // reference is enough.
    MessageEvent::SendMsg("ask", Game::MsgEvent::MessageReplyDelegate(
                                     [&](std::any v) { answer = std::any_cast<std::string>(v); }));
    EXPECT_EQ(answer, "pong");
    hub.SendMessage(nullptr);
}

}  // namespace
