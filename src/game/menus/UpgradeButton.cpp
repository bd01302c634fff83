/*
 * Drives one shop button from the level in UpgradableAttributes and the balance in PlayerMoney.
 * Refresh polls both every frame while the button is active, so the texts and the interactable
 * state need no change notice. A click runs payment, upgrade and event in that order, on services
 * that Start has to fetch first.
 */
#include "game/menus/UpgradeButton.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Saturate.h"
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
    if (MaxLevel < 1) throw std::invalid_argument("MaxLevel: must be at least 1");
}

int UpgradeButton::CurrentLevel() const { return engine::SaturatedInt(UpgradeSetup->CurrentLevel(*upgradableAttributes)); }

int UpgradeButton::MultipliedCost() const {
    // Both operands are cast so that the division keeps its fraction: level 3 of 10 samples the
    // curve at 0.3, not at 0. Reflect rejects a MaxLevel below 1, which keeps a zero in the data
    // out of this divisor.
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

    // Payment must come before Apply: MultipliedCost depends on the current level and would charge
    // the next level's price afterwards.
    UiStreams::OnClickedAsObservable(*button)
        .Do([this](engine::UiButton*) { playerMoney->Remove(MultipliedCost()); })
        .Do([this](engine::UiButton*) { UpgradeSetup->Apply(*upgradableAttributes); })
        .DelayFrame(1)
        .Subscribe([this](engine::UiButton*) {
            eventBus->Raise(std::make_shared<UpgradeEvent>(UpgradeSetup->Property(), CurrentLevel()));
        })
        .AddTo(button->Object());
}

void UpgradeButton::Refresh() {
    const int price = MultipliedCost();
    button->interactable = playerMoney->CurrentMoney() >= price;
    CurrentLevelText->text = std::to_string(CurrentLevel());
    Cost->text = engine::Format("<sprite=0>{0}", price);
}

}  // namespace GameAssets::Scripts
