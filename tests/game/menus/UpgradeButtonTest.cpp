/*
 * An upgrade button is tested from its price label through the click to the purchase and its
 * announcement. Once a frame the button reads the attribute and the money and refreshes its labels
 * and its enabled flag; a click relies on that flag but pays the price of the moment. Tests
 * therefore change the money or the attribute, step a frame and then look or click. Some leave the
 * frame out on purpose, to show what happens at once and what waits for the refresh.
 */
#include <gtest/gtest.h>

#include "engine/effects/TweenAnimation.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "game/collect/ComponentFixture.h"
#include "game/flow/GameEventRecords.h"
#include "game/menus/UpgradeButton.h"
#include "support/SubscriptionScope.h"

namespace {

using namespace GameAssets::Scripts;
using TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariableAsset;
using testing_support::ComponentFixture;

// A hole-speed button: 0.1 of the attribute per purchase (level = attribute × 10), base
// cost 150, MaxLevel 4; the cost multiplier runs 1.25 + 2 × rate, kept within 1.25..3.25.
// Prices: level 0 → 187 (187.5 truncated), 1 → 262, 2 → 337, 4 and above → 487.
class UpgradeButtonTest : public ComponentFixture {
protected:
    // Plain pointers to components that belong to scene objects; the struct just hands them to the
    // test together.
    struct Made {
        UpgradeButton* component;
        engine::UiButton* button;
        engine::TextLabel* cost;
        engine::TextLabel* level;
    };

    Made MakeButton(std::shared_ptr<UpgradeSetup> setup, float minMultiplier = 1.25f, float maxMultiplier = 3.25f, int maxLevel = 4) {
        auto multiplier = std::make_shared<CurvedFloatVariableAsset>();
        multiplier->Variable.min = minMultiplier;
        multiplier->Variable.max = maxMultiplier;
        // Level 6 of 4 gives rate 1.5 and 1.25 + 2 × 1.5 = 4.25. As the line does not flatten at
        // 1, it is the variable's maximum that holds the multiplier at 3.25.
        multiplier->Variable.curve = engine::AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}});  // a straight line that keeps rising past rate 1
        auto* object = Make("SpeedButton");
        Made made{};
        made.button = object->AddComponent<engine::UiButton>();
        made.cost = Make("Cost")->AddComponent<engine::TextLabel>();
        made.level = Make("Level")->AddComponent<engine::TextLabel>();
        made.cost->Object()->SetParent(object);
        made.level->Object()->SetParent(object);
        made.component = object->AddComponent<UpgradeButton>();
        made.component->UpgradeSetup = setup;
        made.component->CostMultiplierByLevel = multiplier;
        made.component->MaxLevel = maxLevel;
        made.component->button = made.button;
        made.component->Cost = made.cost;
        made.component->CurrentLevelText = made.level;
        return made;
    }

    // One purchase adds 1 / 10 = 0.1 to the attribute, and the shown level is the attribute times
    // 10.
    std::shared_ptr<UpgradeSetup> speed = MakeUpgrade("HoleSpeedLevel", 1, 10, 150);
};

TEST_F(UpgradeButtonTest, ShowsTheLevelAndThePriceOfTheLevelEveryFrame) {
    struct Case {
        const char* name;
        float attribute;
        int cost;
        float minMultiplier, maxMultiplier;
        std::string levelText, costText;
    };
    // The level is cut to a whole number before the rate is taken: 0.29 gives 2, the rate 2 / 4 =
    // 0.5, the multiplier 2.25 and the price 337.5, shown as 337. Prices are cut toward zero too,
    // so -187.5 becomes -187, and results outside the range of a 32-bit integer stop at its ends.
    const Case cases[] = {
        {"before any purchase: the variable at rate 0", 0, 150, 1.25f, 3.25f, "0", "<sprite=0>187"},
        {"one purchase", 0.1f, 150, 1.25f, 3.25f, "1", "<sprite=0>262"},
        {"the level is truncated, not rounded", 0.29f, 150, 1.25f, 3.25f, "2", "<sprite=0>337"},
        {"at MaxLevel the rate is exactly 1", 0.4f, 150, 1.25f, 3.25f, "4", "<sprite=0>487"},
        {"beyond MaxLevel the price stays within the variable's maximum", 0.6f, 150, 1.25f, 3.25f, "6", "<sprite=0>487"},
        {"a plain price of 150", 0, 150, 1, 1, "0", "<sprite=0>150"},
        // 2^31 - 1 is 2^31 as a float: past the range of money, where it stays.
        {"the largest cost", 0, INT32_MAX, 1, 1, "0", "<sprite=0>2147483647"},
        {"the largest cost times its multiplier", 0, INT32_MAX, 1.25f, 3.25f, "0", "<sprite=0>2147483647"},
        {"a negative cost is a price below 0", 0, -150, 1.25f, 3.25f, "0", "<sprite=0>-187"},
        {"the least cost stays within the range of money", 0, INT32_MIN, 1.25f, 3.25f, "0", "<sprite=0>-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attributes()->HoleSpeedLevel = c.attribute;
        const auto made = MakeButton(MakeUpgrade("HoleSpeedLevel", 1, 10, c.cost), c.minMultiplier, c.maxMultiplier);
        StepFrames(1);
        EXPECT_EQ(made.level->text, c.levelText);
        EXPECT_EQ(made.cost->text, c.costText);
        const auto runs = engine::TextLabel::SplitRuns(made.cost->text);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].sprite, 0) << "the coin icon first";
        // The sprite tag is ten characters long, so what follows it is the number alone.
        EXPECT_EQ(runs[1].text, c.costText.substr(10));
    }
}

TEST_F(UpgradeButtonTest, TheButtonIsEnabledExactlyWhenTheMoneyCoversThePrice) {
    const auto made = MakeButton(speed);
    struct Case {
        const char* name;
        int money;
        bool interactable;
    };
    const Case cases[] = {
        {"one below the price", 186, false},
        {"the price exactly", 187, true},
        {"more than the price", 1000, true},
        {"nothing", 0, false},
        {"in debt", -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the current amount brings the money to 0 from either side, as taking away a
        // negative amount adds it back.
        money()->Remove(money()->CurrentMoney());
        money()->Add(c.money);
        StepFrames(1);
        EXPECT_EQ(made.button->interactable, c.interactable);
    }
    // The last case leaves a debt of 5, so 192 is added to arrive at exactly 187.
    money()->Add(187 + 5);  // 187: equal money buys, and leaves nothing
    StepFrames(1);
    EXPECT_TRUE(made.button->Click());
    EXPECT_EQ(money()->CurrentMoney(), 0);
    StepFrames(1);
    EXPECT_FALSE(made.button->interactable) << "the next price, 262, is out of reach";
    EXPECT_FALSE(made.button->Click());
    EXPECT_FLOAT_EQ(attributes()->HoleSpeedLevel, 0.1f) << "a refused click buys nothing";
}

// A negative cost is authored data like any other: the price is below 0, the button takes it
// with no money at all, and the purchase pays the player.
TEST_F(UpgradeButtonTest, ANegativePriceIsAffordableAndPaysThePlayer) {
    const auto made = MakeButton(MakeUpgrade("HoleSpeedLevel", 1, 10, -150));
    StepFrames(1);
    EXPECT_EQ(money()->CurrentMoney(), 0);
    EXPECT_TRUE(made.button->interactable);
    // Paying subtracts -150 × 1.25, cut to -187, so the money rises from 0 to 187.
    EXPECT_TRUE(made.button->Click());
    EXPECT_EQ(money()->CurrentMoney(), 187);
    EXPECT_FLOAT_EQ(attributes()->HoleSpeedLevel, 0.1f);
}

TEST_F(UpgradeButtonTest, ARefusedClickShakesTheCardAndShowsTheMissingMoneyForAWhile) {
    const auto made = MakeButton(speed);
    auto* shake = made.button->Object()->AddComponent<engine::TweenAnimation>();
    shake->kind = engine::TweenAnimationKind::Shake;
    shake->playOnStart = false;
    made.component->shake = shake;
    made.component->missingFormat = "NEED <sprite=0>{0}";
    made.component->missingSeconds = 1;
    money()->Add(150);
    StepFrames(1, 0.1f);
    ASSERT_FALSE(made.button->interactable);
    EXPECT_FALSE(made.button->Click());
    EXPECT_TRUE(shake->IsPlaying());
    // No frame has run since the click, so the click itself writes the text.
    EXPECT_EQ(made.cost->text, "NEED <sprite=0>37") << "187 - 150, at once";
    EXPECT_EQ(money()->CurrentMoney(), 150) << "nothing bought";
    // With 180 in hand 7 are missing; the message follows the money while it is up instead of
    // keeping the amount from the click.
    money()->Add(30);
    StepFrames(1, 0.1f);
    EXPECT_EQ(made.cost->text, "NEED <sprite=0>7") << "what is missing now";
    // The message lasts 1 s and 0.1 s of it has already passed, so it has run out by the end of
    // this advance.
    Advance(1, 0.1f);
    EXPECT_EQ(made.cost->text, "<sprite=0>187") << "then the price again";
    EXPECT_FALSE(made.button->Click());
    EXPECT_EQ(made.cost->text, "NEED <sprite=0>7");
    // The second refusal started a new message, and its second is not over yet: reaching 187 is
    // what ends it here.
    money()->Add(7);
    StepFrames(1, 0.1f);
    EXPECT_EQ(made.cost->text, "<sprite=0>187") << "once the money covers the price, the price shows at once";
}

TEST_F(UpgradeButtonTest, WithoutAMissingFormatARefusedClickLeavesThePriceShowing) {
    const auto made = MakeButton(speed);
    StepFrames(1);
    EXPECT_FALSE(made.button->Click());
    StepFrames(1);
    EXPECT_EQ(made.cost->text, "<sprite=0>187");
}

TEST_F(UpgradeButtonTest, AClickPaysAndUpgradesAtOnceAndAnnouncesThePurchaseOnTheNextFrame) {
    const auto made = MakeButton(speed);
    std::vector<std::string> senders;
    // Declared after the list it fills, the scope is destroyed first and ends the subscription
    // while the list still exists.
    testing_support::SubscriptionScope scope;
    bus()->AsObservable<UpgradeEvent>()
        .Subscribe([&](const std::shared_ptr<const UpgradeEvent>& e) { senders.push_back(e->Sender() ? "sender" : "none"); })
        .AddTo(scope);
    money()->Add(1000);
    StepFrames(1);
    // Marks the end of the records so far, so that the comparisons below see just what the clicks
    // add.
    const auto from = records.size();

    ASSERT_TRUE(made.button->Click());
    // The flag still stands from the last frame, but the price is worked out anew: the first click
    // raised the level to 1, so this one costs 262.
    ASSERT_TRUE(made.button->Click()) << "the flag is only refreshed once a frame";
    EXPECT_EQ(money()->CurrentMoney(), 1000 - 187 - 262) << "each at the price of its moment";
    EXPECT_FLOAT_EQ(attributes()->HoleSpeedLevel, 0.2f);
    EXPECT_EQ(RecordsSince(from), (std::vector<std::string>{"Upgraded", "Upgraded"}));
    EXPECT_EQ(made.level->text, "0") << "the labels follow on the next frame";

    StepFrames(1);
    // Both purchases are announced with level 2, as the level is read when the announcement goes
    // out and not when the click was made.
    EXPECT_EQ(RecordsSince(from), (std::vector<std::string>{"Upgraded", "Upgraded", "Upgrade HoleSpeedLevel 2", "Upgrade HoleSpeedLevel 2"}))
        << "the level as it is one frame later";
    EXPECT_EQ(senders, (std::vector<std::string>{"none", "none"}));
    EXPECT_EQ(made.level->text, "2");
    EXPECT_EQ(made.cost->text, "<sprite=0>337");
    // More frames add no records: one announcement follows each purchase.
    StepFrames(3);
    EXPECT_EQ(RecordsSince(from).size(), 4u);
}

TEST_F(UpgradeButtonTest, TheLastFramesFlagIsTheOnlyGuardAndTheMoneyHasNoFloor) {
    const auto made = MakeButton(speed);
    money()->Add(187);
    StepFrames(1);
    ASSERT_TRUE(made.button->interactable);
    money()->Remove(87);  // spent elsewhere before this frame's refresh
    // 100 is left and the price is 187, yet the flag from the last frame lets the click through
    // and the money ends at 100 - 187 = -87.
    EXPECT_TRUE(made.button->Click());
    EXPECT_EQ(money()->CurrentMoney(), -87);
    EXPECT_FLOAT_EQ(attributes()->HoleSpeedLevel, 0.1f);
}

TEST_F(UpgradeButtonTest, AnInactiveButtonIsNotRefreshedUntilItIsActiveAgain) {
    const auto made = MakeButton(speed);
    money()->Add(500);
    StepFrames(1);
    ASSERT_TRUE(made.button->interactable);
    made.button->Object()->SetActive(false);
    money()->Remove(500);
    attributes()->HoleSpeedLevel = 0.2f;
    // The money and the level have both changed, but flag and labels keep their last values while
    // the object is inactive.
    StepFrames(3);
    EXPECT_TRUE(made.button->interactable);
    EXPECT_EQ(made.level->text, "0");
    EXPECT_EQ(made.cost->text, "<sprite=0>187");
    made.button->Object()->SetActive(true);
    // A single active frame catches up with both changes: level 2 costs 337, and no money is left
    // to pay it.
    StepFrames(1);
    EXPECT_FALSE(made.button->interactable);
    EXPECT_EQ(made.level->text, "2");
    EXPECT_EQ(made.cost->text, "<sprite=0>337");
}

}  // namespace
