#include "session/bot/Steering.h"

#include <limits>

namespace session {

namespace {

bool Inside(glm::vec2 p, const Field& field) {
    return p.x >= field.min.x && p.x <= field.max.x && p.y >= field.min.y && p.y <= field.max.y;
}

// Distance along the segment at which it comes nearest to `centre`, and how near.
std::pair<float, float> Nearest(glm::vec2 from, glm::vec2 to, glm::vec2 centre) {
    const glm::vec2 d = to - from;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 0 ? glm::clamp(glm::dot(centre - from, d) / length2, 0.f, 1.f) : 0.f;
    return {t, glm::distance(from + t * d, centre)};
}

}  // namespace

glm::vec2 NextWaypoint(glm::vec2 from, glm::vec2 to, const std::vector<Blocker>& blockers, const Field& field) {
    // The first blocker the straight line runs into.
    const Blocker* first = nullptr;
    float firstT = std::numeric_limits<float>::max();
    for (const auto& blocker : blockers) {
        if (glm::distance(to, blocker.centre) < blocker.clearance * 0.5f) continue;  // the target lies under it
        const auto [t, distance] = Nearest(from, to, blocker.centre);
        if (distance < blocker.clearance && t < firstT) {
            firstT = t;
            first = &blocker;
        }
    }
    if (!first) return to;
    // Beside the blocker, square to the line, a little beyond its clearance.
    const glm::vec2 along = glm::normalize(to - from);
    const glm::vec2 side(-along.y, along.x);
    const float reach = first->clearance * 1.25f;
    const glm::vec2 left = first->centre + side * reach, right = first->centre - side * reach;
    const bool leftInside = Inside(left, field), rightInside = Inside(right, field);
    if (leftInside != rightInside) return leftInside ? left : right;
    // Both (or neither) inside: the side the line already passes, the smaller turn.
    const float offset = glm::dot(from + along * glm::dot(first->centre - from, along) - first->centre, side);
    const glm::vec2 chosen = offset >= 0 ? left : right;
    return glm::clamp(chosen, field.min, field.max);
}

void ProgressWatch::Observe(double now, glm::vec2 position, int loose) {
    const bool swallowed = loose < lastLoose;
    lastLoose = loose;
    if (!since || swallowed) Restart(now, position);
    if (glm::distance(position, anchor) > radius) {
        // Moving on: a new circle, but the time since the last swallow runs on.
        since = now;
        anchor = position;
    }
    stalled = now - *since >= window || now - *swallowedAt >= 2 * window;
}

void ProgressWatch::Restart(double now, glm::vec2 position) {
    since = swallowedAt = now;
    anchor = position;
    stalled = false;
}

}  // namespace session
