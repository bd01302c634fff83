/*
 * Turns bus events and value changes of the game into cues for one sink. Each Observe method
 * subscribes to one kind of source and reports through Tell; a service missing at construction is
 * passed over. The phase handler keeps inCollect, inPour and lastTimeRemaining, which the
 * countdown and throw handlers read. All subscriptions gather in one holder, which the destructor
 * disposes.
 */
#include "sound/GameSoundCues.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/HoleLevel.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/PlayerMoney.h"

namespace sound {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

namespace {

// The countdown ticks from this many seconds left.
constexpr int tickFromSecond = 5;
// Radius of an item without a sphere: a middling pop.
constexpr float unknownRadius = 0.3f;

// Takes the largest axis of the object's own scale; a parent's scale is not counted. A sphere of
// radius 0.2 under scale (1, 1.5, 1) gives 0.3.
float RadiusOf(const CollectableItem& item) {
    const engine::SceneObject& object = *item.Object();
    const glm::vec3 scale = object.LocalScale();
    const float factor = std::max({scale.x, scale.y, scale.z});
    if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) return sphere->radius * factor;
    return unknownRadius * factor;
}

}  // namespace

int GameSoundCues::PopVariantFor(float radius) {
    // Upper radius of each pitch, highest pitch first.
    static constexpr float bounds[popPitches - 1] = {0.22f, 0.29f, 0.36f, 0.45f};
    // Stops at the first bound not exceeded, so a radius equal to a bound keeps the higher pitch.
    // 0.3 passes 0.22 and 0.29 and stops at 0.36, giving variant 2; above 0.45 the loop ends at 4.
    int variant = 0;
    while (variant < popPitches - 1 && radius > bounds[variant]) ++variant;
    return variant;
}

GameSoundCues::GameSoundCues(engine::World& world, Sink sink) : sink(std::move(sink)) {
    ObserveBus();
    ObservePhases();
    ObserveMoney();
    ObserveThrows();
    auto& scenes = world.Scenes();
    // Scenes already loaded are walked here; later ones come through SceneLoaded.
    for (int i = 0; i < scenes.SceneCount(); ++i) ObserveScene(*scenes.GetSceneAt(i));
    subscriptions.Add(scenes.SceneLoaded().Subscribe([this](engine::Scene* scene) { ObserveScene(*scene); }));
}

GameSoundCues::~GameSoundCues() { subscriptions.Dispose(); }

void GameSoundCues::ObserveBus() {
    if (!ServiceLocator::HasService<EventBus>()) return;
    auto bus = ServiceLocator::GetService<EventBus>();
    subscriptions.Add(bus->AsObservable<ItemSwallowedEvent>().Subscribe([this](const std::shared_ptr<const ItemSwallowedEvent>& e) {
        // An event without an item still pops, with the middling radius 0.3.
        Tell(Cue::Pop, e->SwallowedItem ? PopVariantFor(RadiusOf(*e->SwallowedItem)) : PopVariantFor(unknownRadius));
    }));
    subscriptions.Add(bus->AsObservable<ItemPouredEvent>().Subscribe([this](const auto&) { Tell(Cue::Thud); }));
    subscriptions.Add(bus->AsObservable<TruckUsedEvent>()
                          .Filter([](const std::shared_ptr<const TruckUsedEvent>& e) { return e->Exploded; })
                          .Subscribe([this](const auto&) { Tell(Cue::Burst); }));
    if (ServiceLocator::HasService<Game>())
        subscriptions.Add(ServiceLocator::GetService<Game>()
                              ->ObserveState()
                              .Skip(1)
                              .Filter([](GameState state) { return state == GameState::Success; })
                              .Subscribe([this](GameState) { Tell(Cue::LevelComplete); }));
}

void GameSoundCues::ObservePhases() {
    if (!ServiceLocator::HasService<GamePhaseManager>()) return;
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    subscriptions.Add(phases->ObservePhase().Subscribe([this](Phase phase) {
        // Must run before inCollect is updated, as it asks which phase was left: the horn sounds
        // only when CollectEnded follows Collect directly.
        if (phase == Phase::CollectEnded && inCollect) Tell(Cue::TimesUp);
        inCollect = phase == Phase::Collect;
        inPour = phase == Phase::Pour;
        // Infinity makes the first time of a new phase count as a drop, so a countdown starting at
        // five seconds or less ticks at once.
        lastTimeRemaining = std::numeric_limits<float>::infinity();
    }));
    subscriptions.Add(phases->TimeRemaining().AsObservable().Subscribe([this](float remaining) {
        // A tick as the countdown reaches each whole second from five down to one: the
        // whole seconds still to go (rounded up) have just dropped to that second.
        const auto wholeSeconds = [](float seconds) { return std::ceil(seconds - 1e-3f); };
        const float reached = wholeSeconds(remaining);
        // From 5.02 to 4.99 the whole seconds fall from 6 to 5 and a tick sounds; from 4.99 to 4.5
        // both are 5 and nothing does. The small subtraction lets 5.0005 count as 5 already. A
        // long frame that skips several seconds gives one tick.
        const bool dropped = reached < wholeSeconds(lastTimeRemaining);
        lastTimeRemaining = remaining;
        if (inCollect && dropped && reached >= 1 && reached <= tickFromSecond) Tell(Cue::Tick);
    }));
}

void GameSoundCues::ObserveMoney() {
    if (!ServiceLocator::HasService<PlayerMoney>()) return;
    auto money = ServiceLocator::GetService<PlayerMoney>();
    // Seeded with the current amount, so being told that same amount again makes no sound.
    auto last = std::make_shared<int>(money->CurrentMoney());
    subscriptions.Add(money->ObserveMoney().Subscribe([this, last](int amount) {
        if (amount > *last) Tell(Cue::Coins);
        if (amount < *last) Tell(Cue::Purchase);
        *last = amount;
    }));
}

void GameSoundCues::ObserveThrows() {
    auto last = std::make_shared<int>(CollectableItem::CollectedItemCountOnScene().Value());
    subscriptions.Add(CollectableItem::CollectedItemCountOnScene().AsObservable().Subscribe([this, last](int count) {
        // The thrower lowers the count by one per item it throws.
        if (inPour && count < *last) Tell(Cue::Whoosh);
        *last = count;
    }));
}

void GameSoundCues::ObserveScene(engine::Scene& scene) {
    // Each ends with its object, or with these cues, whichever goes first.
    const auto keep = [this](const rx::Subscription& subscription, engine::SceneObject& object) {
        subscription.AddTo(object);
        subscriptions.Add(subscription);
    };
    for (const auto& object : scene.Objects()) {
        if (auto* button = object->GetComponent<engine::UiButton>())
            keep(button->OnClick().Subscribe([this](rx::Unit) { Tell(Cue::Click); }), *object);
        if (auto* hole = object->GetComponent<HoleLevel>()) {
            auto last = std::make_shared<int>(hole->currentLevel.Value());
            // A fall in level, such as a reset, only lowers the remembered value, so the next
            // climb chimes again.
            keep(hole->currentLevel.AsObservable().Subscribe([this, last](int level) {
                if (level > *last) Tell(Cue::LevelUp);
                *last = level;
            }),
                 *object);
        }
    }
}

}  // namespace sound
