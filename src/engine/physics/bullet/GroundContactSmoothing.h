#pragma once

class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace engine {

/// Bullet's contact-added callback for ground tiles (objects flagged
/// CF_CUSTOM_MATERIAL_CALLBACK): turns the normal of a contact on an internal edge of the
/// mesh to what the triangles' edge data allow (btAdjustInternalEdgeContacts), so that
/// bodies do not bump on edges between triangles. A sphere's contact then moves to the
/// point of the sphere under its centre: left where the edge was, the point would sink
/// into the ground as the sphere rolls on, and kick it up. The mesh is the manifold's
/// second object (convex against concave).
bool SmoothGroundContact(btManifoldPoint& point, const btCollisionObjectWrapper* solid, int solidPart, int solidIndex,
                         const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle);

}  // namespace engine
