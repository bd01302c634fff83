#pragma once

#include <btBulletDynamicsCommon.h>

/// A plain Bullet world set up as the engine sets its own up, for the benchmarks' plain side:
/// Earth's gravity, only moving bodies update their bounds, boxes meet triangles face to face.
struct PlainBulletWorld {
    PlainBulletWorld() {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_enableSatConvex = true;
    }
    PlainBulletWorld(const PlainBulletWorld&) = delete;
    PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};
