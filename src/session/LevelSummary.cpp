#include "session/LevelSummary.h"

#include <cmath>

#include "engine/core/Format.h"
#include "framework/EventBus.h"
#include "framework/GameEvents.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/TruckFullnessSetup.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

void LevelSummary::Attach() {
    auto bus = ServiceLocator::GetService<EventBus>();
    subscriptions.Add(bus->AsObservable<ItemSwallowedEvent>().Subscribe([this](auto) {
        ++swallowed;
        played = true;
    }));
    subscriptions.Add(bus->AsObservable<TruckPouringFinishedEvent>().Subscribe(
        [this](const std::shared_ptr<const TruckPouringFinishedEvent>& e) {
            const auto& grades = *ServiceLocator::GetService<TruckFullnessStatus>()->Setup;
            trucks.push_back(engine::Format("{0:F0}% {1}", e->FilledPercent, ToString(grades.Grade(e->FilledPercent))));
        }));
    subscriptions.Add(ServiceLocator::GetService<PlayerMoney>()->ObserveMoney().Subscribe([this](int amount) { money = amount; }));
    subscriptions.Add(bus->AsObservable<AfterGameStateChanged>().Subscribe([this](const std::shared_ptr<const AfterGameStateChanged>& e) {
        if (e->NewState == GameState::InGame) played = true;
        if (e->NewState == GameState::LoadingLevel && played) Write();
    }));
}

void LevelSummary::Write() {
    out << "level " << level << ": " << swallowed << " items swallowed, " << trucks.size() << " trucks";
    for (std::size_t i = 0; i < trucks.size(); ++i) out << (i == 0 ? " (" : ", ") << trucks[i] << (i + 1 == trucks.size() ? ")" : "");
    out << ", money earned " << (money - moneyAtStart) << " (total " << money << ")\n" << std::flush;
    level = ServiceLocator::GetService<SceneBasedGameLevels>()->CurrentSceneIndex();
    swallowed = 0;
    trucks.clear();
    moneyAtStart = money;
    played = false;
}

}  // namespace session
