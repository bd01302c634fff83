// The game's frame where it counts: a generated level of N apples (a square field of them
// on a ground with the game's ring mesh), the hole sweeping through it row by row for the
// whole collect phase, run through the real headless session (attraction, swallowing,
// triggers, components). Reports per-frame median / p95 / max, the bodies awake, and the
// same frames of plain Bullet in the same run: the same item bodies (sphere, mass, damping,
// continuous collision, asleep at the start), the walls, the same bounds updates
// (only moving bodies) and the same ground edits (the recorded vertices of every frame,
// refitted into one triangle-mesh shape), stepped at the engine's fixed steps.
//
// `--realtime` instead reports headless real-time factors (simulated seconds per wall
// second, the median of three runs; run it pinned to one of the cores you may use, with
// `taskset -c N`): each shipped level played by scripts/demo.script, and a generated
// 2,000-item level swept.
//
// level_bench [--items 500,2000,5000,10000] [--realtime]

#include <algorithm>
#include <chrono>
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

#include "PlainBulletWorld.h"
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

// RunEngine passes this length to Session::Step and also adds it to its own step counter, so both
// uses have to keep the same value or the recorded step counts no longer match the engine's
// frames.
constexpr float Frame = 1.f / 60;
constexpr float ItemSpacing = 0.65f;  // as the shipped apple spawners
constexpr float ItemRadius = 0.25f;
constexpr float HoleSpeed = 3.5f;     // the speed curve's minimum
// Seconds on the session's clock, shared by the generated script and by RunEngine. Frames that
// begin in [0.6, 30.5) are measured, about 1794 of them at 60 per second; loading and the click on
// play fall before that window.
constexpr double PlayAt = 0.5, CollectStart = 0.6, CollectEnd = 30.5;

// A file that cannot be opened reads as empty input, on which nlohmann's parser throws, so a wrong
// path stops the run here instead of yielding an empty object.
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
    // Shoots a ray from the opening's centre at each of 64 equal angles and keeps the nearer of
    // its hits on the two border lines it faces. For width 10, hx 0 and angle 0, tx is 5 while tz
    // falls back to 1e9, so the point lands at x = 5. The centre has to lie inside the rectangle.
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * Pi * float(i) / Segments;
        const float dx = std::cos(a), dz = std::sin(a);
        const float tx = std::abs(dx) < 1e-9f ? 1e9f : std::abs(((dx > 0 ? width : -width) / 2 - hx) / dx);
        const float tz = std::abs(dz) < 1e-9f ? 1e9f : std::abs(((dz > 0 ? depth : -depth) / 2 - hz) / dz);
        const float t = std::min(tx, tz);
        border.push_back({hx + dx * t, 0, hz + dz * t});
    }
    // Ring vertices take indices 0 to 63 and the border points follow as 64 to 127, so ring vertex
    // i and border vertex Segments + i share an angle. The index arithmetic below rests on that
    // order.
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * Pi * float(i) / Segments;
        positions.push_back({hx + ringRadius * std::cos(a), 0, hz + ringRadius * std::sin(a)});
    }
    positions.insert(positions.end(), border.begin(), border.end());
    for (int i = 0; i < Segments; ++i) {
        // The wrap closes the ring: for i = 63, j is 0 and the two triangles are 63, 0, 64 and 63,
        // 64, 127.
        const int j = (i + 1) % Segments;
        indices.insert(indices.end(), {i, j, Segments + j, i, Segments + j, Segments + i});
    }
    // Neighbouring border points on either side of a corner are joined by a straight edge that
    // cuts the corner off, so one more triangle per corner fills the notch.
    for (auto corner : {glm::vec3(width / 2, 0, depth / 2), glm::vec3(-width / 2, 0, depth / 2),
                        glm::vec3(-width / 2, 0, -depth / 2), glm::vec3(width / 2, 0, -depth / 2)}) {
        // atan2 gives an angle in -π to π, shifted here to 0 to 2π so that dividing by the segment
        // angle finds the border pair around the corner. An angle of 1.0 gives 1.0 / 0.098 = 10.2,
        // so i = 10, j = 11 and the triangle joins vertices 74 and 75 to the corner just added.
        // The modulo catches a quotient that rounds up to 64.
        float ca = std::atan2(corner.z - hz, corner.x - hx);
        if (ca < 0) ca += 2 * Pi;
        const int i = int(ca / (2 * Pi / Segments)) % Segments, j = (i + 1) % Segments;
        positions.push_back(corner);
        indices.insert(indices.end(), {Segments + i, Segments + j, int(positions.size()) - 1});
    }
    // The vertices are stored as one flat list of x, y, z, so the 132 points (64 ring, 64 border,
    // 4 corners) become 396 numbers.
    json flat = json::array();
    for (auto& p : positions) flat.insert(flat.end(), {p.x, p.y, p.z});
    return {{"type", "Mesh"}, {"positions", flat}, {"indices", indices}};
}

// The two paths a session needs to play a generated level. Both lie under the scratch directory
// that main removes at the end.
struct Level {
    fs::path assets;
    fs::path script;
};

// A copy of the shipped assets whose level 1 holds `items` apples in a square field, and
// the input script that plays it: press play, then sweep rows 2 m apart until time is up.
Level GenerateLevel(int items, const fs::path& root) {
    // Each item count gets its own directory. It is emptied first because the copy below is not
    // told to overwrite, and would fail on files that already exist.
    const fs::path assets = root / ("assets" + std::to_string(items));
    fs::remove_all(assets);
    fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    json scene = ReadJson(assets / "scenes/Level1.json");
    // The opening's ring as the level's hole selects it (the generator's ring lies 0.1 m inside).
    float ringRadius = 0.6f;
    // The 0.6 stands when no object named Hole carries a HoleManager; a standardDistance of 0.8,
    // for example, gives 0.7.
    for (auto& object : scene["objects"])
        if (object["name"] == "Hole")
            for (auto& c : object["components"])
                if (c["type"] == "HoleManager") ringRadius = c["standardDistance"].get<float>() - 0.1f;
    // The smallest square that holds the items: 500 gives sqrt 22.4, so 23 a side and a field
    // 14.95 wide.
    const int side = int(std::ceil(std::sqrt(double(items))));
    const float field = float(side) * ItemSpacing;
    // The same margin widens the ground here and narrows the hole's bounds below, so the hole's
    // travel in x comes out as the field plus 2, whatever the ring radius. With a radius of 0.6
    // the margin is 3.55, and 500 items give a width of 24.05 and bounds at ±8.475.
    const float margin = 1.f + ringRadius * (1.f + 0.25f * 5 + 2.f);
    const float width = field + 2 * margin + 2, depth = field + 2 * margin + 8;
    // The hole starts 5 in from the south border and the field begins 3 beyond it. The start lies
    // within the HoleBounds written below as long as the margin is at most 5.
    const float holeZ = -depth / 2 + 5;
    {
        // The temporary stream closes at the end of the statement, so the mesh is fully on disk
        // before a session loads it.
        std::ofstream(assets / "meshes/BenchGround.json") << GroundMesh(width, depth, 0, holeZ, ringRadius).dump();
    }
    json objects = json::array();
    for (auto& object : scene["objects"]) {
        const std::string name = object["name"];
        // The shipped spawners are dropped here, and the generated ones are appended after this
        // loop, so this name test does not see them.
        if (name.find("Spawner") != std::string::npos) continue;
        if (name == "Ground")
            for (auto& c : object["components"]) {
                // The contains checks matter: assigning through a missing key would add it to
                // components that have no such field.
                if (c.contains("mesh")) c["mesh"] = "meshes/BenchGround.json";
                if (c.contains("sharedMesh")) c["sharedMesh"] = "meshes/BenchGround.json";
            }
        // The wall's centre sits half a unit outside the border, which puts the inner face of a
        // one-unit-thick wall on the ground's edge. North and south are 2 longer than the ground
        // is wide, so they cover the corners where the east and west walls end.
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
            // Columns left in this tile; 23 a side gives tiles 20 and 3 wide.
            const int nx = std::min(20, side - x0);
            // The rows are capped by the tile size, by the rows left in the field and by the items
            // left, rounded up. For 500 items the tiles hold 20 × 20, 3 × 20 and then 20 × 2,
            // because (40 + 19) / 20 is 2, which adds up to exactly 500.
            const int nz = std::min({20, side - z0, (items - placed + nx - 1) / nx});
            // The rounding up can ask for more apples than remain, and such a tile is skipped
            // whole, so fewer than the requested items may be placed. For 5000 the last tile would
            // be 11 × 8 = 88 with 80 left, and the level ends up with 4920.
            const int used = std::min(nx * nz, items - placed);
            if (used < nx * nz) continue;  // a ragged last spawner is left out
            placed += used;
            // The middle of the tile's first and last column, measured from the field's left edge;
            // the next line does the same for the rows, from the field's near edge.
            const float cx = -field / 2 + ItemSpacing * (float(x0) + float(nx - 1) / 2);
            const float cz = fieldZ0 + ItemSpacing * (float(z0) + float(nz - 1) / 2);
            // With an even count the middle falls between two apples, so the position moves back
            // by half a spacing onto one: for 20 columns, from 9.5 spacings to 9. An odd count
            // needs no shift. The running number keeps the spawners' names distinct.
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
    // Distances become joystick durations by dividing by the hole's speed: a row of 16.95 (500
    // items) lasts about 4.84 s and the 2 m up about 0.57 s.
    const float rowTime = (width - 2 * margin) / HoleSpeed, upTime = 2.f / HoleSpeed;
    double t = CollectStart + 0.1;
    script << "at " << t << " joystick -1 0\n";
    // The hole starts at x = 0, in the middle of the row, so the first leg to the left is half as
    // long as the others. The rows that follow alternate, starting with a full one to the right.
    t += rowTime / 2;
    for (int row = 0; t < CollectEnd; ++row) {
        script << "at " << t << " joystick 0 1\n";
        t += upTime;
        script << "at " << t << " joystick " << (row % 2 == 0 ? 1 : -1) << " 0\n";
        t += rowTime;
    }
    // The quit comes 0.1 s after the measured window closes, which keeps the session's end out of
    // the timed frames.
    script << "at " << CollectEnd << " joystick 0 0\nat " << CollectEnd + 0.1 << " quit\n";
    const fs::path scriptPath = root / ("sweep" + std::to_string(items) + ".script");
    WriteText(scriptPath, script.str());
    return {assets, scriptPath};
}

struct Stats {
    double median, p95, max;
};

// Takes its own copy because it sorts. A quantile is the sorted value at index q × n rounded down:
// of three values the median is the middle one, of four it is the upper of the two middle ones.
// Empty input gives zeros.
Stats StatsOf(std::vector<double> values) {
    if (values.empty()) return {0, 0, 0};
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))]; };
    return {at(0.5), at(0.95), values.back()};
}

double Median(std::vector<double> values) { return StatsOf(std::move(values)).median; }

// What the plain side is built from: the bodies and walls when the collect phase begins,
// then the ground's vertices and the count of fixed steps of every frame.
struct Recording {
    struct Item {
        glm::vec3 position;
        float radius, mass, drag, angularDrag;
        bool continuous, asleep;
    };
    struct Box {
        glm::vec3 position, half;
        glm::quat rotation;
    };
    std::vector<Item> items;
    std::vector<Box> boxes;
    std::vector<std::uint32_t> indices;
    // Entry f holds the vertices after the engine's frame f, and steps has an entry for the same
    // frame. RunPlain builds its mesh from the first entry, so at least one measured frame is
    // needed.
    std::vector<std::vector<glm::vec3>> ground;  // per frame
    std::vector<int> steps;                      // per frame
};

// frameMs and awake get one entry per measured frame. items counts the bodies found at the
// snapshot, and swallowed how many of those are gone when the session ends.
struct EngineRun {
    std::vector<double> frameMs;
    std::vector<double> awake;
    int items = 0, swallowed = 0;
    Recording recording;
};

// Returns null while no scene is active, so callers that use the result directly have to wait
// until the level is loaded.
engine::SceneObject* Find(engine::World& world, const std::string& name) {
    engine::Scene* scene = world.Scenes().ActiveScene();
    return scene ? scene->Find(name) : nullptr;
}

// Appends to recording.items and to bodies together, so the same index means the same item in
// both. Destroyed or inactive objects and kinematic bodies are passed over.
void Snapshot(engine::World& world, Recording& recording, std::vector<engine::Ref<engine::Rigidbody>>& bodies) {
    for (auto& object : world.Scenes().ActiveScene()->Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        auto* sphere = object->GetComponent<engine::SphereCollider>();
        auto* body = object->GetComponent<engine::Rigidbody>();
        if (sphere && body && !body->isKinematic) {
            recording.items.push_back({object->Position(), sphere->radius, body->mass, body->drag, body->angularDrag,
                                       body->continuousCollision, body->IsSleeping()});
            // A Ref, not a bare pointer, because items can be destroyed during the run; RunEngine
            // later reads an empty Ref as a swallowed item.
            bodies.emplace_back(body);
        }
        auto* box = object->GetComponent<engine::BoxCollider>();
        // A wall is a solid box without a Rigidbody whose name begins with Wall. The product is
        // its half extent, as btBoxShape expects: a size of 1 scaled by 24 gives 12.
        if (box && !box->isTrigger && !body && object->Name().rfind("Wall", 0) == 0)
            recording.boxes.push_back({object->Position(), box->size * object->LocalScale() * 0.5f, object->Rotation()});
    }
}

// Plays the level to its end in a headless session. Frames before the window run untimed, the
// first frame inside it takes the snapshot before stepping, and each measured frame then adds its
// time, step count, ground and awake count.
EngineRun RunEngine(const Level& level) {
    session::Options options;
    options.headless = true;
    options.assets = level.assets.string();
    options.script = level.script.string();
    options.trace = "/dev/null";  // a balance run writes its trace too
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
            // Keeps the address of the collider's own shared pointer, not of the mesh, so a mesh
            // assigned to the collider later is still the one recorded. The Ground object and its
            // collider have to stay alive throughout the window.
            ground = &Find(world, "Ground")->GetComponent<engine::MeshCollider>()->SharedMesh();
            run.recording.indices = (*ground)->indices;
            Snapshot(world, run.recording, bodies);
            run.items = int(bodies.size());
            accumulator = 0;
        }
        // The clock brackets the session's step alone; copying the ground and counting awake
        // bodies happen after it has stopped.
        const auto start = std::chrono::steady_clock::now();
        session.Step(Frame);
        const auto end = std::chrono::steady_clock::now();
        if (!measured || !ground) continue;
        run.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        int steps = 0;
        // Works out how many fixed steps fit in the frame, carrying the remainder over. With a
        // fixed step of 0.02, for instance, frames of 1/60 give 0, 1, 1, 1, 1, 1 and repeat. On
        // the sixth the sum should be exactly 0.02 but may round a hair short, and the 1e-7 lets
        // it count.
        for (accumulator += Frame; accumulator >= engine::World::FixedDeltaTime - 1e-7;
             accumulator -= engine::World::FixedDeltaTime)
            ++steps;
        run.recording.steps.push_back(steps);
        // A full copy, since the mesh's vertices can change again in the next frame and RunPlain
        // compares successive frames.
        run.recording.ground.push_back((*ground)->vertices);
        int awake = 0;
        for (auto& body : bodies)
            if (auto* b = body.Get(); b && b->Object()->ActiveInHierarchy() && !b->IsSleeping()) ++awake;
        run.awake.push_back(awake);
    }
    // Runs after the session has finished, so items lost in the few frames after the window count
    // as well. Any item that was destroyed or made inactive counts, however it left.
    for (auto& body : bodies)
        if (auto* b = body.Get(); !b || !b->Object()->ActiveInHierarchy()) ++run.swallowed;
    return run;
}

// Bullet damps by (1 − d)^dt per step; the engine's fields promise 1 / (1 + drag·dt).
btScalar Damping(float drag) {
    // Solving (1 - d)^dt = 1 / (1 + drag × dt) for d gives the formula below. With drag 1 and dt
    // 0.02, d is 1 - 1.02^-50 = 0.6285, and 0.3715^0.02 is again 1 / 1.02. Zero or negative drag
    // means no damping.
    const float dt = engine::World::FixedDeltaTime;
    return drag <= 0.f ? 0.f : 1.f - std::pow(1.f + drag * dt, -1.f / dt);
}

struct PlainRun {
    std::vector<double> frameMs;
    std::vector<double> awake;
};

// Rebuilds the recorded scene in Bullet and replays it frame by frame, applying each frame's
// ground before its steps. The shapes and objects are locals that Bullet holds by pointer, so they
// have to outlive their use in the world.
PlainRun RunPlain(const Recording& recording) {
    PlainBulletWorld plain;
    btDiscreteDynamicsWorld& world = plain.world;

    std::vector<glm::vec3> vertices = recording.ground.front();
    std::vector<int> indices(recording.indices.begin(), recording.indices.end());
    // Bullet keeps pointers into these two vectors and does not copy them, so neither may
    // reallocate while the shape is in use. The strides are one index triple and one vec3.
    btTriangleIndexVertexArray mesh(int(indices.size() / 3), indices.data(), 3 * sizeof(int), int(vertices.size()),
                                    &vertices[0].x, sizeof(glm::vec3));
    btBvhTriangleMeshShape groundShape(&mesh, true);
    btCollisionObject groundObject;
    groundObject.setCollisionShape(&groundShape);
    groundObject.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // The mask leaves out the static group, so the broadphase makes no pairs between static
    // objects, which could not move each other anyway.
    world.addCollisionObject(&groundObject, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (const auto& box : recording.boxes) {
        auto& shape = boxShapes.emplace_back(std::make_unique<btBoxShape>(btVector3(box.half.x, box.half.y, box.half.z)));
        // The margin is a fifth of the smallest half extent, capped at 0.04: a half extent of 0.5
        // gets 0.04, one of 0.1 gets 0.02.
        shape->setMargin(std::min(0.04f, 0.2f * std::min({box.half.x, box.half.y, box.half.z})));
        // Bullet's separating-axis test, switched on in PlainBulletWorld, needs these face data; a
        // shape without them goes through the general convex path.
        shape->initializePolyhedralFeatures();
        auto& object = boxes.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
                                              btVector3(box.position.x, box.position.y, box.position.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    std::vector<std::unique_ptr<btSphereShape>> spheres;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const auto& item : recording.items) {
        auto& sphere = spheres.emplace_back(std::make_unique<btSphereShape>(item.radius));
        btVector3 inertia;
        sphere->calculateLocalInertia(item.mass, inertia);
        // There is no motion state, so the pose is set directly on the body below.
        auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(item.mass, nullptr, sphere.get(), inertia)));
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(item.position.x, item.position.y, item.position.z)));
        body->setDamping(Damping(item.drag), Damping(item.angularDrag));
        // Bullet sweeps a body only when its motion in one step exceeds the threshold. A radius of
        // 0.25 gives a threshold of 0.125 and a swept sphere of 0.225, slightly smaller than the
        // body itself.
        if (item.continuous) {
            body->setCcdMotionThreshold(0.5f * item.radius);
            body->setCcdSweptSphereRadius(0.9f * item.radius);
        }
        world.addRigidBody(body.get());
        // A sleeping body is skipped by AwakeOnlyDynamicsWorld's damping and prediction until
        // Bullet wakes it.
        if (item.asleep) body->setActivationState(ISLAND_SLEEPING);
    }

    PlainRun run;
    for (std::size_t frame = 0; frame < recording.steps.size(); ++frame) {
        // The timed part covers the ground edit, the steps and the removal of fallen bodies; the
        // awake count comes after the clock stops.
        const auto start = std::chrono::steady_clock::now();
        if (recording.ground[frame] != vertices) {
            vertices = recording.ground[frame];  // same size: Bullet's pointer stays valid
            // The bounds start inverted so that the first vertex sets both. The refit needs bounds
            // around the whole mesh, and the broadphase keeps its own box for the object, which is
            // refreshed right after.
            btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
            for (auto& v : vertices) {
                min.setMin(btVector3(v.x, v.y, v.z));
                max.setMax(btVector3(v.x, v.y, v.z));
            }
            groundShape.refitTree(min, max);
            world.updateSingleAabb(&groundObject);
        }
        // With 0 as the maximum of substeps Bullet advances exactly once by the given time and
        // keeps no remainder, so the recorded count alone decides the steps. A frame recorded with
        // 0 steps does not step at all.
        for (int s = 0; s < recording.steps[frame]; ++s) world.stepSimulation(engine::World::FixedDeltaTime, 0);
        // What falls through the opening leaves, as the engine's swallowed items do.
        for (auto& body : bodies)
            if (body->isInWorld() && body->getWorldTransform().getOrigin().y() < -5.f) world.removeRigidBody(body.get());
        const auto end = std::chrono::steady_clock::now();
        run.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        int awake = 0;
        for (auto& body : bodies) awake += body->isInWorld() && body->isActive();
        run.awake.push_back(awake);
    }
    // These locals are destroyed before the world, which was declared first, and its destructor
    // visits whatever is still registered. Everything therefore has to be taken out here.
    for (auto& body : bodies)
        if (body->isInWorld()) world.removeRigidBody(body.get());
    for (auto& box : boxes) world.removeCollisionObject(box.get());
    world.removeCollisionObject(&groundObject);
    return run;
}

// Runs `run` in a process of its own and waits for it: a session leaves the process as it
// found it only mostly (the log keeps its subscribers), so each gets a fresh one.
template <class Run>
void InChild(const Run& run) {
    // Text still in the buffer would be copied into the child by fork and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // The child works on a copy of the parent's memory, so nothing it assigns comes back;
        // results have to leave through stdout, a file or a pipe. _exit skips the usual clean-up,
        // including flushing stdio, hence the flush before it.
        run();
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

void Sweep(const std::vector<int>& counts, const fs::path& root) {
    std::printf("| items | ours median / p95 / max ms | awake (median) | swallowed | plain median / p95 ms | awake | "
                "ratio (median) |\n|---|---|---|---|---|---|---|\n");
    for (int count : counts)
        InChild([&] {
            // Level, engine run and plain run share one child because the plain side replays the
            // recording the engine run has just made.
            const Level level = GenerateLevel(count, root);
            const EngineRun ours = RunEngine(level);
            const PlainRun plain = RunPlain(ours.recording);
            const Stats o = StatsOf(ours.frameMs), p = StatsOf(plain.frameMs);
            // The first column is the requested count, while the swallowed column is out of the
            // bodies really found. A ratio above 1 means the engine's median frame takes longer
            // than plain Bullet's.
            std::printf("| %d | %.2f / %.2f / %.2f | %.0f | %d of %d | %.2f / %.2f | %.0f | %.2f× |\n", count,
                        o.median, o.p95, o.max, Median(ours.awake), ours.swallowed, ours.items, p.median, p.p95,
                        Median(plain.awake), o.median / p.median);
        });
}

// Loading counts, since the clock starts before Start, while tearing the session down does not. A
// session of 30.6 simulated seconds that takes 0.5 s gives about 61.
double RealTimeFactorOnce(const fs::path& assets, const fs::path& script) {
    session::Options options;
    options.headless = true;
    options.assets = assets.string();
    options.script = script.string();
    options.trace = "/dev/null";
    session::Session session(options);
    const auto start = std::chrono::steady_clock::now();
    session.Start();
    while (!session.Finished()) session.Step(Frame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return session.Now() / wall;
}

// The median of three runs, each in a process of its own.
double RealTimeFactor(const fs::path& assets, const fs::path& script) {
    std::vector<double> factors;
    for (int run = 0; run < 3; ++run) {
        int channel[2];
        if (pipe(channel) != 0) return 0;
        // The factor travels through the pipe because the child's memory is its own. InChild waits
        // for the child before anything is read, which works because one double fits easily in the
        // pipe's buffer.
        InChild([&] {
            const double factor = RealTimeFactorOnce(assets, script);
            if (write(channel[1], &factor, sizeof factor) != sizeof factor) _exit(1);
        });
        // The parent's write end has to be closed before reading: while it is open, a child that
        // died without writing would leave read waiting forever. Closed, read returns 0 bytes and
        // the factor becomes 0.
        close(channel[1]);
        double factor = 0;
        if (read(channel[0], &factor, sizeof factor) != sizeof factor) factor = 0;
        close(channel[0]);
        factors.push_back(factor);
    }
    return Median(factors);
}

void RealTime(const fs::path& root) {
    // The scripts directory is looked for beside the assets directory: /x/assets leads to
    // /x/scripts/demo.script.
    const fs::path demo = fs::path(HOLE_ASSETS_DIR).parent_path() / "scripts/demo.script";
    std::printf("| run | real-time factor |\n|---|---|\n");
    const json build = ReadJson(fs::path(HOLE_ASSETS_DIR) / "build.json");
    for (std::size_t level = 1; level < build["scenes"].size(); ++level) {
        // The level first in the sequence, so that the demo plays it.
        const fs::path assets = root / ("level" + std::to_string(level));
        fs::remove_all(assets);
        fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
        json scenes = build["scenes"];
        // Entry 0 stays in place and the rest turn until the wanted level comes second: with level
        // 2, the list M, A, B, C becomes M, B, C, A.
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
    std::vector<int> counts{500, 2000, 5000, 10000};
    bool realtime = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--realtime") {
            realtime = true;
        } else if (arg == "--items" && i + 1 < argc) {
            // A given list replaces the default counts. It is split at commas, and std::stoi
            // throws on an entry that does not start with a number. With no list after it, --items
            // ends in the usage message.
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) counts.push_back(std::stoi(item));
        } else {
            std::fprintf(stderr, "usage: level_bench [--items 500,2000,5000,10000] [--realtime]\n");
            return 2;
        }
    }
    // The process id keeps benchmarks running at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("hole_level_bench_" + std::to_string(::getpid()));
    fs::create_directories(root);
    if (realtime)
        RealTime(root);
    else
        Sweep(counts, root);
    // The children leave through _exit inside InChild, so the parent alone gets here, after the
    // last of them has finished with the files.
    fs::remove_all(root);
}
