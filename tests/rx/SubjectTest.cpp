/*
 * Checks the order and timing of delivery in the rx sources, and when continuations of tasks run.
 * Most tests write a log from inside the callbacks and compare it whole, so a missing, extra or
 * misplaced call shows up. Several callbacks change the very source that is calling them, by
 * pushing, subscribing or disposing. No frame clock is involved: the effects are expected before
 * the call that caused them returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rx/Rx.h"

namespace {

TEST(Subject, DeliversInSubscriptionOrderAndDepthFirst) {
    rx::Subject<int> subject;
    std::vector<std::string> log;
    subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) subject.OnNext(2);  // nested push runs to the end first
    });
    subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    // The first observer logs a1 and pushes 2, which reaches both observers before the outer push
    // goes on to the second one with b1.
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, ChangesDuringDeliveryFollowTheSnapshot) {
    rx::Subject<int> subject;
    std::vector<std::string> log;
    // Declared ahead of the first observer, which captures it by reference, and filled in before
    // anything is pushed.
    rx::Subscription second;
    subject.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        second.Dispose();  // removed before it was reached: not called
        // An observer added during a delivery does not get the value being delivered, so no
        // "late1" appears.
        subject.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    second = subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1"}));
}

TEST(Subject, DisposeIsIdempotentAndSafeInsideItsOwnDelivery) {
    rx::Subject<int> subject;
    int calls = 0;
    rx::Subscription self;
    self = subject.Subscribe([&](int) {
        ++calls;
        // The second call must do nothing, and the observer list must survive losing the entry
        // that is being called.
        self.Dispose();
        self.Dispose();
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ReplaySubject, BoundedReplaysTheNewestThenGoesLive) {
    // Keeps the newest two values: of 1, 2 and 3 a new observer gets 2 and 3, then the live 4.
    rx::ReplaySubject<int> replay(2);
    for (int v : {1, 2, 3}) replay.OnNext(v);
    std::vector<int> got;
    replay.Subscribe([&](int v) { got.push_back(v); });
    replay.OnNext(4);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4}));

    rx::ReplaySubject<int> unbounded;
    for (int v : {1, 2, 3}) unbounded.OnNext(v);
    got.clear();
    unbounded.Subscribe([&](int v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST(ReactiveProperty, HandsCurrentValueAtOnceAndPublishesOnlyChanges) {
    rx::ReactiveProperty<int> property(5);
    std::vector<int> got;
    property.Subscribe([&](int v) { got.push_back(v); });
    // Equal to the current value, so nothing is published.
    property.SetValue(5);
    property.SetValue(6);
    EXPECT_EQ(got, (std::vector<int>{5, 6}));
}

TEST(ReactiveProperty, NewerValueWinsWhenSetDuringItsOwnDelivery) {
    rx::ReactiveProperty<int> property(0);
    std::vector<std::string> log;
    property.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) property.SetValue(2);
    });
    property.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    // Subscribing already logged the initial 0 for both observers; the test is about what follows.
    log.clear();
    // Unlike a plain Subject, which would still deliver the older value to b afterwards, the
    // property drops it.
    property.SetValue(1);
    // b never sees 1 after 2: the older delivery stops where the newer one took over.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2"}));
    EXPECT_EQ(property.Value(), 2);
}

TEST(Task, WhenAllCompletesAfterTheLastAndFailureStopsContinuations) {
    // Pending gives a task together with the function that completes it.
    auto [a, completeA] = rx::Task::Pending();
    auto [b, completeB] = rx::Task::Pending();
    bool done = false;
    rx::Task::WhenAll({a, b}).Then([&] { done = true; });
    completeA();
    EXPECT_FALSE(done);
    completeB();
    EXPECT_TRUE(done);

    bool ran = false;
    // Both tasks are settled beforehand, so a continuation that was going to run would have done
    // so before the check.
    rx::Task::WhenAll({rx::Task::Completed(), rx::Task::Failed(std::make_exception_ptr(std::runtime_error("x")))})
        .Then([&] { ran = true; });
    EXPECT_FALSE(ran);
    bool empty = false;
    // With nothing to wait for, the combined task counts as complete at once.
    rx::Task::WhenAll({}).Then([&] { empty = true; });
    EXPECT_TRUE(empty);
}

}  // namespace
