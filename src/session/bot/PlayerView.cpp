/*
 * Answers the bot's questions about the running game by walking the loaded components anew on each
 * call; nothing is remembered between calls, so an answer holds only for the moment it is asked.
 * Each query starts from an empty or zero result, which is what the caller gets when no matching
 * component is loaded. Where several match, the queries differ: positions, walls and intervals
 * keep the last one visited, radii and capacities the largest, and items are gathered or counted
 * together.
 */
#include "session/bot/PlayerView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiView.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/HoleBounds.h"
#include "game/collect/HoleManager.h"
#include "game/collect/HoleMovement.h"
#include "game/collect/ThrowableItems.h"
#include "game/menus/UpgradeButton.h"
#include "game/pour/Thrower.h"
#include "game/pour/Truck.h"
#include "session/LoadedComponents.h"

namespace session {

using namespace GameAssets::Scripts;

std::optional<glm::vec2> PlayerView::HolePosition() const {
    std::optional<glm::vec2> position;
    ForEachLoaded<HoleMovement>(world, true, [&](engine::SceneObject& object, HoleMovement&) {
        const glm::vec3 p = object.Position();
        // The ground is the x-z plane, so world z becomes the vector's y; LooseItems maps its
        // positions the same way, which makes the two comparable.
        position = glm::vec2(p.x, p.z);
    });
    return position;
}

float PlayerView::OpeningRadius() const {
    // The rim is the ring of ground vertices the hole keeps around itself.
    float radius = 0;
    ForEachLoaded<HoleManager>(world, true, [&](engine::SceneObject&, HoleManager& hole) {
        // Height is dropped before measuring: an offset of (3, 0.2, 4) with a hole size of 1.5
        // gives 5 * 1.5 = 7.5.
        for (const glm::vec3& offset : hole.offSet) radius = std::max(radius, glm::length(glm::vec2(offset.x, offset.z)) * hole.holeSize);
    });
    return radius;
}

PlayerView::Bounds PlayerView::HoleBounds() const {
    Bounds bounds;
    // The qualified name is needed because a plain HoleBounds in here means this method, not the
    // component.
    ForEachLoaded<GameAssets::Scripts::HoleBounds>(world, true, [&](engine::SceneObject&, GameAssets::Scripts::HoleBounds& walls) {
        bounds = {{walls.minX, walls.minZ}, {walls.maxX, walls.maxZ}};
    });
    return bounds;
}

std::vector<PlayerView::Item> PlayerView::LooseItems() const {
    std::vector<Item> items;
    ForEachLoaded<CollectableItem>(world, true, [&](engine::SceneObject& object, CollectableItem& item) {
        if (item.Collected()) return;
        const glm::vec3 p = object.Position();
        if (p.y < -0.5f) return;  // already falling through
        const glm::vec3 scale = object.LocalScale();
        // The largest axis stands for the whole scale, so a stretched item counts as wide as its
        // longest stretch.
        const float size = std::max({scale.x, scale.y, scale.z});
        // How wide an opening it needs: a ball its radius, a box half the diagonal of its narrowest face.
        float radius = 0.5f;
        if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) radius = sphere->radius;
        else if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
            glm::vec3 edges = box->size;
            // Sorts a copy, leaving the collider alone: a box of 2 x 0.6 x 0.8 becomes 0.6, 0.8, 2
            // and its radius 0.5 * 1.0 = 0.5.
            std::sort(&edges.x, &edges.x + 3);
            radius = 0.5f * std::hypot(edges.x, edges.y);
        }
        items.push_back({{p.x, p.z}, radius * size, item.MoneyWorth() + item.ExpWorth(), item.IsObstacle()});
    });
    return items;
}

std::vector<PlayerView::Upgrade> PlayerView::Upgrades() const {
    std::vector<Upgrade> upgrades;
    ForEachLoaded<UpgradeButton>(world, true, [&](engine::SceneObject& object, UpgradeButton& upgrade) {
        if (!upgrade.button || !engine::UiView::ShownInHierarchy(object)) return;
        // The name is that of the button's object, the one ButtonShown compares with;
        // affordability is read from the button's state, not worked out from the price.
        upgrades.push_back({upgrade.button->Object()->Name(), upgrade.MultipliedCost(), upgrade.CurrentLevel(), upgrade.MaxLevel,
                            upgrade.button->interactable});
    });
    return upgrades;
}

bool PlayerView::ButtonShown(const std::string& name) const {
    bool shown = false;
    ForEachLoaded<engine::UiButton>(world, true, [&](engine::SceneObject& object, engine::UiButton& button) {
        if (object.Name() == name && button.interactable && engine::UiView::ShownInHierarchy(object)) shown = true;
    });
    return shown;
}

int PlayerView::ItemsLeftToThrow() const {
    int left = 0;
    ForEachLoaded<ThrowableItems>(world, true, [&](engine::SceneObject& object, ThrowableItems&) { left += static_cast<int>(object.Children().size()); });
    return left;
}

float PlayerView::ThrowInterval() const {
    float interval = 0;
    ForEachLoaded<Thrower>(world, true, [&](engine::SceneObject&, Thrower& thrower) { interval = thrower.Interval; });
    return interval;
}

int PlayerView::TruckCapacity() const {
    int capacity = 0;
    ForEachLoaded<Truck>(world, true, [&](engine::SceneObject&, Truck& truck) { capacity = std::max(capacity, truck.truckExplosionCapacity); });
    return capacity;
}

}  // namespace session
