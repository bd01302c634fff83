#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

class IResource;
class Id;
using IdPtr = std::shared_ptr<const Id>;

/// Names a resource kind. Authored as { "type": "Id", "value": "Gold" }; an identifier with
/// no value of its own takes its asset's file name ("ids/Gold.json" → "Gold"). Text
/// comparisons are exact and case-sensitive.
class Id : public engine::Asset {
    HOLE_ASSET(Id)
public:
    /// Identifiers equal when the same object, or of one concrete type with equal values;
    /// one missing identifier equals only another missing one.
    class ValueEqualityComparer {
    public:
        bool Equals(const Id* a, const Id* b) const;
        /// Hash of the value; 0 for a missing identifier.
        std::size_t Hash(const Id* id) const;
    };
    /// The one shared comparer.
    static const ValueEqualityComparer& ValueComparer();

    /// A new identifier in memory (not an asset file) with `value`; equal to every other
    /// identifier with that value.
    static std::shared_ptr<Id> From(std::string value);

    std::string value;

    /// `value`, or the asset's own name when `value` is empty.
    std::string Value() const;

    /// Equal to another identifier of any type with an equal value (not to nothing).
    bool Equals(const Id* other) const;
    /// Equal to a resource whose identifier is equal to this one.
    bool Equals(const IResource* resource) const;
    /// Equal to the text of its value.
    bool Equals(std::string_view text) const;
    /// Hash of the value: equal identifiers, and resources under them, hash alike.
    std::size_t GetHashCode() const;

    void Reflect(engine::FieldVisitor& fields) override { fields("value", value); }
};

/// Hash and equality of identifiers by their own rules, for maps keyed by identifier.
struct IdHash {
    std::size_t operator()(const IdPtr& id) const { return id ? id->GetHashCode() : 0; }
};
struct IdEquals {
    bool operator()(const IdPtr& a, const IdPtr& b) const { return a == b || (a && a->Equals(b.get())); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
