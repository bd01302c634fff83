#pragma once

#include <btBulletDynamicsCommon.h>

/// Bullet's world, predicting the motion of awake bodies only: stock Bullet damps and
/// integrates sleeping bodies too in every step, work that changes nothing (they are still)
/// and that the engine does not do either, so the plain side is spared it.
class AwakeOnlyDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (!body->isActive()) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
                continue;
            }
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

/// A plain Bullet world set up as the engine sets its own up, for the benchmarks' plain side:
/// Earth's gravity, only moving bodies update their bounds or predict their motion, boxes
/// meet triangles face to face.
struct PlainBulletWorld {
    PlainBulletWorld() {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_enableSatConvex = true;
    }
    PlainBulletWorld(const PlainBulletWorld&) = delete;
    PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

    /// Adds a static object asleep, as the engine adds its static colliders: Bullet then
    /// leaves the pairs of sleeping bodies with it alone.
    void AddStatic(btCollisionObject& object) {
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        object.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    /// Wakes the dynamic bodies whose bounds overlap the box.
    void WakeIn(const btVector3& min, const btVector3& max) {
        struct Wake : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (!object->isStaticOrKinematicObject()) object->activate(true);
                return true;
            }
        } wake;
        broadphase.aabbTest(min, max, wake);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    AwakeOnlyDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};
