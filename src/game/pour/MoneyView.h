#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace GameAssets::Scripts {

class PlayerMoney;

/// A label that shows the player's money ("{0}") and follows every change.
class MoneyView : public engine::Component {
    HOLE_COMPONENT(MoneyView)
public:
    engine::Ref<engine::TextLabel> moneyText;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("moneyText", moneyText); }

private:
    void UpdateMoneyText();
    std::shared_ptr<PlayerMoney> playerMoney;
};

/// A debugging aid that gives the player money.
class MoneyDebug : public engine::Component {
    HOLE_COMPONENT(MoneyDebug)
public:
    void GiveMoney(int amount);
};

}  // namespace GameAssets::Scripts
