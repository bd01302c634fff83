#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Coins that fly from a point of the world into this UI element (the money counter):
/// each Launch sends a few coins, one after another, that the window draws along a short
/// arc from where the point is on screen to the element's centre. A coin is forgotten
/// once it has arrived.
class CoinShower : public Component {
    HOLE_COMPONENT(CoinShower)
public:
    /// Seconds one coin takes to arrive.
    float flightSeconds = 0.7f;
    /// Seconds between two coins of one launch.
    float stagger = 0.07f;
    /// Most coins one launch sends.
    int maxCoins = 10;

    struct Coin {
        glm::vec3 from{0.f};
        /// Frame time at which it leaves.
        double start = 0;
        /// −1 … 1: how far to the side its arc bends.
        float bend = 0;
    };

    /// Sends `coins` coins (at most maxCoins, none for 0 or fewer) from `worldFrom`, the first one now.
    void Launch(const glm::vec3& worldFrom, int coins);
    /// The coins in the air or waiting to leave.
    const std::vector<Coin>& Coins() const { return coins; }
    /// How far `coin` is at frame time `now`: below 0 before it leaves, 1 on arrival.
    float Progress(const Coin& coin, double now) const;
    /// Seconds after a launch at which its last coin arrives.
    float LaunchSeconds(int coins) const;

    void Update() override;
    void Reflect(FieldVisitor& fields) override { fields("flightSeconds", flightSeconds)("stagger", stagger)("maxCoins", maxCoins); }

private:
    std::vector<Coin> coins;
};

}  // namespace engine
