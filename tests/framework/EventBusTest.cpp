/*
 * Checks which subscribers of the event bus hear a raised record, in what order, and what happens
 * when a handler raises or unsubscribes in the middle of a delivery. Handlers write into a local
 * log that is compared as an exact sequence. The logs are read straight after Raise with no frame
 * stepped, so delivery has to be synchronous.
 */
#include <gtest/gtest.h>

#include "framework/EventBuffer.h"
#include "framework/FrameworkFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// The number n tells one raise from another in the logs. There is no sender, so Sender answers
// null.
struct Ping : IEvent {
    explicit Ping(int n) : n(n) {}
    IEventSender* Sender() const override { return nullptr; }
    int n;
};
// Adds nothing to Ping, but is a distinct type that a dynamic_cast to Ping would accept. That
// separates matching by exact type from matching by base class.
struct LoudPing : Ping {
    using Ping::Ping;
};

class EventBusTest : public testing_support::FrameworkFixture {};

TEST_F(EventBusTest, TypedObservationIsByExactTypeAndGeneralSeesAll) {
    std::vector<int> pings;
    bus->AsObservable<Ping>().Subscribe([&](const std::shared_ptr<const Ping>& p) { pings.push_back(p->n); }).AddTo(keep);
    bus->Raise(std::make_shared<Ping>(1));
    bus->Raise(std::make_shared<LoudPing>(2));  // derived: not a Ping for typed observers
    EXPECT_EQ(pings, (std::vector<int>{1}));
    // The fixture's recorder is a general subscriber, so it gets both records; Describe knows
    // neither type and writes "other" twice.
    EXPECT_EQ(records, (std::vector<std::string>{"other", "other"}));
}

TEST_F(EventBusTest, OrderIsSubscriptionOrderAcrossTypedAndGeneralAndNestedRaisesGoFirst) {
    std::vector<std::string> log;
    bus->AsObservable<Ping>()
        .Subscribe([&](const std::shared_ptr<const Ping>& p) {
            log.push_back("typed" + std::to_string(p->n));
            // Raised from inside the delivery of 1. The test on n ends the recursion, because Ping
            // 2 enters this handler again but raises nothing.
            if (p->n == 1) bus->Raise(std::make_shared<Ping>(2));
        })
        .AddTo(keep);
    // The cast is unchecked and holds because this test raises nothing but Ping.
    bus->Subscribe([&](const EventPtr& e) { log.push_back("all" + std::to_string(static_cast<const Ping&>(*e).n)); })
        .AddTo(keep);
    bus->Raise(std::make_shared<Ping>(1));
    // Handling typed1 raises 2, which runs through both subscribers (typed2, all2) before the
    // outer delivery goes on to all1. A later subscriber therefore hears nested records before the
    // one that caused them.
    EXPECT_EQ(log, (std::vector<std::string>{"typed1", "typed2", "all2", "all1"}));
}

TEST_F(EventBusTest, TypedAndGeneralSubscribersTakeTurnsInSubscriptionOrder) {
    std::vector<std::string> log;
    auto typed = [&](const char* name) {
        bus->AsObservable<Ping>().Subscribe([&log, name](const std::shared_ptr<const Ping>&) { log.push_back(name); }).AddTo(keep);
    };
    auto general = [&](const char* name) {
        bus->Subscribe([&log, name](const EventPtr&) { log.push_back(name); }).AddTo(keep);
    };
    // The two kinds are interleaved so that a bus serving one kind first and the other after it
    // would give a different order.
    general("all1");
    typed("typed1");
    typed("typed2");
    general("all2");
    typed("typed3");
    bus->Raise(std::make_shared<Ping>(1));
    EXPECT_EQ(log, (std::vector<std::string>{"all1", "typed1", "typed2", "all2", "typed3"}));
}

TEST_F(EventBusTest, ASubscriberRemovedDuringADeliveryBeforeItsTurnGetsNothing) {
    struct Case {
        const char* name;
        bool removedIsTyped;
    };
    for (const Case c : {Case{"typed", true}, Case{"general", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        rx::Subscription later;
        // One scope for each pass, because the handlers refer to log and later, which live for one
        // pass. Being declared last it is destroyed first, while both still exist.
        testing_support::SubscriptionScope scope;
        bus->Subscribe([&](const EventPtr&) {
               log.push_back("remover");
               // Runs again on the second raise, so disposing a subscription twice has to do no
               // harm.
               later.Dispose();
           })
            .AddTo(scope);
        if (c.removedIsTyped)
            later = bus->AsObservable<Ping>().Subscribe([&](const std::shared_ptr<const Ping>&) { log.push_back("removed"); });
        else
            later = bus->Subscribe([&](const EventPtr&) { log.push_back("removed"); });
        later.AddTo(scope);
        bus->AsObservable<Ping>().Subscribe([&](const std::shared_ptr<const Ping>&) { log.push_back("after"); }).AddTo(scope);
        bus->Raise(std::make_shared<Ping>(1));
        bus->Raise(std::make_shared<Ping>(2));
        // The removed subscriber misses even the first raise, although it was subscribed when that
        // delivery began, and the subscriber behind it is not skipped.
        EXPECT_EQ(log, (std::vector<std::string>{"remover", "after", "remover", "after"}));
    }
}

TEST_F(EventBusTest, RecordsNobodyObservesAreNotKept) {
    bus->Raise(std::make_shared<Ping>(1));
    int seen = 0;
    bus->AsObservable<Ping>().Subscribe([&](auto) { ++seen; }).AddTo(keep);
    EXPECT_EQ(seen, 0);
}

TEST_F(EventBusTest, BoundedBufferReplaysTheLastRecordsUntilDisposed) {
    EventBuffer<Ping> buffer(2);
    for (int n : {1, 2, 3}) bus->Raise(std::make_shared<Ping>(n));
    std::vector<int> got;
    buffer.Observe().Subscribe([&](const std::shared_ptr<const Ping>& p) { got.push_back(p->n); }).AddTo(keep);
    bus->Raise(std::make_shared<Ping>(4));
    buffer.Dispose();
    bus->Raise(std::make_shared<Ping>(5));
    // With room for two, the buffer has dropped 1 when the observer arrives, so 2 and 3 are
    // replayed. Then 4 arrives live, and 5 comes after Dispose and is not heard.
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4}));
}

}  // namespace
