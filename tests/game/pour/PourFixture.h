#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/GameFixture.h"
#include "game/collect/CollectableItem.h"

namespace testing_support {

/// The game started up in level 1's main menu, with physics, on frames of 1/8 s (exact in
/// binary, so every stamp is exact). The timeline holds the bus records, the phase
/// changes and every throw ("Thrown": the collected count went down), each stamped with
/// the seconds since the last Restart.
class PourFixture : public GameFixture {
protected:
    static constexpr float dt = 0.125f;

    explicit PourFixture(float collectSeconds = 5) : GameFixture(3, collectSeconds) { world.AddSystem(&physics); }
    ~PourFixture() override { throws.Dispose(); }

    void Begin() {
        StartUp();
        StepFrames(5, dt);
        bus()->Subscribe([this](const TavixToolbox::Runtime::TavixToolboxAssembly::EventPtr& e) { Note(Describe(*e)); });
        phases()->ObservePhase().Skip(1).Subscribe([this](GameAssets::Scripts::Phase p) {
            Note("phase " + GameAssets::Scripts::ToString(p));
        });
        throws = GameAssets::Scripts::CollectableItem::CollectedItemCountOnScene().AsObservable().Skip(1).Subscribe(
            [this](int) { Note("Thrown"); });
        Restart();
    }
    /// Empties the timeline and counts time from now.
    void Restart() {
        origin = Now();
        timeline.clear();
    }
    void Note(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", Now() - origin);
        timeline.push_back(stamp + what);
    }
    /// Runs frames until `seconds` more have passed, calling AfterFrame after each.
    void Run(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            world.Step(dt);
            AfterFrame();
        }
    }
    virtual void AfterFrame() {}
    void Raise(TavixToolbox::Runtime::TavixToolboxAssembly::EventPtr e) { bus()->Raise(std::move(e)); }

    engine::PhysicsWorld physics;
    std::vector<std::string> timeline;
    double origin = 0;
    rx::Subscription throws;
};

}  // namespace testing_support
