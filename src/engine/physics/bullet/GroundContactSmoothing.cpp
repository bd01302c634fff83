/*
 * Corrects a contact between a solid and one ground triangle as it is added. Contacts at an open
 * border are left alone; for the rest the normal comes from the face or from Bullet's edge
 * adjustment. If that changes the normal, distance and both contact points are rebuilt to agree
 * with it.
 */
#include "engine/physics/bullet/GroundContactSmoothing.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "engine/physics/bullet/GroundTileShape.h"
#include "engine/physics/bullet/TriangleEdgeInfo.h"

namespace engine {

namespace {

// Flips the winding normal when `target` lies behind the face, so the result pushes towards the
// solid from either side.
btVector3 FaceNormalTowards(const btCollisionObjectWrapper& mesh, const btVector3& target, const btVector3& onFace) {
    const btVector3 normal =
        mesh.getWorldTransform().getBasis() *
        GroundTileShape::FaceNormal(*static_cast<const btTriangleShape*>(mesh.getCollisionShape()));
    return (target - onFace).dot(normal) < 0 ? -normal : normal;
}

// Whether `onMesh` (world) lies on an open edge or at an open corner of the ground's
// triangle: a rim, where the ground really ends and the contact's own normal is the answer.
bool AtOpenBorder(const btCollisionObjectWrapper& mesh, int meshTriangle, const btVector3& onMesh) {
    // The wrapper's own shape is the single triangle; the tile with the edge data is the collision
    // object's shape.
    const auto* tile = static_cast<const GroundTileShape*>(mesh.getCollisionObject()->getCollisionShape());
    const btTriangleInfoMap* infos = tile->getTriangleInfoMap();
    const btTriangleInfo* info = infos ? infos->find(btHashInt(meshTriangle)) : nullptr;
    if (!info) return false;  // no edge shared: Bullet leaves its contacts alone
    const auto& triangle = *static_cast<const btTriangleShape*>(mesh.getCollisionShape());
    btVector3 v[3];
    for (int k = 0; k < 3; ++k) v[k] = mesh.getWorldTransform() * triangle.m_vertices1[k];
    constexpr btScalar near = 0.005f;
    // Corners are tested apart from edges, since a triangle can touch the rim with just a corner
    // while its three edges are shared.
    for (int k = 0; k < 3; ++k)
        if ((info->m_flags & TriangleEdgeInfo::OpenCornerFlag[k]) && (onMesh - v[k]).length2() < near * near) return true;
    const btScalar angles[3] = {info->m_edgeV0V1Angle, info->m_edgeV1V2Angle, info->m_edgeV2V0Angle};
    for (int e = 0; e < 3; ++e) {
        // Bullet starts each edge angle at 2 pi and lowers it when it finds a neighbour across
        // that edge.
        if (angles[e] < SIMD_2_PI) continue;  // shared
        const btVector3 a = v[e], ab = v[(e + 1) % 3] - a;
        // Clamping keeps the nearest point on the edge itself: with a = (0,0,0), ab = (2,0,0) and
        // a contact at (3,0,0), 6/4 becomes 1, so the distance is 1 and not 0.
        const btScalar along = btClamped((onMesh - a).dot(ab) / ab.length2(), btScalar(0), btScalar(1));
        if ((onMesh - (a + ab * along)).length2() < near * near) return true;
    }
    return false;
}

}  // namespace

bool SmoothGroundContact(btManifoldPoint& point, const btCollisionObjectWrapper* solid, int, int,
                         const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle) {
    if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
        mesh->getCollisionObject()->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return false;
    // Copies, because the adjustment below may overwrite both fields of `point`.
    const btVector3 normal = point.m_normalWorldOnB, onMesh = point.m_positionWorldOnB;
    if (AtOpenBorder(*mesh, meshTriangle, onMesh)) return false;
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
    // For a unit sphere centred at (0,1,0) with n = (0,1,0), A is (0,0,0); with onMesh
    // (0.1,0.02,0) the distance is -0.02, an overlap, and B becomes (0,0.02,0), straight under the
    // centre.
    point.m_distance1 = (point.m_positionWorldOnA - onMesh).dot(n);
    point.m_positionWorldOnB = point.m_positionWorldOnA - n * point.m_distance1;
    // Bullet recomputes the world points from these local ones at each manifold refresh, so stale
    // values would bring the old contact back.
    point.m_localPointA = pose.invXform(point.m_positionWorldOnA);
    point.m_localPointB = mesh->getWorldTransform().invXform(point.m_positionWorldOnB);
    return false;
}

}  // namespace engine
