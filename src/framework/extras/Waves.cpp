/*
 * Runs waves of timed spawns. WaveManager picks a setup, and Run subscribes to
 * Spawner::StartSpawning, whose timer creates objects one per tick, each at a random point around
 * a random SpawnTransform. Run forwards each object to the wave's spawned subject and fires
 * complete when the count reaches the total. The state of a run lives in shared pointers held by
 * its callbacks, so it outlasts the call that started it.
 */
#include "framework/extras/Waves.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "framework/extras/SequenceExtensions.h"
#include "rx/Rx.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(SpawnTransform)
HOLE_REGISTER_COMPONENT(Spawner)
HOLE_REGISTER_COMPONENT(WaveManager)

glm::vec3 SpawnTransform::RandomPosition() const {
    // The point in the unit circle is scaled by the radius and laid on the x-z plane, so the
    // height stays that of this object.
    const glm::vec2 point = engine::Random::InsideUnitCircle();
    return GetGameObject().Position() + glm::vec3(point.x * radius, 0.f, point.y * radius);
}

rx::Observable<engine::SceneObject*> Spawner::StartSpawning(const WaveSetup& waveSetup) {
    auto setup = waveSetup.WaveDifficultySetup.Shared();
    SequenceExtensions::Shuffle(setup->WaveTemplates());
    // The entries still to do and the count of the last one: this run's own.
    auto todo = std::make_shared<std::vector<WaveTemplateSetup>>(setup->WaveTemplates());
    auto counter = std::make_shared<int>(0);
    const int total = setup->TotalAmount();
    // Entries of 3 and 2 copies over 10 s give a period of 10 / 5 = 2 s.
    const float period = setup->Duration() / static_cast<float>(total);
    // The ticks get copies of all they need and do not capture this, so they never read the
    // spawner's own members.
    std::vector<engine::Ref<SpawnTransform>> areas(spawnTransforms.begin(), spawnTransforms.end());
    const std::string name = GetGameObject().Name();
    return rx::Interval(period)
        .Take(total)
        .Map([todo, counter, areas, name](long) -> engine::SceneObject* {
            // Entries are used up from the back, where removal is cheap. The number of ticks
            // equals the sum of the amounts, so an entry is still left at each tick.
            const WaveTemplateSetup& entry = todo->back();
            const auto& chosen = SequenceExtensions::GetRandom(entry.Templates.items);
            // Filtered anew at each tick, since a spawn transform can go away while the wave runs.
            auto living = areas;
            std::erase_if(living, [](const engine::Ref<SpawnTransform>& area) { return !area; });
            if (living.empty()) {
                engine::Log::Error("The spawner " + name + " has no spawn transform to create in");
                return nullptr;
            }
            const auto& area = SequenceExtensions::GetRandom(living);
            engine::SceneObject* created = chosen->Instantiate(area->RandomPosition(), glm::quat(1.f, 0.f, 0.f, 0.f));
            if (++*counter >= entry.Amount) {
                // The reference entry points into this vector, so it must not be used after the
                // pop.
                todo->pop_back();
                *counter = 0;
            }
            return created;
        })
        .Filter([](engine::SceneObject* created) { return created != nullptr; });
}

const WaveManager::WaveSetup& WaveManager::WaveAt(int index) const {
    // Static because a reference to it is returned; Run finds no spawner in it and takes its error
    // path.
    static const WaveSetup none;
    if (waves.items.empty()) return none;
    const int last = static_cast<int>(waves.items.size()) - 1;
    // With 3 waves, index 7 gives wave 2 and index -1 gives wave 0.
    return waves.items[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

Wave WaveManager::StartNextWave() {
    Wave wave = Run(NextWaveSetup());
    // The index stops at the last wave: with 3 waves it stays at 2. The inner max keeps the upper
    // bound at 0 when there are no waves, as clamp needs a range that is not reversed.
    currentWaveIndex.SetValue(std::clamp(CurrentWaveIndex() + 1, 0, std::max(0, static_cast<int>(waves.items.size()) - 1)));
    return wave;
}

Wave WaveManager::StartWave(int index) { return Run(WaveAt(index)); }

Wave WaveManager::Run(const WaveSetup& setup) {
    auto run = std::make_shared<Wave::Run>();
    if (!setup.Spawner || !setup.WaveDifficultySetup) {
        // A wave that cannot run creates nothing and never completes.
        engine::Log::Error("The wave manager " + GetGameObject().Name() + " has a wave without a spawner or a difficulty setup");
        return Wave(run, setup);
    }
    const int total = setup.WaveDifficultySetup->TotalAmount();
    auto created = std::make_shared<int>(0);
    // The wave's one spawning run, shared through the wave's subjects; it starts at once.
    setup.Spawner->StartSpawning(setup)
        .Subscribe([run, created, total](engine::SceneObject* object) {
            // Published before the count is tested, so listeners receive the last object before
            // the completion.
            run->spawned.OnNext(object);
            if (++*created == total) run->complete.OnNext(rx::Unit{});
        })
        .AddTo(GetGameObject());
    return Wave(run, setup);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
