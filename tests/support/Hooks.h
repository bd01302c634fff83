#pragma once

#include <functional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameSystem.h"

namespace testing_support {

/// A component whose callbacks run what the test sets (nothing when unset).
struct HookComponent : engine::Component {
    HOLE_COMPONENT(HookComponent)
    std::function<void()> start, update, lateUpdate;
    void Start() override { Run(start); }
    void Update() override { Run(update); }
    void LateUpdate() override { Run(lateUpdate); }

private:
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }
};

/// A system whose input and fixed steps run what the test sets.
struct HookSystem : engine::FrameSystem {
    std::function<void()> input, fixedStep;
    void Input() override {
        if (input) input();
    }
    void FixedStep(float) override {
        if (fixedStep) fixedStep();
    }
};

}  // namespace testing_support
