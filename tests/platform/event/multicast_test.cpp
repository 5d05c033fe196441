/*
 * Checks how Multicast stores, matches and runs Handlers, and how Ref and Subscription tie a
 * handler's life to its target or token. Most tests let handlers append to the fixture's shared
 * trace and then compare it with an exact list, so both the set of calls and their order are
 * checked. Handlers come either from bind, which pairs a Ref or pointer with a method, or from a
 * lambda, and the two kinds follow different equality rules. The later tests change the handler
 * list, destroy targets or drop tokens while a raise is running, where the order of the steps is
 * the point.
 */
#include "platform/event/Multicast.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event/Any.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using Trace = std::vector<std::string>;

// A Ref-tracked listener, as a behaviour would be.
class Listener : public RefTarget {
public:
    // The trace is held by reference, so it must outlive the listener; the fixture's member does,
    // since listeners are locals of the test body.
    Listener(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void onPing() { trace_.push_back(name_); }
    void onPong() { trace_.push_back(name_ + ".pong"); }
    void onValue(const std::string& text) { trace_.push_back(name_ + ":" + text); }
    // Takes a reference so that a raise of Multicast<int&> can be seen to reach the caller's own
    // variable.
    void onCount(int& counter) { ++counter; }
    Ref<Listener> ref() { return Ref<Listener>(this); }

private:
    Trace& trace_;
    std::string name_;
};

// Adds nothing of its own, so a Ref<Derived> and a Ref<Listener> can be bound to the same
// inherited method of one object.
class Derived : public Listener {
public:
    using Listener::Listener;
};

class MulticastTest : public ::testing::Test {
protected:
    Trace trace;
    // Each call makes a separate handler, even for the same text. A test that wants to remove or
    // find it later must keep the returned handler and pass that one or a copy.
    Handler<> note(std::string line) {
        return [this, line] { trace.push_back(line); };
    }
};

TEST_F(MulticastTest, RaisesInSubscriptionOrderWithDuplicates) {
    Multicast<> event;
    Handler<> a = note("a");
    event.add(a);
    event.add(note("b"));
    event.add(a);
    event.raise();
    EXPECT_EQ(trace, (Trace{"a", "b", "a"}));
    EXPECT_EQ(event.count(), 3);
}

TEST_F(MulticastTest, RemoveDropsTheLastEqualHandlerOnly) {
    Listener x(trace, "x");
    Listener y(trace, "y");
    Multicast<> event;
    // The list is x, y, x, y. Removing x takes the third entry and leaves x, y, y; taking the
    // first would have left y, x, y, which the trace would show.
    event.add(bind(x.ref(), &Listener::onPing));
    event.add(bind(y.ref(), &Listener::onPing));
    event.add(bind(x.ref(), &Listener::onPing));
    event.add(bind(y.ref(), &Listener::onPing));

    event.remove(bind(x.ref(), &Listener::onPing));  // a handler made afresh still matches
    event.raise();
    EXPECT_EQ(trace, (Trace{"x", "y", "y"}));

    trace.clear();
    event.remove(bind(x.ref(), &Listener::onPong));  // same target, other method: no match
    event.remove(note("x"));                         // a lambda never equals a bound method
    event.raise();
    EXPECT_EQ(trace, (Trace{"x", "y", "y"}));
}

TEST_F(MulticastTest, RemoveOnAnEmptyEventIsANoOp) {
    Multicast<> event;
    event.remove(note("a"));
    event.remove(Handler<>());
    EXPECT_TRUE(event.empty());
}

TEST_F(MulticastTest, HandlerEqualityAndIdentity) {
    Listener x(trace, "x");
    Listener y(trace, "y");
    Derived d(trace, "d");
    Handler<> lambda = note("l");
    Handler<> lambdaCopy = lambda;
    Handler<> bound = bind(x.ref(), &Listener::onPing);
    Handler<> boundAgain = bind(x.ref(), &Listener::onPing);
    // A lambda without captures converts to a plain function pointer, so both wrappers below hold
    // the same address and compare equal, unlike two lambdas wrapped directly.
    void (*freeFn)() = [] {};

    struct Case {
        const char* what;
        // equal is the expected result of ==, same that of isSameInstance. Copies pass both; two
        // separate binds of one target and method pass only the first.
        Handler<> a, b;
        bool equal, same;
    };
    const Case cases[] = {
        {"lambda and its copy", lambda, lambdaCopy, true, true},
        {"two lambdas alike", note("l"), note("l"), false, false},
        {"bound and its copy", bound, Handler<>(bound), true, true},
        {"same target and method, bound twice", bound, boundAgain, true, false},
        {"same method, other target", bound, bind(y.ref(), &Listener::onPing), false, false},
        {"same target, other method", bound, bind(x.ref(), &Listener::onPong), false, false},
        {"derived ref and base ref to one object", bind(Ref<Derived>(&d), &Listener::onPing),
         bind(Ref<Listener>(&d), &Listener::onPing), true, false},
        {"raw pointer and Ref to one target", bind(&x, &Listener::onPing), bound, true, false},
        {"one free function, wrapped twice", Handler<>(freeFn), Handler<>(freeFn), true, false},
        {"bound method and lambda", bound, lambda, false, false},
        {"two empty handlers", Handler<>(), Handler<>(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Equality is tried from both sides, because the operands may hold different kinds of
        // callable.
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a.isSameInstance(c.b), c.same);
    }
}

TEST_F(MulticastTest, ContainsInstanceTellsIdentityFromEquality) {
    Listener x(trace, "x");
    Multicast<> event;
    Handler<> h = bind(x.ref(), &Listener::onPing);
    event.add(h);
    EXPECT_TRUE(event.containsInstance(h));
    EXPECT_FALSE(event.containsInstance(bind(x.ref(), &Listener::onPing)));
}

TEST_F(MulticastTest, ChangesDuringARaiseCountFromTheNextRaise) {
    Multicast<> event;
    Handler<> b = note("b");
    Handler<> late = note("late");
    // The first raise still runs b and leaves out late, though both changes are made before b's
    // turn. In the second raise b is already gone, so its removal does nothing, and late is added
    // again: the list ends as this lambda, late, late, which gives the count of 3.
    event.add([&] {
        trace.push_back("a");
        event.remove(b);
        event.add(late);
    });
    event.add(b);
    event.raise();
    EXPECT_EQ(trace, (Trace{"a", "b"}));

    trace.clear();
    event.raise();
    EXPECT_EQ(trace, (Trace{"a", "late"}));
    EXPECT_EQ(event.count(), 3);
}

TEST_F(MulticastTest, ClearDuringARaiseLetsTheRaiseFinish) {
    Multicast<> event;
    event.add([&] {
        trace.push_back("a");
        // Empties the list while its first handler is running; b must still get its call, and the
        // event is empty only for later raises.
        event.clear();
    });
    event.add(note("b"));
    event.raise();
    EXPECT_EQ(trace, (Trace{"a", "b"}));
    EXPECT_TRUE(event.empty());
}

TEST_F(MulticastTest, ReentrantRaisesEachRunTheirOwnSnapshot) {
    Multicast<int> event;
    event.add([&](int depth) {
        trace.push_back("first" + std::to_string(depth));
        // The inner raise runs both handlers to the end before the outer one goes on, so second1
        // comes before second0. The depth check stops the recursion after one level.
        if (depth == 0) event.raise(1);
    });
    event.add([&](int depth) { trace.push_back("second" + std::to_string(depth)); });
    event.raise(0);
    EXPECT_EQ(trace, (Trace{"first0", "first1", "second1", "second0"}));
}

TEST_F(MulticastTest, AThrowingHandlerEndsTheRaise) {
    Multicast<> event;
    event.add(note("a"));
    event.add([] { throw std::runtime_error("boom"); });
    event.add(note("c"));
    // The exception reaches the caller of raise, so c is not run, yet all three handlers stay
    // subscribed.
    EXPECT_THROW(event.raise(), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"a"}));
    EXPECT_EQ(event.count(), 3);
}

// A pruned handler is reported once, in debug builds only.
#ifdef NDEBUG
constexpr int kPruneNotes = 0;
#else
constexpr int kPruneNotes = 1;
#endif

TEST_F(MulticastTest, DeadTargetsAreSkippedAndPruned) {
    log::Capture capture;
    // Held by pointer so that the target can be destroyed in the middle of the test while handlers
    // bound to it remain.
    auto doomed = std::make_unique<Listener>(trace, "doomed");
    Listener kept(trace, "kept");
    Multicast<> event;
    Handler<> doomedHandler = bind(doomed->ref(), &Listener::onPing);
    event.add(doomedHandler);
    event.add(bind(kept.ref(), &Listener::onPing));
    doomed.reset();

    EXPECT_TRUE(doomedHandler.isExpired());
    // The dead handler is already left out of the count before the first raise.
    EXPECT_EQ(event.count(), 1);
    event.raise();
    event.raise();
    EXPECT_EQ(trace, (Trace{"kept", "kept"}));
    EXPECT_FALSE(event.containsInstance(doomedHandler));
    // Two raises and the calls around them must add up to a single note, not one per raise.
    EXPECT_EQ(capture.count(LogSeverity::Warning, "target was destroyed"), kPruneNotes);
}

TEST_F(MulticastTest, ATargetDestroyedByAnEarlierHandlerIsSkipped) {
    auto doomed = std::make_unique<Listener>(trace, "doomed");
    Multicast<> event;
    // The target is alive when the raise starts and dies before its turn, so liveness has to be
    // checked just before each call, not once at the start. The count of 1 afterwards is this
    // lambda.
    event.add([&] { doomed.reset(); });
    event.add(bind(doomed->ref(), &Listener::onPing));
    event.raise();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(event.count(), 1);
}

TEST_F(MulticastTest, EmptyCountsLiveHandlersOnly) {
    auto doomed = std::make_unique<Listener>(trace, "doomed");
    Multicast<> event;
    EXPECT_TRUE(event.empty());
    event.add(bind(doomed->ref(), &Listener::onPing));
    EXPECT_FALSE(event.empty());
    doomed.reset();
    EXPECT_TRUE(event.empty());
}

TEST_F(MulticastTest, EmptyHandlersAreRefusedWithAWarning) {
    log::Capture capture;
    Multicast<> event;
    event.add(Handler<>());
    // Binding an empty Ref yields an empty handler, so this is refused just like the plain one
    // above. With the subscribe below that makes three warnings.
    event.add(bind(Ref<Listener>(), &Listener::onPing));
    Subscription none = event.subscribe(Handler<>());
    EXPECT_TRUE(event.empty());
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(capture.count(LogSeverity::Warning, "empty handler"), 3);
}

TEST_F(MulticastTest, ArgumentsReachBoundMethodsAndLambdas) {
    Listener x(trace, "x");
    Multicast<std::string> said;
    said.add(bind(x.ref(), &Listener::onValue));
    said.add([&](const std::string& text) { trace.push_back("lambda:" + text); });
    said.raise("hi");
    EXPECT_EQ(trace, (Trace{"x:hi", "lambda:hi"}));

    // With a reference as argument type, both calls must increment the same variable; passing
    // copies would leave counter at 0.
    Multicast<int&> counted;
    counted.add(bind(x.ref(), &Listener::onCount));
    counted.add(bind(x.ref(), &Listener::onCount));
    int counter = 0;
    counted.raise(counter);
    EXPECT_EQ(counter, 2);
}

TEST_F(MulticastTest, BoxedPayloadsTravelAsAny) {
    Multicast<Any> bus;
    bus.add([&](const Any& data) {
        trace.push_back(data.has_value() ? std::any_cast<std::string>(data) : "null");
    });
    bus.raise(Any());
    // The payload is boxed as std::string on purpose: a bare literal would be stored as a char
    // pointer, and the any_cast in the handler would throw.
    bus.raise(Any(std::string("coins")));
    EXPECT_EQ(trace, (Trace{"null", "coins"}));
}

TEST_F(MulticastTest, SubscriptionRemovesItsOwnHandlerWhenItGoes) {
    Multicast<> event;
    Handler<> a = note("a");
    event.add(a);
    {
        // The list now holds the same instance twice. When the token goes out of scope, exactly
        // one entry must go with it, leaving the count at 1.
        Subscription token = event.subscribe(a);  // the very instance, added twice
        EXPECT_TRUE(token.isActive());
        EXPECT_EQ(event.count(), 2);
    }
    EXPECT_EQ(event.count(), 1);

    Subscription moved;
    {
        Subscription token = event.subscribe(note("b"));
        // Ownership passes to moved, so the destruction of token at the end of this block must not
        // unsubscribe b; the raise below proves that it still runs.
        moved = std::move(token);
    }
    event.raise();
    EXPECT_EQ(trace, (Trace{"a", "b"}));
    moved.reset();
    // The second reset must find nothing to do; the remaining entry is a, which this token does
    // not own.
    moved.reset();
    EXPECT_EQ(event.count(), 1);
}

TEST_F(MulticastTest, SubscriptionOutlivingItsEventDoesNothing) {
    Subscription token;
    {
        // The event is destroyed before its token, so the reset below has no list left to remove
        // from and must only turn the token inactive.
        Multicast<> event;
        token = event.subscribe(note("a"));
    }
    token.reset();
    EXPECT_FALSE(token.isActive());
}

TEST_F(MulticastTest, AHandlerMayDropItsOwnSubscriptionWhileRaised) {
    Multicast<> event;
    Subscription token;
    // token is declared first and assigned afterwards because the lambda captures it by reference.
    // Its reset unsubscribes the very handler that is running, so the raise has to keep that
    // callable alive until it returns.
    token = event.subscribe([&] {
        trace.push_back("once");
        token.reset();
    });
    event.raise();
    event.raise();
    EXPECT_EQ(trace, (Trace{"once"}));
    EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace platform
