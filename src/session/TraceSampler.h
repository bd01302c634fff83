#pragma once

#include <map>
#include <string>

#include "engine/scene/FrameSystem.h"
#include "session/Trace.h"

namespace engine {
class World;
}

namespace session {

/// The trace records that look at the scenes rather than at the bus, once a frame after
/// the late update (the camera placed): "label", the text of every label when it first
/// shows and whenever it changes (timer, progress, money, prices, level title); and
/// "state" every N frames: the hole's position, size and pull radius, the camera's
/// position and the items left on the ground.
class TraceSampler : public engine::FrameSystem {
public:
    /// `labels`: trace the labels; `stateEvery`: frames between state records (0: none).
    TraceSampler(engine::World& world, Trace& trace, bool labels, int stateEvery)
        : world(world), trace(trace), labels(labels), stateEvery(stateEvery) {}

    void LateUpdate(float dt) override;

private:
    void SampleLabels();
    void SampleState();

    engine::World& world;
    Trace& trace;
    bool labels;
    int stateEvery;
    /// The last text traced per label path.
    std::map<std::string, std::string> texts;
};

}  // namespace session
