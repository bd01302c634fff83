/*
 * Checks that each physics component can be created by its type name and declares the expected
 * authored fields. A visitor takes the place of the scene loader: the component's Reflect calls it
 * once per field, and it notes the name. The recorded list is then compared with the expected one,
 * so a renamed, added, missing or reordered field fails the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Records the names of the fields a component declares, as the scene loader sees them.
class FieldNames : public FieldVisitor {
public:
    std::vector<std::string> names;
    // The overloads differ only in the type of the field. They leave the reference they are given
    // untouched, so visiting a component does not change its values.
    void Field(const char* name, int&) override { names.push_back(name); }
    void Field(const char* name, float&) override { names.push_back(name); }
    void Field(const char* name, bool&) override { names.push_back(name); }
    void Field(const char* name, std::string&) override { names.push_back(name); }
    void Field(const char* name, glm::vec3&) override { names.push_back(name); }
    void Field(const char* name, std::vector<float>&) override { names.push_back(name); }
    void Field(const char* name, std::vector<std::uint32_t>&) override { names.push_back(name); }
    void Field(const char* name, std::vector<std::vector<float>>&) override { names.push_back(name); }
    void Field(const char* name, std::vector<std::string>&) override { names.push_back(name); }
    void Field(const char* name, std::map<std::string, float>&) override { names.push_back(name); }
    void Field(const char* name, ObjectRefBase&) override { names.push_back(name); }
    void Field(const char* name, ObjectRefListBase&) override { names.push_back(name); }
    void Field(const char* name, AssetRefBase&) override { names.push_back(name); }
    void Field(const char* name, AssetRefListBase&) override { names.push_back(name); }
    void Field(const char* name, Reflectable&) override { names.push_back(name); }
    void Field(const char* name, RecordListBase&) override { names.push_back(name); }
    void Enum(const char* name, int&, const EnumNames&) override { names.push_back(name); }
};

// Field names are what authored data refers to, so renaming one here means changing that data as
// well. The colliders list isTrigger and center ahead of the fields of their own shape.
TEST(PhysicsComponents, AreLoadableByNameWithTheirAuthoredFields) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"Rigidbody", {"mass", "useGravity", "isKinematic", "drag", "angularDrag", "maxAngularVelocity", "continuousCollision"}},
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height"}},
        {"MeshCollider", {"isTrigger", "center", "sharedMesh"}},
        {"CharacterBody", {"radius", "height", "center", "stepOffset", "slopeLimit", "skinWidth"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto component = ComponentRegistry::Create(c.type);
        // A type that cannot be created ends the whole test here, because the lines below use the
        // component; the remaining cases are then not checked.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->TypeName(), c.type);
        // A new visitor for each case, since names only ever grows.
        FieldNames fields;
        component->Reflect(fields);
        EXPECT_EQ(fields.names, c.fields);
    }
}

}  // namespace
}  // namespace engine
