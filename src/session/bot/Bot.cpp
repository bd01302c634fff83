#include "session/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/TruckFullnessSetup.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

namespace {

constexpr double Pi = 3.14159265358979323846;

ScriptCommand Joystick(double now, glm::vec2 value) {
    ScriptCommand command;
    command.time = now;
    command.kind = ScriptCommand::Kind::Joystick;
    command.horizontal = value.x;
    command.vertical = value.y;
    return command;
}

ScriptCommand Command(double now, ScriptCommand::Kind kind, std::string name = {}) {
    ScriptCommand command;
    command.time = now;
    command.kind = kind;
    command.name = std::move(name);
    return command;
}

glm::vec2 Clamp(glm::vec2 p, const PlayerView::Bounds& bounds) { return glm::clamp(p, bounds.min, bounds.max); }

}  // namespace

Bot::Bot(engine::World& world, BotPolicy policy, BotSkill skill, std::uint64_t seed)
    : view(world),
      world(world),
      policy(policy),
      skill(std::move(skill)),
      state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull),
      progress(2.0, 1.0f) {
    // This run's player: the skill's figures scaled by a factor of its own, within about a
    // third either way, so that seeds spread like players of one skill do.
    const double pace = std::clamp(std::exp(0.25 * Gaussian()), 0.7, 1.45);
    const double steadiness = std::clamp(std::exp(0.3 * Gaussian()), 0.65, 1.55);
    this->skill.reactionDelay *= pace;
    this->skill.steeringNoise *= steadiness;
    this->skill.holdTimingError *= steadiness;
}

Bot::~Bot() { subscriptions.Dispose(); }

// The handlers only set fields; the next Decide acts on them. The scheduler's time is later
// compared with the `now` given to Decide, so both must come from the same clock.
void Bot::Attach() {
    auto bus = ServiceLocator::GetService<EventBus>();
    // The camera arriving at a truck is what tells a player the next hold may begin.
    subscriptions.Add(bus->AsObservable<CameraPositionUpdatedEvent>().Subscribe(
        [this](auto) { holdMayStartAt = world.Scheduler().Time() + Reaction(); }));
    subscriptions.Add(bus->AsObservable<TruckUsedEvent>().Subscribe([this](const std::shared_ptr<const TruckUsedEvent>& used) {
        if (used->Exploded) truckBurst = true;
    }));
}

std::vector<ScriptCommand> Bot::Decide(double now) {
    std::vector<ScriptCommand> out;
    const GameState state = ServiceLocator::GetService<Game>()->CurrentState();
    const Phase phase = ServiceLocator::GetService<GamePhaseManager>()->CurrentPhase();
    if (state == GameState::InGame && phase == Phase::Collect) {
        DecideCollect(now, out);
        return out;
    }
    collecting = false;
    // Hands off between phases: the joystick centred, no finger left on the screen.
    if (joystickHeld) {
        out.push_back(Joystick(now, glm::vec2(0.f)));
        joystickHeld = false;
    }
    if (holdEndsAt && phase != Phase::Pour) {
        out.push_back(Command(now, ScriptCommand::Kind::FingerUp));
        holdEndsAt.reset();
    }
    if (state == GameState::InGame && phase == Phase::Pour) DecidePour(now, out);
    else if (state == GameState::MainMenu || state == GameState::Success || state == GameState::Fail) DecideInMenu(now, out);
    else menuActAt.reset();
    return out;
}

void Bot::DecideInMenu(double now, std::vector<ScriptCommand>& out) {
    const char* next = view.ButtonShown("PlayButton")        ? "PlayButton"
                       : view.ButtonShown("NextLevelButton") ? "NextLevelButton"
                       : view.ButtonShown("TryAgainButton")  ? "TryAgainButton"
                                                             : nullptr;
    if (!next) return;
    if (!menuActAt) menuActAt = now + Reaction();
    if (now < *menuActAt) return;
    menuActAt = now + Reaction();
    if (std::string(next) == "PlayButton")
        if (auto upgrade = UpgradeToBuy()) {
            out.push_back(Command(now, ScriptCommand::Kind::Click, *upgrade));
            return;
        }
    out.push_back(Command(now, ScriptCommand::Kind::Click, next));
    menuActAt.reset();
}

// Under Balanced, an upgrade at level 1 beats one at level 3 even if it costs more; at equal
// levels the lower price wins. In a full tie the earlier one stays, as both comparisons are
// strict.
std::optional<std::string> Bot::UpgradeToBuy() const {
    // Balanced evens out the levels; otherwise the cheaper of the allowed ones goes first.
    auto Preferred = [this](const PlayerView::Upgrade& a, const PlayerView::Upgrade& b) {
        if (policy == BotPolicy::Balanced && a.level != b.level) return a.level < b.level;
        return a.price < b.price;
    };
    const auto upgrades = view.Upgrades();
    const PlayerView::Upgrade* best = nullptr;
    for (const auto& upgrade : upgrades) {
        if (!upgrade.affordable || upgrade.level >= upgrade.maxLevel) continue;
        const std::string& name = upgrade.button;
        switch (policy) {
            case BotPolicy::None: return std::nullopt;
            // The continue belongs to the for loop, not the switch: it passes over upgrades whose
            // button name lacks the policy's word.
            case BotPolicy::Speed: if (name.find("Speed") == std::string::npos) continue; break;
            case BotPolicy::Size: if (name.find("Size") == std::string::npos) continue; break;
            case BotPolicy::Time: if (name.find("Time") == std::string::npos) continue; break;
            case BotPolicy::Cheapest:
            case BotPolicy::Balanced: break;
        }
        if (!best || Preferred(upgrade, *best)) best = &upgrade;
    }
    if (!best) return std::nullopt;
    return best->button;
}

void Bot::DecideCollect(double now, std::vector<ScriptCommand>& out) {
    const auto hole = view.HolePosition();
    if (!hole) return;
    if (!collecting) {
        // A new level: the first move comes after a look at the field, as long as a player's.
        collecting = true;
        replanAt = now + skill.reactionDelay * (1.0 + 3.0 * Uniform());
        target.reset();
        escapeTo.reset();
        avoided.clear();
        arrivedAt.reset();
        looseBefore = -1;
        progress.Restart(now, *hole);
    }
    if (now < replanAt) return;
    replanAt = now + skill.reactionDelay;

    const auto items = view.LooseItems();
    const float opening = view.OpeningRadius();
    const int loose = static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return !i.obstacle; }));
    progress.Observe(now, *hole, loose);
    // Close to what it was after and nothing has dropped for a moment: the item is not to be
    // had there (it lies in a corner, or rolls on ahead of the hole).
    if (loose < looseBefore) arrivedAt.reset();
    looseBefore = loose;
    if (target && !escapeTo && glm::distance(*hole, *target) < 1.2f) {
        if (!arrivedAt) arrivedAt = now;
        if (now - *arrivedAt > 1.2 + (targetBig ? 0.8 : 0.0)) {
            avoided.emplace_back(*target, now + 6.0);
            target.reset();
            arrivedAt.reset();
        }
    } else {
        arrivedAt.reset();
    }
    std::erase_if(avoided, [now](const auto& entry) { return entry.second <= now; });
    if (progress.Stalled() && !escapeTo) {
        // Nothing swallowed, hardly moved: give up on what it was after and go elsewhere.
        if (target) avoided.emplace_back(*target, now + 8.0);
        target.reset();
        escapeTo = EscapePoint(*hole, items);
        escapeUntil = now + 2.5;
        progress.Restart(now, *hole);
    }
    if (escapeTo && (now >= escapeUntil || glm::distance(*hole, *escapeTo) < 1.0f || progress.Stalled())) escapeTo.reset();

    const std::optional<glm::vec2> goal = escapeTo ? escapeTo : (target = PickTarget(*hole));
    if (!goal) {
        if (joystickHeld) out.push_back(Joystick(now, glm::vec2(0.f)));
        joystickHeld = false;
        return;
    }
    std::vector<Blocker> blockers;
    for (const auto& item : items)
        if (item.obstacle) blockers.push_back({item.position, item.radius + opening});
    const auto bounds = view.HoleBounds();
    const glm::vec2 next = NextWaypoint(*hole, *goal, blockers, {bounds.min, bounds.max});
    const glm::vec2 toNext = next - *hole;
    const float distance = glm::length(toNext);
    // Close in slowly on an item so that it has time to drop (one rushed at jams the opening);
    // a detour or an escape at full pace.
    const bool slow = !escapeTo && glm::distance(next, *goal) < 0.01f;
    const float push = distance < 0.05f ? 0.f : slow ? std::min(1.f, 0.35f + distance) : 1.f;
    const double angle = std::atan2(toNext.y, toNext.x) + Gaussian() * skill.steeringNoise;
    out.push_back(Joystick(now, push * glm::vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)))));
    joystickHeld = true;
}

glm::vec2 Bot::EscapePoint(glm::vec2 hole, const std::vector<PlayerView::Item>& items) {
    const auto bounds = view.HoleBounds();
    const float opening = view.OpeningRadius();
    glm::vec2 best = hole;
    double bestScore = -1;
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 candidate = glm::mix(bounds.min, bounds.max, glm::vec2(static_cast<float>(Uniform()), static_cast<float>(Uniform())));
        const float away = glm::distance(candidate, hole);
        if (away < 3.f) continue;
        double worth = 0;
        for (const auto& item : items)
            if (!item.obstacle && item.radius < opening * 0.95f && glm::distance(item.position, candidate) < 4.f) worth += item.worth;
        const double score = (worth + 1.0) / (away + 2.0);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

std::optional<glm::vec2> Bot::PickTarget(glm::vec2 hole) {
    const auto items = view.LooseItems();
    const float opening = view.OpeningRadius();
    const auto bounds = view.HoleBounds();
    std::optional<glm::vec2> best;
    double bestScore = -1;
    for (const auto& item : items) {
        if (item.obstacle || item.radius >= opening * 0.95f) continue;  // too big for the hole as it is now
        const glm::vec2 reach = Clamp(item.position, bounds);
        if (glm::distance(reach, item.position) > opening - item.radius) continue;  // beyond the walls' reach
        const bool givenUp = std::any_of(avoided.begin(), avoided.end(), [&](const auto& entry) {
            return glm::distance(entry.first, reach) < 1.f;
        });
        if (givenUp) continue;
        // Worth of what the opening would sweep up around this item.
        double cluster = 0;
        for (const auto& other : items)
            if (other.radius < opening * 0.95f && glm::distance(other.position, item.position) < opening + 1.f) cluster += other.worth;
        // A player's judgement of "best" is not exact: a little noise on every score.
        const double away = glm::distance(hole, reach) + 1.0;
        double score = cluster / (away * away) * (1.0 + 0.1 * Gaussian());
        if (target && glm::distance(*target, reach) < 0.3f) score *= 1.3;  // keep heading where it was going
        if (score > bestScore) {
            bestScore = score;
            best = reach;
            targetBig = item.radius > opening * 0.5f;
        }
    }
    return best;
}

// Runs one hold at a time. While the finger is down it only waits for the end; otherwise it starts
// a hold once the camera's arrival time has passed and items are left.
void Bot::DecidePour(double now, std::vector<ScriptCommand>& out) {
    if (holdEndsAt) {
        if (truckBurst) {
            // The burst ends the hold in the game; the hand follows once the player has seen it.
            truckBurst = false;
            // Taking the minimum means a burst can shorten the hold but not lengthen it.
            holdEndsAt = std::min(*holdEndsAt, now + Reaction());
        }
        if (now < *holdEndsAt) return;
        out.push_back(Command(now, ScriptCommand::Kind::FingerUp));
        holdEndsAt.reset();
        // The next hold then needs a camera event that comes after this release.
        holdMayStartAt.reset();
        return;
    }
    // A burst noted while no finger is down must not cut the next hold short.
    truckBurst = false;
    if (!holdMayStartAt || now < *holdMayStartAt || view.ItemsLeftToThrow() == 0) return;
    const double interval = view.ThrowInterval();
    const int throws = ThrowsForNextTruck();
    // A hold of k intervals throws k items: one at once, then one every interval.
    const double hold = std::max(0.05, (throws - 0.5) * interval + Gaussian() * skill.holdTimingError);
    out.push_back(Command(now, ScriptCommand::Kind::FingerDown));
    holdEndsAt = now + hold;
    holdMayStartAt.reset();
}

// Throws everything when no capacity is known or the rest fits in one truck.
int Bot::ThrowsForNextTruck() const {
    const int left = view.ItemsLeftToThrow();
    const int capacity = view.TruckCapacity();
    if (capacity <= 0) return left;
    if (left <= capacity) return left;
    // Aim between the perfect grade's threshold and the brim.
    const float perfect = ServiceLocator::GetService<TruckFullnessStatus>()->Setup->MinPerfectStatus() / 100.f;
    // With a capacity of 20 and a threshold of 75 percent this is 20 × 1.75 × 0.5 = 17.5, rounded
    // up to 18.
    const int aim = static_cast<int>(std::ceil(static_cast<float>(capacity) * (perfect + 1.f) * 0.5f));
    return std::clamp(aim, 1, capacity);
}

// Ranges from half to one and a half times the skill's delay: 0.25 s gives 0.125 to 0.375 s.
double Bot::Reaction() { return skill.reactionDelay * (0.5 + Uniform()); }

double Bot::Uniform() {
    // splitmix64: small, fast and the same on every platform.
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd; the
    // result can be 0 but stays below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Mean 0 and deviation 1, so callers multiply by their own deviation. Each call takes two draws
// from the shared state.
double Bot::Gaussian() {
    // Box–Muller; 1 − u keeps the logarithm finite.
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * v);
}

}  // namespace session
