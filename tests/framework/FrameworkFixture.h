/*
 * Gives framework tests a registry with a new game and bus, and turns what the bus delivers into
 * short strings that can be compared as a list. The constructor empties the registry, adds the
 * services and then subscribes the recorder, so the recorder stands ahead of handlers that a
 * derived fixture or a test adds later.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/GameEvents.h"
#include "framework/ServiceLocator.h"
#include "support/SubscriptionScope.h"
#include "support/WorldFixture.h"

namespace testing_support {

/// A world plus a fresh registry holding the framework's Game and EventBus, with a
/// recorder of every record raised on the bus ("AfterGameStateChanged Initializing>LoadingLevel").
class FrameworkFixture : public WorldFixture {
protected:
    using Locator = TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

    FrameworkFixture() {
        using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
        // The registry is static and refuses a second service of the same type, so leftovers from
        // an earlier test would make the calls below throw.
        Locator::Reset();
        game = std::make_shared<Game>();
        Locator::AddService<Game>(game);
        bus = EventBusAccess::Create();
        Locator::AddService<EventBus>(bus);
        bus->Subscribe([this](const EventPtr& e) { records.push_back(Describe(*e)); }).AddTo(keep);
    }
    ~FrameworkFixture() override { Locator::Reset(); }

    // Types are matched by dynamic_cast, so a derived record takes the text of its base, and an
    // unlisted type becomes "other". For a state change the text shows the states the record
    // carries, for example "After Initializing>InGame".
    static std::string Describe(const TavixToolbox::Runtime::TavixToolboxAssembly::IEvent& e) {
        using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
        if (auto* after = dynamic_cast<const AfterGameStateChanged*>(&e))
            return "After " + ToString(after->OldState) + ">" + ToString(after->NewState);
        if (dynamic_cast<const BeforeGameStateChanged*>(&e)) return "Before";
        if (dynamic_cast<const BeforeInitializeEvent*>(&e)) return "BeforeInitialize";
        if (dynamic_cast<const AfterInitializeEvent*>(&e)) return "AfterInitialize";
        return "other";
    }

    SubscriptionScope keep;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::Game> game;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> bus;
    // Kept in delivery order. Tests clear it to drop what their own preparation raised.
    std::vector<std::string> records;
};

}  // namespace testing_support
