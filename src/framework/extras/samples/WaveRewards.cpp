/*
 * Plays waves as a chain driven by their completion events. Start launches the first wave and
 * hands it to Follow, which subscribes to its objects and its end; each end starts the next wave
 * and calls Follow again with the number raised by one, until that number reaches waveCount.
 */
#include "framework/extras/samples/WaveRewards.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "framework/extras/PlayerTreasure.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(WaveRewards)

void WaveRewards::Start() {
    if (!waveManager || waveManager->waves.items.empty() || waveCount < 1) return;
    // StartWave leaves the manager's index alone, so from index 0 the first StartNextWave plays
    // wave 1. Past the end of the list the last wave repeats: waveCount 3 with two authored waves
    // plays 0, 1, 1.
    Follow(waveManager->StartWave(0), 1);
}

void WaveRewards::Follow(const Wave& wave, int number) {
    auto treasure = ServiceLocator::GetService<PlayerTreasure>();
    // The wave's streams replay nothing, so both subscriptions are made right after it starts.
    wave.ObserveSpawn()
        .Subscribe([this, treasure, number](engine::SceneObject* created) {
            const glm::vec3 at = created->Position();
            engine::Log::Info(engine::Format("Wave {0} spawned {1} at ({2:F1}, {3:F1})", number, created->Name(), at.x, at.z));
            if (perObject) treasure->Add(perObject.Shared(), perObjectAmount);
        })
        .AddTo(GetGameObject());
    wave.ObserveSpawnComplete()
        .Subscribe([this, treasure, number](rx::Unit) {
            engine::Log::Info(engine::Format("Wave {0} complete", number));
            if (perWave) treasure->Add(perWave.Shared(), perWaveAmount);
            if (number < waveCount) Follow(waveManager->StartNextWave(), number + 1);
        })
        .AddTo(GetGameObject());
}

void WaveRewards::Reflect(engine::FieldVisitor& fields) {
    fields("waveManager", waveManager)("waveCount", waveCount)("perObject", perObject)("perObjectAmount", perObjectAmount);
    fields("perWave", perWave)("perWaveAmount", perWaveAmount);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
