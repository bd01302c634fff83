#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/extras/ResourceSetup.h"
#include "framework/extras/Waves.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Plays a manager's waves one after another and pays for them into the registry's
/// PlayerTreasure: from its first frame it starts the first wave, and each time a wave has
/// created its last object the next one, `waveCount` waves in all. Every object created pays
/// `perObjectAmount` of `perObject`; every finished wave `perWaveAmount` of `perWave`. Each
/// object and each wave's end is logged.
class WaveRewards : public engine::Component {
    HOLE_COMPONENT(WaveRewards)
public:
    engine::Ref<WaveManager> waveManager;
    int waveCount = 3;
    IdRef perObject;
    int perObjectAmount = 1;
    IdRef perWave;
    int perWaveAmount = 1;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Follow(const Wave& wave, int number);
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
