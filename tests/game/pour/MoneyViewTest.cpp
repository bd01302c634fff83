/*
 * Checks a label that follows the player's money. The view writes the current amount on its first
 * frame and afterwards within the call that changes the money, while a change of zero leaves the
 * label untouched.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/collect/ComponentFixture.h"
#include "game/pour/MoneyView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

class MoneyViewTest : public ComponentFixture {
protected:
    engine::TextLabel* MakeView(const std::string& name = "Money") {
        auto* object = Make(name);
        auto* label = object->AddComponent<engine::TextLabel>();
        // This is no amount, so a test can tell a label the view has not written yet from one that
        // shows money.
        label->text = "unset";
        object->AddComponent<MoneyView>()->moneyText = label;
        return label;
    }
};

TEST_F(MoneyViewTest, ShowsThePlayersMoneyAsAPlainWholeNumberAndFollowsEveryChange) {
    money()->Add(40);  // earned before the view starts
    auto* label = MakeView();
    EXPECT_EQ(label->text, "unset");
    StepFrames(1);
    EXPECT_EQ(label->text, "40") << "the current amount at once";
    struct Case {
        const char* name;
        int change;
        std::string text;
    };
    // The changes add up from the 40 earned before: 1234567, then 100, 0 and −20. The seven digits
    // also show that no grouping marks are inserted.
    const Case cases[] = {
        {"a payout", 1234527, "1234567"},
        {"a purchase", -1234467, "100"},
        {"down to nothing", -100, "0"},
        {"below zero, with its sign", -20, "-20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change > 0) money()->Add(c.change);
        else money()->Remove(-c.change);
        EXPECT_EQ(label->text, c.text) << "at once, without waiting for a frame";
    }
}

TEST_F(MoneyViewTest, AnUnchangedAmountDoesNotRewriteTheLabel) {
    auto* label = MakeView();
    money()->Add(7);
    StepFrames(1);
    // Overwritten by hand, so a rewrite caused by adding or removing zero would show up as 7.
    label->text = "touched";
    money()->Add(0);
    money()->Remove(0);
    StepFrames(2);
    EXPECT_EQ(label->text, "touched");
}

TEST_F(MoneyViewTest, EveryViewShowsTheSameAmountAndTheDebugAidGivesMoney) {
    auto* top = MakeView("TopMoney");
    auto* menu = MakeView("MenuMoney");
    StepFrames(1);
    Make("Debug")->AddComponent<MoneyDebug>()->GiveMoney(250);
    EXPECT_EQ(money()->CurrentMoney(), 250);
    EXPECT_EQ(top->text, "250");
    EXPECT_EQ(menu->text, "250");
}

}  // namespace
