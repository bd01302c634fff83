#pragma once

#include <string>

#include "engine/effects/CoinShower.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace GameAssets::Scripts {

/// Tells a cleared field as the transition shows it: when the collect phase ends because
/// nothing was left to swallow (FieldClearedEvent), `titleText` reads `clearedTitle` in
/// place of its authored words, `bonusText` the bonus and the time saved (`bonusFormat`:
/// {0} the coins, {1} the seconds), and `coinDelay` seconds later, once the words have been
/// read, coins fly from `coinsFrom` into `coinShower` (one per `moneyPerCoin`). A phase
/// ended by its countdown leaves both texts as they are.
class FieldClearedView : public engine::Component {
    HOLE_COMPONENT(FieldClearedView)
public:
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> bonusText;
    std::string clearedTitle = "CLEAR!";
    std::string bonusFormat = "+{0}  {1:F1} s saved";
    engine::Ref<engine::CoinShower> coinShower;
    engine::Ref<engine::SceneObject> coinsFrom;
    int moneyPerCoin = 2;
    float coinDelay = 0.8f;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

}  // namespace GameAssets::Scripts
