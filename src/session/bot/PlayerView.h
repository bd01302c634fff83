#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace session {

/// What a player can see of the running game, and nothing more: where the loose items
/// lie and how big they are, where the hole is and how wide its opening, the walls, the
/// menus' buttons and prices, the trucks and what is left to throw. The bot decides from
/// this alone and acts through the same inputs as a player.
class PlayerView {
public:
    struct Item {
        glm::vec2 position;  ///< on the ground (x, z)
        float radius = 0;
        int worth = 0;  ///< money and experience together
        bool obstacle = false;  ///< never swallowed: the hole goes round it
    };
    struct Upgrade {
        std::string button;  ///< the button's object name, for a click
        int price = 0;
        int level = 0;
        int maxLevel = 0;
        bool affordable = false;
    };
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};  ///< where the hole's centre can go
    };

    explicit PlayerView(engine::World& world) : world(world) {}

    /// The hole's centre on the ground; none outside a level.
    std::optional<glm::vec2> HolePosition() const;
    /// Radius of the opening in the ground, world units.
    float OpeningRadius() const;
    Bounds HoleBounds() const;
    /// Items lying in the level, not yet swallowed.
    std::vector<Item> LooseItems() const;

    /// The upgrades the main menu offers, in the menu's order.
    std::vector<Upgrade> Upgrades() const;
    /// Whether the button on the object named `name` is on screen and can be pressed.
    bool ButtonShown(const std::string& name) const;

    /// Items waiting to be thrown.
    int ItemsLeftToThrow() const;
    /// Seconds between two throws of one hold.
    float ThrowInterval() const;
    /// Items a truck takes before the next one bursts it.
    int TruckCapacity() const;

private:
    engine::World& world;
};

}  // namespace session
