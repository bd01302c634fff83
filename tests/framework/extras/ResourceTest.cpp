/*
 * Checks the player's treasure and the parts it rests on: identifiers compared by their text,
 * countable resources built on them, and a repository that finds setups by identifier. The
 * treasure creates a resource the first time its identifier is used and announces it on the bus,
 * so the fixture listens there and collects the identifiers in order. Since lookups go by value,
 * the tests pass a newly made identifier each time.
 */
#include <gtest/gtest.h>

#include "framework/extras/PlayerTreasure.h"
#include "framework/extras/Resource.h"
#include "framework/extras/ResourceSetup.h"
#include "rx/ReactiveProperty.h"
#include "support/TempAssets.h"
#include "../FrameworkFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// An identifier of another concrete type.
class OtherId : public Id {};

// Writes the value directly, because Id::From creates the base type.
std::shared_ptr<OtherId> OtherFrom(std::string value) {
    auto id = std::make_shared<OtherId>();
    id->value = std::move(value);
    return id;
}

class ResourceTest : public testing_support::FrameworkFixture {
protected:
    ResourceTest() {
        bus->AsObservable<ResourceAddedToTreasureEvent>()
            .Subscribe([this](const std::shared_ptr<const ResourceAddedToTreasureEvent>& e) {
                added.push_back(e->AddedResource->Id()->Value());
                // Runs within the delivery, so tests that add a resource also check that the
                // treasure is named as the sender.
                EXPECT_EQ(e->Sender(), &treasure);
            })
            .AddTo(keep);
    }
    PlayerTreasure treasure;
    std::vector<std::string> added;
};

TEST_F(ResourceTest, IdentifiersCompareByValueExactlyAndAcrossResourcesAndText) {
    testing_support::TempAssets assets("ids");
    assets.Write("ids/Gold.json", R"({"type": "Id", "value": ""})");
    assets.Write("ids/Coins.json", R"({"type": "Id", "value": "Gold"})");
    auto named = assets.database.Load<Id>("ids/Gold.json");
    auto valued = assets.database.Load<Id>("ids/Coins.json");
    // Gold.json holds an empty value and so falls back to its file name, while Coins.json keeps
    // its written value. Both stand for "Gold" and are compared below.
    EXPECT_EQ(named->Value(), "Gold") << "an empty value takes the asset's name";

    const auto a = Id::From("Gold"), b = Id::From("Gold");
    const auto resource = Resource::Create(Id::From("Gold"), 3);
    // Each row stores the result of its whole condition, already negated where two things have to
    // differ, so each one must be true. The first also asks for two separate objects, to rule out
    // equality by address.
    struct Case {
        const char* what;
        bool equal;
    } cases[] = {
        {"two From of one text", a->Equals(b.get()) && a != b},
        {"asset name and authored value", named->Equals(valued.get())},
        {"plain text of the value", a->Equals(std::string_view("Gold"))},
        {"a resource under an equal identifier", a->Equals(resource.get())},
        {"another type, same value", a->Equals(OtherFrom("Gold").get())},
        {"letter case differs", !a->Equals(Id::From("gold").get()) && !a->Equals(std::string_view("GOLD"))},
        {"nothing", !a->Equals(static_cast<const Id*>(nullptr)) && !a->Equals(static_cast<const IResource*>(nullptr))},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.equal) << c.what;
    // Equal identifiers need equal hashes, or a hashed lookup with a new identifier would miss the
    // stored one.
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_EQ(a->GetHashCode(), static_cast<const Resource&>(*resource).GetHashCode()) << "resource and identifier hash alike";
}

TEST_F(ResourceTest, ValueComparerWantsTheSameConcreteType) {
    const auto& comparer = Id::ValueComparer();
    EXPECT_EQ(&comparer, &Id::ValueComparer()) << "one shared instance";
    const auto gold = Id::From("Gold");
    EXPECT_TRUE(comparer.Equals(gold.get(), Id::From("Gold").get()));
    // Stricter than Equals, which accepts the same pair in the next line: the comparer also wants
    // the same concrete type.
    EXPECT_FALSE(comparer.Equals(gold.get(), OtherFrom("Gold").get()));
    EXPECT_TRUE(gold->Equals(OtherFrom("Gold").get()));
    EXPECT_TRUE(comparer.Equals(nullptr, nullptr));
    EXPECT_FALSE(comparer.Equals(gold.get(), nullptr));
    // Null gets a fixed hash, in keeping with two nulls being equal.
    EXPECT_EQ(comparer.Hash(nullptr), 0u);
    EXPECT_EQ(comparer.Hash(gold.get()), gold->GetHashCode());
}

TEST_F(ResourceTest, ResourcesEqualByConcreteTypeAndIdentifier) {
    // Create returns the countable interface, so the pointer is cast down to reach Resource's own
    // Equals.
    const auto gold = std::static_pointer_cast<Resource>(Resource::Create(Id::From("Gold"), 1));
    struct Case {
        const char* what;
        std::shared_ptr<ICountableResource> other;
        bool equal;
    } cases[] = {
        {"equal identifier, other amount", Resource::Create(Id::From("Gold"), 9), true},
        {"other identifier", Resource::Create(Id::From("Wood"), 1), false},
        {"missing identifier", Resource::Create(nullptr, 1), false},
        {"nothing", nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(gold->Equals(c.other.get()), c.equal) << c.what;
    // A missing identifier equals another missing one, although it differs from a present one in
    // the table above.
    EXPECT_TRUE(Resource(nullptr).Equals(Resource::Create(nullptr, 0).get())) << "two missing identifiers";
}

TEST_F(ResourceTest, TreasureFindsByValueCreatesOnFirstUseAndAnnouncesOnce) {
    auto first = treasure.GetOrAdd(Id::From("Gold"));
    // The key exists, so the factory must not run; if it did, it would report a failure.
    auto again = treasure.GetOrAdd(Id::From("Gold"), [] { ADD_FAILURE() << "the factory runs only for a new key"; return nullptr; });
    EXPECT_EQ(first, again);
    treasure.Add(Id::From("Wood"), 5);
    // Gold stands at 0 after GetOrAdd, so adding -2 leaves it at -2.
    treasure.Add(Id::From("Gold"), -2);
    EXPECT_EQ(first->Current(), -2) << "Add has no floor";
    // One announcement for each new key: Gold from the first GetOrAdd and Wood from Add. Later
    // uses of Gold are silent.
    EXPECT_EQ(added, (std::vector<std::string>{"Gold", "Wood"}));

    std::vector<std::string> walked;
    treasure.ForeachItem([&](const ResourcePtr& r) { walked.push_back(r->Id()->Value() + "=" + std::to_string(r->Current())); });
    EXPECT_EQ(walked, (std::vector<std::string>{"Gold=-2", "Wood=5"})) << "in the order first added";
}

TEST_F(ResourceTest, RemoveClampsAtZeroAndCreatesAMissingResource) {
    treasure.Add(Id::From("Gold"), 3);
    // Takes 10 from 3 and stops at 0 instead of going to -7, unlike Add with a negative amount.
    treasure.Remove(Id::From("Gold"), 10);
    EXPECT_EQ(treasure.GetOrAdd(Id::From("Gold"))->Current(), 0);

    // Stone was never added. Remove creates it at 0, announces it, and taking 4 leaves it at 0.
    treasure.Remove(Id::From("Stone"), 4);
    EXPECT_EQ(treasure.GetOrAdd(Id::From("Stone"))->Current(), 0);
    EXPECT_EQ(added, (std::vector<std::string>{"Gold", "Stone"}));
}

TEST_F(ResourceTest, AddingZeroToANewKeyPublishesOnlyTheInitialAmount) {
    std::vector<int> amounts;
    bus->AsObservable<ResourceAddedToTreasureEvent>()
        .Subscribe([&](const std::shared_ptr<const ResourceAddedToTreasureEvent>& e) {
            // Subscribes while the resource is being announced, so it hears the initial amount and
            // would also hear a change made by the same Add. Adding 0 changes nothing, which
            // leaves a single value.
            e->AddedResource->ObserveAmount().Subscribe([&](int amount) { amounts.push_back(amount); }).AddTo(keep);
        })
        .AddTo(keep);
    treasure.Add(Id::From("Gold"), 0);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(amounts, std::vector<int>{0});
}

TEST_F(ResourceTest, FloatNumbersAddAndRemoveWithoutFloor) {
    // The smallest float number the helpers accept. It starts at 1.5, so a helper that set the
    // amount instead of adding to it would be noticed.
    struct Number : IFloatReactiveNumber {
        float value = 1.5f;
        void Set(float v) override { value = v; }
        float Current() const override { return value; }
        rx::Observable<float> ObserveAmount() const override { return property.AsObservable(); }
        rx::ReactiveProperty<float> property;
    } number;
    ResourceExtensions::Add(number, 2.f);
    ResourceExtensions::Remove(number, 5.f);
    // 1.5 + 2 - 5 = -1.5; unlike the treasure's Remove, this one goes below zero.
    EXPECT_FLOAT_EQ(number.value, -1.5f);
}

TEST_F(ResourceTest, RepositoryFindsSetupsOfTheFolderByIdentifier) {
    testing_support::TempAssets assets("setups");
    // No value is given, so the identifier is named after the file: "Gold".
    assets.Write("ids/Gold.json", R"({"type": "Id"})");
    assets.Write("ResourceSetups/Gold.json", R"({"type": "ResourceSetup", "id": "ids/Gold.json", "uIName": "Gold bars"})");
    assets.Write("ResourceSetups/GoldAgain.json", R"({"type": "ResourceSetup", "id": "ids/Gold.json", "uIName": "Later"})");
    assets.Write("ResourceSetups/notes.txt", "not an asset");
    // Takes no folder and already holds its setups after construction, so the files have to be
    // written first.
    const ResourceSetupRepository repository;
    // The text file is skipped. An assertion, because the checks below are pointless without both
    // setups.
    ASSERT_EQ(repository.resourceSetups.size(), 2u);
    // Searched with a new identifier, so the match is by value. Two setups share it, and the first
    // in file order wins.
    const ResourceSetup* found = repository.GetById(Id::From("Gold"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->UIName(), "Gold bars") << "the first in file order";
    EXPECT_FALSE(found->Icon());
    // An unknown identifier gives null rather than an exception, so callers have to test the
    // result.
    EXPECT_EQ(repository.GetById(Id::From("Wood")), nullptr);
}

}  // namespace
