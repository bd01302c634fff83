#include "engine/physics/bullet/GroundContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/bullet/GroundTileShape.h"

namespace engine {

namespace {

// A triangle with its faces described, for solids clipped face against face (boxes):
// Bullet would otherwise build a convex hull for every triangle of every step.
class FacedTriangle : public btTriangleShape {
public:
    FacedTriangle(const btVector3* corners, btConvexPolyhedron* faces) : btTriangleShape(corners[0], corners[1], corners[2]) {
        setMargin(0);
        if (!faces) return;
        const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]).normalized();
        faces->m_vertices.resize(3);
        faces->m_uniqueEdges.resize(3);
        faces->m_faces.resize(2);
        for (int side = 0; side < 2; ++side) {
            btFace& face = faces->m_faces[side];
            const btVector3 outward = side == 0 ? normal : -normal;
            face.m_indices.resize(3);
            for (int k = 0; k < 3; ++k) face.m_indices[k] = side == 0 ? k : 2 - k;
            face.m_plane[0] = outward.x();
            face.m_plane[1] = outward.y();
            face.m_plane[2] = outward.z();
            face.m_plane[3] = -outward.dot(corners[0]);
        }
        for (int k = 0; k < 3; ++k) {
            faces->m_vertices[k] = corners[k];
            faces->m_uniqueEdges[k] = (corners[(k + 1) % 3] - corners[k]).normalized();
        }
        faces->m_localCenter = (corners[0] + corners[1] + corners[2]) / 3;
        faces->m_extents.setZero();
        faces->m_radius = 0;
        m_polyhedron = faces;
    }
    ~FacedTriangle() override { m_polyhedron = nullptr; }  // not ours to free

    FacedTriangle(const FacedTriangle&) = delete;
    FacedTriangle& operator=(const FacedTriangle&) = delete;
};

bool HasFaces(const btCollisionShape& shape) {
    return shape.isPolyhedral() && static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron();
}

// A contact whose normal is further than this (cosine) from the face came from the face's rim.
constexpr btScalar RimContact = 0.7f;

// The contacts of one triangle, into the pair's manifold. Inside a flat part of the ground a
// contact pointing away from the face comes from a triangle that the solid only touches
// with its side, at the rim of its footprint: the triangles under the solid carry it, and
// such a contact would merge with theirs at the solid's corners and take their place.
class TriangleResult : public btManifoldResult {
public:
    TriangleResult(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& triangle, btPersistentManifold& manifold,
                   const GroundTileShape& tile, int part, int index)
        : btManifoldResult(&convex, &triangle), tile(tile), index(index) {
        setPersistentManifold(&manifold);
        setShapeIdentifiersB(part, index);
    }

    void addContactPoint(const btVector3& normalOnTriangle, const btVector3& point, btScalar depth) override {
        if (tile.InsideFlatPart(index)) {
            const btVector3 face = m_body1Wrap->getWorldTransform().getBasis() *
                                   GroundTileShape::FaceNormal(*static_cast<const btTriangleShape*>(m_body1Wrap->getCollisionShape()));
            if (btFabs(normalOnTriangle.dot(face)) < RimContact) return;
        }
        btManifoldResult::addContactPoint(normalOnTriangle, point, depth);
    }

private:
    const GroundTileShape& tile;
    int index;
};

// Collides the convex solid with each triangle found, into the pair's manifold.
class TriangleVisitor : public btTriangleCallback {
public:
    TriangleVisitor(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh, btPersistentManifold& manifold,
                    btDispatcher& dispatcher, const btDispatcherInfo& dispatchInfo, btConvexPolyhedron* faces)
        : convex(convex), mesh(mesh), manifold(manifold), dispatcher(dispatcher), dispatchInfo(dispatchInfo), faces(faces) {}

    btVector3 min, max;  // the search box, in the mesh's frame

    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, min, max)) return;
        FacedTriangle triangle(corners, faces);
        btCollisionObjectWrapper triangleWrap(&mesh, &triangle, mesh.getCollisionObject(), mesh.getWorldTransform(), part, index);
        TriangleResult result(convex, triangleWrap, manifold, *static_cast<const GroundTileShape*>(mesh.getCollisionShape()), part, index);
        btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&convex, &triangleWrap, &manifold, BT_CONTACT_POINT_ALGORITHMS);
        algorithm->processCollision(&convex, &triangleWrap, dispatchInfo, &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

private:
    const btCollisionObjectWrapper& convex;
    const btCollisionObjectWrapper& mesh;
    btPersistentManifold& manifold;
    btDispatcher& dispatcher;
    const btDispatcherInfo& dispatchInfo;
    btConvexPolyhedron* faces;  // null: the solid has none to clip with
};

template <bool MeshFirst>
struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(GroundContactAlgorithm));
        return new (memory) GroundContactAlgorithm(info, body0, body1, MeshFirst);
    }
};

}  // namespace

GroundContactAlgorithm::GroundContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool meshFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), meshFirst(meshFirst) {
    const btCollisionObjectWrapper* convex = meshFirst ? body1 : body0;
    const btCollisionObjectWrapper* mesh = meshFirst ? body0 : body1;
    manifold = m_dispatcher->getNewManifold(convex->getCollisionObject(), mesh->getCollisionObject());
}

GroundContactAlgorithm::~GroundContactAlgorithm() { m_dispatcher->releaseManifold(manifold); }

void GroundContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    const btCollisionObjectWrapper& convex = *(meshFirst ? body1 : body0);
    const btCollisionObjectWrapper& mesh = *(meshFirst ? body0 : body1);
    result->setPersistentManifold(manifold);
    if (HasFaces(*convex.getCollisionShape()) && !triangleFaces) triangleFaces = std::make_unique<btConvexPolyhedron>();
    TriangleVisitor visitor(convex, mesh, *manifold, *m_dispatcher, dispatchInfo,
                            HasFaces(*convex.getCollisionShape()) ? triangleFaces.get() : nullptr);
    convex.getCollisionShape()->getAabb(mesh.getWorldTransform().inverse() * convex.getWorldTransform(), visitor.min, visitor.max);
    const btScalar reach = manifold->getContactBreakingThreshold();
    visitor.min -= btVector3(reach, reach, reach);
    visitor.max += btVector3(reach, reach, reach);
    static_cast<const btConcaveShape*>(mesh.getCollisionShape())->processAllTriangles(&visitor, visitor.min, visitor.max);
    result->refreshContactPoints();
}

void GroundContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold); }

void GroundContactAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    static Create<false> convexFirst;
    static Create<true> meshFirst;
    for (int convexType = 0; convexType < CONCAVE_SHAPES_START_HERE; ++convexType) {
        dispatcher.registerCollisionCreateFunc(convexType, TRIANGLE_MESH_SHAPE_PROXYTYPE, &convexFirst);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convexType, &meshFirst);
    }
}

}  // namespace engine
