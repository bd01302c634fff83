/*
 * Keeps the Bullet objects of a mesh collider in step with the scene. Refresh compares what was
 * last built (mesh, counts, scale, trigger flag, versions, centre) with the collider as it is now
 * and picks a full Rebuild, a vertex update inside the existing tiles, or a plain move of the
 * objects. The tiles and the objects run in parallel, so index t names the same tile in both.
 * Refresh does nothing while the link is inactive, and ActiveChanged catches up when it turns
 * active.
 */
#include "engine/physics/bullet/MeshLink.h"

#include <algorithm>
#include <utility>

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

// The objects go first: they keep bare pointers to the tile shapes, and leaving the world still
// reads the bounds of those shapes.
void MeshLink::Release() {
    objects.clear();
    tiles.reset();
}

// Holding the shared_ptr keeps the built mesh alive, so a new mesh cannot turn up at its address
// and pass for it. Scale is multiplied into the tiles' vertices, so a change of scale cannot be
// met by moving the objects.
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
    // Fewer than three indices make no triangle: tiles stays null and objects empty.
    if (mesh && indexCount >= 3) {
        tiles = std::make_unique<TiledTriangleMesh>(mesh->vertices, mesh->indices, scale);
        for (int t = 0; t < tiles->TileCount(); ++t) {
            objects.emplace_back(std::make_unique<StaticObject>(*simulation, *this, tiles->TileShape(t), Pose()))
                ->SmoothInternalEdges();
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
    DropContactsOnMovedTriangles();
    // Bodies asleep over the moved part do not notice the ground leaving them.
    btVector3 min, max;
    // The change box is in the mesh's scaled frame and covers old and new places, so it is posed
    // into a world box. Unrotated, a top at y = 2 reaches up to 2.1.
    btTransformAabb(change.min, change.max, WakeMargin, Pose(), min, max);
    simulation->WakeBodiesIn(min, max);
}

void MeshLink::DropContactsOnMovedTriangles() {
    btDispatcher& dispatcher = *simulation->World().getDispatcher();
    // Tiles are recognised by address, never by reading the other side of a manifold: a fast
    // body's predictive contacts stay in the dispatcher until the next step, and the body may
    // have been destroyed since.
    std::vector<std::pair<const btCollisionObject*, int>> byAddress;
    for (std::size_t t = 0; t < objects.size(); ++t) byAddress.emplace_back(&objects[t]->Object(), static_cast<int>(t));
    std::sort(byAddress.begin(), byAddress.end());
    auto tileOf = [&byAddress](const btCollisionObject* object) {
        // Tile numbers start at 0, so (object, 0) sorts no later than the entry with that address;
        // any other address ends in -1.
        auto at = std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(object, 0));
        return at != byAddress.end() && at->first == object ? at->second : -1;
    };
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        int tile = tileOf(manifold.getBody0());
        const bool tileFirst = tile >= 0;
        if (!tileFirst) tile = tileOf(manifold.getBody1());
        if (tile < 0) continue;
        // removeContactPoint fills the gap with the last point. Counting down means that point has
        // already been checked, while counting up would skip it.
        for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (tiles->Moved(tile, tileFirst ? point.m_index0 : point.m_index1)) manifold.removeContactPoint(p);
        }
    }
}

// The trigger flag is set before the object enters, because it decides the broadphase filter used
// on entry. Objects already in the world keep their place there.
void MeshLink::Place() {
    for (auto& object : objects) {
        object->SetTrigger(trigger);
        object->SetInWorld(Active());
    }
    simulation->Triggers().Set(*this, trigger && Active() && !objects.empty());
}

// The centre is scaled per axis, then turned with the object: centre (0, 1, 0) at scale 2 sits 2
// units along the object's own y axis.
btTransform MeshLink::Pose() const {
    return PoseOf(Object()) * btTransform(btQuaternion::getIdentity(), ToBullet(center * scale));
}

}  // namespace engine
