#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// A level's own collect time: while the component lives, the phase manager's full time
/// is `seconds` plus what the collect-time upgrades add along their curve, in place of the
/// curve's own value. A level without it keeps the curve's time.
class LevelCollectTime : public engine::Component {
    HOLE_COMPONENT(LevelCollectTime)
public:
    /// Seconds of the collect phase at upgrade level 0; more than 0.
    float seconds = 30;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

}  // namespace GameAssets::Scripts
