/*
 * Drives the money view through records raised on the bus and checks what it pays, writes on its
 * label, plays and logs. Poured items build a running sum, the finish record grades the truck's
 * fill and pays that sum times the grade's factor, and the used record starts the wait for the
 * panel to come back. Cases of one test share the panel, the money and the grades. Tests that pay
 * in a loop therefore end each round with enough frames for the panel to hide, because only then
 * does the sum return to zero.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "game/collect/ComponentFixture.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/CollectedMoneyView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

// Half of the panel's 0.1 s show or hide time, so either one spans two frames.
constexpr float dt = 0.05f;

// Grades: perfect from 90 (× 1.5), so close from 70 (× 1.2), go on from 40 (× 1), poorly
// below (× 0.5). The money panel is shown as the level starts and shows and hides in 0.1 s.
class CollectedMoneyViewTest : public ComponentFixture {
protected:
    CollectedMoneyViewTest() {
        // A reference to the setup inside the config, so the values land where the view reads
        // them. Later tests change factors there between payouts.
        auto& grades = *config->TruckFullnessSetup;
        grades.minPerfectStatus = 90;
        grades.minSoCloseStatus = 70;
        grades.minGoOnStatus = 40;
        grades.perfectStatusMultiplierBonus = 1.5f;
        grades.soCloseStatusMultiplierBonus = 1.2f;
        grades.goOnStatusMultiplierBonus = 1;
        grades.poorlyStatusMultiplierBonus = 0.5f;

        auto* panel = Make("MoneyPanel");
        panel_ = panel->AddComponent<engine::UiView>();
        panel_->showDuration = panel_->hideDuration = 0.1f;
        label = Make("MoneyText")->AddComponent<engine::TextLabel>();
        label->Object()->SetParent(panel);
        view = Make("CollectedMoney")->AddComponent<CollectedMoneyView>();
        view->moneyText = label;
        view->moneyView = panel_;
        // The order matters twice: the indices below hand each effect to its field, and
        // PlayedSince names effects by the same positions.
        for (const char* name : {"money", "perfect", "soClose", "goOn", "poorly", "oops"}) {
            auto* effect = Make(std::string(name) + "Particle")->AddComponent<engine::ParticleEffect>();
            effect->count = 1;
            particles.push_back(effect);
        }
        view->moneyParticle = particles[0];
        view->perfectParticle = particles[1];
        view->soCloseParticle = particles[2];
        view->goOnParticle = particles[3];
        view->poorlyParticle = particles[4];
        view->oopsParticle = particles[5];
    }

    // The tests look at label and money straight after a raise, with no frame between, so they
    // count on the view handling the record during the call.
    void Pour(int worth) { bus()->Raise(std::make_shared<ItemPouredEvent>(worth)); }
    void Finish(float percent) { bus()->Raise(std::make_shared<TruckPouringFinishedEvent>(percent)); }
    void Used(bool exploded = false) { bus()->Raise(std::make_shared<TruckUsedEvent>(exploded)); }
    /// The names of the effects played since `counts` was taken, in the order of the fields.
    std::vector<std::string> PlayedSince(const std::vector<int>& counts) const {
        static const char* names[] = {"money", "perfect", "soClose", "goOn", "poorly", "oops"};
        std::vector<std::string> played;
        // An effect is listed once per play, so one played twice by mistake appears twice and
        // fails the comparison. The list says nothing about which effect played first.
        for (std::size_t i = 0; i < particles.size(); ++i)
            for (int n = counts[i]; n < particles[i]->PlayCount(); ++n) played.push_back(names[i]);
        return played;
    }
    // Taken before a payout, this snapshot keeps the plays of earlier cases out of the result.
    std::vector<int> PlayCounts() const {
        std::vector<int> counts;
        for (auto* p : particles) counts.push_back(p->PlayCount());
        return counts;
    }
    void ShowPanel() {
        panel_->Show();
        // 4 × 0.05 = 0.2 s, twice the time the panel needs to show.
        StepFrames(4, dt);
    }

    engine::UiView* panel_ = nullptr;
    engine::TextLabel* label = nullptr;
    CollectedMoneyView* view = nullptr;
    std::vector<engine::ParticleEffect*> particles;
};

TEST_F(CollectedMoneyViewTest, GradesTheFillAndPaysTheSumTimesTheGradesFactor) {
    struct Case {
        const char* name;
        std::vector<int> worths;
        float percent;
        int paid;
        std::vector<std::string> effects;
        std::string logged;
    };
    // Bounds belong to the higher grade: 90 earns × 1.5, while 89.9 earns × 1.2, so 10 pays 12.
    // The money effect follows the grade and not the amount, so an empty truck at 95 plays it
    // while paying 0.
    const Case cases[] = {
        {"perfect: 15 × 1.5 = 22.5, truncated", {5, 10}, 95, 22, {"money", "perfect"}, "95"},
        {"perfect from its least fill on", {10}, 90, 15, {"money", "perfect"}, "90"},
        {"a truck filled to exactly 100 is graded, not burst", {10}, 100, 15, {"money", "perfect"}, "100"},
        {"just above 100 the truck burst: nothing, whatever the sum", {1000, 500}, 100.5f, 0, {"oops"}, "100.5"},
        {"so close", {10}, 89.9f, 12, {"money", "soClose"}, "89.9"},
        {"so close from its least fill on", {10}, 70, 12, {"money", "soClose"}, "70"},
        {"go on", {10}, 40, 10, {"money", "goOn"}, "40"},
        {"poorly pays its factor without the money effect", {15}, 39.9f, 7, {"poorly"}, "39.9"},
        {"an empty truck pays nothing", {}, 95, 0, {"money", "perfect"}, "95"},
        {"an empty truck, poorly", {}, 0, 0, {"poorly"}, "0"},
    };
    StepFrames(1, dt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPanel();
        // Proves that the previous case left no sum behind; otherwise its items would be paid
        // again here.
        ASSERT_EQ(label->text, "0.0");
        for (int worth : c.worths) Pour(worth);
        // Money adds up over the cases, so each payout is measured as a difference.
        const int before = money()->CurrentMoney();
        const auto counts = PlayCounts();
        const auto from = logLines.size();
        Finish(c.percent);
        EXPECT_EQ(money()->CurrentMoney() - before, c.paid);
        EXPECT_EQ(PlayedSince(counts), c.effects);
        EXPECT_EQ(LogsSince(from, {"TruckPourFinished"}), std::vector<std::string>{"TruckPourFinished with percent : " + c.logged});
        // These 0.5 s cover the 0.2 s wait and the 0.1 s of hiding.
        StepFrames(10, dt);  // hidden 0.2 s later, which clears the sum
        EXPECT_FALSE(panel_->IsVisible());
    }
}

// The product is taken in single precision, then truncated: 0.7f × 10 rounds to 7 in floats,
// where the exact product, 6.9999998…, would pay 6.
TEST_F(CollectedMoneyViewTest, TheSumTimesTheFactorIsASinglePrecisionProduct) {
    // 1.1f lies slightly above 1.1, so that row gives 11 with or without rounding of the product.
    // 0.5 × 15 is exactly 7.5 and must pay 7, which rules out rounding to the nearest whole
    // number.
    struct Case {
        float factor;
        int worth;
        int paid;
    } cases[] = {{0.7f, 10, 7}, {0.9f, 10, 9}, {0.7f, 20, 14}, {1.1f, 10, 11}, {0.5f, 15, 7}};
    StepFrames(1, dt);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " × " << c.worth);
        config->TruckFullnessSetup->soCloseStatusMultiplierBonus = c.factor;
        ShowPanel();
        Pour(c.worth);
        const int before = money()->CurrentMoney();
        // 75 lies between 70 and 90, so the factor set above is the one applied.
        Finish(75);
        EXPECT_EQ(money()->CurrentMoney() - before, c.paid);
        StepFrames(10, dt);
    }
}

TEST_F(CollectedMoneyViewTest, PayoutsPastTheRangeOfMoneySaturate) {
    struct Case {
        const char* name;
        float multiplier;
        std::vector<int> worths;
        int startingMoney;
        int expected;
    };
    // Each row leaves the 32-bit range at another step: in the product, in the sum (twice
    // 2147483647 is 4294967294), in the addition to the money held, and below the lower end.
    const Case cases[] = {
        {"a factor of 1e30", 1e30f, {10}, 0, INT32_MAX},
        {"worths that sum past 2^31 - 1", 1.5f, {INT32_MAX, INT32_MAX}, 0, INT32_MAX},
        {"a payout onto money near the top", 1, {10}, INT32_MAX - 5, INT32_MAX},
        {"a negative factor far below", -1e30f, {10}, 0, INT32_MIN},
    };
    StepFrames(1, dt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config->TruckFullnessSetup->perfectStatusMultiplierBonus = c.multiplier;
        ShowPanel();
        // Emptied before the starting amount is added, since the case before may have left the
        // money at its maximum.
        money()->Remove(money()->CurrentMoney());
        money()->Add(c.startingMoney);
        for (int worth : c.worths) Pour(worth);
        Finish(95);
        EXPECT_EQ(money()->CurrentMoney(), c.expected);
        StepFrames(10, dt);
    }
}

TEST_F(CollectedMoneyViewTest, TheRunningSumShowsWithOneDecimal) {
    StepFrames(1, dt);
    EXPECT_EQ(label->text, "0.0") << "the empty sum at start";
    struct Case {
        const char* name;
        char separator;
        int worth;
        std::string text;
    };
    // The rows build on each other: 15, then 15 + 7 = 22, then 22 + 0. In the last one the
    // separator is a point again but the label keeps its comma, which shows that it was not
    // rewritten.
    const Case cases[] = {
        {"one item", '.', 15, "15.0"},
        {"another item, with the device's separator", ',', 7, "22,0"},
        {"an item worth nothing leaves the label alone", '.', 0, "22,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SetDecimalSeparator(c.separator);
        Pour(c.worth);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(CollectedMoneyViewTest, AnAuthoredFormatWritesTheSumAsCoins) {
    // Set before the first frame, because the empty sum is already written in this format by the
    // end of it.
    view->format = "<sprite=0>{0:F0}";
    StepFrames(1, dt);
    EXPECT_EQ(label->text, "<sprite=0>0");
    Pour(15);
    Pour(9);
    EXPECT_EQ(label->text, "<sprite=0>24");
}

TEST_F(CollectedMoneyViewTest, AFormatThatDoesNotFitTheSumIsRefusedWhenRead) {
    const engine::FieldContext context{"level.json", nullptr, nullptr};
    // The formatter gets one value, so {1} asks for a second that does not exist. The other two
    // have a precision that is no number and a brace that is never closed.
    for (const char* format : {"{1}", "{0:Fx}", "{0"}) {
        SCOPED_TRACE(format);
        CollectedMoneyView read;
        const nlohmann::json json = {{"format", format}};
        engine::JsonFieldReader reader(json, "/objects/3/components/1", context);
        std::string error;
        try {
            reader.Read(read);
        } catch (const engine::LoadError& e) {
            error = e.what();
        }
        // rfind from position 0 tests for a prefix. If nothing was thrown the string is empty and
        // the check fails, so an accepted format is caught too.
        EXPECT_EQ(error.rfind("level.json: /objects/3/components/1", 0), 0u) << error;
    }
}

TEST_F(CollectedMoneyViewTest, ATrucksCycleShowsPaysHidesAndClearsAndMoneyLandingLateIsNeverPaid) {
    StepFrames(1, dt);
    std::vector<std::string> timeline;
    // Reads the label even while the panel is hidden, which makes the moment the sum is cleared
    // visible in the timeline.
    auto note = [&](const std::string& what) {
        timeline.push_back(what + ": " + (panel_->IsVisible() ? "shown" : "hidden") + " " + label->text + " " +
                           std::to_string(money()->CurrentMoney()));
    };
    Pour(5);
    Pour(10);
    Used();  // the finger is lifted
    note("lifted");
    Advance(1, dt);
    Finish(95);  // the truck reports one second later
    note("paid");
    Advance(0.15, dt);
    note("0.15 s after");
    Advance(0.05, dt);
    note("0.2 s after");  // hiding now
    // The label goes to 15 + 7 = 22, but the end of the hiding clears it, and the money stays at
    // the 22 paid before.
    Pour(7);              // lands while the panel hides
    note("late item");
    Advance(0.1, dt);
    note("hidden");
    // 1 + 0.15 + 0.05 + 0.1 + 1.65 = 2.95 s since the lift. The panel returns at 3 s, counted from
    // the used record and not from the payout.
    Advance(1.65, dt);
    note("2.95 s after lifting");
    Advance(0.05, dt);
    note("3 s after lifting");
    Pour(4);
    Used(true);  // this truck bursts during the hold
    Advance(1, dt);
    Finish(120);
    note("burst");
    Advance(0.5, dt);
    note("burst hidden");
    // Lands after the burst truck's sum was cleared, so it belongs to the next truck.
    Pour(6);
    // 1 + 0.5 + 2.6 = 4.1 s after the second lift, past the 3 s, so the panel is shown again. A
    // fill of 50 then pays 6 × 1, taking 22 to 28.
    Advance(2.6, dt);
    Finish(50);
    note("next paid");
    EXPECT_EQ(timeline, (std::vector<std::string>{
                            "lifted: shown 15.0 0",
                            "paid: shown 15.0 22",
                            "0.15 s after: shown 15.0 22",
                            "0.2 s after: hidden 15.0 22",
                            "late item: hidden 22.0 22",
                            "hidden: hidden 0.0 22",
                            "2.95 s after lifting: hidden 0.0 22",
                            "3 s after lifting: shown 0.0 22",
                            "burst: shown 4.0 22",
                            "burst hidden: hidden 0.0 22",
                            "next paid: shown 6.0 28",
                        }));
}

}  // namespace

namespace {

TEST_F(CollectedMoneyViewTest, APayoutWhileThePanelIsHiddenClearsTheSumSoTheNextTruckPaysOnlyItsOwn) {
    // Here the payout finds no visible panel whose hiding could clear the sum, so the clearing has
    // to happen without it.
    panel_->Hide();
    StepFrames(4, dt);
    ASSERT_FALSE(panel_->IsVisible());
    Pour(10);
    Finish(95);  // 10 × 1.5
    Advance(0.3, dt);
    Pour(4);
    Finish(95);  // 4 × 1.5, not (10 + 4) × 1.5
    // With the first sum still in place the second payout would be 14 × 1.5 = 21 and the total 36.
    EXPECT_EQ(money()->CurrentMoney(), 15 + 6);
}

}  // namespace
