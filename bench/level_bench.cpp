// The game's frame where it counts: a generated level of N apples (a square field of them
// on a ground with the game's ring mesh), the hole sweeping through it row by row for the
// whole collect phase, run through the real headless session (attraction, swallowing,
// triggers, components, floating texts; no trace is written). Reports per-frame median / p95 /
// mean / max and the bodies awake, against plain Bullet replaying the same frames in the same
// process, with ratios of median, p95 and mean. Times are the process's processor time, so
// that other work on a shared core is not counted; pin the run to one of the cores you may
// use, with `taskset -c N`.
//
// The plain side (PlainLevel.h) does the physics work of the game's frame by hand: the same
// item bodies (sphere, mass, damping, continuous collision, asleep as they were when the collect
// phase began), the walls, the ground and the catcher under the opening as static objects
// asleep (as the engine makes its static colliders), the same bounds updates (moving bodies
// only), the same ground edits (the recorded vertices of every frame, refitted into one
// triangle-mesh shape) with the same waking around the moved vertices and the same dropping of
// contacts on moved triangles, the catcher moving with the hole and waking around it, each
// fixed step the hole's pull (a capsule query, the same force at the hole) and the swallowing
// (a query of the trigger box; what is inside leaves the world and wakes what was around it),
// stepped at the engine's fixed steps. It does not: tile the ground, keep internal-edge data
// for it or smooth contacts on its internal edges, limit spin, keep triggers' entries, run
// components, move scene objects (write poses back), parent swallowed items, show floating
// texts or raise events. The engine's run is
// recorded as it goes, so each round is ours then plain; rounds repeat the pair.
//
// `--realtime` instead reports headless real-time factors (simulated seconds per second of
// processor time, the median of three runs): each
// shipped level played by scripts/demo.script, and a generated 2,000-item level swept.
//
// level_bench [--items 2000,10000,20000] [--rounds 3] [--realtime]

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "PlainLevel.h"
#include "game/collect/GravitySource.h"
#include "session/Session.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr float Frame = 1.f / 60;
constexpr float ItemSpacing = 0.65f;  // as the shipped apple spawners
constexpr float ItemRadius = 0.25f;
constexpr float HoleSpeed = 3.5f;     // the speed curve's minimum
constexpr double PlayAt = 0.5, CollectStart = 0.6, CollectEnd = 30.5;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

// The game's ground mesh (tools/generate_assets.py, ground_mesh): a ring of vertices
// around the opening joined by quads to as many on the border, and the corner notches.
json GroundMesh(float width, float depth, float hx, float hz, float ringRadius) {
    constexpr int Segments = 64;
    constexpr float Pi = 3.14159265358979f;
    std::vector<glm::vec3> positions;
    std::vector<int> indices;
    std::vector<glm::vec3> border;
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * Pi * float(i) / Segments;
        const float dx = std::cos(a), dz = std::sin(a);
        const float tx = std::abs(dx) < 1e-9f ? 1e9f : std::abs(((dx > 0 ? width : -width) / 2 - hx) / dx);
        const float tz = std::abs(dz) < 1e-9f ? 1e9f : std::abs(((dz > 0 ? depth : -depth) / 2 - hz) / dz);
        const float t = std::min(tx, tz);
        border.push_back({hx + dx * t, 0, hz + dz * t});
    }
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * Pi * float(i) / Segments;
        positions.push_back({hx + ringRadius * std::cos(a), 0, hz + ringRadius * std::sin(a)});
    }
    positions.insert(positions.end(), border.begin(), border.end());
    for (int i = 0; i < Segments; ++i) {
        const int j = (i + 1) % Segments;
        indices.insert(indices.end(), {i, j, Segments + j, i, Segments + j, Segments + i});
    }
    for (auto corner : {glm::vec3(width / 2, 0, depth / 2), glm::vec3(-width / 2, 0, depth / 2),
                        glm::vec3(-width / 2, 0, -depth / 2), glm::vec3(width / 2, 0, -depth / 2)}) {
        float ca = std::atan2(corner.z - hz, corner.x - hx);
        if (ca < 0) ca += 2 * Pi;
        const int i = int(ca / (2 * Pi / Segments)) % Segments, j = (i + 1) % Segments;
        positions.push_back(corner);
        indices.insert(indices.end(), {Segments + i, Segments + j, int(positions.size()) - 1});
    }
    json flat = json::array();
    for (auto& p : positions) flat.insert(flat.end(), {p.x, p.y, p.z});
    return {{"type", "Mesh"}, {"positions", flat}, {"indices", indices}};
}

struct Level {
    fs::path assets;
    fs::path script;
};

// A copy of the shipped assets whose level 1 holds `items` apples in a square field, and
// the input script that plays it: press play, then sweep rows 2 m apart until time is up.
Level GenerateLevel(int items, const fs::path& root) {
    const fs::path assets = root / ("assets" + std::to_string(items));
    fs::remove_all(assets);
    fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    json scene = ReadJson(assets / "scenes/Level1.json");
    // The opening's ring as the level's hole selects it (the generator's ring lies 0.1 m inside).
    float ringRadius = 0.6f;
    for (auto& object : scene["objects"])
        if (object["name"] == "Hole")
            for (auto& c : object["components"])
                if (c["type"] == "HoleManager") ringRadius = c["standardDistance"].get<float>() - 0.1f;
    const int side = int(std::ceil(std::sqrt(double(items))));
    const float field = float(side) * ItemSpacing;
    const float margin = 1.f + ringRadius * (1.f + 0.25f * 5 + 2.f);
    const float width = field + 2 * margin + 2, depth = field + 2 * margin + 8;
    const float holeZ = -depth / 2 + 5;
    {
        std::ofstream(assets / "meshes/BenchGround.json") << GroundMesh(width, depth, 0, holeZ, ringRadius).dump();
    }
    json objects = json::array();
    for (auto& object : scene["objects"]) {
        const std::string name = object["name"];
        if (name.find("Spawner") != std::string::npos) continue;
        if (name == "Ground")
            for (auto& c : object["components"]) {
                if (c.contains("mesh")) c["mesh"] = "meshes/BenchGround.json";
                if (c.contains("sharedMesh")) c["sharedMesh"] = "meshes/BenchGround.json";
            }
        if (name == "WallNorth" || name == "WallSouth") {
            object["position"] = {0, 0.5, (name == "WallNorth" ? 1 : -1) * (depth / 2 + 0.5f)};
            object["scale"] = {width + 2, 1, 1};
        }
        if (name == "WallEast" || name == "WallWest") {
            object["position"] = {(name == "WallEast" ? 1 : -1) * (width / 2 + 0.5f), 0.5, 0};
            object["scale"] = {1, 1, depth};
        }
        if (name == "Hole") {
            object["position"] = {0, 0, holeZ};
            for (auto& c : object["components"])
                if (c["type"] == "HoleBounds") {
                    c["minX"] = -width / 2 + margin;
                    c["maxX"] = width / 2 - margin;
                    c["minZ"] = -depth / 2 + margin;
                    c["maxZ"] = depth / 2 - margin;
                }
        }
        objects.push_back(object);
    }
    // Spawners of at most 20 × 20 apples tile the field, until `items` are placed.
    const float fieldZ0 = holeZ + 3;
    int placed = 0, number = 0;
    for (int z0 = 0; z0 < side && placed < items; z0 += 20)
        for (int x0 = 0; x0 < side && placed < items; x0 += 20) {
            const int nx = std::min(20, side - x0);
            const int nz = std::min({20, side - z0, (items - placed + nx - 1) / nx});
            const int used = std::min(nx * nz, items - placed);
            if (used < nx * nz) continue;  // a ragged last spawner is left out
            placed += used;
            const float cx = -field / 2 + ItemSpacing * (float(x0) + float(nx - 1) / 2);
            const float cz = fieldZ0 + ItemSpacing * (float(z0) + float(nz - 1) / 2);
            objects.push_back({{"name", "AppleSpawner" + std::to_string(number++)},
                               {"position", {cx - ItemSpacing * (float((nx - 1) % 2) / 2), ItemRadius + 0.01f,
                                             cz - ItemSpacing * (float((nz - 1) % 2) / 2)}},
                               {"components",
                                {{{"type", "FruitSpawner"},
                                  {"spawnOnX", nx},
                                  {"spawnOnZ", nz},
                                  {"xOffset", ItemSpacing},
                                  {"zOffset", ItemSpacing},
                                  {"collectableItemTemplate", "templates/Apple.json"}}}}});
        }
    scene["objects"] = objects;
    std::ofstream(assets / "scenes/Level1.json") << scene.dump(1);

    // Rows across the field, one row of 2 m up between them.
    std::ostringstream script;
    script << "at " << PlayAt << " click PlayButton\n";
    const float rowTime = (width - 2 * margin) / HoleSpeed, upTime = 2.f / HoleSpeed;
    double t = CollectStart + 0.1;
    script << "at " << t << " joystick -1 0\n";
    t += rowTime / 2;
    for (int row = 0; t < CollectEnd; ++row) {
        script << "at " << t << " joystick 0 1\n";
        t += upTime;
        script << "at " << t << " joystick " << (row % 2 == 0 ? 1 : -1) << " 0\n";
        t += rowTime;
    }
    script << "at " << CollectEnd << " joystick 0 0\nat " << CollectEnd + 0.1 << " quit\n";
    const fs::path scriptPath = root / ("sweep" + std::to_string(items) + ".script");
    WriteText(scriptPath, script.str());
    return {assets, scriptPath};
}

struct Stats {
    double median, p95, mean, max;
};

Stats StatsOf(std::vector<double> values) {
    if (values.empty()) return {0, 0, 0, 0};
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))]; };
    double sum = 0;
    for (double v : values) sum += v;
    return {at(0.5), at(0.95), sum / double(values.size()), values.back()};
}

double Median(std::vector<double> values) { return StatsOf(std::move(values)).median; }

struct EngineRun {
    std::vector<double> frameMs;
    std::vector<double> awake;
    int items = 0, swallowed = 0;
    LevelRecording recording;
};

engine::SceneObject* Find(engine::World& world, const std::string& name) {
    engine::Scene* scene = world.Scenes().ActiveScene();
    return scene ? scene->Find(name) : nullptr;
}

LevelRecording::Box BoxOf(const engine::SceneObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const glm::mat4 m = object.WorldMatrix();
    const glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    const glm::quat rotation = glm::normalize(object.Rotation());
    return {object.Position() + rotation * (box->center * scale), box->size * scale * 0.5f, rotation};
}

LevelRecording::HoleState HoleStateOf(engine::World& world, const engine::Mesh& ground) {
    engine::SceneObject& hole = *Find(world, "Hole");
    const auto& pull = *hole.GetComponent<GameAssets::Scripts::GravitySource>();
    return {ground.vertices,          hole.Position(),          pull.power, pull.gravityDirection, pull.capsuleRadius,
            pull.capsuleHeight,       pull.forceMode,           BoxOf(*Find(world, "SwallowTrigger")),
            BoxOf(*Find(world, "ItemCatcher"))};
}

void Snapshot(engine::World& world, LevelRecording& recording, std::vector<engine::Ref<engine::Rigidbody>>& bodies) {
    for (auto& object : world.Scenes().ActiveScene()->Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        auto* sphere = object->GetComponent<engine::SphereCollider>();
        auto* body = object->GetComponent<engine::Rigidbody>();
        if (sphere && body && !body->isKinematic) {
            recording.items.push_back({object->Position(), sphere->radius, body->mass, body->drag, body->angularDrag,
                                       body->continuousCollision, body->IsSleeping()});
            bodies.emplace_back(body);
        }
        auto* box = object->GetComponent<engine::BoxCollider>();
        if (box && !box->isTrigger && !body && object->Name().rfind("Wall", 0) == 0)
            recording.walls.push_back(BoxOf(*object));
    }
}

// Milliseconds of processor time this process has used: on a shared machine the time
// others hold the core is not counted against either side.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// One timed frame of each side, apart for callgrind (--toggle-collect='*TimedFrame*').
[[gnu::noinline]] double EngineTimedFrame(session::Session& session) {
    const double start = CpuMs();
    session.Step(Frame);
    return CpuMs() - start;
}

[[gnu::noinline]] double PlainTimedFrame(PlainLevel& level, std::size_t frame) {
    const double start = CpuMs();
    level.Frame(frame);
    return CpuMs() - start;
}

EngineRun RunEngine(const Level& level) {
    session::Options options;
    options.headless = true;
    options.assets = level.assets.string();
    options.script = level.script.string();
    // No trace at all: a report (written when the level ends) keeps the run silent.
    options.report = "/dev/null";
    session::Session session(options);
    session.Start();
    engine::World& world = session.World();
    EngineRun run;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    const std::shared_ptr<engine::Mesh>* ground = nullptr;
    double accumulator = 0;
    while (!session.Finished()) {
        const double now = session.Now();
        const bool measured = now >= CollectStart && now < CollectEnd;
        if (measured && !ground) {
            ground = &Find(world, "Ground")->GetComponent<engine::MeshCollider>()->SharedMesh();
            run.recording.indices = (*ground)->indices;
            run.recording.states.push_back(HoleStateOf(world, **ground));
            Snapshot(world, run.recording, bodies);
            run.items = int(bodies.size());
            accumulator = 0;
        }
        if (!measured || !ground) {
            session.Step(Frame);
            continue;
        }
        run.frameMs.push_back(EngineTimedFrame(session));
        int steps = 0;
        for (accumulator += Frame; accumulator >= engine::World::FixedDeltaTime - 1e-7;
             accumulator -= engine::World::FixedDeltaTime)
            ++steps;
        run.recording.steps.push_back(steps);
        run.recording.states.push_back(HoleStateOf(world, **ground));
        int awake = 0;
        for (auto& body : bodies)
            if (auto* b = body.Get(); b && b->Object()->ActiveInHierarchy() && !b->IsSleeping()) ++awake;
        run.awake.push_back(awake);
    }
    for (auto& body : bodies)
        if (auto* b = body.Get(); !b || !b->Object()->ActiveInHierarchy()) ++run.swallowed;
    return run;
}

struct PlainRun {
    std::vector<double> frameMs;
    std::vector<double> awake;
    int swallowed = 0;
};

PlainRun RunPlain(const LevelRecording& recording) {
    PlainLevel level(recording);
    PlainRun run;
    for (std::size_t frame = 0; frame < recording.steps.size(); ++frame) {
        run.frameMs.push_back(PlainTimedFrame(level, frame));
        run.awake.push_back(level.Awake());
    }
    run.swallowed = level.Swallowed();
    return run;
}

// Runs `run` in a process of its own and waits for it: a session leaves the process as it
// found it only mostly (the log keeps its subscribers), so each gets a fresh one.
template <class Run>
void InChild(const Run& run) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        run();
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

// Each count `rounds` times, ours then plain in each round, so that the load of a shared
// machine falls on both sides alike.
void Sweep(const std::vector<int>& counts, int rounds, const fs::path& root) {
    std::printf("| items | round | ours median / p95 / mean / max ms | awake | swallowed | plain median / p95 / mean ms "
                "| awake | swallowed | ratio median / p95 / mean |\n|---|---|---|---|---|---|---|---|---|\n");
    for (int count : counts)
        for (int round = 1; round <= rounds; ++round)
            InChild([&] {
                const Level level = GenerateLevel(count, root);
                const EngineRun ours = RunEngine(level);
                const PlainRun plain = RunPlain(ours.recording);
                const Stats o = StatsOf(ours.frameMs), p = StatsOf(plain.frameMs);
                std::printf("| %d | %d | %.2f / %.2f / %.2f / %.2f | %.0f | %d of %d | %.2f / %.2f / %.2f | %.0f | %d | "
                            "%.2f× / %.2f× / %.2f× |\n",
                            count, round, o.median, o.p95, o.mean, o.max, Median(ours.awake), ours.swallowed,
                            ours.items, p.median, p.p95, p.mean, Median(plain.awake), plain.swallowed,
                            o.median / p.median, o.p95 / p.p95, o.mean / p.mean);
            });
}

double RealTimeFactorOnce(const fs::path& assets, const fs::path& script) {
    session::Options options;
    options.headless = true;
    options.assets = assets.string();
    options.script = script.string();
    options.report = "/dev/null";
    session::Session session(options);
    const double start = CpuMs();
    session.Start();
    while (!session.Finished()) session.Step(Frame);
    return session.Now() / ((CpuMs() - start) * 1e-3);
}

// The median of three runs, each in a process of its own.
double RealTimeFactor(const fs::path& assets, const fs::path& script) {
    std::vector<double> factors;
    for (int run = 0; run < 3; ++run) {
        int channel[2];
        if (pipe(channel) != 0) return 0;
        InChild([&] {
            const double factor = RealTimeFactorOnce(assets, script);
            if (write(channel[1], &factor, sizeof factor) != sizeof factor) _exit(1);
        });
        close(channel[1]);
        double factor = 0;
        if (read(channel[0], &factor, sizeof factor) != sizeof factor) factor = 0;
        close(channel[0]);
        factors.push_back(factor);
    }
    return Median(factors);
}

void RealTime(const fs::path& root) {
    const fs::path demo = fs::path(HOLE_ASSETS_DIR).parent_path() / "scripts/demo.script";
    std::printf("| run | real-time factor |\n|---|---|\n");
    const json build = ReadJson(fs::path(HOLE_ASSETS_DIR) / "build.json");
    for (std::size_t level = 1; level < build["scenes"].size(); ++level) {
        // The level first in the sequence, so that the demo plays it.
        const fs::path assets = root / ("level" + std::to_string(level));
        fs::remove_all(assets);
        fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
        json scenes = build["scenes"];
        std::rotate(scenes.begin() + 1, scenes.begin() + long(level), scenes.end());
        std::ofstream(assets / "build.json") << json{{"scenes", scenes}}.dump();
        std::printf("| %s, demo script | %.0f× |\n", std::string(build["scenes"][level]).c_str(),
                    RealTimeFactor(assets, demo));
        std::fflush(stdout);
    }
    const Level big = GenerateLevel(2000, root);
    std::printf("| 2,000 items, collect sweep | %.1f× |\n", RealTimeFactor(big.assets, big.script));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{2000, 10000, 20000};
    int rounds = 3;
    bool realtime = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--realtime") {
            realtime = true;
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--items" && i + 1 < argc) {
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) counts.push_back(std::stoi(item));
        } else {
            std::fprintf(stderr, "usage: level_bench [--items 2000,10000,20000] [--rounds 3] [--realtime]\n");
            return 2;
        }
    }
    const fs::path root = fs::temp_directory_path() / ("hole_level_bench_" + std::to_string(::getpid()));
    fs::create_directories(root);
    if (realtime)
        RealTime(root);
    else
        Sweep(counts, rounds, root);
    fs::remove_all(root);
}
