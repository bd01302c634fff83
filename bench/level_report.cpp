// Plays every level of the build list headless, on a planned route, and prints one line
// per level: how much of it the hole swallows, what ends out of reach, how far it grows.
//
//   build/release/bench/level_report [--assets DIR] [--route-log]
//
// The route is planned from where the items lie when the level begins: a tour that always
// heads for the nearest place not visited yet whose item fits through the opening now
// (the small fruit first, the bigger ones once the hole has grown), at full deflection
// of the joystick; items that roll away are not chased, but a big one (over half the
// opening's radius) is followed where it lies and waited for under it, as a player stops
// the hole over a melon. Once the tour is done, a mop-up
// visits each stray that fits once, where it lies then. "Passed" items came within the
// pull while they fitted through the opening. It is not timed work: the numbers are the
// game's, on the fixed step of a headless run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/Session.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Game.h"
#include "framework/IndexProvider.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/GravitySource.h"
#include "game/collect/HoleBounds.h"
#include "game/collect/HoleLevel.h"
#include "game/flow/GamePhaseManager.h"

namespace {

using namespace GameAssets::Scripts;
using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

constexpr float Dt = 1.f / 60.f;

struct Item {
    engine::Ref<CollectableItem> item;
    engine::SceneObject* object;
    float radius;  // half the narrowest width it can pass through an opening with
    bool passed = false;
    bool moppedUp = false;
    bool flung = false;
};

// A place on the route: where an item lay when the level began (the tour), or where a
// stray lies once the tour is done (the mop-up).
struct Waypoint {
    glm::vec2 at;
    Item* item;
    bool visited = false;
};

struct LevelResult {
    std::string name;
    int items = 0, passed = 0, swallowedPassed = 0, swallowed = 0, outOfReach = 0;
    int level = 0, maxLevel = 0;
    float maxLevelAt = -1, routeTime = 0, collectTime = 0, fastestLoose = 0;
};

float PassRadius(engine::SceneObject& object) {
    const float scale = object.LocalScale().x;
    if (auto* sphere = object.GetComponent<engine::SphereCollider>()) return sphere->radius * scale;
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        glm::vec3 s = box->size * object.LocalScale();
        std::sort(&s[0], &s[0] + 3);
        return 0.5f * std::sqrt(s[0] * s[0] + s[1] * s[1]);
    }
    return 0.f;
}

engine::SceneObject* FindObject(engine::World& world, const std::string& name) {
    auto& scenes = world.Scenes();
    for (int i = scenes.SceneCount() - 1; i >= 0; --i)
        if (auto* found = scenes.GetSceneAt(i)->Find(name)) return found;
    return nullptr;
}

// Distance in the ground plane from `p` to the rectangle the hole's centre may reach.
float DistanceToReach(glm::vec2 p, const HoleBounds& bounds, float openingRadius) {
    const glm::vec2 low = bounds.ReachMin(openingRadius), high = bounds.ReachMax(openingRadius);
    return glm::length(p - glm::clamp(p, low, high));
}

class Player {
public:
    Player(session::Session& session, bool log) : session(session), log(log) {}

    LevelResult Play(int buildIndex) {
        auto& world = session.World();
        auto game = ServiceLocator::GetService<Game>();
        RunUntil([&] { return game->CurrentState() == GameState::MainMenu; }, 10);
        if (ServiceLocator::GetService<SceneBasedGameLevels>()->CurrentSceneIndex() != buildIndex) {
            auto levels = ServiceLocator::GetService<SceneBasedGameLevels>();
            const int count = world.Scenes().BuildSceneCount() - 1;
            levels->SetIndexProvider(std::make_unique<CircularIndexProvider>(1, count + 1, buildIndex));
            game->LoadLevel();
            RunUntil([&] { return game->CurrentState() == GameState::MainMenu; }, 10);
        }
        // The level's components start in the frame after its load.
        for (int i = 0; i < 10; ++i) session.Step(Dt);
        LevelResult result;
        if (auto* name = FindObject(world, "LevelName"))
            if (auto* label = name->GetComponent<engine::TextLabel>()) result.name = label->text;
        hole = FindObject(world, "Hole");
        joystick = FindObject(world, "Joystick")->GetComponent<engine::FloatingJoystick>();
        auto* holeLevel = hole->GetComponent<HoleLevel>();
        result.maxLevel = holeLevel->maxLevel;
        if (const std::string clicked = session.Click("PlayButton"); clicked != "clicked")
            throw std::runtime_error("level " + std::to_string(buildIndex) + ": the play button was " + clicked);
        session.Step(Dt);
        auto phases = ServiceLocator::GetService<GamePhaseManager>();
        if (phases->CurrentPhase() != Phase::Collect)
            throw std::runtime_error("level " + std::to_string(buildIndex) + ": the collect phase did not begin");
        result.collectTime = phases->GetMaxTime();
        items.clear();
        for (auto& object : world.Scenes().ActiveScene()->Objects())
            if (auto* item = object->GetComponent<CollectableItem>(); item && !object->IsDestroyed())
                items.push_back({engine::Ref<CollectableItem>(item), object.get(), PassRadius(*object)});
        result.items = static_cast<int>(items.size());
        tour.clear();
        for (auto& i : items) tour.push_back({{i.object->Position().x, i.object->Position().z}, &i});

        const double start = session.Now();
        Waypoint* waypoint = nullptr;
        float waypointSince = 0;
        while (phases->CurrentPhase() == Phase::Collect) {
            const float now = static_cast<float>(session.Now() - start);
            const float opening = hole->GetComponent<HoleBounds>()->OpeningRadius();
            const float pull = hole->GetComponent<GravitySource>()->capsuleRadius;
            const glm::vec2 at(hole->Position().x, hole->Position().z);
            Observe(at, opening, pull, result);
            if (waypoint && (Gone(*waypoint->item) || (glm::length(waypoint->at - at) < 0.3f * opening && waypoint->item->radius <= 0.5f * opening) ||
                             now - waypointSince > 4.f)) {
                if (log && !Gone(*waypoint->item) && now - waypointSince > 4.f) {
                    const glm::vec3 q = waypoint->item->object->Position();
                    std::printf("  %5.1f s  gave up on %s at (%.2f, %.2f, %.2f), %.2f from the hole\n", now,
                                waypoint->item->object->Name().c_str(), q.x, q.y, q.z, glm::length(glm::vec2(q.x, q.z) - at));
                }
                waypoint->visited = true;
                waypoint = nullptr;
            }
            if (!waypoint) {
                waypoint = Next(at, opening);
                waypointSince = now;
                if (waypoint && log)
                    std::printf("  %5.1f s  to %s (%.2f) at (%.1f, %.1f), opening %.2f\n", now, waypoint->item->object->Name().c_str(),
                                waypoint->item->radius, waypoint->at.x, waypoint->at.y, opening);
            }
            if (!waypoint && result.routeTime == 0) result.routeTime = now;
            if (holeLevel->currentLevel.Value() >= result.maxLevel && result.maxLevelAt < 0) result.maxLevelAt = now;
            glm::vec2 steer(0.f);
            // Full speed on the way; a big item is waited for under it, as a player stops the hole.
            if (waypoint) {
                const bool big = waypoint->item->radius > 0.5f * opening;
                const glm::vec3 q = waypoint->item->object->Position();
                const glm::vec2 to = (big ? glm::vec2(q.x, q.z) : waypoint->at) - at;
                const float away = glm::length(to);
                if (away > 0.05f) steer = to / away * (big ? std::min(1.f, away) : 1.f);
            }
            joystick->SetValues(steer.x, steer.y);
            session.Step(Dt);
        }
        if (result.routeTime == 0) result.routeTime = result.collectTime;
        Summarise(result, *holeLevel);
        return result;
    }

private:
    template <typename Done>
    void RunUntil(Done done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += Dt) session.Step(Dt);
    }

    static bool Gone(const Item& i) { return !i.item || i.item->Collected(); }

    // Marks what the pull reaches while it fits, and the fastest item the pull does not hold.
    void Observe(glm::vec2 at, float opening, float pull, LevelResult& result) {
        for (auto& i : items) {
            if (Gone(i)) continue;
            const glm::vec2 p(i.object->Position().x, i.object->Position().z);
            const float distance = glm::length(p - at);
            if (distance < pull && i.radius < opening) i.passed = true;
            if (distance > pull + i.radius)
                if (auto* body = i.object->GetComponent<engine::Rigidbody>()) {
                    const float speed = glm::length(body->Velocity());
                    result.fastestLoose = std::max(result.fastestLoose, speed);
                    if (log && speed > 3.f && !i.flung) {
                        i.flung = true;
                        std::printf("  %5.1f s  %s flung at %.1f m/s, %.1f from the hole (pull %.2f)\n", static_cast<float>(session.Now()),
                                    i.object->Name().c_str(), speed, distance, pull);
                    }
                }
        }
    }

    // The nearest place not visited yet whose item is still there and fits through the
    // opening now; once the tour has none, the nearest fitting stray where it lies now.
    Waypoint* Next(glm::vec2 at, float opening) {
        const auto fits = [&](const Item& i) { return !Gone(i) && i.radius < 0.95f * opening; };  // wider ones rest on the rim
        Waypoint* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto& w : tour)
            if (!w.visited && fits(*w.item) && glm::length(w.at - at) < bestDistance)
                bestDistance = glm::length(w.at - at), best = &w;
        if (best) return best;
        Item* stray = nullptr;
        for (auto& i : items) {
            const glm::vec2 p(i.object->Position().x, i.object->Position().z);
            if (fits(i) && !i.moppedUp && glm::length(p - at) < bestDistance) bestDistance = glm::length(p - at), stray = &i;
        }
        if (!stray) return nullptr;
        stray->moppedUp = true;
        mopUp = {{stray->object->Position().x, stray->object->Position().z}, stray};
        return &mopUp;
    }

    void Summarise(LevelResult& result, const HoleLevel& holeLevel) {
        result.level = holeLevel.currentLevel.Value();
        const auto* bounds = hole->GetComponent<HoleBounds>();
        const float opening = hole->GetComponent<HoleBounds>()->OpeningRadius();
        const float pull = hole->GetComponent<GravitySource>()->capsuleRadius;
        for (auto& i : items) {
            const bool swallowed = !i.item || i.item->Collected();
            result.swallowed += swallowed;
            result.passed += i.passed;
            result.swallowedPassed += i.passed && swallowed;
            if (swallowed) continue;
            const glm::vec3 p = i.object->Position();
            // Out of reach: fallen off the ground, or beyond the pull from wherever the hole can go.
            const bool out = p.y < -0.5f || DistanceToReach({p.x, p.z}, *bounds, opening) > pull;
            result.outOfReach += out;
            if (log)
                std::printf("  left: %s (%.2f) at (%.2f, %.2f, %.2f)%s\n", i.object->Name().c_str(), i.radius, p.x, p.y, p.z,
                            out ? ", out of reach" : "");
        }
    }

    session::Session& session;
    bool log;
    engine::SceneObject* hole = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    std::vector<Item> items;
    std::vector<Waypoint> tour;
    Waypoint mopUp{};
};

}  // namespace

int main(int argc, char** argv) {
    session::Options options;
    options.headless = true;
    options.assets = HOLE_ASSETS_DIR;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) options.assets = argv[++i];
        else if (!std::strcmp(argv[i], "--route-log")) log = true;
        else {
            std::cerr << "usage: level_report [--assets DIR] [--route-log]\n";
            return 2;
        }
    }
    // A summary in place of the trace: the report's lines are the only output.
    options.summary = true;
    std::vector<LevelResult> results;
    const int exit = session::ExitStatusOf([&] {
        engine::AssetDatabase assets(options.assets);
        const int levels = static_cast<int>(engine::SceneFile::ReadBuildList(assets).size()) - 1;
        for (int index = 1; index <= levels; ++index) {
            session::Session session(options);
            session.Start();
            Player player(session, log);
            if (log) std::printf("level %d\n", index);
            results.push_back(player.Play(index));
        }
        return 0;
    });
    if (exit != 0) return exit;
    std::printf("| level | name | items | passed | swallowed of passed | swallowed of all | out of reach | max level | max level at | route time | collect time | fastest loose item |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int index = 0;
    for (const auto& r : results) {
        const float share = r.passed ? 100.f * static_cast<float>(r.swallowedPassed) / static_cast<float>(r.passed) : 0.f;
        const float all = r.items ? 100.f * static_cast<float>(r.swallowed) / static_cast<float>(r.items) : 0.f;
        char maxAt[32] = "not reached";
        if (r.maxLevelAt >= 0) std::snprintf(maxAt, sizeof maxAt, "%.1f s", r.maxLevelAt);
        std::printf("| %d | %s | %d | %d | %.0f %% | %.0f %% | %d | %d / %d | %s | %.1f s | %.1f s | %.1f m/s |\n", ++index,
                    r.name.c_str(), r.items, r.passed, share, all, r.outOfReach, r.level, r.maxLevel, maxAt, r.routeTime,
                    r.collectTime, r.fastestLoose);
    }
    return 0;
}
