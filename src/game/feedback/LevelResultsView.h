#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/pour/CollectedMoneyView.h"

namespace GameAssets::Scripts {

/// The end-of-level card's figures, gathered over the level: the items swallowed before
/// the pour phase, each truck's grade word in order, and the money the trucks paid. The
/// labels are kept up to date, so the card is right whenever it is shown. It must sit on
/// an object that is active from the level's start.
class LevelResultsView : public engine::Component {
    HOLE_COMPONENT(LevelResultsView)
public:
    engine::Ref<CollectedMoneyView> collectedMoneyView;
    engine::Ref<engine::TextLabel> itemsText;
    engine::Ref<engine::TextLabel> trucksText;
    engine::Ref<engine::TextLabel> moneyText;
    std::string itemsFormat = "{0} ITEMS SWALLOWED";
    std::string moneyFormat = "+<sprite=0>{0}";

    int ItemsSwallowed() const { return itemsSwallowed; }
    int MoneyEarned() const { return moneyEarned; }
    /// The grade words of the trucks paid so far, in order.
    const std::vector<std::string>& Trucks() const { return trucks; }

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void CountSwallowedItems();
    void CountPayouts();
    void UpdateTexts();

    int itemsSwallowed = 0;
    int moneyEarned = 0;
    std::vector<std::string> trucks;
};

}  // namespace GameAssets::Scripts
