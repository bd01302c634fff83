#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/TypeName.h"

namespace engine {

class SceneObject;
class Component;

/// A weak reference to a scene object or a component: it reads as empty once its
/// object has been destroyed, which is at the end of the frame in which Destroy was called
/// (until then it still reads the object, as SceneObject::IsDestroyed says).
template <class T>
class Ref : public ObjectRefBase {
public:
    Ref() = default;
    Ref(T* target);  // NOLINT: a plain pointer converts
    Ref(std::nullptr_t) {}

    T* Get() const;
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty or destroyed reference");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

    bool Assign(SceneObject* object) override;
    std::string ExpectedType() const override { return SimpleTypeName<T>(); }

private:
    T* target = nullptr;
    std::weak_ptr<SceneObject> owner;
};

/// References to objects (or their components of type `T`), authored as an array of names.
template <class T>
using RefList = ElementList<ObjectRefListBase, Ref<T>>;

inline void ReflectField(FieldVisitor& v, const char* name, ObjectRefListBase& refs) { v.Field(name, refs); }

}  // namespace engine
