/*
 * Checks what happens when an object enters the trigger below the hole: an item is announced on
 * the bus, shown as a floating number and parked inactive under "CollectedItems", while
 * non-throwable items are destroyed and other objects ignored. Items are made far from the
 * trigger, and `Drop` moves one in and runs a physics step, in which the whole swallow takes
 * place. A subscriber copies the item's state during each record, because parking changes it right
 * afterwards. The counters of collected and present items are static, so tests compare differences
 * rather than totals.
 */
#include <gtest/gtest.h>

#include "engine/effects/FloatingText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/bullet/ProxyPairCache.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/ItemSwallower.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GameEventRecords.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;

// Frames of exactly this length advance the world by one physics step each, so one `Drop`
// corresponds to one chance to enter the trigger.
constexpr float Step = engine::World::FixedDeltaTime;

/// What a swallow record said, and the item's state while the record was delivered.
struct Seen {
    CollectableItem* item;
    int experience;
    // Copied at delivery: a look at the item after the step would find it inactive and parented,
    // and could not show in which order things happened.
    bool senderEmpty, collected, active, parked;
};

// The trigger under the opening, moved by a kinematic body as the hole is; items wait
// far away until a test drops them into it.
class ItemSwallowerTest : public ComponentFixture {
protected:
    // Ends with one stepped frame, so each test begins with a started swallower whose container
    // already exists.
    ItemSwallowerTest() {
        swallowerObject = Make("Swallower");
        swallowerObject->SetPosition({0, -1, 0});
        auto* trigger = swallowerObject->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Around the centre (0, −1, 0) this covers x and z from −1 to 1 and y from −1.5 to −0.5.
        // Drop positions in the tests have to lie within it.
        trigger->size = {2, 1, 2};
        swallowerObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        swallower = swallowerObject->AddComponent<ItemSwallower>();
        swallower->_collider = trigger;
        // Zero rise speed keeps a number where it was made, and the lifetime of 10 s lets the
        // tests count the numbers of several drops together.
        swallower->expFloatingText = MakeTemplate(R"({"name": "ExpText", "components": [
            {"type": "FloatingText", "format": "+{0} xp", "riseSpeed": 0, "lifetime": 10}]})");
        swallower->floatingTextYOffset = 2;
        // Expects an item in every record, as it dereferences it straight away.
        bus()->AsObservable<ItemSwallowedEvent>().Subscribe([this](const std::shared_ptr<const ItemSwallowedEvent>& e) {
            auto* object = e->SwallowedItem->Object();
            seen.push_back({e->SwallowedItem, e->ExperienceGained, e->Sender() == nullptr, e->SwallowedItem->Collected(),
                            object->ActiveSelf(), object->Parent() != nullptr});
        });
        StepFrames(1, Step);
    }

    engine::SceneObject* Waiting(const std::string& name, int exp = 1, bool nonThrowable = false) {
        // The counter goes up before it is used, so the first item waits at x = 22, the next at
        // 24, and so on. A spacing of 2 against a radius of 0.25 keeps waiting items from
        // touching.
        return MakeItem(name, {20.f + 2.f * static_cast<float>(++waiting), 0, 0}, exp, nonThrowable);
    }
    /// Puts `object` into the trigger; the entry is seen in the next physics step.
    void Drop(engine::SceneObject* object, glm::vec3 at = {0, -1, 0}) {
        object->SetPosition(at);
        StepFrames(1, Step);
    }
    engine::SceneObject* CollectedItems() { return world.Scenes().GetSceneAt(0)->Find("CollectedItems"); }
    std::vector<engine::FloatingText*> Texts() {
        std::vector<engine::FloatingText*> texts;
        // Leaves out numbers already destroyed but still listed in the scene. The result keeps the
        // scene's object order, which the tests compare as the order of creation.
        for (auto& object : world.Scenes().GetSceneAt(0)->Objects())
            if (auto* text = object->GetComponent<engine::FloatingText>(); text && !object->IsDestroyed()) texts.push_back(text);
        return texts;
    }
    static int Collected() { return CollectableItem::CollectedItemCountOnScene().Value(); }

    engine::SceneObject* swallowerObject = nullptr;
    ItemSwallower* swallower = nullptr;
    std::vector<Seen> seen;
    int waiting = 0;
};

TEST_F(ItemSwallowerTest, SwallowedItemsAreAnnouncedThenParkedInactiveInTheOrderOfSwallowing) {
    auto* container = CollectedItems();
    ASSERT_NE(container, nullptr) << "made when the swallower starts";
    EXPECT_EQ(container->Parent(), nullptr);
    EXPECT_EQ(container->Position(), glm::vec3(0));
    EXPECT_EQ(ThrowableItems::Instance(), container->GetComponent<ThrowableItems>());

    // Made in the order C, A, B; swallowed A, B, C.
    auto* c = Waiting("C", 3);
    auto* a = Waiting("A", 5);
    auto* b = Waiting("B", 7);
    a->SetRotation(glm::angleAxis(glm::radians(40.f), glm::vec3(0, 0, 1)));
    a->SetLocalScale({1.5f, 1.5f, 1.5f});
    const int before = Collected();
    Drop(a, {0.5f, -1, 0.25f});
    Drop(b, {-0.5f, -1, 0});
    Drop(c, {0, -0.75f, -0.5f});

    EXPECT_EQ(container->Children(), (std::vector<engine::SceneObject*>{a, b, c}));
    for (auto* item : {a, b, c}) {
        SCOPED_TRACE(item->Name());
        EXPECT_FALSE(item->ActiveSelf());
        auto* collectable = item->GetComponent<CollectableItem>();
        EXPECT_TRUE(collectable->Collected());
        EXPECT_FALSE(collectable->CollidedWithTruck());
        EXPECT_FALSE(item->GetComponent<engine::Rigidbody>()->isKinematic) << "the body's settings are untouched";
        EXPECT_FALSE(item->GetComponent<engine::Rigidbody>()->useGravity);
    }
    // The container sits at the origin, and the items have no gravity, so the world position after
    // parking is the one given to `Drop`.
    EXPECT_TRUE(Near(a->Position(), {0.5f, -1, 0.25f}, 1e-5f)) << "parked where it entered";
    EXPECT_TRUE(Near(glm::eulerAngles(a->Rotation()), {0, 0, glm::radians(40.f)}, 1e-5f));
    EXPECT_TRUE(Near(a->LocalScale(), {1.5f, 1.5f, 1.5f}, 1e-5f));
    // Every swallow counts once, whatever experience the item is worth.
    EXPECT_EQ(Collected() - before, 3);

    // Each record came before its item was parked: whoever counts the experience has done so
    // while the item is still active and in the level.
    ASSERT_EQ(seen.size(), 3u);
    const CollectableItem* order[] = {a->GetComponent<CollectableItem>(), b->GetComponent<CollectableItem>(), c->GetComponent<CollectableItem>()};
    const int experience[] = {5, 7, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].item, order[i]);
        EXPECT_EQ(seen[i].experience, experience[i]);
        EXPECT_TRUE(seen[i].senderEmpty);
        EXPECT_TRUE(seen[i].collected);
        EXPECT_TRUE(seen[i].active);
        EXPECT_FALSE(seen[i].parked);
    }

    // One floating number per item, above the swallower.
    std::vector<std::string> texts;
    for (auto* text : Texts()) {
        texts.push_back(text->text);
        // The swallower's own (0, −1, 0) plus the offset of 2, not the place where the item
        // entered.
        EXPECT_EQ(text->Object()->Position(), glm::vec3(0, 1, 0));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"+5 xp", "+7 xp", "+3 xp"}));
}

TEST_F(ItemSwallowerTest, NumbersWithinTheMergeWindowAddUpInOneGrowingNumber) {
    swallower->mergeSeconds = 0.3f;
    struct Drop_ {
        double wait;  // seconds after the drop before
        int exp;
        std::vector<std::string> texts;
    };
    // The window restarts with each merge. The third drop comes more than 0.35 s after the first
    // number but within 0.3 s of the second, so 2 + 3 = 5 is one number. The wait of 0.5 s exceeds
    // the window and opens a new one, which then grows from 2 to 3.
    const Drop_ drops[] = {
        {0, 1, {"+1 xp"}},
        {0.1, 1, {"+2 xp"}},
        {0.25, 3, {"+5 xp"}},  // within the window of the last merge, not of the first number
        {0.5, 2, {"+5 xp", "+2 xp"}},
        {0.1, 1, {"+5 xp", "+3 xp"}},
    };
    float firstSize = 0.f;
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.texts.back());
        Advance(drop.wait, Step);
        // Aimed at the swallower's current x, since the trigger moves on by 0.2 after every drop.
        Drop(Waiting("Item", drop.exp), {swallowerObject->Position().x, -1, 0});
        std::vector<std::string> texts;
        for (auto* text : Texts()) texts.push_back(text->text);
        EXPECT_EQ(texts, drop.texts);
        // Taken after the first drop only, before any merge; 0 marks that it has not been recorded
        // yet.
        if (firstSize == 0.f) firstSize = Texts().front()->size;
        swallowerObject->SetPosition(swallowerObject->Position() + glm::vec3(0.2f, 0, 0));
        // Lets the physics world take over the trigger's new place before the next item is dropped
        // there.
        StepFrames(1, Step);
    }
    const auto texts = Texts();
    EXPECT_GT(texts.front()->size, firstSize) << "the merged number swells";
    EXPECT_LE(texts.front()->size, 1.5f * firstSize);
    // The drops happen at x = 0, 0.2, 0.4, 0.6 and 0.8. The first number was last merged at 0.4
    // and the second at 0.8, hence the difference of 0.4; numbers left where they were made would
    // lie 0.6 apart.
    EXPECT_NEAR(texts.back()->Object()->Position().x, texts.front()->Object()->Position().x + 0.4f, 1e-4f) << "a merged number moves to the newest place";
}

TEST_F(ItemSwallowerTest, IgnoresWhatIsNotAnUncollectedItem) {
    struct Case {
        const char* name;
        std::function<engine::SceneObject*()> make;  // returns the object to drop
    };
    const Case cases[] = {
        {"an item without the tag",
         [&] {
             auto* o = Waiting("Untagged");
             o->SetTag("Untagged");
             return o;
         }},
        {"a tagged collider on a child that has no item of its own",
         [&] {
             auto* crate = Make("Crate");
             crate->SetTag("CollectableItem");
             crate->SetPosition({60, 0, 0});
             crate->AddComponent<CollectableItem>();
             crate->AddComponent<engine::Rigidbody>()->useGravity = false;
             auto* lid = Make("Lid");
             lid->SetTag("CollectableItem");
             lid->SetParent(crate);
             lid->SetLocalPosition({0, 0, 0});
             // The collider that enters is the lid's, which carries the tag, while the item
             // component sits on the parent. The lid travels with the crate, so moving the crate
             // drops it in.
             lid->AddComponent<engine::SphereCollider>()->radius = 0.25f;
             return crate;
         }},
        {"an item already collected",
         [&] {
             auto* o = Waiting("Eaten");
             o->GetComponent<CollectableItem>()->SetCollected(true);
             return o;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = c.make();
        StepFrames(1, Step);
        // Read after the object is made, so that marking an item as collected in the last case
        // cannot count as a change caused by the swallower.
        const int before = Collected();
        Drop(object);
        StepFrames(2, Step);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_EQ(object->Parent(), nullptr);
        EXPECT_TRUE(CollectedItems()->Children().empty());
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(Collected(), before);
        // Empties the trigger for the next case. `seen` is never cleared, so a record from one
        // case would fail those after it too.
        engine::SceneObject::Destroy(object);
        StepFrames(1, Step);
    }
}

TEST_F(ItemSwallowerTest, AnItemThatFallsBackOutAndInAgainIsNotSwallowedTwice) {
    auto* item = Waiting("Bouncer", 4);
    Drop(item);
    ASSERT_EQ(seen.size(), 1u);
    const int after = Collected();
    // Undoes the parking by hand but leaves the collected flag set, which is what must prevent a
    // second swallow.
    item->SetActive(true);
    item->SetParent(nullptr);
    item->SetPosition({5, 0, 0});
    // x = 5 is outside the trigger, and the steps here let the physics notice that the item has
    // left, so that the following drop is a new entry.
    StepFrames(2, Step);
    Drop(item);
    StepFrames(2, Step);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Collected(), after);
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_TRUE(CollectedItems()->Children().empty());
    // The number from the first swallow, still within its lifetime; a second swallow would have
    // added another.
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(ItemSwallowerTest, ANonThrowableItemIsDestroyedAndCountedWithoutAnyOtherEffect) {
    // A `Ref` turns false once its object is destroyed, so it can be asked afterwards where a
    // plain pointer would dangle.
    engine::Ref<engine::SceneObject> stone(Waiting("Stone", 9, true));
    const int before = Collected();
    const int items = CollectableItem::ItemCountOnScene();
    Drop(stone.Get());
    EXPECT_FALSE(stone) << "destroyed in the step it entered";
    // Counts as collected even though no record is raised, so the counter cannot be rebuilt from
    // swallow records alone.
    EXPECT_EQ(Collected() - before, 1);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - items, -1);
    EXPECT_TRUE(seen.empty()) << "no experience";
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(CollectedItems()->Children().empty());
    StepFrames(3, Step);
    EXPECT_EQ(Collected() - before, 1) << "nothing lowers the counter again";
}

TEST_F(ItemSwallowerTest, ASwallowVisitsOnlyTheItemsOwnPairsWhateverElseLiesInTheLevel) {
    // A floor under the opening for the swallowed items to touch, and a field far away where
    // `others` items lie asleep on the ground, each with a pair of its own.
    auto* floor = Make("Floor");
    // The floor's top is at −1.5 + 0.25 = −1.25, exactly the underside of an item of radius 0.25
    // dropped at y = −1. That gives the swallowed item a pair besides the one with the trigger.
    floor->SetPosition({0, -1.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {2, 0.5f, 2};
    auto* ground = Make("Ground");
    ground->SetPosition({0, -0.5f, 600});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    int others = 0;
    const auto pairsVisitedAmong = [&](int count) {
        // `others` lives outside the lambda, so the second call adds 9500 items to the 500 already
        // there.
        for (; others < count; ++others) {
            // Rows of 250 with 0.65 between centres: wider than the diameter of 0.5, so the items
            // touch the ground but not one another. 10000 items make 40 rows, up to z = 535.35,
            // well inside the ground, which spans z from 500 to 700.
            auto* item = MakeItem("Resting", {-90.f + 0.65f * float(others % 250), 0.25f, 510.f + 0.65f * float(others / 250)});
            item->GetComponent<engine::Rigidbody>()->Sleep();
        }
        StepFrames(1, Step);
        auto* item = Waiting("Swallowed");
        StepFrames(1, Step);
        // The visit counter keeps running, so it is read just before the drop. The pairs made
        // while the field was set up and the new item started are left out.
        const std::size_t swallows = seen.size(), before = engine::ProxyPairCache::PairsVisited();
        Drop(item);
        EXPECT_EQ(seen.size(), swallows + 1);
        return engine::ProxyPairCache::PairsVisited() - before;
    };
    const std::size_t among500 = pairsVisitedAmong(500);
    // Without this, two counts of zero would satisfy the comparison below and prove nothing.
    EXPECT_GT(among500, 0u) << "the item's pair with the floor";
    // Twenty times as many resting items must not add a single visit; a search through all pairs
    // would grow with the field.
    EXPECT_EQ(pairsVisitedAmong(10000), among500);
}

}  // namespace
