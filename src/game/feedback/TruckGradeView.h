#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/effects/CoinShower.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/pour/CollectedMoneyView.h"

namespace GameAssets::Scripts {

/// Tells the player how each truck did: at every payout the grade's word (authored in
/// the truck grade settings) rises at the truck in the grade's colour, and the money paid
/// flies from the truck into the money counter as coins.
class TruckGradeView : public engine::Component {
    HOLE_COMPONENT(TruckGradeView)
public:
    engine::Ref<CollectedMoneyView> collectedMoneyView;
    /// Floating-text template of the word.
    engine::AssetRef<engine::Template> gradeText;
    /// Where the word appears and the coins leave from: the truck being graded.
    engine::Ref<engine::SceneObject> gradeAnchor;
    /// The money counter's coins; none flies without it.
    engine::Ref<engine::CoinShower> coinShower;
    /// Money one flying coin stands for (at least one coin flies for any payment).
    int moneyPerCoin = 3;
    glm::vec3 perfectColor{1.f, 0.85f, 0.2f};
    glm::vec3 soCloseColor{0.45f, 1.f, 0.5f};
    glm::vec3 goOnColor{0.5f, 0.8f, 1.f};
    glm::vec3 poorlyColor{0.85f, 0.85f, 0.85f};
    glm::vec3 oopsColor{1.f, 0.35f, 0.3f};

    /// Coins that fly for `paid` money.
    int CoinsFor(int paid) const;
    const glm::vec3& ColorOf(TruckGrade grade) const;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Show(const TruckPayout& payout);

    std::shared_ptr<TruckFullnessSetup> setup;
};

}  // namespace GameAssets::Scripts
