/*
 * Turns the notice of a cleared field into label texts at once and a coin flight after a delay.
 * Start makes one subscription on the event bus; its handler writes the labels, then sets a timer
 * for the coins. Both subscriptions are tied to the object through AddTo.
 */
#include "game/feedback/FieldClearedView.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(FieldClearedView)

void FieldClearedView::Reflect(engine::FieldVisitor& fields) {
    fields("titleText", titleText)("bonusText", bonusText)("clearedTitle", clearedTitle)("bonusFormat", bonusFormat);
    fields("coinShower", coinShower)("coinsFrom", coinsFrom)("moneyPerCoin", moneyPerCoin)("coinDelay", coinDelay);
    // Start divides by this value, so zero must not get past loading.
    if (moneyPerCoin <= 0) throw std::invalid_argument("moneyPerCoin: must be above 0");
    if (coinDelay < 0) throw std::invalid_argument("coinDelay: must not be negative");
}

void FieldClearedView::Start() {
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<FieldClearedEvent>()
        .Subscribe([this](const std::shared_ptr<const FieldClearedEvent>& cleared) {
            if (titleText) titleText->text = clearedTitle;
            if (bonusText) bonusText->text = engine::Format(bonusFormat, cleared->Bonus, cleared->SecondsSaved);
            if (!coinShower || !coinsFrom || cleared->Bonus <= 0) return;
            // Integer division drops the remainder, and a small bonus still sends one coin: at 2
            // per coin, a bonus of 7 gives 3 and a bonus of 1 gives 1.
            const int coins = std::max(1, cleared->Bonus / moneyPerCoin);
            rx::Timer(coinDelay)
                .Subscribe([this, coins](long) {
                    // The position is read after the delay, so the coins leave from where the
                    // object stands then.
                    if (coinShower && coinsFrom) coinShower->Launch(coinsFrom->Position(), coins);
                })
                .AddTo(Object());
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
