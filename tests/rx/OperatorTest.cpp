/*
 * Pushes values through chains of rx operators and compares everything that comes out with an
 * expected list. Time passes only when a test steps the clock, so results do not depend on how
 * fast the machine is. Frame does a whole step at once; tests about the order within a frame call
 * BeginFrame and RunUpdate themselves and push or subscribe in between. Record collects the output
 * into out, which is fresh for each test because the fixture is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rx/Rx.h"

namespace {

// Operators on the frame clock, tested as timelines: push, step frames, read the whole output.
class OperatorTest : public ::testing::Test {
protected:
    OperatorTest() : scope(clock) {}
    /// One frame of `dt`: the clock moves, then the update step runs.
    void Frame(float dt = 0.1f) {
        // The time must move first, so that the update finds the work that has become due in this
        // frame.
        clock.BeginFrame(dt);
        clock.RunUpdate();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Must be declared before scope: members are built in this order, and scope's constructor
    // takes the clock.
    rx::FrameScheduler clock;
    rx::ScopedScheduler scope;
    rx::Subject<int> source;
    std::vector<int> out;
    // The observer keeps a pointer to the fixture, so it must not be called after the test has
    // ended.
    rx::Observer<int> Record() {
        return [this](int v) { out.push_back(v); };
    }
};

TEST_F(OperatorTest, FilterMapSkipTakeTakeWhileFirst) {
    // One row of the table below: the operator under test and what must be left of the values 1 to
    // 5.
    struct Case {
        const char* name;
        std::function<rx::Observable<int>(rx::Observable<int>)> chain;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"filter", [](auto s) { return s.Filter([](int v) { return v % 2 == 0; }); }, {2, 4}},
        {"map", [](auto s) { return s.Map([](int v) { return v * 10; }); }, {10, 20, 30, 40, 50}},
        {"skip", [](auto s) { return s.Skip(3); }, {4, 5}},
        {"take", [](auto s) { return s.Take(2); }, {1, 2}},
        {"take 0", [](auto s) { return s.Take(0); }, {}},
        {"take while", [](auto s) { return s.TakeWhile([](int v) { return v < 3; }); }, {1, 2}},
        {"first", [](auto s) { return s.First([](int v) { return v > 3; }); }, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rx::Subject<int> s;
        std::vector<int> got;
        // The returned subscription is dropped and the values still arrive: letting go of the
        // handle does not unsubscribe.
        c.chain(s.AsObservable()).Subscribe([&](int v) { got.push_back(v); });
        for (int v : {1, 2, 3, 4, 5}) s.OnNext(v);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(OperatorTest, TakeOneOfAPropertyEndsDuringSubscribe) {
    rx::ReactiveProperty<int> property(7);
    // The property hands over 7 inside Subscribe, so Take has its one value before the handle even
    // exists. The handle must come back already disposed, and the 8 must not arrive.
    auto subscription = property.AsObservable().Take(1).Subscribe(Record());
    property.SetValue(8);
    EXPECT_EQ(out, (std::vector<int>{7}));
    EXPECT_TRUE(subscription.IsDisposed());
}

TEST_F(OperatorTest, TakeUntilEndsAtTheFirstStopValueAndAStopThatFiresAtOnceEndsBeforeStart) {
    rx::Subject<rx::Unit> stop;
    source.AsObservable().TakeUntil(stop.AsObservable()).Subscribe(Record());
    source.OnNext(1);
    stop.OnNext({});
    source.OnNext(2);
    EXPECT_EQ(out, (std::vector<int>{1}));

    out.clear();
    // A property emits its current value on subscription, so the stop signal is there before the
    // source can deliver.
    rx::ReactiveProperty<int> alwaysStop(1);
    source.AsObservable().TakeUntil(alwaysStop.AsObservable()).Subscribe(Record());
    source.OnNext(3);
    EXPECT_TRUE(out.empty());
}

TEST_F(OperatorTest, SwitchEndsThePreviousInnerStream) {
    rx::Subject<int> outer;
    rx::Subject<int> a, b;
    outer.AsObservable()
        .Map([&](int which) { return which == 0 ? a.AsObservable() : b.AsObservable(); })
        .Switch()
        .Subscribe(Record());
    outer.OnNext(0);
    a.OnNext(1);
    outer.OnNext(1);
    a.OnNext(2);  // a is no longer followed
    b.OnNext(3);
    EXPECT_EQ(out, (std::vector<int>{1, 3}));
    // Shows that Switch really unsubscribed from a, and did not just ignore its values.
    EXPECT_FALSE(a.HasObservers());
}

TEST_F(OperatorTest, MergeDeliversBothAndDisposingEndsBoth) {
    rx::Subject<int> other;
    auto subscription = source.AsObservable().Merge(other.AsObservable()).Subscribe(Record());
    source.OnNext(1);
    other.OnNext(2);
    subscription.Dispose();
    source.OnNext(3);
    other.OnNext(4);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

// Frames of 1/8 s, exact in binary, put values right on the ends of the periods.
TEST_F(OperatorTest, ThrottlePassesTheNewestAfterAQuietPeriod) {
    // The 1 is due at 0.25, but the 2 pushed at 0.125 replaces it. At 0.25 nothing comes out, and
    // at 0.375 the 2 does.
    source.AsObservable().Throttle(0.25).Subscribe(Record());
    source.OnNext(1);
    Frame(0.125f);
    source.OnNext(2);  // restarts the quiet period: due at 0.375
    Frame(0.125f);
    EXPECT_TRUE(out.empty());
    Frame(0.125f);
    EXPECT_EQ(out, (std::vector<int>{2})) << "in the frame whose time reaches the due time";
}

TEST_F(OperatorTest, ThrottleFirstDropsValuesInsideTheWindowAndItsEndOpensTheNext) {
    source.AsObservable().ThrottleFirst(0.25).Subscribe(Record());
    source.OnNext(1);  // opens the window [0, 0.25)
    Frame(0.125f);
    source.OnNext(2);
    Frame(0.125f);
    source.OnNext(3);  // at 0.25 exactly: the window has closed, and this opens [0.25, 0.5)
    source.OnNext(4);
    Frame(0.125f);
    // Pushed at 0.375, inside the window that the 3 opened, so it is dropped like the 4.
    source.OnNext(5);
    EXPECT_EQ(out, (std::vector<int>{1, 3}));
}

TEST_F(OperatorTest, DelayKeepsPushOrderAndDisposalDropsPendingValues) {
    // The 1 is pushed at time 0 and due at 0.2; the 2 is pushed at 0.1 and due at 0.3. Disposing
    // at 0.2 falls between the two, so the 2 is still waiting and must be lost.
    auto subscription = source.AsObservable().Delay(0.2).Subscribe(Record());
    source.OnNext(1);
    Frame();
    source.OnNext(2);
    Frame();
    EXPECT_EQ(out, (std::vector<int>{1}));
    subscription.Dispose();
    Frames(3);
    EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST_F(OperatorTest, DelayFrameDeliversInTheUpdateOfALaterFrame) {
    source.AsObservable().DelayFrame(1).Subscribe(Record());
    // Split into its two steps to push before the update: a delay of one frame must not be used up
    // by the update of the frame the value was pushed in.
    clock.BeginFrame(0.1f);
    source.OnNext(1);  // pushed before this frame's update step
    clock.RunUpdate();
    EXPECT_TRUE(out.empty());
    Frame();
    EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST_F(OperatorTest, TimersFireOnTheFrameClockWithoutDriftAndCatchUp) {
    std::vector<long> ticks;
    // Due times are counted from the start and not from the frame that fired. The first tick comes
    // at 0.3, yet the next is due at 0.5 and not at 0.55; otherwise the frame ending at 0.8 would
    // not owe exactly two.
    rx::Interval(0.25).Subscribe([&](long t) { ticks.push_back(t); });
    Frames(2);  // 0.2 s
    EXPECT_TRUE(ticks.empty());
    Frame();  // 0.3 s: the first tick (due 0.25)
    EXPECT_EQ(ticks, (std::vector<long>{0}));
    Frame(0.5f);  // 0.8 s: ticks due at 0.5 and 0.75 both fire in this long frame
    EXPECT_EQ(ticks, (std::vector<long>{0, 1, 2}));

    std::vector<long> once;
    rx::Timer(0).Subscribe([&](long t) { once.push_back(t); });
    EXPECT_TRUE(once.empty());  // never inside the call that made it
    Frame();
    EXPECT_EQ(once, (std::vector<long>{0}));
}

TEST_F(OperatorTest, WorkScheduledDuringAnUpdateWaitsForTheNextFrame) {
    std::vector<int> order;
    rx::Timer(0).Subscribe([&](long) {
        order.push_back(1);
        // The inner timer is already due when it is made. Running it in the same update would let
        // work that reschedules itself keep a frame from ending.
        rx::Timer(0).Subscribe([&](long) { order.push_back(2); });
    });
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(OperatorTest, EveryUpdateStartsWithTheCurrentFrameWhenSubscribedBeforeItsUpdate) {
    int ticks = 0;
    clock.BeginFrame(0.1f);
    // Subscribed after BeginFrame but before RunUpdate, so this frame counts: 1 tick here, 2 from
    // the next frames and none after disposal make 3.
    auto subscription = rx::EveryUpdate().Subscribe([&](rx::Unit) { ++ticks; });
    clock.RunUpdate();
    EXPECT_EQ(ticks, 1);
    Frames(2);
    subscription.Dispose();
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
