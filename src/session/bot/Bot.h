#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "rx/Subscription.h"
#include "session/InputScript.h"
#include "session/bot/BotSettings.h"
#include "session/bot/PlayerView.h"
#include "session/bot/Steering.h"

namespace session {

/// A player made of code. Each frame's input step it looks at the game through a
/// PlayerView and answers with the commands a player's hands would give (clicks,
/// joystick, finger), which the session applies and traces like a script's. It never
/// changes the game's state itself. Its wobbles and misjudgements come from its own
/// generator, seeded by --seed, so the game's random numbers are untouched: the seed also
/// sets how this run's player differs from the skill's mean (a little quicker or slower,
/// steadier or shakier) and when each level's first move comes. In the collect phase it
/// heads round obstacles rather than into them, and when it has swallowed nothing and
/// hardly moved for a while it gives up where it was going and makes for another part of
/// the field.
class Bot {
public:
    Bot(engine::World& world, BotPolicy policy, BotSkill skill, std::uint64_t seed);
    ~Bot();

    /// Follows the bus; call once the services exist.
    void Attach();
    /// The commands to apply at frame-clock time `now`.
    std::vector<ScriptCommand> Decide(double now);

private:
    void DecideInMenu(double now, std::vector<ScriptCommand>& out);
    void DecideCollect(double now, std::vector<ScriptCommand>& out);
    void DecidePour(double now, std::vector<ScriptCommand>& out);
    /// The upgrade button the policy buys next, if any is affordable.
    std::optional<std::string> UpgradeToBuy() const;
    /// Where the hole should head: the best reachable item it can swallow now.
    std::optional<glm::vec2> PickTarget(glm::vec2 hole);
    int ThrowsForNextTruck() const;
    /// Somewhere else to go once stalled near `hole`: the richest of a few random points
    /// away from it.
    glm::vec2 EscapePoint(glm::vec2 hole, const std::vector<PlayerView::Item>& items);

    double Reaction();
    double Uniform();
    double Gaussian();

    PlayerView view;
    engine::World& world;
    BotPolicy policy;
    BotSkill skill;
    std::uint64_t state;
    rx::Subscription subscriptions = rx::Subscription::Create();

    // Menus: when the bot next acts on what it sees.
    std::optional<double> menuActAt;
    // Collect.
    bool collecting = false;
    double replanAt = 0;
    std::optional<glm::vec2> target;
    bool targetBig = false;  // over half the opening: wait for it to drop
    std::optional<double> arrivedAt;  // when the hole reached its target
    int looseBefore = -1;  // items left at the last decision
    std::vector<std::pair<glm::vec2, double>> avoided;  // targets given up on, until a time
    ProgressWatch progress;
    std::optional<glm::vec2> escapeTo;  // heading elsewhere after a stall, until a time
    double escapeUntil = 0;
    bool joystickHeld = false;
    // Pour: a hold may start once the camera has arrived at a truck.
    std::optional<double> holdMayStartAt;
    std::optional<double> holdEndsAt;
    bool truckBurst = false;
};

}  // namespace session
