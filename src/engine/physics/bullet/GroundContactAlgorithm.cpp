#include "engine/physics/bullet/GroundContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// Collides the convex solid with each triangle found, into the pair's manifold.
class TriangleVisitor : public btTriangleCallback {
public:
    TriangleVisitor(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh, btPersistentManifold& manifold,
                    btDispatcher& dispatcher, const btDispatcherInfo& dispatchInfo, btManifoldResult& result)
        : convex(convex), mesh(mesh), manifold(manifold), dispatcher(dispatcher), dispatchInfo(dispatchInfo), result(result) {}

    btVector3 min, max;  // the search box, in the mesh's frame

    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, min, max)) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0);
        btCollisionObjectWrapper triangleWrap(&mesh, &triangle, mesh.getCollisionObject(), mesh.getWorldTransform(), part, index);
        btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&convex, &triangleWrap, &manifold, BT_CONTACT_POINT_ALGORITHMS);
        // The result reports the triangle as the mesh's part, on whichever side the mesh is.
        const bool meshIsFirst = result.getBody0Internal() == mesh.getCollisionObject();
        const btCollisionObjectWrapper* meshWrap = meshIsFirst ? result.getBody0Wrap() : result.getBody1Wrap();
        if (meshIsFirst) {
            result.setBody0Wrap(&triangleWrap);
            result.setShapeIdentifiersA(part, index);
        } else {
            result.setBody1Wrap(&triangleWrap);
            result.setShapeIdentifiersB(part, index);
        }
        algorithm->processCollision(&convex, &triangleWrap, dispatchInfo, &result);
        if (meshIsFirst) result.setBody0Wrap(meshWrap);
        else result.setBody1Wrap(meshWrap);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

private:
    const btCollisionObjectWrapper& convex;
    const btCollisionObjectWrapper& mesh;
    btPersistentManifold& manifold;
    btDispatcher& dispatcher;
    const btDispatcherInfo& dispatchInfo;
    btManifoldResult& result;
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
    TriangleVisitor visitor(convex, mesh, *manifold, *m_dispatcher, dispatchInfo, *result);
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
