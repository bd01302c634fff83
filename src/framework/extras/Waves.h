#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/extras/WaveDifficultySetup.h"
#include "rx/Observable.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace engine {
class SceneObject;
}

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

class Spawner;

/// A horizontal disc of `radius` around its object where waves place their objects.
class SpawnTransform : public engine::Component {
    HOLE_COMPONENT(SpawnTransform)
public:
    float radius = 1.f;

    /// A random point of the disc, at the object's height.
    glm::vec3 RandomPosition() const;
    void Reflect(engine::FieldVisitor& fields) override { fields("radius", radius); }
};

/// One wave of a manager: what it creates, and with which spawner.
class WaveSetup : public engine::Reflectable {
public:
    engine::AssetRef<TavixToolboxAssembly::WaveDifficultySetup> WaveDifficultySetup;
    engine::Ref<TavixToolboxAssembly::Spawner> Spawner;

    void Reflect(engine::FieldVisitor& fields) override { fields("WaveDifficultySetup", WaveDifficultySetup)("Spawner", Spawner); }
};

/// Creates the objects of waves in its spawn areas.
class Spawner : public engine::Component {
    HOLE_COMPONENT(Spawner)
public:
    engine::RefList<SpawnTransform> spawnTransforms;

    /// Shuffles the setup's entries (in the asset itself) and returns the wave's run: every
    /// Duration ÷ total seconds from the subscription on, one copy of a random template of the
    /// last entry still to do, at a random point of a random spawn area, with no rotation and no
    /// parent; an entry is done after its Amount copies; the run ends after the total-th. Draws
    /// of one creation: template, spawn area, point. Nothing happens until it is subscribed to,
    /// and it is meant to be subscribed to once. Spawn areas destroyed meanwhile are skipped;
    /// with none left a tick logs an error and creates nothing.
    rx::Observable<engine::SceneObject*> StartSpawning(const WaveSetup& waveSetup);

    void Reflect(engine::FieldVisitor& fields) override { fields("spawnTransforms", spawnTransforms); }
};

/// A running wave. ObserveSpawn delivers each object created after the subscription
/// (subscribing starts nothing); ObserveSpawnComplete delivers one empty value right after
/// the last object and nothing more, so a subscriber that comes later receives nothing.
class Wave {
public:
    struct Run {
        rx::Subject<engine::SceneObject*> spawned;
        rx::Subject<rx::Unit> complete;
    };
    Wave(std::shared_ptr<Run> run, TavixToolboxAssembly::WaveSetup setup) : run(std::move(run)), setup(std::move(setup)) {}

    rx::Observable<engine::SceneObject*> ObserveSpawn() const { return run->spawned.AsObservable(); }
    rx::Observable<rx::Unit> ObserveSpawnComplete() const { return run->complete.AsObservable(); }
    const TavixToolboxAssembly::WaveSetup& WaveSetup() const { return setup; }

private:
    std::shared_ptr<Run> run;
    TavixToolboxAssembly::WaveSetup setup;
};

/// An authored list of waves, started one at a time. Runs end with the manager's object.
class WaveManager : public engine::Component {
    HOLE_COMPONENT(WaveManager)
public:
    using WaveSetup = TavixToolboxAssembly::WaveSetup;

    engine::RecordList<WaveSetup> waves;

    rx::Observable<int> ObserveCurrentWaveIndex() const { return currentWaveIndex.AsObservable(); }
    int CurrentWaveIndex() const { return currentWaveIndex.Value(); }
    /// The wave at the current index / the one after it, clamped to the list (an empty
    /// setup when the list is empty: such a wave logs an error and creates nothing).
    const WaveSetup& CurrentWaveSetup() const { return WaveAt(CurrentWaveIndex()); }
    const WaveSetup& NextWaveSetup() const { return WaveAt(CurrentWaveIndex() + 1); }

    /// Starts NextWaveSetup and moves the index on (clamped to the last wave).
    Wave StartNextWave();
    /// Starts the wave at `index` (0 … count − 1); the index stays.
    Wave StartWave(int index);

    void Reflect(engine::FieldVisitor& fields) override { fields("waves", waves); }

private:
    const WaveSetup& WaveAt(int index) const;
    Wave Run(const WaveSetup& setup);
    rx::ReactiveProperty<int> currentWaveIndex{0};
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
