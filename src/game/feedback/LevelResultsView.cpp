/*
 * Adds up the level's results from two streams, the collected count and the truck payouts, and
 * rewrites the labels after each change. The counting subscriptions only ever add to the totals.
 * Start ends with UpdateTexts, so the labels read as zero items, zero money and "NO TRUCKS" before
 * anything happens.
 */
#include "game/feedback/LevelResultsView.h"

#include <memory>

#include "engine/core/Format.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(LevelResultsView)

void LevelResultsView::Reflect(engine::FieldVisitor& fields) {
    fields("collectedMoneyView", collectedMoneyView)("itemsText", itemsText)("trucksText", trucksText)("moneyText", moneyText);
    fields("itemsFormat", itemsFormat)("moneyFormat", moneyFormat);
}

void LevelResultsView::Start() {
    CountSwallowedItems();
    CountPayouts();
    UpdateTexts();
}

void LevelResultsView::CountSwallowedItems() {
    // Every swallowed item, throwable or not, raises the collected count by one; the hole
    // still swallows what falls in after the countdown, until the pour begins.
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    // Shared so that the value survives between callbacks; starting from the current count keeps
    // earlier items out of the total.
    auto last = std::make_shared<int>(CollectableItem::CollectedItemCountOnScene().Value());
    CollectableItem::CollectedItemCountOnScene()
        .AsObservable()
        .Subscribe([this, phases, last](int count) {
            const Phase phase = phases->CurrentPhase();
            // Adds the rise only: from 4 to 6 during Collect adds 2. A fall from 6 to 5 in the
            // pour adds nothing, yet last still follows it, so later differences are taken from
            // the true count.
            if (count > *last && (phase == Phase::Collect || phase == Phase::CollectEnded)) {
                itemsSwallowed += count - *last;
                UpdateTexts();
            }
            *last = count;
        })
        .AddTo(Object());
}

void LevelResultsView::CountPayouts() {
    auto setup = ServiceLocator::GetService<TruckFullnessStatus>()->Setup;
    collectedMoneyView->OnPaid()
        .Subscribe([this, setup](const TruckPayout& payout) {
            // Appended in payout order, which is the order the card lists them in.
            trucks.push_back(setup->Word(payout.grade));
            moneyEarned += payout.paid;
            UpdateTexts();
        })
        .AddTo(Object());
}

void LevelResultsView::UpdateTexts() {
    // Each label is optional; the totals are kept whether or not it is set.
    if (itemsText) itemsText->text = engine::Format(itemsFormat, itemsSwallowed);
    if (moneyText) moneyText->text = engine::Format(moneyFormat, moneyEarned);
    if (trucksText) {
        std::string line;
        // Two spaces go between words and none before the first.
        for (const auto& word : trucks) line += (line.empty() ? "" : "  ") + word;
        trucksText->text = line.empty() ? "NO TRUCKS" : line;
    }
}

}  // namespace GameAssets::Scripts
