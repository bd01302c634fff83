/*
 * Runs an upgrade's shop button from three shared services: attributes hold the level, money is
 * charged, and the event bus announces the purchase. The price is worked out afresh from the
 * current level whenever it is needed, so the label and the charge use the same formula. Refresh
 * is the one place that writes the labels and the enabled state; the frame loop and refused clicks
 * both go through it.
 */
#include "game/menus/UpgradeButton.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "framework/ServiceLocator.h"
#include "framework/UiStreams.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/UpgradableAttributes.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(UpgradeButton)

void UpgradeButton::Reflect(engine::FieldVisitor& fields) {
    fields("UpgradeSetup", UpgradeSetup)("CostMultiplierByLevel", CostMultiplierByLevel)("MaxLevel", MaxLevel);
    fields("button", button)("Cost", Cost)("CurrentLevelText", CurrentLevelText);
    fields("shake", shake)("missingFormat", missingFormat)("missingSeconds", missingSeconds);
    // MultipliedCost divides by MaxLevel, so zero must not get past loading.
    if (MaxLevel < 1) throw std::invalid_argument("MaxLevel: must be at least 1");
    if (!missingFormat.empty()) engine::Format(missingFormat, 0);  // a format that does not fit is a fault of the file
}

int UpgradeButton::CurrentLevel() const { return engine::SaturatedInt(UpgradeSetup->CurrentLevel(*upgradableAttributes)); }

int UpgradeButton::MultipliedCost() const {
    // Both casts matter: integer division would give 0 at every level below MaxLevel. Level 3 of
    // 10 gives 0.3; if the curve answers 2 there, a base cost of 50 becomes 100.
    const float rate = static_cast<float>(CurrentLevel()) / static_cast<float>(MaxLevel);
    const float multiplier = CostMultiplierByLevel->Variable.Evaluate(rate);
    return engine::SaturatedInt(multiplier * static_cast<float>(UpgradeSetup->Cost()));
}

void UpgradeButton::Start() {
    upgradableAttributes = ServiceLocator::GetService<UpgradableAttributes>();
    playerMoney = ServiceLocator::GetService<PlayerMoney>();
    eventBus = ServiceLocator::GetService<EventBus>();

    rx::EveryUpdate()
        .Filter([this](rx::Unit) { return button->Object()->ActiveInHierarchy(); })
        .Subscribe([this](rx::Unit) { Refresh(); })
        .AddTo(button->Object());

    // Money is taken before the upgrade is applied because the price depends on the level; the
    // other way round the player would be charged the next level's price.
    UiStreams::OnClickedAsObservable(*button)
        .Do([this](engine::UiButton*) { playerMoney->Remove(MultipliedCost()); })
        .Do([this](engine::UiButton*) { UpgradeSetup->Apply(*upgradableAttributes); })
        .DelayFrame(1)
        .Subscribe([this](engine::UiButton*) {
            eventBus->Raise(std::make_shared<UpgradeEvent>(UpgradeSetup->Property(), CurrentLevel()));
        })
        .AddTo(button->Object());
    HandleRefusedClick();
}

void UpgradeButton::HandleRefusedClick() {
    button->OnRefused()
        .Subscribe([this](rx::Unit) {
            if (shake) shake->Restart();
            // Set before Refresh, which compares the clock with it to choose between price and
            // missing amount.
            missingUntil = engine::Time::Now() + missingSeconds;
            Refresh();
        })
        .AddTo(button->Object());
}

void UpgradeButton::Refresh() {
    const int price = MultipliedCost();
    const int money = playerMoney->CurrentMoney();
    button->interactable = money >= price;
    CurrentLevelText->text = std::to_string(CurrentLevel());
    const bool missing = !button->interactable && !missingFormat.empty() && engine::Time::Now() < missingUntil;
    // A price of 120 with 75 in hand shows 45. Subtracting as double avoids integer overflow when
    // the two are far apart.
    Cost->text = missing ? engine::Format(missingFormat, engine::SaturatedInt(double(price) - money)) : engine::Format("<sprite=0>{0}", price);
}

}  // namespace GameAssets::Scripts
