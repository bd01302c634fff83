#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Lays out a grid of copies of one item template around its position when it starts,
/// column by column, under a new object "Spawned <template name>s".
class FruitSpawner : public engine::Component {
    HOLE_COMPONENT(FruitSpawner)
public:
    /// Most copies along one side that a file may ask for.
    static constexpr int MaxPerSide = 50;
    /// Copies along x and z, at most MaxPerSide each; 0 or less makes none (the group still is made).
    int spawnOnX = 1;
    int spawnOnZ = 1;
    float xOffset = 1;
    float zOffset = 1;
    /// A template whose root carries a CollectableItem.
    engine::AssetRef<engine::Template> collectableItemTemplate;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

/// Puts its object's rigid body to sleep when created, so placed items rest until disturbed.
class SleepBody : public engine::Component {
    HOLE_COMPONENT(SleepBody)
public:
    void Awake() override;
};

}  // namespace GameAssets::Scripts
