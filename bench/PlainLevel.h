#pragma once

// The plain side of level_bench: a level's collect phase replayed in a bare Bullet world,
// doing by hand the physics work the game's frame does, and nothing more. See level_bench.cpp.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PlainBulletWorld.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/World.h"

/// What the plain side is built from, recorded from the engine's run: the bodies and walls
/// when the collect phase begins, then what every frame leaves for the next frame's steps.
struct LevelRecording {
    struct Item {
        glm::vec3 position;
        float radius, mass, drag, angularDrag;
        bool continuous, asleep;
    };
    struct Box {
        glm::vec3 position, half;
        glm::quat rotation;
    };
    /// The ground's vertices, the hole's pull and the boxes under the opening.
    struct HoleState {
        std::vector<glm::vec3> ground;
        glm::vec3 hole;
        float power, aimHeight, radius, height;
        engine::ForceMode mode;
        Box trigger, catcher;
    };
    std::vector<Item> items;
    std::vector<Box> walls;
    std::vector<std::uint32_t> indices;
    std::vector<HoleState> states;  // before the first frame, then after each frame
    std::vector<int> steps;         // fixed steps of each frame
};

/// The recorded level in plain Bullet. Each frame takes the state the last frame left, then
/// steps: a ground edit refits the mesh, wakes the bodies around the moved vertices and drops
/// the contacts on moved triangles (a sleeping body keeps those the ground still holds up, as
/// the engine does); the catcher under the opening moves, waking around its old and new place;
/// each step pulls the bodies in the hole's capsule, steps the world at the engine's fixed
/// step and swallows what is in the trigger (out of the world, waking what was around it).
class PlainLevel {
public:
    explicit PlainLevel(const LevelRecording& recording) : recording(recording) {
        const auto& first = recording.states.front();
        vertices = first.ground;
        indices.assign(recording.indices.begin(), recording.indices.end());
        movedVertex.resize(vertices.size());
        mesh = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                                            int(vertices.size()), &vertices[0].x, sizeof(glm::vec3));
        groundShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        ground.setCollisionShape(groundShape.get());
        plain.AddStatic(ground);
        for (const auto& wall : recording.walls) {
            auto& object = *statics.emplace_back(std::make_unique<btCollisionObject>());
            object.setCollisionShape(BoxShape(wall.half));
            object.setWorldTransform(Pose(wall));
            plain.AddStatic(object);
        }
        catcher.setCollisionShape(BoxShape(first.catcher.half));
        catcher.setWorldTransform(Pose(first.catcher));
        plain.AddStatic(catcher);
        trigger.setCollisionShape(BoxShape(first.trigger.half));
        for (const auto& item : recording.items) {
            auto& sphere = spheres.emplace_back(std::make_unique<btSphereShape>(item.radius));
            btVector3 inertia;
            sphere->calculateLocalInertia(item.mass, inertia);
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(item.mass, nullptr, sphere.get(), inertia)));
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(item.position)));
            body->setDamping(Damping(item.drag), Damping(item.angularDrag));
            if (item.continuous) {
                body->setCcdMotionThreshold(0.5f * item.radius);
                body->setCcdSweptSphereRadius(0.9f * item.radius);
            }
            body->setUserIndex(int(bodies.size()) - 1);
            plain.world.addRigidBody(body.get());
            if (item.asleep) body->setActivationState(ISLAND_SLEEPING);
        }
    }

    ~PlainLevel() {
        for (auto& body : bodies)
            if (body->isInWorld()) plain.world.removeRigidBody(body.get());
        for (auto& object : statics) plain.world.removeCollisionObject(object.get());
        plain.world.removeCollisionObject(&catcher);
        plain.world.removeCollisionObject(&ground);
    }

    PlainLevel(const PlainLevel&) = delete;
    PlainLevel& operator=(const PlainLevel&) = delete;

    /// Frame `frame` of the recording.
    void Frame(std::size_t frame) {
        const auto& state = recording.states[frame];
        EditGround(state.ground);
        MoveCatcher(Pose(state.catcher));
        trigger.setWorldTransform(Pose(state.trigger));
        for (int s = 0; s < recording.steps[frame]; ++s) {
            Pull(state);
            plain.world.stepSimulation(engine::World::FixedDeltaTime, 0);
            Swallow();
        }
    }

    int Awake() const {
        int awake = 0;
        for (const auto& body : bodies) awake += body->isInWorld() && body->isActive();
        return awake;
    }

    int Swallowed() const { return swallowed; }

private:
    static btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

    static btTransform Pose(const LevelRecording::Box& box) {
        return btTransform(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
                           ToBullet(box.position));
    }

    // Bullet damps by (1 − d)^dt per step; the engine's fields promise 1 / (1 + drag·dt).
    static btScalar Damping(float drag) {
        const float dt = engine::World::FixedDeltaTime;
        return drag <= 0.f ? 0.f : 1.f - std::pow(1.f + drag * dt, -1.f / dt);
    }

    // The engine's boxes: a margin kept inside small ones, faces for clipping against triangles.
    btCollisionShape* BoxShape(glm::vec3 half) {
        auto& shape = boxShapes.emplace_back(std::make_unique<btBoxShape>(ToBullet(half)));
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        shape->initializePolyhedralFeatures();
        return shape.get();
    }

    void EditGround(const std::vector<glm::vec3>& now) {
        btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
        bool moved = false;
        for (std::size_t v = 0; v < now.size(); ++v) {
            movedVertex[v] = now[v] != vertices[v];
            if (!movedVertex[v]) continue;
            moved = true;
            for (glm::vec3 p : {vertices[v], now[v]}) {
                min.setMin(ToBullet(p));
                max.setMax(ToBullet(p));
            }
            vertices[v] = now[v];  // same size: Bullet's pointer stays valid
        }
        if (!moved) return;
        btVector3 meshMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), meshMax = -meshMin;
        for (auto& v : vertices) {
            meshMin.setMin(ToBullet(v));
            meshMax.setMax(ToBullet(v));
        }
        groundShape->refitTree(meshMin, meshMax);
        plain.world.updateSingleAabb(&ground);
        const btVector3 margin(0.1f, 0.1f, 0.1f);
        plain.WakeIn(min - margin, max + margin);
        DropContactsOnMovedTriangles();
    }

    bool TriangleMoved(int triangle) const {
        if (triangle < 0 || 3 * std::size_t(triangle) + 2 >= indices.size()) return false;
        for (int k = 0; k < 3; ++k)
            if (movedVertex[std::size_t(indices[3 * std::size_t(triangle) + std::size_t(k)])]) return true;
        return false;
    }

    bool OnGround(const btVector3& point, btScalar tolerance) const {
        struct Search : btTriangleCallback {
            btVector3 point;
            btScalar tolerance2 = 0;
            bool found = false;
            void processTriangle(btVector3* corners, int, int) override {
                if (found) return;
                btVoronoiSimplexSolver solver;
                btSubSimplexClosestResult nearest;
                solver.closestPtPointTriangle(point, corners[0], corners[1], corners[2], nearest);
                found = (nearest.m_closestPointOnSimplex - point).length2() <= tolerance2;
            }
        } search;
        search.point = point;
        search.tolerance2 = tolerance * tolerance;
        const btVector3 reach(tolerance, tolerance, tolerance);
        groundShape->processAllTriangles(&search, point - reach, point + reach);
        return search.found;
    }

    void DropContactsOnMovedTriangles() {
        btDispatcher& dispatcher = plain.dispatcher;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            const bool groundFirst = manifold.getBody0() == &ground;
            if (!groundFirst && manifold.getBody1() != &ground) continue;
            auto* other = const_cast<btCollisionObject*>(groundFirst ? manifold.getBody1() : manifold.getBody0());
            const bool asleep = !other->isActive();
            for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                if (!TriangleMoved(groundFirst ? point.m_index0 : point.m_index1)) continue;
                if (asleep && OnGround(groundFirst ? point.m_localPointA : point.m_localPointB, 0.005f)) continue;
                manifold.removeContactPoint(p);
                if (asleep) other->activate(true);
            }
        }
    }

    void WakeAround(btCollisionObject& object) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        plain.WakeIn(min, max);
    }

    void MoveCatcher(const btTransform& pose) {
        if (pose == catcher.getWorldTransform()) return;
        WakeAround(catcher);
        catcher.setWorldTransform(pose);
        plain.world.updateSingleAabb(&catcher);
        WakeAround(catcher);
    }

    // The dynamic bodies touching `probe`, each once, in the recording's order (not by
    // address, which would make the run depend on the heap).
    std::vector<btRigidBody*> Touching(btCollisionObject& probe) {
        struct Collect : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* probe = nullptr;
            std::vector<btRigidBody*> found;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return !static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticOrKinematicObject();
            }
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                if (point.getDistance() > 0) return 0;
                const btCollisionObject* other = (a->getCollisionObject() == probe ? b : a)->getCollisionObject();
                found.push_back(const_cast<btRigidBody*>(btRigidBody::upcast(other)));
                return 0;
            }
        } collect;
        collect.probe = &probe;
        plain.world.contactTest(&probe, collect);
        std::sort(collect.found.begin(), collect.found.end(),
                  [](const btRigidBody* a, const btRigidBody* b) { return a->getUserIndex() < b->getUserIndex(); });
        collect.found.erase(std::unique(collect.found.begin(), collect.found.end()), collect.found.end());
        return collect.found;
    }

    void Pull(const LevelRecording::HoleState& state) {
        const btVector3 p = ToBullet(state.hole);
        btCapsuleShape capsule(state.radius, state.height);
        btCollisionObject probe;
        probe.setCollisionShape(&capsule);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p + btVector3(0, state.height / 2, 0)));
        const bool perUnitMass = state.mode == engine::ForceMode::Acceleration || state.mode == engine::ForceMode::VelocityChange;
        const bool impulse = state.mode == engine::ForceMode::Impulse || state.mode == engine::ForceMode::VelocityChange;
        for (btRigidBody* body : Touching(probe)) {
            const btVector3 q = body->getCenterOfMassPosition();
            const btVector3 d(p.x() - q.x(), state.aimHeight - q.y(), p.z() - q.z());
            const btScalar length = d.length();
            const btVector3 direction = length > 0.00001f ? d / length : btVector3(0, 0, 0);
            const btVector3 amount = state.power * direction * (perUnitMass ? body->getMass() : 1.f);
            if (impulse)
                body->applyImpulse(amount, p - q);
            else
                body->applyForce(amount, p - q);
            body->activate(true);
        }
    }

    void Swallow() {
        for (btRigidBody* body : Touching(trigger)) {
            btVector3 min, max;
            body->getAabb(min, max);
            plain.world.removeRigidBody(body);
            plain.WakeIn(min, max);
            ++swallowed;
        }
    }

    const LevelRecording& recording;
    PlainBulletWorld plain;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<char> movedVertex;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btCollisionObject ground, catcher, trigger;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btSphereShape>> spheres;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int swallowed = 0;
};
