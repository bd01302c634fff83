/*
 * Follows a truck's payout from poured items to what the player sees: a floating grade word, a
 * shower of coins and the totals on the results panel. Items and finished trucks are announced as
 * events on the bus. CollectedMoneyView is shared by the grade view and the results view, so one
 * finished truck feeds both. Time has to be advanced between trucks so that the words, coins and
 * running sum of one do not mix with the next.
 */
#include <gtest/gtest.h>

#include "engine/effects/CoinShower.h"
#include "engine/effects/FloatingText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "game/collect/ComponentFixture.h"
#include "game/feedback/LevelResultsView.h"
#include "game/feedback/TruckGradeView.h"
#include "game/flow/GameEventRecords.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

constexpr float dt = 0.05f;

// The default grades: perfect from 90 (× 1.5), so close from 70 (× 1.2), go on from 40 (× 1), poorly below (× 0.5).
class TruckGradeViewTest : public ComponentFixture {
protected:
    TruckGradeViewTest() {
        auto* panel = Make("MoneyPanel");
        panel->AddComponent<engine::UiView>();
        money_ = panel->AddComponent<CollectedMoneyView>();
        money_->moneyText = Make("MoneyText")->AddComponent<engine::TextLabel>();
        money_->moneyView = panel->GetComponent<engine::UiView>();
        shower = Make("Counter")->AddComponent<engine::CoinShower>();
        // A low cap lets a large payout reach it: 150 at 3 per coin would be 50 coins.
        shower->maxCoins = 10;
        anchor = Make("Truck");
        // Away from the origin, so a word or coin left at a default position would fail the
        // checks.
        anchor->SetPosition({3, 2, 1});
        grade = Make("Grades")->AddComponent<TruckGradeView>();
        grade->collectedMoneyView = money_;
        // The word lives for 1.5 s, less than the 2 s the first test advances between its cases.
        grade->gradeText = engine::AssetRef<engine::Template>(MakeTemplate(R"({"name": "Word", "components": [
            {"type": "FloatingText", "lifetime": 1.5}]})"));
        grade->gradeAnchor = anchor;
        grade->coinShower = shower;
        grade->moneyPerCoin = 3;
        results = Make("Results")->AddComponent<LevelResultsView>();
        results->collectedMoneyView = money_;
        results->itemsText = Make("Items")->AddComponent<engine::TextLabel>();
        results->trucksText = Make("Trucks")->AddComponent<engine::TextLabel>();
        results->moneyText = Make("Earned")->AddComponent<engine::TextLabel>();
        StepFrames(1, dt);
    }
    /// Pours items worth `worths` into a truck that reports `percent`, and lets the panel hide.
    void Truck(std::initializer_list<int> worths, float percent) {
        // The worths go first because the finished event pays out what has been poured up to then.
        // No frame is stepped here, so callers advance the time themselves.
        for (int worth : worths) bus()->Raise(std::make_shared<ItemPouredEvent>(worth));
        bus()->Raise(std::make_shared<TruckPouringFinishedEvent>(percent));
    }
    /// The floating words alive now, oldest first.
    std::vector<const engine::FloatingText*> Words() {
        // Objects already marked as destroyed can still be in the scene's list, so they are
        // skipped below.
        std::vector<const engine::FloatingText*> words;
        for (const auto& object : world.Scenes().ActiveScene()->Objects())
            if (const auto* text = object->GetComponent<engine::FloatingText>(); text && !object->IsDestroyed()) words.push_back(text);
        return words;
    }

    CollectedMoneyView* money_ = nullptr;
    engine::CoinShower* shower = nullptr;
    engine::SceneObject* anchor = nullptr;
    TruckGradeView* grade = nullptr;
    LevelResultsView* results = nullptr;
};

TEST_F(TruckGradeViewTest, EachPayoutShowsItsGradesWordAtTheTruckAndSendsItsMoneyAsCoins) {
    // Pay is the sum times the grade's factor, cut to a whole number, and coins are pay / 3, also
    // cut: 15 × 1.5 = 22.5 gives 22 and 7 coins, and 10 × 0.5 = 5 gives 1. A positive payout too
    // small for a whole coin still gives one, a burst truck gives none, and the shower's cap
    // applies last.
    struct Case {
        const char* name;
        std::initializer_list<int> worths;
        float percent;
        std::string word;
        std::size_t coins;
    };
    const Case cases[] = {
        {"perfect pays 15 × 1.5 = 22: seven coins", {5, 10}, 95, "PERFECT!", 7},
        {"so close pays 12: four coins", {10}, 75, "GREAT", 4},
        {"go on pays 2: still one coin", {2}, 50, "GOOD", 1},
        {"poorly pays 5", {10}, 10, "POOR", 1},
        {"a burst truck pays nothing: no coin", {10, 10}, 110, "OOPS", 0},
        {"a lot of money is capped at the counter's most coins", {100}, 95, "PERFECT!", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Advance(2, dt);  // the last word and coins are gone, the sum cleared
        ASSERT_TRUE(Words().empty());
        ASSERT_TRUE(shower->Coins().empty());
        Truck(c.worths, c.percent);
        const auto words = Words();
        // Fatal, since words[0] is read below.
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0]->text, c.word);
        // The expected colour is looked up through the configured grade for the same percentage,
        // so the test does not fix the colour values.
        EXPECT_EQ(words[0]->color, grade->ColorOf(config->TruckFullnessSetup->Grade(c.percent)));
        EXPECT_EQ(words[0]->Object()->Position(), glm::vec3(3, 2, 1)) << "at the truck";
        // Counted before any frame is stepped, so the coins have to be created inside the event.
        EXPECT_EQ(shower->Coins().size(), c.coins);
        for (const auto& coin : shower->Coins()) EXPECT_EQ(coin.from, glm::vec3(3, 2, 1));
    }
}

TEST_F(TruckGradeViewTest, TheLevelsResultsCountSwallowsBeforeThePourAndEveryTrucksGradeAndPay) {
    // With no phase run yet, the panel already shows its texts for an empty level.
    EXPECT_EQ(results->itemsText->text, "0 ITEMS SWALLOWED");
    EXPECT_EQ(results->trucksText->text, "NO TRUCKS");
    EXPECT_EQ(results->moneyText->text, "+<sprite=0>0");
    auto& collected = CollectableItem::CollectedItemCountOnScene();
    collected.SetValue(collected.Value() + 1);  // before the collect phase: not this level's
    phases()->StartCollectPhase();
    // These 3 and the one that falls in after the countdown make 4. The earlier increase and the
    // later throw must both leave that count unchanged.
    for (int i = 0; i < 3; ++i) collected.SetValue(collected.Value() + 1);
    Advance(31, dt);  // the countdown ends; what still falls in counts
    collected.SetValue(collected.Value() + 1);
    phases()->StartPourPhase();
    collected.SetValue(collected.Value() - 1);  // a throw
    // The three trucks pay 15 × 1.5 = 22, then 0 for a burst one at 120%, then 4 × 1 = 4. The
    // results add up to 26, although the shared money view clears its own sum between trucks.
    Truck({5, 10}, 95);
    Advance(1, dt);
    Truck({10}, 120);
    Advance(1, dt);
    Truck({4}, 45);
    EXPECT_EQ(results->ItemsSwallowed(), 4);
    EXPECT_EQ(results->itemsText->text, "4 ITEMS SWALLOWED");
    EXPECT_EQ(results->trucksText->text, "PERFECT!  OOPS  GOOD");
    EXPECT_EQ(results->moneyText->text, "+<sprite=0>26");
}

}  // namespace
