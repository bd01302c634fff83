/*
 * Gives identifiers a text value and compares them by it. Value is the common source for equality
 * and hashing, so an explicit value and one taken from a file name are interchangeable. The
 * comparer is stricter than Equals, as it also requires the same run-time type.
 */
#include "framework/extras/Id.h"

#include <filesystem>
#include <functional>
#include <typeinfo>

#include "framework/extras/ReactiveNumbers.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_ASSET(Id)

bool Id::ValueEqualityComparer::Equals(const Id* a, const Id* b) const {
    // Also makes two nulls equal, matching the hash of 0 that Hash gives null.
    if (a == b) return true;
    if (!a || !b) return false;
    return typeid(*a) == typeid(*b) && a->Value() == b->Value();
}

std::size_t Id::ValueEqualityComparer::Hash(const Id* id) const { return id ? id->GetHashCode() : 0; }

const Id::ValueEqualityComparer& Id::ValueComparer() {
    static const ValueEqualityComparer comparer;
    return comparer;
}

std::shared_ptr<Id> Id::From(std::string value) {
    auto id = std::make_shared<Id>();
    id->value = std::move(value);
    return id;
}

std::string Id::Value() const {
    if (!value.empty()) return value;
    // The stem drops the directory and last extension: ids/coin.json gives coin.
    return std::filesystem::path(Path()).stem().string();
}

bool Id::Equals(const Id* other) const {
    if (!other) return false;
    return other == this || other->Value() == Value();
}

// A resource without an id passes null on, which compares as false.
bool Id::Equals(const IResource* resource) const { return resource && Equals(resource->Id().get()); }

bool Id::Equals(std::string_view text) const { return text == Value(); }

std::size_t Id::GetHashCode() const { return std::hash<std::string>{}(Value()); }

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
