/*
 * Keeps the Bullet shape of one collider in step with its component. The component's fields,
 * scaled to the world, are compared with the set last applied; a difference builds a new shape and
 * passes the change to whichever holds it, a body or a static object of its own. A refresh takes
 * scale and fields first, then the choice of holder, then the pose, since each builds on the one
 * before. Calls from the body's side only adjust the link's state, and the next refresh catches
 * up.
 */
#include "engine/physics/bullet/PrimitiveLink.h"

#include <algorithm>

#include "engine/physics/PrimitiveCollider.h"
#include "engine/physics/bullet/BodyLink.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ObjectPose.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/physics/bullet/StaticObject.h"
#include "engine/physics/bullet/TriggerTracker.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Bullet's collision margin, kept inside small boxes.
constexpr btScalar BoxMargin = 0.04f;
// Zero-sized solids upset the narrow phase.
constexpr float SmallestSize = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const PrimitiveShape& solid) {
    switch (solid.kind) {
        case PrimitiveShape::Kind::Box: {
            const glm::vec3 half = glm::max(solid.halfExtents, glm::vec3(SmallestSize));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards it stays at
            // 0.04.
            box->setMargin(std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            // Faces let a box be clipped against the ground's triangles: four contacts
            // at its corners, where the closest-point test gives one somewhere under it.
            box->initializePolyhedralFeatures();
            return box;
        }
        case PrimitiveShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(solid.radius, SmallestSize));
        case PrimitiveShape::Kind::Capsule: {
            // Height 2 and radius 0.5 leave a cylinder of 1; height 0.6 with that radius leaves 0,
            // which is a sphere.
            const float radius = std::max(solid.radius, SmallestSize);
            // Bullet's capsule height is the cylinder between the caps.
            return std::make_unique<btCapsuleShape>(radius, std::max(0.f, solid.height - 2.f * radius));
        }
    }
    return nullptr;
}

}  // namespace

// Members are initialized in the order the class declares them: FieldsNow reads primitive and
// scale, and MakeShape reads applied, so these must stay declared in this order.
PrimitiveLink::PrimitiveLink(Simulation& simulation, PrimitiveCollider& collider)
    : ColliderLink(simulation, collider),
      primitive(collider),
      scale(LossyScaleOf(*collider.Object())),
      transformVersion(collider.Object()->TransformVersion()),
      bodiesVersion(simulation.BodiesVersion()),
      applied(FieldsNow()),
      shape(MakeShape(applied.shape)) {
    Reassign();
}

PrimitiveLink::~PrimitiveLink() { Release(); }

void PrimitiveLink::Refresh() {
    if (!Active()) return;
    const SceneObject& object = Object();
    const bool moved = object.TransformVersion() != transformVersion;
    // The scale must be renewed before FieldsNow, which multiplies sizes and offset by it.
    if (moved) {
        transformVersion = object.TransformVersion();
        scale = LossyScaleOf(object);
    }
    if (const Fields wanted = FieldsNow(); !(wanted == applied)) TakeFields(wanted);
    if (bodiesVersion != simulation->BodiesVersion()) Reassign();
    // Comes last because Pose uses the applied offset and Reassign may have dropped the standalone
    // object.
    if (moved && standalone) standalone->MoveTo(Pose());
}

// The requests are hints to the processor and change no state.
void PrimitiveLink::Prefetch() const {
    __builtin_prefetch(this);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
    __builtin_prefetch(&primitive);
    __builtin_prefetch(reinterpret_cast<const char*>(&primitive) + 64);
}

// Outside a full refresh the transform is not looked at. transformVersion is left alone too, so
// the next full Refresh still sees the move.
void PrimitiveLink::RefreshFields() {
    if (InFull() || !Active()) {
        Refresh();
        return;
    }
    if (const Fields wanted = FieldsNow(); !(wanted == applied)) TakeFields(wanted);
    if (bodiesVersion != simulation->BodiesVersion()) Reassign();
}

void PrimitiveLink::ForEachObject(const std::function<void(const btCollisionObject&)>& visit) const {
    if (standalone) visit(standalone->Object());
}

btTransform PrimitiveLink::Offset() const { return btTransform(btQuaternion::getIdentity(), ToBullet(applied.offset)); }

// Leaves the link with neither body nor standalone object until a Refresh finds a new bodies
// version and calls Reassign. The link does not call RemovePart here, as the body itself is going.
void PrimitiveLink::BodyGone() {
    body = nullptr;
    if (simulation) simulation->SetPartOfBody(*this, false);
}

void PrimitiveLink::ActiveChanged() {
    // Refresh does nothing while inactive, so changes made meanwhile are taken up here, before
    // Place puts the object in the world.
    if (Active()) Refresh();
    Place();
}

// The shape goes last, as the standalone object and the body refer to it. A second call finds only
// null pointers.
void PrimitiveLink::Release() {
    standalone.reset();
    if (body) body->RemovePart(*this);
    body = nullptr;
    shape.reset();
}

PrimitiveLink::Fields PrimitiveLink::FieldsNow() const {
    // A center of (1, 0, 0) under a scale of (2, 1, 1) gives an offset of (2, 0, 0).
    return {primitive.Shape(scale), primitive.center * scale, primitive.isTrigger};
}

void PrimitiveLink::TakeFields(const Fields& fields) {
    // Compared before applied is overwritten, or the change would be lost.
    const bool triggerChanged = fields.trigger != applied.trigger;
    applied = fields;
    // The old shape lives until nothing refers to it any more.
    std::unique_ptr<btCollisionShape> old = std::exchange(shape, MakeShape(applied.shape));
    if (body) body->PartChanged();
    if (standalone) {
        standalone->SetShape(*shape);
        standalone->MoveTo(Pose());
    }
    if (triggerChanged) Reassign();
}

// Afterwards exactly one of body and standalone is set. Leaving the old body comes before joining
// the new one, so the link is never a part of two.
void PrimitiveLink::Reassign() {
    bodiesVersion = simulation->BodiesVersion();
    // Triggers never join a body: they report instead of colliding.
    BodyLink* owner = applied.trigger ? nullptr : simulation->BodyOn(Object());
    if (owner != body) {
        if (body) body->RemovePart(*this);
        body = owner;
        simulation->SetPartOfBody(*this, body != nullptr);
        if (body) body->AddPart(*this);
    }
    if (body)
        standalone.reset();
    else if (!standalone)
        standalone = std::make_unique<StaticObject>(*simulation, *this, *shape, Pose());
    Place();
}

void PrimitiveLink::Place() {
    if (standalone) {
        standalone->SetTrigger(applied.trigger);
        standalone->SetInWorld(Active());
    }
    simulation->Triggers().Set(*this, standalone && applied.trigger && Active());
}

// The offset turns with the object: at (5, 0, 0), turned 90 degrees about y, an offset of (1, 0,
// 0) lands at (5, 0, -1).
btTransform PrimitiveLink::Pose() const { return PoseOf(Object()) * Offset(); }

}  // namespace engine
