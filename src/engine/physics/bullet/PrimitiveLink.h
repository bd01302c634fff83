#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/PrimitiveShape.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/SideBySide.h"

namespace engine {

class BodyLink;
class PrimitiveCollider;
class StaticObject;

/// The simulation state of a box, sphere or capsule collider: its convex shape, which is
/// either a part of the body on its object, or a static object of its own (also when it is
/// a trigger). Which of the two is decided again whenever bodies come or go.
class PrimitiveLink : public ColliderLink {
public:
    HOLE_SIDE_BY_SIDE(PrimitiveLink)
    PrimitiveLink(Simulation& simulation, PrimitiveCollider& collider);
    ~PrimitiveLink() override;

    void Refresh() override;
    void RefreshFields() override;
    /// Asks for the memory RefreshFields reads: this link and its component.
    void Prefetch() const;
    bool PartOfBody() const override { return body != nullptr; }
    void ForEachObject(const std::function<void(const btCollisionObject&)>& visit) const override;

    /// The solid, for the shape of the body it is a part of.
    btCollisionShape& Shape() const { return *shape; }
    /// Where the solid sits in its object's frame.
    btTransform Offset() const;
    bool Centred() const { return applied.offset == glm::vec3(0.f); }
    /// The body wrote its pose into the object, now at transform `version`: the scale is unchanged.
    void Synced(unsigned version) { transformVersion = version; }
    /// The body it is a part of is going.
    void BodyGone();

protected:
    void ActiveChanged() override;
    void Release() override;

private:
    struct Fields {
        PrimitiveShape shape;
        glm::vec3 offset;
        bool trigger;
        bool operator==(const Fields&) const = default;
    };
    Fields FieldsNow() const;
    void TakeFields(const Fields& fields);
    /// Joins the body on its object, or stands alone.
    void Reassign();
    /// Puts the standalone object in or out of the world, and tells the triggers.
    void Place();
    btTransform Pose() const;

    PrimitiveCollider& primitive;
    glm::vec3 scale;
    unsigned transformVersion;
    unsigned bodiesVersion;
    Fields applied;
    std::unique_ptr<btCollisionShape> shape;
    BodyLink* body = nullptr;
    std::unique_ptr<StaticObject> standalone;
};

}  // namespace engine
