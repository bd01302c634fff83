#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btCollisionDispatcher;
class btConvexPolyhedron;
class btPersistentManifold;

namespace engine {

/// A contact found between a solid and one triangle of the ground, before it is kept.
struct GroundContact {
    btVector3 normal;  ///< World, from the triangle to the solid.
    btVector3 point;   ///< World, on the triangle.
    btScalar depth;    ///< Distance, negative when they overlap.
    btVector3 corners[3];
    int part, index;
};

/// Contacts between a convex solid and a triangle mesh (a ground tile), as Bullet's
/// convex-concave algorithm makes them, except that the triangles are searched as far
/// around the solid as contacts are kept (the contact breaking threshold). Bullet's own
/// search stops at the solid's exact bounds, so a body rolling a hair above the ground
/// finds no triangle at all, drops, and lands on tilted edge contacts: it hops and sinks.
/// Triangles keep a zero margin, so boxes rest on the surface itself, and come with their
/// faces described for solids that are clipped face against face. The contacts of all the
/// triangles are gathered, then the four that hold the solid best go into the manifold:
/// a solid over a dozen triangles would otherwise keep whichever came last.
class GroundContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    GroundContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool meshFirst);
    ~GroundContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    /// Continuous collision runs through the world's swept tests, not through pairs.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes the dispatcher use this algorithm for every convex solid against triangle meshes.
    static void Register(btCollisionDispatcher& dispatcher);

private:
    btPersistentManifold* manifold;  // the convex solid first, the mesh second
    bool meshFirst;
    std::unique_ptr<btConvexPolyhedron> triangleFaces;  // reused from triangle to triangle
    std::vector<GroundContact> found;                   // reused from step to step
};

}  // namespace engine
