#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/effects/Tween.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

/// Runs the tweens on the frame clock, in the update step (step 5, as a system).
/// A tween made in frame N first moves in frame N+1: each update adds the frame's
/// length to its elapsed time and writes the value at the eased fraction of its
/// duration; in the first update at which the elapsed time reaches the duration (a
/// duration ≤ 0 reaches it in its first update) it writes exactly its end value,
/// completes, and runs its completion actions. Tweens step in the order they were made.
class TweenRunner : public FrameSystem, public CurrentInstance<TweenRunner> {
public:
    TweenRunner();
    ~TweenRunner() override;

    /// A tween of `duration` seconds that calls `apply` with the eased progress (0 at
    /// the start, exactly 1 at the end); the factories in Tweens.h build on this.
    Tween Add(std::function<void(float easedProgress)> apply, float duration);

    void Update(float dt) override;

private:
    std::vector<std::shared_ptr<Tween::State>> tweens;
};

}  // namespace engine
