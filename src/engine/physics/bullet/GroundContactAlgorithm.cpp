#include "engine/physics/bullet/GroundContactAlgorithm.h"

#include <algorithm>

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
    FacedTriangle(const btVector3* corners, btConvexPolyhedron* faces)
        : btTriangleShape(corners[0], corners[1], corners[2]) {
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

// Collects the contacts of one triangle. Inside a flat part of the ground a contact pointing
// away from the face comes from a triangle that the solid only touches with its side, at
// the rim of its footprint: the triangles under the solid carry it, and it would only take
// the place of theirs at the solid's corners.
class TriangleResult : public btManifoldResult {
public:
    TriangleResult(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& triangle,
                   btPersistentManifold& manifold, const btVector3* corners, int part, int index,
                   std::vector<GroundContact>& found)
        : btManifoldResult(&convex, &triangle), corners(corners), part(part), index(index), found(found) {
        setPersistentManifold(&manifold);
    }

    void addContactPoint(const btVector3& normalOnTriangle, const btVector3& point, btScalar depth) override {
        if (static_cast<const GroundTileShape*>(m_body1Wrap->getCollisionObject()->getCollisionShape())
                ->InsideFlatPart(index)) {
            const btVector3 face =
                m_body1Wrap->getWorldTransform().getBasis() *
                GroundTileShape::FaceNormal(*static_cast<const btTriangleShape*>(m_body1Wrap->getCollisionShape()));
            if (btFabs(normalOnTriangle.dot(face)) < RimContact) return;
        }
        found.push_back({normalOnTriangle, point, depth, {corners[0], corners[1], corners[2]}, part, index});
    }

private:
    const btVector3* corners;
    int part, index;
    std::vector<GroundContact>& found;
};

// Collides the convex solid with each triangle found, collecting the contacts.
class TriangleVisitor : public btTriangleCallback {
public:
    TriangleVisitor(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh,
                    btPersistentManifold& manifold, btDispatcher& dispatcher, const btDispatcherInfo& dispatchInfo,
                    btConvexPolyhedron* faces, std::vector<GroundContact>& found)
        : convex(convex),
          mesh(mesh),
          manifold(manifold),
          dispatcher(dispatcher),
          dispatchInfo(dispatchInfo),
          faces(faces),
          found(found) {}

    btVector3 min, max;  // the search box, in the mesh's frame

    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, min, max)) return;
        FacedTriangle triangle(corners, faces);
        btCollisionObjectWrapper triangleWrap(&mesh, &triangle, mesh.getCollisionObject(), mesh.getWorldTransform(),
                                              part, index);
        TriangleResult result(convex, triangleWrap, manifold, corners, part, index, found);
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&convex, &triangleWrap, &manifold, BT_CONTACT_POINT_ALGORITHMS);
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
    std::vector<GroundContact>& found;
};

// Keeps at most four contacts that hold the solid best: contacts closer than `merge` are one
// (the deepest stays), then the deepest, the farthest from it, the farthest from the line of
// both, and the farthest from those three.
void KeepBest(std::vector<GroundContact>& found, btScalar merge) {
    std::sort(found.begin(), found.end(),
              [](const GroundContact& a, const GroundContact& b) { return a.depth < b.depth; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool merged = false;
        for (std::size_t k = 0; k < kept && !merged; ++k)
            merged = (found[k].point - found[i].point).length2() < merge * merge;
        if (!merged) found[kept++] = found[i];
    }
    found.resize(kept);
    constexpr std::size_t Most = 4;
    if (found.size() <= Most) return;
    // How far a candidate is from the first `chosen` ones.
    auto spread = [&](const GroundContact& c, std::size_t chosen) {
        if (chosen == 1) return (c.point - found[0].point).length2();
        if (chosen == 2) return (c.point - found[0].point).cross(c.point - found[1].point).length2();
        btScalar nearest = BT_LARGE_FLOAT;
        for (std::size_t k = 0; k < chosen; ++k) nearest = btMin(nearest, (c.point - found[k].point).length2());
        return nearest;
    };
    for (std::size_t chosen = 1; chosen < Most; ++chosen) {
        std::size_t best = chosen;
        for (std::size_t i = chosen + 1; i < found.size(); ++i)
            if (spread(found[i], chosen) > spread(found[best], chosen)) best = i;
        std::swap(found[chosen], found[best]);
    }
    found.resize(Most);
}

template <bool MeshFirst>
struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(GroundContactAlgorithm));
        return new (memory) GroundContactAlgorithm(info, body0, body1, MeshFirst);
    }
};

}  // namespace

GroundContactAlgorithm::GroundContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool meshFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), meshFirst(meshFirst) {
    const btCollisionObjectWrapper* convex = meshFirst ? body1 : body0;
    const btCollisionObjectWrapper* mesh = meshFirst ? body0 : body1;
    manifold = m_dispatcher->getNewManifold(convex->getCollisionObject(), mesh->getCollisionObject());
}

GroundContactAlgorithm::~GroundContactAlgorithm() { m_dispatcher->releaseManifold(manifold); }

void GroundContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    const btCollisionObjectWrapper& convex = *(meshFirst ? body1 : body0);
    const btCollisionObjectWrapper& mesh = *(meshFirst ? body0 : body1);
    result->setPersistentManifold(manifold);
    const bool faced = HasFaces(*convex.getCollisionShape());
    if (faced && !triangleFaces) triangleFaces = std::make_unique<btConvexPolyhedron>();
    found.clear();
    TriangleVisitor visitor(convex, mesh, *manifold, *m_dispatcher, dispatchInfo, faced ? triangleFaces.get() : nullptr,
                            found);
    convex.getCollisionShape()->getAabb(mesh.getWorldTransform().inverse() * convex.getWorldTransform(), visitor.min,
                                        visitor.max);
    const btScalar reach = manifold->getContactBreakingThreshold();
    visitor.min -= btVector3(reach, reach, reach);
    visitor.max += btVector3(reach, reach, reach);
    static_cast<const btConcaveShape*>(mesh.getCollisionShape())
        ->processAllTriangles(&visitor, visitor.min, visitor.max);
    // Chosen together rather than one by one as they come, so that the manifold keeps a good set.
    KeepBest(found, reach);
    for (const auto& contact : found) {
        btTriangleShape triangle(contact.corners[0], contact.corners[1], contact.corners[2]);
        btCollisionObjectWrapper triangleWrap(&mesh, &triangle, mesh.getCollisionObject(), mesh.getWorldTransform(),
                                              contact.part, contact.index);
        btManifoldResult insert(&convex, &triangleWrap);
        insert.setPersistentManifold(manifold);
        insert.setShapeIdentifiersA(convex.m_partId, convex.m_index);  // a compound's child
        insert.setShapeIdentifiersB(contact.part, contact.index);
        insert.addContactPoint(contact.normal, contact.point, contact.depth);
    }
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
