#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/effects/Ease.h"

namespace engine {

/// Handle of a running tween (see TweenRunner). Copies share one tween; dropping the
/// handle does not stop it. An empty handle (default-made) is inactive.
class Tween {
public:
    Tween() = default;

    /// Stops the tween where it is; its completion actions never run.
    void Kill();
    /// Running: neither killed, completed, nor stopped by the end of its linked object.
    bool IsActive() const;

    /// Runs `action` once when the tween completes, after the value has been set
    /// exactly to its end; at once when it has already completed, never when it was killed.
    Tween& OnComplete(std::function<void()> action);
    /// Uses `ease` from the next step on.
    Tween& SetEase(Ease ease);
    /// Binds the tween to `object`: it stops, without completing, once the object is destroyed.
    Tween& SetLink(SceneObject* object);

private:
    friend class TweenRunner;
    struct State {
        /// Writes the value at an eased progress (0 start … 1 end, beyond for an overshoot).
        std::function<void(float)> apply;
        float duration = 0;
        Ease ease = Ease::OutQuad;
        double elapsed = 0;
        std::int64_t madeInFrame = 0;
        bool linked = false;
        Ref<SceneObject> link;
        bool killed = false;
        bool completed = false;
        std::vector<std::function<void()>> onComplete;

        /// Neither killed, completed, nor cut off by the end of its linked object.
        bool IsRunning() const;
    };
    explicit Tween(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

}  // namespace engine
