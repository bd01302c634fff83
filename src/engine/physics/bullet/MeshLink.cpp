#include "engine/physics/bullet/MeshLink.h"

#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ObjectPose.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/physics/bullet/StaticObject.h"
#include "engine/physics/bullet/TiledTriangleMesh.h"
#include "engine/physics/bullet/TriggerTracker.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Bodies resting on a moved triangle sit just above the box of its corners.
constexpr btScalar WakeMargin = 0.1f;
// How far the ground may have left a sleeping body's contact before the body is woken.
constexpr btScalar SupportTolerance = 0.005f;

}  // namespace

MeshLink::MeshLink(Simulation& simulation, MeshCollider& collider)
    : ColliderLink(simulation, collider),
      meshCollider(collider),
      transformVersion(collider.Object()->TransformVersion()) {
    Rebuild();
}

MeshLink::~MeshLink() { Release(); }

void MeshLink::Refresh() {
    if (!Active()) return;
    const bool moved = Object().TransformVersion() != transformVersion;
    transformVersion = Object().TransformVersion();
    if (NeedsRebuild(moved)) {
        Rebuild();
        return;
    }
    if (!mesh) return;
    if (meshCollider.isTrigger != trigger) {
        trigger = meshCollider.isTrigger;
        Place();
    }
    if (mesh->Version() != meshVersion) TakeMovedVertices();
    if (moved || meshCollider.center != center) {
        center = meshCollider.center;
        for (auto& object : objects) object->MoveTo(Pose());
    }
}

void MeshLink::ForEachObject(const std::function<void(const btCollisionObject&)>& visit) const {
    for (auto& object : objects) visit(object->Object());
}

void MeshLink::ActiveChanged() {
    if (Active()) Refresh();
    Place();
}

void MeshLink::Release() {
    objects.clear();
    tiles.reset();
}

bool MeshLink::NeedsRebuild(bool moved) const {
    if (meshCollider.SharedMesh() != mesh) return true;
    if (!mesh) return false;
    return mesh->vertices.size() != vertexCount || mesh->indices.size() != indexCount ||
           (moved && LossyScaleOf(Object()) != scale);
}

void MeshLink::Rebuild() {
    Release();
    mesh = meshCollider.SharedMesh();
    scale = LossyScaleOf(Object());
    center = meshCollider.center;
    trigger = meshCollider.isTrigger;
    if (mesh) {
        meshVersion = mesh->Version();
        vertexCount = mesh->vertices.size();
        indexCount = mesh->indices.size();
    }
    if (mesh && indexCount >= 3) {
        tiles = std::make_unique<TiledTriangleMesh>(mesh->vertices, mesh->indices, scale);
        for (int t = 0; t < tiles->TileCount(); ++t) {
            auto& object =
                *objects.emplace_back(std::make_unique<StaticObject>(*simulation, *this, tiles->TileShape(t), Pose()));
            object.Object().setUserIndex2(t);
            object.SmoothInternalEdges();
        }
    }
    Place();
}

void MeshLink::TakeMovedVertices() {
    meshVersion = mesh->Version();
    if (!tiles) return;
    const TiledTriangleMesh::Change change = tiles->Update(mesh->vertices);
    if (change.Empty()) return;
    for (int tile : change.tiles) objects[static_cast<std::size_t>(tile)]->ShapeRebuilt();
    // Bodies asleep near the moved vertices may now hang over an opening or sit inside
    // the ground. The moved triangles reach further (across the level for the long
    // triangles of an opening's ring), but there the surface only changes under bodies
    // resting on it, which their contacts tell.
    btVector3 min, max;
    btTransformAabb(change.verticesMin, change.verticesMax, WakeMargin, Pose(), min, max);
    simulation->WakeBodiesIn(min, max);
    DropContactsOnMovedTriangles();
}

void MeshLink::DropContactsOnMovedTriangles() {
    btDispatcher& dispatcher = *simulation->World().getDispatcher();
    const void* mine = static_cast<ColliderLink*>(this);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const bool tileFirst = manifold.getBody0()->getUserPointer() == mine;
        if (!tileFirst && manifold.getBody1()->getUserPointer() != mine) continue;
        const int tile = (tileFirst ? manifold.getBody0() : manifold.getBody1())->getUserIndex2();
        auto* other = const_cast<btCollisionObject*>(tileFirst ? manifold.getBody1() : manifold.getBody0());
        const bool asleep = !other->isActive();
        for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (!tiles->Moved(tile, tileFirst ? point.m_index0 : point.m_index1)) continue;
            // A sleeping body keeps the contacts that the ground still holds up; an awake
            // one finds its contacts again in the next step.
            if (asleep && tiles->OnSurface(tile, tileFirst ? point.m_localPointA : point.m_localPointB,
                                           SupportTolerance))
                continue;
            manifold.removeContactPoint(p);
            if (asleep && !other->isStaticOrKinematicObject()) other->activate(true);
        }
    }
}

void MeshLink::Place() {
    for (auto& object : objects) {
        object->SetTrigger(trigger);
        object->SetInWorld(Active());
    }
    simulation->Triggers().Set(*this, trigger && Active() && !objects.empty());
}

btTransform MeshLink::Pose() const {
    return PoseOf(Object()) * btTransform(btQuaternion::getIdentity(), ToBullet(center * scale));
}

}  // namespace engine
