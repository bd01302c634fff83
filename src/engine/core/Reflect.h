#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class FieldVisitor;
class SceneObject;
class Asset;

/// Something with authored fields: components, assets and the records inside them.
/// Reflect names every authored field once; the loader (and anything else that
/// walks fields) visits them through it.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    virtual void Reflect(FieldVisitor&) {}
};

/// A reference to a scene object or to one of its components, resolved by object name.
class ObjectRefBase {
public:
    virtual ~ObjectRefBase() = default;
    /// Points the reference at `object` (or at its component of the expected type);
    /// false when the object has no such component.
    virtual bool Assign(SceneObject* object) = 0;
    /// The type the reference expects, for messages.
    virtual std::string ExpectedType() const = 0;
};

/// A reference to an asset file, resolved by path under the assets folder.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    /// Takes `asset`; false when it is not of the expected type.
    virtual bool Assign(std::shared_ptr<Asset> asset) = 0;
    virtual std::string ExpectedType() const = 0;
};

/// A list of object references, filled element by element.
class ObjectRefListBase {
public:
    virtual ~ObjectRefListBase() = default;
    virtual void Clear() = 0;
    virtual ObjectRefBase& Append() = 0;
};

/// A list of asset references, filled element by element.
class AssetRefListBase {
public:
    virtual ~AssetRefListBase() = default;
    virtual void Clear() = 0;
    virtual AssetRefBase& Append() = 0;
};

/// A list of records, each read like a record field.
class RecordListBase {
public:
    virtual ~RecordListBase() = default;
    virtual void Clear() = 0;
    virtual Reflectable& Append() = 0;
};

/// An authored list of `Element`s, filled through the list interface `Base`.
template <class Base, class Element>
class ElementList : public Base {
public:
    std::vector<Element> items;
    void Clear() override { items.clear(); }
    Element& Append() override { return items.emplace_back(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    std::size_t size() const { return items.size(); }
};

/// Records of type `T`, authored as an array of objects.
template <class T>
using RecordList = ElementList<RecordListBase, T>;

/// A named integer enumeration, authored by name.
struct EnumNames {
    std::vector<std::pair<std::string, int>> values;
};

/// Visits authored fields by name. One overload per kind of field.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, glm::vec3& value) = 0;
    virtual void Field(const char* name, std::vector<float>& values) = 0;
    virtual void Field(const char* name, std::vector<std::uint32_t>& values) = 0;
    virtual void Field(const char* name, std::vector<std::vector<float>>& values) = 0;
    virtual void Field(const char* name, std::vector<std::string>& values) = 0;
    virtual void Field(const char* name, std::map<std::string, float>& values) = 0;
    virtual void Field(const char* name, ObjectRefBase& ref) = 0;
    virtual void Field(const char* name, ObjectRefListBase& refs) = 0;
    virtual void Field(const char* name, AssetRefBase& ref) = 0;
    virtual void Field(const char* name, AssetRefListBase& refs) = 0;
    virtual void Field(const char* name, Reflectable& record) = 0;
    virtual void Field(const char* name, RecordListBase& records) = 0;
    virtual void Enum(const char* name, int& value, const EnumNames& names) = 0;

    /// An enumeration of any type authored by the names in `names`.
    template <class E>
        requires std::is_enum_v<E>
    void Enum(const char* name, E& value, const EnumNames& names) {
        int authored = static_cast<int>(value);
        Enum(name, authored, names);
        value = static_cast<E>(authored);
    }

    /// Chains: `fields("speed", speed)("joystick", joystick);`
    template <class T>
    FieldVisitor& operator()(const char* name, T& value) {
        Field(name, value);
        return *this;
    }
};

}  // namespace engine
