#include "engine/physics/bullet/GroundContactSmoothing.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

namespace engine {

bool SmoothGroundContact(btManifoldPoint& point, const btCollisionObjectWrapper* solid, int, int,
                         const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle) {
    const btVector3 normal = point.m_normalWorldOnB, onMesh = point.m_positionWorldOnB;
    btAdjustInternalEdgeContacts(point, mesh, solid, meshPart, meshTriangle);
    if (point.m_normalWorldOnB == normal || solid->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    const btVector3& n = point.m_normalWorldOnB;
    const btVector3 centre = solid->getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(solid->getCollisionShape())->getRadius();
    // The distance to the edge's plane along the corrected normal, from the sphere's lowest point.
    point.m_distance1 = (centre - onMesh).dot(n) - radius;
    point.m_positionWorldOnA = centre - n * radius;
    point.m_positionWorldOnB = point.m_positionWorldOnA - n * point.m_distance1;
    point.m_localPointA = solid->getWorldTransform().invXform(point.m_positionWorldOnA);
    point.m_localPointB = mesh->getWorldTransform().invXform(point.m_positionWorldOnB);
    return false;
}

}  // namespace engine
