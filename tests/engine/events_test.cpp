/*
 * Exercises event dispatch end to end: listeners are registered with on, events are sent with
 * dispatch or dispatchEventWith, and a log or counter captured by reference shows which handlers
 * ran and in what order. Subscriptions are held in locals because dropping one unregisters its
 * listener. The later tests change the listener list, the parent links or the dispatcher itself
 * from inside a handler and check what the running dispatch still delivers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"

namespace {

// parent is a raw, non-owning pointer, so a test has to keep the ancestors alive itself.
// bubbleParent hands the dispatcher the next node on the path, and null ends it.
struct Node : eng::EventDispatcher {
    Node* parent = nullptr;
    EventDispatcher* bubbleParent() const override { return parent; }
    // Lets a handler dispose the node's listeners while a dispatch is still running.
    void kill() { disposeListeners(); }
};

// The type string is fixed to "score", so a listener on that name can meet both this type and a
// plain Event.
struct ScoreEvent : eng::Event {
    explicit ScoreEvent(int points) : Event("score"), points(points) {}
    int points;
};

}  // namespace

TEST(Events, ListenersRunInRegistrationOrderWithTargets) {
    auto n = std::make_shared<Node>();
    std::vector<std::string> log;
    auto a = n->on("ping", [&](eng::Event& e) {
        log.push_back("a");
        EXPECT_EQ(e.target(), n.get());
        EXPECT_EQ(e.currentTarget(), n.get());
    });
    auto b = n->on("ping", [&] { log.push_back("b"); });
    auto other = n->on("pong", [&] { log.push_back("pong"); });
    n->dispatchEventWith("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(Events, TypedPayloadAndGenericData) {
    auto n = std::make_shared<Node>();
    int points = 0;
    eng::Value seen;
    auto s1 = n->on<ScoreEvent>("score", [&](ScoreEvent& e) { points = e.points; });
    auto s2 = n->on("gameEvt", [&](eng::Event& e) { seen = e.data; });
    ScoreEvent e(42);
    n->dispatch(e);
    n->dispatchEventWith("gameEvt", false, eng::Value{{"name", "Pause"}});
    EXPECT_EQ(points, 42);
    EXPECT_EQ(seen["name"], "Pause");
    // a plain event where a ScoreEvent is expected is skipped, not crashed on
    n->dispatchEventWith("score");
    EXPECT_EQ(points, 42);
}

TEST(Events, SubscriptionLifetimeOffAndDetach) {
    auto n = std::make_shared<Node>();
    int calls = 0;
    {
        // s unregisters at the closing brace, so the dispatch after the block leaves calls at 1.
        auto s = n->on("x", [&] { ++calls; });
        n->dispatchEventWith("x");
    }
    n->dispatchEventWith("x");
    EXPECT_EQ(calls, 1);
    // detach lets the listener outlive the temporary Subscription; without it the listener would
    // be gone by the next line.
    n->on("x", [&] { ++calls; }).detach();
    n->dispatchEventWith("x");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(n->hasListener("x"));
    n->off("x");
    EXPECT_FALSE(n->hasListener("x"));
    n->dispatchEventWith("x");
    EXPECT_EQ(calls, 2);
    // a subscription outliving its dispatcher is harmless
    auto late = std::make_shared<Node>();
    auto s = late->on("x", [] {});
    late.reset();
    EXPECT_FALSE(s.active());
    s.reset();
}

TEST(Events, ListenerAddedDuringDispatchWaitsForNextEvent) {
    auto n = std::make_shared<Node>();
    std::vector<std::string> log;
    std::vector<eng::Subscription> subs;
    subs.push_back(n->on("x", [&] {
        log.push_back("first");
        // The size is 1 during the first dispatch and 2 during the second, so exactly one extra
        // listener is added.
        if (subs.size() == 1) subs.push_back(n->on("x", [&] { log.push_back("added"); }));
    }));
    n->dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    n->dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Events, ListenerRemovedDuringDispatchIsNotCalledAfter) {
    auto n = std::make_shared<Node>();
    std::vector<std::string> log;
    // Declared ahead of the handlers so that the first one can capture second before it is
    // assigned.
    eng::Subscription second, self;
    self = n->on("x", [&] {
        log.push_back("self");
        // The handler still uses its captures after this reset, so the running callable has to
        // stay alive until it returns.
        self.reset();    // removes itself
        second.reset();  // and the one after it
    });
    second = n->on("x", [&] { log.push_back("second"); });
    auto third = n->on("x", [&] { log.push_back("third"); });
    n->dispatchEventWith("x");
    n->dispatchEventWith("x");
    // Removal takes effect at once, unlike an addition: second was registered when the first
    // dispatch began, yet it is not called.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "third", "third"}));
}

TEST(Events, EmitterDestroyedDuringDispatchIsNotTouched) {
    auto n = std::make_shared<Node>();
    int after = 0;
    // n is captured by reference, so this clears the test's own pointer while dispatchEventWith is
    // still running on the object.
    eng::Subscription a = n->on("x", [&] { n.reset(); });  // last owner gone inside the handler
    eng::Subscription b = n->on("x", [&] { ++after; });
    n->dispatchEventWith("x");  // ASan reports any touch of the freed object
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(after, 1);  // the snapshot still ran; the object itself was kept alive until the end
}

TEST(Events, DisposedDispatcherDropsEvents) {
    auto n = std::make_shared<Node>();
    int calls = 0;
    auto s = n->on("x", [&] {
        ++calls;
        n->kill();
    });
    auto t = n->on("x", [&] { ++calls; });
    n->dispatchEventWith("x");
    n->dispatchEventWith("x");
    // Disposal cuts the running dispatch short, so t adds nothing; losing the last owner, as in
    // the test above, lets the remaining listeners run.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->hasListener("x"));
    // Registering on a disposed node yields an inactive subscription instead of a listener.
    EXPECT_FALSE(n->on("x", [] {}).active());
}

TEST(Events, BubblingPathAndStopping) {
    auto root = std::make_shared<Node>(), mid = std::make_shared<Node>(), leaf = std::make_shared<Node>();
    mid->parent = root.get();
    leaf->parent = mid.get();
    std::vector<std::string> log;
    auto l = leaf->on("t", [&](eng::Event& e) { log.push_back(e.currentTarget() == leaf.get() ? "leaf" : "?"); });
    auto m = mid->on("t", [&](eng::Event& e) {
        log.push_back("mid");
        EXPECT_EQ(e.target(), leaf.get());
        leaf->parent = nullptr;  // the path was fixed at the start
    });
    auto r = root->on("t", [&] { log.push_back("root"); });
    leaf->dispatchEventWith("t", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid", "root"}));

    log.clear();
    // The handler on mid cut this link during the last dispatch, so it is restored before each
    // part that needs it.
    leaf->parent = mid.get();
    leaf->dispatchEventWith("t", false);  // non-bubbling reaches the target only
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));

    log.clear();
    auto stop = mid->on("t", [&](eng::Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("t", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid"}));  // mid finishes, root is skipped

    log.clear();
    leaf->parent = mid.get();
    // Registered between l and never: l has already logged when the event stops, while never and
    // the bubbling to mid are both cut off.
    auto now = leaf->on("t", [&](eng::Event& e) { e.stopImmediatePropagation(); });
    auto never = leaf->on("t", [&] { log.push_back("never"); });
    leaf->dispatchEventWith("t", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));
}

TEST(Events, NestedDispatchSeesItsOwnSnapshot) {
    auto n = std::make_shared<Node>();
    std::vector<std::string> log;
    auto outer = n->on("outer", [&] {
        log.push_back("outer");
        // The inner event is delivered in full before this call returns, which puts "inner"
        // between the two outer entries.
        n->dispatchEventWith("inner");
        log.push_back("outer-after");
    });
    auto inner = n->on("inner", [&] { log.push_back("inner"); });
    n->dispatchEventWith("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer-after"}));
}
