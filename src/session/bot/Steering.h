#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace session {

/// Something on the ground the hole cannot pass through: an obstacle's centre and how
/// close the hole's centre may come to it (its radius plus the opening's).
struct Blocker {
    glm::vec2 centre{0.f};
    float clearance = 0;
};

/// Where the hole's centre can go, inside the walls.
struct Field {
    glm::vec2 min{0.f}, max{0.f};
};

/// The next point to head for on the way from `from` to `to`: `to` itself when the straight
/// line is clear, else a point beside the first blocker on the line, on the side that keeps
/// inside the field and needs the smaller turn, so that the hole goes round it rather than
/// pressing against it. Pure geometry: the bot's planner, kept apart to be tested alone.
glm::vec2 NextWaypoint(glm::vec2 from, glm::vec2 to, const std::vector<Blocker>& blockers, const Field& field);

/// Tells when the hole has stopped getting anywhere: nothing swallowed and the hole within a
/// small circle for a whole window of time, or nothing swallowed for two windows wherever it
/// went (chasing what rolls ahead of it). Fed once per decision.
class ProgressWatch {
public:
    /// `window` seconds without a swallow and within `radius` of where the window began.
    ProgressWatch(double window, float radius) : window(window), radius(radius) {}

    /// The hole at `position` at time `now`, with `loose` swallowable items left on the field.
    void Observe(double now, glm::vec2 position, int loose);
    /// Whether the last window went by without progress.
    bool Stalled() const { return stalled; }
    /// Starts a new window, e.g. once the bot has chosen to go elsewhere.
    void Restart(double now, glm::vec2 position);

private:
    double window;
    float radius;
    std::optional<double> since;
    std::optional<double> swallowedAt;
    glm::vec2 anchor{0.f};
    int lastLoose = -1;
    bool stalled = false;
};

}  // namespace session
