#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

struct Listener {
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

class Watcher : public engine::Component {
public:
    int calls = 0;
    void OnPing() { ++calls; }
};

TEST(EventTest, SameHandlerTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    engine::Event<int> e;
    Listener l;
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, -1}));
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue));
    l.got.clear();
    e.Raise(2);
    EXPECT_EQ(l.got, (std::vector<int>{2, -2}));
    Listener other;
    EXPECT_FALSE(e.Remove(&other, &Listener::OnValue)) << "identity includes the owner";
}

TEST(EventTest, ARaiseWalksASnapshot) {
    engine::Event<> e;
    std::vector<std::string> order;
    engine::HandlerId second = 0;
    e.Add([&] {
        order.push_back("first");
        e.Remove(second);
        e.Add([&] { order.push_back("added"); });
    });
    second = e.Add([&] { order.push_back("second"); });
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AThrowingHandlerDoesNotStopTheOthers) {
    engine::LogCapture log;
    engine::Event<> e;
    int ran = 0;
    e.Add([] { throw std::runtime_error("handler broke"); });
    e.Add([&] { ++ran; });
    e.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "handler broke"));
}

class EventSceneTest : public EngineTest {};

TEST_F(EventSceneTest, WeakHandlersGoQuietWhenTheirOwnerIsDestroyed) {
    engine::Event<> e;
    Watcher* w = engine::GameObject::Create("w")->AddComponent<Watcher>();
    e.AddWeak(w, &Watcher::OnPing);
    e.Raise();
    EXPECT_EQ(w->calls, 1);
    engine::Destroy(w->gameObject());
    Frames(1);
    EXPECT_FALSE(e.HasListeners());
    e.Raise();  // would touch freed memory if the handler still ran
    EXPECT_EQ(e.Count(), 0u);
}

// An owner that is not a host object, with the engine's life token.
struct Proxy : engine::Lifetime {
    int calls = 0;
    void OnPing() { ++calls; }
};

TEST(EventTest, WeakHandlersOfAnOwnerWithALifeTokenGoWithIt) {
    engine::Event<> e;
    int plainCalls = 0;
    auto proxy = std::make_unique<Proxy>();
    const engine::WeakRef<Proxy> handle(proxy.get());
    e.AddWeak(proxy.get(), &Proxy::OnPing);
    e.AddWeak(proxy.get(), [&plainCalls] { ++plainCalls; });
    e.Raise();
    EXPECT_EQ(proxy->calls, 1);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(handle.Get(), proxy.get());
    EXPECT_EQ(e.Count(), 2u);

    proxy.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(handle.WasDestroyed());
    EXPECT_EQ(e.Count(), 0u);
    e.Raise();  // would touch freed memory if the method handler still ran
    EXPECT_EQ(plainCalls, 1);
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
