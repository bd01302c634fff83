#pragma once

#include <memory>
#include <string>

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "framework/EventBus.h"
#include "game/flow/TruckFullnessSetup.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

class PlayerMoney;

/// One truck paid out: its grade, its fill and the money it added to the player's.
struct TruckPayout {
    TruckGrade grade = TruckGrade::Poorly;
    float filledPercent = 0;
    int paid = 0;
};

/// Turns poured items into the player's money: sums the money worth of the items
/// that land in the current truck and, when the truck reports its fill, grades it,
/// pays the sum times the grade's factor (a burst truck pays nothing), plays the
/// grade's effects and clears the sum once its view has hidden.
class CollectedMoneyView : public engine::Component {
    HOLE_COMPONENT(CollectedMoneyView)
public:
    engine::Ref<engine::TextLabel> moneyText;
    engine::Ref<engine::ParticleEffect> moneyParticle;
    engine::Ref<engine::ParticleEffect> perfectParticle;
    engine::Ref<engine::ParticleEffect> soCloseParticle;
    engine::Ref<engine::ParticleEffect> goOnParticle;
    engine::Ref<engine::ParticleEffect> poorlyParticle;
    engine::Ref<engine::ParticleEffect> oopsParticle;
    engine::Ref<engine::UiView> moneyView;
    /// How the current truck's sum is written, as engine::Format ("<sprite=0>{0:F0}" shows the
    /// coin and whole coins); checked when read.
    std::string format = "{0:F1}";

    /// One record per payout, right after the money was added and the effects started.
    rx::Observable<TruckPayout> OnPaid() const { return paid.AsObservable(); }

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void HandleCollectedMoney();
    void UpdateMoneyText();
    void PayOut(float filledPercent);
    static void Play(const engine::Ref<engine::ParticleEffect>& effect);
    const engine::Ref<engine::ParticleEffect>& EffectOf(TruckGrade grade) const;

    rx::ReactiveProperty<float> money{0.f};
    rx::Subject<TruckPayout> paid;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    std::shared_ptr<PlayerMoney> playerMoney;
    std::shared_ptr<TruckFullnessSetup> truckFullnessSetup;
};

}  // namespace GameAssets::Scripts
