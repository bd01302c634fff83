#include "engine/physics/bullet/GroundContactSmoothing.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "engine/physics/bullet/GroundTileShape.h"

namespace engine {

namespace {

btVector3 FaceNormalTowards(const btCollisionObjectWrapper& mesh, const btVector3& target, const btVector3& onFace) {
    const btVector3 normal =
        mesh.getWorldTransform().getBasis() *
        GroundTileShape::FaceNormal(*static_cast<const btTriangleShape*>(mesh.getCollisionShape()));
    return (target - onFace).dot(normal) < 0 ? -normal : normal;
}

}  // namespace

bool SmoothGroundContact(btManifoldPoint& point, const btCollisionObjectWrapper* solid, int, int,
                         const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle) {
    if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
        mesh->getCollisionObject()->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return false;
    const btVector3 normal = point.m_normalWorldOnB, onMesh = point.m_positionWorldOnB;
    const btTransform& pose = solid->getWorldTransform();
    // Inside a flat part the face normal is the answer; elsewhere the edge data decide.
    if (static_cast<const GroundTileShape*>(mesh->getCollisionObject()->getCollisionShape())
            ->InsideFlatPart(meshTriangle))
        point.m_normalWorldOnB = FaceNormalTowards(*mesh, pose.getOrigin(), onMesh);
    else
        btAdjustInternalEdgeContacts(point, mesh, solid, meshPart, meshTriangle);
    const btVector3& n = point.m_normalWorldOnB;
    if (n == normal) return false;

    const auto* shape = solid->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        point.m_positionWorldOnA = pose.getOrigin() - n * static_cast<const btSphereShape*>(shape)->getRadius();
    point.m_distance1 = (point.m_positionWorldOnA - onMesh).dot(n);
    point.m_positionWorldOnB = point.m_positionWorldOnA - n * point.m_distance1;
    point.m_localPointA = pose.invXform(point.m_positionWorldOnA);
    point.m_localPointB = mesh->getWorldTransform().invXform(point.m_positionWorldOnB);
    return false;
}

}  // namespace engine
