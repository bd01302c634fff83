#pragma once

class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace engine {

/// Bullet's contact-added callback for ground tiles (objects flagged
/// CF_CUSTOM_MATERIAL_CALLBACK), so that bodies neither bump nor creep on the edges
/// between triangles:
/// - the normal of a contact on an internal edge turns to what the triangles' edge data
///   allow (btAdjustInternalEdgeContacts);
/// - on an open edge or corner of the ground (the rim of an opening) the contact keeps
///   its own normal: a body whose centre is over the opening tips in over the rim;
/// - inside a flat part of the ground (a triangle whose three edges join coplanar
///   neighbours) the normal is the face normal: a flat ground only pushes straight out;
/// - a turned normal gets its distance again along the new normal, and a sphere's contact
///   moves to the point under its centre (left where the edge was, it would sink into the
///   ground as the sphere rolls on, and kick it up).
/// The mesh is the manifold's second object (convex against concave).
bool SmoothGroundContact(btManifoldPoint& point, const btCollisionObjectWrapper* solid, int solidPart, int solidIndex,
                         const btCollisionObjectWrapper* mesh, int meshPart, int meshTriangle);

}  // namespace engine
