/*
 * Creates resources with a starting amount and compares them by concrete type and identifier,
 * leaving the amount out.
 */
#include "framework/extras/Resource.h"

#include <typeinfo>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

std::shared_ptr<ICountableResource> Resource::Create(IdPtr id, std::int32_t amount) {
    auto resource = std::make_shared<Resource>(std::move(id));
    resource->Set(amount);
    return resource;
}

bool Resource::Equals(const IResource* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Applied to the dereferenced objects, typeid gives their run-time types, so a derived
    // resource never equals a plain one.
    if (typeid(*other) != typeid(*this)) return false;
    const IdPtr otherId = other->Id();
    if (!id || !otherId) return !id && !otherId;
    return id->Equals(otherId.get());
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
