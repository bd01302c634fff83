/*
 * Keeps a running sum for the current truck and converts it into the player's money when pouring
 * finishes. Poured items raise the sum, the label follows it, and PayOut applies the grade's
 * factor, starts the effects and publishes the payout. The sum is a reactive property, so clearing
 * it also rewrites the label. It must be cleared between trucks, or the next payout would include
 * it again.
 */
#include "game/pour/CollectedMoneyView.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "framework/ServiceLocator.h"
#include "framework/UiStreams.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/TruckFullnessSetup.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(CollectedMoneyView)

void CollectedMoneyView::Reflect(engine::FieldVisitor& fields) {
    fields("moneyText", moneyText)("moneyParticle", moneyParticle)("perfectParticle", perfectParticle);
    fields("soCloseParticle", soCloseParticle)("goOnParticle", goOnParticle)("poorlyParticle", poorlyParticle);
    fields("oopsParticle", oopsParticle)("moneyView", moneyView)("format", format);
    engine::Format(format, 0.f);  // a format that does not fit the sum is a fault of the file
}

void CollectedMoneyView::Start() {
    eventBus = ServiceLocator::GetService<EventBus>();
    playerMoney = ServiceLocator::GetService<PlayerMoney>();
    truckFullnessSetup = ServiceLocator::GetService<TruckFullnessStatus>()->Setup;
    // The services are fetched first because the handlers registered here use them.
    HandleCollectedMoney();
    UpdateMoneyText();
}

void CollectedMoneyView::HandleCollectedMoney() {
    // Items add their plain worth; the grade's factor is applied once, to the whole sum, in
    // PayOut.
    eventBus->AsObservable<ItemPouredEvent>()
        .Subscribe([this](const std::shared_ptr<const ItemPouredEvent>& e) {
            money.SetValue(money.Value() + static_cast<float>(e->MoneyWorth));
        })
        .AddTo(Object());

    eventBus->AsObservable<TruckUsedEvent>()
        .Delay(3)
        .Subscribe([this](const std::shared_ptr<const TruckUsedEvent>&) { moneyView->Show(); })
        .AddTo(Object());

    eventBus->AsObservable<TruckPouringFinishedEvent>()
        .Subscribe([this](const std::shared_ptr<const TruckPouringFinishedEvent>& e) { PayOut(e->FilledPercent); })
        .AddTo(Object());
}

void CollectedMoneyView::UpdateMoneyText() {
    money.AsObservable().Subscribe([this](float sum) { moneyText->text = engine::Format(format, sum); }).AddTo(Object());
}

void CollectedMoneyView::Play(const engine::Ref<engine::ParticleEffect>& effect) {
    // An effect that is not set is skipped, so each grade can go without one.
    if (effect) effect->Play();
}

const engine::Ref<engine::ParticleEffect>& CollectedMoneyView::EffectOf(TruckGrade grade) const {
    switch (grade) {
        case TruckGrade::Perfect: return perfectParticle;
        case TruckGrade::SoClose: return soCloseParticle;
        case TruckGrade::GoOn: return goOnParticle;
        case TruckGrade::Poorly: return poorlyParticle;
        case TruckGrade::Oops: break;
    }
    return oopsParticle;
}

void CollectedMoneyView::PayOut(float p) {
    engine::Log::Info(engine::Format("TruckPourFinished with percent : {0}", p));
    // With the default setup a fill of 75 is SoClose, so a sum of 12.5 times 1.2 pays 15.
    const TruckGrade grade = truckFullnessSetup->Grade(p);
    // The product is a single-precision one: 0.7 × 10 pays 7, where doubles would make it 6.99….
    const float product = truckFullnessSetup->Multiplier(grade) * money.Value();
    const int amount = grade == TruckGrade::Oops ? 0 : engine::SaturatedInt(double(product));
    // A burst truck leaves the player's money untouched, but its payout is still published below
    // with an amount of 0.
    if (grade != TruckGrade::Oops) playerMoney->Add(amount);
    // Every paying grade but the lowest celebrates the money first.
    if (grade == TruckGrade::Perfect || grade == TruckGrade::SoClose || grade == TruckGrade::GoOn) Play(moneyParticle);
    Play(EffectOf(grade));
    // Published after the money is added, so a listener that reads the player's money already sees
    // the new total.
    paid.OnNext(TruckPayout{grade, p, amount});
    rx::Timer(0.2)
        .Subscribe([this](long) {
            // A view that is already hidden will not report hiding, and its sum would be paid
            // again with the next truck: clear it now instead.
            if (!moneyView->IsVisible()) money.SetValue(0);
            moneyView->Hide();
        })
        .AddTo(Object());
    // The sum is cleared on hiding and not straight after the payout, so the label keeps the paid
    // amount until the view has gone.
    UiStreams::OnHiddenObservable(*moneyView).Subscribe([this](rx::Unit) { money.SetValue(0); }).AddTo(Object());
}

}  // namespace GameAssets::Scripts
