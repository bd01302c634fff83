/*
 * Checks how an upgrade changes a named float attribute, how the level is worked out from that
 * float, and what is announced. Apply finds the attribute through FindAttribute, adds one step and
 * raises an event; an unknown name must fail before either happens.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/UpgradeSetup.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

struct Attributes : IUpgradableAttributes {
    float Speed = 0;
    // Hands out a pointer into this struct, so the upgrade writes Speed directly. Null means that
    // there is no such attribute.
    float* FindAttribute(std::string_view name) override { return name == "Speed" ? &Speed : nullptr; }
};

class UpgradeSetupTest : public testing_support::FrameworkFixture {
protected:
    // One upgrade adds perUpgrade / dividend: 1 / 100 gives 0.01, and 5 / 100 gives 0.05.
    UpgradeSetup MakeSetup(const std::string& property, int perUpgrade = 1, int dividend = 100) {
        UpgradeSetup s;
        s.property = property;
        s.increasePerUpgrade = perUpgrade;
        s.increaseDividend = dividend;
        return s;
    }
    Attributes attributes;
};

TEST_F(UpgradeSetupTest, StepsAreSummedInSinglePrecision) {
    auto setup = MakeSetup("Speed");
    setup.Apply(attributes);
    EXPECT_FLOAT_EQ(attributes.Speed, 0.01f);
    EXPECT_FLOAT_EQ(setup.CurrentLevel(attributes), 1.f);
    for (int i = 0; i < 4; ++i) setup.Apply(attributes);
    // Compared exactly on purpose: five float additions of 0.01 end just below 0.05, so the level
    // is just below 5 and truncates to 4.
    EXPECT_EQ(attributes.Speed, 0.049999997f);
    EXPECT_EQ(setup.CurrentLevel(attributes), 4.9999995f);
    EXPECT_EQ(static_cast<int>(setup.CurrentLevel(attributes)), 4);
}

TEST_F(UpgradeSetupTest, ApplyRaisesAnEventWithItselfAsSenderAfterTheWrite) {
    auto setup = MakeSetup("Speed", 5, 100);
    float seen = -1;
    IEventSender* sender = nullptr;
    bus->AsObservable<UpgradedEvent>()
        .Subscribe([&](const std::shared_ptr<const UpgradedEvent>& e) {
            sender = e->Sender();
            // Speed is read inside the handler, so 0.05 here proves that the write came before the
            // event.
            seen = static_cast<Attributes*>(e->UpgradedAttributes)->Speed;
        })
        .AddTo(keep);
    setup.Apply(attributes);
    EXPECT_EQ(sender, &setup);
    EXPECT_FLOAT_EQ(seen, 0.05f);
    EXPECT_FLOAT_EQ(setup.CurrentLevel(attributes), 5.f);
}

TEST_F(UpgradeSetupTest, UnknownPropertyFailsWithoutChangeOrEvent) {
    auto setup = MakeSetup("Size");
    records.clear();
    try {
        setup.Apply(attributes);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid property: Size");
    }
    EXPECT_THROW(setup.CurrentLevel(attributes), std::runtime_error);
    EXPECT_EQ(attributes.Speed, 0.f);
    EXPECT_TRUE(records.empty());
}

}  // namespace
