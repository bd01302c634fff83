#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace testing_support {

/// A world with one empty scene and a hand-driven clock: a test makes objects, steps
/// frames and advances time, and reads what happened.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        world.Scenes().SetBuildList({"test", "other"});
        world.Scenes().LoadScene(0);
    }

    /// Runs `frames` frames of `dt` seconds.
    void StepFrames(int frames, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    /// Runs frames of `dt` until `seconds` more of frame clock have passed.
    void Advance(double seconds, float dt = 1.f / 60.f) {
        const double end = world.Scheduler().Time() + seconds - 1e-9;
        while (world.Scheduler().Time() < end) world.Step(dt);
    }
    double Now() { return world.Scheduler().Time(); }
    engine::SceneObject* Make(const std::string& name) { return engine::SceneObject::Create(name); }

    engine::World world;
};

}  // namespace testing_support
