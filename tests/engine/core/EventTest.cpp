/*
 * Pins down how an event treats its handlers when they are added, removed or destroyed, above all
 * while a raise is running. Handlers record their calls in counters or ordered lists, and the
 * tests compare those records after each raise. The common rule is that a raise works on the list
 * as it stood when that raise began, while Count() shows changes at once. The weak handler tests
 * add that a handler disappears together with its owner.
 */
#include <functional>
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
    // The sign tells the two methods apart in the shared list.
    void Other(int v) { got.push_back(-v); }
    int pings = 0;
    void OnValueless() { ++pings; }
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
    // Takes away one registration, not every match, so the next raise still calls OnValue once.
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
    // Declared before the first handler, which captures it by reference. Its real value arrives
    // only when the second handler is added, before any raise.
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
    // The second raise runs the first handler again, which adds yet another "added" handler. That
    // one has to wait for a later raise, so the word appears only once here.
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

TEST(EventTest, ARaiseInsideAHandlerSeesTheListAsItIsThen) {
    engine::Event<int> e;
    std::vector<std::string> order;
    engine::HandlerId second = 0;
    e.Add([&](int depth) {
        order.push_back("first@" + std::to_string(depth));
        if (depth == 0) {
            e.Remove(second);
            e.Add([&](int d) { order.push_back("added@" + std::to_string(d)); });
            e.Raise(1);
        }
    });
    second = e.Add([&](int d) { order.push_back("second@" + std::to_string(d)); });
    e.Raise(0);
    // The inner raise began after the removal and the addition; the outer one still runs
    // the removed handler and not the added one.
    EXPECT_EQ(order, (std::vector<std::string>{"first@0", "first@1", "added@1", "second@0"}));
    // What remains is the first handler and the one it added. Only depth 0 changes the list, so
    // the inner raise adds nothing more.
    EXPECT_EQ(e.Count(), 2u);
    EXPECT_FALSE(e.Remove(second)) << "removed once already";
}

TEST(EventTest, RemovalsDuringARaiseCountAtOnceAndTakeEffectNextTime) {
    struct Case {
        const char* name;
        std::function<void(engine::Event<>&, Listener&, engine::HandlerId)> remove;
        // The handler that does the removing stays registered in the first two cases, which leaves
        // 1. Clear() removes it as well, which leaves 0.
        size_t countAfter;
    };
    const std::vector<Case> cases = {
        {"by id", [](engine::Event<>& e, Listener&, engine::HandlerId id) { e.Remove(id); }, 1},
        {"by owner", [](engine::Event<>& e, Listener& l, engine::HandlerId) { e.RemoveAllOf(&l); },
         1},
        {"clear", [](engine::Event<>& e, Listener&, engine::HandlerId) { e.Clear(); }, 0},
    };
    for (const Case& c : cases) {
        engine::Event<> e;
        Listener l;
        // A value no case expects, so a handler that never ran would be noticed.
        size_t countInside = 99;
        engine::HandlerId owned = 0;
        e.Add([&] {
            c.remove(e, l, owned);
            countInside = e.Count();
        });
        owned = e.Add(&l, &Listener::OnValueless);
        e.Raise();
        EXPECT_EQ(countInside, c.countAfter) << c.name;
        EXPECT_EQ(l.pings, 1) << c.name << ": removed during the raise, still runs this time";
        e.Raise();
        EXPECT_EQ(l.pings, 1) << c.name << ": gone next time";
        EXPECT_EQ(e.Count(), c.countAfter) << c.name;
    }
}

TEST(EventTest, AnEventDestroyedByItsOwnHandlerFinishesItsRaise) {
    auto e = std::make_unique<engine::Event<>>();
    std::vector<std::string> order;
    auto text = std::make_shared<std::string>("captured");
    e->Add([&order, &e, text] {
        // Destroys the event while its raise is still on the stack, so the rest of the raise
        // cannot depend on the event object.
        e.reset();
        order.push_back(*text);  // its own captures outlive the event for this call
    });
    e->Add([&order] { order.push_back("after"); });
    e->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"captured", "after"}));
}

TEST(EventTest, AnEventDestroyedInsideANestedRaiseFinishesEveryLevel) {
    auto e = std::make_unique<engine::Event<int>>();
    std::vector<int> ran;
    e->Add([&](int depth) {
        ran.push_back(depth);
        if (depth == 0) {
            e->Raise(1);
        } else {
            e.reset();
        }
    });
    e->Add([&](int depth) { ran.push_back(10 + depth); });
    e->Raise(0);
    // The outer raise records 0 and starts the inner one, which records 1, destroys the event and
    // still reaches its second handler (11). The outer raise then finishes with its own second
    // handler (10).
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 11, 10}));
}

class EventSceneTest : public EngineTest {};

TEST_F(EventSceneTest, WeakHandlersGoQuietWhenTheirOwnerIsDestroyed) {
    engine::Event<> e;
    Watcher* w = engine::GameObject::Create("w")->AddComponent<Watcher>();
    e.AddWeak(w, &Watcher::OnPing);
    e.Raise();
    EXPECT_EQ(w->calls, 1);
    engine::Destroy(w->gameObject());
    // The checks come after a frame has run. From here on w must not be used, so the test asks the
    // event and no longer reads w->calls.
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
    // This handler never touches the proxy and could run without it. Its counter therefore shows
    // that the handler is dropped because its owner is gone.
    e.AddWeak(proxy.get(), [&plainCalls] { ++plainCalls; });
    e.Raise();
    EXPECT_EQ(proxy->calls, 1);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(handle.Get(), proxy.get());
    EXPECT_EQ(e.Count(), 2u);

    proxy.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(handle.WasDestroyed());
    // Read before the next raise: handlers of a dead owner stop counting without a raise to clear
    // them out.
    EXPECT_EQ(e.Count(), 0u);
    e.Raise();  // would touch freed memory if the method handler still ran
    EXPECT_EQ(plainCalls, 1);
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
